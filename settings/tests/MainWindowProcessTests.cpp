// The program Tunewell as a process on the suite's X server: one copy per user, a second start
// ends at once with 0 and leaves the first running; an added board's start ends with 0 and no
// window, and the window opened afterwards lists the board; the window carries the program's
// icon (_NET_WM_ICON) of more than one colour.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "BridgeServiceTest.h"
#include "BuildStrings.h"
#include "CBoardList.h"
#include "CZentaBoard.h"
#include "CSingleApplication.h"
#include "CZBSDKInternal.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "ClientServicePort.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "MonotonicClock.h"
#include "NetNamespace.h"
#include "ProcStat.h"
#include "ProgramWindows.h"
#include "RunProgram.h"
#include "ServiceProcess.h"
#include "ShippedCatalogues.h"
#include "TestSandbox.h"
#include "Tunewell.h"
#include "XvfbFixture.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace main_window_process_test {

constexpr int kCeilingMs = 60000;

// Qt's X keyboard library reads past a string it duplicates, fontconfig and the session bus keep
// blocks unreachable at exit; the program gets the suppressions through its options.
void SanitizerOptions()
{
    const std::string leaks = zbtest::SandboxPath("tunewell-lsan.supp");
    // The program ends by exit() (its close and its add-board request), with the SDK client's
    // threads still running: Qt's record of such a thread that once emitted a signal
    // (QAdoptedThread, made by QThread's constructor) is then at times no longer reachable.
    std::ofstream(leaks) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
    setenv("LSAN_OPTIONS", ("suppressions=" + leaks).c_str(), 1);
    const std::string suppressions = zbtest::SandboxPath("tunewell-asan.supp");
    std::ofstream(suppressions) << "interceptor_via_lib:libxkbcommon-x11.so\n";
    const char* inherited = std::getenv("ASAN_OPTIONS");
    const std::string options =
        std::string(inherited && *inherited ? inherited : "detect_leaks=1") + ":suppressions=" + suppressions;
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}

// The program with `arguments`, its standard output and error in two files of the sandbox; killed
// when the test ends.
pid_t StartTunewell(const std::vector<std::string>& arguments)
{
    std::vector<std::string> texts{ZB_TUNEWELL_PROGRAM};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(&text[0]);
    argv.push_back(nullptr);
    const std::string output = zbtest::SandboxPath("tunewell.out");
    const std::string errors = zbtest::SandboxPath("tunewell.err");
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

// What the programs of the case printed on standard output ("tunewell.out") or error ("tunewell.err").
std::string TunewellPrinted(const char* file)
{
    return zbtest::ReadFile(zbtest::SandboxPath(file));
}

std::string TunewellOutput()
{
    return TunewellPrinted("tunewell.out") + TunewellPrinted("tunewell.err");
}

int ExitCode(pid_t pid)
{
    int status = 0;
    if (!zbtest::WaitForChild(pid, kCeilingMs, status))
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// The program's SDK client is told of a port that refuses it: it runs as with no service.
class MainWindowProcessTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        SanitizerOptions();
    }

    zbtest::ClientServicePort m_noService;
};

bool CopyRunning()
{
    int argc = 1;
    char name[] = "probe";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    return CSingleInstance(QStringLiteral("ZENTA Tunewell Instance")).isRunning();
}

using zbtest::WindowsTitled;

// The program's windows once there are any; none when none came within the ceiling.
std::vector<Window> AwaitWindows(Display* display)
{
    std::vector<Window> windows;
    zbtest::Eventually(
        [&] {
            windows = WindowsTitled(display, "ZENTA Settings");
            return !windows.empty();
        },
        kCeilingMs);
    return windows;
}

using zbtest::RequestClose;
using zbtest::SendEscape;

