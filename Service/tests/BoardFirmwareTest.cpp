// The board's firmware facts: the update checks of the USB adapter cable and the camera bar against
// a drivers folder of the sandbox (update programs are stubs), the camera bar's flash plan, version
// and checksum reports with the diagnostic store, and the flash wizard's progress, as an SDK
// client on loopback and the service log see them.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BoardDeviceReportsTestSupport.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"

namespace boardreports {
namespace {

using boardtest::Settings;
using launchertest::Call;

// A board whose camera bar has a chosen system type and count of alive cameras, and whose flash
// plan the test reads.
class PlanBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    int GetNumberOfAliveCameras() override { return alive; }
    int GetSystemTypeID() override { return systemType; }

    const PlanEntry& Entry(int target) const { return m_Plan[target]; }
    int Mode() const { return m_nMode; }
    bool Complete() const { return m_bPlanComplete; }
    bool CamerasMissing() const { return m_bPlannerCamerasMissing; }
    bool DescriptionMissing() const { return m_bPlannerDescriptionMissing; }
    int BytesToSend() const { return m_nBytesToSend; }
    int BytesSent() const { return m_nBytesSent; }
    int Version1Total() const { return m_nVer1BytesTotal; }
    int Version1Start() const { return m_nVer1Index; }
    int Version2Start() const { return m_nVer2Index; }
    void SetWizardActive(bool on) { m_bWizardActive = on; }

    int alive = 4;
    int systemType = 4;
};

// The drivers folder of the launcher's sandbox with stub update programs, a firmware description
// file the test writes, and a board on its connection with the SDK client and the log. Each case
// runs in a network namespace of its own: the SDK server it starts is published on the discovery
// group, where clients of other processes would find it.
class BoardFirmwareTest : public launchertest::LauncherTest {
protected:
    void Prepare()
    {
        reports = std::make_unique<DeviceReports<PlanBoard>>();
        ASSERT_TRUE(reports->sdk.Register());
    }

    std::string Firmware() const { return Drivers() + "/Firmware"; }
    // Writes FIRMWARE.ini with the text.
    void Description(const std::string& text)
    {
        launchertest::MakeFolders(Firmware());
        std::ofstream(Firmware() + "/FIRMWARE.ini") << text;
    }
    // An image file below the firmware folder; its full path.
    std::string Image(const std::string& relative)
    {
        const std::string path = Firmware() + "/" + relative;
        launchertest::MakeFolders(path.substr(0, path.rfind('/')));
        std::ofstream(path) << ":00000001FF\n";
        return path;
    }

    PlanBoard& Board() { return reports->Make(); }

    std::unique_ptr<DeviceReports<PlanBoard>> reports;
};

TEST(AdapterFirmwareFileVersionTest, DottedTextsCompareAsNibbles)
{
    const struct {
        const wchar_t* text;
        unsigned short version;
    } cases[] = {
        {L"2.3", 0x23}, {L"1.2.3", 0x123}, {L"7", 7},          {L"", 0},
        {L"0.0", 0},    {L"15.15", 0xFF},  {L"1.2.3.4", 0x123}, {L"2.17", 0x21},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.version, CZENTABoard::AdapterFirmwareFileVersion(c.text)) << CAtlStringToAscii(c.text);
}

TEST_F(BoardFirmwareTest, AdapterCableUpdateStartsItsProgramOnlyForANewerFileOnAUsbHidBoard)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string wizard = Stub("drivers/bin/USBWiz");
    Description("[USB_WIZ]\nVER=2.3\n");
    const std::string none = reports->Line(": No firmware updates are available for the USB adapter cable.");
    const std::string without8N1 = reports->Line(
        "  The ZENTA Board interactive product connected to the USB Adapter Cable does not support 8N1 and cannot "
        "be used with the new firmware available for the USB Adapter Cable.");
    const struct {
        const char* name;
        unsigned short adapter;
        bool usb, hid, penDisplay;
        unsigned short controller;
        bool starts;
        std::string logged;
    } cases[] = {
        {"no adapter: silent", 0, true, true, false, 0x700, false, ""},
        {"older adapter", 0x22, true, true, false, 0x700, true, ""},
        {"same version", 0x23, true, true, false, 0x700, false, none},
        {"newer adapter", 0x24, true, true, false, 0x700, false, none},
        {"not USB", 0x22, false, true, false, 0x700, false, none},
        {"not HID", 0x22, true, false, false, 0x700, false, none},
        {"pen display", 0x22, true, true, true, 0x700, false, none},
        {"controller without 8N1", 0x22, true, true, false, 0x6FF, false, without8N1},
    };
    for (const auto& c : cases) {
        const int number = reports->record.number;
        Settings().SetBoardUSBDongleVer(number, c.adapter);
        Settings().SetBoardIsUSB(number, c.usb);
        Settings().SetBoardIsHID(number, c.hid);
        Settings().SetBoardIsDraviumRK640(number, c.penDisplay);
        PlanBoard& board = Board();
        board.SetControllerSWVersion(c.controller);
        const size_t linesBefore = reports->log.Count(kReportsPort);
        const size_t loggedBefore = c.logged.empty() ? 0 : reports->log.Count(c.logged);
        board.CheckForFWUpdates(1);
        if (c.starts) {
            EXPECT_EQ(std::vector<Call>{(Call{wizard, std::to_string(number)})}, Calls(1)) << c.name;
        } else {
            EXPECT_TRUE(Records().empty()) << c.name;
        }
        EXPECT_EQ(linesBefore + (c.logged.empty() ? 0 : 1), reports->log.Count(kReportsPort)) << c.name;
        if (!c.logged.empty()) {
            EXPECT_EQ(loggedBefore + 1, reports->log.Count(c.logged)) << c.name;
        }
    }
}

