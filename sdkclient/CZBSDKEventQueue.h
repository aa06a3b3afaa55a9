#pragma once
// The client's incoming queue: received message buffers, oldest first, bounded by the
// overflow rule (a stalled program holds at most 4097 messages).
//
// Threads: any; every call takes the queue's lock for its own step only.

#include <cstddef>
#include <deque>

#include "CSCriticalSection.h"
#include "CSmartPointer.h"
#include "MessageBufferIntf.h"

class CZBSDKEventQueue {
public:
    // More waiting than this empties the queue before the next message is appended.
    static constexpr std::size_t OVERFLOW_COUNT = 4096;

    // Appends the buffer (holding a reference). When more than OVERFLOW_COUNT wait, they are
    // all released first, without notice.
    void Append(MessageBufferIntf* buffer);
    // Takes the oldest message out; false when the queue is empty. *remaining: how many are
    // left right after.
    bool TakeOldest(CSmartPointer<MessageBufferIntf>* out, std::size_t* remaining);
    std::size_t Count();
    // Releases every waiting message.
    void Clear();

private:
    CSCriticalSection m_lock;                                // guards m_messages
    std::deque<CSmartPointer<MessageBufferIntf>> m_messages;  // oldest first
};
