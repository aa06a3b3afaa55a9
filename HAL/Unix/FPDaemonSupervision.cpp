#include "FPDaemonSupervision.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "CDeviceRoots.h"
#include "CNamedPipePort.h"
#include "CThreadBase.h"
#include "IDeviceClock.h"
#include "IProcessStarter.h"
#include "IZBConnection.h"
#include "ProcessTable.h"

std::atomic<int> daemonPID_G{-1};

namespace {

const char* const kDaemonPath = "/usr/sbin/fpdervel_daemon";
const char* const kDaemonName = "fpdervel_daemon";
const char* const kDriverName = "fpdervel";
constexpr int kMaxStarts = 4;
constexpr uint64_t kPipeRemovalPauseMs = 1000;
constexpr uint64_t kStartPauseMs = 3000;
constexpr unsigned long kReapPollMs = 100;

std::string PipePath(const char* direction)
{
    return std::string("/tmp") + "/" + kDriverName + "0" + direction;
}

bool IsDaemonRunning()
{
    return FindOwnProcessByExecutable(DeviceRootsSeam::Current().Resolve(kDaemonPath)) >= 0;
}

// Whether the child has ended; an ended child is reaped.
bool HasEnded(pid_t pid)
{
    int status = 0;
    const pid_t result = waitpid(pid, &status, WNOHANG);
    return result == pid || (result < 0 && errno == ECHILD);
}

// Removes the FIFOs a former daemon left in /tmp; other entries stay.
void RemoveStalePipes()
{
    const std::string folder = DeviceRootsSeam::Current().Resolve("/tmp");
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(directory)) {
        if (std::strncmp(entry->d_name, kDriverName, std::strlen(kDriverName)) != 0)
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat status;
        if (lstat(path.c_str(), &status) == 0 && CNamedPipePort::IsTrustedPipe(status))
            stale.push_back(path);
    }
    closedir(directory);
    for (const std::string& path : stale)
        unlink(path.c_str());
}

// The one supervision of the process.
class CDaemonSupervisor {
public:
    static CDaemonSupervisor& Instance()
    {
        static CDaemonSupervisor supervisor;
        return supervisor;
    }

    ~CDaemonSupervisor() { Stop(); }

    // checkFPdaemonRunning; `fromSupervision` keeps the supervised connection as it is.
    bool Check(IZBConnection* connection, bool fromSupervision);
    void Forget(IZBConnection* connection);
    void Stop();

private:
    class CMonitorThread : public CThreadBase {
    public:
        explicit CMonitorThread(CDaemonSupervisor& owner) : m_owner(owner) {}
        ~CMonitorThread() override
        {
            Stop();
            Join();
        }
        int Run() override
        {
            m_owner.Supervise(GetStopEvent().GetNativeEvent());
            return 0;
        }

    private:
        CDaemonSupervisor& m_owner;
    };

    bool StartDaemon(int& starts, IZBConnection* connection, bool fromSupervision);
    // Takes a started daemon under supervision, starting the thread when none runs.
    void Watch(pid_t pid, IZBConnection* connection, bool fromSupervision);
    // The thread's body: waits for the daemon to end, restarts it around the connection.
    void Supervise(tagLINUX_EVENT_HANDLE* stopEvent);
    // False when the supervision is asked to stop first.
    bool WaitForEnd(pid_t pid, tagLINUX_EVENT_HANDLE* stopEvent);
    pid_t SupervisedPid();
    // Runs `action` on the supervised connection, when there still is one.
    template <class Action>
    void WithConnection(Action action);

    std::mutex m_checkLock;       // one daemon check at a time
    std::mutex m_connectionLock;  // held while the supervision uses the connection; before m_lock
    std::mutex m_lock;            // guards the members below
    pid_t m_pid = -1;             // the daemon started last
    IZBConnection* m_connection = nullptr;
    std::unique_ptr<CMonitorThread> m_thread;
    bool m_threadActive = false;
};

bool CDaemonSupervisor::Check(IZBConnection* connection, bool fromSupervision)
{
    std::lock_guard<std::mutex> guard(m_checkLock);
    int starts = 0;
    for (;;) {
        if (IsDaemonRunning())
            return true;
        if (starts == kMaxStarts || !StartDaemon(starts, connection, fromSupervision))
            return false;
    }
}

