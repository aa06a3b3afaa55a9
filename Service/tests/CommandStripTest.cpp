// Command strips: button layout, hits (also beyond the board's edge), presses, bounces, held
// recurring commands, the commands' kinds and what they run, and defaults written back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "BoardModeTestSupport.h"
#include "CContactPoint.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "LauncherTestSupport.h"
#include "ManualClock.h"
#include "QtTestApplication.h"
#include "SdkRegistryTestSupport.h"
#include "WindowMessages.h"

namespace boardtest {
namespace {

const wchar_t* const kGroups[] = {L"PenTrayStrip", L"DisplayStrip", L"CustomStrip"};

class CommandStripTest : public BoardRecordsTest {
protected:
    void SetUp() override
    {
        m_board = AddBoard(L"/dev/strip-board");
        Settings().SetBoardIsPlayStripClick(m_board, false);
        clock.Set(100000);
    }
    // The next case's record gets the same number: the strips' stored buttons go with this one.
    void TearDown() override
    {
        EXPECT_EQ(Settings().CleanBoardFromRegisry(m_board), 0u);
        BoardRecordsTest::TearDown();
    }

    // Stores the commands of a strip's buttons and its rectangle and count.
    void StoreStrip(unsigned short kind, tagRECT rect, const std::vector<const wchar_t*>& commands)
    {
        for (size_t i = 0; i < commands.size(); ++i) {
            CAtlString key;
            key.Format(L"Button%d", static_cast<int>(i));
            Settings().SaveBoardString(m_board, key, commands[i], kGroups[kind]);
        }
        const int count = static_cast<int>(commands.size());
        switch (kind) {
        case 0:
            Settings().SetBoardPenTrayStripRectangle(m_board, rect);
            Settings().SetBoardPenTrayStripButtonCount(m_board, count);
            break;
        case 1:
            Settings().SetBoardDisplayStripRectangle(m_board, rect);
            Settings().SetBoardDisplayStripButtonCount(m_board, count);
            break;
        default:
            Settings().SetBoardCustomStripRectangle(m_board, rect);
            Settings().SetBoardCustomStripButtonCount(m_board, count);
            break;
        }
    }

    // A press at the point and its up.
    static void Tap(CZENTABoard& board, long x, long y)
    {
        board.GetCommandStripMgr().IsStripXY(x, y);
        board.GetCommandStripMgr().IsStripContactUp();
    }

    CAtlString StoredCommand(unsigned short kind, int button, bool xml = false)
    {
        CAtlString key;
        key.Format(xml ? L"Button%d_XMLProperties" : L"Button%d", button);
        return Settings().LoadBoardString(m_board, key, L"(none)", kGroups[kind]);
    }

