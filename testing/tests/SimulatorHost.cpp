#include "SimulatorHost.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

namespace zbtest {

namespace {

speed_t SpeedOf(int rate)
{
    switch (rate) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    default: return B0;
    }
}

}  // namespace

SimulatorHost::SimulatorHost(const std::string& path, int rate) : m_path(path), m_rate(rate)
{
    Open();
}

SimulatorHost::~SimulatorHost()
{
    if (m_fd >= 0)
        close(m_fd);
}

void SimulatorHost::Open()
{
    m_fd = open(m_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        ADD_FAILURE() << "cannot open " << m_path;
        return;
    }
    SetRate(m_rate);
}

void SimulatorHost::SetRate(int rate)
{
    m_rate = rate;
    termios attributes;
    if (tcgetattr(m_fd, &attributes) != 0) {
        ADD_FAILURE() << "no attributes on " << m_path;
        return;
    }
    cfmakeraw(&attributes);
    cfsetspeed(&attributes, SpeedOf(rate));
    if (tcsetattr(m_fd, TCSANOW, &attributes) != 0)
        ADD_FAILURE() << "cannot set rate " << rate;
}

void SimulatorHost::Reopen()
{
    close(m_fd);
    Open();
}

void SimulatorHost::Send(const Bytes& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = write(m_fd, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        pollfd entry{m_fd, POLLOUT, 0};
        if (poll(&entry, 1, 1000) <= 0) {
            ADD_FAILURE() << "cannot write to " << m_path;
            return;
        }
    }
}

bool SimulatorHost::ReceiveUntil(const std::function<bool(const Bytes&)>& done, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done(m_received)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{m_fd, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(left)) <= 0)
            continue;
        uint8_t chunk[512];
        const ssize_t n = read(m_fd, chunk, sizeof chunk);
        if (n > 0)
            m_received.insert(m_received.end(), chunk, chunk + n);
    }
    return true;
}

bool SimulatorHost::Heard(const Bytes& sequence, int timeoutMs)
{
    return ReceiveUntil(
        [&](const Bytes& received) {
            return std::search(received.begin(), received.end(), sequence.begin(), sequence.end()) != received.end();
        },
        timeoutMs);
}

}  // namespace zbtest
