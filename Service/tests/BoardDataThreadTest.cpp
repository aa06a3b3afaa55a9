// The board's data thread over a connection without a device: the status each open result
// leaves, the read loop, the idle check and what the board writes to its connection.

#include <gtest/gtest.h>

#include <time.h>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "Eventually.h"
#include "IDeviceClock.h"
#include "MonotonicClock.h"
#include "ScaledClock.h"

namespace boardtest {
namespace {

class BoardDataThreadTest : public BoardRecordsTest {};

// The board's timers on a device clock twice as fast as real time.
class BoardDataThreadTimingTest : public BoardRecordsTest {
protected:
    CScaledClock clock{2};
    DeviceClockSeam::CScopedOverride useClock{clock};
};

TEST_F(BoardDataThreadTest, OpenResultsLeaveTheirStatus)
{
    const struct {
        int openResult;
        bool usb;
        BOARD_STATUS status;
    } cases[] = {
        {0, false, BOARD_STATUS_ANALYSING_DATA},
        {2, false, BOARD_STATUS_DEVICE_NOT_FOUND},  // a serial board
        {2, true, BOARD_STATUS_DEVICE_NOT_PRESENT},  // a USB board
        {3, false, BOARD_STATUS_DEVICE_IN_USE},
        {4, true, BOARD_STATUS_ERROR},
        {1, false, BOARD_STATUS_ERROR},
    };
    const int board = AddBoard(L"001:002:0");
    for (const auto& c : cases) {
        FakeConnection* connection = new FakeConnection(ConnectionInfo(L"001:002:0"), c.openResult);
        ReplaceConnection(board, connection);
        Settings().SetBoardIsUSB(board, c.usb);
        Router().BringBoardOnline(board);
        EXPECT_TRUE(zbtest::Eventually([&] { return Settings().GetBoardStatus(board) == c.status; }, 10000))
            << c.openResult << " left " << Settings().GetBoardStatus(board);
        EXPECT_EQ(1, connection->Opens()) << "the next attempt waits 5 s";
        Router().TakeBoardOffline(board, BOARD_STATUS_CLOSED);
        EXPECT_EQ(BOARD_STATUS_CLOSED, Settings().GetBoardStatus(board));
        EXPECT_FALSE(connection->IsOpen());
    }
}

TEST_F(BoardDataThreadTimingTest, ReadPacketsCountAsDataAndSilenceMeansNoData)
{
    FakeConnection* connection = new FakeConnection(ConnectionInfo(L"001:006:0"), 0);
    const int board = AddBoard(connection);
    Router().BringBoardOnline(board);
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return Settings().GetBoardStatus(board) == BOARD_STATUS_ANALYSING_DATA; }, 10000));

    // Data every 200 ms keeps the board from the no-data status.
    for (int i = 0; i < 20; ++i) {
        connection->Deliver({0, 0x55, 0xAA, 0x01, 0x02, 0x03, 0x04});
        clock.SleepMs(200);
        ASSERT_EQ(BOARD_STATUS_ANALYSING_DATA, Settings().GetBoardStatus(board)) << i;
    }
    // Then silence: after 3 s the idle check marks it.
    const uint64_t start = clock.NowMs();
    EXPECT_TRUE(zbtest::Eventually([&] { return Settings().GetBoardStatus(board) == BOARD_STATUS_NO_DATA; }, 10000));
    EXPECT_GE(clock.NowMs() - start, 2500u);
}

TEST_F(BoardDataThreadTest, CommandsReachTheConnectionAsOneReportEach)
{
    const struct {
        const char* name;
        bool usb;
        int outReportLength;
        std::vector<std::vector<unsigned char>> written;
    } cases[] = {
        // Serial: the frame behind a report id of 0.
        {"serial", false, 0, {{0, 0xC3, 0xE0, 0x31, 0x01, 0x00, 0x13}}},
        // HID: one output report of 8 payload bytes with report id 2.
        {"hid", true, 9, {{2, 0xC3, 0xE0, 0x31, 0x01, 0x00, 0x13, 0, 0}}},
    };
    const int board = AddBoard(L"001:007:0");
    for (const auto& c : cases) {
        FakeConnection* connection = new FakeConnection(ConnectionInfo(L"001:007:0"), 0);
        connection->m_outReportLength = c.outReportLength;
        ReplaceConnection(board, connection);
        Settings().SetBoardIsUSB(board, c.usb);
        Router().BringBoardOnline(board);
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return Settings().GetBoardStatus(board) == BOARD_STATUS_ANALYSING_DATA; }, 10000));
        CZENTABoard* object = Settings().GetBoardCZENTABoardPtr(board);
        connection->m_onWrite = [object] { object->ProcessHalcyraResponse(66, 0x01000000); };
        EXPECT_TRUE(object->HalcyraPassFailTest(0x310100, HALCYRA_LENS_TOP_RIGHT)) << c.name;
        EXPECT_EQ(c.written, connection->Written()) << c.name;
    }
}