    int m_board = 0;
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
};

// --- layout ---

struct LayoutCase {
    const char* name;
    tagRECT strip;
    int buttons;
    std::vector<tagRECT> expected;
};

TEST_F(CommandStripTest, ButtonsAreLaidOutSideBySideOrStackedAlongASideEdge)
{
    const LayoutCase cases[] = {
        {"inside the board: side by side, remainder uncovered",
         {1000, 3900, 2000, 4000},
         3,
         {{1000, 3900, 1333, 4000}, {1333, 3900, 1666, 4000}, {1666, 3900, 1999, 4000}}},
        {"left edge 0: stacked", {0, 100, 200, 400}, 3, {{0, 100, 200, 200}, {0, 200, 200, 300}, {0, 300, 200, 400}}},
        {"right edge 4096: stacked", {3900, 0, 4096, 1001}, 2, {{3900, 0, 4096, 500}, {3900, 500, 4096, 1000}}},
        {"no buttons", {1000, 3900, 2000, 4000}, 0, {}},
    };
    CZENTABoard board(m_board);
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoreStrip(CommandStripMgr::kCustomStrip, c.strip, std::vector<const wchar_t*>(c.buttons, L"DISPLAY_ON"));
        tagRECT rect = c.strip;
        ASSERT_TRUE(board.GetCommandStripMgr().SetupButtonStrip(&board, &rect, CommandStripMgr::kCustomStrip));
        auto strip = board.GetCommandStripMgr().GetStrip(CommandStripMgr::kCustomStrip);
        ASSERT_EQ(strip->ButtonRectCount(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const tagRECT* got = strip->GetButtonRect(static_cast<int>(i));
            EXPECT_EQ(got->left, c.expected[i].left) << i;
            EXPECT_EQ(got->top, c.expected[i].top) << i;
            EXPECT_EQ(got->right, c.expected[i].right) << i;
            EXPECT_EQ(got->bottom, c.expected[i].bottom) << i;
        }
        EXPECT_EQ(strip->GetButtonRect(static_cast<int>(c.expected.size())), nullptr);
    }
}

TEST_F(CommandStripTest, AnEmptyRectangleDeletesTheStripAndAStripWithoutButtonsHitsNothing)
{
    StoreStrip(CommandStripMgr::kCustomStrip, {1000, 3900, 2000, 4000}, {});
    CZENTABoard board(m_board);
    CommandStripMgr& strips = board.GetCommandStripMgr();
    ASSERT_NE(strips.GetStrip(CommandStripMgr::kCustomStrip), nullptr);
    EXPECT_EQ(strips.IsStripXY(1500, 3950), 0);

    tagRECT empty = {0, 0, 0, 0};
    EXPECT_FALSE(strips.SetupButtonStrip(&board, &empty, CommandStripMgr::kCustomStrip));
    EXPECT_EQ(strips.GetStrip(CommandStripMgr::kCustomStrip), nullptr);
    EXPECT_EQ(strips.IsStripXY(1500, 3950), 0);
}

TEST_F(CommandStripTest, PointsBeyondTheRightOrBottomEdgeStillHitEdgeStrips)
{
    struct Case {
        tagRECT rect;
        tagPOINT point;
        bool hit;
    };
    const Case cases[] = {
        {{3900, 0, 4096, 1000}, {5000, 600}, true},
        {{3900, 0, 4096, 1000}, {4096, 600}, false},
        {{3900, 0, 4096, 1000}, {5000, 1000}, false},
        {{1000, 3900, 2000, 4096}, {1500, 5000}, true},
        {{0, 0, 4096, 1000}, {5000, 600}, false},  // left edge 0: no stretch
        {{1000, 3900, 2000, 4000}, {1000, 3900}, true},
        {{1000, 3900, 2000, 4000}, {2000, 3950}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCommandStrip::StripPtInRect(&c.rect, c.point), c.hit)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom << " at " << c.point.x
            << "," << c.point.y;

    // A strip down the right edge: x 5000 presses the button at its height.
    StoreStrip(CommandStripMgr::kCustomStrip, {3900, 0, 4096, 1000}, {L"WB_BLACK_PEN", L"WB_ERASER", L"WB_RED_PEN"});
    CZENTABoard board(m_board);
    Tap(board, 5000, 400);
    EXPECT_EQ(board.GetCurrentTool(), 1);
}

// --- presses ---

TEST_F(CommandStripTest, APressWithin100msOfTheSameButtonIsABounceButAnotherButtonRuns)
{
    StoreStrip(CommandStripMgr::kCustomStrip, {1000, 3900, 2000, 4000}, {L"WB_BLACK_PEN", L"WB_RED_PEN"});
    CZENTABoard board(m_board);
    CommandStripMgr& strips = board.GetCommandStripMgr();

    EXPECT_EQ(strips.IsStripXY(1100, 3950), 1);
    EXPECT_EQ(board.GetCurrentTool(), 2);
    EXPECT_EQ(strips.IsStripXY(1900, 3950), 1) << "a strip contact takes every point, even off its button";
    EXPECT_EQ(board.GetCurrentTool(), 2);
    EXPECT_EQ(strips.IsStripContactUp(), 1);
    EXPECT_EQ(strips.IsStripContactUp(), 0);

    board.SetCurrentTool(0);
    clock.Advance(100);
    EXPECT_EQ(strips.IsStripXY(1100, 3950), 1) << "a bounce is still a strip contact";
    strips.IsStripContactUp();
    EXPECT_EQ(board.GetCurrentTool(), 0) << "a bounce runs nothing";

    clock.Advance(10);
    Tap(board, 1600, 3950);
    EXPECT_EQ(board.GetCurrentTool(), 4) << "another button within 100 ms runs";

    board.SetCurrentTool(0);
    clock.Advance(101);
    Tap(board, 1600, 3950);
    EXPECT_EQ(board.GetCurrentTool(), 4) << "the same button after 100 ms runs again";

    EXPECT_EQ(strips.IsStripXY(2500, 3950), 0) << "off every strip";
}

TEST_F(CommandStripTest, HeldVolumeUpRepeatsEverySecondToTheControlWindow)
{
    ControlWindow window;
    StoreStrip(CommandStripMgr::kDisplayStrip, {1000, 3900, 2000, 4000}, {L"DISPLAY_VOLUME_UP", L"DISPLAY_ON"});
    CZENTABoard board(m_board);
    CommandStripMgr& strips = board.GetCommandStripMgr();

    strips.IsStripXY(1100, 3950);
    for (int step = 0; step < 5; ++step) {  // held for 3 s, a move every 600 ms
        clock.Advance(600);
        strips.IsStripXY(1100, 3950);
    }
    strips.IsStripContactUp();
    clock.Advance(1500);
    strips.IsStripXY(3000, 100);  // off the strip: no contact goes on
    strips.IsStripContactUp();
    Tap(board, 1600, 3950);  // DISPLAY_ON, held for no time: once

    const std::vector<int> commands = window.Commands(4);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 3), 3) << "the press, +1.2 s and +2.4 s";
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 1), 1);
    EXPECT_EQ(commands.size(), 4u);
}

