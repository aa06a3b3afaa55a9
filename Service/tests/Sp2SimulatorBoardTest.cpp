// A real board object on a serial line to the controller simulator: the board comes on line,
// identifies the controller and runs its start-up schedule with well-formed frames only, whether
// the controller's bytes arrive one at a time or coalesced; junk on a quiet line is reported.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"

namespace {

using zbtest::CControllerSimulator;
using zbtest::LoggedFrame;

const int kSp2BoardWaitMs = 20000;

zbtest::Protocol2Profile ResistiveBoard()
{
    zbtest::Protocol2Profile profile;
    profile.deviceType = 0x61;  // model 154
    profile.baud = 0;           // whatever rate the port opens at
    profile.statusIntervalMs = 200;
    profile.statusReplyPauseMs = 5;
    profile.attachedDevices = {{0x61, 1}};
    profile.deviceInfo[{0x61, 0, 1}] = {'1', '5', '4', '-', 'S', 'I', 'M'};
    profile.deviceInfo[{0x61, 0, 2}] = {'S', 'N', '0', '0', '0', '1'};
    for (uint8_t item = 3; item <= 9; ++item)
        profile.deviceInfo[{0x61, 0, item}] = {0x01, item};
    profile.capabilities[1] = {0x01, 0x00};
    return profile;
}

bool FromHost(const LoggedFrame& frame)
{
    return frame.direction == LoggedFrame::Direction::kFromHost;
}

class Sp2SimulatorBoardTest : public boardtest::BoardRecordsTest,
                              public ::testing::WithParamInterface<CControllerSimulator::WriteMode> {
protected:
    void SetUp() override
    {
        m_simulator.SetWriteMode(GetParam());
        m_board = boardtest::AddBoard(new boardtest::SimulatedSerialLine(m_simulator.LinkPath()));
        boardtest::Settings().SetBoardIsSerialProtocol2(m_board, true);
        // The line keeps the stored rate: no speed probes.
        boardtest::Settings().SetBoardIsDoAutoDetectCommStateNextOpen(m_board, false);
        boardtest::Router().BringBoardOnline(m_board);
    }

    CZENTABoard* Board() { return boardtest::Settings().GetBoardCZENTABoardPtr(m_board); }
    BOARD_STATUS BoardStatus() { return boardtest::Settings().GetBoardStatus(m_board); }

    // Whether the host has sent `command` at least once.
    bool HostSent(int command)
    {
        return m_simulator.Log().WaitForCount([&](const LoggedFrame& f) { return f.IsFrom(command); }, 1, kSp2BoardWaitMs);
    }

    CControllerSimulator m_simulator{ResistiveBoard(), std::getenv("TMPDIR")};
    int m_board = -1;
};

TEST_P(Sp2SimulatorBoardTest, ComesOnLineAndRunsTheStartUpScheduleWithWellFormedFramesOnly)
{
    // The capability query is the schedule's step 25 for this model.
    ASSERT_TRUE(HostSent(0x88)) << m_simulator.Log().Text();
    ASSERT_TRUE(zbtest::Eventually([&] { return BoardStatus() == BOARD_STATUS_OPEN; }, kSp2BoardWaitMs)) << BoardStatus();
    ASSERT_NE(nullptr, Board());
    EXPECT_EQ(154, Board()->GetProtocol2ModelNumber());

    // Identification on the way: system query and device information.
    EXPECT_TRUE(HostSent(0x01));
    EXPECT_TRUE(HostSent(0x80));
    const auto answered = [&](int command) {
        return m_simulator.Log().WaitForCount([&](const LoggedFrame& f) { return f.IsTo(command); }, 1, kSp2BoardWaitMs);
    };
    EXPECT_TRUE(answered(0x80)) << m_simulator.Log().Text();
    EXPECT_TRUE(answered(0x88));

    // Every frame the host wrote was whole and checked.
    EXPECT_EQ(0u, m_simulator.Log().Count([](const LoggedFrame& f) {
        return FromHost(f) && f.verdict != LoggedFrame::Verdict::kGood;
    })) << m_simulator.Log().Text();
}

TEST_P(Sp2SimulatorBoardTest, JunkOnTheLineLeavesTheBoardAnalysingUntilFramesComeAgain)
{
    ASSERT_TRUE(zbtest::Eventually([&] { return BoardStatus() == BOARD_STATUS_OPEN; }, kSp2BoardWaitMs)) << BoardStatus();
    // Junk alone: a frame in the same read would let the scan find it. Without status reports the
    // host stops asking, and the board marks the silence.
    m_simulator.PauseHeartbeat(true);
    ASSERT_TRUE(zbtest::Eventually([&] { return BoardStatus() == BOARD_STATUS_NO_DATA; }, kSp2BoardWaitMs)) << BoardStatus();
    m_simulator.SendJunk({0x00, 0x00, 0x00, 0x00});
    EXPECT_TRUE(zbtest::Eventually([&] { return BoardStatus() == BOARD_STATUS_ANALYSING_DATA; }, kSp2BoardWaitMs)) << BoardStatus();
    m_simulator.PauseHeartbeat(false);
    m_simulator.SendFrame(0x00, {0x61, 0x00});
    EXPECT_TRUE(zbtest::Eventually([&] { return BoardStatus() == BOARD_STATUS_OPEN; }, kSp2BoardWaitMs)) << BoardStatus();
}

INSTANTIATE_TEST_SUITE_P(Writes, Sp2SimulatorBoardTest,
                         ::testing::Values(CControllerSimulator::WriteMode::kByteWise,
                                           CControllerSimulator::WriteMode::kCoalesced),
                         [](const ::testing::TestParamInfo<CControllerSimulator::WriteMode>& info) {
                             return info.param == CControllerSimulator::WriteMode::kByteWise ? "byte_wise"
                                                                                            : "coalesced";
                         });

}  // namespace
