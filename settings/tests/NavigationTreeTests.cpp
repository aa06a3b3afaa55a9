#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>

#include <algorithm>
#include <set>
#include <vector>

#include "CComponentTreeControl.h"
#include "CComponentTreeItem.h"
#include "QClickableUrl.h"
#include "SignalWiring.h"
#include "WidgetTest.h"

namespace {

class NavigationTreeTest : public WidgetTest, public ::testing::WithParamInterface<Qt::LayoutDirection> {
protected:
    NavigationTreeTest()
    {
        zbsettings::RegisterSignalTypes();
        m_window.setLayoutDirection(GetParam());
        m_window.resize(220, 500);
        m_tree = new CComponentTreeControl(&m_window);
        m_tree->resize(220, 100);
    }
    bool Mirrored() const { return GetParam() == Qt::RightToLeft; }
    CComponentTreeControl::ItemPtr Item(unsigned int id) const { return m_tree->FindItem(m_tree->root(), id); }
    QClickableUrl* Label(unsigned int id) const { return Item(id)->label(); }

    // Home (1) with A (2: 21, 22), B (3: 31) and the meeting-room page (25).
    void Build()
    {
        m_tree->AddItem("Home", 1, "");
        m_tree->AddItems("Home", {"A", "B", "Room"}, {2, 3, 25}, true);
        m_tree->AddItems("A", {"A1", "A2"}, {21, 22}, false);
        m_tree->AddItems("B", {"B1"}, {31}, false);
        m_tree->update();
        m_tree->SelectItem(1u);
    }
    std::set<unsigned int> ShownChildren() const
    {
        std::set<unsigned int> shown;
        for (unsigned int id : {21u, 22u, 31u})
            if (Item(id)->IsVisible())
                shown.insert(id);
        return shown;
    }

