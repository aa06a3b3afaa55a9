// The router's current board and tools as the pointer road sees them: which board is current,
// the pointer type a tool gives the shared mouse handler and its injector, tool changes to the
// registered applications, the newest pen-tray tool, drag-assist setting changes of a running
// board, and a muted board's preprocessing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "Brd50HeedraApp.h"
#include "CBoardRouter.h"
#include "CMouseHandler.h"
#include "CMultiPointContactHandler.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "PointerRoadFixture.h"
#include "RecordingMouse.h"
#include "SdkRegistryTestSupport.h"
#include "ServiceLog.h"

using namespace ZENTABoardPrivate;
using pointertest::CountOf;
using pointertest::Events;

namespace {

// An application that records the tools the registry sends it: "tool <board> <tool>".
class ToolRecordingApp : public sdktest::TestApp {
public:
    explicit ToolRecordingApp(int id) : TestApp(id) { sdktest::HearEveryBoard(*this); }
    void SendTool(CZENTABoard* board, int tool, int, bool, int, bool, _TOOL_MODE, bool) override
    {
        calls.push_back("tool " + std::to_string(board ? board->GetBoardNumber() : 0) + " " + std::to_string(tool));
    }
};

// A legacy window application that records the tools the registry sends it, as ToolRecordingApp.
class WindowToolApp : public Brd50HeedraApp {
public:
    WindowToolApp() : Brd50HeedraApp(nullptr) { sdktest::HearEveryBoard(*this); }
    void SendTool(CZENTABoard* board, int tool, int, bool, int, bool, _TOOL_MODE, bool) override
    {
        calls.push_back("tool " + std::to_string(board ? board->GetBoardNumber() : 0) + " " + std::to_string(tool));
    }
    std::vector<std::string> calls;
};

class PointerCurrentBoardTest : public pointertest::PointerRoadFixture {
protected:
    ~PointerCurrentBoardTest() override
    {
        boardtest::Settings().SetBoardToolsLinked(false);
        if (m_app)
            Registry().UnregisterHeedraApp(m_app);
    }

    static ZBrdSDK& Registry() { return theApp_G.m_oldWndSDK; }
    static CBoardRouter& Router() { return boardtest::Router(); }

    // A board on line for the router, a finger board unless `more` says otherwise: its object in
    // its record; its thread never starts. The record's owner (the router) destroys it.
    CZENTABoard* ListBoard(const wchar_t* path, const std::function<void(CServiceSettings&, int)>& more = {})
    {
        CZENTABoard* board = MakeBoard(path, kDisplay, [&more](CServiceSettings& s, int number) {
                                 s.SetBoardIsDoHover(number, 0);
                                 if (more)
                                     more(s, number);
                             }).release();
        boardtest::Settings().SetBoardCZENTABoardPtr(board->GetBoardNumber(), board);
        return board;
    }

    // The registered application that records tools.
    ToolRecordingApp& App()
    {
        if (!m_app) {
            m_app = new ToolRecordingApp(7);
            ZBrdSDKLockAppData lock(Registry());
            Registry().HeedraAppList().AddHeedraApp(m_app);
        }
        return *m_app;
    }
    std::vector<std::string> TakeAppCalls()
    {
        std::vector<std::string> calls;
        calls.swap(App().calls);
        return calls;
    }

    static CMouseHandler& Mouse() { return *theApp_G.m_mouseHandler; }

private:
    ToolRecordingApp* m_app = nullptr;
};

std::string ToolCall(CZENTABoard* board, int tool)
{
    return "tool " + std::to_string(board ? board->GetBoardNumber() : 0) + " " + std::to_string(tool);
}

}  // namespace

// --- current board ---

TEST_F(PointerCurrentBoardTest, OnlyAListedBoardOtherThanTheCurrentOneBecomesCurrent)
{
    CZENTABoard* first = ListBoard(L"/dev/current-first");
    CZENTABoard* second = ListBoard(L"/dev/current-second");
    auto stray = MakeBoard(L"/dev/current-stray");

    Router().MakeBoardCurrent(first);
    EXPECT_EQ(Router().FindCurrentBoard(), first);
    // A finger board without a tool.
    EXPECT_EQ(mouse.TakeTools(), std::vector<int>{0});
    EXPECT_EQ(Mouse().GetMouseButtonBehaviour(), FINGER_MOUSE_CLICK);

    for (CZENTABoard* ignored : {first, static_cast<CZENTABoard*>(nullptr), stray.get()}) {
        Router().MakeBoardCurrent(ignored);
        EXPECT_EQ(Router().FindCurrentBoard(), first);
        EXPECT_TRUE(mouse.TakeTools().empty()) << "nothing is set again";
    }

    second->SetCurrentTool(1);
    Router().MakeBoardCurrent(second);
    EXPECT_EQ(Router().FindCurrentBoard(), second);
    EXPECT_EQ(mouse.TakeTools(), std::vector<int>{5});
    EXPECT_EQ(Mouse().GetMouseButtonBehaviour(), ERASER_MOUSE_CLICK);
}

