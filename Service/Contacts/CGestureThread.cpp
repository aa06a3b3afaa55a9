#include "CGestureThread.h"

#include <chrono>
#include <system_error>

#include "MonotonicClock.h"
#include "ThreadName.h"

void CGSTimer::Start()
{
    m_startNs = MonotonicClock::Nanoseconds();
    m_currentNs = m_startNs;
}

double CGSTimer::Get(bool reset)
{
    m_currentNs = MonotonicClock::Nanoseconds();
    const double seconds = static_cast<double>(m_currentNs - m_startNs) / 1e9;
    if (reset)
        m_startNs = m_currentNs;
    return seconds;
}

bool CGestureThread::InitializeThread(IGSThreadCallback* callback, int intervalMs)
{
    if (IsStarted() || callback == nullptr)
        return false;
    m_callback = callback;
    m_intervalMs = intervalMs;
    m_running = true;
    try {
        m_thread = std::thread(&CGestureThread::Run, this);
    } catch (const std::system_error&) {
        m_running = false;
        return false;
    }
    return true;
}

void CGestureThread::Wake()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_wakePending = true;
    }
    m_changed.notify_one();
}

void CGestureThread::Release()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_running = false;
    }
    m_changed.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void CGestureThread::Run()
{
    SetCurrentThreadName("gestures");
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_running || m_wakePending; });
        if (!m_running)
            return;
        m_wakePending = false;
        lock.unlock();
        const bool more = m_callback->OnGSThreadEvent();
        ++m_events;
        lock.lock();
        if (more || m_wakePending) {
            // With work, keep the period.
            m_changed.wait_for(lock, std::chrono::milliseconds(m_intervalMs), [this] { return !m_running; });
            m_wakePending = true;
        }
    }
}
