#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "CComponentTreeControl.h"
#include "CComponentTreeItem.h"
#include "CNavigationControl.h"
#include "CTaskListControl.h"
#include "QClickableUrl.h"
#include "SignalWiring.h"
#include "WidgetTest.h"

#include <vector>

namespace {

class NavigationColumnTest : public WidgetTest, public ::testing::WithParamInterface<Qt::LayoutDirection> {
protected:
    NavigationColumnTest()
    {
        zbsettings::RegisterSignalTypes();
        m_window.setLayoutDirection(GetParam());
        m_window.resize(220, 400);
    }
    std::string Direction() const { return GetParam() == Qt::RightToLeft ? "rtl" : "ltr"; }

    // The column as the main window fills it: pages below the home page, and tasks.
    void Fill(CNavigationControl& column, int pages)
    {
        column.StartUp();
        QStringList titles;
        QList<unsigned int> ids;
        for (int i = 0; i < pages; ++i) {
            titles << "Page " + QString::number(i);
            ids << 2 + i;
        }
        column.AddTreeItems("ZENTA Settings Home", titles, ids, false);
        column.AddTaskListItem("Orient", 31, kPicture);
        column.AddTaskListItem("Connect", 32, kPicture);
        column.update();
        column.SelectTreeItem(1);
    }

    QWidget m_window;
};

TEST_P(NavigationColumnTest, PartsStartAtTheTopAndTheTaskListGoesBelowTheTree)
{
    CNavigationControl column(QSize(220, 400), &m_window);
    EXPECT_EQ(column.tree()->pos(), QPoint(0, 0));
    EXPECT_EQ(column.taskList()->pos(), QPoint(0, 0));
    Fill(column, 2);
    EXPECT_EQ(column.tree()->pos(), QPoint(0, 0));
    EXPECT_EQ(column.taskList()->y(), column.tree()->height() + 10);
    EXPECT_EQ(column.tree()->root()->title(), "ZENTA Settings Home");
}

// As tall as its parts, taller than its scroll area where they outgrow it.
TEST_P(NavigationColumnTest, ColumnIsAsTallAsItsParts)
{
    struct Case {
        int pages;
    } cases[] = {{1}, {3}, {40}};
    for (const Case& c : cases) {
        CNavigationControl column(QSize(220, 400), &m_window);
        Fill(column, c.pages);
        const int parts = column.tree()->height() + column.taskList()->height() + 10;
        EXPECT_EQ(column.height(), parts) << c.pages << " pages";
        EXPECT_EQ(column.width(), 220);
    }
}

// Narrowed for a scroll bar beside it, the column lays its headings and entries out again inside
// the new width, and widened back as it was.
TEST_P(NavigationColumnTest, ANarrowedColumnKeepsEveryHeadingAndEntryInsideItsWidth)
{
    CNavigationControl column(QSize(220, 400), &m_window);
    Fill(column, 3);
    const int tall = column.height();
    for (int width : {200, 220}) {
        SCOPED_TRACE(width);
        column.SetColumnWidth(width);
        EXPECT_EQ(width, column.width());
        EXPECT_EQ(width, column.ColumnWidth());
        EXPECT_EQ(width, column.tree()->width());
        EXPECT_EQ(width, column.taskList()->width());
        for (QWidget* part : {static_cast<QWidget*>(column.tree()), static_cast<QWidget*>(column.taskList())}) {
            for (const QLabel* text : part->findChildren<QLabel*>()) {
                if (text->isHidden() || text->text().isEmpty())
                    continue;
                const int drawn =
                    text->fontMetrics()
                        .boundingRect(QRect(0, 0, text->width(), 1000), Qt::AlignLeft | Qt::TextWordWrap, text->text())
                        .width();
                const int left = text->x();
                const int right = GetParam() == Qt::RightToLeft ? left + drawn : text->geometry().right();
                EXPECT_GE(left, 0) << text->text().toStdString();
                EXPECT_LE(right, width - 1) << text->text().toStdString();
            }
        }
    }
    EXPECT_EQ(tall, column.height()) << "widened back, as tall as before";
}

TEST_P(NavigationColumnTest, ChoicesInEitherPartAreReported)
{
    CNavigationControl column(QSize(220, 400), &m_window);
    Fill(column, 2);
    m_window.show();
    QSignalSpy selected(&column, SIGNAL(treeItemSelected(UINT)));
    QTest::mouseClick(column.tree()->FindItem(column.tree()->root(), 3u)->label(), Qt::LeftButton);
    QTest::mouseClick(column.taskList()->FindItem(32u)->imageLabel(), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.at(0).at(0).value<UINT>(), 3u);
    EXPECT_EQ(selected.at(1).at(0).value<UINT>(), 32u);
    EXPECT_EQ(column.tree()->selection()->resourceID(), 3u) << "a task leaves the tree's selection";

    column.SelectTreeItem(32);
    EXPECT_EQ(column.tree()->selection()->resourceID(), 3u) << "a task's id is no tree item";
    column.EnableItem(false, 32);
    EXPECT_FALSE(column.taskList()->FindItem(32u)->label()->isEnabled());

    const QString folder = QDir::current().filePath("screenshots");
    QDir().mkpath(folder);
    column.grab().save(folder + "/navigation-column-" + QString::fromStdString(Direction()) + ".png");
}

TEST_P(NavigationColumnTest, TabRunsFromTheTreeThroughTheTasksAndTheFocusStaysOnTheCurrentEntry)
{
    QPushButton before("Before", &m_window);
    CNavigationControl column(QSize(220, 400), &m_window);
    QPushButton after("After", &m_window);
    Fill(column, 2);
    column.SetTabOrderAfter(&before);
    const auto tree = [&](unsigned int id) { return column.tree()->FindItem(column.tree()->root(), id)->label(); };
    const auto task = [&](unsigned int id) { return column.taskList()->FindItem(id); };
    const std::vector<QWidget*> expected{&before, tree(1), tree(2), tree(3), task(31)->imageLabel(), task(31)->label(),
                                         task(32)->imageLabel(), task(32)->label(), &after};
    std::vector<QWidget*> chain;
    for (QWidget* w = &before; chain.size() < expected.size(); w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            chain.push_back(w);
    EXPECT_EQ(chain, expected);

    m_window.show();
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window, 10000));
    column.FocusCurrentEntry();
    EXPECT_TRUE(tree(1)->hasFocus());
    column.SelectTreeItem(3);
    EXPECT_TRUE(tree(3)->hasFocus()) << "the focus goes with the current entry";
    before.setFocus();
    column.SelectTreeItem(2);
    EXPECT_TRUE(before.hasFocus()) << "a focus elsewhere stays";
}

INSTANTIATE_TEST_SUITE_P(Directions, NavigationColumnTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         WidgetTest::DirectionName);

}  // namespace
