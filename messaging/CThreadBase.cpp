#include "CThreadBase.h"

#include <poll.h>

#include <vector>

#include "CSocketLibException.h"
#include "PollWait.h"
#include "ThreadName.h"

CThreadBase::CThreadBase() = default;

CThreadBase::~CThreadBase()
{
    if (m_started) {
        Stop();
        Join();
    }
}

void CThreadBase::Start()
{
    if (m_started)
        return;
    m_stopRequested.store(false, std::memory_order_release);
    m_stopEvent.Reset();
    // Set before the thread exists: a Stop() it makes before pthread_create returns must count.
    m_started = true;
    if (pthread_create(&m_thread, nullptr, &CThreadBase::ThreadFunction, this) != 0) {
        m_started = false;
        throw CSocketLibException(CExceptionBase::DEFAULT_ERROR_CODE);
    }
    m_joinable = true;
}

void CThreadBase::Stop()
{
    if (!m_started)
        return;
    m_stopRequested.store(true, std::memory_order_release);
    m_stopEvent.Set();
}

void CThreadBase::Join()
{
    if (m_started && m_joinable && pthread_join(m_thread, nullptr) == 0)
        m_joinable = false;
}

void CThreadBase::Rearm()
{
    Join();
    m_started = false;
}

void* CThreadBase::ThreadFunction(void* argument)
{
    if (!argument)
        return nullptr;
    CThreadBase* thread = static_cast<CThreadBase*>(argument);
    SetCurrentThreadName(thread->m_name);
    thread->Run();
    return nullptr;
}

int CThreadBase::WaitForEvents(tagLINUX_EVENT_HANDLE** handles, unsigned long count, unsigned long timeoutMs)
{
    // Earlier events not yet reported go first, without waiting.
    for (unsigned long i = 0; i < count; ++i) {
        tagLINUX_EVENT_HANDLE* handle = handles[i];
        if (handle && handle->pendingEvents) {
            handle->reportedEvents |= handle->pendingEvents;
            handle->pendingEvents = 0;
            return static_cast<int>(i);
        }
    }

    pollfd local[64];
    std::vector<pollfd> large;
    pollfd* entries = local;
    if (count > 64) {
        large.resize(count);
        entries = large.data();
    }
    for (unsigned long i = 0; i < count; ++i) {
        tagLINUX_EVENT_HANDLE* handle = handles[i];
        entries[i].fd = handle ? handle->descriptor : -1;
        entries[i].events = handle ? static_cast<short>(handle->eventMask & 0xFFFF) : 0;
        entries[i].revents = 0;
    }

    int ready = PollFds(entries, count, timeoutMs >= WAIT_INFINITE ? kPollForever : timeoutMs);
    if (ready < 0)
        return WAIT_FAILED_RESULT;
    if (ready == 0)
        return WAIT_TIMEOUT_RESULT;

    int result = WAIT_FAILED_RESULT;
    int seen = 0;
    for (unsigned long i = 0; i < count && seen < ready; ++i) {
        if (!entries[i].revents)
            continue;
        ++seen;
        const uint16_t events = static_cast<uint16_t>(entries[i].revents);
        if (result < 0) {
            handles[i]->reportedEvents = events;
            handles[i]->pendingEvents = 0;
            result = static_cast<int>(i);
        } else {
            handles[i]->pendingEvents = events;
        }
    }
    return result;
}
