// The camera bar's reports: orientation steps to the registered orientation program and the
// "CBORIENTPOINT" broadcast, tracking data to the clients that asked, serial numbers and camera
// registers to every client with their log lines, errors logged at the level the system type
// gives them, and the contacts the bar lost.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BoardDeviceReportsTestSupport.h"
#include "C5DMessage.h"
#include "CBuf2UCMessage.h"
#include "CCameraTargetListsMessage.h"
#include "CIPCServer.h"
#include "IIPCEventInterface.h"
#include "LegacyFrame.h"
#include "NetNamespace.h"
#include "WindowMessages.h"

namespace boardreports {
namespace {

using boardtest::Settings;

// A camera bar of a chosen system type whose positions the test consumes before the pointer road.
class BarBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    int GetSystemTypeID() override { return systemType; }
    bool PreprocessXY(unsigned char, long, long) override { return true; }
    int systemType = 4;
};

// A window of the suite that records the "CBORIENTPOINT" messages it is posted (their two
// arguments), while it lives.
class OrientPointWindow : public IIPCEventInterface {
public:
    void OnIPCMessageReceived(UINT message, int* arguments, int count) override
    {
        if (message != RegisterWindowMessage(L"CBORIENTPOINT") || count != 2)
            return;
        std::lock_guard<std::mutex> guard(m_lock);
        m_posts.push_back({arguments[0], arguments[1]});
        m_changed.notify_all();
    }
    // The posts once at least `count` came (what came within 5 s otherwise).
    std::vector<std::vector<int>> Posts(size_t count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait_for(guard, std::chrono::seconds(5), [&] { return m_posts.size() >= count; });
        return m_posts;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::vector<int>> m_posts;  // guarded by m_lock
    CIPCServer m_server{FindWindowClassID(L"ZENTA_PLASMA_CONTROL_CLASS"), this};
};

// Each case runs in a network namespace of its own: the SDK server it starts is published on
// the discovery group, where clients of other processes would find it.
class BoardCameraBarTest : public ::testing::Test {
protected:
    void Prepare()
    {
        reports = std::make_unique<DeviceReports<BarBoard>>();
        ASSERT_TRUE(reports->sdk.Register());
    }

    BarBoard& Board() { return reports->Make(); }
    int Number() const { return reports->record.number; }

    std::unique_ptr<DeviceReports<BarBoard>> reports;
};

TEST_F(BoardCameraBarTest, OrientationStepsGoToTheOrientationProgramOnly)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    BarBoard& board = Board();
    const int n = Number();
    auto steps = [&] {
        board.OnArbxOrientToGoToNextPoint();
        board.OnArbxOrientFailed();
        board.OnCalibrateTargetColorChange(5);
        board.OnArbxOrientCameraEnumerationState(3);
    };
    {
        RecordingToolBarApp::Registration other(false);
        steps();
        EXPECT_TRUE(other.app->calls.empty());
    }
    RecordingToolBarApp::Registration orientation(true);
    steps();
    EXPECT_EQ(std::vector<std::string>({"next point " + std::to_string(n), "error " + std::to_string(n) + " 1",
                                        "colour " + std::to_string(n) + " 5", "enumeration 3"}),
              orientation.app->calls);
}

TEST_F(BoardCameraBarTest, EachNextPointIsBroadcastToTheSuitesWindows)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    OrientPointWindow window;
    BarBoard& board = Board();
    EXPECT_EQ(RegisterWindowMessage(L"CBORIENTPOINT"), CZENTABoard::OrientPointMessage());
    board.OnArbxOrientToGoToNextPoint();
    board.OnArbxOrientToGoToNextPoint();
    const int legacyWindow = static_cast<int>(reinterpret_cast<uintptr_t>(theApp_G.m_oldWndSDK.GetDIDAV50Wnd()));
    EXPECT_EQ(std::vector<std::vector<int>>({{0, legacyWindow}, {0, legacyWindow}}), window.Posts(2));
}

