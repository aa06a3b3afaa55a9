// The program Linkmedic as a process on the test's X server: its usage, one window with the
// program's icon that scans against the real service and then idles without spinning or printing,
// a second start that ends with 0 and shows nothing, and closing, after the scan or while it runs,
// ending the program with 0.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProgramLeakAllowances.h"
#include "ProgramWindows.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestSandbox.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

namespace linkmedicprogramtest {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 120000;
const char kTitle[] = "ZENTA Connection Wizard";

class LinkmedicProgram : public zbtest::ServiceProgramTest {
protected:
    void PrepareProgram()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        zbtest::AllowProgramQtLeaks("linkmedic");
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_NE(m_display, nullptr);
    }
    // The service with one board on a simulator, open and discoverable.
    void StartService()
    {
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(0x01),
                                                                     std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("from BOARD_ANALYZING_DATA to BOARD_OPEN", kWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0u) << Log();
    }
    std::unique_ptr<zbtest::ServiceProcess> StartProgram(const std::vector<std::string>& arguments = {},
                                                         bool onDisplay = true)
    {
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_LINKMEDIC_PROGRAM, arguments,
                                                                onDisplay ? m_x->Display() : std::string());
        EXPECT_TRUE(program->Started());
        return program;
    }
    std::vector<unsigned long> Windows() { return zbtest::WindowsTitled(m_display, kTitle); }
    unsigned long TheWindow(zbtest::ServiceProcess& program)
    {
        std::vector<unsigned long> windows;
        EXPECT_TRUE(zbtest::Eventually([&] { return !(windows = Windows()).empty(); }, kWaitMs)) << program.Output();
        EXPECT_EQ(windows.size(), 1u);
        return windows.empty() ? 0 : windows.front();
    }
    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_service.reset();
        m_simulator.reset();
    }

    Display* m_display = nullptr;
    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
};

TEST_F(LinkmedicProgram, HelpPrintsTheUsageAndEndsWithZeroWithoutADisplay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const auto program = StartProgram({option}, false);
        EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
        EXPECT_EQ(program->Output().find("Usage: Linkmedic\n"), 0u) << program->Output();
        EXPECT_NE(program->Output().find("--help, -h"), std::string::npos);
    }
}

TEST_F(LinkmedicProgram, RunsOnceWithItsIconScansIdlesQuietlyAndASecondStartEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    ASSERT_NO_FATAL_FAILURE(StartService());
    const auto program = StartProgram();
    const unsigned long window = TheWindow(*program);
    ASSERT_NE(window, 0u);
    const QImage icon = zbtest::WindowIcon(m_display, window);
    ASSERT_FALSE(icon.isNull()) << "the window carries the program's icon";
    EXPECT_FALSE(zbtest::OneColour(icon));

    // The scan takes its four ticks of a second and two waits of a second.
    const auto second = StartProgram();
    EXPECT_EQ(second->Wait(kWaitMs), 0) << second->Output();
    EXPECT_EQ(second->Output(), "");
    EXPECT_EQ(Windows().size(), 1u) << "the second start shows no window";
    EXPECT_TRUE(program->Running());
    // Nothing outside the program tells that the scan ended: its steps take about six seconds.
    std::this_thread::sleep_for(std::chrono::seconds(7));
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display, window, "intro-page", kWaitMs));
    const long cpuMs = zbtest::CpuMsOver(program->Pid(), 2000);
    EXPECT_GE(cpuMs, 0);
    EXPECT_LT(cpuMs, 300) << "the scan ended and the window waits without spinning";

    zbtest::RequestClose(m_display, window);
    EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
    EXPECT_EQ(program->Output(), "") << "no Qt warning";
}

TEST_F(LinkmedicProgram, ClosingTheWindowWhileTheScanRunsEndsTheProgram)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    ASSERT_NO_FATAL_FAILURE(StartService());
    const auto program = StartProgram();
    const unsigned long window = TheWindow(*program);
    ASSERT_NE(window, 0u);
    zbtest::RequestClose(m_display, window);
    EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
    EXPECT_TRUE(zbtest::Eventually([&] { return Windows().empty(); }, kWaitMs));
}

}  // namespace linkmedicprogramtest
