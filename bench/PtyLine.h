#pragma once
// A pty with nothing of the service on it, for the floors of roads that start at a board's line:
// a writer thread, woken as the controller simulator's is, writes a frame of a position frame's
// length on the controller side when asked, carrying a 32-bit tag; the device side (non-blocking)
// is the reader's. Threads: Send and WrittenAt from any thread; ReadTag on the reader's.

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "PtyPair.h"

class PtyLine {
public:
    typedef std::chrono::steady_clock Clock;
    static constexpr size_t kFrameSize = 7;

    PtyLine()
        : m_device(open(m_pair.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)),
          m_wake(eventfd(0, EFD_CLOEXEC)),
          m_writer([this] { Write(); })
    {
    }
    ~PtyLine()
    {
        m_stop = true;
        Wake();
        m_writer.join();
        close(m_wake);
        close(m_device);
    }
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    int Device() const { return m_device; }

    // Has the writer write a frame tagged `tag`; returns at once.
    void Send(uint32_t tag)
    {
        m_tag = tag;
        Wake();
    }

    // When the writer wrote its last frame (stamped just before the write).
    Clock::time_point WrittenAt() const { return Clock::time_point(Clock::duration(m_writtenAt.load())); }

    // Waits up to `timeoutMs` for a frame on `fd` and reads all there is: the last whole frame's
    // tag, or -1 when none came.
    static int64_t ReadTag(int fd, int timeoutMs)
    {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, timeoutMs) <= 0)
            return -1;
        unsigned char bytes[4096];
        size_t have = 0;
        while (have < sizeof bytes) {
            const ssize_t got = read(fd, bytes + have, sizeof bytes - have);
            if (got <= 0)
                break;
            have += static_cast<size_t>(got);
        }
        if (have < kFrameSize)
            return -1;
        uint32_t tag = 0;
        std::memcpy(&tag, bytes + (have / kFrameSize - 1) * kFrameSize + 1, sizeof tag);
        return tag;
    }

private:
    void Wake()
    {
        const uint64_t one = 1;
        (void)!write(m_wake, &one, sizeof one);
    }

    void Write()
    {
        for (;;) {
            uint64_t count = 0;
            if (read(m_wake, &count, sizeof count) < 0 || m_stop)
                return;
            unsigned char frame[kFrameSize] = {0xB4, 0, 0, 0, 0, 0xE8, 0x03};
            const uint32_t tag = m_tag.load();
            std::memcpy(frame + 1, &tag, sizeof tag);
            m_writtenAt = Clock::now().time_since_epoch().count();
            (void)!write(m_pair.ControllerFd(), frame, sizeof frame);
        }
    }

    zbtest::PtyPair m_pair;
    int m_device;
    int m_wake;
    std::atomic<bool> m_stop{false};
    std::atomic<uint32_t> m_tag{0};
    std::atomic<Clock::rep> m_writtenAt{0};
    std::thread m_writer;  // last: it uses the members above
};
