#include "SimulatorLine.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zbtest {

namespace {

struct RateEntry {
    speed_t speed;
    int rate;
};

constexpr RateEntry kRates[] = {
    {B1200, 1200},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},
    {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200},
};

// How long one byte of a byte-wise write waits for the host to read it.
constexpr int kByteReadWaitMs = 20;
constexpr int kPollSliceMs = 50;

}  // namespace

CSimulatorLine::CSimulatorLine(const std::string& folder, const std::string& name)
    : m_link(folder + "/" + name)
{
    if (symlink(m_pty.DevicePath().c_str(), m_link.c_str()) != 0)
        throw std::runtime_error("simulator: cannot link " + m_link + ": " + std::strerror(errno));
}

CSimulatorLine::~CSimulatorLine()
{
    unlink(m_link.c_str());
}

int CSimulatorLine::HostRate() const
{
    termios attributes;
    if (!m_pty.DeviceAttributes(&attributes))
        return 0;
    const speed_t speed = cfgetospeed(&attributes);
    for (const RateEntry& entry : kRates) {
        if (entry.speed == speed)
            return entry.rate;
    }
    return 0;
}

bool CSimulatorLine::Write(const std::vector<uint8_t>& bytes, WriteMode mode, const std::atomic<bool>& stop)
{
    if (mode != WriteMode::kByteWise)
        return WriteAll(bytes.data(), bytes.size(), stop);
    for (const uint8_t& byte : bytes) {
        if (!WriteAll(&byte, 1, stop))
            return false;
        WaitHostRead(stop);
    }
    return true;
}

std::vector<uint8_t> CSimulatorLine::Read()
{
    std::vector<uint8_t> bytes;
    uint8_t chunk[512];
    for (;;) {
        const ssize_t n = read(m_pty.ControllerFd(), chunk, sizeof chunk);
        if (n > 0) {
            bytes.insert(bytes.end(), chunk, chunk + n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return bytes;
    }
}

bool CSimulatorLine::WriteAll(const uint8_t* bytes, size_t count, const std::atomic<bool>& stop)
{
    size_t sent = 0;
    while (sent < count) {
        const ssize_t n = write(m_pty.ControllerFd(), bytes + sent, count - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        if (stop)
            return false;
        pollfd entry{m_pty.ControllerFd(), POLLOUT, 0};
        poll(&entry, 1, kPollSliceMs);
    }
    return true;
}

void CSimulatorLine::WaitHostRead(const std::atomic<bool>& stop)
{
    // The host reads the device side, which this side cannot poll for: look at its queue.
    timespec slice{0, 200 * 1000};
    for (int waited = 0; waited < kByteReadWaitMs * 5 && !stop && m_pty.DeviceQueued() > 0; ++waited)
        nanosleep(&slice, nullptr);
}

}  // namespace zbtest
