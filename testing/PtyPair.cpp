#include "PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zbtest {

namespace {

int64_t NowMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits until `fd` is readable or `timeoutMs` passes; true when readable.
bool WaitReadable(int fd, int64_t timeoutMs)
{
    pollfd entry{fd, POLLIN, 0};
    const int64_t deadline = NowMs() + timeoutMs;
    for (;;) {
        const int64_t left = deadline - NowMs();
        if (left < 0)
            return false;
        const int ready = poll(&entry, 1, static_cast<int>(left));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

}  // namespace

PtyPair::PtyPair()
{
    m_controller = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_controller < 0 || grantpt(m_controller) != 0 || unlockpt(m_controller) != 0)
        throw std::runtime_error(std::string("pty: cannot open a pair: ") + std::strerror(errno));
    char name[128];
    if (ptsname_r(m_controller, name, sizeof name) != 0)
        throw std::runtime_error("pty: no device name");
    m_devicePath = name;
    m_device = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_device < 0)
        throw std::runtime_error("pty: cannot open " + m_devicePath);
    termios raw;
    if (tcgetattr(m_device, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(m_device, TCSANOW, &raw);
    }
    fcntl(m_controller, F_SETFL, fcntl(m_controller, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair()
{
    if (m_device >= 0)
        close(m_device);
    if (m_controller >= 0)
        close(m_controller);
}

bool PtyPair::Send(const std::vector<uint8_t>& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = write(m_controller, bytes.data() + sent, bytes.size() - sent);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd entry{m_controller, POLLOUT, 0};
            poll(&entry, 1, 100);
            continue;
        }
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::vector<uint8_t> PtyPair::Receive(size_t count, int timeoutMs)
{
    std::vector<uint8_t> bytes;
    const int64_t deadline = NowMs() + timeoutMs;
    while (bytes.size() < count && WaitReadable(m_controller, deadline - NowMs())) {
        uint8_t chunk[256];
        const size_t want = std::min(sizeof chunk, count - bytes.size());
        const ssize_t n = read(m_controller, chunk, want);
        if (n > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

std::vector<uint8_t> PtyPair::ReceiveUntilQuiet(int timeoutMs, int quietMs)
{
    std::vector<uint8_t> bytes;
    const int64_t deadline = NowMs() + timeoutMs;
    for (;;) {
        const int64_t left = deadline - NowMs();
        if (!WaitReadable(m_controller, bytes.empty() ? left : std::min<int64_t>(quietMs, left)))
            break;
        uint8_t chunk[256];
        const ssize_t n = read(m_controller, chunk, sizeof chunk);
        if (n > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

bool PtyPair::DeviceAttributes(termios* attributes) const
{
    return tcgetattr(m_device, attributes) == 0;
}

size_t PtyPair::DeviceQueued() const
{
    int queued = 0;
    return ioctl(m_device, TIOCINQ, &queued) == 0 && queued > 0 ? static_cast<size_t>(queued) : 0;
}

}  // namespace zbtest
