// Collapsing, expanding and dragging the toolbar by its tab on a private X server, with presses
// and moves on the real tab: the remembered collapse state, edge snapping, pulling a collapsed
// toolbar out, keeping the toolbar on the screen, the tab clear of the sub-bar, and the tab's
// place when the default toolbar is restored.
#include <gtest/gtest.h>

#include <QTimer>

#include "TabTestSupport.h"
#include "ZmlToolbarView.h"

namespace tab_move_test {

using tab_test::kWaitMs;
using tab_test::TabTest;

constexpr int kScreenRight = 1279;

TEST_F(TabTest, ShowingStartsTheRaiseTimerAndHidingHidesTabAndSubBarUntilShownAgain)
{
    Start();
    Show();
    EXPECT_TRUE(Tool().isVisible());
    EXPECT_TRUE(Tab().isVisible());
    const auto timers = controller->findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_TRUE(timers[0]->isActive());
    EXPECT_EQ(timers[0]->interval(), 1000);
    EXPECT_FALSE(SubBar().isVisible()) << "the sub-bar is not shown with the toolbar";
    ShowSubBarAt(QRect(200, 300, 100, 150));

    controller->ShowWindow(false);
    EXPECT_FALSE(timers[0]->isActive());
    EXPECT_FALSE(Tool().isVisible());
    EXPECT_FALSE(Tab().isVisible());
    EXPECT_FALSE(SubBar().isVisible());
    controller->ShowWindow(true);
    EXPECT_TRUE(Tab().isVisible());
    EXPECT_TRUE(SubBar().isVisible()) << "hiding hid it, showing brings it back";
    controller->ShowWindow(false);
    SubBar().hide();
    controller->ShowWindow(true);
    EXPECT_TRUE(SubBar().isVisible()) << "still hidden by the toolbar's hiding";
    SubBar().hide();
    controller->ShowWindow(true);
    EXPECT_FALSE(SubBar().isVisible()) << "the show that brought it back has used up the hiding";
    EXPECT_EQ(CollapseValue(), -1) << "nothing written by showing";
}

struct CollapseCase {
    bool leftHalf;
    int collapsedX;  // the tab at the edge
    int expandedTabX;
    int expandedToolX;
};

TEST_F(TabTest, TheCollapseButtonParksTheTabAtTheEdgeOfItsSideAndExpandBringsTheToolbarBack)
{
    const CollapseCase cases[] = {
        {true, 0, 42, 0},
        // The tab's right edge one pixel inside the screen's.
        {false, kScreenRight - 28, kScreenRight - 28 - 42, kScreenRight - 42},
    };
    for (const CollapseCase& c : cases) {
        Start();
        Show();
        PlaceTab(QPoint(600, 400), c.leftHalf);
        ShowSubBarAt(QRect(c.leftHalf ? 628 : 500, 380, 100, 150));
        ASSERT_TRUE(ClickOn(TabWnd::COLLAPSE_BUTTON_ID));
        EXPECT_TRUE(controller->IsCollapsed());
        EXPECT_FALSE(Tool().isVisible());
        EXPECT_FALSE(SubBar().isVisible());
        EXPECT_EQ(Tab().pos(), QPoint(c.collapsedX, 400)) << "the tab keeps its y";
        EXPECT_EQ(CollapseValue(), 1);
        EXPECT_EQ(CollapseInProgramFile(), "value=1") << "user scope, in the program's own settings file";
        SaveScreenshot(c.leftHalf ? "TabCollapsedLeft" : "TabCollapsedRight");

        ASSERT_TRUE(ClickOn(TabWnd::EXPAND_BUTTON_ID));
        EXPECT_FALSE(controller->IsCollapsed());
        EXPECT_EQ(CollapseValue(), 0);
        EXPECT_EQ(CollapseInProgramFile(), "value=0");
        EXPECT_EQ(Tab().pos(), QPoint(c.expandedTabX, 400)) << "out by the toolbar's width";
        EXPECT_EQ(Tool().x(), c.expandedToolX) << "the toolbar at the edge";
        EXPECT_EQ(Tool().y(), 400 + (64 - Tool().height()) / 2);
        controller.reset();
    }
}

TEST_F(TabTest, ARememberedCollapseCollapsesTheNextStartAndEveryShow)
{
    ASSERT_NO_FATAL_FAILURE(WriteCollapseValue(1));
    Start();
    Show();
    EXPECT_TRUE(controller->IsCollapsed());
    EXPECT_TRUE(Tab().isVisible());
    EXPECT_EQ(Tab().x(), 0) << "only the tab, at the screen's edge";
    SaveScreenshot("TabCollapsedAtStart");
    controller->Expand(nullptr);
    EXPECT_EQ(CollapseValue(), 0);
    EXPECT_FALSE(controller->IsCollapsed());
    controller->Collapse();
    controller->ShowWindow(false);
    controller->ShowWindow(true);
    EXPECT_TRUE(controller->IsCollapsed()) << "every show collapses again";
    controller.reset();
    Start();
    Show();
    EXPECT_TRUE(controller->IsCollapsed()) << "and the next start";
}

TEST_F(TabTest, AnExpandedToolbarDraggedWithinNinePixelsOfTheEdgeCollapses)
{
    Start();
    Show();
    PlaceTab(QPoint(60, 400), true);
    ASSERT_TRUE(PressOn(L"Button.grip"));
    ASSERT_TRUE(PointerBy(-50, 0));
    EXPECT_EQ(Tab().x(), 10);
    ASSERT_TRUE(PointerBy(-1, 0));
    EXPECT_EQ(Tab().x(), 9) << "10 pixels off the edge before the step: it only moves";
    EXPECT_FALSE(controller->IsCollapsed());
    ASSERT_TRUE(PointerBy(-1, 0));
    EXPECT_TRUE(controller->IsCollapsed()) << "9 pixels off the edge before the step";
    EXPECT_EQ(Tab().x(), 0);
    EXPECT_EQ(ShownCollapseState(), "state.2") << "the tab offers to expand";
    EXPECT_EQ(CollapseValue(), 1);
    ASSERT_TRUE(Release());
    EXPECT_TRUE(controller->IsCollapsed());
}

TEST_F(TabTest, AToolbarDraggedToTheRightEdgeCollapsesThere)
{
    Start();
    Show();
    PlaceTab(QPoint(1200, 400), true);
    ASSERT_TRUE(PressOn(L"Button.grip"));
    ASSERT_TRUE(PointerBy(kScreenRight - 9 - Tab().geometry().right(), 0));
    EXPECT_FALSE(controller->IsCollapsed());
    ASSERT_TRUE(PointerBy(1, 0));
    EXPECT_TRUE(controller->IsCollapsed());
    EXPECT_EQ(Tab().x(), kScreenRight - 28) << "parked on its side";
    ASSERT_TRUE(Release());
}

TEST_F(TabTest, ACollapsedTabSnapsToItsEdgeAndComesOutOnlyAfterMoreThan25Pixels)
{
    ASSERT_NO_FATAL_FAILURE(WriteCollapseValue(1));
    Start();
    Show();
    ASSERT_TRUE(controller->IsCollapsed());
    Tab().move(0, 300);
    ASSERT_TRUE(PressOn(L"Button.grip"));
    ASSERT_TRUE(PointerBy(5, 40));
    EXPECT_EQ(Tab().pos(), QPoint(0, 340)) << "it follows up and down, snapped to the edge";
    ASSERT_TRUE(PointerBy(20, 0));
    EXPECT_EQ(Tab().x(), 0);
    EXPECT_TRUE(controller->IsCollapsed()) << "25 pixels from the press";
    EXPECT_EQ(CollapseValue(), 1);
    ASSERT_TRUE(PointerBy(1, 0));
    EXPECT_FALSE(controller->IsCollapsed()) << "26 pixels";
    EXPECT_EQ(CollapseValue(), 0);
    EXPECT_EQ(ShownCollapseState(), "state.1") << "the tab offers to collapse";
    // Out where the pointer pulled it (26), then by this step's pixel.
    EXPECT_EQ(Tab().pos(), QPoint(27, 340));
    EXPECT_EQ(Tool().geometry().right(), Tab().x() - 1) << "the toolbar beside it";
    SaveScreenshot("TabPulledOut");
    ASSERT_TRUE(Release());
    EXPECT_EQ(Tool().x(), 0) << "the release moves the toolbar back onto the screen";
    EXPECT_EQ(Tab().x(), 42);
}

TEST_F(TabTest, InTheRightHalfACollapsedTabSnapsToTheRightEdgeAndComesOutLeftward)
{
    ASSERT_NO_FATAL_FAILURE(WriteCollapseValue(1));
    Start();
    Show();
    ASSERT_TRUE(controller->IsCollapsed());
    const int parked = kScreenRight - 28;
    PlaceTab(QPoint(parked, 300), false);
    ASSERT_TRUE(PressOn(L"Button.grip"));
    ASSERT_TRUE(PointerBy(-5, 40));
    EXPECT_EQ(Tab().pos(), QPoint(parked, 340)) << "snapped to the right edge, its right edge one pixel inside";
    ASSERT_TRUE(PointerBy(-20, 0));
    EXPECT_EQ(Tab().x(), parked);
    EXPECT_TRUE(controller->IsCollapsed()) << "25 pixels from the press";
    ASSERT_TRUE(PointerBy(-1, 0));
    EXPECT_FALSE(controller->IsCollapsed()) << "26 pixels";
    EXPECT_EQ(Tab().pos(), QPoint(parked - 26 - 1, 340));
    EXPECT_EQ(Tool().x(), Tab().geometry().right() + 1) << "the toolbar right of the tab";
    ASSERT_TRUE(Release());
    EXPECT_EQ(Tool().geometry().right(), kScreenRight) << "the release moves the toolbar back onto the screen";
    EXPECT_EQ(Tab().x(), kScreenRight - 42 - 28 + 1);
}

TEST_F(TabTest, AReleaseOnTheTabEndsMoveModeOfItself)
{
    Start();
    Show();
    PlaceTab(QPoint(600, 400), true);
    ASSERT_TRUE(PressOn(TabWnd::COLLAPSE_BUTTON_ID));
    Tab().MoveMode(true);
    ASSERT_TRUE(Release());
    EXPECT_FALSE(Tab().InMoveMode()) << "no \"stop window move\" came from this button";
}

TEST_F(TabTest, AtTheScreensEdgeToolbarAndSubBarFollowOnlyAsFarAsTheTabGoes)
{
    Start();
    Show();
    PlaceTab(QPoint(300, 10), true);
    const QPoint tool = Tool().pos();
    ASSERT_TRUE(PressOn(L"Button.grip"));
    ShowSubBarAt(QRect(328, 10, 100, 150));
    ASSERT_TRUE(PointerBy(0, -30));
    EXPECT_EQ(Tab().pos(), QPoint(300, 0)) << "kept on the screen";
    EXPECT_EQ(Tool().pos(), tool + QPoint(0, -10));
    EXPECT_EQ(SubBar().pos(), QPoint(328, 0));
    ASSERT_TRUE(Release());
}

TEST_F(TabTest, TheSameDragOfAnExpandedToolbarOnlyMovesItWithTheSubBar)
{
    Start();
    Show();
    PlaceTab(QPoint(300, 400), true);
    const QPoint tool = Tool().pos();
    ShowSubBarAt(QRect(328, 380, 100, 150));
    ASSERT_TRUE(PressOn(L"Button.grip"));
    EXPECT_FALSE(SubBar().isVisible()) << "starting the move hides the sub-bar";
    ShowSubBarAt(QRect(328, 380, 100, 150));
    ASSERT_TRUE(PointerBy(26, 0));
    ASSERT_TRUE(PointerBy(4, 30));
    EXPECT_EQ(Tab().pos(), QPoint(330, 430));
    EXPECT_EQ(Tool().pos(), tool + QPoint(30, 30));
    EXPECT_EQ(SubBar().pos(), QPoint(358, 410)) << "a shown sub-bar follows";
    EXPECT_EQ(CollapseValue(), -1);
    ASSERT_TRUE(Release());
    EXPECT_EQ(Tab().pos(), QPoint(330, 430)) << "on the screen: the release moves nothing";
    SaveScreenshot("TabLeftHalf");
}

TEST_F(TabTest, AReleaseWithTheToolbarPartlyOffTheScreenMovesAllBackUntilTheEdgesMeet)
{
    Start();
    Show();
    // Left half: the toolbar hangs off the left edge.
    PlaceTab(QPoint(30, 400), true);
    ShowSubBarAt(QRect(58, 380, 100, 150));
    ASSERT_EQ(Tool().x(), -12);
    ASSERT_TRUE(PressOn(L"Button.grip"));
    ShowSubBarAt(QRect(58, 380, 100, 150));
    ASSERT_TRUE(Release());
    EXPECT_EQ(Tool().x(), 0);
    EXPECT_EQ(Tab().x(), 42);
    EXPECT_EQ(SubBar().x(), 70);
    EXPECT_FALSE(controller->IsCollapsed());

    // Right half: it hangs off the right edge.
    PlaceTab(QPoint(1230, 400), false);
    ASSERT_EQ(Tool().geometry().right(), 1299);
    ASSERT_TRUE(PressOn(L"Button.grip"));
    ASSERT_TRUE(Release());
    EXPECT_EQ(Tool().geometry().right(), kScreenRight);
    EXPECT_EQ(Tab().x(), 1210);
    SaveScreenshot("TabRightHalf");
}

struct CheckTabCase {
    const char* what;
    bool leftHalf;
    QRect tool;
    QRect subBar;
    QPoint tab;
    QPoint subBarAfter;
};

TEST_F(TabTest, CheckTabKeepsTheTabClearOfTheOpenSubBar)
{
    const CheckTabCase cases[] = {
        {"beside a tool in the lower half: above", true, QRect(0, 300, 42, 400), QRect(42, 500, 100, 150),
         QPoint(42, 436), QPoint(42, 500)},
        {"beside a tool in the upper half: below", true, QRect(0, 300, 42, 400), QRect(42, 420, 100, 80),
         QPoint(42, 500), QPoint(42, 420)},
        {"above would leave the screen: below", true, QRect(0, 0, 42, 400), QRect(42, 30, 100, 400),
         QPoint(42, 430), QPoint(42, 30)},
        {"no room either side: the sub-bar moves right", true, QRect(0, 0, 42, 400), QRect(42, 30, 100, 970),
         QPoint(42, 959), QPoint(70, 30)},
        {"no room either side, right half: the sub-bar moves left", false, QRect(1237, 0, 42, 400),
         QRect(1137, 30, 100, 970), QPoint(1209, 959), QPoint(1109, 30)},
        {"clear of the sub-bar: centred", true, QRect(0, 300, 42, 400), QRect(200, 500, 100, 150),
         QPoint(42, 468), QPoint(200, 500)},
    };
    Start();
    Show();
    for (const CheckTabCase& c : cases) {
        Tab().Flip(c.leftHalf);
        Tool().setGeometry(c.tool);
        ShowSubBarAt(c.subBar);
        controller->CheckTab();
        EXPECT_EQ(Tab().pos(), c.tab) << c.what;
        EXPECT_EQ(SubBar().pos(), c.subBarAfter) << c.what;
    }
}

TEST_F(TabTest, RestoringTheDefaultToolsetKeepsTheTabAndHangsTheToolbarLeftOfIt)
{
    Start();
    Show();
    PlaceTab(QPoint(900, 300), false);
    controller->RestoreDefaultToolset();
    EXPECT_EQ(Tab().pos(), QPoint(900, 300));
    EXPECT_TRUE(controller->IsLeftHalf()) << "the shipped tab has no place of its own";
    EXPECT_EQ(Tool().x(), 900 - 42);
    EXPECT_EQ(Tool().y(), 300 - (Tool().height() - 64) / 2);
    EXPECT_EQ(Styles(), "emberon.floating.tab emberon.btn.expand emberon.btn.collapse emberon.floating.toolbar");
    EXPECT_TRUE(controller->GetToolbarView()->customizing);
}

}  // namespace tab_move_test
