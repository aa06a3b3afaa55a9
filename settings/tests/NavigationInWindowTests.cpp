// The navigation column in the main window, in process without a service: its arrows beside the
// entries in either direction and on a page the tree does not list, and its scroll bar as entries
// open and close.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CComponentTreeControl.h"
#include "CComponentTreeItem.h"
#include "CNavigationControl.h"
#include "CTaskListControl.h"
#include "QClickableUrl.h"
#include "ShownMainWindowTest.h"

namespace navigation_in_window_test {

constexpr int kNamespaceMs = 120000;

constexpr unsigned int kHome = 1;
constexpr unsigned int kAbout = 5;  // the entry with children: 6 to 9
constexpr unsigned int kAboutThisSoftware = 8;
constexpr unsigned int kCollaborationTask = 22;

class NavigationInWindowTest : public ShownMainWindowTest {
protected:
    void SetUpInside() override
    {
        ShownMainWindowTest::SetUpInside();
        m_area = qobject_cast<QScrollArea*>(m_navigation->parentWidget()->parentWidget());
        ASSERT_NE(nullptr, m_area);
    }
    CComponentTreeControl& Tree() const { return *m_navigation->tree(); }
    CComponentTreeControl::ItemPtr Item(unsigned int id) const { return Tree().FindItem(Tree().root(), id); }
    void ClickTree(unsigned int id) { QTest::mouseClick(Item(id)->label(), Qt::LeftButton); }

    QScrollArea* m_area = nullptr;
};

enum class Arrow { None, Collapsed, Expanded };

void PrintTo(Arrow arrow, std::ostream* out)
{
    *out << (arrow == Arrow::None ? "no arrow" : arrow == Arrow::Collapsed ? "collapsed" : "expanded");
}

// The arrow in the columns from..to of the tree's picture beside an entry whose middle row is
// `middle`: a collapsed one reaches above the middle, an expanded one points down from it. `light`
// reads a white arrow (on the selection bar) instead of a black one.
Arrow ArrowIn(const QImage& tree, int from, int to, int middle, bool light)
{
    const auto ink = [&](int top, int bottom) {
        int found = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = std::max(from, 0); x <= std::min(to, tree.width() - 1); ++x) {
                const int lightness = tree.pixelColor(x, y).lightness();
                found += (light ? lightness > 200 : lightness < 100) ? 1 : 0;
            }
        return found;
    };
    if (ink(middle - 5, middle - 2) > 0)
        return Arrow::Collapsed;
    return ink(middle, middle + 4) > 0 ? Arrow::Expanded : Arrow::None;
}

// The black arrow before an entry's text (left to right).
Arrow ArrowBefore(const QImage& tree, const QRect& entry)
{
    return ArrowIn(tree, entry.x() - 20, entry.x() - 10, entry.y() + entry.height() / 2, false);
}