TEST_F(BoardFirmwareTest, CameraBarCheckStartsTheFlashWizardOnceUntilItStops)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string wizard = Stub("drivers/bin/KavioFlashWizard");
    PlanBoard& board = Board();
    const std::string busy = reports->Line(": No updates are available for the Kavio firmware.");
    const Call start{wizard, std::to_string(reports->record.number)};

    board.CheckForFWUpdates(2);
    EXPECT_EQ(std::vector<Call>{start}, Calls(1));
    board.CheckForFWUpdates(2);
    EXPECT_EQ(1u, reports->log.Count(busy));
    board.StopFlashWizard();
    ASSERT_TRUE(Ended(wizard));
    board.CheckForFWUpdates(2);
    EXPECT_EQ(std::vector<Call>{start}, Calls(1));
    EXPECT_EQ(1u, reports->log.Count(busy));

    board.CheckForFWUpdates(3);  // no such kind
    board.Close();
    board.CheckForFWUpdates(2);  // not open
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(1u, reports->log.Count(busy));
}

// One version report against a description of version `file`, camera 1 boot code unless said.
TEST_F(BoardFirmwareTest, AVersionReportPlansItsTargetByTheFileVersion)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string image = Image("Kavio/camera-boot.hex");
    const struct {
        const char* name;
        const char* file;
        int major, minor;
        bool transitional, flash;
        int kind;
        int bytes;
    } cases[] = {
        {"same version is flashed again", "3.5", 3, 5, false, true, 1, 0x1F80},
        {"older minor", "3.5", 3, 4, false, true, 1, 0x1F80},
        {"newer minor", "3.5", 3, 6, false, false, 0, 0},
        {"older major", "4.0", 3, 9, false, true, 1, 0x1F80},
        {"newer major", "3.9", 4, 0, false, false, 0, 0},
        {"major 0 is transitional", "3.5", 0, 9, true, true, 0, 0},
        {"major 1 is transitional", "3.5", 1, 0, true, true, 0, 0},
        {"file major 1: nothing", "1.5", 0, 0, false, false, 0, 0},
        {"file major 0: nothing", "0.9", 0, 0, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        Description(std::string("[KAVIO_CAMERA_BOOT]\nVER=") + c.file + "\nFWFILENAME=camera-boot.hex\n");
        PlanBoard& board = Board();
        board.OnArbxCheckForFwUpgrade_Ver2(1, 0, c.major, c.minor);
        const CFWKavioFlashWizard::PlanEntry& entry = board.Entry(3);
        EXPECT_EQ(1, entry.examined) << c.name;
        EXPECT_EQ(c.transitional, entry.version1Device != 0) << c.name;
        EXPECT_EQ(c.flash, entry.enabled != 0) << c.name;
        EXPECT_EQ(c.kind, entry.sector) << c.name;
        EXPECT_EQ(1, entry.device) << c.name;
        EXPECT_EQ(image, CAtlStringToAscii(entry.imagePath.c_str())) << c.name;
        EXPECT_EQ(c.bytes, board.BytesToSend()) << c.name;
        EXPECT_FALSE(board.Complete()) << c.name;
    }
    EXPECT_TRUE(reports->sdk.Events().empty());
}

