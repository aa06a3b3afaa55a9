#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CFakeCorvexEngine.h"
#include "CImPRecordSupport.h"
#include "CSP2Converter.h"
#include "CThreadedVirtualCorvexPort.h"
#include "PacketTestSupport.h"
#include "Protocol2Frame.h"

namespace {

using Bytes = std::vector<unsigned char>;

const char* const kBoardId = "/sys/devices/pci0/usb1/1-4";
const float kLens[7] = {1, 2, 3, 4, 5, 6, 7};
const float kMatrix[6] = {1, 2, 3, 4, 5, 6};
const unsigned short kColumns[3] = {100, 200, 300};
const unsigned short kRows[3] = {10, 20, 30};

Bytes Frame(unsigned char command, const Bytes& payload, protocol2::FrameForm form = protocol2::FRAME_BY_LENGTH)
{
    return protocol2::BuildFrame(command, payload.data(), static_cast<int>(payload.size()), form);
}

enum CameraState { kNoLens, kLensOnly, kCalibrated };

void Prepare(CFakeCorvexCamera& camera, CameraState state)
{
    camera.parameters = CCorvexCameraParameters();
    if (state == kNoLens)
        return;
    camera.parameters.SetLensParameters(kLens);
    if (state == kCalibrated) {
        camera.parameters.SetCalibrationMatrix(kMatrix);
        camera.parameters.SetBezelPoints(3, kColumns, kRows);
    }
}

class CameraPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CThreadedVirtualCorvexPort::m_staticCorvexManager.SetEngine(&engine);
        cameras[0] = engine.AddCamera(kBoardId);
        cameras[1] = engine.AddCamera(kBoardId);
    }
    void TearDown() override
    {
        port.Close();
        CThreadedVirtualCorvexPort::m_staticCorvexManager.SetEngine(nullptr);
    }

    // Opens the port on cameras in the given state.
    void OpenIn(CameraState state)
    {
        Prepare(*cameras[0], state);
        Prepare(*cameras[1], state);
        ASSERT_EQ(0, port.Open(kBoardId));
        ASSERT_NE(nullptr, Board());
    }

    CFakeCorvexBoard* Board()
    {
        return dynamic_cast<CFakeCorvexBoard*>(CThreadedVirtualCorvexPort::m_staticCorvexManager.GetBoard(kBoardId));
    }

    void Send(const Bytes& frame, bool feature = false) { port.Write(MakePacket(frame, false, feature)); }

    // The next frame in the read queue (without its report id), or empty after `timeoutMs`.
    Bytes NextFrame(int timeoutMs = 3000)
    {
        std::unique_ptr<CZBIOPacket> packet = NextPacket(port, timeoutMs);
        if (!packet)
            return {};
        EXPECT_EQ(0, packet->GetReportID());
        const unsigned char* data = packet->GetDataWithoutReportID();
        return Bytes(data, data + packet->GetDataSizeWithoutReportID());
    }

    // Sends `frame`, then a system query; true when the query's reply is the next frame, so
    // that `frame` was answered by nothing.
    bool AnsweredByNothing(const Bytes& frame)
    {
        Send(frame);
        Send(Frame(0x01, {0x09}));
        return NextFrame() == Bytes({0xD2, 0x01, 0x09, 0x01, 0xDB});
    }

    CFakeCorvexEngine engine;
    std::shared_ptr<CFakeCorvexCamera> cameras[2];
    CThreadedVirtualCorvexPort port;
};

TEST_F(CameraPortTest, OpenStartsTheBoardInTheModeItsCamerasCallFor)
{
    struct Case {
        CameraState state;
        int mode;
    };
    for (const Case& c : {Case{kCalibrated, CCorvexBoard::OPERATING_MODE_NORMAL},
                          Case{kLensOnly, CCorvexBoard::OPERATING_MODE_DEFAULT}}) {
        Prepare(*cameras[0], c.state);
        Prepare(*cameras[1], c.state);
        ASSERT_EQ(0, port.Open(kBoardId));
        EXPECT_TRUE(port.IsOpen());
        const CFakeCorvexBoard::Record record = Board()->GetRecord();
        EXPECT_TRUE(record.started);
        EXPECT_EQ(c.mode, record.lastStartMode);
        EXPECT_EQ(CCorvexBoard::FILTER_GRAPH_TYPE_IMP, record.lastGraphType);

        port.Close();
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(nullptr, Board());
    }
}

