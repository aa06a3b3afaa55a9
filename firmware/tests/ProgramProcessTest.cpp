// The program KavioFlashWizard as a process on the test's X server against the real service with
// board 1 (a model-143 board) on a controller simulator, and a stub as the drivers folder's service
// program that records its "-stop" and "-start": the usage, an interactive run from the welcome
// page to the QC9 warning, and the automatic command lines that end on a final page by themselves.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BoardOneServiceTest.h"
#include "ControllerProfiles.h"
#include "Eventually.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "SettingsStore.h"
#include "TestSandbox.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace flash_program_process {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 150000;
const char kTitle[] = "ZENTA Firmware Upgrade Wizard";
// The result code -1 as the shell sees it.
constexpr int kNothingDone = 255;

class ProgramProcessTest : public zbtest::BoardOneServiceTest {
protected:
    void PrepareProgram(bool serviceStub = true)
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile()));
        QuietToolkit();
        m_stubLog = zbtest::SandboxPath("stub-log");
        ::mkdir(m_stubLog.c_str(), 0700);
        setenv("STUB_LOG", m_stubLog.c_str(), 1);
        if (serviceStub) {
            const std::string stub = zbtest::SandboxPath("drivers/bin/ZENTABoardService");
            std::ofstream(stub) << launchertest::kStub;
            ::chmod(stub.c_str(), 0755);
        }
        zbtest::WriteText(zbtest::SandboxPath("drivers/Firmware/SP2/60-1.0.0.1-APP.bin"), "");
        m_image = zbtest::SandboxPath("files/60-1.0.0.1-APP.hex");
        zbtest::WriteText(m_image, ":00000001FF\n");
        m_programLog = zbtest::SandboxPath("flash.log");
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_NE(m_display, nullptr);
    }
    // Fontconfig and the session bus keep blocks unreachable at exit, and so does Qt's record of a
    // thread that once emitted a signal.
    static void QuietToolkit()
    {
        const std::string leaks = zbtest::SandboxPath("kavioflash-lsan.supp");
        std::ofstream(leaks) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
        setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + leaks).c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    }
    std::unique_ptr<zbtest::ServiceProcess> StartProgram(const std::vector<std::string>& arguments, bool onDisplay = true)
    {
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_FLASH_WIZARD_PROGRAM, arguments,
                                                                onDisplay ? m_x->Display() : std::string());
        EXPECT_TRUE(program->Started());
        return program;
    }
    // The service program's arguments of every finished stub start, in the order they were made.
    std::vector<std::string> ServiceCalls() const
    {
        std::vector<std::pair<long, std::string>> calls;
        for (const std::string& record : launchertest::DoneRecords(m_stubLog)) {
            struct stat info {};
            ::stat(record.c_str(), &info);
            // The program's path, then its arguments, each ended by a NUL.
            const std::string bytes = zbtest::ReadFile(record);
            const size_t first = bytes.find('\0');
            const std::string argument =
                first == std::string::npos ? std::string() : bytes.substr(first + 1, bytes.find('\0', first + 1) - first - 1);
            calls.emplace_back(info.st_mtim.tv_sec * 1000000000L + info.st_mtim.tv_nsec, argument);
        }
        std::sort(calls.begin(), calls.end());
        std::vector<std::string> arguments;
        for (const auto& call : calls)
            arguments.push_back(call.second);
        return arguments;
    }
    std::vector<unsigned long> Windows() { return zbtest::WindowsTitled(m_display, kTitle); }
    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
        StopBoardOne();
    }

    Display* m_display = nullptr;
    std::string m_stubLog;
    std::string m_image;
    std::string m_programLog;
};

TEST_F(ProgramProcessTest, HelpPrintsTheUsageAndEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    for (const char* option : {"--help", "-h"}) {
        zbtest::ServiceProcess program(ZB_FLASH_WIZARD_PROGRAM, {option}, std::string());
        EXPECT_EQ(program.Wait(kWaitMs), 0) << program.Output();
        EXPECT_EQ(program.Output().find("Usage: KavioFlashWizard"), 0u) << program.Output();
    }
}

