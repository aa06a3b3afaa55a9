// Tool changes through the router: which kinds of application a board's tool reaches, and the
// marker program's ink layer brought up over the board of a tool. The overlay decisions over real
// X windows on a private display: the layer comes up where no registered window is active, stays
// down under the marker's own window or another window, and is taken down where a registered
// window lies over a marker window; the once-a-second check does the last for boards with a tool.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CZENTABoard.h"
#include "NewTCPHeedraApp.h"
#include "PointerRoadFixture.h"
#include "SdkRegistryTestSupport.h"
#include "XvfbFixture.h"

// Xlib after the rest.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace {

using boardtest::Router;
using boardtest::Settings;

ZBrdSDK& Registry()
{
    return theApp_G.m_oldWndSDK;
}

// What an application was sent: "tool <board> <tool>" and "acetate <up> <board> <tile>".
struct AppCalls {
    std::vector<std::string> list;
    void Tool(CZENTABoard* board, int tool)
    {
        list.push_back("tool " + std::to_string(board ? board->GetBoardNumber() : 0) + " " + std::to_string(tool));
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(list);
        return taken;
    }
};

// A client of the SDK socket protocol.
class SocketApp : public NewTCPHeedraApp {
public:
    explicit SocketApp(int id) : NewTCPHeedraApp(CZBSDKWnd(), id, 1) { sdktest::HearEveryBoard(*this); }
    void SendTool(CZENTABoard* board, int tool, int, bool, int, bool, _TOOL_MODE, bool) override
    {
        calls.Tool(board, tool);
    }
    AppCalls calls;
};

// An application of another kind; it also plays the marker program.
class OtherApp : public sdktest::TestApp {
public:
    explicit OtherApp(int id) : TestApp(id) { sdktest::HearEveryBoard(*this); }
    void SendTool(CZENTABoard* board, int tool, int, bool, int, bool, _TOOL_MODE, bool) override
    {
        toolCalls.Tool(board, tool);
    }
    void SendBringUpAcetate(bool up, int board, int tile) override
    {
        toolCalls.list.push_back("acetate " + std::to_string(up) + " " + std::to_string(board) + " " +
                                 std::to_string(tile));
    }
    AppCalls toolCalls;
};

class RouterToolChangeTest : public pointertest::PointerRoadFixture {
protected:
    RouterToolChangeTest()
    {
        ZBrdSDKLockAppData lock(Registry());
        m_socket = new SocketApp(21);
        m_other = new OtherApp(22);
        Registry().HeedraAppList().AddHeedraApp(m_socket);
        Registry().HeedraAppList().AddHeedraApp(m_other);
    }
    ~RouterToolChangeTest() override
    {
        Registry().UnregisterHeedraApp(m_socket);
        Registry().UnregisterHeedraApp(m_other);
        Registry().SetScreenCapture(false);
    }

    CZENTABoard* ListBoard(const wchar_t* path, bool projected)
    {
        CZENTABoard* board = MakeBoard(path, kDisplay, [projected](CServiceSettings& s, int number) {
                                 s.SetBoardIsProjected(number, projected);
                             }).release();
        Settings().SetBoardCZENTABoardPtr(board->GetBoardNumber(), board);
        return board;
    }

    SocketApp* m_socket = nullptr;
    OtherApp* m_other = nullptr;
};

std::vector<std::string> ToolCall(CZENTABoard* board, int tool)
{
    return {"tool " + std::to_string(board ? board->GetBoardNumber() : 0) + " " + std::to_string(tool)};
}

