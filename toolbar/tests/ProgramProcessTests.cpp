// The program as a process on a private X server, home and settings in the sandbox: one copy per
// user, the toolbar's window as it first stands, the messages of the other programs, the files the
// program leaves when it ends, and its command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "CIPCClient.h"
#include "ClientServicePort.h"
#include "Eventually.h"
#include "ProgramSanitizerOptions.h"
#include "ProgramWindows.h"
#include "RunProgram.h"
#include "SettingsStore.h"
#include "TestSandbox.h"
#include "WindowMessages.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace toolbar_process_test {

constexpr int kCeilingMs = 60000;
constexpr int kNamespaceMs = 120000;
const char kTitle[] = "Hoverdeck";

// The program with `arguments`, its standard output and error appended to two files of the
// sandbox; killed when the test process ends.
pid_t StartToolbar(const std::vector<std::string>& arguments)
{
    std::vector<std::string> texts{ZB_TOOLBAR_PROGRAM};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(&text[0]);
    argv.push_back(nullptr);
    const std::string output = zbtest::SandboxPath("toolbar.out");
    const std::string errors = zbtest::SandboxPath("toolbar.err");
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
        _exit(127);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
        _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
}

std::string Printed(const char* file)
{
    return zbtest::ReadFile(zbtest::SandboxPath(file));
}