    QWidget m_window;
    CComponentTreeControl* m_tree;
};

TEST_P(NavigationTreeTest, FirstItemIsTheRootBelowTheHeading)
{
    const QLabel* heading = m_tree->heading();
    EXPECT_EQ(heading->text(), "WELCOME");
    EXPECT_EQ(heading->x(), Mirrored() ? 220 - heading->width() - 10 : 10);
    m_tree->AddItem("Home", 1, "");
    ASSERT_TRUE(m_tree->root());
    EXPECT_EQ(m_tree->selection(), m_tree->root());
    QClickableUrl* label = m_tree->root()->label();
    EXPECT_EQ(label->y(), heading->y() + heading->height() + 9);
    const int start = Mirrored() ? heading->x() + heading->width() - 10 : heading->x() + 10;
    if (Mirrored()) {
        // The mirror of left to right: the room from the tree's edge to the start, the text at its end.
        EXPECT_EQ(label->x(), 0);
        EXPECT_EQ(label->geometry().right() + 1, start);
    } else {
        EXPECT_EQ(label->x(), start);
    }
    EXPECT_EQ(m_tree->height(), 100);

    // The text's own columns: they end at the start point right to left, begin there left to right.
    const QImage shown = Picture(*label);
    label->setText(QString());
    const QImage bare = Picture(*label);
    int first = shown.width();
    int last = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != bare.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    ASSERT_GE(last, 0);
    if (Mirrored())
        EXPECT_NEAR(label->x() + last + 1, start, 2);
    else
        EXPECT_NEAR(label->x() + first, start, 2);
}

TEST_P(NavigationTreeTest, VisibleItemsFormOneColumnInDepthFirstOrder)
{
    Build();
    m_tree->SelectItem(21u);
    const unsigned int order[] = {1, 2, 21, 22, 3, 25};
    for (size_t i = 1; i < sizeof order / sizeof *order; ++i) {
        EXPECT_EQ(Label(order[i])->y(), Label(order[i - 1])->geometry().bottom() + 1) << order[i];
        EXPECT_EQ(Label(order[i])->geometry().left(), Label(1)->geometry().left()) << order[i];
        EXPECT_EQ(Label(order[i])->geometry().right(), Label(1)->geometry().right()) << order[i];
    }
    EXPECT_EQ(m_tree->height(), std::max(100, Label(25)->geometry().bottom() + 1 + 10));
}

TEST_P(NavigationTreeTest, AddItemsReplacesTheChildren)
{
    Build();
    m_tree->AddItems("A", {"X1", "X2", "X3"}, {41, 42}, true);
    EXPECT_FALSE(Item(21));
    EXPECT_TRUE(Item(41));
    EXPECT_TRUE(Item(42));
    EXPECT_EQ(Item(2)->childrenList().size(), 2) << "only titles with an id";
    EXPECT_FALSE(m_tree->FindItem(m_tree->root(), QString("X3")));
    m_tree->AddItems("Nowhere", {"Y"}, {50}, true);
    EXPECT_FALSE(Item(50));
}

TEST_P(NavigationTreeTest, SelectionShowsTheChildrenOfRelatedItemsOnly)
{
    Build();
    struct Step {
        unsigned int select;
        std::set<unsigned int> shown;
    } steps[] = {
        {21, {21, 22}}, {22, {21, 22}}, {31, {31}}, {1, {}}, {2, {21, 22}}, {3, {31}}, {2, {21, 22}}, {2, {21, 22}},
    };
    for (const Step& step : steps) {
        m_tree->SelectItem(step.select);
        EXPECT_EQ(ShownChildren(), step.shown) << step.select;
        EXPECT_EQ(Label(step.select)->palette().color(QPalette::WindowText), QColor(Qt::white)) << step.select;
        for (unsigned int other : {1u, 2u, 3u})
            if (other != step.select) {
                EXPECT_EQ(Label(other)->palette().color(QPalette::WindowText), QColor(Qt::black));
            }
    }
    m_tree->SelectItem(99u);
    EXPECT_EQ(m_tree->selection(), Item(2));
}

TEST_P(NavigationTreeTest, AClearedSelectionLightsNothingUntilTheNextOne)
{
    Build();
    m_tree->SelectItem(21u);
    m_tree->ClearSelection();
    EXPECT_FALSE(m_tree->selection());
    EXPECT_EQ(Label(21)->palette().color(QPalette::WindowText), QColor(Qt::black));
    m_tree->SelectItem(31u);
    EXPECT_EQ(m_tree->selection(), Item(31));
    EXPECT_EQ(Label(31)->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(ShownChildren(), std::set<unsigned int>({31})) << "as when coming from the root";
    m_tree->ClearSelection();
    m_window.show();
    QTest::mouseClick(Label(2), Qt::LeftButton);
    EXPECT_EQ(m_tree->selection(), Item(2));
    EXPECT_EQ(ShownChildren(), std::set<unsigned int>({21, 22}));
}

TEST_P(NavigationTreeTest, ClicksReportTheItemAndTheMeetingRoomPageTwice)
{
    Build();
    m_window.show();
    QSignalSpy selected(m_tree, SIGNAL(treeItemSelected(UINT)));
    QTest::mouseClick(Label(3), Qt::LeftButton);
    QTest::mouseClick(Label(25), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 3);
    EXPECT_EQ(selected.at(0).at(0).value<UINT>(), 3u);
    EXPECT_EQ(selected.at(1).at(0).value<UINT>(), 25u);
    EXPECT_EQ(selected.at(2).at(0).value<UINT>(), 3u);
    m_tree->EnableItem(false, 2);
    QTest::mouseClick(Label(2), Qt::LeftButton);
    EXPECT_EQ(selected.count(), 3) << "a disabled item does not react";
}

TEST_P(NavigationTreeTest, TouchedBoardIsUnderlinedUntilItsTimerOrTheNextTouch)
{
    m_tree->AddItem("Home", 1, "");
    m_tree->AddItems("Home", {"Board 2", "Board 3"}, {102, 103}, true);
    auto underlined = [&](unsigned int id) { return Label(id)->font().underline(); };
    auto timers = [&] { return QAbstractEventDispatcher::instance()->registeredTimers(m_tree); };

    m_tree->BoardTouched(2);
    EXPECT_TRUE(underlined(102));
    ASSERT_EQ(timers().size(), 1);
    EXPECT_EQ(timers()[0].interval, 1500);

    m_tree->BoardTouched(3);
    EXPECT_FALSE(underlined(102));
    EXPECT_TRUE(underlined(103));
    ASSERT_EQ(timers().size(), 1) << "restarted, not added";
    EXPECT_EQ(timers()[0].interval, 1500);

    QTimerEvent expired(timers()[0].timerId);
    QApplication::sendEvent(m_tree, &expired);
    EXPECT_FALSE(underlined(103));
    EXPECT_TRUE(timers().isEmpty());

    m_tree->BoardTouched(2);
    m_tree->BoardTouched(-1);
    EXPECT_FALSE(underlined(102));
}

TEST_P(NavigationTreeTest, SelectedItemSitsOnADarkBar)
{
    Build();
    m_tree->SelectItem(2u);
    const QRect r = Label(2)->geometry();
    const QImage picture = Picture(*m_tree);
    const QColor bar = picture.pixelColor(8, r.y() + r.height() - 3);
    EXPECT_LT(bar.red(), 40) << "the bar's dark lower part";
    EXPECT_EQ(picture.pixelColor(8, Label(3)->geometry().bottom() + 20), m_tree->palette().color(QPalette::Window));
}

// The points where two pictures of one size differ.
std::vector<QPoint> Differing(const QImage& a, const QImage& b)
{
    std::vector<QPoint> points;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                points.emplace_back(x, y);
    return points;
}

TEST_P(NavigationTreeTest, TheFocusFrameKeepsClearOfTheText)
{
    Build();
    Item(2)->setTitle("1 - SIMULATOR");
    Item(3)->setTitle("Language Settings");
    m_tree->update();
    m_tree->SelectItem(2u);
    QPushButton elsewhere(&m_window);
    elsewhere.move(0, 400);
    m_window.show();
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window, 10000));
    const struct {
        const char* name;
        unsigned int id;
    } cases[] = {{"white on the selection bar", 2}, {"black beside it", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QClickableUrl& label = *Label(c.id);
        elsewhere.setFocus();
        const QImage unfocused = Picture(*m_tree);
        const QString title = label.text();
        label.setText(QString());
        const std::vector<QPoint> text = Differing(unfocused, Picture(*m_tree));
        label.setText(title);
        ASSERT_FALSE(text.empty());
        QRect ink;
        for (const QPoint& point : text)
            ink |= QRect(point, QSize(1, 1));

        label.setFocus();
        ASSERT_TRUE(label.hasFocus());
        const std::vector<QPoint> frame = Differing(unfocused, Picture(*m_tree));
        EXPECT_GE(frame.size(), 20u) << "the focus shows";
        int onText = 0;
        for (const QPoint& point : frame)
            onText += ink.adjusted(-1, -1, 1, 1).contains(point) ? 1 : 0;
        EXPECT_EQ(onText, 0) << "of " << frame.size() << " frame pixels; text " << ink.x() << "," << ink.y() << " "
                             << ink.width() << "x" << ink.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, NavigationTreeTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         WidgetTest::DirectionName);

}  // namespace