TEST_F(ProgramProcessTest, InteractiveRunStopsTheServiceShowsTheWelcomeAndQC9WarningAndStartsItAgain)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    const auto program = StartProgram({"-l", m_programLog});
    std::vector<unsigned long> windows;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(windows = Windows()).empty(); }, kWaitMs)) << program->Output();
    ASSERT_EQ(windows.size(), 1u);
    // The stop is started before the first page; the stub may still be writing its record.
    EXPECT_TRUE(zbtest::Eventually([&] { return !ServiceCalls().empty(); }, kWaitMs));
    EXPECT_EQ(ServiceCalls(), std::vector<std::string>{"-stop"}) << "stopped before any page";
    const QImage icon = zbtest::WindowIcon(m_display, windows.front());
    ASSERT_FALSE(icon.isNull()) << "the window carries the program's icon";
    EXPECT_FALSE(zbtest::OneColour(icon));
    EXPECT_TRUE(zbtest::FixedSize(m_display, windows.front()));
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display, windows.front(), "intro", kWaitMs));
    const long cpuMs = zbtest::CpuMsOver(program->Pid(), 2000);
    EXPECT_GE(cpuMs, 0);
    EXPECT_LT(cpuMs, 300) << "the window waits without spinning";

    // Enter presses the default Next: board 1 is a model-143 board.
    const QImage intro = zbtest::Grab(m_display, windows.front());
    zbtest::SendKey(m_display, windows.front(), XK_Return);
    EXPECT_TRUE(zbtest::Eventually([&] { return zbtest::Grab(m_display, windows.front()) != intro; }, kWaitMs));
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display, windows.front(), "qc9-warning", kWaitMs));
    zbtest::SendEscape(m_display, windows.front());
    EXPECT_TRUE(program->Running()) << "Escape does nothing";

    zbtest::RequestClose(m_display, windows.front());
    EXPECT_EQ(program->Wait(kWaitMs), kNothingDone) << program->Output();
    EXPECT_TRUE(zbtest::Eventually([&] { return ServiceCalls().size() == 2; }, kWaitMs));
    EXPECT_EQ(ServiceCalls(), (std::vector<std::string>{"-stop", "-start"}));
    const std::string log = zbtest::ReadFile(m_programLog);
    EXPECT_NE(log.find("Firmware file " + zbtest::SandboxPath("drivers/Firmware/SP2/60-1.0.0.1-APP.bin")), std::string::npos) << log;
    EXPECT_EQ(log.find("Warning: "), std::string::npos) << "no Qt warning: " << log;
}

TEST_F(ProgramProcessTest, AutomaticCommandLinesEndOnTheirFinalPageByThemselves)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    const struct {
        std::vector<std::string> arguments;
        std::string logged;  // the final page's heading, in the log
    } cases[] = {
        {{"-q", "0", m_image}, "0 is an invalid Board Number."},
        {{"xyz", "-q", m_image}, "xyz is an invalid GUID."},
        {{"-q", "1", m_image, m_image}, "Error: Two file paths are identical - " + m_image},
        // "-f" is an option wherever it stands; the last of the later positionals is the second file.
        {{"-q", "-f", "1", m_image, "other.hex", "-f", m_image}, "Error: Two file paths are identical - " + m_image},
        {{"-q", "2", m_image}, "Board (2) is not accessible since the board status is not in OPEN state. "},
    };
    size_t calls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), {"-l", m_programLog});
        const auto program = StartProgram(arguments);
        EXPECT_EQ(program->Wait(kWaitMs), kNothingDone) << program->Output();
        EXPECT_NE(zbtest::ReadFile(m_programLog).find(c.logged), std::string::npos) << zbtest::ReadFile(m_programLog);
        EXPECT_TRUE(Windows().empty());
        calls += 1;
        EXPECT_TRUE(zbtest::Eventually([&] { return ServiceCalls().size() == calls; }, kWaitMs));
        EXPECT_EQ(ServiceCalls().back(), "-start") << "started again after a failure page, not stopped";
    }

    // Without "-q" the failure page waits for the user, Back and Cancel hidden; Enter presses Finish.
    const auto waiting = StartProgram({"0", m_image});
    std::vector<unsigned long> windows;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(windows = Windows()).empty(); }, kWaitMs)) << waiting->Output();
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display, windows.front(), "automatic-failure", kWaitMs));
    EXPECT_TRUE(waiting->Running());
    zbtest::SendKey(m_display, windows.front(), XK_Return);
    EXPECT_EQ(waiting->Wait(kWaitMs), kNothingDone) << waiting->Output();
    calls += 1;
    EXPECT_TRUE(zbtest::Eventually([&] { return ServiceCalls().size() == calls; }, kWaitMs));

    // A link planted at the log path is neither removed nor written through.
    const std::string target = zbtest::SandboxPath("elsewhere.txt");
    zbtest::WriteText(target, "kept\n");
    const std::string link = zbtest::SandboxPath("linked.log");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    const auto linked = StartProgram({"-l", link, "-q", "0", m_image});
    EXPECT_EQ(linked->Wait(kWaitMs), kNothingDone) << linked->Output();
    EXPECT_EQ(zbtest::ReadFile(target), "kept\n");
    char buffer[512] = {};
    EXPECT_GT(::readlink(link.c_str(), buffer, sizeof buffer - 1), 0) << "the link stays";

    // "-l" as the last argument is the main firmware file: automatic, and the file is missing.
    const auto last = StartProgram({"-q", "1", "-l"});
    EXPECT_EQ(last->Wait(kWaitMs), kNothingDone) << last->Output();
    EXPECT_TRUE(Windows().empty());
}