TEST_F(PointerCurrentBoardTest, ABoardMadeCurrentGivesItsToolToTheWindowApplicationsOnly)
{
    CZENTABoard* projected = ListBoard(L"/dev/current-window-projected");
    CZENTABoard* flat =
        ListBoard(L"/dev/current-window-flat", [](CServiceSettings& s, int number) { s.SetBoardIsProjected(number, false); });
    auto* window = new WindowToolApp();
    {
        ZBrdSDKLockAppData lock(Registry());
        Registry().HeedraAppList().AddHeedraApp(window);
    }
    TakeAppCalls();  // the socket application, registered first
    const struct {
        CZENTABoard* board;
        unsigned short tool;
        bool projected;
    } cases[] = {{projected, 4, true}, {flat, 3, false}};
    for (const auto& c : cases) {
        c.board->SetCurrentTool(c.tool);
        Router().MakeBoardCurrent(c.board);
        EXPECT_EQ(window->calls, std::vector<std::string>{ToolCall(c.board, c.tool)}) << c.projected;
        window->calls.clear();
    }
    EXPECT_TRUE(TakeAppCalls().empty()) << "socket applications are not told";
    Registry().UnregisterHeedraApp(window);
}

TEST_F(PointerCurrentBoardTest, ATrayToolGoesThroughTheBoardsToolMapToTheApplications)
{
    CZENTABoard* board = ListBoard(L"/dev/tool-mapped");
    board->OnModelNumber(CAtlString(), 0, 143, true);  // a tray board with a mode-and-contact map
    ASSERT_NE(nullptr, board->GetToolMapper());
    const _TOOL_MODE pen = static_cast<_TOOL_MODE>(2);
    CToolMapperTool key;
    key.m_eToolMode = pen;
    key.m_nContact = 0;
    CToolMapperTool red;
    red.m_dwTool = 4;
    ASSERT_TRUE(board->SetToolMap(key, red));
    App();
    board->OnNewToolSDKTool(2, 2, 0, false, 0, true, pen, true);  // the black pen lifted
    EXPECT_EQ(TakeAppCalls(), std::vector<std::string>{ToolCall(board, 4)});
    EXPECT_EQ(4, board->GetCurrentTool());
    unsigned int contactTool = 0;
    ASSERT_TRUE(board->GetToolForContact(0, contactTool));
    EXPECT_EQ(4u, contactTool);
}

TEST_F(PointerCurrentBoardTest, ARepeatedTrayToolAfterASoftwareToolIsSkippedExceptWhereEveryChangeCounts)
{
    const _TOOL_MODE pen = static_cast<_TOOL_MODE>(2);
    const struct {
        unsigned char model;
        _TOOL_MODE mode;
        bool skipped;
    } cases[] = {{0x83, pen, true}, {167, TM_UNKNOWN, false}, {143, pen, false}, {143, TM_UNKNOWN, true}};
    for (const auto& c : cases) {
        auto board = MakeBoard(L"/dev/tool-repeat");
        board->SetBoardModelNumber(c.model);
        board->LoadFilterSettings();
        board->SetToolForContact(0, 2, 1, c.mode);  // the tray's black pen
        board->SetToolForContact(0, 3, 3, c.mode);  // a software blue pen
        board->SetToolForContact(0, 2, 1, c.mode);  // the tray's black pen again
        EXPECT_EQ(c.skipped ? 3 : 2, board->GetCurrentTool()) << int(c.model) << " " << int(c.mode);
    }
}