bool CDaemonSupervisor::StartDaemon(int& starts, IZBConnection* connection, bool fromSupervision)
{
    IDeviceClock& clock = DeviceClockSeam::Current();
    RemoveStalePipes();
    clock.SleepMs(kPipeRemovalPauseMs);
    std::fprintf(stderr, "checkFPdaemonRunning pipes rm done\n");

    std::string node;
    if (!FindFPDriverNode(node))
        return false;
    const std::string instance = node.substr(node.find(kDriverName) + std::strlen(kDriverName));
    std::fprintf(stderr, "checkFPdaemonRunning daemon launching\n");
    const pid_t pid = ProcessStarterSeam::Current().Start(DeviceRootsSeam::Current().Resolve(kDaemonPath),
                                                          {kDaemonName, "/instanceid" + instance});
    if (pid < 0)
        return false;
    ++starts;
    std::fprintf(stderr, "\n   checkFPdaemonRunning MONITOR launched ------------with pid%i------------\n", pid);
    clock.SleepMs(kStartPauseMs);
    if (!HasEnded(pid))
        Watch(pid, connection, fromSupervision);
    return true;
}

void CDaemonSupervisor::Watch(pid_t pid, IZBConnection* connection, bool fromSupervision)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pid = pid;
    daemonPID_G = pid;
    if (!fromSupervision)
        m_connection = connection;
    if (m_threadActive)
        return;
    m_thread.reset();  // joins a supervision that has ended
    m_thread = std::make_unique<CMonitorThread>(*this);
    m_threadActive = true;
    try {
        m_thread->Start();
    } catch (...) {
        m_threadActive = false;
        m_thread.reset();
    }
}

pid_t CDaemonSupervisor::SupervisedPid()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pid;
}

template <class Action>
void CDaemonSupervisor::WithConnection(Action action)
{
    std::lock_guard<std::mutex> busy(m_connectionLock);
    IZBConnection* connection;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        connection = m_connection;
    }
    if (connection)
        action(*connection);
}

bool CDaemonSupervisor::WaitForEnd(pid_t pid, tagLINUX_EVENT_HANDLE* stopEvent)
{
    while (!HasEnded(pid)) {
        if (CThreadBase::WaitForEvents(&stopEvent, 1, kReapPollMs) == 0)
            return false;
    }
    return true;
}

void CDaemonSupervisor::Supervise(tagLINUX_EVENT_HANDLE* stopEvent)
{
    pid_t pid = SupervisedPid();
    for (;;) {
        std::fprintf(stderr, "Monitor thread started...on pid=%i\n", pid);
        daemonPID_G = pid;
        if (!WaitForEnd(pid, stopEvent))
            break;
        WithConnection([](IZBConnection& connection) {
            std::fprintf(stderr, "Monitor thread -----DAEMON EXITS------ CalvennePort open %i\n",
                         connection.IsOpen() ? 1 : 0);
        });
        daemonPID_G = -1;
        WithConnection([](IZBConnection& connection) { connection.Close(); });
        Check(nullptr, true);
        WithConnection([](IZBConnection& connection) {
            std::fprintf(stderr, "Monitor thread m_CalvennePort open %i\n", connection.IsOpen() ? 1 : 0);
            connection.Open();
        });
        std::fprintf(stderr, "monitorRestartDaemonThread exits----------------------------\n");
        const pid_t next = SupervisedPid();
        if (next == pid)
            break;  // no new daemon was started: nothing left to supervise
        pid = next;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_threadActive = false;
}

void CDaemonSupervisor::Forget(IZBConnection* connection)
{
    std::lock_guard<std::mutex> busy(m_connectionLock);
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_connection == connection)
        m_connection = nullptr;
}

void CDaemonSupervisor::Stop()
{
    std::unique_ptr<CMonitorThread> thread;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        thread = std::move(m_thread);
    }
    thread.reset();  // stops and joins
    std::lock_guard<std::mutex> guard(m_lock);
    m_threadActive = false;
    daemonPID_G = -1;
}

}  // namespace

CAtlStringA GetFPDevicePipeNames()
{
    return CAtlStringA((PipePath("-tl-in") + "^" + PipePath("-tl-out")).c_str());
}

bool FindFPDriverNode(std::string& name)
{
    DIR* directory = opendir(DeviceRootsSeam::Current().Resolve("/dev").c_str());
    if (!directory)
        return false;
    std::fprintf(stderr, "open directory: /dev\n");
    bool found = false;
    while (const dirent* entry = readdir(directory)) {
        std::fprintf(stderr, " found in /dev -> %s\n", entry->d_name);
        if (std::strstr(entry->d_name, kDriverName)) {
            name = entry->d_name;
            found = true;
            break;
        }
    }
    closedir(directory);
    return found;
}

bool checkFPdaemonRunning(IZBConnection* connection)
{
    return CDaemonSupervisor::Instance().Check(connection, false);
}

void ForgetFPdaemonConnection(IZBConnection* connection)
{
    CDaemonSupervisor::Instance().Forget(connection);
}

void StopFPdaemonSupervision()
{
    CDaemonSupervisor::Instance().Stop();
}