TEST_F(CameraPortTest, FailedOpenReportsClosedAndReleasesTheBoard)
{
    // No lens data: the board's mode is 0, and a board does not start in mode 0.
    EXPECT_EQ(-1, port.Open(kBoardId));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(nullptr, Board());

    EXPECT_EQ(-1, port.Open("/sys/devices/no/such/board"));
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(CameraPortTest, AnswersQueriesLikeAProtocol2Controller)
{
    OpenIn(kCalibrated);
    struct Case {
        const char* name;
        Bytes command;
        Bytes reply;
    };
    const Case cases[] = {
        {"system query", Frame(0x01, {0x09}), {0xD2, 0x01, 0x09, 0x01, 0xDB}},
        {"device control", Frame(0x02, {0x10, 0x01}), {0xE1, 0x02, 0x10, 0xF3}},
        {"alignment capability", Frame(0x0E, {}), {0xD2, 0x0E, 0x00, 0x00, 0xDC}},
        {"triangulation control 1", Frame(0x0F, {0x01}), {0xE1, 0x0F, 0x02, 0xEC}},
        {"triangulation control 2", Frame(0x0F, {0x02}), {0xE1, 0x0F, 0x02, 0xEC}},
        {"0xDD as 0x0F", Frame(0xDD, {0x02}), {0xE1, 0x0F, 0x02, 0xEC}},
    };
    for (const Case& c : cases) {
        Send(c.command);
        EXPECT_EQ(c.reply, NextFrame()) << c.name;
    }
    EXPECT_EQ(0, cameras[0]->saveCount);
}

TEST_F(CameraPortTest, IgnoresFeaturePacketsUnknownCommandsAndShortFrames)
{
    OpenIn(kCalibrated);
    Send(Frame(0x01, {0x09}), true);
    EXPECT_TRUE(AnsweredByNothing(Frame(0x33, {0x01})));
    EXPECT_TRUE(AnsweredByNothing(Frame(0x0F, {0x07})));
    EXPECT_TRUE(AnsweredByNothing(Bytes{0xE1, 0xA6}));  // sensor control cut short
    EXPECT_TRUE(AnsweredByNothing(Frame(0x12, Bytes(20, 0x60), protocol2::FRAME_LONG)));
}

TEST_F(CameraPortTest, SensorControlReadsTheQuantityOfByteFive)
{
    OpenIn(kCalibrated);
    cameras[1]->frameRate = 30;
    cameras[1]->startRow = 96;
    cameras[1]->gain = 7;
    cameras[1]->exposure = 500;
    cameras[1]->parameters.SetVideoSubtype(1);
    struct Case {
        unsigned char selectorHigh, selectorLow;
        unsigned short value;
    };
    const Case cases[] = {{0, 1, 30}, {0, 2, 1}, {0, 3, 96}, {0, 4, 7}, {0, 5, 500}, {0x12, 1, 30}};
    CSP2Converter converter;
    for (const Case& c : cases) {
        Send(Frame(0xA6, {0x35, 0x01, c.selectorHigh, c.selectorLow}));
        const unsigned short selector = static_cast<unsigned short>(c.selectorHigh << 8 | c.selectorLow);
        std::unique_ptr<CZBIOPacket> expected(converter.SendSensorControlReply(1, selector, c.value));
        EXPECT_EQ(Bytes(expected->GetDataWithoutReportID(),
                        expected->GetDataWithoutReportID() + expected->GetDataSizeWithoutReportID()),
                  NextFrame())
            << "selector " << selector;
    }
    EXPECT_EQ((Bytes{0x96, 0xA6, 0x35, 0x00, 0x00, 0x01, 0x00, 0x1E, 0x1A}),
              (cameras[0]->frameRate = 30, Send(Frame(0xA6, {0x35, 0x00, 0x00, 0x01})), NextFrame()));

    EXPECT_TRUE(AnsweredByNothing(Frame(0xA6, {0x35, 0x01, 0x00, 0x00})));
    EXPECT_TRUE(AnsweredByNothing(Frame(0xA6, {0x35, 0x01, 0x00, 0x06})));
    EXPECT_TRUE(AnsweredByNothing(Frame(0xA6, {0x09, 0x01, 0x00, 0x01})));
    EXPECT_TRUE(AnsweredByNothing(Frame(0xA6, {0x35, 0x02, 0x00, 0x01})));
    cameras[1]->parameters.SetVideoSubtype(5);
    EXPECT_TRUE(AnsweredByNothing(Frame(0xA6, {0x35, 0x01, 0x00, 0x02})));
    cameras[1]->failSensorReads = true;
    EXPECT_TRUE(AnsweredByNothing(Frame(0xA6, {0x35, 0x01, 0x00, 0x04})));
}

TEST_F(CameraPortTest, DeviceInfoGivesSerialNumbersAndFirmwareVersions)
{
    OpenIn(kCalibrated);
    cameras[0]->parameters.SetSerialNumber(L"SN");
    cameras[1]->parameters.SetSerialNumber(L"ABCDEFGHIJKLMN");
    cameras[1]->firmwareVersion = 0x01020304;

    Send(Frame(0x80, {0x35, 0x01, 0x02}));
    const Bytes serial = NextFrame();
    ASSERT_EQ(17u, serial.size());
    EXPECT_EQ((Bytes{0x80, 0x35, 0x01, 0x02, 0x0A, 'A', 'B'}), Bytes(serial.begin() + 1, serial.begin() + 8));
    EXPECT_EQ('J', serial[15]);

    Send(Frame(0x80, {0x09, 0x00, 0x02}));  // the board's own camera: camera 0 here
    const Bytes shortSerial = NextFrame();
    ASSERT_EQ(17u, shortSerial.size());
    EXPECT_EQ((Bytes{0x80, 0x09, 0x00, 0x02, 0x0A, 'S', 'N', 0, 0, 0, 0, 0, 0, 0, 0}),
              Bytes(shortSerial.begin() + 1, shortSerial.begin() + 16));

    Send(Frame(0x80, {0x35, 0x01, 0x03}));
    const Bytes firmware = NextFrame();
    EXPECT_EQ((Bytes{0x87, 0x80, 0x35, 0x01, 0x03, 0x01, 0x02, 0x03, 0x04}),
              Bytes(firmware.begin(), firmware.end() - 1));

    EXPECT_TRUE(AnsweredByNothing(Frame(0x80, {0x35, 0x01, 0x04})));
    EXPECT_TRUE(AnsweredByNothing(Frame(0x80, {0x36, 0x01, 0x02})));
    EXPECT_TRUE(AnsweredByNothing(Frame(0x80, {0x35, 0x02, 0x02})));
}

TEST(CameraPortBoardTargetTest, BoardTargetFallsBackToCameraZero)
{
    CFakeCorvexEngine engine;
    engine.AddCamera("/elsewhere")->firmwareVersion = 0xAA;
    engine.AddCamera("/elsewhere");
    Prepare(*engine.AddCamera(kBoardId), kCalibrated);  // makes the id known, not part of the board
    CThreadedVirtualCorvexPort::m_staticCorvexManager.SetEngine(&engine);
    {
        CThreadedVirtualCorvexPort port;
        std::vector<std::shared_ptr<ICorvexCamera>> all;
        engine.EnumerateCameras(all);
        for (int k = 0; k < 2; ++k)
            all[static_cast<size_t>(k)]->GetCameraParameters().SetLensParameters(kLens);
        ASSERT_EQ(0, port.Open(kBoardId));
        port.Write(MakePacket(Frame(0x80, {0x09, 0x01, 0x03}), false));
        std::unique_ptr<CZBIOPacket> reply = NextPacket(port);
        ASSERT_NE(nullptr, reply);
        const unsigned char* frame = reply->GetDataWithoutReportID();
        EXPECT_EQ(0x09, frame[2]);
        EXPECT_EQ(0x00, frame[3]);
        EXPECT_EQ(0xAA, frame[8]);
    }
    CThreadedVirtualCorvexPort::m_staticCorvexManager.SetEngine(nullptr);
}

TEST_F(CameraPortTest, LensParametersGoOutInTheirWireOrder)
{
    OpenIn(kCalibrated);
    // The camera is frame byte 3 in either form.
    for (const Bytes& query : {Frame(0xAC, {0x35, 0x01}), Frame(0xAC, {0x01}, protocol2::FRAME_LONG)}) {
        Send(query);
        const Bytes frame = NextFrame();
        ASSERT_EQ(46u, frame.size());
        EXPECT_EQ((Bytes{0x35, 0x01, 0x07, 0xD6, 0x05, 0x0F}), Bytes(frame.begin() + 3, frame.begin() + 9));
        const float expected[9] = {5, 6, 7, 0, 0, 0, 3, 4, 1};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(expected[i], CSP2Converter::GetFloat(9 + 4 * i, const_cast<unsigned char*>(frame.data())));
    }
    EXPECT_TRUE(AnsweredByNothing(Frame(0xAC, {0x35, 0x02})));
}

// A bezel-information frame: three points per camera, each column and row a double.
Bytes BezelFrame(unsigned char pointCount, const double (&first)[3][2], const double (&second)[3][2])
{
    Bytes payload(195, 0);
    payload[0] = 0x09;
    payload[2] = pointCount;
    for (int k = 0; k < 2; ++k) {
        const double(&points)[3][2] = k == 0 ? first : second;
        const int base = (k == 0 ? 6 : 118) - 3;
        for (int m = 0; m < 3; ++m) {
            CSP2Converter::SetDouble(base + 32 * m, payload.data(), points[m][0]);
            CSP2Converter::SetDouble(base + 32 * m + 8, payload.data(), points[m][1]);
        }
    }
    return Frame(0xAF, payload, protocol2::FRAME_LONG);
}

const double kLeftPoints[3][2] = {{10.7, 150}, {20, 160}, {30, 170.9}};
const double kRightPoints[3][2] = {{40, 250}, {50, 90}, {60, 270}};

TEST_F(CameraPortTest, BezelPointsAreStagedRelativeToTheStartRowAndEchoed)
{
    OpenIn(kCalibrated);
    Board()->GetBoardParameters().SetVideoSubtype(CCorvexBoardParameters::VIDEO_SUBTYPE_MJPG);
    Board()->SetStartRowAnswer(S_OK, 100);
    const Bytes bezel = BezelFrame(3, kLeftPoints, kRightPoints);
    Send(bezel);
    EXPECT_EQ(bezel, NextFrame());
    EXPECT_EQ(L"MJPG", Board()->GetRecord().lastVideoFormat);
    // Camera 1's rows in slot order 2, 1, 0 before the start row is taken off.
    EXPECT_EQ((std::vector<unsigned short>{270, 90, 250}), Board()->GetRecord().lastStartRowInput);

    Send(Frame(0x0F, {0x03}));
    EXPECT_EQ((Bytes{0xE1, 0x0F, 0x02, 0xEC}), NextFrame());
    struct Expected {
        std::vector<unsigned short> columns, rows;
    };
    const Expected expected[2] = {{{20, 30, 10}, {60, 70, 50}}, {{60, 50, 40}, {170, 0, 150}}};
    for (int k = 0; k < 2; ++k) {
        unsigned short count = 0;
        unsigned short* columns = nullptr;
        unsigned short* rows = nullptr;
        cameras[k]->saved.GetBezelPoints(count, &columns, &rows);
        std::unique_ptr<unsigned short[]> ownedColumns(columns), ownedRows(rows);
        ASSERT_EQ(3, count);
        EXPECT_EQ(expected[k].columns, std::vector<unsigned short>(columns, columns + 3)) << k;
        EXPECT_EQ(expected[k].rows, std::vector<unsigned short>(rows, rows + 3)) << k;
        EXPECT_EQ(100, cameras[k]->saved.GetStartRow());
    }
}

TEST_F(CameraPortTest, StartRowsOutsideTheSensorLeaveRowsAlone)
{
    OpenIn(kCalibrated);
    for (unsigned short startRow : {0, 448}) {
        Board()->SetStartRowAnswer(S_OK, startRow);
        Send(BezelFrame(3, kLeftPoints, kRightPoints));
        ASSERT_FALSE(NextFrame().empty());
        Send(Frame(0x0F, {0x03}));
        ASSERT_FALSE(NextFrame().empty());
        unsigned short count = 0;
        unsigned short* columns = nullptr;
        unsigned short* rows = nullptr;
        cameras[0]->saved.GetBezelPoints(count, &columns, &rows);
        std::unique_ptr<unsigned short[]> ownedColumns(columns), ownedRows(rows);
        EXPECT_EQ((std::vector<unsigned short>{160, 170, 150}), std::vector<unsigned short>(rows, rows + 3));
        EXPECT_EQ(L"YUY2", Board()->GetRecord().lastVideoFormat);
    }
}

TEST_F(CameraPortTest, BezelFramesThatCannotBeUsedAreNotEchoed)
{
    OpenIn(kCalibrated);
    EXPECT_TRUE(AnsweredByNothing(BezelFrame(4, kLeftPoints, kRightPoints)));
    Board()->SetStartRowAnswer(E_FAIL, 0);
    EXPECT_TRUE(AnsweredByNothing(BezelFrame(3, kLeftPoints, kRightPoints)));
}

// A triangulation-data frame: two cameras' six matrix values as doubles.
Bytes TriangulationFrame(unsigned char lengthByte)
{
    Bytes payload(98, 0);
    payload[1] = lengthByte;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 6; ++j)
            CSP2Converter::SetDouble(2 + 48 * k + 8 * j, payload.data(), 10 * k + j + 0.5);
    return Frame(0x12, payload, protocol2::FRAME_LONG);
}

