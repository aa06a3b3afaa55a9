// A test command of the diagnostics programs end to end: a real board on a serial line to the
// controller simulator sends it, the simulator answers, and the answer reaches the service log and
// a connected SDK client.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "BoardTestsSdkClient.h"
#include "ControllerSimulator.h"
#include "NetNamespace.h"

namespace boardevents {
namespace {

using zbtest::CControllerSimulator;
using zbtest::LoggedFrame;

const int kBoardTestWaitMs = 20000;

zbtest::Protocol2Profile BoardTestController()
{
    zbtest::Protocol2Profile profile;
    profile.deviceType = 0x61;  // model 154
    profile.baud = 0;
    profile.statusIntervalMs = 200;
    profile.statusReplyPauseMs = 5;
    profile.attachedDevices = {{0x61, 1}};
    profile.deviceInfo[{0x61, 0, 1}] = {'1', '5', '4', '-', 'S', 'I', 'M'};
    for (uint8_t item = 3; item <= 9; ++item)
        profile.deviceInfo[{0x61, 0, item}] = {0x01, item};
    profile.boardSizeInches = 64;
    return profile;
}

class BoardTestEndToEndTest : public BoardEventsFixture {
protected:
    void SetUp() override
    {
        BoardEventsFixture::SetUp();
        m_board = boardtest::AddBoard(new boardtest::SimulatedSerialLine(m_simulator.LinkPath()));
        boardtest::Settings().SetBoardIsSerialProtocol2(m_board, true);
        boardtest::Settings().SetBoardIsDoAutoDetectCommStateNextOpen(m_board, false);
        boardtest::Router().BringBoardOnline(m_board);
    }

    // Whether the client receives `event` within the time, passing over every other message.
    bool ClientReceives(const std::string& event)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoardTestWaitMs);
        while (std::chrono::steady_clock::now() < end) {
            std::optional<std::string> got = client->Receive(500);
            if (got && *got == event)
                return true;
        }
        return false;
    }

    boardtest::LogCapture m_log{ZBLOG_SERVICE | ZBLOG_PROCESSED_DATA};
    CControllerSimulator m_simulator{BoardTestController(), std::getenv("TMPDIR")};
    int m_board = -1;
};

RUN_CASES_INSIDE_NET_NAMESPACE(BoardTestEndToEndTest);

TEST_F(BoardTestEndToEndTest, TheControllersAnswerToABoardSizeTestReachesTheLogAndTheClient)
{
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return boardtest::Settings().GetBoardStatus(m_board) == BOARD_STATUS_OPEN; }, kBoardTestWaitMs));
    CZENTABoard* board = boardtest::Settings().GetBoardCZENTABoardPtr(m_board);
    ASSERT_NE(nullptr, board);

    board->BoardTestCommand(11, 77);  // as the SDK server's thread does for a client
    const auto answered = [](const LoggedFrame& f) { return f.IsTo(0x0C) && f.payload == std::vector<uint8_t>{77}; };
    EXPECT_TRUE(m_simulator.Log().WaitForCount(answered, 1, kBoardTestWaitMs)) << m_simulator.Log().Text();
    EXPECT_TRUE(ClientReceives(TwoInts(138, 11, 77)));
    const std::string line = Port(*board) + ": Board test message 11,77";
    EXPECT_TRUE(zbtest::Eventually([&] { return m_log.Count(line) >= 1; }, kBoardTestWaitMs)) << m_log.Text();
    EXPECT_EQ(11, board->GetCurrentTest());
}

}  // namespace
}  // namespace boardevents