TEST_F(CommandStripTest, HoverPressedTwiceSwitchesTheNextClickToFloatAndBack)
{
    QtTestApplication application("minimal", "legacy");
    ASSERT_NE(theApp_G.m_oldWndSDK.CreateDIDAV50Wnd(), nullptr);
    theApp_G.m_mouseHandler.reset(new CMouseHandler());
    StoreStrip(CommandStripMgr::kCustomStrip, {1000, 3900, 2000, 4000}, {L"HOVER", L"MIDDLE_MOUSE"});
    {
        CZENTABoard board(m_board);
        Tap(board, 1100, 3950);
        EXPECT_EQ(theApp_G.m_mouseHandler->GetNextMouseClick(), ZENTABoardPrivate::FLOAT_MOUSE_CLICK);
        clock.Advance(200);
        Tap(board, 1100, 3950);
        EXPECT_EQ(theApp_G.m_mouseHandler->GetNextMouseClick(), ZENTABoardPrivate::NEXT_CLICK_NOT_SET);
        Tap(board, 1600, 3950);
        EXPECT_EQ(theApp_G.m_mouseHandler->GetNextMouseClick(), ZENTABoardPrivate::MIDDLE_MOUSE_CLICK);
    }
    theApp_G.m_mouseHandler.reset();
    theApp_G.m_oldWndSDK.GetDidav50SDK()->DestroyMainWindow();
}

TEST_F(CommandStripTest, AContactPositionOnAStripIsTakenAndItsUpEndsTheStripContact)
{
    StoreStrip(CommandStripMgr::kCustomStrip, {1000, 3900, 2000, 4000}, {L"WB_RED_PEN"});
    CZENTABoard board(m_board);

    EXPECT_FALSE(board.PreprocessXY(0xD2, 1500, 3950)) << "only ordinary contact positions press strips";
    EXPECT_TRUE(board.PreprocessXY(17, 1500, 3950));
    EXPECT_EQ(board.GetCurrentTool(), 4);
    EXPECT_TRUE(board.PreprocessXY(17, 2500, 2000)) << "the strip contact goes on off the strip";
    board.OnContactUp();
    EXPECT_EQ(board.GetCommandStripMgr().IsStripContactUp(), 0) << "the board's contact up ended it";
    EXPECT_EQ(board.GetContactHandler(0)->GetContactState(), CContactHandler::kNone);
    EXPECT_FALSE(board.PreprocessXY(17, 2500, 2000));
}