TEST_F(ProgramProcessTest, QuietShowsTheWindowOutsideAutomaticModeAndWithD)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram(false));
    const std::vector<std::string> lines[] = {{"-q"}, {"-q", "-d", "1", m_image}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.size());
        std::vector<std::string> arguments = line;
        arguments.insert(arguments.end(), {"-l", m_programLog});
        const auto program = StartProgram(arguments);
        std::vector<unsigned long> windows;
        ASSERT_TRUE(zbtest::Eventually([&] { return !(windows = Windows()).empty(); }, kWaitMs)) << program->Output();
        EXPECT_TRUE(zbtest::SaveScreenshot(m_display, windows.front(), line.size() == 1 ? "quiet-intro" : "quiet-device-search", kWaitMs));
        zbtest::RequestClose(m_display, windows.front());
        EXPECT_EQ(program->Wait(kWaitMs), kNothingDone) << program->Output();
        // The program it did not run is named with the path looked for.
        const std::string log = zbtest::ReadFile(m_programLog);
        for (const char* option : {"-stop", "-start"})
            EXPECT_NE(log.find("No board service program at " + zbtest::SandboxPath("drivers/bin/ZENTABoardService") +
                               ": not run with " + option),
                      std::string::npos)
                << log;
    }
    EXPECT_TRUE(ServiceCalls().empty()) << "no service program installed: nothing stopped or started";
}

TEST_F(ProgramProcessTest, WithoutADriversFolderValueTheWorkingFolderChoosesNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    QuietToolkit();
    WritePreferenceString(0, launchertest::kInstallInformation, L"Drivers Directory", CAtlString(), CAtlString());
    // A copy of the program in a folder of its own, whose Firmware/SP2 holds one image.
    const std::string folder = zbtest::SandboxPath("installed");
    zbtest::WriteText(folder + "/Firmware/SP2/37-2.0.0.0-APP.bin", "");
    const std::string copy = folder + "/KavioFlashWizard";
    std::filesystem::copy_file(ZB_FLASH_WIZARD_PROGRAM, copy);
    ::chmod(copy.c_str(), 0755);
    const std::string work = zbtest::SandboxPath("work");
    zbtest::WriteText(work + "/Firmware/SP2/60-1.0.0.1-APP.bin", "");
    zbtest::WriteText(work + "/Firmware/60-1.0.0.2-APP.bin", "");
    const std::string log = zbtest::SandboxPath("flash.log");
    Display* display = XOpenDisplay(m_x->Display().c_str());
    ASSERT_NE(display, nullptr);
    const std::string previous = std::filesystem::current_path();
    std::filesystem::current_path(work);
    // "-z" is no option of ours: named, then taken as the device argument.
    zbtest::ServiceProcess program(copy, {"-l", log, "-z"}, m_x->Display());
    std::filesystem::current_path(previous);
    std::vector<unsigned long> windows;
    EXPECT_TRUE(zbtest::Eventually([&] { return !(windows = zbtest::WindowsTitled(display, kTitle)).empty(); }, kWaitMs))
        << program.Output();
    if (!windows.empty())
        zbtest::RequestClose(display, windows.front());
    EXPECT_EQ(program.Wait(kWaitMs), kNothingDone) << program.Output();
    XCloseDisplay(display);
    const std::string text = zbtest::ReadFile(log);
    EXPECT_EQ(zbtest::Count(text, "Firmware file "), 1u) << text;
    EXPECT_NE(text.find("Firmware file " + folder + "/Firmware/SP2/37-2.0.0.0-APP.bin"), std::string::npos) << text;
    EXPECT_EQ(text.find(work), std::string::npos) << "nothing read from the working folder: " << text;
    EXPECT_EQ(program.Output(), "KavioFlashWizard: unknown option '-z' taken as an argument "
                                "(KavioFlashWizard --help lists the command line)\n");
}

}  // namespace flash_program_process