TEST_F(BoardFirmwareTest, ReportsFillTheirTargetsAndACompletePlanChoosesItsProtocol)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Image("Kavio/m-boot.hex");
    Image("Kavio/m-user.hex");
    Image("Kavio/c-boot.hex");
    Image("Kavio/c-user.hex");
    const std::string masterTransition = Image("Arbalor/m-trans.hex");
    const std::string cameraTransition = Image("Arbalor/c-trans.hex");
    Description(
        "[KAVIO_MASTER_BOOT]\nVER=3.1\nFWFILENAME=m-boot.hex\n[KAVIO_MASTER_USER]\nVER=3.1\nFWFILENAME=m-user.hex\n"
        "[KAVIO_CAMERA_BOOT]\nVER=3.1\nFWFILENAME=c-boot.hex\n[KAVIO_CAMERA_USER]\nVER=3.1\nFWFILENAME=c-user.hex\n"
        "[KAVIO_MASTER_TRANS_VER]\nFWFILENAME=m-trans.hex\n[KAVIO_CAMERA_TRANS_VER]\nFWFILENAME=c-trans.hex\n");

    // Version 3.0 everywhere: every target is flashed by protocol 2 from target 0.
    PlanBoard& current = Board();
    current.OnArbxCheckForFwUpgrade_Ver2(8, 3, 3, 0);  // manufacturing code: ignored
    EXPECT_EQ(0, current.Entry(0).examined);
    for (unsigned char device : {8, 0, 1, 2, 3}) {
        current.OnArbxCheckForFwUpgrade_Ver2(device, 0, 3, 0);
        EXPECT_FALSE(current.Complete());
        current.OnArbxCheckForFwUpgrade_Ver2(device, 2, 3, 0);
    }
    EXPECT_TRUE(current.Complete());
    EXPECT_EQ(2, current.Mode());
    EXPECT_EQ(0, current.Version2Start());
    EXPECT_EQ(5 * 0x1F80 + 5 * 0x7F80, current.BytesToSend());
    EXPECT_EQ(std::vector<int>({8, 8, 0, 1, 2, 3, 0, 1, 2, 3}), [&] {
        std::vector<int> devices;
        for (int target = 0; target < 10; ++target)
            devices.push_back(current.Entry(target).device);
        return devices;
    }());

    // Version 1.0 everywhere: the transition images are planned on the report after the boot
    // code's, and protocol 3 runs version 1 from target 2.
    PlanBoard& old = Board();
    old.OnArbxCheckForFwUpgrade_Ver2(8, 0, 1, 0);
    old.OnArbxCheckForFwUpgrade_Ver2(0, 0, 1, 0);  // the master's transition now
    EXPECT_EQ(1, old.Entry(1).enabled);
    EXPECT_EQ(2, old.Entry(1).sector);
    EXPECT_EQ(masterTransition, CAtlStringToAscii(old.Entry(0).imagePath.c_str()));
    EXPECT_EQ(masterTransition, CAtlStringToAscii(old.Entry(1).imagePath.c_str()));
    EXPECT_EQ(0x3FFC, old.Version1Total());
    for (unsigned char camera : {1, 2, 3})
        old.OnArbxCheckForFwUpgrade_Ver2(camera, 0, 1, 0);
    EXPECT_EQ(0, old.Entry(6).examined);
    old.OnArbxCheckForFwUpgrade_Ver2(0, 0, 1, 0);  // the cameras' transition now
    EXPECT_TRUE(old.Complete());
    EXPECT_EQ(3, old.Mode());
    EXPECT_EQ(2, old.Version1Start());
    EXPECT_EQ(1, old.Version2Start());
    EXPECT_EQ(0x2FD78, old.BytesToSend());
    EXPECT_EQ(0x7FF8, old.BytesSent());
    for (int camera = 0; camera < 4; ++camera) {
        const CFWKavioFlashWizard::PlanEntry& application = old.Entry(6 + camera);
        EXPECT_EQ(camera, application.device);
        EXPECT_EQ(2, application.sector);
        EXPECT_EQ(1, application.enabled);
        EXPECT_EQ(1, application.version1Device);
        EXPECT_EQ(cameraTransition, CAtlStringToAscii(application.imagePath.c_str()));
        EXPECT_EQ(cameraTransition, CAtlStringToAscii(old.Entry(2 + camera).imagePath.c_str()));
    }
    EXPECT_TRUE(reports->sdk.Events().empty());
}

TEST_F(BoardFirmwareTest, AThreeCameraBarMarksTheCameraItLacksOnceAVersionAbove2IsReported)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Image("Kavio/c-boot.hex");
    Description("[KAVIO_CAMERA_BOOT]\nVER=3.1\nFWFILENAME=c-boot.hex\n");
    PlanBoard& board = Board();
    board.systemType = 3;
    board.alive = 3;
    board.OnArbxCheckForFwUpgrade_Ver2(0, 0, 2, 0);
    EXPECT_EQ(0, board.Entry(5).examined);
    board.OnArbxCheckForFwUpgrade_Ver2(0, 0, 3, 0);
    EXPECT_EQ(1, board.Entry(5).examined);
    EXPECT_EQ(1, board.Entry(9).examined);
    EXPECT_EQ(0, board.Entry(5).enabled);
}