TEST_F(RouterToolChangeTest, ABoardNeitherCurrentNorProjectedReachesOnlyTheSocketClients)
{
    CZENTABoard* current = ListBoard(L"/dev/tool-current", false);
    CZENTABoard* projected = ListBoard(L"/dev/tool-projected", true);
    CZENTABoard* aside = ListBoard(L"/dev/tool-aside", false);
    Router().MakeBoardCurrent(current);
    const struct {
        const char* name;
        CZENTABoard* board;
        bool otherGetsIt;
    } cases[] = {
        {"current board", current, true},
        {"projected board", projected, true},
        {"no board", nullptr, true},
        {"neither current nor projected", aside, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Router().HandleToolChange(test.board, 0, 3, 0, false, 0, true, TM_UNKNOWN, false);
        EXPECT_EQ(m_socket->calls.Take(), ToolCall(test.board, 3));
        EXPECT_EQ(m_other->toolCalls.Take(), test.otherGetsIt ? ToolCall(test.board, 3) : std::vector<std::string>{});
    }
}

TEST_F(RouterToolChangeTest, WithoutAMarkerProgramNoOverlayDecisionIsMadeAndNothingIsSent)
{
    CZENTABoard* board = ListBoard(L"/dev/tool-no-marker", true);
    CShouldAcetateComeUpList list;
    Router().ShouldAcetateComeUp(board, list, false);
    Router().ShouldAcetateComeUp(nullptr, list, false);
    ASSERT_EQ(list.Decisions().size(), 2u);
    EXPECT_EQ(list.CountAction(ACETATE_STAYS_DOWN), 2);
    EXPECT_EQ(list.Decisions()[1].tile, CShouldAcetateComeUpList::kNoBoardTile);

    Router().HandleToolChange(board, 2, 2, 0, false, 0, true, TM_UNKNOWN, false);
    Router().OnTimer();
    EXPECT_EQ(m_other->toolCalls.Take(), ToolCall(board, 2)) << "no overlay request";
    EXPECT_FALSE(Registry().IsCapturingScreen());
}

TEST_F(RouterToolChangeTest, AToolOnAProjectedBoardBringsTheMarkersLayerUpOnEachTile)
{
    CZENTABoard* board = ListBoard(L"/dev/tool-marker", true);
    CZENTABoard* aside = ListBoard(L"/dev/tool-marker-aside", false);
    const int number = board->GetBoardNumber();
    Settings().SetBoardIsTiledModeOn(number, true);
    Settings().NewTiledModeRecord(number, 2);
    for (int tile = 0; tile < 2; ++tile)
        Settings().SetBoardDisplayIsOriented(number, tile, true);
    Registry().SetMarkerApp(22, true);

    // No tool: nothing is decided.
    Router().HandleToolChange(board, 0, 0, 0, false, 0, true, TM_UNKNOWN, false);
    EXPECT_EQ(m_other->toolCalls.Take(), ToolCall(board, 0));
    EXPECT_FALSE(Registry().IsCapturingScreen());

    const std::string up = "acetate 1 " + std::to_string(number);
    Router().HandleToolChange(board, 4, 4, 0, false, 0, true, TM_UNKNOWN, false);
    EXPECT_EQ(m_other->toolCalls.Take(), (std::vector<std::string>{up + " 0", up + " 1", ToolCall(board, 4)[0]}));
    EXPECT_TRUE(Registry().IsCapturingScreen());

    // A board that is not projected has no layer.
    CShouldAcetateComeUpList list;
    Router().ShouldAcetateComeUp(aside, list, false);
    EXPECT_TRUE(list.IsEmpty());
    // In single-rectangle mode the tiled board gets one decision.
    Router().ShouldAcetateComeUp(board, list, true);
    EXPECT_EQ(list.Decisions().size(), 1u);
}

TEST_F(RouterToolChangeTest, QuestionsToEveryBoardAnswerForNoBoardOnLine)
{
    EXPECT_FALSE(Router().IsPentrayInactive(0));
    EXPECT_FALSE(Router().IsPentrayInactive(3));
    EXPECT_TRUE(Router().IsInRGBInputMode());

    CZENTABoard* board = ListBoard(L"/dev/tool-pentray", true);
    Settings().SetBoardStatus(board->GetBoardNumber(), BOARD_STATUS_NO_DATA);
    EXPECT_TRUE(Router().IsPentrayInactive(0));
    EXPECT_TRUE(Router().IsPentrayInactive(static_cast<unsigned short>(board->GetBoardNumber())));
    Settings().SetBoardIsProjected(board->GetBoardNumber(), false);
    EXPECT_FALSE(Router().IsPentrayInactive(0)) << "not projected";
}

// A board whose display tool bar the test reports present.
class ToolBarBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    void ReportQBarPresent() { DecodeQBarMessage(0x00, 1, 1); }
};