// The colour at (x, y) of the window as the server holds it, as 0xRRGGBB.
unsigned long PixelAt(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// Waits until the program's window is on screen with the line between the navigation column and
// the page painted at x = `separator`: then the window has been laid out and drawn.
bool PaintedWindow(Display* display, int separator, std::vector<Window>& windows)
{
    return zbtest::Eventually(
        [&] {
            windows = WindowsTitled(display, "ZENTA Settings");
            return !windows.empty() && PixelAt(display, windows[0], separator, 300) == 0x969BA0;
        },
        kCeilingMs);
}

// Moves the pointer to (x, y) of the screen and, when `click`, clicks there, as a user's mouse does.
void PointerTo(Display* display, int x, int y, bool click)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    if (click) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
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

// The window's _NET_WM_ICON as its pictures' pixels (0xAARRGGBB), each picture's size first;
// empty when the window has none.
struct WindowIcon {
    int width;
    int height;
    std::vector<unsigned long> pixels;
};

std::vector<WindowIcon> NetWmIcons(Display* display, Window window)
{
    std::vector<WindowIcon> icons;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, property, 0, 1L << 24, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data) != Success || !data)
        return icons;
    // Format 32 comes as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long at = 0; format == 32 && at + 2 <= count;) {
        const unsigned long width = values[at], height = values[at + 1];
        if (width == 0 || height == 0 || width * height > count - at - 2)
            break;
        const unsigned long* pixels = values + at + 2;
        icons.push_back({int(width), int(height), std::vector<unsigned long>(pixels, pixels + width * height)});
        at += 2 + width * height;
    }
    XFree(data);
    return icons;
}

// The window carries the program's icon for the desktop: pictures of more than one colour, the
// smallest a panel shows among them.
void ExpectTheProgramsIcon(Display* display, Window window)
{
    std::vector<WindowIcon> icons;
    EXPECT_TRUE(zbtest::Eventually([&] { return !(icons = NetWmIcons(display, window)).empty(); }, kCeilingMs))
        << "no _NET_WM_ICON";
    bool small = false;
    for (const WindowIcon& icon : icons) {
        SCOPED_TRACE(std::to_string(icon.width) + "x" + std::to_string(icon.height));
        small = small || (icon.width <= 32 && icon.width >= 16);
        const unsigned long first = icon.pixels.front() & 0xFFFFFFFFul;
        EXPECT_TRUE(std::any_of(icon.pixels.begin(), icon.pixels.end(),
                                [first](unsigned long pixel) { return (pixel & 0xFFFFFFFFul) != first; }))
            << "of one colour";
        EXPECT_TRUE(std::any_of(icon.pixels.begin(), icon.pixels.end(),
                                [](unsigned long pixel) { return (pixel >> 24 & 0xFF) == 0xFF; }))
            << "nothing opaque";
    }
    EXPECT_TRUE(small) << "no picture of 16 to 32 pixels";
}

// The real service with no board entered, and a controller on the simulator that nobody opened,
// at the line its kind listens at: a legacy one at 9600, a protocol-2 one at 19200 only. The
// service's probe of an added board's line finds either. The program is told of the service's
// port, so its request cannot go out before it is connected.
class MainWindowAddsABoardTest : public BridgeServiceTest {
protected:
    template <typename Profile>
    void StartService(const Profile& profile)
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        SanitizerOptions();
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(profile, std::getenv("TMPDIR"));
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        const unsigned short port = zbtest::DiscoverServicePort(kCeilingMs);
        ASSERT_NE(port, 0) << Log();
        m_servicePort = std::make_unique<zbtest::ClientServicePort>(port);
    }
    // Adds the simulator's line with the program and sees the board open in the service's list,
    // and still open once the program has gone, as another client of the service sees it.
    void AddTheBoard(int rate)
    {
        zbtest::ServiceProcess program(ZB_TUNEWELL_PROGRAM, {"--addUsbBoard", m_simulator->LinkPath()},
                                       m_x->Display());
        ASSERT_TRUE(program.Started());
        EXPECT_EQ(0, program.Wait(kCeilingMs)) << program.Output();
        EXPECT_TRUE(LoggedWithin("Baud rate detected at " + std::to_string(rate), kCeilingMs)) << Log();
        EXPECT_TRUE(LoggedWithin("to BOARD_OPEN", kCeilingMs)) << Log();
        CZBSDK2Advanced client(nullptr);
        EXPECT_TRUE(zbtest::Eventually([&] { return client.ZBSDKGetBoardStatus(1) == ZB_BOARD_OPEN; }, kCeilingMs));
        CZBSDK2 lister;
        EXPECT_EQ(1, lister.ZBSDKGetBoardCount());
        EXPECT_EQ(1, lister.ZBSDKGetConnectedBoardCount());
        EXPECT_EQ(0u, zbtest::Count(Log(), "from BOARD_OPEN")) << Log();
        EXPECT_EQ(rate, m_simulator->HostRate());
    }
    // The window opened afterwards lists the board.
    void ExpectTheBoardInTheWindow()
    {
        std::unique_ptr<QApplication> application = ServiceDisplayApplication();
        SetTunewellExit(&NoExit);
        {
            Tunewell window;
            window.show();
            ASSERT_EQ(1, window.BoardList()->count());
            EXPECT_EQ(1, window.BoardList()->objectAtIndex(0)->getBoardNumber());
        }
        SetTunewellExit(nullptr);
    }
    void TearDown() override
    {
        m_servicePort.reset();
        BridgeServiceTest::TearDown();
    }
    static void NoExit(int) {}

    std::unique_ptr<zbtest::ClientServicePort> m_servicePort;
};

