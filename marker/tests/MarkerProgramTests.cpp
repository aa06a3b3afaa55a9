// The program Marker as a process under Xvfb: its usage, one copy per user (any process whose
// command name holds the program's name counts), registration with the real service as the
// marker without a window on view, the options dialog for the inter-program message, and the
// close message ending it at once with 0, with the service and without it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "CIPCClient.h"
#include "ClientServicePort.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProgramEnvironment.h"
#include "ProgramWindows.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "WindowMessages.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace marker_program_tests {

constexpr int kCeilingMs = 60000;
constexpr int kNamespaceTimeMs = 150000;
constexpr int kDuplicateExit = 255;
const char kOptionsTitle[] = "Ink Layer Options";
const char kDuplicateLine[] = "Duplicate instance - exiting\n";

using DisplayPointer = std::unique_ptr<Display, int (*)(Display*)>;

// The process id a top-level window names (_NET_WM_PID), 0 when it names none.
unsigned long WindowPid(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    unsigned long pid = 0;
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return pid;
}

struct ProgramWindows {
    std::vector<Window> all;
    int viewable = 0;
};

// The top-level windows of the process, and how many of them are on view.
ProgramWindows WindowsOf(Display* display, pid_t pid)
{
    zbtest::GoneWindowsTolerated tolerated(display);
    ProgramWindows windows;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return windows;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (WindowPid(display, children[i]) != static_cast<unsigned long>(pid) ||
            !XGetWindowAttributes(display, children[i], &attributes))
            continue;
        windows.all.push_back(children[i]);
        if (attributes.map_state == IsViewable)
            ++windows.viewable;
    }
    if (children)
        XFree(children);
    return windows;
}

// Posts the message, with those integers, to the program's inter-program server; whether it was
// handed to a connection.
bool PostToMarker(UINT message, std::vector<int> integers = {})
{
    return CIPCClient::PostMessage(FindWindowClassID(L"MarkerUniqueClass"), message,
                                   integers.empty() ? nullptr : integers.data(), static_cast<int>(integers.size()));
}

bool MarkerReachable()
{
    return zbtest::Eventually(
        [] {
            return CIPCClient::IsServerReachable(HandshakeOfWindow(FindWindowClassID(L"MarkerUniqueClass")).data());
        },
        kCeilingMs);
}

// The window once it is painted, into the case's output folder; whether it was painted.
bool SaveScreenshot(Display* display, Window window, const std::string& name)
{
    return zbtest::SaveScreenshot(display, window, name, kCeilingMs);
}

// A process of this test whose command name is `name`; killed with the object.
class NamedProcess {
public:
    explicit NamedProcess(const char* name)
    {
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            prctl(PR_SET_NAME, name);
            for (;;)
                pause();
        }
    }
    ~NamedProcess()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    NamedProcess(const NamedProcess&) = delete;
    NamedProcess& operator=(const NamedProcess&) = delete;
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// Whether /proc shows the process under that command name yet.
bool NamedAs(pid_t pid, const std::string& name)
{
    return zbtest::Eventually(
        [&] { return zbtest::ReadFile("/proc/" + std::to_string(pid) + "/comm") == name + "\n"; }, kCeilingMs);
}

class MarkerProgramTest : public zbtest::ServiceProgramTest {
protected:
    void SetUp() override { marker_program_environment::Prepare(); }

    std::unique_ptr<zbtest::ServiceProcess> StartMarker(const std::vector<std::string>& arguments = {},
                                                        bool onDisplay = true)
    {
        auto program = std::make_unique<zbtest::ServiceProcess>(
            ZB_MARKER_PROGRAM, arguments, onDisplay ? m_x->Display() : std::string());
        EXPECT_TRUE(program->Started());
        return program;
    }

    // The service with its SDK trace in the log, up and discoverable.
    void StartService()
    {
        shelltest::WriteServiceString("Machine", "VersionNumber", shelltest::ProgramVersion());
        shelltest::WriteServiceInt("Machine", "TraceFlags", 0x21);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_NE(zbtest::DiscoverServicePort(kCeilingMs), 0u) << Log();
    }

    DisplayPointer OpenDisplay()
    {
        DisplayPointer display(XOpenDisplay(m_x->Display().c_str()), XCloseDisplay);
        EXPECT_NE(nullptr, display.get());
        return display;
    }

    // The close message ends the program with 0, at once.
    void CloseEndsAtOnce(zbtest::ServiceProcess& marker)
    {
        const auto posted = std::chrono::steady_clock::now();
        ASSERT_TRUE(PostToMarker(WM_CLOSE));
        EXPECT_EQ(0, marker.Wait(kCeilingMs)) << marker.Output();
        EXPECT_LT(std::chrono::steady_clock::now() - posted, std::chrono::seconds(5));
    }

    // The message opens the options dialog on view; its window once it is there.
    Window OpenOptions(Display* display)
    {
        EXPECT_TRUE(PostToMarker(RegisterIPCMessage(L"LAUNCH_OPTIONS_DIALOG")));
        std::vector<unsigned long> windows;
        zbtest::Eventually(
            [&] {
                windows = zbtest::WindowsTitled(display, kOptionsTitle);
                return !windows.empty();
            },
            kCeilingMs);
        return windows.empty() ? 0 : windows[0];
    }

