#include "ServiceProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "CAtlStringA.h"
#include "CServerFinder.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ProcStat.h"
#include "SettingsStore.h"
#include "TestSandbox.h"
#include "ZBSDKGUID.h"

extern char** environ;

namespace zbtest {

namespace {

constexpr int kMachineScope = 0;
const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const char kServiceName[] = "ZENTABoardService";

CAtlString Wide(const std::string& text)
{
    return CAtlString(text.c_str());
}

// The X keyboard library that Qt's X11 platform loads reads past a string it duplicates; the
// program has no suppression of its own, so the sanitizer gets it through its options.
std::string SanitizerOptions()
{
    const std::string suppressions = SandboxPath("service-asan.supp");
    std::ofstream(suppressions) << "interceptor_via_lib:libxkbcommon-x11.so\n";
    const char* inherited = std::getenv("ASAN_OPTIONS");
    return std::string(inherited && *inherited ? inherited : "detect_leaks=1") + ":suppressions=" + suppressions;
}

// This process's environment with `overrides` (NAME=value) in place of the same names.
std::vector<std::string> Environment(const std::vector<std::string>& overrides)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        bool replaced = false;
        for (const std::string& override : overrides)
            replaced = replaced || variable.compare(0, override.find('=') + 1, override, 0, override.find('=') + 1) == 0;
        if (!replaced)
            variables.push_back(variable);
    }
    variables.insert(variables.end(), overrides.begin(), overrides.end());
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the program with its output in `output`, in a process group of its own when `ownGroup`.
// The child is killed when the thread that started it ends, so a test process that dies (a
// timeout kills it) leaves no program behind.
pid_t Spawn(std::vector<std::string> arguments, std::vector<std::string> environment, const std::string& output,
            bool ownGroup = false)
{
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid < 0 ? -1 : pid;
    // The child: only calls that are safe after fork in a process with threads.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent || (ownGroup && setpgid(0, 0) != 0))
        _exit(127);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0 || dup2(in, STDIN_FILENO) < 0)
        _exit(127);
    if (out > STDERR_FILENO)
        close(out);
    if (in > STDERR_FILENO)
        close(in);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

}  // namespace

std::string PrepareDriversFolder()
{
    const std::string drivers = SandboxPath("drivers");
    mkdir(drivers.c_str(), 0700);
    mkdir((drivers + "/bin").c_str(), 0700);
    WritePreferenceString(kMachineScope, kInstallInformation, L"Drivers Directory", Wide(drivers), CAtlString());
    return drivers + "/bin/" + kServiceName + ".log";
}

ServiceProcess::ServiceProcess(const std::vector<std::string>& arguments, const std::string& display)
    : ServiceProcess(ZB_SERVICE_PROGRAM, arguments, display)
{
}

ServiceProcess::ServiceProcess(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& display)
{
    if (!NetNamespace::InsideProgramNamespace()) {
        ADD_FAILURE() << "the service program is started only inside the test's own process id namespace "
                         "(RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN): here its \"-stop\" would end other tests' services";
        return;
    }
    static int started = 0;
    m_outputPath = SandboxPath(program.substr(program.rfind('/') + 1) + "-" + std::to_string(++started) + ".out");
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    m_pid = Spawn(argv,
                  Environment({"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=" + SanitizerOptions()}),
                  m_outputPath);
}

ServiceProcess::~ServiceProcess()
{
    if (Running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
        Ended();
    }
}

void ServiceProcess::Ended()
{
    m_bEnded = true;
    // A program ended by a signal could not remove its shared memory; one that exited did so
    // itself (or its test sees that it did not).
    if (WIFSIGNALED(m_status))
        RemoveSharedMemoryOf(m_pid);
}

int ServiceProcess::Wait(int timeoutMs)
{
    Eventually([this] { return !Running(); }, timeoutMs);
    if (!m_bEnded)
        return kStillRunning;
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : kSignalled;
}

bool ServiceProcess::Running()
{
    if (m_pid <= 0 || m_bEnded)
        return false;
    if (waitpid(m_pid, &m_status, WNOHANG) == m_pid)
        Ended();
    return !m_bEnded;
}

void ServiceProcess::Signal(int signalNumber)
{
    if (Running())
        kill(m_pid, signalNumber);
}

bool ServiceProcess::Pause(int timeoutMs)
{
    Signal(SIGSTOP);
    const std::string tasks = "/proc/" + std::to_string(m_pid) + "/task";
    return zbtest::Eventually(
        [&] {
            DIR* folder = opendir(tasks.c_str());
            if (!folder)
                return false;
            bool stopped = true;
            while (const dirent* entry = readdir(folder)) {
                if (entry->d_name[0] == '.')
                    continue;
                const std::optional<ProcStat> stat = ReadProcStat(tasks + "/" + entry->d_name + "/stat");
                stopped = stopped && stat && stat->state == 'T';
            }
            closedir(folder);
            return stopped;
        },
        timeoutMs);
}

std::string ServiceProcess::Output() const
{
    return ReadFile(m_outputPath);
}

Namesake::Namesake()
{
    // The name is the shell's $0, so it stands on the command line; two commands keep the shell.
    m_pid = Spawn({"/bin/sh", "-c", "sleep 60; true", kServiceName}, Environment({}), "/dev/null", true);
}

Namesake::~Namesake()
{
    if (m_pid <= 0)
        return;
    kill(-m_pid, SIGKILL);
    // The shell, and its sleep too where this process took it over (the first process of a
    // process id namespace takes the orphans in it).
    while (waitpid(-m_pid, nullptr, 0) > 0) {
    }
}

bool Namesake::Running()
{
    return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0;
}

unsigned short DiscoverServicePort(unsigned long timeoutMs)
{
    return CServerFinder::FindServerPort("127.0.0.1", ZBSDKGUID, timeoutMs);
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

void ServiceProgramTest::Prepare()
{
    m_x = std::make_unique<XvfbServer>(m_xScreens);
    ASSERT_TRUE(m_x->Running()) << m_x->Error();
    m_logPath = PrepareDriversFolder();
}

std::unique_ptr<ServiceProcess> ServiceProgramTest::Start(const std::vector<std::string>& arguments)
{
    auto service = std::make_unique<ServiceProcess>(arguments, m_x->Display());
    EXPECT_TRUE(service->Started());
    return service;
}

void ServiceProgramTest::WaitUntilUp(ServiceProcess& service, size_t starts)
{
    ASSERT_TRUE(Eventually(
        [&] { return Count(Log(), "ZBSDK: Port number") >= starts || !service.Running(); }, kStartTimeMs))
        << Log();
    ASSERT_TRUE(service.Running()) << service.Output() << Log();
}

std::string ServiceProgramTest::Log() const
{
    return ReadFile(m_logPath);
}

bool ServiceProgramTest::LoggedWithin(const std::string& part, int timeoutMs) const
{
    return Eventually([&] { return Count(Log(), part) > 0; }, timeoutMs);
}

}  // namespace zbtest
