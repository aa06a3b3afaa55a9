// A legacy board's data thread does the work other threads hand it: an SDK client's raw input is
// decoded there, and a tuning setting the router hears of is stored clamped and sent from there.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CZENTABoard.h"
#include "Eventually.h"
#include "IDeviceClock.h"
#include "LegacyFrame.h"
#include "ManualClock.h"

namespace {

using namespace boardtest;
using FrameBytes = std::vector<unsigned char>;

// Records the unhandled payloads it decodes and the thread that decoded each.
class RecordingBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    ~RecordingBoard() override
    {
        Stop();
        Join();
    }

    void OnUnhandledData(unsigned char c, unsigned char d1, unsigned char, unsigned char) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_seen.push_back({c, d1});
        m_threads.push_back(std::this_thread::get_id());
    }
    std::vector<FrameBytes> Seen()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_seen;
    }
    std::vector<std::thread::id> Threads()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_threads;
    }

private:
    std::mutex m_lock;
    std::vector<FrameBytes> m_seen;
    std::vector<std::thread::id> m_threads;
};

// A mode-1 frame of the payload behind report id 0, as a serial controller sends it.
FrameBytes DeviceFrame(unsigned char c, unsigned char d1)
{
    return {0, 0x55, 0xAA, c, d1, 0, 0};
}

class LegacyBoardThreadTest : public BoardRecordsTest {
protected:
    void SetUp() override
    {
        m_connection = new FakeConnection(ConnectionInfo(L"001:021:0"));
        m_board = AddBoard(m_connection);
        // The record's product id makes it a protocol-2 board: these controllers speak the legacy one.
        Settings().SetBoardIsSerialProtocol2(m_board, false);
    }

    FakeConnection* m_connection = nullptr;
    int m_board = 0;
};

TEST_F(LegacyBoardThreadTest, ClientRawInputIsDecodedOnTheDataThreadWhileThePortWaits)
{
    RecordingBoard board(m_board);
    board.Start();
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return Settings().GetBoardStatus(m_board) == BOARD_STATUS_ANALYSING_DATA; }, 10000));

    board.GiveRawInput(0xE5, 1, 0, 0, false);
    ASSERT_TRUE(zbtest::Eventually([&] { return board.Seen().size() == 1; }, 10000));
    EXPECT_EQ((FrameBytes{0xE5, 1}), board.Seen()[0]);
    EXPECT_NE(std::this_thread::get_id(), board.Threads()[0]) << "not decoded on the client's thread";
    EXPECT_TRUE(board.IsStatusCheckerPaused());

    // The device's own bytes are read (the board sees data) but not decoded while raw input runs.
    m_connection->Deliver(DeviceFrame(0xE5, 2));
    ASSERT_TRUE(zbtest::Eventually([&] { return Settings().GetBoardStatus(m_board) == BOARD_STATUS_OPEN; }, 10000));
    EXPECT_EQ(1u, board.Seen().size());

    board.GiveRawInput(0, 0, 0, 0, true);
    ASSERT_TRUE(zbtest::Eventually([&] { return !board.IsStatusCheckerPaused(); }, 10000));
    m_connection->Deliver(DeviceFrame(0xE5, 3));
    ASSERT_TRUE(zbtest::Eventually([&] { return board.Seen().size() == 2; }, 10000));
    EXPECT_EQ((FrameBytes{0xE5, 3}), board.Seen()[1]);
}

// Whether the connection was sent the mode-3 frame of the payload (serial: behind report id 0).
bool WasSent(FakeConnection& connection, unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3)
{
    LegacyFrame::Frame frame;
    LegacyFrame::Build(3, c, d1, d2, d3, frame);
    FrameBytes expected = {0};
    expected.insert(expected.end(), frame.begin(), frame.end());
    for (const FrameBytes& written : connection.Written()) {
        if (written == expected)
            return true;
    }
    return false;
}

