#pragma once
// Base of blocking requests: the sender waits for the response that carries this request's
// blocking id and the response id.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "CBlockingMessageCommonBase.h"
#include "CMessageConstants.h"
#include "CThreadBase.h"

class CBlockingRequestMessageBase : public CBlockingMessageCommonBase {
public:
    // How long GetResponse looks for the answer before it sleeps; it looks only when the
    // calling thread's last answer came within that time (CLookGate).
    static constexpr uint64_t LINGER_NS = CThreadBase::LINGER_NS;

    // The blocking id is taken from a per-process counter: never 0, and different from every
    // other request alive in the process.
    CBlockingRequestMessageBase(int id, int responseID);

    unsigned char GetMessageType() override { return CMessageConstants::MESSAGE_TYPE_BLOCKING_REQUEST; }
    // The message id of the response that answers this request.
    int GetResponseID() const { return m_responseID; }

    // Holds the answer (replacing an earlier one) and wakes the waiter. The caller holds a
    // reference to the request until it returns: the waiter may release its own at once.
    void SetResponse(MessageBufferIntf* buffer);
    // Empties *out, then waits up to `timeoutMs` (0xFFFFFFFF or more: no limit) for the answer;
    // *out holds it when it came, stays empty otherwise. Once answered, or once its connection
    // closed, it returns at once.
    void GetResponse(CSmartPointer<MessageBufferIntf>* out, unsigned long timeoutMs);
    // The connection that carried the request has closed: wakes the waiter, which gets no answer.
    // The caller holds a reference, as for SetResponse.
    void SetConnectionClosed();
    // Whether SetConnectionClosed was called.
    bool IsConnectionClosed();

private:
    static unsigned long NextBlockingID();

    int m_responseID;
    // The waiter sleeps on a condition variable: no descriptor is made for each request.
    std::mutex m_responseLock;  // guards the three below between the delivering and the waiting thread
    std::condition_variable m_responseChanged;
    CSmartPointer<MessageBufferIntf> m_response;
    bool m_answered = false;  // once set, stays set (a manual-reset event)
    bool m_connectionClosed = false;
    std::atomic<bool> m_ended{false};  // answered or closed; set under the lock
    std::atomic<uint64_t> m_endedNs{0};  // when m_ended was set (MonotonicClock), before it
};
