// The program Veraze as a process on a private X server: its usage, the box it shows without the
// service (closed as a user closes it), one copy per user, and runs against the real service
// with a board on the controller simulator. Every run ends with 0.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CSingleApplication.h"
#include "ClientServicePort.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProcStat.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "cooldengine.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace veraze_process_test {

constexpr int kCeilingMs = 60000;

// The top-level windows on view titled `title`.
std::vector<Window> WindowsTitled(Display* display, const std::string& title)
{
    std::vector<Window> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found.push_back(children[i]);
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

// The window's first _NET_WM_ICON picture; null when it has none.
QImage WindowIcon(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QImage icon;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count > 2) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        const int width = static_cast<int>(values[0]), height = static_cast<int>(values[1]);
        if (width > 0 && height > 0 && count >= 2 + static_cast<unsigned long>(width) * height) {
            icon = QImage(width, height, QImage::Format_ARGB32);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    icon.setPixel(x, y, static_cast<QRgb>(values[2 + y * width + x]));
        }
    }
    if (data)
        XFree(data);
    return icon;
}

// Whether the window manager is told the window keeps one size.
bool FixedSize(Display* display, Window window)
{
    XSizeHints hints = {};
    long supplied = 0;
    return XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize) &&
           (hints.flags & PMaxSize) && hints.min_width == hints.max_width && hints.min_height == hints.max_height;
}

// The window as the server holds it; null when it cannot be read.
QImage Grab(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return QImage();
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage shot(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            shot.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return shot;
}

// The window once it is painted, into the case's output folder; whether it was painted.
bool SaveScreenshot(Display* display, Window window, const std::string& name)
{
    QImage shot;
    if (!zbtest::Eventually(
            [&] {
                shot = Grab(display, window);
                return !shot.isNull() && !zbtest::OneColour(shot);
            },
            kCeilingMs))
        return false;
    return shot.save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"));
}

// Presses and releases Escape in the window.
void SendEscape(Display* display, Window window)
{
    XEvent event = {};
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display, XK_Escape);
    for (int type : {KeyPress, KeyRelease}) {
        event.xkey.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(display);
}

// The CPU time, in ms, the process uses over the next `ms`.
long CpuMsOver(pid_t pid, int ms)
{
    const std::optional<zbtest::ProcStat> before = zbtest::ReadProcStat(pid);
    usleep(static_cast<useconds_t>(ms) * 1000);
    const std::optional<zbtest::ProcStat> after = zbtest::ReadProcStat(pid);
    if (!before || !after)
        return -1;
    return static_cast<long>((after->cpuTicks - before->cpuTicks) * 1000 /
                             static_cast<unsigned long long>(sysconf(_SC_CLK_TCK)));
}

bool CopyRunning()
{
    int argc = 1;
    char name[] = "probe";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    return CSingleInstance(QStringLiteral("ZENTA Veraze Instance")).isRunning();
}

class VerazeProcessTest : public zbtest::ServiceProgramTest {
protected:
    void SetUp() override
    {
        // The GL integration leaks a block of each window it makes; the programs draw without GL.
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        // Fontconfig and the session bus keep blocks unreachable at exit.
        const std::string leaks = zbtest::SandboxPath("veraze-lsan.supp");
        std::ofstream(leaks) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
        setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + leaks).c_str(), 1);
    }

    std::unique_ptr<zbtest::ServiceProcess> StartVeraze(const std::vector<std::string>& arguments,
                                                        bool onDisplay = true)
    {
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_VERAZE_PROGRAM, arguments,
                                                                onDisplay ? m_x->Display() : std::string());
        EXPECT_TRUE(program->Started());
        return program;
    }

    // The service with board 1 on the controller simulator, not projected, open and discoverable.
    void StartServiceWithABoard()
    {
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(),
                                                                     std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kCeilingMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kCeilingMs), 0) << Log();
    }

    void TearDown() override
    {
        m_service.reset();
        m_simulator.reset();
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
};

}  // namespace veraze_process_test

using namespace veraze_process_test;

TEST_F(VerazeProcessTest, HelpPrintsTheUsageAndEndsWithZeroWithoutADisplay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (const char* option : {"--help", "-H"}) {
        SCOPED_TRACE(option);
        const auto program = StartVeraze({option}, false);
        EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
        EXPECT_EQ(CCOOldEngine::usageText().toStdString(), program->Output());
    }
}

TEST_F(VerazeProcessTest, WithoutTheServiceTheNoBoardBoxWaitsIdleASecondStartEndsAndEscapeEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::ClientServicePort noService;
    const auto first = StartVeraze({});
    Display* display = XOpenDisplay(m_x->Display().c_str());
    ASSERT_NE(nullptr, display);
    std::vector<Window> boxes;
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            boxes = WindowsTitled(display, "Veraze");
            return !boxes.empty();
        },
        kCeilingMs))
        << first->Output();
    EXPECT_EQ(1u, boxes.size());
    EXPECT_TRUE(CopyRunning());
    const QImage icon = WindowIcon(display, boxes[0]);
    EXPECT_FALSE(icon.isNull()) << "the box carries the program's icon";
    EXPECT_FALSE(zbtest::OneColour(icon));
    EXPECT_TRUE(FixedSize(display, boxes[0]));
    EXPECT_TRUE(SaveScreenshot(display, boxes[0], "no-board-box"));
    EXPECT_LT(CpuMsOver(first->Pid(), 2000), 100) << "the box waits without spinning";

    const auto second = StartVeraze({"1", "1"});
    EXPECT_EQ(0, second->Wait(kCeilingMs)) << second->Output();
    EXPECT_TRUE(first->Running()) << "the first copy ended";
    EXPECT_EQ(1u, WindowsTitled(display, "Veraze").size()) << "the second copy showed nothing";

    SendEscape(display, boxes[0]);
    EXPECT_EQ(0, first->Wait(kCeilingMs)) << first->Output();
    EXPECT_EQ("", first->Output()) << "no warning";
    XCloseDisplay(display);
}

TEST_F(VerazeProcessTest, AgainstTheServiceEveryRunEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartServiceWithABoard());
    const struct {
        std::vector<std::string> arguments;
        const char* line;  // what the run writes; null: nothing
    } cases[] = {
        {{"12", "1"}, nullptr},
        {{"30"}, nullptr},
        // The simulator's board is not projected: the automatic choice orients it by its corners.
        {{}, "Veraze: the non-projected orientation is not available in this build"},
        {{"1", "1"}, "Veraze: the standard orientation is not available in this build"},
        {{"five"}, "Veraze: Using Veraze Type 0"},
        // An option of no meaning is named, and the run goes on without it.
        {{"1", "1", "--fast", "-Force", "-Rect:0,0,10,10"},
         "Veraze: unknown option '--fast' (Veraze --help lists the command line)\n"
         "Veraze: the standard orientation is not available in this build"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "none" : c.arguments[0]);
        const auto program = StartVeraze(c.arguments);
        EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
        EXPECT_EQ(c.arguments.size() == 5 ? 1u : 0u, zbtest::Count(program->Output(), "unknown option"));
        if (c.line)
            EXPECT_NE(std::string::npos, program->Output().find(c.line)) << program->Output();
        else
            EXPECT_EQ("", program->Output());
    }
}