    // Waits until the dialog has made its window, by which time it takes messages, and its
    // server is reachable.
    void AwaitHiddenWindow(Display* display, zbtest::ServiceProcess& marker)
    {
        ASSERT_TRUE(zbtest::Eventually([&] { return !WindowsOf(display, marker.Pid()).all.empty(); }, kCeilingMs))
            << marker.Output();
        ASSERT_TRUE(MarkerReachable()) << marker.Output();
    }

    void TearDown() override { m_service.reset(); }

    std::unique_ptr<zbtest::ServiceProcess> m_service;
};

}  // namespace marker_program_tests

using namespace marker_program_tests;

TEST_F(MarkerProgramTest, HelpPrintsTheUsageAndEndsWithZeroWithoutADisplay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const auto program = StartMarker({option}, false);
        EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
        EXPECT_EQ(0u, program->Output().find("Usage: Marker\n")) << program->Output();
    }
}

// The service's SDK trace shows the client declared the marker and asking for tool changes as
// XML, with the hidden window registered; nothing is on view, the program idles, a second start
// ends with -1 and the first runs on; the options dialog opens for its message (the walk-through's
// picture); the close message ends the program, dialog and all.
TEST_F(MarkerProgramTest, AgainstTheServiceItRegistersAsTheMarkerShowsNothingAndRunsOnce)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartService());
    const DisplayPointer display = OpenDisplay();
    ASSERT_TRUE(display);
    const auto marker = StartMarker();

    std::smatch match;
    std::string log;
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            log = Log();
            return std::regex_search(log, match, std::regex("ZBSDK OnSetMarkerApp - client id (\\d+), on 1"));
        },
        kCeilingMs))
        << log << marker->Output();
    const std::string client = match[1];
    EXPECT_TRUE(LoggedWithin("ZBSDK OnSendToolChange - client id " + client + ", flag ZB_TCT_XML (1)", kCeilingMs))
        << Log();

    // The dialog's own window, never on view, registered not projected.
    ASSERT_NO_FATAL_FAILURE(AwaitHiddenWindow(display.get(), *marker));
    const ProgramWindows windows = WindowsOf(display.get(), marker->Pid());
    EXPECT_EQ(0, windows.viewable) << "no window on view";
    ASSERT_EQ(1u, windows.all.size());
    char registered[96];
    std::snprintf(registered, sizeof registered, "OnRegisterProjectedWindow(WND ID:0x%04lx ", windows.all[0]);
    EXPECT_NE(std::string::npos, Log().find(registered)) << Log();
    EXPECT_NE(std::string::npos, Log().find("ID:" + client + ", XML:0)")) << Log();
    const long cpuMs = zbtest::CpuMsOver(marker->Pid(), 2000);
    EXPECT_GE(cpuMs, 0) << "the program's CPU time could not be read";
    EXPECT_LT(cpuMs, 100) << "the program waits without spinning";

    const auto second = StartMarker();
    EXPECT_EQ(kDuplicateExit, second->Wait(kCeilingMs)) << second->Output();
    EXPECT_EQ(kDuplicateLine, second->Output());
    EXPECT_TRUE(marker->Running()) << "the first copy ended";

    const Window options = OpenOptions(display.get());
    ASSERT_NE(0u, options) << marker->Output();
    const QImage icon = zbtest::WindowIcon(display.get(), options);
    EXPECT_FALSE(icon.isNull()) << "the dialog carries the program's icon";
    EXPECT_FALSE(zbtest::OneColour(icon));
    EXPECT_TRUE(SaveScreenshot(display.get(), options, "ink-layer-options"));
    ASSERT_NO_FATAL_FAILURE(CloseEndsAtOnce(*marker));
    EXPECT_EQ("", marker->Output()) << "no warning";
}

TEST_F(MarkerProgramTest, AProcessWhoseCommandNameHoldsTheProgramsNameBlocksTheStart)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::ClientServicePort noService;
    const NamedProcess namesake("Markerx");
    ASSERT_TRUE(NamedAs(namesake.Pid(), "Markerx"));
    const auto marker = StartMarker();
    EXPECT_EQ(kDuplicateExit, marker->Wait(kCeilingMs)) << marker->Output();
    EXPECT_EQ(kDuplicateLine, marker->Output());
}

// Without the service the program starts all the same, and answers its messages: the options
// dialog opens, Escape closes it, and the close message ends the program.
TEST_F(MarkerProgramTest, WithoutTheServiceItStartsAndAnswersMessages)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::ClientServicePort noService;
    const DisplayPointer display = OpenDisplay();
    ASSERT_TRUE(display);
    const auto marker = StartMarker();
    ASSERT_NO_FATAL_FAILURE(AwaitHiddenWindow(display.get(), *marker));
    const Window options = OpenOptions(display.get());
    ASSERT_NE(0u, options) << marker->Output();
    EXPECT_TRUE(SaveScreenshot(display.get(), options, "ink-layer-options-without-service"));
    zbtest::SendEscape(display.get(), options);
    EXPECT_TRUE(zbtest::Eventually([&] { return zbtest::WindowsTitled(display.get(), kOptionsTitle).empty(); },
                                   kCeilingMs));
    EXPECT_TRUE(marker->Running());
    ASSERT_NO_FATAL_FAILURE(CloseEndsAtOnce(*marker));
    EXPECT_EQ("", marker->Output()) << "no warning";
}