TEST_F(BoardCameraBarTest, TrackingDataGoesToTheClientsInTrackerMode)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    BarBoard& board = Board();
    const int n = Number();
    auto report = [&] {
        board.OnArbxTracker(1, 2, 3);
        board.OnArbxTrackerEx(0, nullptr);
        board.OnArbxRawWidthHeight(30, 40, 0);  // contact 0: the first handler
        board.OnArbxRawWidthHeight(31, 41, 2);  // contact 2: the second one
        board.OnArbxRawWidthHeight(32, 42, 3);  // no handler: the board number
        board.OnArbxCameraPostions(0.5f, -1.5f, 2.0f, 3.25f);
    };
    report();
    EXPECT_TRUE(reports->sdk.Events().empty());

    reports->sdk.SetTrackerModeData(true);
    report();
    using VD = CVariableData;
    const VD positions(5, VD::DATA_TYPE_INT32, static_cast<unsigned int>(n), VD::DATA_TYPE_FLOAT, 0.5,
                       VD::DATA_TYPE_FLOAT, -1.5, VD::DATA_TYPE_FLOAT, 2.0, VD::DATA_TYPE_FLOAT, 3.25);
    EXPECT_EQ(std::vector<std::string>({Int4List(kKavioTrackingData, n, 1, 2, 3),
                                        BytesOf<CCameraTargetListsMessage>(Id(313), n,
                                                                           std::vector<CZBSDKCameraTargetList>()),
                                        Int3(kKavioRawWidthHeight, 30, 40, n),
                                        Int3(kKavioRawWidthHeight, 31, 41, 256 + n),
                                        Int3(kKavioRawWidthHeight, 32, 42, n),
                                        BytesOf<CVariableDataAsyncMessage>(Id(293), &positions)}),
              reports->sdk.Events());
}

// Proximity changes go only to the clients that asked for proximity data.
TEST_F(BoardCameraBarTest, ProximityChangesGoToTheClientsThatAskedForThem)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    BarBoard& board = Board();
    const auto state = static_cast<ZBSDK_PROXIMITY_STATE>(1);
    reports->sdk.SetTrackerModeData(true);
    board.OnProximityStateChange(state);
    EXPECT_TRUE(reports->sdk.Events().empty());
    {
        ZBrdSDKLockAppData lock;
        SdkEventClient::App()->SetProximityData(true);
    }
    board.OnProximityStateChange(state);
    EXPECT_EQ(std::vector<std::string>{Int2(Id(319), Number(), 1)}, reports->sdk.Events());
}

TEST_F(BoardCameraBarTest, GeometryAndViewsGoToEveryClientAndTheStore)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    BarBoard& board = Board();
    board.OnArbxAspectRatioAndDeltaAngles(1.5, 0.25, -0.5, 2.0, 9.0);
    unsigned char pixels[] = {1, 2, 3};
    board.OnArbxPxlRequest(pixels, 3, 2, true);
    EXPECT_EQ(std::vector<std::string>({Doubles5(kKavioAspectDelta, 1.5, 0.25, -0.5, 2.0, 9.0),
                                        BytesOf<CBuf2UCMessage>(Id(64), pixels, 3, 2, 1)}),
              reports->sdk.Events());
    const struct {
        HALCYRA_TESTS entry;
        const char* text;
    } stored[] = {{HALCYRA_ASPECT_RATIO, "1.500000"},
                  {HALCYRA_HEIGHT_RATIO, "0.250000"},
                  {HALCYRA_LEFT_DELTA_ANGLE, "-0.500000"},
                  {HALCYRA_RIGHT_DELTA_ANGLE, "2.000000"}};
    for (const auto& s : stored)
        EXPECT_STREQ(s.text, CAtlStringToAscii(board.GetHalcyraTestString(s.entry))) << s.entry;
}

TEST_F(BoardCameraBarTest, SerialNumbersAreLoggedSentAndStoredByDevice)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    BarBoard& board = Board();
    const int n = Number();
    board.OnArbxGetSerialNumberA(8, "HW1", "SN1");
    EXPECT_EQ(1u, reports->log.Count(reports->Line(": Master (HW1) serial number: SN1")));
    EXPECT_EQ(std::vector<std::string>({DeviceTextW(kHardwareVersion, 8, n, L"HW1"),
                                        DeviceTextA(kSerialNumber, 8, n, "SN1")}),
              reports->sdk.Events());
    EXPECT_STREQ("HW1", CAtlStringToAscii(board.GetHalcyraTestString(HALCYRA_HARDWARE_VERSION)));
    EXPECT_STREQ("SN1", CAtlStringToAscii(board.GetHalcyraTestString(HALCYRA_SERIAL_NUMBER)));

    board.OnArbxGetSerialNumberA(1, "HW2", "SN2");
    EXPECT_EQ(1u, reports->log.Count(reports->Line(": Camera 1 (HW2) serial number: SN2")));
    EXPECT_EQ(std::vector<std::string>({DeviceTextW(kHardwareVersion, 1, n, L"HW2"),
                                        DeviceTextA(kSerialNumber, 1, n, "SN2")}),
              reports->sdk.Events());
    EXPECT_STREQ("SN2", CAtlStringToAscii(board.GetCameraString(CAMERA_SERIAL_NUMBER, 1)));
    EXPECT_STREQ("SN1", CAtlStringToAscii(board.GetHalcyraTestString(HALCYRA_SERIAL_NUMBER)));

    // Camera 3 has no camera entry: its serial number is the bar's; without texts nothing is sent.
    board.OnArbxGetSerialNumberA(3, "", "SN4");
    EXPECT_EQ(std::vector<std::string>{DeviceTextA(kSerialNumber, 3, n, "SN4")}, reports->sdk.Events());
    EXPECT_STREQ("SN4", CAtlStringToAscii(board.GetHalcyraTestString(HALCYRA_SERIAL_NUMBER)));
    EXPECT_STREQ("HW2", CAtlStringToAscii(board.GetHalcyraTestString(HALCYRA_HARDWARE_VERSION)));
    board.OnArbxGetSerialNumberA(0, nullptr, nullptr);
    EXPECT_EQ(1u, reports->log.Count(reports->Line(": Camera 0 () serial number: ")));
    EXPECT_TRUE(reports->sdk.Events().empty());
}

