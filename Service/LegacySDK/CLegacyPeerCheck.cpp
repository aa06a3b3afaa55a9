#include "CLegacyPeerCheck.h"

#include <cerrno>

#include "ThreadName.h"

CLegacyPeerCheck::CLegacyPeerCheck(CPeerUserLookup peers, DoneFunction done)
    : m_peers(std::move(peers)), m_done(std::move(done)), m_thread([this] { Run(); })
{
}

CLegacyPeerCheck::~CLegacyPeerCheck()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void CLegacyPeerCheck::Check(uint64_t id, int descriptor)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_jobs.push_back(Job{id, descriptor});
    }
    m_wake.notify_one();
}

void CLegacyPeerCheck::Run()
{
    SetCurrentThreadName("legacy-peers");
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        m_wake.wait(guard, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping)
            return;
        const Job job = m_jobs.front();
        m_jobs.pop_front();
        guard.unlock();
        Result result{job.id, false, -1, 0};
        errno = 0;
        result.allowed = m_peers.IsPeerAllowed(job.descriptor, &result.user);
        result.lookupError = errno;
        QMetaObject::invokeMethod(&m_receiver, [this, result] { m_done(result); }, Qt::QueuedConnection);
        guard.lock();
    }
}
