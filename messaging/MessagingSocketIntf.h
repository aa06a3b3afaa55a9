#pragma once
// One connected TCP socket as a stream of whole messages in both directions.

#include <atomic>
#include <cstddef>
#include <mutex>

#include "CSmartPointer.h"
#include "MessageBufferIntf.h"
#include "ObjectIntf.h"

class CIncomingMessageQueueIntf;
class COutgoingMessageQueueIntf;
class CSocketEvent;
class ConnectedObjectIntf;
class MessageBufferIntf;

class MessagingSocketIntf : public virtual ObjectIntf {
public:
    virtual void SetConnectedObject(ConnectedObjectIntf* object) = 0;
    virtual void SetEventQueue(CIncomingMessageQueueIntf* queue) = 0;
    virtual CSocketEvent* GetSocketEvent() = 0;
    virtual int GetNativeSocket() = 0;
    // The I/O thread: one read turn. PROCESS_PROGRESS (MessageBufferProcessorIntf) when the turn
    // ended with input perhaps left that a wait does not report; the thread reads again in turn.
    virtual int ReadMoreData() = 0;
    virtual int SendMoreData(MessageBufferIntf* buffer) = 0;
    // Appends a buffer to the outgoing queue without writing; SendMoreData writes it.
    virtual void QueueOutgoing(MessageBufferIntf* buffer) = 0;
    // The same for several buffers, in order.
    virtual void QueueOutgoing(MessageBufferIntf* const* buffers, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            QueueOutgoing(buffers[i]);
    }
    virtual void OnClosed() = 0;
    // Back-pressure. The I/O thread that serves the socket (null: none).
    virtual void SetIOThread(COutgoingMessageQueueIntf* /*thread*/) {}
    // Any thread: the lane that refused more (CIncomingMessageQueueIntf::OnReceivedMessage) has
    // room again; the socket's I/O thread goes on reading it.
    virtual void ResumeReading() {}
    // The I/O thread: reads again what was held; returns and throws as ReadMoreData.
    virtual int OnReadingResumed() { return 0; }
    virtual bool ReadFully(char* data, unsigned long length, unsigned long timeoutMs) = 0;
    virtual bool WriteFully(const char* data, unsigned long length, unsigned long timeoutMs) = 0;
    ~MessagingSocketIntf() override = default;

    // SendNowIfIdle results.
    enum DirectSend { SENT_NOW = 0, LEFT_FOR_IO_THREAD = 1, NOT_IDLE = 2 };
    // Any thread besides the socket's I/O thread: when no output waits on the socket, writes the
    // frame of `buffer` at once (SENT_NOW: all of it). When the socket took only part of it (or
    // none, or failed), the rest becomes the socket's current output (LEFT_FOR_IO_THREAD): the
    // I/O thread must go on with SendMoreData. NOT_IDLE: output waits; nothing was done, and the
    // buffer goes through the queue. A socket that cannot write from other threads says NOT_IDLE.
    virtual int SendNowIfIdle(MessageBufferIntf* /*buffer*/) { return NOT_IDLE; }

    // How many items for this socket wait in its I/O thread's send queue. Counted up under that
    // thread's send-queue lock, and down only once the item is in the socket's own output, so a
    // sender that reads 0 (without the lock) finds every earlier item there. While any waits,
    // senders queue behind them.
    std::atomic<int> m_queuedInIOThread{0};
    // Taken by every sender that queues for this socket in its I/O thread, around the queueing;
    // the I/O thread itself takes it only for sends of its own.
    std::mutex m_sendersLock;
    // Guarded by m_sendersLock: the socket's last block of frames (COutgoingFrames) when nothing of
    // the socket was queued after it; senders append to it without the queue's lock until the
    // I/O thread has taken (closed) it. Null once anything else of the socket is queued.
    CSmartPointer<MessageBufferIntf> m_openFrames;
};
