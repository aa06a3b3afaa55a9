#include "XvfbFixture.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Eventually.h"
#include "NetNamespace.h"
#include "TestSandbox.h"

extern char** environ;

namespace zbtest {
namespace {

using Clock = std::chrono::steady_clock;

// The descriptor on which Xvfb writes its display number.
constexpr int kDisplayFd = 3;

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads the display number line from `fd` until the deadline; empty when none came.
std::string ReadDisplayNumber(int fd, Clock::time_point deadline)
{
    std::string number;
    while (number.find('\n') == std::string::npos) {
        pollfd ready = {fd, POLLIN, 0};
        if (poll(&ready, 1, MillisecondsLeft(deadline)) <= 0)
            return "";
        char chunk[32];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return "";
        number.append(chunk, static_cast<size_t>(n));
    }
    return number.substr(0, number.find('\n'));
}

// The last lines of a small log file, for an error message.
std::string Tail(const std::string& path)
{
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t kKept = 2000;
    return text.size() > kKept ? text.substr(text.size() - kKept) : text;
}

// The first connection the server takes before the deadline; null when none.
Display* FirstConnection(const std::string& display, Clock::time_point deadline)
{
    Display* connection = nullptr;
    Eventually(
        [&] {
            connection = XOpenDisplay(display.c_str());
            return connection != nullptr;
        },
        MillisecondsLeft(deadline));
    return connection;
}

// The numbered form: the first screen 1280x1024, further ones 1024x768 under Xinerama.
XvfbScreens DefaultScreens(int screens)
{
    XvfbScreens layout;
    for (int i = 0; i < screens; ++i)
        layout.sizes.push_back(i == 0 ? "1280x1024" : "1024x768");
    layout.xinerama = screens > 1;
    return layout;
}

// Display numbers of servers with private sockets: far above what -displayfd reaches on the machine.
constexpr int kPrivateDisplayFirst = 4000;
constexpr int kPrivateDisplayCount = 1000;

// A display number no other server on the machine uses, held by an advisory lock on a file of
// ours for as long as `held` stays open (the kernel's lock counts across pid namespaces, unlike
// the server's own lock files); -1 when every number is taken.
int TakePrivateDisplay(int& held)
{
    for (int n = kPrivateDisplayFirst; n < kPrivateDisplayFirst + kPrivateDisplayCount; ++n) {
        struct stat serverLock;
        if (stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &serverLock) == 0)
            continue;
        const std::string path = "/tmp/.zb-xvfb-" + std::to_string(n) + ".lock";
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            held = fd;
            return n;
        }
        close(fd);
    }
    return -1;
}

}  // namespace

XvfbServer::XvfbServer(int timeoutMs, int screens)
    : XvfbServer(DefaultScreens(screens), timeoutMs)
{
}

XvfbServer::XvfbServer(const XvfbScreens& screens, int timeoutMs)
{
    if (!Start(timeoutMs, screens))
        Stop();
}

XvfbServer::~XvfbServer()
{
    Stop();
}

bool XvfbServer::Start(int timeoutMs, const XvfbScreens& screens)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Inside the namespaces of a service test the server's lock files in the shared /tmp would
    // clash (their process ids mean nothing across pid namespaces), so those servers run without
    // them; but each still needs a number of its own on the machine: the server compiles a keymap
    // into "/tmp/server-<number>.xkm", and two servers of one number read each other's halves.
    const bool privateSockets = NetNamespace::InsideProgramNamespace() && geteuid() == 0;
    const int privateNumber = privateSockets ? TakePrivateDisplay(m_displayLock) : -1;
    if (privateSockets && privateNumber < 0) {
        m_error = "no free display number for a private Xvfb";
        return false;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        m_error = "pipe failed";
        return false;
    }
    // Keep the write end away from the number the child expects, so that dup2 makes a fresh,
    // inheritable copy there.
    const int writeFd = fcntl(pipeFds[1], F_DUPFD_CLOEXEC, kDisplayFd + 1);
    close(pipeFds[1]);

    const std::string log = SandboxPath("xvfb.log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeFd, kDisplayFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // -terminate: the server ends when its last client (the keeper at the latest) goes.
    std::vector<std::string> args = {"Xvfb"};
    if (privateSockets)
        args.push_back(":" + std::to_string(privateNumber));
    args.insert(args.end(), {"-displayfd", "3"});
    for (size_t i = 0; i < screens.sizes.size(); ++i)
        args.insert(args.end(), {"-screen", std::to_string(i), screens.sizes[i] + "x" + std::to_string(screens.depth)});
    // Without RandR, clients take the screens from Xinerama.
    if (screens.xinerama && screens.sizes.size() > 1)
        args.insert(args.end(), {"+xinerama", "-extension", "RANDR"});
    args.insert(args.end(), {"-nolisten", "tcp", "-terminate"});
    if (privateSockets)
        args.push_back("-nolock");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(writeFd);
    if (spawned != 0) {
        m_pid = -1;
        close(pipeFds[0]);
        m_error = "cannot start Xvfb (is the xvfb package installed?)";
        return false;
    }
    const std::string number = ReadDisplayNumber(pipeFds[0], deadline);
    close(pipeFds[0]);
    if (number.empty()) {
        m_error = "Xvfb reported no display number in time; its log " + log + " says:\n" + Tail(log);
        return false;
    }
    m_display = ":" + number;
    m_keeper = FirstConnection(m_display, deadline);
    if (!m_keeper) {
        m_error = "Xvfb on " + m_display + " took no connection in time";
        m_display.clear();
        return false;
    }
    return true;
}

void XvfbServer::Stop()
{
    if (m_keeper)
        XCloseDisplay(m_keeper);
    m_keeper = nullptr;
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        if (!Eventually([this] { return waitpid(m_pid, nullptr, WNOHANG) != 0; }, 5000)) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    m_pid = -1;
    m_display.clear();
    // The number is free again only once its server is gone.
    if (m_displayLock >= 0)
        close(m_displayLock);
    m_displayLock = -1;
}

std::unique_ptr<XvfbServer> XvfbTest::s_server;
std::string XvfbTest::s_previousDisplay;
bool XvfbTest::s_hadDisplay = false;

void XvfbTest::SetUpTestSuite()
{
    SetUpTestSuite(1);
}

void XvfbTest::SetUpTestSuite(int screens)
{
    SetUpTestSuite(DefaultScreens(screens));
}

void XvfbTest::SetUpTestSuite(const XvfbScreens& screens)
{
    const char* previous = std::getenv("DISPLAY");
    s_hadDisplay = previous != nullptr;
    s_previousDisplay = previous ? previous : "";
    s_server = std::make_unique<XvfbServer>(screens);
    if (s_server->Running())
        setenv("DISPLAY", s_server->Display().c_str(), 1);
}

void XvfbTest::TearDownTestSuite()
{
    s_server.reset();
    if (s_hadDisplay)
        setenv("DISPLAY", s_previousDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

::testing::AssertionResult XvfbTest::ServerRunning()
{
    if (s_server && s_server->Running())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (s_server ? s_server->Error() : "no server");
}

void XvfbTest::SetUp()
{
    ASSERT_TRUE(ServerRunning());
}

const XvfbServer& XvfbTest::Server()
{
    return *s_server;
}

}  // namespace zbtest
