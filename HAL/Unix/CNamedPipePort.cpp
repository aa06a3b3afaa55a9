#include "CNamedPipePort.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

CNamedPipePort::CNamedPipePort() : CNamedPipePort(DeviceIOSeam::Current()) {}

CNamedPipePort::CNamedPipePort(IDeviceIO& io) : m_io(io) {}

CNamedPipePort::~CNamedPipePort()
{
    Close();
}

bool CNamedPipePort::IsTrustedPipe(const struct stat& status)
{
    return S_ISFIFO(status.st_mode) && (status.st_uid == 0 || status.st_uid == geteuid()) &&
           (status.st_mode & S_IWOTH) == 0;
}

int CNamedPipePort::Open(const char* path, int flags)
{
    if (!path)
        return 2;
    m_path = path;
    Close();
    const int fd = m_io.Open(path, flags | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !IsTrustedPipe(status)) {
        m_io.Close(fd);
        errno = EPERM;
        return -1;
    }
    m_fd = fd;
    m_open = true;
    return 0;
}

void CNamedPipePort::Close()
{
    m_open = false;
    const int fd = m_fd.exchange(-1);
    if (fd >= 0)
        m_io.Close(fd);
}

int CNamedPipePort::Read(unsigned char* buffer, int length)
{
    const int count = static_cast<int>(m_io.Read(m_fd, buffer, static_cast<size_t>(length)));
    const int error = errno;
    std::fprintf(stderr, "read %d bytes\n", count);
    errno = error;
    return count;
}

void CNamedPipePort::Write(const unsigned char* data, int length)
{
    std::fprintf(stderr, "write bytes %d bytes\n", length);
    const int written = static_cast<int>(m_io.Write(m_fd, data, static_cast<size_t>(length)));
    std::fprintf(stderr, "write rets bytes %d bytes\n", written);
}
