#include "CBlockingRequestMessageBase.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "CLookGate.h"
#include "CThreadBase.h"
#include "MonotonicClock.h"

namespace {

// The calling thread's: whether its requests' answers come soon enough to be looked for.
CLookGate& RequestLookGate()
{
    thread_local CLookGate gate(CBlockingRequestMessageBase::LINGER_NS);
    return gate;
}

}  // namespace

CBlockingRequestMessageBase::CBlockingRequestMessageBase(int id, int responseID)
    : CBlockingMessageCommonBase(id), m_responseID(responseID)
{
    SetBlockingID(NextBlockingID());
}

unsigned long CBlockingRequestMessageBase::NextBlockingID()
{
    static std::atomic<uint32_t> counter{0};
    uint32_t id;
    do
        id = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    while (id == 0);
    return id;
}

void CBlockingRequestMessageBase::SetResponse(MessageBufferIntf* buffer)
{
    {
        std::lock_guard<std::mutex> guard(m_responseLock);
        m_response = buffer;
        m_answered = true;
        m_endedNs.store(MonotonicClock::Nanoseconds(), std::memory_order_relaxed);
        m_ended.store(true, std::memory_order_release);
    }
    m_responseChanged.notify_all();
}

void CBlockingRequestMessageBase::GetResponse(CSmartPointer<MessageBufferIntf>* out, unsigned long timeoutMs)
{
    *out = nullptr;
    // Longer time-outs wait without limit too; the deadline is only of those below it.
    const unsigned long limitMs = std::min(timeoutMs, CThreadBase::WAIT_INFINITE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // An answer that came within moments last time is looked for first without sleeping, giving
    // the CPU to any thread that waits for it (the one bringing the answer, maybe), before the
    // wait.
    CLookGate& gate = RequestLookGate();
    const uint64_t since = MonotonicClock::Nanoseconds();
    if (gate.ShouldLook())
        CThreadBase::LookBriefly(std::min<uint64_t>(LINGER_NS, limitMs * 1000000ull),
                                 [this] { return m_ended.load(std::memory_order_acquire); });
    std::unique_lock<std::mutex> guard(m_responseLock);
    auto ended = [this] { return m_answered || m_connectionClosed; };
    if (timeoutMs >= CThreadBase::WAIT_INFINITE)
        m_responseChanged.wait(guard, ended);
    else if (!m_responseChanged.wait_until(guard, deadline, ended)) {
        gate.NoteNotCome();
        return;
    }
    gate.NoteCame(since, m_endedNs.load(std::memory_order_relaxed));
    if (m_answered)
        *out = m_response;
}

void CBlockingRequestMessageBase::SetConnectionClosed()
{
    {
        std::lock_guard<std::mutex> guard(m_responseLock);
        m_connectionClosed = true;
        m_endedNs.store(MonotonicClock::Nanoseconds(), std::memory_order_relaxed);
        m_ended.store(true, std::memory_order_release);
    }
    m_responseChanged.notify_all();
}

bool CBlockingRequestMessageBase::IsConnectionClosed()
{
    std::lock_guard<std::mutex> guard(m_responseLock);
    return m_connectionClosed;
}
