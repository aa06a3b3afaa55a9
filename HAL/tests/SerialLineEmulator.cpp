#include "SerialLineEmulator.h"

#include <sys/ioctl.h>

#include <cerrno>
#include <string>

#include "BaudRates.h"

namespace {
// Control flags a pty does not hold: it keeps 8 data bits without parity, and refuses a request
// for others that changes nothing else.
constexpr tcflag_t kDroppedByPty = CSIZE | PARENB | PARODD;
}

int CSerialLineEmulator::Open(const char* path, int flags)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lastOpenFlags = flags;
    }
    return SystemDeviceIO().Open(path, flags);
}

int CSerialLineEmulator::Close(int fd)
{
    return SystemDeviceIO().Close(fd);
}

ssize_t CSerialLineEmulator::Read(int fd, void* buffer, size_t length)
{
    return SystemDeviceIO().Read(fd, buffer, length);
}

ssize_t CSerialLineEmulator::Write(int fd, const void* data, size_t length)
{
    return SystemDeviceIO().Write(fd, data, length);
}

int CSerialLineEmulator::Ioctl(int fd, unsigned long request, void* argument)
{
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_ioctlCalls;
    int* bits = static_cast<int*>(argument);
    switch (request) {
    case TIOCMGET:
        *bits = (m_line.dtr ? TIOCM_DTR : 0) | (m_line.rts ? TIOCM_RTS : 0) | m_modemInputs;
        return 0;
    case TIOCMBIS:
    case TIOCMBIC: {
        const bool set = request == TIOCMBIS;
        if (*bits & TIOCM_DTR) {
            m_line.dtr = set;
            RecordLocked(set ? "DTR+" : "DTR-");
        }
        if (*bits & TIOCM_RTS) {
            m_line.rts = set;
            RecordLocked(set ? "RTS+" : "RTS-");
        }
        return 0;
    }
    case TIOCSBRK:
    case TIOCCBRK:
        m_line.breakOn = request == TIOCSBRK;
        RecordLocked(m_line.breakOn ? "BRK+" : "BRK-");
        return 0;
    default:
        return SystemDeviceIO().Ioctl(fd, request, argument);
    }
}

int CSerialLineEmulator::GetAttributes(int fd, termios* attributes)
{
    const int result = SystemDeviceIO().GetAttributes(fd, attributes);
    std::lock_guard<std::mutex> guard(m_lock);
    if (result == 0 && m_haveApplied && !m_readsBackAsPty)
        attributes->c_cflag = (attributes->c_cflag & ~kDroppedByPty) | (m_applied.c_cflag & kDroppedByPty);
    return result;
}

int CSerialLineEmulator::SetAttributes(int fd, int when, const termios* attributes)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        int rate = 0;
        if (m_refusedRate != 0 && SpeedToBaudRate(cfgetospeed(attributes), &rate) && rate == m_refusedRate) {
            ++m_setAttributesCalls;
            RecordLocked("REFUSED " + std::to_string(rate));
            errno = EINVAL;
            return -1;
        }
    }
    termios held = *attributes;
    held.c_cflag = (held.c_cflag & ~kDroppedByPty) | CS8;
    const int result = SystemDeviceIO().SetAttributes(fd, when, &held);
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_setAttributesCalls;
    if (result != 0)
        return result;
    m_haveApplied = true;
    m_applied = *attributes;
    m_appliedWhen = when;
    SpeedToBaudRate(cfgetospeed(attributes), &m_line.rate);
    switch (attributes->c_cflag & CSIZE) {
    case CS5: m_line.byteSize = 5; break;
    case CS6: m_line.byteSize = 6; break;
    case CS7: m_line.byteSize = 7; break;
    default: m_line.byteSize = 8; break;
    }
    m_line.parity = (attributes->c_cflag & PARENB) ? ((attributes->c_cflag & PARODD) ? 1 : 2) : 0;
    m_line.stopBits = (attributes->c_cflag & CSTOPB) ? 2 : 0;
    RecordLocked("LINE " + Text(m_line));
    return result;
}

int CSerialLineEmulator::Flow(int fd, int action)
{
    return SystemDeviceIO().Flow(fd, action);
}

int CSerialLineEmulator::FlushQueues(int fd, int queues)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        RecordLocked("FLUSH");
    }
    return SystemDeviceIO().FlushQueues(fd, queues);
}

CSerialLineEmulator::LineState CSerialLineEmulator::Line() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_line;
}

std::string CSerialLineEmulator::LineText() const
{
    return Text(Line());
}

std::string CSerialLineEmulator::Text(const LineState& line)
{
    return std::to_string(line.rate) + "/" + std::to_string(line.byteSize) + "/" + std::to_string(line.parity) +
           "/" + std::to_string(line.stopBits);
}

std::vector<std::string> CSerialLineEmulator::Events() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_events;
}

void CSerialLineEmulator::ClearEvents()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_events.clear();
}

void CSerialLineEmulator::SetModemInputs(int bits)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_modemInputs = bits;
}

int CSerialLineEmulator::LastOpenFlags() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lastOpenFlags;
}

bool CSerialLineEmulator::LastApplied(termios* attributes, int* when) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    *attributes = m_applied;
    *when = m_appliedWhen;
    return m_haveApplied;
}

void CSerialLineEmulator::SetReadsBackWhatThePtyKeeps(bool ptyKeeps)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_readsBackAsPty = ptyKeeps;
}

bool CSerialLineEmulator::DescriptorsPollable() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pollable;
}

void CSerialLineEmulator::SetDescriptorsPollable(bool pollable)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pollable = pollable;
}

void CSerialLineEmulator::RefuseRate(int rate)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_refusedRate = rate;
}

int CSerialLineEmulator::SetAttributesCalls() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_setAttributesCalls;
}

int CSerialLineEmulator::IoctlCalls() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_ioctlCalls;
}

void CSerialLineEmulator::RecordLocked(const std::string& event)
{
    m_events.push_back(event);
}
