// The protocol-2 analyser in its setting: the frames by which a camera board speaks protocol 2
// configure it, and the board hands it its packets and its clients' raw input on the data thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "BoardTestSupport.h"
#include "CSP2Converter.h"
#include "CZENTABoard.h"
#include "Eventually.h"
#include "Sp2TestSupport.h"

namespace sp2test {
namespace {

class Sp2ConverterFramesTest : public Sp2ClockTest {
protected:
    // Hands a converter packet (report id 0 first) to the analyser as the board does.
    bool Deliver(RecordingAnalyzer& analyzer, CZBIOPacket* packet)
    {
        std::unique_ptr<CZBIOPacket> owned(packet);
        EXPECT_EQ(0, packet->GetReportID());
        analyzer.DataIn(packet->GetDataWithoutReportID(),
                        static_cast<unsigned int>(packet->GetDataSizeWithoutReportID()));
        return analyzer.ProcessDataSP2();
    }

    CSP2Converter m_converter;
};

TEST_F(Sp2ConverterFramesTest, StatusIdentifiesTheCameraBoard)
{
    RecordingAnalyzer analyzer;
    EXPECT_TRUE(Deliver(analyzer, m_converter.SendStatusCommand()));
    EXPECT_EQ(150, analyzer.GetProtocol2ModelNumber());
    EXPECT_EQ(0x09, analyzer.GetDeviceType());
    ASSERT_EQ(1u, analyzer.models.size());
    EXPECT_TRUE(analyzer.models[0].changed);
    const std::vector<Bytes> sent = analyzer.TakeSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(StatusRequest(), sent[0]);
    EXPECT_EQ((std::vector<unsigned char>{0x00, 0x02, 0x02, 0x02}), Commands(sent)) << "the first start-up step";
    EXPECT_EQ(0, analyzer.contactDowns);
    EXPECT_TRUE(analyzer.fulcraModes.empty()) << "a level byte without its flag bit changes nothing";
}

TEST_F(Sp2ConverterFramesTest, DeviceControlReplyMakesTheHardwareAlignmentUsable)
{
    RecordingAnalyzer analyzer;
    Deliver(analyzer, m_converter.SendStatusCommand());
    analyzer.TakeSent();
    EXPECT_TRUE(Deliver(analyzer, m_converter.SendDeviceControlReply()));
    EXPECT_TRUE(analyzer.IsHWBoardAlignmentUsable());
    EXPECT_EQ((std::vector<bool>{false}), analyzer.correctionEnabled);
    EXPECT_EQ((std::vector<Bytes>{Frame(0x0E)}), analyzer.TakeSent()) << "the alignment capability is asked";
}

TEST_F(Sp2ConverterFramesTest, EveryConverterFrameIsCutWhole)
{
    RecordingAnalyzer analyzer;
    CImP_CFG* cameras[2] = {nullptr, nullptr};
    CZBIOPacket* packets[] = {
        m_converter.SendSystemQueryReply(),
        m_converter.SendDeviceData(100.5f, 200.25f),
        m_converter.SendAlignmentCapabilityQuery(true),
        m_converter.SendTriangulationCtrlReply(1),
        m_converter.SendTriangulationDataReply(),
        m_converter.SendDeviceInfoQuerySetSerialNumber(0x31, 0, 2, "0123456789"),
        m_converter.SendDeviceInfoQuerySetFirmwareVersion(0x31, 0, 1, 0x01020304),
        m_converter.SendSensorControlReply(0, 1, 2),
        m_converter.SendCameraLensPara(0, 1, 2, 3, 4, 5, 6, 7, 8, 9),
        m_converter.SendRawColumnSwitchReply(true),
        m_converter.SendRawColumn(1, 1, 2, 3, 4),
        m_converter.SendOrientData(1, cameras),
    };
    for (CZBIOPacket* packet : packets)
        EXPECT_TRUE(Deliver(analyzer, packet));
    EXPECT_EQ(static_cast<int>(sizeof packets / sizeof packets[0]), analyzer.tracedIn);
    EXPECT_EQ(0, analyzer.modelTimeouts);
}

// A protocol-2 board on a connection without a device.
class Sp2BoardTest : public boardtest::BoardRecordsTest {
protected:
    void SetUp() override
    {
        m_connection = new boardtest::FakeConnection(boardtest::ConnectionInfo(L"001:020:0"), 0);
        m_board = boardtest::AddBoard(m_connection);
        boardtest::Settings().SetBoardIsSerialProtocol2(m_board, true);
    }
    // A packet of report id 0 carrying the frame.
    static CZBIOPacket* Packet(const Bytes& frame)
    {
        Bytes bytes{0};
        bytes.insert(bytes.end(), frame.begin(), frame.end());
        CZBIOPacket* packet = new CZBIOPacket();
        packet->FillData(bytes.data(), static_cast<int>(bytes.size()), true, false);
        return packet;
    }
    // The frames written to the connection, without the report id byte of their packets.
    std::vector<Bytes> Written()
    {
        std::vector<Bytes> frames;
        for (const Bytes& packet : m_connection->Written())
            frames.emplace_back(packet.begin() + 1, packet.end());
        return frames;
    }

