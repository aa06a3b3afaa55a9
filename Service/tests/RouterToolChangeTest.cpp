// Tool changes through the router: which kinds of application a board's tool reaches, and the
// marker program's ink layer brought up over the board of a tool.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CZENTABoard.h"
#include "NewTCPHeedraApp.h"
#include "PointerRoadFixture.h"
#include "SdkRegistryTestSupport.h"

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

}  // namespace