TEST_F(PointerCurrentBoardTest, ANoToolChangeOfTheTrayDuringAGestureIsDropped)
{
    CZENTABoard* board = ListBoard(L"/dev/tool-gesture");
    App();
    board->OnNewToolSDKTool(2, 2, 1, false, 0, true, TM_UNKNOWN, true);
    ASSERT_EQ(TakeAppCalls(), std::vector<std::string>{ToolCall(board, 2)});
    board->GetMultiPointContactHandler().SetGestureHasBegun(true);
    board->OnNewToolSDKTool(0, 0, 1, false, 0, true, TM_UNKNOWN, true);
    EXPECT_TRUE(TakeAppCalls().empty());
    EXPECT_EQ(2, board->GetCurrentTool());
    unsigned int contactTool = 0;
    ASSERT_TRUE(board->GetToolForContact(0, contactTool));
    EXPECT_EQ(2u, contactTool) << "the contact keeps its tool";
    // Another source's no tool still goes through.
    board->OnNewToolSDKTool(0, 0, 0, false, 0, true, TM_UNKNOWN, true);
    EXPECT_EQ(TakeAppCalls(), std::vector<std::string>{ToolCall(board, 0)});
    board->GetMultiPointContactHandler().SetGestureHasBegun(false);
}

TEST_F(PointerCurrentBoardTest, AContactDownMakesItsBoardCurrent)
{
    CZENTABoard* first = ListBoard(L"/dev/down-first");
    CZENTABoard* second = ListBoard(L"/dev/down-second");
    Router().MakeBoardCurrent(first);

    Tap(*second, 2048, 2048);
    EXPECT_EQ(Router().FindCurrentBoard(), second);
    // The finger behaviour the board brought is the one its own click uses.
    EXPECT_EQ(mouse.Take(), Events({Down("L", Pixel(2048, 2048)) + " finger", "up L finger"}));
}

TEST_F(PointerCurrentBoardTest, AToolGivesTheMouseHandlerItsBehaviourAndTheInjectorItsTool)
{
    struct Case {
        const char* name;
        unsigned short tool;
        ZB_PRODUCT_FAMILY family;
        int hover;
        NEXTMOUSECLICK behaviour;
        std::vector<int> injectorTools;
    } cases[] = {
        {"finger", 0, ZB_FAMILY_LEGACY, 0, FINGER_MOUSE_CLICK, {0}},
        {"hovering board", 0, ZB_FAMILY_LEGACY, 1, PEN_MOUSE_CLICK, {0}},
        {"pen display", 0, ZB_FAMILY_PEN_DISPLAY, 0, PEN_MOUSE_CLICK, {0}},
        {"pen display's second interface", 0, ZB_FAMILY_PEN_DISPLAY_SECOND, 0, PEN_MOUSE_CLICK, {0}},
        {"slate", 0, ZB_FAMILY_SLATE, 0, PEN_MOUSE_CLICK, {0}},
        {"table", 0, ZB_FAMILY_TABLE, 0, FINGER_MOUSE_CLICK, {0}},
        {"eraser", 1, ZB_FAMILY_LEGACY, 0, ERASER_MOUSE_CLICK, {5}},
        {"black pen", 2, ZB_FAMILY_LEGACY, 0, PEN_MOUSE_CLICK, {1}},
        {"blue pen", 3, ZB_FAMILY_LEGACY, 0, PEN_MOUSE_CLICK, {3}},
        {"red pen", 4, ZB_FAMILY_LEGACY, 0, PEN_MOUSE_CLICK, {2}},
        {"green pen", 5, ZB_FAMILY_LEGACY, 0, PEN_MOUSE_CLICK, {4}},
        {"other tool: the injector keeps its tool", 10, ZB_FAMILY_LEGACY, 0, PEN_MOUSE_CLICK, {}},
    };
    int n = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring path = L"/dev/pointer-type-" + std::to_wstring(n++);
        tagZBCONNECTIONINFO info = boardtest::ConnectionInfo(path.c_str());
        info.m_eProductFamily = test.family;
        const int number = boardtest::AddBoard(new boardtest::FakeConnection(info));
        boardtest::Settings().SetBoardIsDoHover(number, test.hover);
        CZENTABoard board(number);
        Mouse().SetContactBehaviour(LEFT_MOUSE_CLICK);
        Router().SetPointerType(&board, test.tool);
        EXPECT_EQ(Mouse().GetMouseButtonBehaviour(), test.behaviour);
        EXPECT_EQ(mouse.TakeTools(), test.injectorTools);
    }
    Router().SetPointerType(nullptr, 0);
    EXPECT_EQ(Mouse().GetMouseButtonBehaviour(), FINGER_MOUSE_CLICK) << "no board is a finger";
}

// --- tool changes ---

