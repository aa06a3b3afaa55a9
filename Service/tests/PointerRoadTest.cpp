// The board's single-pointer road in process: positions through the board, its filters, the
// contact handlers and the shared mouse handler to a recording injector; axes, default correction,
// display scaling, double-click assist, contact-id slots, tools, drag assist, and two boards' data
// threads on the shared handler.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <thread>

#include "BoardModeTestSupport.h"
#include "BoardTestSupport.h"
#include "CAtanWithAvgFilter.h"
#include "CContactHandler.h"
#include "CLegacyPostQueue.h"
#include "CStickyFingerFilter.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "PointerRoadFixture.h"
#include "PointerTestSupport.h"
#include "RecordingMouse.h"

using namespace ZENTABoardPrivate;
using pointertest::CountOf;
using pointertest::Events;
using pointertest::RecordingMouse;

namespace {

using PointerRoadTest = pointertest::PointerRoadFixture;

TEST_F(PointerRoadTest, ATapPressesAndReleasesTheLeftButtonAtTheScaledPixel)
{
    auto board = MakeBoard(L"/dev/road-tap");
    Tap(*board, 2048, 1024);
    EXPECT_EQ(mouse.Take(), Events({Down("L", Pixel(2048, 1024)), "up L"}));
    EXPECT_EQ(board->GetContactHandler(0)->GetContactState(), CContactHandler::kNone);
    EXPECT_EQ(CContactHandler::GetMouseDownCount(), 0);
}

TEST_F(PointerRoadTest, ARightButtonPositionGivesTheRightButtonThenTheNextTapTheLeft)
{
    auto board = MakeBoard(L"/dev/road-right");
    board->OnContactDown();
    for (int i = 0; i < 3; ++i)
        board->OnXYRight(1000, 1000);
    board->OnContactUp();
    clock.Advance(1000);
    Tap(*board, 1000, 1000);
    EXPECT_EQ(mouse.Take(), Events({Down("R", Pixel(1000, 1000)), "up R", Down("L", Pixel(1000, 1000)), "up L"}));
}

TEST_F(PointerRoadTest, ADoubleClickWithAssistOffLandsOnTheFirstPoint)
{
    auto board = MakeBoard(L"/dev/road-double");
    Tap(*board, 2000, 2000, 100);
    Tap(*board, 2020, 2010);
    EXPECT_EQ(mouse.Take(), Events({Down("L", Pixel(2000, 2000)), "up L", Down("L", Pixel(2000, 2000)), "up L"}));
}

// Double-click assist on an oriented board judges the contact by its pixels, not its raw points:
// small moves right after a down are held, and a second tap close by in time and place comes down
// on the first's pixel, its small moves held there. The held moves are dropped at the up, which
// comes where the contact ended.
TEST_F(PointerRoadTest, DoubleClickAssistHoldsSmallMovesAndSnapsASecondTapOntoTheFirst)
{
    auto board = MakeBoard(L"/dev/road-assist", kDisplay, [](CServiceSettings& s, int number) {
        pointertest::StoreAffineOrientation(s, number);
        s.SetBoardIsDoubleClickAssistOn(number, true);
    });
    // Raw (2136, 2024) is pixel (960, 540); each small move stays within 10 pixels of its down.
    // The last moves, raw (2144, 2032) and (2148, 2038), are pixels (964, 544) and (967, 547).
    const auto touch = [&](long x, long y) {
        board->OnContactDown();
        for (int i = 0; i < 3; ++i)
            board->OnXYMessage(0, x, y, 0);
        for (long d : {4, 8})
            for (int i = 0; i < 2; ++i)
                board->OnXYMessage(0, x + d, y + d, 0);
    };
    const struct {
        long x, y;
        const char* end;
    } taps[] = {{2136, 2024, "move 964,544"}, {2140, 2030, "move 967,547"}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.x);
        touch(tap.x, tap.y);
        EXPECT_EQ(mouse.Take(), Events({Down("L", {960, 540})}));
        board->OnContactUp();
        EXPECT_EQ(mouse.Take(), Events({tap.end, "up L"}));
        clock.Advance(100);
    }
}