TEST_F(BoardCameraBarTest, CameraRegistersAndPhasesAreLoggedAndSent)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    BarBoard& board = Board();
    const int n = Number();
    const struct {
        const char* name;
        std::function<void()> report;
        std::vector<std::string> events;
        std::vector<std::string> lines;
    } cases[] = {
        {"row delay", [&] { board.OnArbxRowDelay(1, 7); }, {Int3(kArbxRowDelay, n, 1, 7)},
         {": Camera 1: \tRow Delay - \t7 "}},
        {"frame delay", [&] { board.OnArbxFrameDelay(2, 8); }, {Int3(kArbxFrameDelay, n, 2, 8)},
         {": Camera 2: \tFrame Delay - \t8 "}},
        {"start", [&] { board.OnArbxStartColRow(3, 100, 20); },
         {Int3(kStartColumn, n, 3, 100), Int3(kStartRow, n, 3, 20)},
         {": Camera 3: \tStart Column -  \t100 ", ": Camera 3: \tStart Row - \t20 "}},
        {"A/D and gain", [&] { board.OnArbxAtoDGain(0, 5, 6); }, {Int4List(kArbxAtoDGain, n, 0, 5, 6)},
         {": Camera 0: \tA to D -  \t\t5 ", ": Camera 0: \tGain - \t\t6 "}},
        {"integration", [&] { board.OnArbxIntegration(1, 300); }, {Int3(kArbxIntegration, n, 1, 300)},
         {": Camera 1: \tIntegration Time -  \t300 "}},
        {"three cameras", [&] { board.OnArbx3CameraSupportMode(true); }, {Int2(k3CameraSupportMode, n, 1)}, {}},
        {"system type", [&] { board.OnArbxSystemTypeID(8, 4); }, {},
         {": Kavio System Type Identification master  : 4 CAMERAS."}},
        {"system type of camera 2", [&] { board.OnArbxSystemTypeID(2, 3); }, {},
         {": Kavio System Type Identification camera 2: 3 CAMERAS."}},
        {"too many cameras", [&] { board.OnArbxSystemTypeID(8, 5); }, {},
         {": Kavio System Type Identification master  : 5 CAMERAS.", ": Kavio System Type Identification: ERROR"}},
        {"enumeration", [&] { board.OnBeginCameraEnumeration(); board.OnEndCameraEnumeration(); }, {},
         {": Kavio camera enumeration started.", ": Kavio camera enumeration completed."}},
        {"calibration", [&] { board.OnBeginCameraCalibration(); board.OnEndCameraCalibration(); }, {},
         {": Kavio camera calibration started.", ": Kavio camera calibration completed."}},
        {"tracker", [&] { board.OnBeginTrackerMode(); board.OnEndTrackerMode(); }, {},
         {": Kavio tracker mode started.", ": Kavio tracker mode stopped."}},
    };
    for (const auto& c : cases) {
        const size_t lines = reports->log.Count(kReportsPort);
        c.report();
        EXPECT_EQ(c.events, reports->sdk.Events()) << c.name;
        EXPECT_EQ(lines + c.lines.size(), reports->log.Count(kReportsPort)) << c.name;
        for (const std::string& line : c.lines)
            EXPECT_EQ(1u, reports->log.Count(reports->Line(line) + "\r")) << c.name << ": " << line;
    }
}