// A frame of contacts meets the strips by its first contact alone.
TEST_F(CommandStripTest, AContactFrameIsTakenByTheStripUnderItsFirstContact)
{
    StoreStrip(CommandStripMgr::kCustomStrip, {1000, 3900, 2000, 4000}, {L"WB_RED_PEN"});
    CZENTABoard board(m_board);
    const auto contact = [](float x, float y) { return CContactPoint(x, y); };
    const struct {
        const char* name;
        std::vector<CContactPoint> frame;
        bool taken;
    } cases[] = {
        {"the first on the strip", {contact(1500, 3950), contact(2500, 2000)}, true},
        {"only the second on the strip", {contact(2500, 2000), contact(1500, 3950)}, false},
        {"no contact left", {}, false},
    };
    for (const auto& c : cases) {
        std::vector<CContactPoint> frame = c.frame;
        EXPECT_EQ(board.PreprocessMultiTouchXY(frame), c.taken) << c.name;
        std::vector<CContactPoint> none;
        board.PreprocessMultiTouchXY(none);  // every contact ends
    }
    EXPECT_EQ(board.GetCurrentTool(), 4) << "the strip was pressed";
}

TEST_F(CommandStripTest, ContactsCapturedWithTheTopPriorityPassTheStripsUntouched)
{
    StoreStrip(CommandStripMgr::kCustomStrip, {1000, 3900, 2000, 4000}, {L"WB_RED_PEN"});
    CZENTABoard board(m_board);
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    auto* app = new sdktest::TestApp(41);
    {
        ZBrdSDKLockAppData lock(registry);
        registry.HeedraAppList().AddHeedraApp(app);
    }
    const struct {
        unsigned int priority;
        bool taken;
    } cases[] = {{0xFFFFFFFF, false}, {0xFFFFFFFE, true}};
    for (const auto& c : cases) {
        registry.SetCaptureContacts(41, m_board, ZB_CF_CAPTURE_ALL, c.priority);
        EXPECT_EQ(c.taken, board.PreprocessXY(17, 1500, 3950)) << c.priority;
        board.OnContactUp();
        registry.ClearCaptureContactsForApp(41);
    }
    EXPECT_EQ(board.GetCurrentTool(), 4) << "the strip pressed below the top priority";
    registry.UnregisterHeedraApp(41);
}

// --- edge correction ---