TEST_F(PointerRoadTest, AMovingContactDragsThePointerAndALoneTouchStillClicksAtTheEnd)
{
    auto board = MakeBoard(L"/dev/road-drag");
    board->OnContactDown();
    for (long x = 1000; x <= 1400; x += 100)
        board->OnXYMessage(0, x, 1000, 0);
    board->OnContactUp();
    const Events events = mouse.Take();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), Down("L", Pixel(1000, 1000)));
    EXPECT_EQ(events.back(), "up L");
    EXPECT_EQ(events[events.size() - 2], "move " + std::to_string(Pixel(1400, 1000).x) + "," +
                                             std::to_string(Pixel(1400, 1000).y));
    clock.Advance(1000);

    // One single position: released at the up.
    board->OnContactDown();
    board->OnXYMessage(0, 3000, 3000, 0);
    board->OnContactUp();
    EXPECT_EQ(mouse.Take(), Events({Down("L", Pixel(3000, 3000)), "up L"}));
}

TEST_F(PointerRoadTest, AxesSwapAndMirrorInOrder)
{
    auto board = MakeBoard(L"/dev/road-axes");
    const int number = board->GetBoardNumber();
    CServiceSettings& s = boardtest::Settings();
    struct Case {
        bool axis, horizontal, vertical;
        tagPOINT in, out;
    } cases[] = {
        {true, true, true, {100, 200}, {3895, 3995}},
        {false, true, false, {0, 0}, {4095, 0}},
        {true, false, false, {100, 200}, {200, 100}},
        {false, false, true, {7, 8}, {7, 4087}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.in);
        s.SetBoardIsSwapAxis(number, test.axis);
        s.SetBoardIsSwapHorizontal(number, test.horizontal);
        s.SetBoardIsSwapVertical(number, test.vertical);
        board->LoadFilterSettings();
        long x = test.in.x;
        long y = test.in.y;
        board->ChangeBoardAxis(&x, &y);
        EXPECT_EQ(tagPOINT({static_cast<LONG>(x), static_cast<LONG>(y)}), test.out);
    }
}

TEST_F(PointerRoadTest, UnorientedPointsTakeTheDefaultCorrectionClampedToTheStabilisedRange)
{
    struct Case {
        tagPOINT raw;
        tagPOINT corrected;
    } cases[] = {{{100, 100}, {0, 0}}, {{3996, 3996}, {4096, 4096}}, {{50, 2048}, {0, 2048}}};
    for (const Case& test : cases) {
        tagPOINT out;
        DoDefaultCorrection(test.raw, &out);
        EXPECT_EQ(out, test.corrected);
    }
    auto board = MakeBoard(L"/dev/road-default");
    boardtest::Settings().SetBoardOrientPointCorrectionEnabled(board->GetBoardNumber(), true);
    board->LoadFilterSettings();
    tagPOINT calibrated;
    tagPOINT display;
    tagPOINT unclipped;
    ASSERT_TRUE(board->Raw2CalibAndDisplay({3996, 2048}, &calibrated, &display, &unclipped));
    EXPECT_EQ(calibrated, tagPOINT({4095, 2048}));
    EXPECT_EQ(display, tagPOINT({1919, 540}));
    EXPECT_EQ(unclipped.x, 1920);

    tagPOINT corner = {4095, 4095};
    board->StabCoord2DisplayCoord(&corner, 0);
    EXPECT_EQ(corner, tagPOINT({1919, 1079}));
}

TEST_F(PointerRoadTest, UncorrectablePointsOfACameraMultiTouchBoardPassRaw)
{
    auto board = MakeBoard(L"/dev/road-camera-raw");
    const int number = board->GetBoardNumber();
    boardtest::Settings().SetBoardIsSerialProtocol2(number, true);
    boardtest::Settings().SetBoardOrientPointCorrectionEnabled(number, true);
    board->SetBoardModelNumber(144);
    board->OnModelNumber(CAtlString(), 0, 144, true);
    tagPOINT calibrated;
    tagPOINT display;
    tagPOINT unclipped;
    ASSERT_TRUE(board->Raw2CalibAndDisplay({50, 4000}, &calibrated, &display, &unclipped));
    EXPECT_EQ(calibrated, tagPOINT({50, 4000}));
    tagPOINT expected = {50, 4000};
    board->StabCoord2DisplayCoord(&expected, 0);
    EXPECT_EQ(display, expected);
    EXPECT_EQ(unclipped, expected);
}