TEST_F(PointerCurrentBoardTest, AToolChangeIsRecordedSentAndClearsTheNextClickUnlessItIsNoTool)
{
    CZENTABoard* board = ListBoard(L"/dev/tool-change");
    App();
    struct Case {
        const char* name;
        unsigned short tool;
        int source;
        NEXTMOUSECLICK nextClickAfter;
        NEXTMOUSECLICK behaviour;
    } cases[] = {
        {"red pen from the tray", 4, 0, NEXT_CLICK_NOT_SET, PEN_MOUSE_CLICK},
        {"eraser of source 1 keeps the next click", 1, 1, RIGHT_MOUSE_CLICK, ERASER_MOUSE_CLICK},
        {"no tool keeps the next click", 0, 0, RIGHT_MOUSE_CLICK, FINGER_MOUSE_CLICK},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Mouse().SetNextMouseClick(RIGHT_MOUSE_CLICK);
        Router().HandleToolChange(board, test.tool, test.tool, test.source, false, 0, true, TM_UNKNOWN, false);
        EXPECT_EQ(Router().GetTool(), test.tool);
        EXPECT_EQ(Router().GetToolBoard(), board);
        EXPECT_EQ(TakeAppCalls(), std::vector<std::string>{ToolCall(board, test.tool)});
        EXPECT_EQ(Mouse().GetNextMouseClick(), test.nextClickAfter);
        EXPECT_EQ(Mouse().GetMouseButtonBehaviour(), test.behaviour);
    }
    Mouse().SetNextMouseClick(NEXT_CLICK_NOT_SET);
}

TEST_F(PointerCurrentBoardTest, LinkedToolsReachEveryOtherOpenBoardAndABoardlessChangeLeavesTheRoutersTool)
{
    CZENTABoard* board = ListBoard(L"/dev/linked-own");
    CZENTABoard* open = ListBoard(L"/dev/linked-open");
    CZENTABoard* closed = ListBoard(L"/dev/linked-closed");
    CServiceSettings& settings = boardtest::Settings();
    settings.SetBoardStatus(open->GetBoardNumber(), BOARD_STATUS_OPEN);
    settings.SetBoardStatus(closed->GetBoardNumber(), BOARD_STATUS_CLOSED);
    App();

    Router().HandleToolChange(board, 3, 3, 0, false, 0, true, TM_UNKNOWN, false);
    EXPECT_EQ(TakeAppCalls(), std::vector<std::string>{ToolCall(board, 3)}) << "tools not linked";

    settings.SetBoardToolsLinked(true);
    Router().HandleToolChange(board, 2, 2, 0, false, 0, true, TM_UNKNOWN, false);
    EXPECT_EQ(TakeAppCalls(), (std::vector<std::string>{ToolCall(board, 2), ToolCall(open, 2)}));

    // A local board is on line: a change for no board in particular goes out but is not the
    // router's tool.
    settings.SetBoardToolsLinked(false);
    Router().HandleToolChange(nullptr, 5, 5, 0, false, 0, true, TM_UNKNOWN, false);
    EXPECT_EQ(TakeAppCalls(), std::vector<std::string>{ToolCall(nullptr, 5)});
    EXPECT_EQ(Router().GetTool(), 2);
    EXPECT_EQ(Router().GetToolBoard(), board);
}

