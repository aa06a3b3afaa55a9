#include "CSdkDelayedWork.h"

#include "ThreadName.h"

CSdkDelayedWork::CSdkDelayedWork() : m_thread([this] { Run(); }) {}

CSdkDelayedWork::~CSdkDelayedWork()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopping = true;
        m_pending.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

void CSdkDelayedWork::Post(int delayMs, std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_stopping)
            return;
        m_pending.emplace(Clock::now() + std::chrono::milliseconds(delayMs), std::move(work));
    }
    m_changed.notify_all();
}

void CSdkDelayedWork::Run()
{
    SetCurrentThreadName("sdk-delayed");
    std::unique_lock<std::mutex> hold(m_lock);
    while (!m_stopping) {
        if (m_pending.empty()) {
            m_changed.wait(hold);
            continue;
        }
        const auto first = m_pending.begin();
        // A copy: the entry may go while this thread waits.
        const Clock::time_point due = first->first;
        if (Clock::now() < due) {
            m_changed.wait_until(hold, due);
            continue;
        }
        std::function<void()> work = std::move(first->second);
        m_pending.erase(first);
        hold.unlock();
        work();
        hold.lock();
    }
}