TEST_F(CameraPortTest, FlushWritesTheStagedCalibrationAndSwitchesToTouch)
{
    OpenIn(kLensOnly);
    Send(TriangulationFrame(0x60));
    EXPECT_EQ((Bytes{0xD2, 0x12, 0x00, 0x00, 0xC0}), NextFrame());
    EXPECT_TRUE(AnsweredByNothing(TriangulationFrame(0x61)));

    Send(Frame(0x0F, {0x03}));
    EXPECT_EQ((Bytes{0xE1, 0x0F, 0x02, 0xEC}), NextFrame());
    for (int k = 0; k < 2; ++k) {
        float matrix[6];
        ASSERT_TRUE(cameras[k]->saved.GetCalibrationMatrix(matrix));
        EXPECT_EQ(10 * k + 5.5f, matrix[5]);
    }
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_NORMAL, Board()->GetOperatingMode());
    const CFakeCorvexBoard::Record record = Board()->GetRecord();
    EXPECT_TRUE(record.started);
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_NORMAL, record.lastStartMode);
}

TEST_F(CameraPortTest, FlushReportsAFailedSaveAndGoesOn)
{
    OpenIn(kCalibrated);
    cameras[0]->saveResult = E_FAIL;
    Send(Frame(0x0F, {0x03}));
    EXPECT_EQ((Bytes{0xE1, 0x0F, 0x00, 0xEE}), NextFrame());
    EXPECT_EQ(1, cameras[1]->saveCount);
    EXPECT_TRUE(Board()->GetRecord().started);
}