class RouterEventsTest : public boardtest::BoardRecordsTest {
protected:
    // A board with a display tool bar, on line for the router on an open fake connection (its
    // thread never starts); the router destroys it.
    ToolBarBoard* ListToolBarBoard(const wchar_t* path, bool projected, boardtest::FakeConnection** line)
    {
        *line = new boardtest::FakeConnection(boardtest::ConnectionInfo(path));
        const int number = boardtest::AddBoard(*line);
        (*line)->Open();
        Settings().SetBoardIsProjected(number, projected);
        Settings().SetBoardDisplayForceOff(number, true);
        auto* board = new ToolBarBoard(number);
        board->ReportQBarPresent();
        Settings().SetBoardCZENTABoardPtr(number, board);
        return board;
    }

    // What went to the line since `from` writes.
    static std::vector<std::vector<unsigned char>> WrittenSince(boardtest::FakeConnection& line, size_t from)
    {
        const auto all = line.Written();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
};

TEST_F(RouterEventsTest, EventsAndTheToolBarsPowerStateReachTheBoardsOnLineWithoutWaiting)
{
    boardtest::FakeConnection* projectedLine = nullptr;
    boardtest::FakeConnection* asideLine = nullptr;
    ToolBarBoard* projected = ListToolBarBoard(L"/dev/router-events-projected", true, &projectedLine);
    ListToolBarBoard(L"/dev/router-events-aside", false, &asideLine);
    projected->SendSetQBarPowerState(0);
    const std::vector<unsigned char> off = projectedLine->Written().back();
    projected->SendSetQBarPowerState(1);
    const std::vector<unsigned char> on = projectedLine->Written().back();
    ASSERT_NE(off, on);

    // Event 3 (the session ends) switches every forced-off tool bar off, and returns at once.
    size_t projectedFrom = projectedLine->Written().size();
    size_t asideFrom = asideLine->Written().size();
    const auto start = std::chrono::steady_clock::now();
    Router().EventNotify(3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000)) << "never waits";
    EXPECT_EQ(WrittenSince(*projectedLine, projectedFrom), std::vector<std::vector<unsigned char>>{off});
    EXPECT_EQ(WrittenSince(*asideLine, asideFrom), std::vector<std::vector<unsigned char>>{off});

    // The power state goes to the projected boards only.
    projectedFrom = projectedLine->Written().size();
    asideFrom = asideLine->Written().size();
    Router().SetQBarPowerState(true);
    EXPECT_EQ(WrittenSince(*projectedLine, projectedFrom), std::vector<std::vector<unsigned char>>{on});
    EXPECT_TRUE(WrittenSince(*asideLine, asideFrom).empty());

    // Event 0 is "the screen saver is not running": a tool bar that the idle count switched off
    // comes back on.
    uint32_t now = 1000;
    projected->SetTickSource([&now] { return now; });
    Settings().SetBoardDisplayDelayTime(projected->GetBoardNumber(), 600000);
    projected->EventNotify(1);
    now += 600001;
    projectedFrom = projectedLine->Written().size();
    projected->EventNotify(1);
    ASSERT_EQ(WrittenSince(*projectedLine, projectedFrom), std::vector<std::vector<unsigned char>>{off});
    projectedFrom = projectedLine->Written().size();
    Router().EventNotify(0);
    EXPECT_EQ(WrittenSince(*projectedLine, projectedFrom), std::vector<std::vector<unsigned char>>{on});
}

}  // namespace

// --- overlay decisions over X windows ---