TEST_F(BoardDataThreadTest, ModelNumberFollowsTheKindOfBoard)
{
    const struct {
        const char* name;
        bool protocol2;
        bool slate;
        unsigned short product;
        ZB_PRODUCT_FAMILY family;
        unsigned char model;
        const wchar_t* hardware;
    } cases[] = {
        {"protocol 2", true, false, 0x0001, ZB_FAMILY_PROTOCOL2, 152, L"P2 hw"},
        {"slate 129", false, true, 129, ZB_FAMILY_SLATE, 64, L"Skyquill"},
        {"slate 130", false, true, 130, ZB_FAMILY_SLATE, 70, L"ZENTA Slate"},
        {"table", false, false, 0x0001, ZB_FAMILY_TABLE, 68, L"QC4 hw"},
        {"product 105", false, false, 105, ZB_FAMILY_LEGACY, 159, L"QC4 hw"},
        {"touch frame", false, false, 102, ZB_FAMILY_TOUCH_FRAME, 162, L"QC4 hw"},
        {"legacy", false, false, 0x0001, ZB_FAMILY_LEGACY, 130, L"QC4 hw"},
    };
    const int board = AddBoard(L"001:008:0");
    for (const auto& c : cases) {
        tagZBCONNECTIONINFO info = ConnectionInfo(L"001:008:0", ZB_PORT_NONE, c.product);
        info.m_eProductFamily = c.family;
        ReplaceConnection(board, new FakeConnection(info));
        Settings().SetBoardIsSerialProtocol2(board, c.protocol2);
        Settings().SetBoardIsWirelessSlate(board, c.slate);
        CZENTABoard object(board);
        object.SetProtocol2ModelNumber(152);
        object.SetProtocol2HardwareVersion(L"P2 hw");
        object.SetLegacyModelNumber(130);
        object.SetLegacyHardwareVersion(L"QC4 hw");
        EXPECT_EQ(c.model, object.GetModelNumber()) << c.name;
        EXPECT_EQ(CAtlString(c.hardware), object.GetHardwareVersion()) << c.name;
    }
    CZENTABoard unknown(7);
    EXPECT_EQ(CAtlString(L"ZB290 (QC7)"), unknown.GetModelString(0x85));
    EXPECT_EQ(CAtlString(L"Beamora 50xe"), unknown.GetModelString(0xA6));
    EXPECT_TRUE(unknown.GetModelString(0x7F).IsEmpty());
}

// A step of the camera bar wizard left due on a board whose idle call never runs those steps
// (protocol 2) does not shorten its waits: its data thread sleeps as an idle one does.
TEST_F(BoardDataThreadTimingTest, AWizardStepThatTheBoardNeverRunsDoesNotKeepItsThreadBusy)
{
    FakeConnection* connection = new FakeConnection(ConnectionInfo(L"001:009:0"), 0);
    const int board = AddBoard(connection);
    Settings().SetBoardIsSerialProtocol2(board, true);
    Router().BringBoardOnline(board);
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return Settings().GetBoardStatus(board) == BOARD_STATUS_ANALYSING_DATA; }, 10000));
    Settings().GetBoardCZENTABoardPtr(board)->StopFlashWizard();
    const auto cpuNs = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    };
    // The wizard's next step is due within a second; a thread that spins takes the whole window.
    constexpr uint64_t kWindowMs = 3000;
    const uint64_t windowStart = MonotonicClock::Milliseconds();
    const int64_t before = cpuNs();
    clock.SleepMs(kWindowMs);
    const int64_t used = cpuNs() - before;
    const auto realWindowNs = static_cast<int64_t>(MonotonicClock::Milliseconds() - windowStart) * 1000000;
    EXPECT_LT(used, realWindowNs / 3) << used << " ns of processor time";
    Router().TakeBoardOffline(board, BOARD_STATUS_CLOSED);
}

}  // namespace
}  // namespace boardtest
