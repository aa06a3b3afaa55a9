#include "CCOMPort.h"

#include <fcntl.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

#include "BaudRates.h"

namespace {

constexpr char kBlockingPrefix[] = "/dev/cu.";

int LastError(int fallback)
{
    return errno ? errno : fallback;
}

}  // namespace

CCOMPort::CCOMPort() : CCOMPort(DeviceIOSeam::Current(), DeviceClockSeam::Current()) {}

CCOMPort::CCOMPort(IDeviceIO& io, IDeviceClock& clock) : CSerialLine(clock), m_io(io) {}

CCOMPort::~CCOMPort()
{
    Close();
}

int CCOMPort::Open(const char* path)
{
    Close();
    if (!path)
        return EINVAL;
    const bool blocking = std::strncmp(path, kBlockingPrefix, sizeof(kBlockingPrefix) - 1) == 0;
    errno = 0;
    const int fd = m_io.Open(path, O_RDWR | O_NOCTTY | (blocking ? 0 : O_NONBLOCK));
    if (fd < 0)
        return LastError(EIO);

    termios attributes;
    errno = 0;
    if (m_io.GetAttributes(fd, &attributes) != 0) {
        const int error = LastError(ENOTTY);
        m_io.Close(fd);
        return error;
    }
    attributes.c_iflag = INPCK | IXANY;
    attributes.c_oflag = 0;
    attributes.c_cflag = CLOCAL | CREAD | CS8;
    attributes.c_lflag = NOFLSH;
    attributes.c_cc[VMIN] = 0;
    attributes.c_cc[VTIME] = 50;
    cfsetispeed(&attributes, B9600);
    cfsetospeed(&attributes, B9600);
    m_io.SetAttributes(fd, TCSAFLUSH, &attributes);

    m_fd = fd;
    m_path = path;
    EscapeCommFunction(kEscapeClearDtr);
    EscapeCommFunction(kEscapeSetRts);
    m_open = true;
    return 0;
}

bool CCOMPort::HasLeftItsPath()
{
    return m_open.load() && !m_io.PathNamesDevice(m_path.c_str(), m_fd.load());
}

void CCOMPort::Close()
{
    const int fd = m_fd.exchange(-1);
    if (fd >= 0)
        m_io.Close(fd);
    m_open = false;
}

int CCOMPort::Read(unsigned char* buffer, int length)
{
    if (!m_open || !buffer || length < 1)
        return 0;
    return static_cast<int>(m_io.Read(m_fd, buffer, static_cast<size_t>(length)));
}

void CCOMPort::Write(const unsigned char* data, int length)
{
    if (!m_open || !data || length < 1)
        return;
    int written = 0;
    while (written < length) {
        const ssize_t n = m_io.Write(m_fd, data + written, static_cast<size_t>(length - written));
        if (n < 1)
            return;
        written += static_cast<int>(n);
    }
}

bool CCOMPort::ChangeModemLines(unsigned long request, int bits, bool wantSet)
{
    const int fd = m_fd;
    int change = bits;
    m_io.Ioctl(fd, request, &change);
    int state = 0;
    if (m_io.Ioctl(fd, TIOCMGET, &state) != 0)
        return false;
    return ((state & bits) != 0) == wantSet;
}

bool CCOMPort::EscapeCommFunction(unsigned long function)
{
    const int fd = m_fd;
    if (fd < 0)
        return false;
    switch (function) {
    case kEscapeSetXoff:
        return m_io.Flow(fd, TCIOFF) == 0;
    case kEscapeSetXon:
        return m_io.Flow(fd, TCION) == 0;
    case kEscapeSetRts:
        return ChangeModemLines(TIOCMBIS, TIOCM_RTS, true);
    case kEscapeClearRts:
        return ChangeModemLines(TIOCMBIC, TIOCM_RTS, false);
    case kEscapeSetDtr:
        return ChangeModemLines(TIOCMBIS, TIOCM_DTR, true);
    case kEscapeClearDtr:
        return ChangeModemLines(TIOCMBIC, TIOCM_DTR, false);
    case kEscapeSetBreak:
        return m_io.Ioctl(fd, TIOCSBRK, nullptr) == 0;
    case kEscapeClearBreak:
        return m_io.Ioctl(fd, TIOCCBRK, nullptr) == 0;
    default:
        return false;
    }
}

bool CCOMPort::GetCommModemStatus(unsigned long* status)
{
    const int fd = m_fd;
    int lines = 0;
    if (!status || fd < 0 || m_io.Ioctl(fd, TIOCMGET, &lines) != 0)
        return false;
    const struct {
        int line;
        unsigned long bit;
    } kMap[] = {{TIOCM_CTS, kModemCts}, {TIOCM_DSR, kModemDsr}, {TIOCM_RI, kModemRing}, {TIOCM_CD, kModemCarrier}};
    for (const auto& entry : kMap) {
        if (lines & entry.line)
            *status |= entry.bit;
        else
            *status &= ~entry.bit;
    }
    return true;
}

bool CCOMPort::GetPortBaudRate(int* rate, unsigned char* byteSize, unsigned char* parity, unsigned char* stopBits)
{
    const int fd = m_fd;
    termios attributes;
    if (fd < 0 || m_io.GetAttributes(fd, &attributes) != 0)
        return false;
    int baud = 0;
    if (rate && SpeedToBaudRate(cfgetospeed(&attributes), &baud))
        *rate = baud;
    unsigned char size = 8;
    switch (attributes.c_cflag & CSIZE) {
    case CS5: size = 5; break;
    case CS6: size = 6; break;
    case CS7: size = 7; break;
    default: size = 8; break;
    }
    if (byteSize)
        *byteSize = size;
    if (parity)
        *parity = (attributes.c_cflag & PARENB) ? ((attributes.c_cflag & PARODD) ? 1 : 2) : 0;
    if (stopBits)
        *stopBits = (attributes.c_cflag & CSTOPB) ? (size == 5 ? 1 : 2) : 0;
    return true;
}

bool CCOMPort::SetPortBaudRate(int rate, unsigned char byteSize, unsigned char parity, unsigned char stopBits)
{
    const int fd = m_fd;
    termios attributes;
    if (!m_open || m_io.GetAttributes(fd, &attributes) != 0)
        return false;
    speed_t speed;
    if (!BaudRateToSpeed(rate, &speed))
        return false;
    static const tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    if (byteSize < 5 || byteSize > 8 || parity > 2 || stopBits > 2)
        return false;

    attributes.c_cflag = CLOCAL | CREAD;
    cfsetispeed(&attributes, speed);
    cfsetospeed(&attributes, speed);
    attributes.c_cflag |= kSizes[byteSize - 5];
    if (parity == 1)
        attributes.c_cflag |= PARENB | PARODD;
    else if (parity == 2)
        attributes.c_cflag |= PARENB;
    if (stopBits != 0)
        attributes.c_cflag |= CSTOPB;
    return m_io.SetAttributes(fd, TCSADRAIN, &attributes) == 0;
}

void CCOMPort::BeginIdentification()
{
    const int fd = m_fd;
    m_identificationHasSaved = m_io.GetAttributes(fd, &m_identificationSaved) == 0;
    EscapeCommFunction(kEscapeClearRts);
    EscapeCommFunction(kEscapeSetDtr);
    m_io.FlushQueues(fd, TCIOFLUSH);
    IdentificationPause(CSerialLine::kIdentificationPauseMs);
    SetPortBaudRate(1200, 8, 0, 0);
}

void CCOMPort::EndIdentification()
{
    if (m_identificationHasSaved)
        m_io.SetAttributes(m_fd, TCSANOW, &m_identificationSaved);
}
