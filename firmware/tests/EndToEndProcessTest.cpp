// The program KavioFlashWizard as a process, automatic and quiet, against the real service with
// Board1 on the flashable simulator on a pty link "ttyS0": the drivers folder holds the build's
// service program, so the program's "-stop" ends the running service and "-start" starts it again.
// Exit statuses: 0 after a flash (the simulator's memory is the image), 1 when nothing is newer,
// 251 for a block the device keeps refusing, 252 for an unreadable image.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BoardOneServiceTest.h"
#include "ControllerProfiles.h"
#include "Eventually.h"
#include "FlashableDevice.h"
#include "HexImage.h"
#include "NetNamespace.h"
#include "ShellTestSupport.h"
#include "TestSandbox.h"

namespace end_to_end_process_test {

constexpr int kNamespaceMs = 200000;
constexpr int kRunMs = 90000;

using hex_image::Runs;

std::string Hex(const Runs& runs) { return hex_image::hexRuns(runs); }
std::map<uint32_t, uint8_t> Bytes(const Runs& runs) { return hex_image::runBytes(runs); }

class EndToEndProcessTest : public zbtest::BoardOneServiceTest {
protected:
    // The service with Board1 on "ttyS0", answered as `device` once the board is open.
    void StartBoard(const zbtest::CFlashableDevice::Options& device)
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        const std::string leaks = zbtest::SandboxPath("kavioflash-lsan.supp");
        std::ofstream(leaks) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
        setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + leaks).c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        ::symlink(ZB_BOARD_SERVICE_PROGRAM, zbtest::SandboxPath("drivers/bin/ZENTABoardService").c_str());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(),
                                                                     std::getenv("TMPDIR"), "ttyS0");
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        shelltest::WriteServiceInt("Board1", "IsUSB", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kBoardOneWaitMs)) << Log();
        m_device = zbtest::CFlashableDevice::Install(*m_simulator, device);
    }
    std::string Image(const std::string& name, const Runs& runs)
    {
        const std::string path = zbtest::SandboxPath("files/" + name);
        zbtest::WriteText(path, Hex(runs));
        return path;
    }
    int Run(const std::vector<std::string>& arguments)
    {
        m_programLog = zbtest::SandboxPath("flash.log");
        std::vector<std::string> line{"-l", m_programLog};
        line.insert(line.end(), arguments.begin(), arguments.end());
        zbtest::ServiceProcess program(ZB_FLASH_WIZARD_PROGRAM, line, m_x->Display());
        EXPECT_TRUE(program.Started());
        const int status = program.Wait(kRunMs);
        m_output = program.Output();
        return status;
    }
    // A board on a serial line arrives without a product id: the search asks it only when an
    // image for device type 0 is listed too.
    std::string ZeroImage() { return Image("00-1.0.0.0-APP.hex", {{0, 0x10}}); }
    std::string ProgramLog() const { return zbtest::ReadFile(m_programLog) + m_output; }
    void TearDown() override { StopBoardOne(); }

    std::shared_ptr<zbtest::CFlashableDevice> m_device;
    std::string m_programLog;
    std::string m_output;
};

zbtest::CFlashableDevice::Options Device()
{
    zbtest::CFlashableDevice::Options device;
    device.deviceType = 0x60;
    device.versions = {{3, {1, 0, 0, 1}}, {5, {1, 0, 0, 9}}, {7, {1, 0, 0, 0}}, {22, {1, 0, 0, 0}}, {24, {1, 0, 0, 0}}};
    return device;
}

const char kServiceStart[] = "Starting ZENTA Board software service";

TEST_F(EndToEndProcessTest, AQuietRunFlashesTheBoardAndStartsTheServiceAgain)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(Device()));
    const Runs runs{{0, 0x400}};
    const std::string image = Image("60-2.0.0.1-APP.hex", runs);
    EXPECT_EQ(Run({"-q", "1", image, ZeroImage()}), 0) << ProgramLog();
    EXPECT_EQ(m_device->MainFlash().Memory(), Bytes(runs)) << ProgramLog();
    EXPECT_EQ(m_service->Wait(kRunMs), 0) << "the program's -stop ended the service";
    EXPECT_FALSE(m_device->InBootLoader()) << "a good checksum restarts it into the new image";
    // Every run of the service program logs its start into the one log: the first service, the
    // stopping instance and the service started again.
    EXPECT_TRUE(zbtest::Eventually([&] { return zbtest::Count(Log(), kServiceStart) == 3; }, kRunMs))
        << "started again: " << Log();
    EXPECT_TRUE(zbtest::Eventually(
        [&] { return zbtest::Count(Log(), "STATUS CHANGE from BOARD_CLOSED to BOARD_ANALYZING_DATA") == 2; }, kRunMs))
        << "with its board: " << Log();
    EXPECT_TRUE(zbtest::Eventually(
        [&] { return zbtest::Count(Log(), "STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN") == 2; }, kRunMs))
        << "its board open again: " << Log();
}

TEST_F(EndToEndProcessTest, AnImageNoNewerThanTheDevicesEndsWithNothingToDo)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(Device()));
    const std::string same = Image("60-1.0.0.1-APP.hex", {{0, 0x100}});
    EXPECT_EQ(Run({"-q", "1", same, ZeroImage()}), 1) << ProgramLog();
    EXPECT_EQ(m_device->MainFlash().DataWrites(), 0) << "nothing written";
    EXPECT_TRUE(m_device->PowerOverrides().empty());
}

TEST_F(EndToEndProcessTest, ABlockRefusedFourTimesEndsWithTheFlashFailureCode)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    zbtest::CFlashableDevice::Options device = Device();
    device.mainFlash.dataRefusals = 4;
    ASSERT_NO_FATAL_FAILURE(StartBoard(device));
    const std::string image = Image("60-2.0.0.1-APP.hex", {{0, 0x100}});
    // A refusal is a time-out of the block: four of the program's own periods. -5 as the shell sees it.
    EXPECT_EQ(Run({"-q", "1", image, ZeroImage()}), 251) << ProgramLog();
    EXPECT_EQ(m_device->MainFlash().DataRefusals(), 4);
    EXPECT_TRUE(m_device->MainFlash().Memory().empty());
    EXPECT_EQ(m_device->Reboots().back(), 1) << "back into its application";
}

TEST_F(EndToEndProcessTest, AnUnreadableImageEndsWithItsFailureCode)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(Device()));
    const std::string unreadable = zbtest::SandboxPath("files/60-2.0.0.2-APP.hex");
    zbtest::WriteText(unreadable, ":0200000001\n");
    // -4 as the shell sees it.
    EXPECT_EQ(Run({"-q", "1", unreadable, ZeroImage()}), 252) << ProgramLog();
    EXPECT_TRUE(m_device->MainFlash().Memory().empty());
    EXPECT_EQ(m_device->Reboots().back(), 1) << "back into its application";
}

}  // namespace end_to_end_process_test
