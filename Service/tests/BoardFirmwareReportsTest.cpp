// Firmware versions and checksums that devices announce, and the flash wizard's progress: what an
// SDK client on loopback receives, what the service log holds and what the protocol-2 analyser's
// diagnostic store keeps.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardDeviceReportsTestSupport.h"
#include "NetNamespace.h"

namespace boardreports {
namespace {

// A board whose flash wizard can be marked as running.
class WizardBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    void SetWizardActive(bool on) { m_bWizardActive = on; }
};

// Each case runs in a network namespace of its own: the SDK server it starts is published on
// the discovery group, where clients of other processes would find it.
class BoardFirmwareReportsTest : public ::testing::Test {
protected:
    void Prepare()
    {
        reports = std::make_unique<DeviceReports<WizardBoard>>();
        ASSERT_TRUE(reports->sdk.Register());
    }

    // A legacy board, or a protocol-2 one.
    WizardBoard& Board(bool protocol2 = false)
    {
        boardtest::Settings().SetBoardIsSerialProtocol2(reports->record.number, protocol2);
        return reports->Make();
    }
    int Number() const { return reports->record.number; }
    std::string Stored(WizardBoard& board, FIRMWARE_VERSIONS kind)
    {
        return CAtlStringToAscii(board.GetFirmwareString(kind));
    }
    size_t PortLines() { return reports->log.Count(kReportsPort); }

    std::unique_ptr<DeviceReports<WizardBoard>> reports;
};

TEST_F(BoardFirmwareReportsTest, VersionReportsAreSentStoredAndLoggedForOldVersions)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    WizardBoard& board = Board();
    const int n = Number();
    const struct {
        const char* name;
        unsigned char device, code;
        int major, minor;
        FIRMWARE_VERSIONS kind;
        const char* stored;
        std::string logged;  // empty: no firmware version line
    } cases[] = {
        {"master boot 1.9", 8, 0, 1, 9, FIRMWARE_BOOTLOADER_VERSION, "1.0.9.0",
         ": Kavio firmware version: bootloader master - 1.9.0.0."},
        {"camera application 3.5.3", 2, 2, 3, 0x50003, FIRMWARE_APPLICATION_VERSION, "3.5.3.0", ""},
        {"camera manufacturing 1.8", 1, 3, 1, 8, FIRMWARE_MANUFACTURING_VERSION, "1.0.8.0",
         ": Kavio firmware version: manufacturing camera 1  - 1.8.0.0."},
        {"master application 1.7", 8, 2, 1, 7, FIRMWARE_APPLICATION_VERSION, "1.0.7.0", ""},
    };
    for (const auto& c : cases) {
        const size_t lines = PortLines();
        board.OnArbxFirmwareVersion(c.device, c.code, c.major, c.minor);
        EXPECT_EQ(std::vector<std::string>{Int5List(kKavioFwVersions, n, c.device, c.code, c.major, c.minor)},
                  reports->sdk.Events())
            << c.name;
        EXPECT_EQ(c.stored, Stored(board, c.kind)) << c.name;
        if (c.logged.empty()) {
            EXPECT_EQ(lines, PortLines()) << c.name;
        } else {
            EXPECT_EQ(1u, reports->log.Count(reports->Line(c.logged))) << c.name;
        }
    }
}

