#include <fcntl.h>
#include <sys/stat.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "IDeviceIO.h"

void* IDeviceIO::Mmap(size_t length, int protection, int flags, int fd, off_t offset)
{
    return ::mmap(nullptr, length, protection, flags, fd, offset);
}

int IDeviceIO::Munmap(void* address, size_t length)
{
    return ::munmap(address, length);
}

namespace {

class CSystemDeviceIO : public IDeviceIO {
public:
    int Open(const char* path, int flags) override { return ::open(path, flags | O_CLOEXEC); }
    int Close(int fd) override { return ::close(fd); }
    ssize_t Read(int fd, void* buffer, size_t length) override { return ::read(fd, buffer, length); }
    ssize_t Write(int fd, const void* data, size_t length) override { return ::write(fd, data, length); }
    int Ioctl(int fd, unsigned long request, void* argument) override { return ::ioctl(fd, request, argument); }
    int GetAttributes(int fd, termios* attributes) override { return ::tcgetattr(fd, attributes); }
    int SetAttributes(int fd, int when, const termios* attributes) override
    {
        return ::tcsetattr(fd, when, attributes);
    }
    int Flow(int fd, int action) override { return ::tcflow(fd, action); }
    int FlushQueues(int fd, int queues) override { return ::tcflush(fd, queues); }
    bool DescriptorsPollable() const override { return true; }
    bool PathNamesDevice(const char* path, int fd) override
    {
        struct stat named {}, open {};
        if (::stat(path, &named) != 0 || ::fstat(fd, &open) != 0)
            return false;
        return named.st_rdev == open.st_rdev && named.st_ino == open.st_ino && named.st_dev == open.st_dev;
    }
};

}  // namespace

IDeviceIO& SystemDeviceIO()
{
    static CSystemDeviceIO io;
    return io;
}