// The exit code within `timeoutMs`; -1 when it is still running (it is killed then), -2 for a signal.
int ExitCode(pid_t pid, int timeoutMs = kCeilingMs)
{
    int status = 0;
    if (!zbtest::WaitForChild(pid, timeoutMs, status)) {
        kill(pid, SIGKILL);
        zbtest::WaitForChild(pid, kCeilingMs, status);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

bool Running(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

// Posts a message to the toolbar's window class, as the other programs do.
bool Post(UINT message)
{
    return CIPCClient::PostMessage(FindWindowClassID(L"ZENTA_FTOOL_6"), message, nullptr, 0);
}

struct WindowState {
    bool viewable = false;
    bool unmanaged = false;
    QRect geometry;
};

WindowState StateOf(Display* display, Window window)
{
    zbtest::GoneWindowsTolerated tolerated(display);
    XWindowAttributes attributes = {};
    WindowState state;
    if (!XGetWindowAttributes(display, window, &attributes))
        return state;
    state.viewable = attributes.map_state == IsViewable;
    state.unmanaged = attributes.override_redirect;
    state.geometry = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
    return state;
}

// Whether the window's bounding shape is set and leaves out some of its rectangle.
bool Shaped(Display* display, Window window, const QRect& geometry)
{
    zbtest::GoneWindowsTolerated tolerated(display);
    int count = 0, ordering = 0;
    XRectangle* rectangles = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
    long covered = 0;
    for (int i = 0; i < count; ++i)
        covered += long(rectangles[i].width) * rectangles[i].height;
    if (rectangles)
        XFree(rectangles);
    return count > 0 && covered < long(geometry.width()) * geometry.height();
}

int Colours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

std::string UserDocumentPath()
{
    return std::string(std::getenv("HOME")) + "/.config/ZENTA Technologies/Hoverdeck.xml";
}

// Each case runs in namespaces of its own (RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN), with a private
// X server: the program counts the user's running copies, and must see no other case's.
class ToolbarProcessTest : public zbtest::ServiceProgramTest {
protected:
    // Inside the case's namespaces: its X server, named by DISPLAY for the programs it starts.
    void OnOwnDisplay()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        toolbar_test::ProgramSanitizerOptions();
        m_display = XOpenDisplay(nullptr);
        ASSERT_TRUE(m_display);
    }
    void TearDown() override
    {
        // Reaped too: a zombie still counts as a running copy.
        for (pid_t pid : m_started)
            if (Running(pid))
                ExitCode(pid, 0);
        if (m_display)
            XCloseDisplay(m_display);
    }

    pid_t Start(const std::vector<std::string>& arguments = {})
    {
        const pid_t pid = StartToolbar(arguments);
        m_started.push_back(pid);
        return pid;
    }
    // The toolbar's windows on view once there is one; none within the ceiling.
    std::vector<Window> AwaitToolbar()
    {
        std::vector<Window> windows;
        zbtest::Eventually(
            [&] {
                windows = zbtest::WindowsTitled(m_display, kTitle);
                return !windows.empty();
            },
            kCeilingMs);
        return windows;
    }
    bool AwaitViewable(Window window, bool viewable)
    {
        return zbtest::Eventually([&] { return StateOf(m_display, window).viewable == viewable; }, kCeilingMs);
    }
    // A started toolbar that answers messages: shown, then hidden and shown again by messages.
    bool Answering(Window window)
    {
        return Post(0) && AwaitViewable(window, false) && Post(5) && AwaitViewable(window, true);
    }

    // The program's SDK client is told of a port that refuses it: it runs as with no service.
    zbtest::ClientServicePort m_noService;
    Display* m_display = nullptr;
    std::vector<pid_t> m_started;
};

TEST_F(ToolbarProcessTest, FirstStartShowsOneShapedUnmanagedToolbarAtTheLeftEdgeCentred)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(OnOwnDisplay());
    const pid_t first = Start();
    const std::vector<Window> windows = AwaitToolbar();
    ASSERT_EQ(windows.size(), 1u) << Printed("toolbar.err");
    const WindowState state = StateOf(m_display, windows[0]);
    const int screenHeight = DisplayHeight(m_display, DefaultScreen(m_display));
    EXPECT_TRUE(state.unmanaged) << "frameless, outside the window manager";
    EXPECT_EQ(state.geometry.width(), 42);
    EXPECT_GT(state.geometry.height(), 10 * 36) << "the tools stacked";
    EXPECT_EQ(state.geometry.x(), 0);
    EXPECT_EQ(state.geometry.y(), (screenHeight - state.geometry.height()) / 2);
    EXPECT_TRUE(zbtest::Eventually([&] { return Shaped(m_display, windows[0], state.geometry); }, 5000))
        << "rounded to what the toolbar paints";

    const QImage icon = zbtest::WindowIcon(m_display, windows[0]);
    ASSERT_FALSE(icon.isNull()) << "the window carries the program's icon";
    EXPECT_GT(Colours(icon), 2);
    EXPECT_LT(zbtest::CpuMsOver(first, 1000), 200) << "idle, no busy loop";
    EXPECT_TRUE(Running(first));
    EXPECT_EQ(Printed("toolbar.err"), "") << "no Qt warning";
}

TEST_F(ToolbarProcessTest, ASecondStartEndsAtOnceAndTheFirstToolbarStays)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(OnOwnDisplay());
    const pid_t first = Start();
    ASSERT_EQ(AwaitToolbar().size(), 1u);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ExitCode(Start()), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    const std::vector<Window> windows = zbtest::WindowsTitled(m_display, kTitle);
    ASSERT_EQ(windows.size(), 1u) << "one toolbar";
    EXPECT_TRUE(Running(first));
    EXPECT_TRUE(Answering(windows[0])) << "the first copy still answers";
}