TEST_F(PointerRoadTest, ContactIdsTakeHandlerSlotsInArrivalOrderAndLargerIdsAreDropped)
{
    auto first = MakeBoard(L"/dev/road-slots");
    EXPECT_EQ(first->MapContactID(2), 0);
    EXPECT_EQ(first->MapContactID(0), 1);
    EXPECT_EQ(first->MapContactID(2), 0);
    first->HandleLostContact(0);
    EXPECT_EQ(first->MapContactID(0), 1);

    auto second = MakeBoard(L"/dev/road-slots2");
    EXPECT_EQ(second->MapContactID(0), 0);
    EXPECT_EQ(second->MapContactID(2), 1);

    second->OnContactDown();
    for (int i = 0; i < 3; ++i)
        second->OnXYMessage(3, 1000, 1000, 0);
    second->OnContactUp();
    EXPECT_TRUE(mouse.Take().empty());
}

TEST_F(PointerRoadTest, ALostSecondPointerEndsAtTheFirstPointersNextPositionWhichMayTakeItsHandler)
{
    const struct {
        const char* name;
        long x, y;            // contact 0's next position after pointer 2 was lost
        int continuesOn;      // the handler contact 0 goes on with
    } cases[] = {
        {"nearer pointer 2", 2990, 2990, 1},
        {"nearer itself", 1010, 1010, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = MakeBoard(L"/dev/road-lost");
        board->OnContactDown();
        for (int i = 0; i < 3; ++i)
            board->OnXYMessage(0, 1000, 1000, 0);
        for (int i = 0; i < 3; ++i)
            board->OnXYMessage(2, 3000, 3000, 0);
        board->HandleLostContact(2);
        EXPECT_EQ(board->GetContactHandler(1)->GetContactState(), CContactHandler::kMove) << "ends only later";
        board->OnXYMessage(0, c.x, c.y, 0);
        EXPECT_EQ(board->GetContactHandler(1 - c.continuesOn)->GetContactState(), CContactHandler::kNone);
        EXPECT_EQ(board->GetContactHandler(c.continuesOn)->GetContactState(), CContactHandler::kMove);
        EXPECT_EQ(board->MapContactID(0), c.continuesOn);
        board->OnContactUp();
        EXPECT_EQ(board->GetContactHandler(c.continuesOn)->GetContactState(), CContactHandler::kNone);
        EXPECT_TRUE(pointertest::DownsAndUpsPaired(mouse.Take()));
        EXPECT_EQ(CContactHandler::GetMouseDownCount(), 0);
        clock.Advance(1000);
    }
}

TEST_F(PointerRoadTest, TheSecondPointIsHeldNearTheFirstOnlyWhenTheLastContactWentToTheMouse)
{
    const struct {
        bool lastWentToAWindow;
        long secondX;  // where the handler's display point is after the second point
    } cases[] = {{false, 2000}, {true, 2004}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastWentToAWindow ? "after a window's contact" : "after a mouse contact");
        // Only the second-point phase of the point filter is in force.
        auto board = MakeBoard(L"/dev/road-second-point", kDisplay, [](CServiceSettings& s, int number) {
            s.SetBoardColinearThreshold(number, 1);
            s.SetBoardPoint2Timeout(number, 0);
        });
        CContactHandler* handler = board->GetContactHandler(0);
        if (c.lastWentToAWindow)
            handler->SetLastHeedraWindow(CZBSDKWnd(0x1234));
        board->OnContactDown();
        for (int i = 0; i < 3; ++i)
            board->OnXYMessage(0, 2000, 2000, 0);
        for (int i = 0; i < 3; ++i)
            board->OnXYMessage(0, 2004, 2000, 0);
        EXPECT_EQ(handler->GetDisplayPoint().x, Pixel(c.secondX, 2000).x);
        board->OnContactUp();
        mouse.Take();
        clock.Advance(1000);
    }
}