// A point is edge corrected before it meets a strip: beside a strip along the left edge, where
// the board measured its edge slanting (x 100 + y / 100), a raw point is moved onto the strip.
TEST_F(CommandStripTest, PointsAreEdgeCorrectedBeforeTheyMeetAStrip)
{
    StoreStrip(CommandStripMgr::kCustomStrip, {0, 1000, 110, 3000}, {L"WB_BLACK_PEN", L"WB_RED_PEN"});
    CAtlArray<tagPOINT> left, none;
    for (LONG y = 0; y <= 4000; y += 100)
        left.Add(tagPOINT{100 + y / 100, y});
    const struct {
        const char* name;
        bool enabled;
        bool edgeLater;  // the edge points reach the board after it was made
        int taken;
        int tool;  // -1: unchanged
    } cases[] = {
        {"the stored edge moves the point onto the second button", true, false, 1, 4},
        {"an edge measured later is used as well", true, true, 1, 4},
        {"with edge correction off the raw point misses the strip", false, false, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().SetBoardEdgeOrientEnable(m_board, c.enabled);
        Settings().SetBoardEdgeOrientPoints(m_board, c.edgeLater ? none : left, none, none, none);
        CZENTABoard board(m_board);
        if (c.edgeLater) {
            Settings().SetBoardEdgeOrientPoints(m_board, left, none, none, none);
            board.ApplyNewEdgeCorrectionData();
        }
        const unsigned short before = board.GetCurrentTool();
        EXPECT_EQ(board.GetCommandStripMgr().IsStripXY(120, 2000), c.taken);
        EXPECT_EQ(board.GetCommandStripMgr().IsStripContactUp(), c.taken);
        EXPECT_EQ(board.GetCurrentTool(), c.tool < 0 ? before : c.tool);
    }
}

// Beside a strip down the right edge, where the board measured its edge slanting inwards
// (x 4090 - y / 5, traced from the bottom up), a raw point left of the strip is moved past the
// edge (x about 4137): the strip still takes it, at the button of its height.
TEST_F(CommandStripTest, AnEdgeCorrectedPointPastTheRightEdgeStillHitsTheEdgeStrip)
{
    StoreStrip(CommandStripMgr::kCustomStrip, {4000, 0, 4096, 1000}, {L"WB_BLACK_PEN", L"WB_RED_PEN"});
    CAtlArray<tagPOINT> right, none;
    for (LONG y = 4000; y >= 0; y -= 100)
        right.Add(tagPOINT{4090 - y / 5, y});
    Settings().SetBoardEdgeOrientPoints(m_board, none, none, right, none);
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "edge correction on" : "edge correction off: the raw point misses");
        Settings().SetBoardEdgeOrientEnable(m_board, enabled);
        CZENTABoard board(m_board);
        const unsigned short before = board.GetCurrentTool();
        EXPECT_EQ(board.GetCommandStripMgr().IsStripXY(3990, 700), enabled ? 1 : 0);
        EXPECT_EQ(board.GetCommandStripMgr().IsStripContactUp(), enabled ? 1 : 0);
        EXPECT_EQ(board.GetCurrentTool(), enabled ? 4 : before);
    }
}

// A second press within 100 ms whose raw point lies off the strip but is corrected onto the
// button just pressed is that press bouncing: taken, and nothing runs again.
TEST_F(CommandStripTest, AnEdgeCorrectedSecondPressOnTheSameButtonIsABounce)
{
    StoreStrip(CommandStripMgr::kCustomStrip, {0, 1000, 110, 3000}, {L"WB_BLACK_PEN", L"WB_RED_PEN"});
    CAtlArray<tagPOINT> left, none;
    for (LONG y = 0; y <= 4000; y += 100)
        left.Add(tagPOINT{100 + y / 100, y});
    Settings().SetBoardEdgeOrientEnable(m_board, true);
    Settings().SetBoardEdgeOrientPoints(m_board, left, none, none, none);
    CZENTABoard board(m_board);
    CommandStripMgr& strips = board.GetCommandStripMgr();

    Tap(board, 100, 2500);
    ASSERT_EQ(board.GetCurrentTool(), 4);
    board.SetCurrentTool(0);
    clock.Advance(50);
    EXPECT_EQ(strips.IsStripXY(125, 2400), 1) << "raw x 125 is off the strip; corrected it is on the red pen";
    EXPECT_EQ(strips.IsStripContactUp(), 1);
    EXPECT_EQ(board.GetCurrentTool(), 0) << "a bounce runs nothing";

    clock.Advance(51);
    Tap(board, 125, 2400);
    EXPECT_EQ(board.GetCurrentTool(), 4) << "more than 100 ms after the press it runs again";
}

// --- commands and stored buttons ---

