// What the board's desktop buttons start, and how the current-user helper starts programs and
// opens URLs. The programs are stub programs in the sandbox that record how they were started.

#include <gtest/gtest.h>

#include <unistd.h>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "CurrentUserUtilities.h"
#include "LauncherTestSupport.h"

namespace {

using boardtest::Router;
using boardtest::Settings;
using launchertest::Call;
using launchertest::W;

// A board whose released buttons are recorded.
class ButtonBoard : public CZENTABoard {
public:
    explicit ButtonBoard(int board) : CZENTABoard(board) {}
    void OnButtonUp(int button) override { releasedButtons.push_back(button); }
    std::vector<int> releasedButtons;
};

class BoardPlatformActionsTest : public launchertest::LauncherTest {
protected:
    void TearDown() override
    {
        boardtest::ResetBoards();
        boardtest::ForgetToolBoard();
        LauncherTest::TearDown();
    }
};

TEST_F(BoardPlatformActionsTest, HelpButtonNamesTheBoard)
{
    const std::string help = Stub("drivers/bin/ZENTAHelpButton");
    const struct {
        int board;
        Call expected;
    } cases[] = {
        {2, {help, "-board2"}},
        {0, {help, "-board0"}},
        {-1, {help}},
    };
    for (const auto& c : cases) {
        ButtonBoard board(c.board);
        board.OnOrvaneHelpBtn();
        EXPECT_EQ(std::vector<Call>{c.expected}, Calls(1)) << c.board;
    }
}

// The calls with the name a script is run by when its checked file is run through its
// descriptor ("/proc/self/fd/<n>") as `name`.
std::vector<Call> NamingDescriptors(std::vector<Call> calls, const std::string& name)
{
    for (Call& call : calls)
        if (!call.empty() && call[0].rfind("/proc/self/fd/", 0) == 0)
            call[0] = name;
    return calls;
}

TEST_F(BoardPlatformActionsTest, RoomControlButtonClearsTheToolThenStartsItsProgramOrFallsBack)
{
    const std::string help = Stub("drivers/bin/ZENTAHelpButton");
    const std::string room = Stub("apps/room control");
    // The file checked is the file run: the script runs from its open descriptor.
    const std::string checkedRoom = "room control by its descriptor";
    const struct {
        const char* name;
        bool programConfigured;
        bool orienting;
        std::vector<Call> started;
        std::vector<int> released;
    } cases[] = {
        {"program", true, false, {{checkedRoom}}, {}},
        {"program while orienting", true, true, {{checkedRoom}}, {}},
        {"no program", false, false, {{help, "-board1"}}, {}},
        {"no program while orienting", false, true, {}, {1}},
    };
    const int number = boardtest::AddBoard(L"room-control-board");
    for (const auto& c : cases) {
        Settings().SetHalcyraRoomControlBtnApp(number, c.programConfigured ? W(room) : CAtlString());
        ButtonBoard board(number);
        if (c.orienting)
            board.OnOrientAppRegistered();
        board.SetCurrentTool(4);
        Router().HandleToolChange(&board, 4, 4, 0, false, 0, true, TM_PEN, false);

        board.OnHalcyraRoomControlBtn();
        EXPECT_EQ(0, board.GetCurrentTool()) << c.name;
        EXPECT_EQ(0, Router().GetTool()) << c.name;
        EXPECT_EQ(&board, Router().GetToolBoard()) << c.name;
        EXPECT_EQ(c.started, NamingDescriptors(Calls(c.started.size()), checkedRoom)) << c.name;
        EXPECT_EQ(c.released, board.releasedButtons) << c.name;
        Router().HandleToolChange(nullptr, 0, 0, 0, false, 0, true, TM_UNKNOWN, false);
    }
}

TEST_F(BoardPlatformActionsTest, RoomControlProgramOthersCanChangeIsNotStarted)
{
    const std::string room = Stub("apps/room control");
    const int number = boardtest::AddBoard(L"room-control-board");
    Settings().SetHalcyraRoomControlBtnApp(number, W(room));
    // Made writable by all after it was stored.
    ASSERT_EQ(0, ::chmod(room.c_str(), 0777));
    ButtonBoard board(number);
    board.OnHalcyraRoomControlBtn();
    EXPECT_TRUE(Calls(0).empty());
    EXPECT_TRUE(board.releasedButtons.empty());
}

TEST_F(BoardPlatformActionsTest, MenuButtonStartsTheWelcomeCenter)
{
    const std::string welcome = Stub("editor/bin/Welcome");
    ButtonBoard board(3);
    board.OnMenuButton();
    EXPECT_EQ(std::vector<Call>{{welcome}}, Calls(1));
}

TEST_F(BoardPlatformActionsTest, PointsMoveOntoTheirDisplay)
{
    ButtonBoard board(1);
    const struct {
        tagPOINT point;
        tagRECT display;
        tagPOINT expected;
    } cases[] = {
        {{10, 20}, {1920, 0, 3840, 1080}, {1930, 20}},
        {{0, 0}, {-1280, 200, 0, 1224}, {-1280, 200}},
    };
    for (const auto& c : cases) {
        tagPOINT point = c.point;
        tagRECT display = c.display;
        board.TranslatePtToDisplay(&point, &display);
        EXPECT_EQ(c.expected.x, point.x);
        EXPECT_EQ(c.expected.y, point.y);
    }
}

TEST_F(BoardPlatformActionsTest, UrlsReachTheOpenerAsOneUntouchedArgument)
{
    const std::string opener = Stub("path/xdg-open");
    const std::string trap = m_root + "/trap";
    const std::string urls[] = {
        "https://example.com/a b?x=1&y=2#part",
        "http://h/$(touch " + trap + ")`touch " + trap + "`;touch " + trap + "|cat>" + trap,
        "file:///tmp/it's \"quoted\" \\ and * globbed ?",
    };
    CurrentUserUtilities utilities;
    for (const std::string& url : urls) {
        EXPECT_TRUE(utilities.OpenURLAsCurrentUser(W(url).GetString()));
        EXPECT_EQ((std::vector<Call>{{opener, url}}), Calls(1)) << url;
    }
    EXPECT_NE(0, access(trap.c_str(), F_OK)) << "a shell ran the URL";

    // An option-like text is not handed to the opener at all; the answer stays true.
    EXPECT_TRUE(utilities.OpenURLAsCurrentUser(L"--help"));
    EXPECT_TRUE(Calls(0).empty());
}

TEST_F(BoardPlatformActionsTest, ProgramsStartWithTheirArgumentsAndFailuresStayQuiet)
{
    const std::string program = Stub("apps/tool");
    CurrentUserUtilities utilities;
    EXPECT_EQ(nullptr, utilities.GetCurrentUserToken());
    EXPECT_TRUE(utilities.LaunchAppAsCurrentUser(W(program).GetString(), L"-a \"b c\""));
    EXPECT_EQ((std::vector<Call>{{program, "-a", "b c"}}), Calls(1));

    EXPECT_TRUE(utilities.LaunchAppAsCurrentUser(W(m_root + "/apps/missing").GetString(), L""));
    EXPECT_TRUE(utilities.LaunchAppAsCurrentUser(nullptr, nullptr));
    EXPECT_TRUE(Calls(0).empty());
}

}  // namespace
