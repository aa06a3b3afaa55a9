#pragma once
// The narrow door through which the device layer and the camera engine touch device files: the
// system calls on descriptors, ioctls, memory maps and terminal attributes. Results and errno as the system calls give them.
// Descriptors are real ones, so they can be polled.

#include <sys/types.h>
#include <termios.h>

#include "CHalSeam.h"

class IDeviceIO {
public:
    virtual ~IDeviceIO() = default;

    virtual int Open(const char* path, int flags) = 0;
    virtual int Close(int fd) = 0;
    virtual ssize_t Read(int fd, void* buffer, size_t length) = 0;
    virtual ssize_t Write(int fd, const void* data, size_t length) = 0;
    virtual int Ioctl(int fd, unsigned long request, void* argument) = 0;
    // mmap of a device's buffer and munmap; MAP_FAILED and -1 on failure. The system calls unless
    // replaced.
    virtual void* Mmap(size_t length, int protection, int flags, int fd, off_t offset);
    virtual int Munmap(void* address, size_t length);
    // tcgetattr, tcsetattr, tcflow and tcflush.
    virtual int GetAttributes(int fd, termios* attributes) = 0;
    virtual int SetAttributes(int fd, int when, const termios* attributes) = 0;
    virtual int Flow(int fd, int action) = 0;
    virtual int FlushQueues(int fd, int queues) = 0;
    // Whether the descriptors Open gives are real ones that poll can wait on.
    virtual bool DescriptorsPollable() const { return false; }
    // Whether `path` still names the device open on `fd` (false once the path is gone or names
    // another device).
    virtual bool PathNamesDevice(const char* /*path*/, int /*fd*/) { return true; }
};

// The system calls themselves.
IDeviceIO& SystemDeviceIO();

typedef CHalSeam<IDeviceIO, &SystemDeviceIO> DeviceIOSeam;
