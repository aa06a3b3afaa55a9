#pragma once
// One FIFO of the touch-frame daemon. It is opened without following links and without
// blocking, and kept only when it is a FIFO owned by root or this user that others cannot write.
// Its traffic is traced on the standard error.

#include <sys/stat.h>

#include <atomic>
#include <string>

#include "IDeviceIO.h"

class CNamedPipePort {
public:
    // On the current device I/O.
    CNamedPipePort();
    explicit CNamedPipePort(IDeviceIO& io);
    virtual ~CNamedPipePort();
    CNamedPipePort(const CNamedPipePort&) = delete;
    CNamedPipePort& operator=(const CNamedPipePort&) = delete;

    // Opens `path` with `flags` (O_NOFOLLOW and O_NONBLOCK added), closing an open FIFO first.
    // 0; 2 for a null path; -1 when it cannot be opened or is not a trusted FIFO (errno tells
    // why: ENXIO for a write end that has no reader yet).
    int Open(const char* path, int flags);
    void Close();
    bool IsOpen() const { return m_open.load(); }
    int Descriptor() const { return m_fd.load(); }

    // One read; -1 with errno EAGAIN when nothing waits, 0 when the writer has closed its end.
    int Read(unsigned char* buffer, int length);
    // One write (it fails with EAGAIN rather than wait for room).
    void Write(const unsigned char* data, int length);

    // A FIFO owned by root or this user that others cannot write.
    static bool IsTrustedPipe(const struct stat& status);

private:
    IDeviceIO& m_io;
    std::atomic<bool> m_open{false};
    std::atomic<int> m_fd{-1};
    std::string m_path;  // of the last Open
};