TEST_F(BoardFirmwareTest, MissingCamerasAndFilesEndTheCheckWithTheirResults)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    // Cameras missing: result 5 to every report, nothing planned.
    {
        Description("[KAVIO_CAMERA_BOOT]\nVER=3.1\nFWFILENAME=c-boot.hex\n");
        PlanBoard& board = Board();
        board.alive = 3;
        board.OnArbxCheckForFwUpgrade_Ver2(8, 0, 3, 0);
        board.OnArbxCheckForFwUpgrade_Ver2(0, 2, 3, 0);
        EXPECT_TRUE(board.CamerasMissing());
        EXPECT_EQ(0, board.Entry(0).examined);
        EXPECT_EQ(std::vector<std::string>({Int1(kFlashWizardResult, 5), Int1(kFlashWizardResult, 5)}),
                  reports->sdk.Events());
    }
    // No description file: its path and result 7.
    {
        std::remove((Firmware() + "/FIRMWARE.ini").c_str());
        PlanBoard& board = Board();
        board.OnArbxCheckForFwUpgrade_Ver2(8, 0, 3, 0);
        EXPECT_TRUE(board.DescriptionMissing());
        const std::wstring description = CAtlString((Firmware() + "/FIRMWARE.ini").c_str()).GetString();
        EXPECT_EQ(std::vector<std::string>({TextW(kFlashWizardFileName, description.c_str()),
                                            Int1(kFlashWizardResult, 7)}),
                  reports->sdk.Events());
    }
    // Missing images: each kind's path once, result 7 from then on (at once on the last report).
    {
        Description("[KAVIO_MASTER_BOOT]\nVER=3.1\nFWFILENAME=m-boot.hex\n[KAVIO_MASTER_USER]\nVER=3.1\n"
                    "FWFILENAME=m-user.hex\n[KAVIO_CAMERA_BOOT]\nVER=3.1\nFWFILENAME=c-boot.hex\n");
        const std::wstring master = CAtlString((Firmware() + "/Kavio/m-boot.hex").c_str()).GetString();
        const std::wstring camera = CAtlString((Firmware() + "/Kavio/c-boot.hex").c_str()).GetString();
        PlanBoard& board = Board();
        board.systemType = 2;
        board.alive = 2;  // six reports expected
        board.OnArbxCheckForFwUpgrade_Ver2(8, 0, 3, 0);
        EXPECT_EQ(std::vector<std::string>{TextW(kFlashWizardFileName, master.c_str())}, reports->sdk.Events());
        board.OnArbxCheckForFwUpgrade_Ver2(8, 2, 3, 0);
        board.OnArbxCheckForFwUpgrade_Ver2(0, 0, 3, 0);
        EXPECT_EQ(std::vector<std::string>({Int1(kFlashWizardResult, 7), TextW(kFlashWizardFileName, camera.c_str())}),
                  reports->sdk.Events());
        board.OnArbxCheckForFwUpgrade_Ver2(1, 0, 3, 0);
        board.OnArbxCheckForFwUpgrade_Ver2(1, 0, 3, 0);
        EXPECT_EQ(std::vector<std::string>({Int1(kFlashWizardResult, 7), Int1(kFlashWizardResult, 7)}),
                  reports->sdk.Events());
        EXPECT_EQ(0, board.Entry(0).examined);
    }
}

TEST_F(BoardFirmwareTest, AMissingImageOnTheLastExpectedReportAnswersAtOnce)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Description("[KAVIO_CAMERA_BOOT]\nVER=3.1\nFWFILENAME=absent.hex\n");
    const std::wstring camera = CAtlString((Firmware() + "/Kavio/absent.hex").c_str()).GetString();
    PlanBoard& board = Board();
    board.systemType = 0;
    board.alive = 0;  // two reports expected
    board.OnArbxCheckForFwUpgrade_Ver2(8, 1, 3, 0);  // a code without a target
    board.OnArbxCheckForFwUpgrade_Ver2(0, 0, 3, 0);
    EXPECT_EQ(std::vector<std::string>({TextW(kFlashWizardFileName, camera.c_str()), Int1(kFlashWizardResult, 7)}),
              reports->sdk.Events());
    EXPECT_EQ(0, board.Entry(0).examined);
}

}  // namespace
}  // namespace boardreports
