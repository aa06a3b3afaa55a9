#include "ForeignUserPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace zbtest {

namespace {

// The report: three flag bytes ('0'/'1'), then what the server sent.
constexpr size_t kFlags = 3;
constexpr size_t kMaxReceived = 4096;

// Switches the calling (only) thread of the child to `id` for user, group and no groups.
bool SwitchUser(uid_t id)
{
    return syscall(SYS_setgroups, 0, nullptr) == 0 && syscall(SYS_setresgid, id, id, id) == 0 &&
           syscall(SYS_setresuid, id, id, id) == 0;
}

int ConnectLoopback(unsigned short port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd != -1 && connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0)
        return fd;
    if (fd != -1)
        close(fd);
    return -1;
}

// Reads until the server closes or `readMs` pass; whether it closed. Only system calls: the
// child of a threaded process must not allocate.
bool ReadUntilClosed(int fd, int readMs, char* received, size_t* count)
{
    for (int left = readMs; left > 0; left -= 10) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 10) <= 0)
            continue;
        char scratch[512];
        const ssize_t got = read(fd, scratch, sizeof scratch);
        if (got <= 0)
            return got == 0 || errno == ECONNRESET;
        for (ssize_t i = 0; i < got && *count < kMaxReceived; ++i)
            received[(*count)++] = scratch[i];
    }
    return false;
}

void WriteAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t wrote = write(fd, data, length);
        if (wrote <= 0 && errno != EINTR)
            return;
        if (wrote > 0) {
            data += wrote;
            length -= static_cast<size_t>(wrote);
        }
    }
}

[[noreturn]] void RunChild(int report, unsigned short port, ForeignUserPeer::Mode mode, int readMs, uid_t id)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    static char message[kFlags + kMaxReceived];
    size_t count = 0;
    message[0] = message[1] = message[2] = '0';
    if (SwitchUser(id)) {
        message[0] = '1';
        const int fd = ConnectLoopback(port);
        if (fd != -1) {
            message[1] = '1';
            if (mode == ForeignUserPeer::kReadUntilClosed && ReadUntilClosed(fd, readMs, message + kFlags, &count))
                message[2] = '1';
            close(fd);
        }
    }
    WriteAll(report, message, kFlags + count);
    _exit(0);
}

}  // namespace

bool ForeignUserPeer::CanSwitchUser()
{
    return geteuid() == 0;
}

ForeignUserPeer::ForeignUserPeer(unsigned short port, Mode mode, int readMs, uid_t id)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        close(ends[0]);
        RunChild(ends[1], port, mode, readMs, id);
    }
    close(ends[1]);
    if (m_pid == -1)
        close(ends[0]);
    else
        m_report = ends[0];
}

ForeignUserPeer::~ForeignUserPeer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_report != -1)
        close(m_report);
}

ForeignUserPeer::Report ForeignUserPeer::Wait(int timeoutMs)
{
    Report report;
    std::string bytes;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_report != -1) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd entry{m_report, POLLIN, 0};
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            return report;
        char chunk[1024];
        const ssize_t got = read(m_report, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    if (m_pid > 0 && waitpid(m_pid, nullptr, 0) == m_pid)
        m_pid = -1;
    if (bytes.size() < kFlags)
        return report;
    report.switched = bytes[0] == '1';
    report.connected = bytes[1] == '1';
    report.closedByServer = bytes[2] == '1';
    report.received = bytes.substr(kFlags);
    return report;
}

}  // namespace zbtest