// The same with a protocol-2 controller: a suite of its own, so that it runs beside the other.
class MainWindowAddsAProtocol2BoardTest : public MainWindowAddsABoardTest {};

// The program in namespaces of its own with no service in them: its client searches by discovery.
class MainWindowWithoutServiceTest : public zbtest::ServiceProgramTest {
protected:
    void StartX()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        SanitizerOptions();
    }
};

}  // namespace main_window_process_test

using namespace main_window_process_test;

TEST_F(MainWindowProcessTest, SecondStartEndsWithZeroAndTheFirstRunsOn)
{
    const pid_t first = StartTunewell({});
    ASSERT_GT(first, 0);
    ASSERT_TRUE(zbtest::Eventually(CopyRunning, kCeilingMs));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    EXPECT_TRUE(zbtest::Eventually([&] { return !WindowsTitled(display, "ZENTA Settings").empty(); }, kCeilingMs));
    const pid_t second = StartTunewell({"4"});
    EXPECT_EQ(0, ExitCode(second)) << TunewellOutput();
    int status = 0;
    EXPECT_FALSE(zbtest::WaitForChild(first, 0, status)) << "the first copy ended";
    EXPECT_EQ(1u, WindowsTitled(display, "ZENTA Settings").size());
    XCloseDisplay(display);
    kill(first, SIGKILL);
    zbtest::WaitForChild(first, kCeilingMs, status);
}