TEST_F(BoardFirmwareReportsTest, BuildVersionsJoinTheKeptVersion)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const struct {
        const char* name;
        bool protocol2;
        unsigned char device, code;
        int keptMajor, keptMinor;  // 0.0: none kept
        int build, revision;
        int sentBuild, sentRevision;
        std::string text;  // logged and stored; empty: neither
    } cases[] = {
        {"major above 3: the revision only", false, 8, 2, 4, 2, 7, 5, 5, 0, "4.2.5.0"},
        {"protocol 2 keeps both", true, 8, 2, 4, 2, 7, 5, 7, 5, "4.2.7.5"},
        {"major 2", false, 3, 0, 2, 1, 7, 5, 7, 5, "2.1.7.5"},
        {"nothing kept", false, 1, 2, 0, 0, 7, 5, 7, 5, ""},
        {"no kept pair for the device", false, 5, 2, 4, 2, 7, 5, 7, 5, ""},
    };
    for (const auto& c : cases) {
        WizardBoard& board = Board(c.protocol2);
        const int n = Number();
        if (c.keptMajor || c.keptMinor) {
            board.OnArbxFirmwareVersion(c.device, c.code, c.keptMajor, c.keptMinor);
            reports->sdk.Events();
        }
        const FIRMWARE_VERSIONS kind = c.code == 0 ? FIRMWARE_BOOTLOADER_VERSION : FIRMWARE_APPLICATION_VERSION;
        const std::string before = Stored(board, kind);
        board.OnArbxBuildVersion(c.device, c.code, c.build, c.revision);
        EXPECT_EQ(std::vector<std::string>{Int5List(kKavioFwVersions, n, c.device, c.code | 0x10, c.sentBuild,
                                                    c.sentRevision)},
                  reports->sdk.Events())
            << c.name;
        if (c.text.empty()) {
            EXPECT_EQ(before, Stored(board, kind)) << c.name;
        } else {
            EXPECT_EQ(c.text, Stored(board, kind)) << c.name;
            EXPECT_EQ(1u, reports->log.Count(c.text + ".")) << c.name;
        }
    }
}

TEST_F(BoardFirmwareReportsTest, ChecksumsAreSentAndStoredAndLoggedOnlyForLegacyBoards)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const struct {
        const char* name;
        bool protocol2;
        unsigned char device, code;
        unsigned long checksum;
        FIRMWARE_VERSIONS kind;
        const char* stored;
        std::string logged;  // empty: nothing logged
    } cases[] = {
        {"camera 0 boot loader", false, 0, 0, 0x1234, FIRMWARE_BOOTLOADER_CHECKSUM, "0x1234 ",
         ": Kavio camera 0 bootloader checksum 0x1234"},
        {"master application", false, 8, 2, 0xBEEF, FIRMWARE_APPLICATION_CHECKSUM, "0xbeef ",
         ": Kavio master   application code checksum 0xbeef"},
        {"other device, manufacturing", false, 5, 3, 0x12, FIRMWARE_MANUFACTURING_CHECKSUM, "0x12 ",
         ": Kavio  3 checksum 0x0012"},
        {"protocol 2: not logged", true, 8, 0, 0xABCD, FIRMWARE_BOOTLOADER_CHECKSUM, "0xabcd ", ""},
    };
    for (const auto& c : cases) {
        WizardBoard& board = Board(c.protocol2);
        const int n = Number();
        const size_t lines = PortLines();
        board.OnArbxChecksum(c.device, c.code, c.checksum);
        EXPECT_EQ(std::vector<std::string>{Int4List(kKavioFwChecksums, n, c.device, c.code,
                                                    static_cast<int>(c.checksum))},
                  reports->sdk.Events())
            << c.name;
        EXPECT_EQ(c.stored, Stored(board, c.kind)) << c.name;
        if (c.logged.empty()) {
            EXPECT_EQ(lines, PortLines()) << c.name;
        } else {
            EXPECT_EQ(1u, reports->log.Count(reports->Line(c.logged))) << c.name;
        }
    }

    // A checksum text is sent and stored, never logged.
    WizardBoard& board = Board();
    const size_t lines = PortLines();
    board.OnFirmwareChecksum(8, 3, "A1B2");
    EXPECT_EQ(std::vector<std::string>{ChecksumText(kFirmwareChecksums, Number(), 8, 3, "A1B2")},
              reports->sdk.Events());
    EXPECT_EQ("A1B2", Stored(board, FIRMWARE_MANUFACTURING_CHECKSUM));
    EXPECT_EQ(lines, PortLines());
}