TEST_F(CommandStripTest, CommandNamesPickTheirKindAndDefaultsAreWrittenBack)
{
    Settings().SetBoardPenTrayStripRectangle(m_board, {1000, 3900, 2100, 4000});
    Settings().SetBoardPenTrayStripButtonCount(m_board, 12);
    CZENTABoard board(m_board);
    auto strip = board.GetCommandStripMgr().GetStrip(CommandStripMgr::kPenTrayStrip);
    ASSERT_NE(strip, nullptr);

    struct Expected {
        const char* command;
        const char* kind;
        int tool;
    };
    const Expected expected[] = {
        {"WB_NO_TOOL", "tool", 0},       {"WB_NO_TOOL", "tool", 0},       {"WB_ERASER", "tool", 1},
        {"WB_PEN", "tool", 10},          {"WB_PEN", "tool", 10},          {"WB_PEN", "tool", 10},
        {"WB_PEN", "tool", 10},          {"BA_RMOUSE", "board", -1},      {"BA_KEYBOARD", "board", -1},
        {"CAPTURE_2_QL", "board", -1},   {"ZENTA_BOARD_APP", "board", -1}, {"", "launch", -1},
    };
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        CPlasmaCommand* command = strip->GetPlasmaCommand(i);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(std::string(CAtlStringToAscii(command->GetCommandString())), expected[i].command);
        const std::string kind = dynamic_cast<CPlasmaToolCommand*>(command)         ? "tool"
                                 : dynamic_cast<CPlasmaControllerCommand*>(command) ? "board"
                                 : dynamic_cast<DisplayControlCmd*>(command)        ? "display"
                                                                                    : "launch";
        EXPECT_EQ(kind, expected[i].kind);
        EXPECT_EQ(command->GetToolCommandIndex(), expected[i].tool);
        EXPECT_EQ(std::string(CAtlStringToAscii(StoredCommand(0, i))), expected[i].command) << "written back";
    }
    EXPECT_EQ(strip->GetPlasmaCommand(12), nullptr);
    EXPECT_EQ(std::string(CAtlStringToAscii(StoredCommand(0, 5, true))),
              "<polyline fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" hilighter=\"0\" "
              "OrigWidth=\"3\" stroke=\"#FF0000\" stroke-width=\"3\" opacity=\"1\" />");
    EXPECT_EQ(std::string(CAtlStringToAscii(StoredCommand(0, 2, true))),
              "<eraser_tool stroke-width=\"50\" auto-size=\"0\" />");

    Settings().SetBoardDisplayStripRectangle(m_board, {0, 0, 200, 1000});
    Settings().SetBoardDisplayStripButtonCount(m_board, 6);
    tagRECT display = {0, 0, 200, 1000};
    board.GetCommandStripMgr().SetupButtonStrip(&board, &display, CommandStripMgr::kDisplayStrip);
    const char* const displayDefaults[] = {"TOGGLE_POWER",        "NULL_DISPLAY_COMMAND", "DISPLAY_TOGGLE_INPUT",
                                           "DISPLAY_TOGGLE_SIZE", "ON_SCREEN_CONTROL",    ""};
    const int displayIndexes[] = {13, 0, 25, 24, 12};
    auto displayStrip = board.GetCommandStripMgr().GetStrip(CommandStripMgr::kDisplayStrip);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::string(CAtlStringToAscii(StoredCommand(1, i))), displayDefaults[i]) << i;
        if (i < 5) {
            auto* command = dynamic_cast<DisplayControlCmd*>(displayStrip->GetPlasmaCommand(i));
            ASSERT_NE(command, nullptr) << i;
            EXPECT_EQ(command->GetDisplayCommandIndex(), displayIndexes[i]);
        }
    }
}