// A second start only raises the running copy: it connects to no session bus, which would hold
// its end back while the bus is slow to answer.
TEST_F(MainWindowProcessTest, SecondStartConnectsToNoSessionBus)
{
    const pid_t first = StartTunewell({});
    ASSERT_GT(first, 0);
    ASSERT_TRUE(zbtest::Eventually(CopyRunning, kCeilingMs));
    const std::string busPath = zbtest::SandboxPath("session-bus");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(busPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, busPath.c_str());
    const int bus = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(bus, 0);
    ASSERT_EQ(0, bind(bus, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    ASSERT_EQ(0, listen(bus, 4));
    const char* inherited = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> kept = inherited ? std::optional<std::string>(inherited) : std::nullopt;
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + busPath).c_str(), 1);
    const pid_t second = StartTunewell({"4"});
    if (kept)
        setenv("DBUS_SESSION_BUS_ADDRESS", kept->c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_GT(second, 0);
    // Each connection is refused at once, so that a copy that asks still ends soon.
    int connections = 0;
    int status = 0;
    const bool ended = zbtest::Eventually([&] {
        for (int peer; (peer = accept(bus, nullptr, nullptr)) >= 0; ++connections)
            close(peer);
        return zbtest::WaitForChild(second, 0, status);
    }, kCeilingMs);
    close(bus);
    if (!ended) {
        kill(second, SIGKILL);
        zbtest::WaitForChild(second, kCeilingMs, status);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TunewellOutput();
    EXPECT_EQ(0, connections);
    kill(first, SIGKILL);
    zbtest::WaitForChild(first, kCeilingMs, status);
}

TEST_F(MainWindowProcessTest, HelpAndVersionPrintAndEndWithZeroWithoutADisplayEvenWhileACopyRuns)
{
    const pid_t first = StartTunewell({});
    ASSERT_GT(first, 0);
    ASSERT_TRUE(zbtest::Eventually(CopyRunning, kCeilingMs));
    // Without a display a window could not open: the program would end with a failure.
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> printed;
    } cases[] = {
        {{"--help"}, {"Usage: Tunewell [page [tab [board]]]", "--addUsbBoard <port>", "  1   a board's settings: tab",
                      "  10  the collaboration settings"}},
        {{"4", "-h"}, {"Usage: Tunewell"}},
        {{"--version"}, {std::string("Tunewell ") + buildVersionNumber() + "\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        std::remove(zbtest::SandboxPath("tunewell.out").c_str());
        std::remove(zbtest::SandboxPath("tunewell.err").c_str());
        EXPECT_EQ(0, ExitCode(StartTunewell(c.arguments))) << TunewellOutput();
        for (const std::string& text : c.printed)
            EXPECT_NE(std::string::npos, TunewellPrinted("tunewell.out").find(text)) << text;
        EXPECT_EQ("", TunewellPrinted("tunewell.err"));
    }
    setenv("DISPLAY", display.c_str(), 1);
    int status = 0;
    EXPECT_FALSE(zbtest::WaitForChild(first, 0, status)) << "the first copy ended";
    kill(first, SIGKILL);
    zbtest::WaitForChild(first, kCeilingMs, status);
}

TEST_F(MainWindowProcessTest, AnUnknownOptionIsNamedAndTheWindowOpens)
{
    // A negative number is a value, -reverse the toolkit's own option.
    const pid_t program = StartTunewell({"1", "0", "-1", "--foo", "-reverse"});
    ASSERT_GT(program, 0);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    const std::vector<Window> windows = AwaitWindows(display);
    ASSERT_FALSE(windows.empty());
    const std::string errors = TunewellPrinted("tunewell.err");
    EXPECT_NE(std::string::npos, errors.find("Tunewell: unknown option '--foo'")) << errors;
    EXPECT_EQ(1u, zbtest::Count(errors, "unknown option")) << errors;
    RequestClose(display, windows[0]);
    EXPECT_EQ(1, ExitCode(program)) << TunewellOutput();
    XCloseDisplay(display);
}

TEST_F(MainWindowProcessTest, AddUsbBoardEndsWithZeroWithoutAWindow)
{
    EXPECT_EQ(0, ExitCode(StartTunewell({"1", "--addUsbBoard"}))) << TunewellOutput();
    EXPECT_EQ(0, ExitCode(StartTunewell({"--addUsbBoard", "/dev/ttyS9"}))) << TunewellOutput();
}

TEST_F(MainWindowProcessTest, OneWindowOfTheFixedSizeWithTheProgramsIconWhoseCloseEndsWithOne)
{
    const pid_t program = StartTunewell({});
    ASSERT_GT(program, 0);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    const std::vector<Window> windows = AwaitWindows(display);
    ASSERT_FALSE(windows.empty());
    ASSERT_EQ(1u, windows.size());
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, windows[0], &attributes));
    EXPECT_EQ(750, attributes.width);
    EXPECT_EQ(550, attributes.height);
    // Centred on the 1280 x 1024 screen; no window manager moves it.
    EXPECT_EQ((1280 - 750) / 2, attributes.x);
    EXPECT_EQ((1024 - 550) / 2, attributes.y);
    ExpectTheProgramsIcon(display, windows[0]);
    RequestClose(display, windows[0]);
    EXPECT_EQ(1, ExitCode(program)) << TunewellOutput();
    XCloseDisplay(display);
}

// Closed as soon as its window is there, while the image readers load beside it (one of them
// answers that thread only after a while), the program ends with 1 once they are loaded: the end
// never pulls the toolkit from under them. Without an icon theme, so that the window's first paint
// reads no picture through the readers and does not wait for them itself.
TEST_F(MainWindowProcessTest, ClosedWhileItsImageReadersLoadItEndsWithOneOnceTheyAreLoaded)
{
    const std::string answered = zbtest::SandboxPath("reader-answered");
    const std::string noThemes = zbtest::SandboxPath("share");
    ASSERT_TRUE(mkdir(noThemes.c_str(), 0700) == 0 || errno == EEXIST);
    const char* dataFolders = std::getenv("XDG_DATA_DIRS");
    const std::optional<std::string> inherited =
        dataFolders ? std::optional<std::string>(dataFolders) : std::nullopt;
    setenv("XDG_DATA_DIRS", noThemes.c_str(), 1);
    setenv("QT_PLUGIN_PATH", ZB_TEST_SLOW_READER_PLUGINS, 1);
    setenv("ZB_TEST_SLOW_READER_ANSWERED", answered.c_str(), 1);
    const pid_t program = StartTunewell({});
    unsetenv("QT_PLUGIN_PATH");
    unsetenv("ZB_TEST_SLOW_READER_ANSWERED");
    if (inherited)
        setenv("XDG_DATA_DIRS", inherited->c_str(), 1);
    else
        unsetenv("XDG_DATA_DIRS");
    ASSERT_GT(program, 0);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    const std::vector<Window> windows = AwaitWindows(display);
    ASSERT_FALSE(windows.empty());
    RequestClose(display, windows[0]);
    EXPECT_EQ(1, ExitCode(program)) << TunewellOutput();
    EXPECT_EQ(0, access(answered.c_str(), F_OK)) << "the program ended while its image readers loaded";
    XCloseDisplay(display);
}


// At twice the scale the form is larger than the 1280 x 1024 screen: the window takes the screen
// (640 x 512 at that scale), with the line between the column and the page at its place and the
// button row's top edge at the window's bottom.
TEST_F(MainWindowProcessTest, AtTwiceTheScaleTheWindowAndItsButtonRowLieOnTheScreen)
{
    setenv("QT_SCALE_FACTOR", "2", 1);
    const pid_t program = StartTunewell({});
    unsetenv("QT_SCALE_FACTOR");
    ASSERT_GT(program, 0);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    std::vector<Window> windows;
    ASSERT_TRUE(PaintedWindow(display, 2 * 200, windows));
    XWindowAttributes window;
    ASSERT_TRUE(XGetWindowAttributes(display, windows[0], &window));
    EXPECT_EQ(0, window.x);
    EXPECT_EQ(0, window.y);
    EXPECT_EQ(1280, window.width);
    EXPECT_EQ(1024, window.height);
    // The button row, 33 high at that scale, ends with the window.
    EXPECT_EQ(0x7D8287u, PixelAt(display, windows[0], 2 * 300, 1024 - 2 * 33));
    RequestClose(display, windows[0]);
    EXPECT_EQ(1, ExitCode(program)) << TunewellOutput();
    XCloseDisplay(display);
}

TEST_F(MainWindowProcessTest, ReverseMovesTheNavigationColumnToTheRightAndEscapeEndsWithOne)
{
    // Each ends with 1, closed as a window manager closes it or by Escape.
    const struct {
        std::vector<std::string> arguments;
        int separator;  // x of the line between the column and the page
        bool escape;
    } cases[] = {{{}, 200, false}, {{"-reverse"}, 549, true}};
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.separator);
        const pid_t program = StartTunewell(c.arguments);
        ASSERT_GT(program, 0);
        std::vector<Window> windows;
        ASSERT_TRUE(PaintedWindow(display, c.separator, windows));
        EXPECT_NE(0x969BA0u, PixelAt(display, windows[0], c.separator == 200 ? 549 : 200, 300));
        if (c.escape)
            SendEscape(display, windows[0]);
        else
            RequestClose(display, windows[0]);
        EXPECT_EQ(1, ExitCode(program)) << TunewellOutput();
    }
    XCloseDisplay(display);
}