TEST_F(CameraPortTest, FailedFlushLeavesTheBoardRunningInItsMode)
{
    OpenIn(kLensOnly);
    Board()->FailStarts(1);
    EXPECT_TRUE(AnsweredByNothing(Frame(0x0F, {0x03})));
    CFakeCorvexBoard::Record record = Board()->GetRecord();
    EXPECT_TRUE(record.started);
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_DEFAULT, record.lastStartMode);
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_DEFAULT, Board()->GetOperatingMode());

    Board()->RemoveCamera(1);
    EXPECT_TRUE(AnsweredByNothing(Frame(0x0F, {0x03})));
    record = Board()->GetRecord();
    EXPECT_TRUE(record.started);
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_DEFAULT, record.lastStartMode);

    CCallBackData result;
    EXPECT_TRUE(Board()->Deliver(result));
    EXPECT_EQ((Bytes{0xC3, 0x00, 0x09, 0x00, 0x00, 0xCA}), NextFrame());
}

TEST_F(CameraPortTest, RawColumnModeAndSpotLightWindows)
{
    OpenIn(kCalibrated);
    const Bytes left = Frame(0xB5, {0x35, 0x00, 0x00, 0x10, 0x00, 0x20, 0x01, 0x40, 0x00, 0x08});
    const Bytes right = Frame(0xB5, {0x35, 0x01, 0x00, 0x11, 0x00, 0x21, 0x01, 0x41, 0x00, 0x09});
    EXPECT_TRUE(AnsweredByNothing(left));
    EXPECT_TRUE(AnsweredByNothing(right));
    EXPECT_EQ(0, Board()->GetRecord().cropCount);

    Send(Frame(0xB1, {0x09, 0x00, 0x00, 0x00, 0x03}));
    EXPECT_EQ((Bytes{0xB4, 0xB1, 0x09, 0x00, 0x00, 0x03, 0x0F}), NextFrame());
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_CALIBRATION, Board()->GetRecord().lastStartMode);

    EXPECT_TRUE(AnsweredByNothing(left));
    EXPECT_TRUE(AnsweredByNothing(right));
    CFakeCorvexBoard::Record record = Board()->GetRecord();
    ASSERT_EQ(1, record.cropCount);
    EXPECT_EQ((std::vector<unsigned short>{0x10, 0x20, 0x140, 0x08, 0x11, 0x21, 0x141, 0x09}),
              (std::vector<unsigned short>{record.cropLeft[0], record.cropTop[0], record.cropWidth[0],
                                           record.cropHeight[0], record.cropLeft[1], record.cropTop[1],
                                           record.cropWidth[1], record.cropHeight[1]}));

    // Off without triangulation data: the board restarts in the mode its cameras call for.
    Send(Frame(0xB1, {0x09, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ((Bytes{0xB4, 0xB1, 0x09, 0x00, 0x00, 0x00, 0x0C}), NextFrame());
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_NORMAL, Board()->GetRecord().lastStartMode);

    // Windows are still taken; camera 1 alone goes with a camera-0 window of zeros.
    EXPECT_TRUE(AnsweredByNothing(right));
    record = Board()->GetRecord();
    ASSERT_EQ(2, record.cropCount);
    EXPECT_EQ(0, record.cropWidth[0]);
    EXPECT_EQ(0x141, record.cropWidth[1]);
}

TEST_F(CameraPortTest, RawColumnsOffAfterTriangulationWithdrawsAlignmentCapability)
{
    OpenIn(kLensOnly);
    CCallBackData result;
    ASSERT_TRUE(Board()->Deliver(result));  // calibration mode: capable from now on
    EXPECT_EQ((Bytes{0xC3, 0x00, 0x09, 0x00, 0x00, 0xCA}), NextFrame());
    EXPECT_EQ((Bytes{0xD2, 0x0E, 0x00, 0x80, 0x5C}), NextFrame());

    Send(TriangulationFrame(0x60));
    EXPECT_EQ((Bytes{0xD2, 0x12, 0x00, 0x00, 0xC0}), NextFrame());
    const int starts = Board()->GetRecord().startCount;
    Send(Frame(0xB1, {0x09, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ((Bytes{0xD2, 0x0E, 0x00, 0x00, 0xDC}), NextFrame());
    EXPECT_EQ((Bytes{0xB4, 0xB1, 0x09, 0x00, 0x00, 0x00, 0x0C}), NextFrame());
    EXPECT_EQ(starts, Board()->GetRecord().startCount);
}

TEST_F(CameraPortTest, TouchModeSendsPositionsAndAStatusOnEveryTenthEmptyFrame)
{
    OpenIn(kCalibrated);
    const Bytes status = {0xC3, 0x00, 0x09, 0x00, 0x00, 0xCA};
    CCallBackData empty;
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Board()->Deliver(empty));
    EXPECT_EQ(status, NextFrame());
    EXPECT_TRUE(NextFrame(50).empty());

    CCallBackData touch;
    touch.m_fBoardX = 1000;
    touch.m_fBoardY = 2000;
    Board()->Deliver(touch);
    EXPECT_EQ((Bytes{0xB4, 0x04, 0x80, 0xE8, 0x37, 0xD0, 0x3F}), NextFrame());
    Board()->Deliver(empty);
    EXPECT_EQ(status, NextFrame());
}

TEST_F(CameraPortTest, CalibrationModeReportsCapabilityOnTheFirstOfEveryTenResults)
{
    OpenIn(kLensOnly);
    CCallBackData result;
    for (int i = 0; i < 21; ++i)
        ASSERT_TRUE(Board()->Deliver(result));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((Bytes{0xC3, 0x00, 0x09, 0x00, 0x00, 0xCA}), NextFrame()) << i;
        EXPECT_EQ((Bytes{0xD2, 0x0E, 0x00, 0x80, 0x5C}), NextFrame()) << i;
    }
    EXPECT_TRUE(NextFrame(50).empty());
}

TEST_F(CameraPortTest, RawColumnModeSendsBothColumnsWithTheirFlag)
{
    OpenIn(kCalibrated);
    Send(Frame(0xB1, {0x09, 0x00, 0x00, 0x00, 0x03}));
    ASSERT_FALSE(NextFrame().empty());
    struct Case {
        float column0, column1;
        unsigned char flag;
    };
    for (const Case& c : {Case{12.5f, 300.0f, 3}, Case{12.5f, 0.0f, 0}, Case{0.0f, 0.0f, 0}}) {
        CCallBackData result;
        result.m_fCam0Column = c.column0;
        result.m_fCam0Row = 1.0f;
        result.m_fCam1Column = c.column1;
        result.m_fCam1Row = 2.0f;
        ASSERT_TRUE(Board()->Deliver(result));
        Bytes frame = NextFrame();
        ASSERT_EQ(24u, frame.size());
        EXPECT_EQ(0xB2, frame[2]);
        EXPECT_EQ(c.flag, frame[6]);
        EXPECT_EQ(c.column0, CSP2Converter::GetFloat(7, frame.data()));
        EXPECT_EQ(1.0f, CSP2Converter::GetFloat(11, frame.data()));
        EXPECT_EQ(c.column1, CSP2Converter::GetFloat(15, frame.data()));
        EXPECT_EQ(2.0f, CSP2Converter::GetFloat(19, frame.data()));
    }
}

TEST_F(CameraPortTest, TargetListsBecomeOrientFrames)
{
    OpenIn(kCalibrated);
    CImP_CFG seen, none;
    zbtest::TrackCopyOf(seen, zbtest::TargetOf(0, 1, 0));
    seen.m_ullTimeStamp = 9;
    CImP_CFG* results[2] = {&seen, &none};
    ASSERT_TRUE(Board()->Deliver(results));
    const Bytes frame = NextFrame();
    ASSERT_EQ(static_cast<size_t>(4 + 22 + 15), frame.size());
    EXPECT_EQ((Bytes{0x0F, 37, 0xB6, 0x09, 0x00, 0x01, 0x00}), Bytes(frame.begin(), frame.begin() + 7));
}

TEST(CameraPortJudgementTest, JudgesContactFromBothCamerasTargets)
{
    // Each camera's tracked targets by their active flags.
    struct Case {
        std::vector<uint8_t> first, second;
        unsigned char judgement;
    };
    const Case cases[] = {
        {{1}, {1}, 3},
        {{1}, {}, 0},
        {{}, {1, 0}, 3},
        {{}, {}, 0},
    };
    for (const Case& c : cases) {
        CImP_CFG first, second;
        for (uint8_t active : c.first)
            zbtest::TrackCopyOf(first, zbtest::TargetOf(0, active, 0));
        for (uint8_t active : c.second)
            zbtest::TrackCopyOf(second, zbtest::TargetOf(0, active, 0));
        CImP_CFG* results[2] = {&first, &second};
        EXPECT_EQ(c.judgement, CThreadedVirtualCorvexPort::OnContactJudgement(results));
    }
}

}  // namespace
