// Start-up of the installed settings program: the time from exec to its window mapped on a
// private Xvfb, against an empty Qt main window (GuiStartBenchEmptyWindow), started alternately,
// once with the board service running with one board open on the controller simulator and once
// without the service, in a network namespace of the bench's own so that no other service
// answers its discovery.
//
//   bench_GuiStartBench [--runs=10] [--pairs=5] [--program=<Tunewell>] [--empty=<program>]
//                       [--no-session-bus]
//   bench_GuiStartBench --wakeups[=5] [--program=<Tunewell>] [--no-session-bus]
//
// The settings program starts as installed: the bench's settings name the program's prefix as the
// drivers' folder, so it finds its catalogues there and opens with its full start page (tools,
// tasks and tree).
// Both programs and the service find a private session bus of the bench's own, as on a desktop;
// with --no-session-bus they find none.
// Each run prints the median of its alternated starts of each program and their ratio, for the
// window mapped and for its first paint (the X server's first damage report on the root, after the
// map, that meets the window): first every run with the service, then every run without it.
// With --wakeups it times no start: it leaves the settings program idle, once connected to the
// service and once searching for it, and prints each thread's wake-ups per second (its voluntary
// context switches over the given seconds), beside those of the empty window.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CServerFinder.h"
#include "CZBSDK2Advanced.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "MonotonicClock.h"
#include "NetNamespace.h"
#include "ProcStat.h"
#include "SettingsStore.h"
#include "ShellTestSupport.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"
#include "ZBSDKGUID.h"

// Last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

extern char** environ;

