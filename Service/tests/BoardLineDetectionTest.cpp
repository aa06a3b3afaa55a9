// A serial board's line speed detection when its connection is set up, on a clock that moves only
// when the test says: the protocol stored from the detected rate, and the no-data check of the
// idle call after a detection that took its time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "ManualClock.h"

namespace boardtest {
namespace line_detection_test {

// Counts the no-response time-outs the board's checks call.
class TimeoutCountingBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    void OnModelNumberTimeout() override
    {
        ++m_timeouts;
        CZENTABoard::OnModelNumberTimeout();
    }
    int Timeouts() const { return m_timeouts; }

private:
    int m_timeouts = 0;
};

// How long a probe cycle over a real line takes.
constexpr uint64_t kProbeMs = 5000;

class BoardLineDetectionTest : public BoardRecordsTest {
protected:
    void SetUp() override
    {
        clock.Set(100000);
        m_number = AddBoard(L"/dev/ttyZB-detect");
        Settings().SetBoardIsAutoDetectCommState(m_number, true);
    }
    void TearDown() override
    {
        m_board.reset();
        BoardRecordsTest::TearDown();
    }

    // A new legacy serial line for the record whose speed probe takes kProbeMs and finds
    // `detected` (0: nothing); the next open detects it.
    void NewLine(int detected)
    {
        m_board.reset();
        m_connection = new FakeConnection(ConnectionInfo(L"/dev/ttyZB-detect", ZB_PORT_SERIAL));
        m_connection->m_onAutoDetect = [this] { clock.Advance(kProbeMs); };
        m_connection->m_detectedBaud = detected;
        ReplaceConnection(m_number, m_connection);
        Settings().SetBoardIsSerialProtocol2(m_number, false);
        Settings().SetBoardIsDoAutoDetectCommStateNextOpen(m_number, true);
    }
    // A new board object opened on the record's connection and set up as the data thread does,
    // the line detection included.
    TimeoutCountingBoard& OpenAndSetUp()
    {
        m_board.reset();
        m_board = std::make_unique<TimeoutCountingBoard>(m_number);
        EXPECT_TRUE(m_board->Open());
        m_board->InitializeConnection();
        EXPECT_EQ(1, m_connection->AutoDetects());
        return *m_board;
    }
    BOARD_STATUS Status() { return Settings().GetBoardStatus(m_number); }
    int LineBaud()
    {
        int baud = 0;
        unsigned char byteSize = 0, parity = 0, stopBits = 0;
        m_connection->GetPortBaudRate(&baud, &byteSize, &parity, &stopBits);
        return baud;
    }

    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    FakeConnection* m_connection = nullptr;
    int m_number = 0;
    std::unique_ptr<TimeoutCountingBoard> m_board;
};

TEST_F(BoardLineDetectionTest, ADetectedRateSetsTheStoredProtocol)
{
    const struct {
        int detected;
        bool protocol2;
        const char* logged;
    } cases[] = {
        {19200, true, "/dev/ttyZB-detect (1): Baud rate detected at 19200:8N1"},
        {9600, false, "/dev/ttyZB-detect (1): Baud rate detected at 9600:8N1"},
    };
    LogCapture log(ZBLOG_SERVICE | ZBLOG_DEBUG);
    for (const auto& c : cases) {
        NewLine(c.detected);
        // The stored protocol starts as the other one.
        Settings().SetBoardIsSerialProtocol2(m_number, !c.protocol2);
        Settings().SaveBoardIsSerialProtocol2(m_number);
        OpenAndSetUp();
        const std::string at = std::to_string(c.detected);
        EXPECT_EQ(c.detected, LineBaud()) << at << ": the line stays at the detected rate";
        EXPECT_EQ(1u, log.Count(c.logged)) << at;
        EXPECT_FALSE(Settings().GetBoardIsDoAutoDetectCommStateNextOpen(m_number)) << at;
        Settings().SetBoardIsSerialProtocol2(m_number, !c.protocol2);
        Settings().LoadBoardIsSerialProtocol2(m_number);
        EXPECT_EQ(c.protocol2, Settings().GetBoardIsSerialProtocol2(m_number)) << at << ": saved";
        Settings().SetBoardPortInfo(m_number, tagPORTINFO{1200, 7, 2, 2, 0});
        Settings().LoadBoardPortInfo(m_number);
        EXPECT_EQ(static_cast<uint32_t>(c.detected), Settings().GetBoardPortInfo(m_number).BaudRate)
            << at << ": the next start opens the line at the detected rate";
    }
}

// The controller cannot answer while the line is probed: the no-data check counts the silence
// from the end of the set-up, whatever the probe found.
TEST_F(BoardLineDetectionTest, TheNoDataSilenceCountsFromTheEndOfTheLineDetection)
{
    const struct {
        int detected;  // 0: none
        bool packet;  // a packet 2 s after the set-up
    } cases[] = {
        {19200, true},
        {0, true},
        {19200, false},
        {0, false},
    };
    for (const auto& c : cases) {
        NewLine(c.detected);
        const std::string at = std::to_string(c.detected) + (c.packet ? " with a packet" : " silent");
        TimeoutCountingBoard& board = OpenAndSetUp();

        board.OnIdle();
        EXPECT_EQ(BOARD_STATUS_ANALYSING_DATA, Status()) << at << ": right after the detection";
        uint64_t silenceFrom = clock.NowMs();
        if (c.packet) {
            clock.Advance(2000);
            board.OnIdle();
            CZBIOPacket packet;
            const std::vector<unsigned char> bytes = {0, 0x55, 0xAA, 0x01, 0x02, 0x03, 0x04};
            packet.FillData(bytes.data(), static_cast<int>(bytes.size()), true, false);
            board.OnReadEvent(&packet);
            silenceFrom = clock.NowMs();
        }
        clock.Set(silenceFrom + CZENTABoard::kNoDataMs);
        board.OnIdle();
        EXPECT_NE(BOARD_STATUS_NO_DATA, Status()) << at << ": 3 s of silence";
        EXPECT_EQ(0, board.Timeouts()) << at;

        clock.Advance(1);
        board.OnIdle();
        EXPECT_EQ(BOARD_STATUS_NO_DATA, Status()) << at << ": more than 3 s of silence";
        EXPECT_EQ(1, board.Timeouts()) << at;
    }
}

}  // namespace line_detection_test
}  // namespace boardtest