TEST_F(PointerRoadTest, ToolsPerContactAndColourSimilarity)
{
    EXPECT_TRUE(CZENTABoard::CompareColorsForSimilarity(0x0000FF, 0x0101FE));
    EXPECT_FALSE(CZENTABoard::CompareColorsForSimilarity(0x000000, 0x000020));
    const std::pair<unsigned long, unsigned long> tools[] = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {8, 4}, {16, 5}, {32, 0}, {3, 0}};
    for (const auto& tool : tools)
        EXPECT_EQ(CZENTABoard::VirtualToolToSDKTool(tool.first), tool.second) << tool.first;

    auto board = MakeBoard(L"/dev/road-tools");
    const std::pair<unsigned short, unsigned long> sdkTools[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 16}, {6, 0}, {11, 0}};
    for (const auto& tool : sdkTools)
        EXPECT_EQ(board->SDKToolToVirtualTool(tool.first), tool.second) << tool.first;
    // SDK tool 10 is the pen of its stored colour (0x00BBGGRR), only of exactly that colour.
    const std::pair<unsigned long, unsigned long> byColour[] = {
        {0x000000, 2}, {0x0000FF, 8}, {0x000080, 8}, {0x4B9D00, 16}, {0x00FF00, 16}, {0xFF0000, 4}, {0x0101FE, 0}};
    for (const auto& colour : byColour) {
        boardtest::Settings().SetBoardToolColor(board->GetBoardNumber(), 10, colour.first);
        EXPECT_EQ(board->SDKToolToVirtualTool(10), colour.second) << std::hex << colour.first;
    }

    board->SetToolForContact(1, 4, 3, TM_PEN);
    EXPECT_EQ(board->GetCurrentTool(), 4);
    EXPECT_EQ(board->GetLastSoftwareTool(), 4u);
    board->SetToolForContact(1, 2, 1, TM_PEN);  // source 1 remembers 2
    board->SetToolForContact(2, 5, 3, TM_ERASER);
    board->SetToolForContact(0, 2, 1, TM_FINGER);  // repeat of source 1 over software: map only
    EXPECT_EQ(board->GetCurrentTool(), 5);
    unsigned int tool = 0;
    EXPECT_TRUE(board->GetToolForContact(0, tool));
    EXPECT_EQ(tool, 2u);
    EXPECT_EQ(board->GetToolMode(0), TM_FINGER);
    tool = 9;
    EXPECT_FALSE(board->GetToolForContact(7, tool));
    EXPECT_EQ(tool, 9u);
    EXPECT_EQ(board->GetToolMode(7), TM_UNKNOWN);
}

TEST_F(PointerRoadTest, AClosedConnectionForgetsThePenTraysLastToolSoItsNextChangeIsTaken)
{
    auto board = MakeBoard(L"/dev/road-tools-close");
    board->SetToolForContact(0, 2, 1, TM_PEN);
    board->Close();
    board->SetToolForContact(0, 4, 3, TM_PEN);
    board->SetToolForContact(0, 2, 1, TM_PEN);
    EXPECT_EQ(board->GetCurrentTool(), 2);
}

TEST_F(PointerRoadTest, TwoBoardsDataThreadsAndAThirdThreadShareTheMouseHandler)
{
    auto left = MakeBoard(L"/dev/road-left", {0, 0, 960, 1080});
    auto right = MakeBoard(L"/dev/road-right2", {960, 0, 1920, 1080});
    auto taps = [](CZENTABoard* board) {
        for (int i = 0; i < 100; ++i) {
            board->OnContactDown();
            for (long x = 1000; x < 1600; x += 100)
                board->OnXYMessage(0, x, 1000 + i, 0);
            board->OnContactUp();
        }
    };
    std::thread a(taps, left.get());
    std::thread b(taps, right.get());
    std::thread c([] {
        for (int i = 0; i < 200; ++i) {
            theApp_G.m_mouseHandler->SetNextMouseClick(i % 2 ? RIGHT_MOUSE_CLICK : NEXT_CLICK_NOT_SET);
            theApp_G.m_mouseHandler->GetMouseButtonBehaviour();
        }
    });
    a.join();
    b.join();
    c.join();
    EXPECT_TRUE(pointertest::DownsAndUpsPaired(mouse.Take()));
    EXPECT_EQ(CContactHandler::GetMouseDownCount(), 0);
}

TEST_F(PointerRoadTest, AnEdgeCorrectionFilterMovesPositionsBeforeTheyReachTheMouse)
{
    auto board = MakeBoard(L"/dev/road-edge");
    Tap(*board, 101, 2000);
    const Events onTheLine = mouse.Take();
    // The edge's line is x 101.
    CAtanWithAvgFilter edge;
    pointertest::LoadSlantedLeftEdge(edge);
    for (unsigned short i = 0; i < 3; ++i)
        board->GetContactHandler(i)->SetEdgeCorrectionFilter(&edge);
    Tap(*board, 120, 2000);
    EXPECT_EQ(mouse.Take(), onTheLine);
    edge.DisableFilter(true);
    Tap(*board, 120, 2000);
    EXPECT_EQ(mouse.Take(), Events({Down("L", Pixel(120, 2000)), "up L"}));
    for (unsigned short i = 0; i < 3; ++i)
        board->GetContactHandler(i)->SetEdgeCorrectionFilter(nullptr);
}

