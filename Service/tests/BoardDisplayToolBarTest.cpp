// The display tool bar's reports: the log line of each, the query results, versions and checksums
// an SDK client on loopback receives, the network module's text, and the bar's buttons handed to
// the registered applications.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardDeviceReportsTestSupport.h"
#include "NetNamespace.h"

namespace boardreports {
namespace {

// Each case runs in a network namespace of its own: the SDK server it starts is published on
// the discovery group, where clients of other processes would find it.
class BoardDisplayToolBarTest : public ::testing::Test {
protected:
    void Prepare()
    {
        reports = std::make_unique<DeviceReports<CZENTABoard>>();
        ASSERT_TRUE(reports->sdk.Register());
    }

    std::unique_ptr<DeviceReports<CZENTABoard>> reports;
};

TEST_F(BoardDisplayToolBarTest, EachReportIsLoggedAndSentAsTheBarsState)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    CZENTABoard& board = reports->Make();
    const int n = reports->record.number;
    auto result = [n](int type, int value) { return Int3(kQBarQueryResult, n, type, value); };
    const struct {
        const char* name;
        std::function<void()> report;
        std::vector<std::string> events;
        std::string line;  // empty: nothing logged
    } cases[] = {
        {"present", [&] { board.OnQBarPresent(L"Projector X1", 3); }, {Int1(kQBarPresent, 1), result(5, 3)},
         ": Tunewell detected (Projector X1)."},
        {"not present", [&] { board.OnQBarNotPresent(); }, {Int1(kQBarPresent, 0)}, ": No tunewell card detected."},
        {"checksum", [&] { board.OnQBarChecksum(0xBEEF); }, {Int3(kQBarFwChecksums, n, 2, 0xBEEF)},
         ": Tunewell checksum: 0xbeef."},
        {"user checksum", [&] { board.OnQBarUserChecksum(0x1234); }, {Int3(kQBarFwChecksums, n, 2, 0x1234)}, ""},
        {"firmware version", [&] { board.OnQBarFWVersion(3, 1); }, {Int4List(kQBarFwVersions, n, 2, 3, 1)},
         ": Tunewell firmware version: 3.1."},
        {"hardware model", [&] { board.OnQBarHWModel(32, 1); }, {}, ": Tunewell hardware version: 32.1."},
        {"source: the held input mode", [&] { board.OnQBarSource(L"VGA", true); }, {result(0, 1)},
         ": Tunewell source: VGA ON."},
        {"source off", [&] { board.OnQBarSource(L"HDMI", false); }, {result(0, 1)}, ": Tunewell source: HDMI OFF."},
        {"brightness", [&] { board.OnQBarBrightness(40); }, {result(1, 40)}, ": Tunewell brightness value at 40."},
        {"contrast", [&] { board.OnQBarContrast(41); }, {result(2, 41)}, ": Tunewell contrast value at 41."},
        {"volume", [&] { board.OnQBarVolume(42); }, {result(3, 42)}, ": Tunewell volume is set to 42."},
        {"internal computer", [&] { board.OnQBarXPortState(true); }, {}, ": Tunewell set to internal computer."},
        {"external computer", [&] { board.OnQBarXPortState(false); }, {}, ": Tunewell set to external computer."},
        {"lamp on", [&] { board.OnQBarPowerState(true); }, {result(4, 1)}, ": Tunewell projector lamp ON."},
        {"lamp off", [&] { board.OnQBarPowerState(false); }, {result(4, 0)}, ": Tunewell projector lamp OFF."},
        {"fan-off timer: nothing at all", [&] { board.OnQBarFanOffTimer(30); }, {}, ""},
        {"lamp hours", [&] { board.OnQBarLampHours(1500); }, {result(7, 1500)}, ": Tunewell lamp hours - 1500 hours."},
        {"network module", [&] { board.OnQBarXPort20State(0x84); }, {},
         ": XPort20 Module - | Projector| Room Control."},
        {"boot version", [&] { board.OnQBarBootVersion(1, 5); }, {Int4List(kQBarFwVersions, n, 1, 1, 5)},
         ": Tunewell boot loader version: 1.05."},
        {"video conferencing", [&] { board.OnQBarOperationalMode(1); }, {result(6, 1)},
         ":  Tunewell operational mode at 1 (Video Conferencing)"},
        {"control PC", [&] { board.OnQBarOperationalMode(2); }, {result(6, 2)},
         ":  Tunewell operational mode at 2 (Control PC Mode)"},
        {"PC direct", [&] { board.OnQBarOperationalMode(3); }, {result(6, 3)},
         ":  Tunewell operational mode at 3 (PC Direct Mode)"},
        {"S-video", [&] { board.OnQBarOperationalMode(4); }, {result(6, 4)},
         ":  Tunewell operational mode at 4 (S-Video Mode)"},
        {"other mode", [&] { board.OnQBarOperationalMode(9); }, {result(6, 9)}, ":  Tunewell operational mode at 9"},
    };
    for (const auto& c : cases) {
        const size_t lines = reports->log.Count(kReportsPort);
        c.report();
        EXPECT_EQ(c.events, reports->sdk.Events()) << c.name;
        EXPECT_EQ(lines + (c.line.empty() ? 0 : 1), reports->log.Count(kReportsPort)) << c.name;
        if (!c.line.empty()) {
            EXPECT_EQ(1u, reports->log.Count(reports->Line(c.line) + "\r")) << c.name;
        }
    }
}

TEST(XPort20ModuleTextTest, EachModuleBitAddsItsNameInOrder)
{
    const struct {
        unsigned char bits;
        const wchar_t* text;
    } cases[] = {
        {0x00, L""},
        {0x03, L""},
        {0x84, L"| Projector| Room Control"},
        {0xFC, L"| Projector| Audio| RS232| Fan| Video| Room Control"},
        {0x28, L"| RS232| Video"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, CZENTABoard::XPort20ModuleText(c.bits).GetString()) << int(c.bits);
}

TEST_F(BoardDisplayToolBarTest, BarButtonsGoToTheRegisteredApplications)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    RecordingToolBarApp::Registration registration(false);
    CZENTABoard& board = reports->Make();
    board.OnQBarEventNotify(3);
    board.OnQBarEventNotify(7);
    EXPECT_EQ(std::vector<std::string>({"button 3", "button 7"}), registration.app->calls);
}

// Without the SDK server the reports of the bar, the camera bar and the flash wizard are still
// logged.
TEST(BoardReportsWithoutServerTest, ReportsAreStillLogged)
{
    ASSERT_EQ(nullptr, theApp_G.m_pZBSDKServer);
    boardtest::LogCapture log(0x1F);
    {
        BoardOnConnection<CZENTABoard> record;
        CZENTABoard& board = record.Make();
        board.OnQBarPresent(L"Projector X1", 3);
        board.OnQBarLampHours(12);
        board.OnArbxRowDelay(1, 7);
        board.OnArbxChecksum(0, 0, 0x12);
        board.OnArbxFlashPercentage(5);
        board.OnArbxGetSerialNumberA(8, "HW1", "SN1");
        board.OnArbxAspectRatioAndDeltaAngles(1.5, 0.25, -0.5, 2.0, 9.0);
        for (const char* line : {": Tunewell detected (Projector X1).", ": Tunewell lamp hours - 12 hours.",
                                 ": Camera 1: \tRow Delay - \t7 ", ": Kavio camera 0 bootloader checksum 0x0012",
                                 ": Kavio Firmware Flash Percentage- 5.", ": Master (HW1) serial number: SN1"})
            EXPECT_EQ(1u, log.Count(record.Line(line))) << line;
        // The serial number is stored; the geometry goes to the store only with the clients, so its
        // text stays the one of an unanswered test.
        EXPECT_STREQ("SN1", CAtlStringToAscii(board.GetHalcyraTestString(HALCYRA_SERIAL_NUMBER)));
        EXPECT_STREQ("Test failed", CAtlStringToAscii(board.GetHalcyraTestString(HALCYRA_ASPECT_RATIO)));
        record.board.reset();
    }
    boardtest::ResetBoards();
    boardtest::ForgetToolBoard();
}

}  // namespace
}  // namespace boardreports