namespace overlaytest {
namespace {

using boardtest::Router;
using boardtest::Settings;

constexpr tagRECT kScreen = {0, 0, 1280, 1024};
constexpr tagRECT kLeftTile = {0, 0, 640, 1024};
constexpr tagRECT kRightTile = {640, 0, 1280, 1024};

// The marker program: records "<up> <board> <tile>" for each layer request.
class MarkerApp : public sdktest::TestApp {
public:
    using TestApp::TestApp;
    void SendBringUpAcetate(bool up, int board, int tile) override
    {
        requests.push_back(std::to_string(up) + " " + std::to_string(board) + " " + std::to_string(tile));
    }
    std::vector<std::string> requests;
};

class RouterOverlayTest : public desktoptest::XWindowsOn<pointertest::PointerRoadFixture> {
protected:
    void SetUp() override
    {
        XWindowsOn::SetUp();
        if (HasFatalFailure())
            return;
        m_other = sdktest::AddApp(Registry(), 62);
        m_marker = new MarkerApp(61);
        {
            ZBrdSDKLockAppData lock(Registry());
            Registry().HeedraAppList().AddHeedraApp(m_marker);
        }
        Registry().SetMarkerApp(61, true);
    }
    void TearDown() override
    {
        Registry().UnregisterHeedraApp(m_marker);
        Registry().UnregisterHeedraApp(m_other);
        Registry().SetScreenCapture(false);
        XWindowsOn::TearDown();
    }

    // A projected board on line for the router (its thread never starts); the router destroys it.
    CZENTABoard* ListBoard(const wchar_t* path, tagRECT display = kScreen)
    {
        CZENTABoard* board = MakeBoard(path, display).release();
        Settings().SetBoardCZENTABoardPtr(board->GetBoardNumber(), board);
        Settings().SetBoardStatus(board->GetBoardNumber(), BOARD_STATUS_OPEN);
        return board;
    }

    // A window of the application: made (above every earlier one) and registered.
    ZBHeedraWindow* Register(sdktest::TestApp* app, int x, int y, int width, int height)
    {
        const Window window = windows.Make(x, y, width, height);
        ZBrdSDKLockAppData lock(Registry());
        return app->AddWindow(window);
    }

    void ForgetWindows()
    {
        {
            ZBrdSDKLockAppData lock(Registry());
            m_marker->RemoveAllHeedraWindows();
            m_other->RemoveAllHeedraWindows();
        }
        windows.DestroyWindows();
    }

    MarkerApp* m_marker = nullptr;
    sdktest::TestApp* m_other = nullptr;
};

TEST_F(RouterOverlayTest, TheActionForAnAreaFollowsTheRegisteredWindowActiveOnIt)
{
    const struct {
        const char* name;
        bool markerWindow;  // the marker's window at (100, 100), 200 × 100
        bool otherWindow;   // another application's window, made after it
        tagRECT other;
        _AcetateAction action;
    } cases[] = {
        {"no registered window: the layer comes up", false, false, {}, ACETATE_COMES_UP},
        {"the marker's own window shows: it stays down", true, false, {}, ACETATE_STAYS_DOWN},
        {"another window over no marker window", false, true, {50, 50, 450, 350}, ACETATE_STAYS_DOWN},
        {"another window beside the marker's", true, true, {600, 500, 900, 800}, ACETATE_STAYS_DOWN},
        {"another window over the marker's: taken down", true, true, {50, 50, 450, 350}, ACETATE_OVERLAPPED},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.markerWindow)
            Register(m_marker, 100, 100, 200, 100);
        if (test.otherWindow)
            Register(m_other, test.other.left, test.other.top, test.other.right - test.other.left,
                     test.other.bottom - test.other.top);
        EXPECT_EQ(Router().ShouldAcetateComeUpOnRect(nullptr), test.action);
        EXPECT_EQ(Router().ShouldAcetateComeUpOnRect(&kScreen), test.action);
        ForgetWindows();
    }