// The start column and row as the bar sends them: the column's two high bits and the row share
// the middle byte; each value reaches its own line and event.
TEST_F(BoardCameraBarTest, StartColumnAndRowFromTheBarsBytesKeepTheirPlaces)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    BarBoard& board = Board();
    const int n = Number();
    const struct {
        unsigned char d1, d2, d3;
        int camera, column, row;
    } cases[] = {
        {0x02, 0x1D, 0x2C, 2, 300, 7},    // row 7, column 0x12C
        {0x01, 0x3C, 0x05, 1, 5, 15},     // the largest row, a small column
        {0x00, 0x03, 0xFF, 0, 1023, 0},   // the largest column, row 0
        {0x07, 0x04, 0x10, 3, 16, 1},     // the camera is the low two bits
    };
    for (const auto& c : cases) {
        LegacyFrame::Frame frame;
        ASSERT_TRUE(LegacyFrame::Build(3, 0xC6, c.d1, c.d2, c.d3, frame));
        std::vector<unsigned char> bytes{0};
        bytes.insert(bytes.end(), frame.begin(), frame.end());
        CZBIOPacket packet;
        packet.FillData(bytes.data(), static_cast<int>(bytes.size()), true, false);
        board.OnReadEvent(&packet);
        const std::vector<std::string> events{Int3(kStartColumn, n, c.camera, c.column),
                                              Int3(kStartRow, n, c.camera, c.row)};
        // The first packet also brings the board on line; only the two events are compared.
        std::vector<std::string> received;
        for (const std::string& event : reports->sdk.Events())
            if (event.compare(0, 4, events[0], 0, 4) == 0 || event.compare(0, 4, events[1], 0, 4) == 0)
                received.push_back(event);
        EXPECT_EQ(events, received) << int(c.d2);
        const std::string camera = ": Camera " + std::to_string(c.camera) + ": \t";
        const std::string column = camera + "Start Column -  \t" + std::to_string(c.column) + " \r";
        const std::string row = camera + "Start Row - \t" + std::to_string(c.row) + " \r";
        EXPECT_EQ(1u, reports->log.Count(reports->Line(column))) << int(c.d2);
        EXPECT_EQ(1u, reports->log.Count(reports->Line(row))) << int(c.d2);
    }
}

TEST_F(BoardCameraBarTest, ErrorsOfCamerasTheSystemTypeLacksAreVerbose)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    BarBoard& board = Board();
    const struct {
        int systemType;
        unsigned char b1, code, detail0;
        int level;  // 0: nothing
        std::string line;
    } cases[] = {
        {2, 0x20, 0, 0x11, 2, ": Kavio camera 0 error status, detail 0 = 0x11, detail 1 = 0x2."},
        {4, 0x20, 0, 0x11, 1, ": Kavio camera 0 error status, detail 0 = 0x11, detail 1 = 0x2."},
        {3, 0x03, 1, 0x01, 2, ": Kavio camera 3 error, BDMA overrun, detail 0 = 0x1, detail 1 = 0x0."},
        {3, 0x02, 2, 0x01, 1, ": Kavio camera 2 error, row overrun, detail 0 = 0x1, detail 1 = 0x0."},
        {2, 0x03, 3, 0x01, 2, ": Kavio camera 3 error, image processing overrun, detail 0 = 0x1, detail 1 = 0x0."},
        {4, 0x01, 4, 0x01, 1, ": Kavio camera 1 error, viewer overrun, detail 0 = 0x1, detail 1 = 0x0."},
        {4, 0x01, 5, 0x01, 1, ": Kavio master error, camera 1 bad checksum, detail 0 = 0x1, detail 1 = 0x0."},
        {2, 0x01, 6, 0x0A, 1,
         ": Kavio camera error: Camera 1 dark image (could be a failed LED strip). Detail 0 = 0xa, detail 1 = 0x0."},
        {4, 0xF2, 10, 0x01, 1, ": Kavio camera 2 error I2C failed, detail 0 = 0x1, detail 1 = 0xf."},
        {4, 0x02, 9, 0x01, 1, ": Kavio camera 2 error 0x9, detail 0 = 0x1, detail 1 = 0x0."},
        {4, 0x08, 5, 0x01, 1, ": Kavio master error: camera 1 sent bad checksum. Detail 0 = 0x1, detail 1 = 0x0."},
        {3, 0x08, 7, 0x01, 2, ": Kavio master error: camera 3 sent bad checksum. Detail 0 = 0x1, detail 1 = 0x0."},
        {2, 0x08, 4, 0x01, 2, ": Kavio master error: camera 0 sent bad checksum. Detail 0 = 0x1, detail 1 = 0x0."},
        {2, 0x08, 5, 0x01, 1, ": Kavio master error: camera 1 sent bad checksum. Detail 0 = 0x1, detail 1 = 0x0."},
        {3, 0x18, 3, 0x02, 2, ": Kavio master error, camera 3 silent, detail 0 = 0x2, detail 1 = 0x1."},
        {2, 0x08, 0, 0x02, 2, ": Kavio master error, camera 0 silent, detail 0 = 0x2, detail 1 = 0x0."},
        {4, 0x08, 0, 0x02, 1, ": Kavio master error, camera 0 silent, detail 0 = 0x2, detail 1 = 0x0."},
        {2, 0x08, 11, 0x02, 1, ": Kavio Master error, unrecognized command. Detail 0 = 0x2, detail 1 = 0x0."},
        {2, 0x08, 12, 0x02, 1, ": Kavio master error 0xc. Detail 0 = 0x2, detail 1 = 0x0."},
        {2, 0x05, 1, 0x02, 0, ""},
    };
    for (const auto& c : cases) {
        board.systemType = c.systemType;
        const std::string where = std::to_string(c.systemType) + " " + std::to_string(c.b1) + " " +
                                  std::to_string(c.code);
        for (unsigned long flags : {1ul, 2ul}) {
            Settings().SetTraceFlags(flags);
            const size_t lines = reports->log.Count(kReportsPort);
            const size_t matching = c.line.empty() ? 0 : reports->log.Count(reports->Line(c.line) + "\r");
            board.OnArbxError(c.b1, c.code, c.detail0);
            const size_t expected = static_cast<unsigned long>(c.level) == flags ? 1 : 0;
            EXPECT_EQ(lines + expected, reports->log.Count(kReportsPort)) << where << " flags " << flags;
            if (!c.line.empty()) {
                EXPECT_EQ(matching + expected, reports->log.Count(reports->Line(c.line) + "\r")) << where;
            }
        }
    }
    Settings().SetTraceFlags(0x1F);
}

