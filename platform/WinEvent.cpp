#include "WinEvent.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <new>

#include "EmulatedHandle.h"
#include "MonotonicClock.h"

namespace {

enum class Readiness { kReady, kTimedOut, kFailed };

// The end of a wait in monotonic milliseconds; none for INFINITE.
class Deadline
{
public:
    explicit Deadline(DWORD ms) : m_unlimited(ms == INFINITE), m_end(MonotonicClock::NowMs() + ms) {}

    // Milliseconds left for poll: -1 without limit.
    int PollTimeout() const
    {
        if (m_unlimited)
            return -1;
        const int64_t left = m_end - static_cast<int64_t>(MonotonicClock::NowMs());
        return static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
    }

private:
    bool m_unlimited;
    int64_t m_end;
};

// Waits with poll until fd is readable or the deadline passes; interruptions are retried.
Readiness WaitReadable(int fd, const Deadline& deadline)
{
    for (;;) {
        struct pollfd entry = {fd, POLLIN, 0};
        const int ready = poll(&entry, 1, deadline.PollTimeout());
        if (ready > 0)
            return (entry.revents & POLLNVAL) ? Readiness::kFailed : Readiness::kReady;
        if (ready == 0)
            return Readiness::kTimedOut;
        if (errno != EINTR)
            return Readiness::kFailed;
    }
}

DWORD WaitResult(Readiness readiness)
{
    return readiness == Readiness::kTimedOut ? WAIT_TIMEOUT : WAIT_FAILED;
}

bool HoldsByte(int fd)
{
    struct pollfd entry = {fd, POLLIN, 0};
    return poll(&entry, 1, 0) > 0 && (entry.revents & POLLIN);
}

bool TakeByte(int fd)
{
    char byte;
    ssize_t r;
    do
        r = read(fd, &byte, 1);
    while (r < 0 && errno == EINTR);
    return r == 1;
}

void Drain(int fd)
{
    while (TakeByte(fd)) {
    }
}

EmulatedHandle* PipeRecord(HANDLE handle)
{
    EmulatedHandle* record = EmulatedHandle::FromHandle(handle);
    return record && record->kind <= EmulatedHandle::kDescriptor ? record : nullptr;
}

DWORD WaitForEvent(EmulatedHandle& event, const Deadline& deadline)
{
    for (;;) {
        const Readiness readiness = WaitReadable(event.readFd, deadline);
        if (readiness != Readiness::kReady)
            return WaitResult(readiness);
        if (event.manualReset)
            return WAIT_OBJECT_0;
        std::lock_guard<std::mutex> lock(event.mutex);
        if (TakeByte(event.readFd)) {
            Drain(event.readFd);
            return WAIT_OBJECT_0;
        }
        // Another waiter took the signal first: wait again.
    }
}

DWORD WaitForCount(EmulatedHandle& counted, const Deadline& deadline)
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(counted.mutex);
            if (counted.signalCount > 0) {
                if (!TakeByte(counted.readFd))
                    return WAIT_FAILED;
                --counted.signalCount;
                return WAIT_OBJECT_0;
            }
        }
        const Readiness readiness = WaitReadable(counted.readFd, deadline);
        if (readiness != Readiness::kReady)
            return WaitResult(readiness);
    }
}

}  // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, const wchar_t*)
{
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return nullptr;
    auto* event = new (std::nothrow) EmulatedHandle(EmulatedHandle::kEvent);
    if (event == nullptr) {
        close(fds[0]);
        close(fds[1]);
        return nullptr;
    }
    event->readFd = fds[0];
    event->writeFd = fds[1];
    event->manualReset = manualReset ? 1 : 0;
    if (initialState)
        SetEvent(event->ToHandle());
    return event->ToHandle();
}

BOOL SetEvent(HANDLE handle)
{
    EmulatedHandle* event = PipeRecord(handle);
    if (event == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> lock(event->mutex);
    if (HoldsByte(event->readFd))
        return TRUE;
    ssize_t r;
    do
        r = write(event->writeFd, "1", 1);
    while (r < 0 && errno == EINTR);
    return r == 1;
}

BOOL ResetEvent(HANDLE handle)
{
    EmulatedHandle* event = PipeRecord(handle);
    if (event == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> lock(event->mutex);
    Drain(event->readFd);
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD ms)
{
    EmulatedHandle* record = EmulatedHandle::FromHandle(handle);
    if (record == nullptr)
        return WAIT_FAILED;
    const Deadline deadline(ms);
    switch (record->kind) {
    case EmulatedHandle::kEvent:
        return WaitForEvent(*record, deadline);
    case EmulatedHandle::kCountedPipe:
        return WaitForCount(*record, deadline);
    case EmulatedHandle::kDescriptor: {
        const Readiness readiness = WaitReadable(record->readFd, deadline);
        return readiness == Readiness::kReady ? WAIT_OBJECT_0 : WaitResult(readiness);
    }
    default:
        return WAIT_OBJECT_0;
    }
}

BOOL CloseHandle(HANDLE handle)
{
    EmulatedHandle* record = EmulatedHandle::FromHandle(handle);
    if (record == nullptr)
        return FALSE;
    BOOL ok = TRUE;
    {
        std::lock_guard<std::mutex> lock(record->mutex);
        if (record->kind <= EmulatedHandle::kDescriptor) {
            close(record->readFd);
            close(record->writeFd);
        } else if (record->kind == EmulatedHandle::kFile) {
            ok = close(record->fileFd) == 0;
        }
    }
    delete record;
    return ok;
}

void InitializeCriticalSection(LPCRITICAL_SECTION cs)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(cs, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

void EnterCriticalSection(LPCRITICAL_SECTION cs)
{
    pthread_mutex_lock(cs);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs)
{
    return pthread_mutex_trylock(cs) == 0;
}

void LeaveCriticalSection(LPCRITICAL_SECTION cs)
{
    pthread_mutex_unlock(cs);
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs)
{
    pthread_mutex_destroy(cs);
}