// --- drag assist ---

class DragAssistTest : public PointerRoadTest {
protected:
    // A projected board with drag assist as given (delay 100 ms, gaps 20 and 700).
    std::unique_ptr<CZENTABoard> MakeAssistedBoard(const wchar_t* path, bool enabled)
    {
        return MakeBoard(path, kDisplay, [enabled](CServiceSettings& s, int number) {
            s.SetDragAssistEnable(number, enabled);
            s.SetDragAssistDelayTime(number, 100);
            s.SetDragAssistMinGap(number, 20);
            s.SetDragAssistMaxGap(number, 700);
        });
    }
};

TEST_F(DragAssistTest, AShortLiftDuringADragContinuesTheContactUnlessTheFingerComesBackFarAway)
{
    struct Case {
        const char* name;
        bool enabled;
        long secondX;  // the second contact starts here, 300 or 800 from where the first left
        size_t downs;
    } cases[] = {
        {"back 300 away", true, 1500, 1},
        {"back 800 away", true, 2000, 2},
        {"assist off", false, 1500, 2},
    };
    int n = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring path = L"/dev/drag-" + std::to_wstring(n++);
        auto board = MakeAssistedBoard(path.c_str(), test.enabled);
        Stroke(*board, {{1000, 1000}, {1100, 1000}, {1200, 1000}});
        clock.Advance(50);
        board->PlayDueHeldUp();
        Stroke(*board, {{test.secondX, 1000}, {test.secondX + 100, 1000}, {test.secondX + 200, 1000}});
        clock.Advance(100);
        board->PlayDueHeldUp();
        const Events events = mouse.Take();
        EXPECT_EQ(CountOf(events, "down"), test.downs) << ::testing::PrintToString(events);
        EXPECT_EQ(CountOf(events, "up"), test.downs) << ::testing::PrintToString(events);
        EXPECT_TRUE(pointertest::DownsAndUpsPaired(events));
        EXPECT_EQ(board->GetContactHandler(0)->GetContactState(), CContactHandler::kNone);
    }
}

TEST_F(DragAssistTest, AHeldUpIsPlayedAtItsDeadlineOnTheBoardsOwnTimer)
{
    auto first = MakeAssistedBoard(L"/dev/drag-first", true);
    auto second = MakeAssistedBoard(L"/dev/drag-second", true);
    EXPECT_EQ(first->DragAssistWaitMs(500), 500u);
    Stroke(*first, {{1000, 1000}, {1100, 1000}});
    clock.Advance(40);
    Stroke(*second, {{3000, 3000}, {3100, 3000}});
    // Each data thread wakes at its own board's deadline.
    EXPECT_EQ(first->DragAssistWaitMs(500), 60u);
    EXPECT_EQ(second->DragAssistWaitMs(500), 100u);
    EXPECT_EQ(CountOf(mouse.Take(), "up"), 0u);

    clock.Advance(59);
    EXPECT_TRUE(first->PlayDueHeldUp());
    EXPECT_EQ(CountOf(mouse.Take(), "up"), 0u);
    clock.Advance(1);
    EXPECT_TRUE(first->PlayDueHeldUp());
    EXPECT_EQ(mouse.Take(), Events({"up L"}));
    EXPECT_FALSE(first->PlayDueHeldUp());
    EXPECT_EQ(first->DragAssistWaitMs(500), 500u);
    // The other board's up is still held.
    EXPECT_EQ(second->DragAssistWaitMs(500), 40u);
    clock.Advance(40);
    EXPECT_EQ(second->DragAssistWaitMs(500), 0u);
    EXPECT_TRUE(second->PlayDueHeldUp());
    // Its contact was kept off the mouse while the first board's held it: it clicks at its end.
    EXPECT_EQ(CountOf(mouse.Take(), "up"), 1u);
}