TEST_F(LegacyBoardThreadTest, ATuningSettingChangeIsSentClampedByTheRunningBoard)
{
    const struct {
        const char* name;
        int settingId;
        unsigned short controllerVersion;
        std::function<void(int)> set;
        FrameBytes payload;
    } cases[] = {
        {"stabilisation delay above 25", 9, 0x0200, [](int b) { Settings().SetBoardStabDelay(b, 40); },
         {0x17, 0x01, 0x01, 25}},
        {"step size below 2", 6, 0x0200, [](int b) { Settings().SetBoardStepSize(b, 0); }, {0x17, 0x03, 0x01, 2}},
        {"contact delay above 2", 5, 0x0200, [](int b) { Settings().SetBoardContactDelay(b, 7); },
         {0x17, 0x04, 0x01, 2}},
        {"sample delay before QC5", 8, 0x0200, [](int b) { Settings().SetBoardSampleDelay(b, 30); },
         {0x17, 0x02, 0x01, 25}},
        {"QC7 sample delay", 7, 0x0700, [](int b) { Settings().SetBoardQC7SampleDelay(b, 12); },
         {0x17, 0x05, 0x01, 12}},
        {"points per second below 2", 4, 0x0500, [](int b) { Settings().SetBoardPointsPerSecond(b, 1); },
         {0x21, 0x00, 0x00, 2}},
        {"QC7 points per second above 9", 3, 0x0700, [](int b) { Settings().SetBoardQC7PointsPerSecond(b, 20); },
         {0x21, 0x00, 0x00, 9}},
        {"automatic QC7 rate on a fixed line with parity 1", 3, 0x0700,
         [](int b) {
             Settings().SetBoardQC7PointsPerSecond(b, 8);
             Settings().SetBoardIsAutoPointsPerSecond(b, true);
             Settings().SetBoardIsAutoDetectCommState(b, false);
             tagPORTINFO port = Settings().GetBoardPortInfo(b);
             port.Parity = 1;
             Settings().SetBoardPortInfo(b, port);
         },
         {0x21, 0x00, 0x00, 4}},
    };
    Router().BringBoardOnline(m_board);
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return Settings().GetBoardStatus(m_board) == BOARD_STATUS_ANALYSING_DATA; }, 10000));
    CZENTABoard* board = Settings().GetBoardCZENTABoardPtr(m_board);
    ASSERT_NE(nullptr, board);
    for (const auto& c : cases) {
        board->SetControllerSWVersion(c.controllerVersion);
        c.set(m_board);
        Router().HandleSettingChange(m_board, c.settingId, false);
        const FrameBytes& p = c.payload;
        EXPECT_TRUE(zbtest::Eventually([&] { return WasSent(*m_connection, p[0], p[1], p[2], p[3]); }, 10000))
            << c.name;
    }
}

TEST_F(LegacyBoardThreadTest, ASettingChangeWithReloadTakesTheStoredValue)
{
    Settings().SetBoardStepSize(m_board, 10);
    Settings().SaveBoardStepSize(m_board);
    Router().BringBoardOnline(m_board);
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return Settings().GetBoardStatus(m_board) == BOARD_STATUS_ANALYSING_DATA; }, 10000));
    Settings().GetBoardCZENTABoardPtr(m_board)->SetControllerSWVersion(0x0200);

    Settings().SetBoardStepSize(m_board, 20);  // in memory only
    Router().HandleSettingChange(m_board, 6, true);
    EXPECT_TRUE(zbtest::Eventually([&] { return WasSent(*m_connection, 0x17, 0x03, 0x01, 10); }, 10000));
    EXPECT_EQ(10, Settings().GetBoardStepSize(m_board));

    Settings().SetBoardStepSize(m_board, 20);
    Router().HandleSettingChange(m_board, 6, false);
    EXPECT_TRUE(zbtest::Eventually([&] { return WasSent(*m_connection, 0x17, 0x03, 0x01, 20); }, 10000));
}

// The data thread's idle call, with a clock the test moves.
class LegacyBoardIdleTest : public LegacyBoardThreadTest {
protected:
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
};

TEST_F(LegacyBoardIdleTest, TheIdleCallQueriesASilentControllerOnceItsCheckIsDue)
{
    CZENTABoard board(m_board);
    ASSERT_TRUE(board.Open());
    board.OnIdle();
    EXPECT_FALSE(WasSent(*m_connection, 0x16, 0x02, 0, 0)) << "the first query is due 5 s after construction";
    clock.Advance(5000);
    board.OnIdle();
    EXPECT_TRUE(WasSent(*m_connection, 0x16, 0x02, 0, 0)) << "without any data the idle call asks for the model";
}

// A board opened again after a long silence (its device gone and back) counts its silence from
// the open: the controller has its three seconds to answer before the board is marked silent.
TEST_F(LegacyBoardIdleTest, SilenceIsCountedFromTheLatestOpen)
{
    CZENTABoard board(m_board);
    ASSERT_TRUE(board.Open());
    board.Close();
    clock.Advance(CZENTABoard::kNoDataMs + 200);
    ASSERT_TRUE(board.Open());
    board.OnIdle();
    EXPECT_EQ(BOARD_STATUS_ANALYSING_DATA, Settings().GetBoardStatus(m_board));
    clock.Advance(CZENTABoard::kNoDataMs + 1);
    board.OnIdle();
    EXPECT_EQ(BOARD_STATUS_NO_DATA, Settings().GetBoardStatus(m_board)) << "silent for longer since the open";
}

}  // namespace