TEST_F(PointerCurrentBoardTest, TheNewestPenTrayToolComesFromTheBoardsOfTheAskedKind)
{
    CZENTABoard* red = ListBoard(L"/dev/newest-red");
    CZENTABoard* blue = ListBoard(L"/dev/newest-blue");
    CZENTABoard* green = ListBoard(L"/dev/newest-green", [](CServiceSettings& s, int board) {
        s.SetBoardIsProjected(board, false);
    });
    // Pen-tray reports (source 0): red, 200 ms later blue, 200 ms later green.
    const unsigned long start = TickCountMS();
    red->SetToolForContact(0, 4, 0, TM_UNKNOWN);
    clock.Advance(200);
    blue->SetToolForContact(0, 3, 0, TM_UNKNOWN);
    clock.Advance(200);
    green->SetToolForContact(0, 5, 0, TM_UNKNOWN);
    // A tool from software is no pen-tray tool.
    red->SetToolForContact(1, 2, 3, TM_UNKNOWN);

    const struct {
        unsigned long since;
        bool projected;
        unsigned short tool;
    } cases[] = {
        {start - 1, true, 3},    // blue, after red
        {start + 100, true, 3},  //
        {start + 200, true, 0},  // nothing after blue on the projected boards
        {start - 1, false, 5},   // green, the only non-projected board
        {start + 400, false, 0},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Router().GetNewestTool(test.since, test.projected), test.tool)
            << "since " << test.since - start << (test.projected ? " projected" : " not projected");

    // A board's tool for its contacts: a flat board with none of its own takes the newest one.
    CZENTABoard* flatBare = ListBoard(L"/dev/newest-flat-bare", [](CServiceSettings& s, int board) {
        s.SetBoardIsProjected(board, false);
    });
    CZENTABoard* projectedBare = ListBoard(L"/dev/newest-projected-bare");
    const struct {
        const char* name;
        CZENTABoard* board;
        unsigned short tool;
    } boards[] = {
        {"a flat board without a tool", flatBare, 5},
        {"a projected board without a tool", projectedBare, 0},
        {"a board with a tool", blue, 3},
    };
    for (const auto& test : boards)
        EXPECT_EQ(test.board->GetTool(), test.tool) << test.name;

    unsigned short tool = 4;
    unsigned long time = start + 100;
    EXPECT_FALSE(blue->HasNewerTool(&tool, &time)) << "false even when it replaced the tool";
    EXPECT_EQ(tool, 3);
    EXPECT_EQ(time, start + 200);
    EXPECT_FALSE(blue->HasNewerTool(nullptr, &time));

    // The pen put back: "no tool" is never a newer tool.
    clock.Advance(200);
    blue->SetToolForContact(0, 0, 0, TM_UNKNOWN);
    EXPECT_EQ(Router().GetNewestTool(start + 300, true), 0);
}

TEST_F(PointerCurrentBoardTest, TheProjectedToolAndTheToolSentAgainFollowTheCurrentBoard)
{
    CZENTABoard* projected = ListBoard(L"/dev/again-projected");
    CZENTABoard* flat = ListBoard(L"/dev/again-flat", [](CServiceSettings& s, int board) {
        s.SetBoardIsProjected(board, false);
    });
    projected->SetCurrentTool(4);
    flat->SetCurrentTool(2);
    App();

    Router().MakeBoardCurrent(projected);
    EXPECT_EQ(Router().GetProjTool(), 4);
    Router().HandleToolChange(projected, 4, 4, 0, false, 0, true, TM_UNKNOWN, false);
    TakeAppCalls();
    Router().UpdateCurrentTool();
    EXPECT_EQ(TakeAppCalls(), std::vector<std::string>{ToolCall(projected, 4)});

    Router().MakeBoardCurrent(flat);
    EXPECT_EQ(Router().GetProjTool(), 0) << "the current board is not projected";

    // Without a current board the floating tools' tool is sent.
    boardtest::ResetBoards();
    boardtest::Settings().SetFTCurrentTool(5);
    TakeAppCalls();
    Router().UpdateCurrentTool();
    EXPECT_EQ(TakeAppCalls(), std::vector<std::string>{ToolCall(nullptr, 5)});
    EXPECT_EQ(Router().GetProjTool(), 0);
}

// --- drag-assist settings ---