namespace {

constexpr uint64_t kMapCeilingMs = 30000;
const char kSettingsTitle[] = "ZENTA Settings";
const char kEmptyTitle[] = "Empty main window";

struct Options {
    int runs = 10;
    int pairs = 5;
    int wakeupSeconds = 0;  // 0: time the starts
    std::string program = ZB_TUNEWELL_PROGRAM;
    std::string empty = ZB_EMPTY_WINDOW_PROGRAM;
    bool sessionBus = true;
};

bool Read(const char* argument, const char* name, std::string& value)
{
    const size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0 || argument[length] != '=')
        return false;
    value = argument + length + 1;
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string value;
        if (Read(argv[i], "--runs", value))
            options.runs = std::max(1, std::atoi(value.c_str()));
        else if (Read(argv[i], "--pairs", value))
            options.pairs = std::max(1, std::atoi(value.c_str()));
        else if (std::strcmp(argv[i], "--wakeups") == 0)
            options.wakeupSeconds = 5;
        else if (Read(argv[i], "--wakeups", value))
            options.wakeupSeconds = std::max(1, std::atoi(value.c_str()));
        else if (std::strcmp(argv[i], "--no-session-bus") == 0)
            options.sessionBus = false;
        else if (!Read(argv[i], "--program", options.program) && !Read(argv[i], "--empty", options.empty)) {
            std::fprintf(stderr, "GuiStartBench: unknown argument '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

// A program of the bench with its output in a file of the sandbox; ended by SIGTERM.
class Child {
public:
    // `arguments` start with the program, found on PATH when it names no folder.
    Child(std::vector<std::string> arguments, const std::string& output)
    {
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(&argument[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 200 && waitpid(m_pid, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (kill(m_pid, SIGKILL) == 0)
            waitpid(m_pid, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool Started() const { return m_pid > 0; }
    // Started and not yet exited (an exited one is left for the destructor to reap).
    bool Running() const
    {
        siginfo_t info{};
        return Started() && waitid(P_PID, m_pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// A session bus of the bench's own at a socket of the sandbox, named to every program started
// after it in DBUS_SESSION_BUS_ADDRESS; ended with the bench, also when the bench is killed.
class SessionBus {
public:
    explicit SessionBus(const std::string& outputs)
    {
        const std::string address = "unix:path=" + outputs + "/session-bus";
        const std::string printed = outputs + "/session-bus.address";
        m_daemon = std::make_unique<Child>(
            std::vector<std::string>{"setpriv", "--pdeathsig", "TERM", "dbus-daemon", "--session", "--nofork",
                                     "--nopidfile", "--address=" + address, "--print-address"},
            printed);
        const uint64_t start = MonotonicClock::Milliseconds();
        while (m_daemon->Running() && MonotonicClock::Milliseconds() - start < 10000) {
            // The daemon prints its address once it listens.
            if (zbtest::ReadFile(printed).find(address) != std::string::npos) {
                m_address = address;
                setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~SessionBus() { unsetenv("DBUS_SESSION_BUS_ADDRESS"); }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;
    // Empty when the daemon did not start.
    const std::string& Address() const { return m_address; }

private:
    std::unique_ptr<Child> m_daemon;
    std::string m_address;
};

// Watches the X server's top-level windows for the one mapped with a given title, and for its
// first paint: the first damage report on the root window after that map that meets the window.
// The root's damage object exists before any program starts, so no paint goes unheard.
class MapWatcher {
public:
    explicit MapWatcher(const std::string& display) : m_display(XOpenDisplay(display.c_str()))
    {
        if (!m_display) {
            m_error = "cannot open the X display " + display;
            return;
        }
        XSetErrorHandler(&MapWatcher::ReportError);
        int errorBase = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEventBase, &errorBase)) {
            m_error = "the X server " + display + " has no DAMAGE extension";
            return;
        }
        const Window root = DefaultRootWindow(m_display);
        XSelectInput(m_display, root, SubstructureNotifyMask);
        XDamageCreate(m_display, root, XDamageReportRawRectangles);
        XSync(m_display, False);
    }
    ~MapWatcher()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    // Why the watcher cannot watch; empty when it can.
    const std::string& Error() const { return m_error; }
    // Forgets what the server told so far.
    void Clear() { XSync(m_display, True); }
    // Waits until a top-level window titled `title` is mapped; the window, 0 after the ceiling.
    // Its area on the root is kept for WaitForPainted.
    Window WaitForMapped(const char* title)
    {
        Window mapped = 0;
        Wait([&](const XEvent& event) {
            if (event.type == MapNotify && Titled(event.xmap.window, title) && Place(event.xmap.window))
                mapped = event.xmap.window;
            return mapped != 0;
        });
        return mapped;
    }
    // Waits for the first damage on the root, since the window last returned by WaitForMapped
    // was mapped, that meets the window's area; false after the ceiling.
    bool WaitForPainted()
    {
        return Wait([&](const XEvent& event) {
            if (event.type != m_damageEventBase + XDamageNotify)
                return false;
            const XRectangle& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
            return area.x < m_place.x + m_place.width && m_place.x < area.x + area.width &&
                   area.y < m_place.y + m_place.height && m_place.y < area.y + area.height;
        });
    }

private:
    // A window may go between its report and a question about it: what that gives is ignored,
    // every other error is printed.
    static int ReportError(Display* display, XErrorEvent* error)
    {
        if (error->error_code == BadWindow || error->error_code == BadDrawable)
            return 0;
        char text[256] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "GuiStartBench: X error %s (request %d.%d)\n", text, error->request_code,
                     error->minor_code);
        return 0;
    }
    // Hears the server's events until `done` holds after one; false after the ceiling.
    template <class Done>
    bool Wait(Done done)
    {
        const uint64_t start = MonotonicClock::Milliseconds();
        while (MonotonicClock::Milliseconds() - start < kMapCeilingMs) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (done(event))
                    return true;
            }
            pollfd descriptor{ConnectionNumber(m_display), POLLIN, 0};
            poll(&descriptor, 1, 100);
        }
        return false;
    }
    bool Titled(Window window, const char* title)
    {
        char* name = nullptr;
        const bool same = XFetchName(m_display, window, &name) && name && std::strcmp(name, title) == 0;
        if (name)
            XFree(name);
        return same;
    }
    // Keeps the window's area on the root (a top-level window's place is in root coordinates);
    // false when the window is gone.
    bool Place(Window window)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes))
            return false;
        const int border = attributes.border_width;
        m_place = {attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border};
        return true;
    }

    struct Area {
        int x, y, width, height;
    };

    Display* m_display;
    std::string m_error;
    int m_damageEventBase = 0;
    Area m_place{};  // of the window last mapped, border included
};

struct Start {
    double mapped = -1;   // milliseconds from exec to the window mapped; negative when it did not map
    double painted = -1;  // to its first paint; negative when it was not painted
};

Start TimeToMapped(MapWatcher& watcher, const std::string& program, const char* title, const std::string& output)
{
    watcher.Clear();
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    Child child({program}, output);
    Start figures;
    const Window window = child.Started() ? watcher.WaitForMapped(title) : 0;
    if (window == 0)
        return figures;
    figures.mapped = since();
    if (watcher.WaitForPainted())
        figures.painted = since();
    return figures;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures {
    Start empty;
    Start settings;
};

// One run: `pairs` starts of each program, alternating which goes first.
Figures Run(MapWatcher& watcher, const Options& options, const std::string& outputs)
{
    std::vector<double> emptyMapped, emptyPainted, settingsMapped, settingsPainted;
    for (int pair = 0; pair < options.pairs; ++pair) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool emptyTurn = (pair + turn) % 2 == 0;
            const Start start = emptyTurn ? TimeToMapped(watcher, options.empty, kEmptyTitle, outputs + "/empty.out")
                                          : TimeToMapped(watcher, options.program, kSettingsTitle,
                                                         outputs + "/settings.out");
            if (start.mapped < 0 || start.painted < 0)
                return Figures{};
            (emptyTurn ? emptyMapped : settingsMapped).push_back(start.mapped);
            (emptyTurn ? emptyPainted : settingsPainted).push_back(start.painted);
        }
    }
    return Figures{{Median(emptyMapped), Median(emptyPainted)}, {Median(settingsMapped), Median(settingsPainted)}};
}

// The service of the build, until destroyed; waits until its board is open (for a client).
std::unique_ptr<Child> StartService(const std::string& outputs)
{
    auto service = std::make_unique<Child>(std::vector<std::string>{ZB_SERVICE_PROGRAM}, outputs + "/service.out");
    const uint64_t start = MonotonicClock::Milliseconds();
    while (service->Started() && MonotonicClock::Milliseconds() - start < 30000 &&
           CServerFinder::FindServerPort("127.0.0.1", ZBSDKGUID, 300) == 0) {
    }
    CZBSDK2Advanced client(nullptr);
    while (service->Started() && MonotonicClock::Milliseconds() - start < 30000) {
        if (client.ZBSDKGetBoardStatus(1) == ZB_BOARD_OPEN)
            return service;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

void Print(const char* mode, int run, const Figures& figures)
{
    if (figures.empty.mapped <= 0 || figures.settings.mapped < 0) {
        std::printf("  %-10s #%-3d a window did not map or was not painted\n", mode, run);
        return;
    }
    std::printf("  %-10s #%-3d mapped: empty %6.1f ms  settings %6.1f ms  ratio %5.2f   painted: empty %6.1f ms  "
                "settings %6.1f ms  ratio %5.2f\n",
                mode, run, figures.empty.mapped, figures.settings.mapped, figures.settings.mapped / figures.empty.mapped,
                figures.empty.painted, figures.settings.painted, figures.settings.painted / figures.empty.painted);
}

// Starts the program, lets it settle once mapped, and prints each thread's wake-ups per second
// over `seconds` (a thread that began or ended meanwhile counts from 0 or is left out).
void PrintWakeups(MapWatcher& watcher, const char* mode, const std::string& program, const char* title,
                  int seconds, const std::string& output)
{
    constexpr int kSettleMs = 4000;  // past the start-up discovery's 2 s and the first board list
    watcher.Clear();
    Child child({program}, output);
    if (!child.Started() || watcher.WaitForMapped(title) == 0) {
        std::printf("  %-10s %s: the window did not map\n", mode, title);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
    const std::map<std::string, long> before = zbtest::VoluntarySwitchesByThread(child.Pid());
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const std::map<std::string, long> after = zbtest::VoluntarySwitchesByThread(child.Pid());
    double total = 0;
    std::printf("  %-10s %s, wake-ups per second over %d s:\n", mode, title, seconds);
    for (const auto& thread : after) {
        const auto earlier = before.find(thread.first);
        const double perSecond = double(thread.second - (earlier == before.end() ? 0 : earlier->second)) / seconds;
        total += perSecond;
        std::printf("    %-24s %7.1f\n", thread.first.c_str(), perSecond);
    }
    std::printf("    %-24s %7.1f\n", "all threads", total);
}

// Enters the timed program's prefix (the folder above its bin folder) as the drivers' folder in
// the sandbox's settings, as its install does, so that it finds its catalogues; false with a
// message when the prefix holds none.
bool EnterInstallInformation(const std::string& program)
{
    std::error_code error;
    const std::filesystem::path prefix = std::filesystem::canonical(program, error).parent_path().parent_path();
    const std::filesystem::path tools = prefix / "Default Profiles and Layouts" / "AvailableTools-linux.xml";
    if (error || !std::filesystem::is_regular_file(tools)) {
        std::fprintf(stderr, "GuiStartBench: %s is missing (the settings program is timed as installed: "
                             "cmake --install <build folder>)\n",
                     tools.c_str());
        return false;
    }
    if (WritePreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information",
                              L"Drivers Directory", CAtlString(prefix.c_str()), L"") != kSettingsOk) {
        std::fprintf(stderr, "GuiStartBench: cannot enter the install information in the sandbox's settings\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 1;
    for (const std::string& program : {options.program, options.empty})
        if (access(program.c_str(), X_OK) != 0) {
            std::fprintf(stderr,
                         "GuiStartBench: cannot run %s (the settings program is timed as installed: "
                         "cmake --install <build folder>)\n",
                         program.c_str());
            return 1;
        }
    std::string refusal;
    if (NetNamespace::EnterOwnNetwork("10.9.9.9/32", refusal) != 0) {
        std::fprintf(stderr, "GuiStartBench: no network of its own: %s\n", refusal.c_str());
        return 1;
    }
    zbtest::TestSandbox sandbox;
    if (!EnterInstallInformation(options.program))
        return 1;
    zbtest::XvfbServer x;
    if (!x.Running()) {
        std::fprintf(stderr, "GuiStartBench: no X server: %s\n", x.Error().c_str());
        return 1;
    }
    setenv("DISPLAY", x.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    MapWatcher watcher(x.Display());
    if (!watcher.Error().empty()) {
        std::fprintf(stderr, "GuiStartBench: %s\n", watcher.Error().c_str());
        return 1;
    }
    const std::string outputs = sandbox.Root();
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::unique_ptr<SessionBus> bus;
    if (options.sessionBus) {
        bus = std::make_unique<SessionBus>(outputs);
        if (bus->Address().empty()) {
            std::fprintf(stderr, "GuiStartBench: the session bus did not start (%s/session-bus.address)\n",
                         outputs.c_str());
            return 1;
        }
    }
    const std::string busNote = bus ? "private session bus " + bus->Address() : std::string("no session bus");
    const zbtest::CControllerSimulator board(zbtest::QuickStandardProtocol2Profile(0x01), outputs);
    shelltest::EnterSimulatorBoard(board.LinkPath(), true);
    shelltest::WriteServiceInt("Board1", "IsProjected", 0);
    if (options.wakeupSeconds > 0) {
        std::printf("GuiStartBench: %s\n", busNote.c_str());
        {
            const std::unique_ptr<Child> service = StartService(outputs);
            if (!service) {
                std::fprintf(stderr, "GuiStartBench: the service did not start (%s/service.out)\n", outputs.c_str());
                return 1;
            }
            PrintWakeups(watcher, "service", options.empty, kEmptyTitle, options.wakeupSeconds, outputs + "/empty.out");
            PrintWakeups(watcher, "service", options.program, kSettingsTitle, options.wakeupSeconds,
                         outputs + "/settings.out");
        }
        PrintWakeups(watcher, "no service", options.program, kSettingsTitle, options.wakeupSeconds,
                     outputs + "/settings.out");
        return 0;
    }
    std::printf("GuiStartBench: exec to window mapped and to its first paint, median of %d alternated starts of each "
                "program per run\n"
                "  settings program %s\n  %s\n",
                options.pairs, options.program.c_str(), busNote.c_str());
    {
        const std::unique_ptr<Child> service = StartService(outputs);
        if (!service) {
            std::fprintf(stderr, "GuiStartBench: the service did not start (%s/service.out)\n", outputs.c_str());
            return 1;
        }
        for (int run = 1; run <= options.runs; ++run) {
            Print("service", run, Run(watcher, options, outputs));
            std::fflush(stdout);
        }
    }
    for (int run = 1; run <= options.runs; ++run) {
        Print("no service", run, Run(watcher, options, outputs));
        std::fflush(stdout);
    }
    return 0;
}