TEST_F(DragAssistTest, ASecondTapNearTheFirstStaysADoubleClick)
{
    auto board = MakeAssistedBoard(L"/dev/drag-double", true);
    Tap(*board, 2000, 2000, 30);
    Tap(*board, 2005, 2005, 0);
    // The first tap disarmed the filter: the second up is not held.
    EXPECT_FALSE(board->PlayDueHeldUp());
    const Events events = mouse.Take();
    EXPECT_EQ(events, Events({Down("L", Pixel(2000, 2000)), "up L", Down("L", Pixel(2000, 2000)), "up L"}));
}

TEST(StickyFingerDistance, IsTruncatedAndUnknownWithoutAPoint)
{
    EXPECT_EQ(CStickyFingerFilter::DistanceBetweenPoints(0, 0, 3, 4), 5);
    EXPECT_EQ(CStickyFingerFilter::DistanceBetweenPoints(0, 0, 1, 1), 1);
    EXPECT_EQ(CStickyFingerFilter::DistanceBetweenPoints(-1, 5, 3, 4), -1);
    EXPECT_EQ(CStickyFingerFilter::DistanceBetweenPoints(3, 4, -1, 5), -1);
}

}  // namespace

// While one board's contact holds the mouse, a second board's contact is blocked when that board
// is a Dravium RK640 pen display or the held pointer lies over its display; otherwise both move
// the pointer to their average.
TEST_F(PointerRoadTest, ASecondBoardsContactIsBlockedByItsKindOrWhereThePointerIs)
{
    const tagRECT left = {0, 0, 1920, 1080};
    const tagRECT right = {1920, 0, 3840, 1080};
    const struct {
        const char* name;
        tagRECT display;
        bool dravium;
        bool blocked;
    } cases[] = {
        {"another display", right, false, false},
        {"a Dravium RK640 on another display", right, true, true},
        {"the pointer over its display", left, false, true},
    };
    int n = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring suffix = std::to_wstring(n++);
        auto first = MakeBoard((L"/dev/road-block-first-" + suffix).c_str(), left);
        auto second = MakeBoard((L"/dev/road-block-second-" + suffix).c_str(), test.display,
                                [&test](CServiceSettings& s, int number) { s.SetBoardIsDraviumRK640(number, test.dravium); });
        first->OnContactDown();
        for (int i = 0; i < 3; ++i)
            first->OnXYMessage(0, 2048, 2048, 0);
        const pointertest::Events held = mouse.Take();
        ASSERT_FALSE(held.empty());
        int x = 0;
        int y = 0;
        ASSERT_EQ(std::sscanf(held.front().c_str(), "down L %d,%d", &x, &y), 2) << held.front();
        second->OnContactDown();
        for (int i = 0; i < 3; ++i)
            second->OnXYMessage(0, 2048, 2048, 0);
        const pointertest::Events events = mouse.Take();
        if (test.blocked) {
            EXPECT_TRUE(events.empty()) << ::testing::PrintToString(events);
        } else {
            ASSERT_FALSE(events.empty());
            // The same raw point on the right display lies 1920 pixels further right.
            EXPECT_EQ(events.front(), "move " + std::to_string(x + 960) + "," + std::to_string(y));
        }
        second->OnContactUp();
        first->OnContactUp();
        mouse.Take();
    }
}

// A contact wakes the board's display at most every 10 s; the display's control program is reached
// from the main thread (here: when the queue is delivered), not on the road of the touch.
TEST_F(PointerRoadTest, AContactsDisplayWakeUpIsPostedOffTheRoadAtMostEveryTenSeconds)
{
    boardtest::ControlWindow window;
    auto board = MakeBoard(L"/dev/road-wake");
    CLegacyPostQueue& queue = CLegacyPostQueue::Instance();
    queue.Deliver();
    const struct {
        const char* name;
        uint64_t afterMs;
        std::vector<int> commands;  // all the window has after the delivery
    } steps[] = {
        {"the first contact", 0, {20}},
        {"within 10 s", 5000, {20}},
        {"10 s on", 5001, {20, 20}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        clock.Advance(step.afterMs);
        Tap(*board, 1000, 1000, 0);
        const bool wakes = step.commands.size() > window.Commands(0).size();
        EXPECT_EQ(queue.Pending(), wakes ? 1u : 0u) << "the wake-up waits for the main thread";
        queue.Deliver();
        EXPECT_EQ(window.Commands(step.commands.size()), step.commands);
    }
}