// The arrow beside the text of an entry as the picture shows it: before the text left to right,
// after it right to left, white on the selection bar.
Arrow ArrowBeside(const QImage& tree, const QRect& entry, Qt::LayoutDirection direction, bool selected)
{
    // The text's first and last columns within the bar's inside (outside it the window is light).
    int first = tree.width();
    int last = -1;
    for (int y = entry.top(); y <= entry.bottom(); ++y)
        for (int x = std::max(entry.left(), 6); x <= std::min(entry.right(), tree.width() - 8); ++x) {
            const int lightness = tree.pixelColor(x, y).lightness();
            if (selected ? lightness > 200 : lightness < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    if (last < 0)
        return Arrow::None;
    const int middle = entry.y() + entry.height() / 2;
    // A white arrow is read where the bar is behind it.
    const int inside = selected ? 6 : 0;
    const int from = direction == Qt::LeftToRight ? first - 20 : last + 10;
    const int to = direction == Qt::LeftToRight ? first - 10 : last + 20;
    return ArrowIn(tree, std::max(from, inside), std::min(to, tree.width() - 1 - inside), middle, selected);
}

class NavigationArrowTest : public NavigationInWindowTest, public ::testing::WithParamInterface<Qt::LayoutDirection> {
protected:
    Qt::LayoutDirection Direction() const override { return GetParam(); }
};

TEST_P(NavigationArrowTest, TheArrowStandsBesideTheEntrysTextInsideTheTree)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    ASSERT_EQ(GetParam(), Tree().layoutDirection());
    const struct {
        const char* what;
        unsigned int chosen;
        bool thenTask;
        Arrow arrow;
    } cases[] = {
        {"collapsed", kHome, false, Arrow::Collapsed},
        {"open", kAboutThisSoftware, false, Arrow::Expanded},
        {"selected", kAbout, false, Arrow::Expanded},
        {"open on a task page", kAboutThisSoftware, true, Arrow::Expanded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClickTree(c.chosen);
        if (c.thenTask)
            QTest::mouseClick(m_navigation->taskList()->FindItem(kCollaborationTask)->label(), Qt::LeftButton);
        QApplication::processEvents();
        const QRect entry = Item(kAbout)->label()->geometry();
        const bool selected = Tree().selection() == Item(kAbout);
        EXPECT_EQ(c.arrow, ArrowBeside(Tree().grab().toImage(), entry, GetParam(), selected))
            << "entry " << entry.x() << "," << entry.y() << " " << entry.width() << "x" << entry.height()
            << " in a tree " << Tree().width() << " wide";
    }
    const QString folder = QDir::current().filePath("screenshots");
    QDir().mkpath(folder);
    m_window->grab().save(folder + "/navigation-arrows-" +
                          (GetParam() == Qt::LeftToRight ? "left-to-right" : "right-to-left") + ".png");
}

INSTANTIATE_TEST_SUITE_P(Directions, NavigationArrowTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         [](const ::testing::TestParamInfo<Qt::LayoutDirection>& info) {
                             return std::string(info.param == Qt::LeftToRight ? "LeftToRight" : "RightToLeft");
                         });

TEST_F(NavigationInWindowTest, ATaskPageKeepsTheEntriesArrowsAsTheyWere)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    const struct {
        const char* from;
        unsigned int entry;
        Arrow arrow;
    } cases[] = {
        {"home", kHome, Arrow::Collapsed},
        {"a page under an entry", kAboutThisSoftware, Arrow::Expanded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        ClickTree(c.entry);
        QTest::mouseClick(m_navigation->taskList()->FindItem(kCollaborationTask)->label(), Qt::LeftButton);
        ASSERT_FALSE(Tree().selection()) << "a page the tree does not list";
        QApplication::processEvents();
        EXPECT_EQ(c.arrow, ArrowBefore(Tree().grab().toImage(), Item(kAbout)->label()->geometry()));
    }
    const QString folder = QDir::current().filePath("screenshots");
    QDir().mkpath(folder);
    m_window->grab().save(folder + "/navigation-on-a-task-page.png");
}

// Records, at every paint of the tree, whether it showed the About entry's children and whether
// the column's scroll bar was there.
class PaintWatch : public QObject {
public:
    PaintWatch(const CComponentTreeControl::ItemPtr& child, const QScrollBar& bar) : m_child(child), m_bar(bar) {}

    struct Paint {
        bool childShown;
        bool bar;
    };
    std::vector<Paint> paints;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back({m_child->IsVisible(), m_bar.isVisible()});
        return false;
    }

private:
    CComponentTreeControl::ItemPtr m_child;
    const QScrollBar& m_bar;
};

TEST_F(NavigationInWindowTest, TheScrollBarComesAndGoesInThePaintThatOpensOrClosesTheEntries)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    const struct {
        const char* what;
        unsigned int entry;
        bool outgrown;
    } cases[] = {{"opened", kAbout, true}, {"closed", kHome, false}, {"opened again", kAboutThisSoftware, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaintWatch watch(Item(kAboutThisSoftware), *m_area->verticalScrollBar());
        Tree().installEventFilter(&watch);
        ClickTree(c.entry);
        QApplication::processEvents();
        Tree().removeEventFilter(&watch);
        ASSERT_EQ(c.outgrown, m_navigation->height() > m_area->viewport()->height());
        int shown = 0;
        for (const PaintWatch::Paint& paint : watch.paints) {
            if (paint.childShown != c.outgrown)
                continue;
            ++shown;
            EXPECT_EQ(c.outgrown, paint.bar) << "paint " << shown << " of the entries " << c.what;
        }
        EXPECT_GE(shown, 1);
    }
}

}  // namespace navigation_in_window_test