TEST_F(MainWindowAddsABoardTest, AnAddedBoardsStartEndsWithZeroAndTheServiceOpensTheBoard)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::LegacyProfile{}));
    ASSERT_NO_FATAL_FAILURE(AddTheBoard(9600));
    ExpectTheBoardInTheWindow();
}

TEST_F(MainWindowAddsAProtocol2BoardTest, AnAddedBoardsStartEndsWithZeroAndTheServiceOpensTheBoard)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    zbtest::Protocol2Profile controller = zbtest::QuickStandardProtocol2Profile();
    controller.baud = 19200;
    ASSERT_NO_FATAL_FAILURE(StartService(controller));
    ASSERT_NO_FATAL_FAILURE(AddTheBoard(19200));
    ExpectTheBoardInTheWindow();
}

// The connection wizard's task clicked while the wizard is missing, as a user clicks it (from
// another page, the pointer coming from outside the window): one line names the program and
// where it was looked for, and the program then idles instead of repainting without end.
TEST_F(MainWindowProcessTest, AMissingWizardsTaskIsNamedOnStderrAndTheWindowGoesIdle)
{
    shipped_catalogues::Install();
    const pid_t program = StartTunewell({});
    ASSERT_GT(program, 0);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    std::vector<Window> windows;
    ASSERT_TRUE(PaintedWindow(display, 200, windows));
    XWindowAttributes window;
    ASSERT_TRUE(XGetWindowAttributes(display, windows[0], &window));
    // The tree's "Configure ZENTA Tools" and the tasks' "Connection Wizard", in the fixed layout.
    const struct {
        int x, y;
    } configure{70, 139}, wizard{70, 354};
    const std::string line = "Tunewell: cannot start the connection wizard: " + zbtest::SandboxPath("drivers") +
                             "/bin/Linkmedic is missing or not executable";
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        PointerTo(display, window.x + configure.x, window.y + configure.y, true);
        PointerTo(display, 0, 0, false);
        usleep(200000);
        PointerTo(display, window.x + wizard.x, window.y + wizard.y, true);
        EXPECT_TRUE(zbtest::Eventually([&] { return zbtest::Count(TunewellOutput(), line) == size_t(attempt) + 1; },
                                       kCeilingMs))
            << TunewellOutput();
        EXPECT_LT(CpuMsOver(program, 3000), 50);
    }
    RequestClose(display, windows[0]);
    EXPECT_EQ(1, ExitCode(program)) << TunewellOutput();
    XCloseDisplay(display);
}

