// The program ZBDiagnostics as a process on the test's X server against the real service: its
// usage, one window with the program's icon that idles without spinning and prints nothing but
// the line naming an unknown option, a second start that ends with 0 and shows no window, and
// closing by the window manager's request ending the program with 0.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

namespace diagprogramprocess {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 120000;
const char kTitle[] = "ZENTA Diagnostics";

class DiagnosticsProgram : public zbtest::ServiceProgramTest {
protected:
    void PrepareProgram()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        zbtest::AllowProgramQtLeaks("zbdiagnostics");
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_NE(m_display, nullptr);
    }
    void StartService()
    {
        shelltest::WriteServiceInt("Machine", "TraceFlags", 0x1);
        shelltest::WriteServiceString("Machine", "VersionNumber", shelltest::ProgramVersion());
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0u) << Log();
    }
    std::unique_ptr<zbtest::ServiceProcess> StartProgram(const std::vector<std::string>& arguments = {},
                                                         bool onDisplay = true)
    {
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_DIAGNOSTICS_PROGRAM, arguments,
                                                                onDisplay ? m_x->Display() : std::string());
        EXPECT_TRUE(program->Started());
        return program;
    }
    std::vector<unsigned long> Windows() { return zbtest::WindowsTitled(m_display, kTitle); }
    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_service.reset();
    }

    Display* m_display = nullptr;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
};

TEST_F(DiagnosticsProgram, HelpPrintsTheUsageAndEndsWithZeroWithoutADisplay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const auto program = StartProgram({option}, false);
        EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
        EXPECT_EQ(program->Output().find("Usage: ZBDiagnostics\n"), 0u) << program->Output();
        EXPECT_NE(program->Output().find("--help, -h"), std::string::npos);
    }
}

TEST_F(DiagnosticsProgram, RunsOnceWithItsIconIdlesQuietlyAndASecondStartEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    ASSERT_NO_FATAL_FAILURE(StartService());
    const auto program = StartProgram({"-bogus"});
    std::vector<unsigned long> windows;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(windows = Windows()).empty(); }, kWaitMs)) << program->Output();
    ASSERT_EQ(windows.size(), 1u);
    const QImage icon = zbtest::WindowIcon(m_display, windows.front());
    ASSERT_FALSE(icon.isNull()) << "the window carries the program's icon";
    EXPECT_FALSE(zbtest::OneColour(icon));
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display, windows.front(), "program-window", kWaitMs));

    const long cpuMs = zbtest::CpuMsOver(program->Pid(), 2000);
    EXPECT_GE(cpuMs, 0);
    EXPECT_LT(cpuMs, 300) << "the window waits without spinning";

    const auto second = StartProgram();
    EXPECT_EQ(second->Wait(kWaitMs), 0) << second->Output();
    EXPECT_EQ(second->Output(), "");
    EXPECT_EQ(Windows().size(), 1u) << "the second start shows no window";
    EXPECT_TRUE(program->Running());

    // Flags 1: closing asks nothing and ends the program.
    zbtest::RequestClose(m_display, windows.front());
    EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
    EXPECT_EQ(program->Output(),
              "ZBDiagnostics: unknown option '-bogus' (ZBDiagnostics --help lists the command line)\n")
        << "no Qt warning";
}

}  // namespace diagprogramprocess
