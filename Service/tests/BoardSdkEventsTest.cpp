// What the boards and the router tell the registered applications: hardware changes of a board's
// status and model, and "no tool" for an open board that goes off line.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CZENTABoard.h"
#include "Eventually.h"
#include "SdkRegistryTestSupport.h"
#include "ZBrdSDK.h"

namespace boardtest {
namespace {

// An application that records the board events it gets (from any thread).
class BoardEventsApp : public ZBHeedraApp {
public:
    BoardEventsApp() : ZBHeedraApp(CZBSDKWnd())
    {
        SetID(kId);
        sdktest::HearEveryBoard(*this);
    }
    static constexpr int kId = 4711;

    void SendTool(CZENTABoard* board, int tool, int, bool, int, bool force, _TOOL_MODE, bool) override
    {
        Add("tool " + std::to_string(board ? board->GetBoardNumber() : 0) + " " + std::to_string(tool) +
            (force ? " forced" : ""));
    }
    void SendHardwareChange(unsigned short board) override { Add("hardware " + std::to_string(board)); }
    void SendDisplayChange() override { Add("display"); }

    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }
    size_t Count(const std::string& call)
    {
        size_t count = 0;
        for (const std::string& made : Calls())
            count += made == call;
        return count;
    }

private:
    void Add(std::string call)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back(std::move(call));
    }

    std::mutex m_lock;  // guards m_calls
    std::vector<std::string> m_calls;
};

class BoardSdkEventsTest : public BoardRecordsTest {
protected:
    void SetUp() override
    {
        ZBrdSDKLockAppData lock;
        theApp_G.m_oldWndSDK.HeedraAppList().AddHeedraApp(app);
    }
    void TearDown() override
    {
        BoardRecordsTest::TearDown();
        theApp_G.m_oldWndSDK.UnregisterHeedraApp(BoardEventsApp::kId);
    }

    BoardEventsApp* app = new BoardEventsApp();  // owned by the registry
};

TEST_F(BoardSdkEventsTest, EveryStatusChangeIsAHardwareChangeOfThatBoard)
{
    const int board = AddBoard(L"/dev/zb-events-status");
    CZENTABoard object(board);
    const std::string change = "hardware " + std::to_string(board);
    const struct {
        BOARD_STATUS status;
        size_t changes;  // so far
    } steps[] = {
        {BOARD_STATUS_ANALYSING_DATA, 1},
        {BOARD_STATUS_ANALYSING_DATA, 1},  // the same status: nothing
        {BOARD_STATUS_OPEN, 2},
        {BOARD_STATUS_NOT_RESPONDING, 3},
        {BOARD_STATUS_CLOSED, 4},
    };
    for (const auto& step : steps) {
        object.ChangeBoardStatus(step.status);
        EXPECT_EQ(step.changes, app->Count(change)) << CZENTABoard::GetBoardStatusDesc(step.status);
    }
}

TEST_F(BoardSdkEventsTest, ANewModelIsAHardwareChangeARepeatedOneIsNot)
{
    const int board = AddBoard(L"/dev/zb-events-model");
    Settings().SetBoardStatus(board, BOARD_STATUS_OPEN);
    CZENTABoard object(board);
    const std::string change = "hardware " + std::to_string(board);
    object.OnModelNumber(CAtlString(), 0, 0x80, true);
    EXPECT_EQ(1u, app->Count(change));
    object.OnModelNumber(CAtlString(), 0, 0x80, false);
    EXPECT_EQ(1u, app->Count(change));
}

TEST_F(BoardSdkEventsTest, AnOpenBoardGoingOffLineTellsNoToolOnItsOwnBesidesItsClosing)
{
    auto* open = new FakeConnection(ConnectionInfo(L"/dev/zb-events-open"));
    auto* failing = new FakeConnection(ConnectionInfo(L"/dev/zb-events-failing"), 3);  // in use
    const int openBoard = AddBoard(open);
    const int failingBoard = AddBoard(failing);
    Router().BringBoardOnline(openBoard);
    Router().BringBoardOnline(failingBoard);
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            return Settings().GetBoardStatus(openBoard) == BOARD_STATUS_ANALYSING_DATA &&
                   failing->Opens() > 0;
        },
        10000));

    Router().TakeBoardOffline(openBoard, BOARD_STATUS_CLOSED);
    Router().TakeBoardOffline(failingBoard, BOARD_STATUS_CLOSED);
    // Every board's change to closed also sends "no tool" through the router's tool change (an
    // in-use status does not); only the open board gets the router's own one besides.
    const std::string noTool = "tool " + std::to_string(openBoard) + " 0 forced";
    const std::string failingNoTool = "tool " + std::to_string(failingBoard) + " 0 forced";
    EXPECT_EQ(1u, app->Count(failingNoTool));
    EXPECT_EQ(2u, app->Count(noTool));
}

}  // namespace
}  // namespace boardtest