TEST(PlasmaCommandNamesTest, TablesMatchNamesExactly)
{
    struct Case {
        const wchar_t* name;
        const char* kind;
        int index;
    };
    const Case cases[] = {
        {L"WB_STAMP", "tool", 14},         {L"WB_CIRCLE", "tool", 13},       {L"wb_pen", "none", -1},
        {L"VORKEL_ACTION", "board", 31},   {L"SCROLL_NAV", "board", 29},     {L"HOVER ", "none", -1},
        {L"DISPLAY_INIT", "display", 34},  {L"DISPLAY_VOLUME_DOWN", "display", 4},
    };
    for (const Case& c : cases) {
        const CAtlString name(c.name);
        int index = -1;
        std::string kind = "none";
        if (CPlasmaToolCommand::IsCommand(&name, &index))
            kind = "tool";
        else if (CPlasmaControllerCommand::IsCommand(&name, &index))
            kind = "board";
        else if (DisplayControlCmd::IsCommand(&name, &index))
            kind = "display";
        EXPECT_EQ(kind, c.kind) << CAtlStringToAscii(name);
        EXPECT_EQ(index, c.index) << CAtlStringToAscii(name);
    }
    EXPECT_TRUE(DisplayControlCmd(nullptr, L"DISPLAY_VOLUME_UP", 3).ReoccuringCommand());
    EXPECT_TRUE(DisplayControlCmd(nullptr, L"DISPLAY_VOLUME_DOWN", 4).ReoccuringCommand());
    EXPECT_FALSE(DisplayControlCmd(nullptr, L"DISPLAY_ON", 1).ReoccuringCommand());
}

// --- programs and web addresses ---

class CommandStripLaunchTest : public launchertest::LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        m_board = AddBoard(L"/dev/strip-launch");
    }
    void TearDown() override
    {
        ResetBoards();
        LauncherTest::TearDown();
    }

    static void Run(const std::string& text)
    {
        CPlasmaLaunchCommand(nullptr, launchertest::W(text)).Execute(0);
    }

    int m_board = 0;
};

TEST_F(CommandStripLaunchTest, AStoredProgramStartsWithNoArgumentsFromTheStrip)
{
    const std::string program = Stub("apps/my tool");
    Settings().SaveBoardString(m_board, L"Button0", launchertest::W(program), L"CustomStrip");
    Settings().SetBoardCustomStripRectangle(m_board, {1000, 3900, 2000, 4000});
    Settings().SetBoardCustomStripButtonCount(m_board, 1);
    Settings().SetBoardIsPlayStripClick(m_board, false);
    CZENTABoard board(m_board);

    board.GetCommandStripMgr().IsStripXY(1500, 3950);
    board.GetCommandStripMgr().IsStripContactUp();

    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{program}}));
}

TEST_F(CommandStripLaunchTest, AWebAddressGoesToTheOpenerAsOneArgument)
{
    const std::string opener = Stub("path/xdg-open");
    Run("http://example.invalid/a page?x=1;y=$(id)");
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{opener, "http://example.invalid/a page?x=1;y=$(id)"}}));
}

TEST_F(CommandStripLaunchTest, TextThatNamesNoProgramStartsNothingAndIsLogged)
{
    LogCapture log(0xFF);
    const std::string program = Stub("apps/tool");
    const std::string other = Stub("apps/other");
    const std::string texts[] = {
        program + " --help", program + "; " + other, "$(" + other + ")", other + " | " + program,
        "no-such-program-on-path", "",
    };
    for (const std::string& text : texts)
        Run(text);
    Run(program);  // the one start, which every refused text would precede

    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{program}}));
    EXPECT_EQ(log.Count("names no program; nothing started."), std::size(texts));
}

TEST_F(CommandStripLaunchTest, KeyboardButtonWithoutTheKeyboardLogsAndStartsNothing)
{
    QtTestApplication application("minimal", "legacy");
    ASSERT_NE(theApp_G.m_oldWndSDK.CreateDIDAV50Wnd(), nullptr);
    LogCapture log(0xFF);
    const std::string program = Stub("apps/tool");

    CPlasmaControllerCommand(nullptr, L"BA_KEYBOARD", 1).Execute(0);
    Run(program);

    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{program}}));
    EXPECT_EQ(log.Count("the on-screen keyboard is not installed"), 1u);
    theApp_G.m_oldWndSDK.GetDidav50SDK()->DestroyMainWindow();
}

}  // namespace
}  // namespace boardtest