TEST_F(PointerCurrentBoardTest, DragAssistSettingChangesReachTheRunningBoardsFilter)
{
    CServiceSettings& s = boardtest::Settings();
    auto setUp = [](CServiceSettings& settings, int board) {
        settings.SetDragAssistEnable(board, false);
        settings.SetDragAssistDelayTime(board, 100);
        settings.SetDragAssistMinGap(board, 20);
        settings.SetDragAssistMaxGap(board, 700);
    };
    CZENTABoard* board = ListBoard(L"/dev/assist-setting", setUp);
    const int number = board->GetBoardNumber();
    // A drag, a lift and a return 300 from where it left: how long the up is held, and the downs
    // once it was played.
    auto dragAndReturn = [&] {
        Stroke(*board, {{1000, 1000}, {1100, 1000}, {1200, 1000}});
        const unsigned long wait = board->DragAssistWaitMs(5000);
        Stroke(*board, {{1500, 1000}, {1600, 1000}});
        clock.Advance(5000);
        board->PlayDueHeldUp();
        const Events events = mouse.Take();
        EXPECT_TRUE(pointertest::DownsAndUpsPaired(events));
        return std::make_pair(wait, CountOf(events, "down"));
    };
    EXPECT_EQ(dragAndReturn(), std::make_pair(5000ul, size_t{2})) << "assist off";

    // The enable brings the delay with it.
    s.SetDragAssistEnable(number, true);
    s.SetDragAssistDelayTime(number, 250);
    EXPECT_TRUE(Router().HandleDragAssistSettingChange(number, 46, false));
    EXPECT_EQ(dragAndReturn(), std::make_pair(250ul, size_t{1}));

    const struct {
        const char* name;
        int id;
        std::function<void()> change;
        std::pair<unsigned long, size_t> result;
    } cases[] = {
        {"delay", 47, [&] { s.SetDragAssistDelayTime(number, 80); }, {80, 1}},
        {"maximal gap below the return", 48, [&] { s.SetDragAssistMaxGap(number, 200); }, {80, 2}},
        {"maximal gap above it again", 48, [&] { s.SetDragAssistMaxGap(number, 700); }, {80, 1}},
        {"minimal gap beyond the return", 49, [&] { s.SetDragAssistMinGap(number, 600); }, {80, 2}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.change();
        EXPECT_TRUE(Router().HandleDragAssistSettingChange(number, test.id, false));
        EXPECT_EQ(dragAndReturn(), test.result);
    }

    // Reloaded from the store first.
    s.SetDragAssistDelayTime(number, 300);
    s.SaveDragAssistDelayTime(number);
    s.SetDragAssistDelayTime(number, 10);
    EXPECT_TRUE(Router().HandleDragAssistSettingChange(number, 47, true));
    EXPECT_EQ(s.GetDragAssistDelayTime(number), 300);
    Stroke(*board, {{1000, 1000}, {1100, 1000}});
    EXPECT_EQ(board->DragAssistWaitMs(5000), 300ul);

    for (int other : {45, 50})
        EXPECT_FALSE(Router().HandleDragAssistSettingChange(number, other, true)) << other;
}

TEST_F(PointerCurrentBoardTest, ADragAssistChangeOfABoardOffLineReloadsNothing)
{
    CServiceSettings& s = boardtest::Settings();
    const int number = boardtest::AddBoard(L"/dev/assist-off-line");
    s.SetDragAssistDelayTime(number, 300);
    s.SaveDragAssistDelayTime(number);
    s.SetDragAssistDelayTime(number, 10);
    EXPECT_TRUE(Router().HandleDragAssistSettingChange(number, 47, true));
    EXPECT_EQ(s.GetDragAssistDelayTime(number), 10);
    EXPECT_TRUE(Router().HandleDragAssistSettingChange(number + 1, 46, true)) << "beyond the list";
}

// --- a muted board ---

TEST_F(PointerCurrentBoardTest, AMutedBoardTakesEveryInputAndBubblesAPositionAtMostOnceASecond)
{
    boardtest::LogCapture log(ZBLOG_SERVICE | ZBLOG_SDK);
    auto muted = MakeBoard(L"/dev/muted", kDisplay, [](CServiceSettings& s, int board) { s.SetBoardMute(board, true); });
    auto swapped = MakeBoard(L"/dev/muted-swapped", kDisplay, [](CServiceSettings& s, int board) {
        s.SetBoardMute(board, true);
        s.SetBoardIsSwapAxis(board, true);
    });
    auto loud = MakeBoard(L"/dev/loud");

    const struct {
        const char* name;
        CZENTABoard* board;
        int afterMs;  // since the previous row
        long x, y;
        const char* bubble;  // null: none
    } cases[] = {
        {"first position", muted.get(), 0, 2048, 2048, "(960, 540)."},
        {"999 ms later", muted.get(), 999, 1024, 1024, nullptr},
        {"1000 ms after the bubble", muted.get(), 1, 1024, 1024, "(480, 270)."},
        {"axes swapped first", swapped.get(), 0, 1024, 2048, "(960, 270)."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        clock.Advance(test.afterMs);
        const size_t before = log.Count("Send mute bubble notification");
        EXPECT_TRUE(test.board->PreprocessXY(17, test.x, test.y));
        EXPECT_EQ(log.Count("Send mute bubble notification"), before + (test.bubble ? 1 : 0));
        if (test.bubble) {
            EXPECT_EQ(log.Count(std::string("Send mute bubble notification ") + test.bubble), 1u);
        }
    }
    for (unsigned long value : {0ul, 4ul}) {
        EXPECT_TRUE(muted->PreprocessTool(value));
        EXPECT_TRUE(muted->PreprocessButton(value));
        EXPECT_FALSE(loud->PreprocessTool(value));
        EXPECT_FALSE(loud->PreprocessButton(value));
    }
    EXPECT_FALSE(loud->PreprocessXY(17, 2048, 2048));
    EXPECT_TRUE(mouse.Take().empty());
}