TEST_F(BoardCameraBarTest, LostContactBitsEndTheirContacts)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const struct {
        const char* name;
        bool twoPointer;  // the last position came in the two-pointer form
        unsigned char bits;
        CStickyFingerFilter::HeldUp after;
    } cases[] = {
        {"both seen", true, 3, {false, 1, 2}},
        {"contact 2 lost", false, 1, {true, 1, 2}},
        {"contact 0 lost, single-pointer position", false, 2, {false, 1, 2}},
        {"contact 0 lost, two-pointer position", true, 2, {false, 0, 2}},
        {"both lost, single-pointer position", false, 0, {true, 1, 2}},
        {"both lost, two-pointer position", true, 0, {false, 0, 0}},
    };
    for (const auto& c : cases) {
        BarBoard& board = Board();
        board.PreprocessPacket(c.twoPointer ? 0xD1 : 0x11, 0, 0, 0);
        ASSERT_EQ(c.twoPointer, board.IsCameraContact()) << c.name;
        board.ExchangeHeldUp({false, 1, 2});
        board.OnKavioLostContactMsg(c.bits);
        const CStickyFingerFilter::HeldUp held = board.ExchangeHeldUp({});
        EXPECT_EQ(c.after.pendingLostContact, held.pendingLostContact) << c.name;
        EXPECT_EQ(c.after.slot0, held.slot0) << c.name;
        EXPECT_EQ(c.after.slot2, held.slot2) << c.name;
    }
}

// A contact up after a two-pointer position leaves the contact to the lost-contact report; after
// a single-pointer position it ends contact 0 at once.
TEST_F(BoardCameraBarTest, AContactUpEndsContactZeroOnlyAfterASinglePointerPosition)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const struct {
        bool twoPointer;
        CStickyFingerFilter::HeldUp after;
    } cases[] = {{true, {false, 1, 2}}, {false, {false, 0, 2}}};
    for (const auto& c : cases) {
        BarBoard& board = Board();
        board.PreprocessPacket(c.twoPointer ? 0xD1 : 0x11, 0, 0, 0);
        board.ExchangeHeldUp({false, 1, 2});
        board.OnContactUp();
        const CStickyFingerFilter::HeldUp held = board.ExchangeHeldUp({});
        EXPECT_EQ(c.after.pendingLostContact, held.pendingLostContact) << c.twoPointer;
        EXPECT_EQ(c.after.slot0, held.slot0) << c.twoPointer;
        EXPECT_EQ(c.after.slot2, held.slot2) << c.twoPointer;
    }
}

}  // namespace
}  // namespace boardreports