// Closed as soon as it is mapped, long before the discovery would give up, the program ends at
// once: the search stops with the window instead of being waited out.
TEST_F(MainWindowWithoutServiceTest, ClosedWhileTheClientSearchesTheProgramEndsAtOnce)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(StartX());
    // An exit under the sanitizers on a loaded machine takes up to a second; the search, waited
    // out, would end two seconds after the program made its client, later than the start.
    constexpr uint64_t kExitRoomMs = 1000;
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    const uint64_t started = MonotonicClock::Milliseconds();
    const pid_t program = StartTunewell({});
    ASSERT_GT(program, 0);
    std::vector<Window> windows;
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            windows = WindowsTitled(display, "ZENTA Settings");
            return !windows.empty();
        },
        kCeilingMs));
    const uint64_t closed = MonotonicClock::Milliseconds();
    RequestClose(display, windows[0]);
    EXPECT_EQ(1, ExitCode(program)) << TunewellOutput();
    const uint64_t ended = MonotonicClock::Milliseconds();
    XCloseDisplay(display);
    // The window does not wait for the search: it is there before the search could give up.
    ASSERT_LT(closed - started, CZBSDKInternal::DISCOVERY_TIMEOUT_MS) << "the window waited for the search";
    if (closed - started + kExitRoomMs >= CZBSDKInternal::DISCOVERY_TIMEOUT_MS)
        GTEST_SKIP() << "the window came " << closed - started << " ms after the start: too late to close it during the search";
    EXPECT_LT(ended - started, CZBSDKInternal::DISCOVERY_TIMEOUT_MS)
        << "the window came " << closed - started << " ms after the start, the program ended " << ended - closed
        << " ms after it was closed";
}