TEST_F(ToolbarProcessTest, HideShowAndCloseMessagesThenTheDocumentAndPositionAreSaved)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(OnOwnDisplay());
    ASSERT_FALSE(zbtest::Exists(UserDocumentPath()));
    const pid_t toolbar = Start();
    const std::vector<Window> windows = AwaitToolbar();
    ASSERT_EQ(windows.size(), 1u);
    const QRect shown = StateOf(m_display, windows[0]).geometry;

    ASSERT_TRUE(Post(0));
    EXPECT_TRUE(AwaitViewable(windows[0], false)) << "0 hides";
    ASSERT_TRUE(Post(5));
    EXPECT_TRUE(AwaitViewable(windows[0], true)) << "5 shows";
    EXPECT_EQ(StateOf(m_display, windows[0]).geometry, shown);

    const auto posted = std::chrono::steady_clock::now();
    ASSERT_TRUE(Post(WM_CLOSE));
    EXPECT_EQ(ExitCode(toolbar), 0);
    const auto took = std::chrono::steady_clock::now() - posted;
    EXPECT_GE(took, std::chrono::milliseconds(100)) << "the program ends 100 ms after the window closes";
    EXPECT_LT(took, std::chrono::seconds(20));

    TiXmlDocument document(UserDocumentPath().c_str());
    ASSERT_TRUE(document.LoadFile()) << UserDocumentPath();
    const TiXmlElement* root = document.RootElement();
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->Value(), "ZMLDocument");
    EXPECT_STREQ(root->Attribute("version"), "2.0");
    EXPECT_STREQ(root->Attribute("info"), "Drivers 10 SP2");
    const TiXmlElement* main = nullptr;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        if (e->Attribute("id") && std::string(e->Attribute("id")) == "main")
            main = e;
    ASSERT_TRUE(main) << "the window \"main\"";
    double x = 0, y = 0;  // an attribute at its default 0 is not written
    main->QueryDoubleAttribute("fX", &x);
    main->QueryDoubleAttribute("fY", &y);
    EXPECT_EQ(QPoint(int(x), int(y)), shown.topLeft());

    const SettingsNames names{QStringLiteral("ZENTA Technologies"), QStringLiteral("Hoverdeck")};
    unsigned long status = 99;
    EXPECT_EQ(GetPreferenceInt(names, 1, L"WindowPosition", L"X", -1, status), shown.x());
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(GetPreferenceInt(names, 1, L"WindowPosition", L"Y", -1, status), shown.y());
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Printed("toolbar.err"), "");
}

struct CollapsedCase {
    std::vector<std::string> arguments;
    bool closesCollapsed;
};

TEST_F(ToolbarProcessTest, CloseCollapsedEndsOnlyAToolbarStartedCollapsedWithTheOptionsInOrder)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(OnOwnDisplay());
    const CollapsedCase cases[] = {
        {{}, false},
        {{"-collapsed"}, true},
        {{"-launchOptions", "-collapsed"}, true},
        {{"-collapsed", "-launchOptions"}, true},
        {{"-nopentray", "-collapsed"}, false},
    };
    const UINT closeCollapsed = RegisterIPCMessage(L"FT_CLOSE_COLLAPSED");
    for (const CollapsedCase& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += argument + " ";
        const pid_t toolbar = Start(c.arguments);
        const std::vector<Window> windows = AwaitToolbar();
        ASSERT_EQ(windows.size(), 1u) << shown;
        ASSERT_TRUE(Post(closeCollapsed)) << shown;
        if (c.closesCollapsed) {
            EXPECT_EQ(ExitCode(toolbar), 0) << shown;
            continue;
        }
        // Messages are taken in order: once the next one hid the toolbar, the first was ignored.
        EXPECT_TRUE(Post(0) && AwaitViewable(windows[0], false)) << shown;
        EXPECT_TRUE(Running(toolbar)) << shown;
        ASSERT_TRUE(Post(WM_CLOSE));
        EXPECT_EQ(ExitCode(toolbar), 0) << shown;
    }
}

TEST_F(ToolbarProcessTest, HelpPrintsTheUsageAndAnUnknownOptionIsNamed)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(OnOwnDisplay());
    EXPECT_EQ(ExitCode(Start({"--help"}), 20000), 0);
    EXPECT_NE(Printed("toolbar.out").find("Usage: Hoverdeck"), std::string::npos);
    EXPECT_TRUE(zbtest::WindowsTitled(m_display, kTitle).empty());

    const pid_t toolbar = Start({"-bogus"});
    const std::vector<Window> windows = AwaitToolbar();
    ASSERT_EQ(windows.size(), 1u) << "it starts all the same";
    EXPECT_NE(Printed("toolbar.err").find("unknown option '-bogus'"), std::string::npos) << Printed("toolbar.err");
    ASSERT_TRUE(Post(WM_CLOSE));
    EXPECT_EQ(ExitCode(toolbar), 0);
}

}  // namespace toolbar_process_test