TEST_F(BoardFirmwareReportsTest, PenDisplayVersionsBySoftwareAndProduct)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    BoardOnConnection<CZENTABoard> display(L"/dev/ttyZB-display", 102);
    CZENTABoard& newer = display.Make();
    reports->sdk.Events();
    newer.OnFPFirmwareVersion(2, 5, 9);
    EXPECT_EQ(1u, reports->log.Count(display.Line(": Firmware version 2.05")));
    EXPECT_EQ(std::vector<std::string>{Int5List(kKavioFwVersions, display.number, 4, 2, 2, 5)}, reports->sdk.Events());

    WizardBoard& board = Board();
    board.OnFPFirmwareVersion(2, 5, 9);
    EXPECT_EQ(1u, reports->log.Count(reports->Line(": Firmware version 2.5")));
    board.OnFPDriverVersion(1, 2, 3, 4);
    EXPECT_EQ(1u, reports->log.Count(reports->Line(": Driver version 1.2.3.4")));
    EXPECT_EQ(std::vector<std::string>({Int5List(kKavioFwVersions, Number(), 4, 2, 2, 5),
                                        Int5List(kKavioFwVersions, Number(), 8, 2, 258, 772)}),
              reports->sdk.Events());
}

TEST_F(BoardFirmwareReportsTest, FlashProgressReachesTheClientsAndTheLog)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    WizardBoard& board = Board();
    const struct {
        const char* name;
        std::function<void()> report;
        std::vector<std::string> events;
        std::string logged;
    } cases[] = {
        {"percentage", [&] { board.OnArbxFlashPercentage(40); }, {Int1(kFlashCompleted, 40)},
         ": Kavio Firmware Flash Percentage- 40."},
        {"total", [&] { board.OnArbxFlashTotalPercentage(60); }, {Int1(kFlashTotal, 60)}, ": Flash device retry: 60"},
        {"sector while no wizard runs", [&] { board.OnArbxFlashInfoDeviceTargetSectorInProgress(8, 1, 0); }, {}, ""},
        {"sector while the wizard runs",
         [&] {
             board.SetWizardActive(true);
             board.OnArbxFlashInfoDeviceTargetSectorInProgress(8, 1, 0);
             board.SetWizardActive(false);
         },
         {Int3(kFlashDeviceInProgress, 8, 1, 0)}, ""},
        {"result", [&] { board.OnArbxFlashWizardResult(9); }, {Int1(kFlashWizardResult, 9)}, ""},
        {"file not found", [&] { board.OnArbxFlashWizardFileNotFound(L"/fw/x.hex"); },
         {TextW(kFlashWizardFileName, L"/fw/x.hex")}, ""},
        {"all cameras alive", [&] { board.OnArbxFlashAllCamsAlive(true); }, {Bool(kAllCamsAlive, true)}, ""},
        {"upgrading by version 1", [&] { board.OnArbxFWUpgrading(8, 1, true); }, {},
         ": Firmware upgrade device 8, sectortarget 1 , protocol 1."},
        {"upgrading by version 2", [&] { board.OnArbxFWUpgrading(2, 3, false); }, {},
         ": Firmware upgrade device 2, sectortarget 3 , protocol 2."},
        {"link reset", [&] { board.OnArbxResetComm(); }, {}, ": Kavio reset baud confirmed."},
        {"trace", [&] { board.OnArbxTraceData(7); }, {}, ": Flash device retry: 7"},
    };
    for (const auto& c : cases) {
        const size_t lines = PortLines();
        c.report();
        EXPECT_EQ(c.events, reports->sdk.Events()) << c.name;
        EXPECT_EQ(lines + (c.logged.empty() ? 0 : 1), PortLines()) << c.name;
        if (!c.logged.empty()) {
            EXPECT_EQ(1u, reports->log.Count(reports->Line(c.logged))) << c.name;
        }
    }
}

}  // namespace
}  // namespace boardreports
