#include "WinEvent.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>

#include "EmulatedHandle.h"
#include "MonotonicClock.h"
#include "PollWait.h"

namespace {

// The end of a wait on the monotonic clock; none for INFINITE.
class Deadline
{
public:
    explicit Deadline(DWORD ms)
        : m_unlimited(ms == INFINITE), m_endNs(MonotonicClock::Nanoseconds() + uint64_t(ms) * kNsPerMs)
    {
    }

    // Rounded up: a wait never ends before its time.
    uint64_t MsLeft() const
    {
        if (m_unlimited)
            return kPollForever;
        const uint64_t now = MonotonicClock::Nanoseconds();
        return m_endNs > now ? (m_endNs - now + kNsPerMs - 1) / kNsPerMs : 0;
    }

private:
    static constexpr uint64_t kNsPerMs = 1000000;
    bool m_unlimited;
    uint64_t m_endNs;
};

// Waits until fd is readable: WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitReadable(int fd, const Deadline& deadline)
{
    pollfd entry = {fd, POLLIN, 0};
    const int ready = PollFds(&entry, 1, deadline.MsLeft());
    if (ready == 0)
        return WAIT_TIMEOUT;
    return ready < 0 || (entry.revents & POLLNVAL) ? WAIT_FAILED : WAIT_OBJECT_0;
}

bool TakeByte(int fd)
{
    char byte;
    ssize_t got;
    do
        got = read(fd, &byte, 1);
    while (got < 0 && errno == EINTR);
    return got == 1;
}

EmulatedHandle* EventRecord(HANDLE handle)
{
    EmulatedHandle* record = EmulatedHandle::FromHandle(handle);
    return record && record->kind == EmulatedHandle::kEvent ? record : nullptr;
}

DWORD WaitForEvent(EmulatedHandle& event, const Deadline& deadline)
{
    for (;;) {
        const DWORD result = WaitReadable(event.event.ReadDescriptor(), deadline);
        if (result != WAIT_OBJECT_0 || event.manualReset || event.event.TryTake())
            return result;
        // Another waiter took the signal first: wait again for the time left.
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
        const DWORD result = WaitReadable(counted.readFd, deadline);
        if (result != WAIT_OBJECT_0)
            return result;
    }
}

}  // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, const wchar_t*)
{
    auto* record = new (std::nothrow) EmulatedHandle(EmulatedHandle::kEvent);
    if (record == nullptr)
        return nullptr;
    if (record->event.Open() != 0) {
        delete record;
        return nullptr;
    }
    record->manualReset = manualReset ? 1 : 0;
    if (initialState)
        record->event.Set();
    return record->ToHandle();
}

BOOL SetEvent(HANDLE handle)
{
    EmulatedHandle* record = EventRecord(handle);
    if (record == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> lock(record->mutex);
    return record->event.Set() ? TRUE : FALSE;
}

BOOL ResetEvent(HANDLE handle)
{
    EmulatedHandle* record = EventRecord(handle);
    if (record == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> lock(record->mutex);
    record->event.Reset();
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
    case EmulatedHandle::kDescriptor:
        return WaitReadable(record->readFd, deadline);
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
        switch (record->kind) {
        case EmulatedHandle::kEvent:
            record->event.Close();
            break;
        case EmulatedHandle::kCountedPipe:
        case EmulatedHandle::kDescriptor:
            close(record->readFd);
            if (record->writeFd >= 0)
                close(record->writeFd);
            break;
        case EmulatedHandle::kFile:
            ok = close(record->fileFd) == 0;
            break;
        default:
            break;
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