    // Without a marker program nothing comes up, whatever the windows.
    Register(m_other, 50, 50, 400, 300);
    Registry().SetMarkerApp(61, false);
    EXPECT_EQ(Router().ShouldAcetateComeUpOnRect(nullptr), ACETATE_STAYS_DOWN);
}

TEST_F(RouterOverlayTest, AWindowOverAMarkerWindowTakesTheLayerDownOnlyOnTheTileWhereTheyMeet)
{
    CZENTABoard* board = ListBoard(L"/dev/overlay-tiles");
    const int number = board->GetBoardNumber();
    Settings().SetBoardIsTiledModeOn(number, true);
    Settings().NewTiledModeRecord(number, 2);
    const tagRECT tiles[2] = {kLeftTile, kRightTile};
    for (int tile = 0; tile < 2; ++tile) {
        Settings().SetBoardDisplayIsOriented(number, tile, true);
        Settings().SetBoardDisplayRectangle(number, tiles[tile], tile);
    }
    // The marker's window on the left tile, under a wide window across both tiles.
    ZBHeedraWindow* marker = Register(m_marker, 100, 100, 200, 100);
    ZBHeedraWindow* wide = Register(m_other, 50, 50, 1100, 300);

    CShouldAcetateComeUpList list;
    Router().ShouldAcetateComeUp(board, list, false);
    ASSERT_EQ(list.Decisions().size(), 2u);
    EXPECT_EQ(list.Decisions()[0].tile, 0);
    EXPECT_EQ(list.Decisions()[0].action, ACETATE_OVERLAPPED);
    EXPECT_EQ(list.Decisions()[1].tile, 1);
    EXPECT_EQ(list.Decisions()[1].action, ACETATE_STAYS_DOWN) << "they meet on the left tile only";

    EXPECT_TRUE(Router().DoesWndOverlapAcetate(wide, nullptr));
    EXPECT_TRUE(Router().DoesWndOverlapAcetate(wide, &kLeftTile));
    EXPECT_FALSE(Router().DoesWndOverlapAcetate(wide, &kRightTile));
    EXPECT_FALSE(Router().DoesWndOverlapAcetate(marker, nullptr)) << "the walk stops at the window itself";
    EXPECT_FALSE(Router().DoesWndOverlapAcetate(nullptr, nullptr));
}

// The check takes the layer down under a window that lies over a marker window on each board that
// has a tool, except the board of the last tool change; with no tool current nothing comes up.
TEST_F(RouterOverlayTest, TheCheckTakesTheLayerDownOnOtherBoardsWithAToolWhereAWindowLiesOverTheMarker)
{
    CZENTABoard* toolBoard = ListBoard(L"/dev/overlay-tool-board");
    CZENTABoard* withTool = ListBoard(L"/dev/overlay-with-tool");
    CZENTABoard* withoutTool = ListBoard(L"/dev/overlay-without-tool");
    CZENTABoard* notProjected = ListBoard(L"/dev/overlay-not-projected");
    Settings().SetBoardIsProjected(notProjected->GetBoardNumber(), false);
    Router().HandleToolChange(toolBoard, 0, 0, 0, false, 0, true, TM_UNKNOWN, false);
    toolBoard->SetCurrentTool(4);
    withTool->SetCurrentTool(4);
    notProjected->SetCurrentTool(4);
    withoutTool->SetCurrentTool(0);

    Router().OnTimer();
    EXPECT_TRUE(m_marker->requests.empty()) << "no window over the marker's";

    Register(m_marker, 100, 100, 200, 100);
    Register(m_other, 50, 50, 400, 300);
    Router().OnTimer();
    EXPECT_EQ(m_marker->requests,
              std::vector<std::string>{"0 " + std::to_string(withTool->GetBoardNumber()) + " " +
                                       std::to_string(kSingleDisplayIndex)});
    EXPECT_FALSE(Registry().IsCapturingScreen());

    // With a tool current and no window in the way, the check brings the layer up on the tool's
    // board; the other boards' decisions (all "up") are not theirs to send.
    ForgetWindows();
    Router().HandleToolChange(toolBoard, 4, 4, 0, false, 0, true, TM_UNKNOWN, false);
    m_marker->requests.clear();
    Router().OnTimer();
    EXPECT_EQ(m_marker->requests,
              std::vector<std::string>{"1 " + std::to_string(toolBoard->GetBoardNumber()) + " " +
                                       std::to_string(kSingleDisplayIndex)});
}

}  // namespace
}  // namespace overlaytest

#include "XlibMacrosOff.h"