    boardtest::FakeConnection* m_connection = nullptr;  // owned by the board's record
    int m_board = -1;
};

// One board for several behaviours: a board record is slow to make.
TEST_F(Sp2BoardTest, PacketsAreDecodedTheResultSetsTheStatusAndIdleResends)
{
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock(clock);
    CZENTABoard board(m_board);
    board.ChangeBoardStatus(BOARD_STATUS_ANALYSING_DATA);
    std::unique_ptr<CZBIOPacket> status(Packet(StatusReport(0x61)));
    board.OnReadEvent(status.get());
    EXPECT_EQ(BOARD_STATUS_OPEN, board.GetBoardStatus());
    EXPECT_EQ(154, board.GetModelNumber());
    ASSERT_FALSE(Written().empty());
    EXPECT_EQ(StatusRequest(), Written()[0]);

    std::unique_ptr<CZBIOPacket> junk(Packet({0x00, 0x00, 0x00}));
    board.OnReadEvent(junk.get());
    EXPECT_EQ(BOARD_STATUS_ANALYSING_DATA, board.GetBoardStatus());

    // Statuses that a good frame keeps.
    board.ChangeBoardStatus(BOARD_STATUS_CALIBRATION_NEEDED);
    std::unique_ptr<CZBIOPacket> again(Packet(Frame(0x42)));
    board.OnReadEvent(again.get());
    EXPECT_EQ(BOARD_STATUS_CALIBRATION_NEEDED, board.GetBoardStatus());

    // Other report ids are not protocol-2 input.
    const size_t written = m_connection->Written().size();
    std::unique_ptr<CZBIOPacket> other(Packet(StatusReport(0x61)));
    other->SetReportID(3);
    board.OnReadEvent(other.get());
    EXPECT_EQ(written, m_connection->Written().size());

    // The idle call runs the wait list's time-outs.
    const unsigned char payload[] = {0x61, 0x00, 0x03};
    board.AddCommandToCommandAckWaitList(0x80, payload, 3, protocol2::FRAME_BY_LENGTH);
    board.OnIdle();
    EXPECT_EQ(written, m_connection->Written().size());
    clock.Advance(500);
    board.OnIdle();
    EXPECT_EQ(Frame(0x80, {0x61, 0x00, 0x03}), Written().back());
}

// A report inside the period makes the next status request due; the board's idle call sends it.
TEST_F(Sp2BoardTest, IdleCallSendsTheDueStatusRequest)
{
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock(clock);
    CZENTABoard board(m_board);
    const auto requests = [&] {
        const std::vector<Bytes> written = Written();
        return std::count(written.begin(), written.end(), StatusRequest());
    };
    std::unique_ptr<CZBIOPacket> status(Packet(StatusReport(0x61)));
    board.OnReadEvent(status.get());
    ASSERT_EQ(1, requests());
    clock.Advance(1);
    board.OnReadEvent(status.get());
    board.OnIdle();
    EXPECT_EQ(1, requests()) << "not within the period";
    EXPECT_EQ(CSerialProtocol2StreamAnalyzer::kStatusRequestPeriodMs - 1, board.StatusRequestWaitMs(500));
    clock.Advance(CSerialProtocol2StreamAnalyzer::kStatusRequestPeriodMs - 1);
    board.OnIdle();
    EXPECT_EQ(2, requests());
}

// A dual-mode board takes the multi-pointer mode its device reported as its setting, saved, and
// tells the device that mode again.
TEST_F(Sp2BoardTest, ADualModeBoardTakesTheDevicesMultiPointerMode)
{
    const unsigned short number = static_cast<unsigned short>(m_board);
    for (const bool dual : {true, false}) {
        SCOPED_TRACE(dual ? "the device reports dual mode" : "the device reports single mode");
        boardtest::Settings().SetMultiPointerModeSetting(number, !dual);
        boardtest::Settings().SaveMultiPointerModeSetting(number);
        CZENTABoard board(m_board);
        std::unique_ptr<CZBIOPacket> control(Packet(Frame(0x02, {static_cast<unsigned char>(dual ? 0x01 : 0x00), 0})));
        board.OnReadEvent(control.get());
        const size_t before = m_connection->Written().size();
        std::unique_ptr<CZBIOPacket> status(Packet(StatusReport(0x61)));
        board.OnReadEvent(status.get());
        ASSERT_EQ(154, board.GetModelNumber());

        boardtest::Settings().LoadMultiPointerModeSetting(number);
        EXPECT_EQ(dual, boardtest::Settings().GetMultiPointerModeSetting(number));
        const Bytes told = Frame(0x02, {0x01, static_cast<unsigned char>(dual ? 0x01 : 0x00)});
        const std::vector<Bytes> all = Written();
        const std::vector<Bytes> written(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_NE(std::find(written.begin(), written.end(), told), written.end())
            << "the device is told the mode it reported";
    }
}

TEST_F(Sp2BoardTest, ClientRawInputIsDecodedOnTheDataThread)
{
    CZENTABoard board(m_board);
    board.Start();
    ASSERT_TRUE(zbtest::Eventually([&] { return board.IsOpen(); }, 10000));
    const Bytes status = StatusReport(0x61);
    EXPECT_TRUE(board.GiveRawInput2(status.data(), static_cast<int>(status.size())));
    EXPECT_TRUE(zbtest::Eventually([&] { return !m_connection->Written().empty(); }, 10000));
    EXPECT_EQ(StatusRequest(), Written().at(0));
    EXPECT_TRUE(zbtest::Eventually([&] { return board.GetProtocol2ModelNumber() == 154; }, 10000));
}

}  // namespace
}  // namespace sp2test
