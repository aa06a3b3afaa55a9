#pragma once
// A thread that moves the bytes of up to 61 messaging sockets: it waits on all of them at once,
// delivers the complete incoming messages (a bounded read turn per socket, so that a busy socket
// does not hold the others back; one left with input is read again in turn without waiting),
// writes queued outgoing messages as far as each socket takes them, and reports closed
// connections. It is also the outgoing message queue of
// its sockets: any thread may hand it a message, which is serialised on the calling thread.
//
// Locks: the socket-list lock is taken before the send-queue lock, never the other way round; a
// socket's senders lock (MessagingSocketIntf::m_sendersLock) before the send-queue lock. A small
// message that joins its socket's block of frames at the queue's end takes only the senders lock:
// it is written into the block and committed there (COutgoingFrames), unless the thread has
// taken the block meanwhile.

#include <atomic>
#include <cstdint>
#include <vector>

#include "COutgoingFrames.h"
#include "COutgoingMessageQueueIntf.h"
#include "CSCriticalSection.h"
#include "CSendQueueItem.h"
#include "CSmartPointer.h"
#include "CThreadBase.h"
#include "CWaitEvent.h"
#include "MessageIntf.h"
#include "MessagingSocketIntf.h"

class CSocketIOThread : public CThreadBase, public COutgoingMessageQueueIntf {
public:
    // What is left of the 64 wait positions after the thread's own three events.
    static constexpr int MAX_SOCKETS = 61;
    // Failed waits in a row after which the thread gives up.
    static constexpr int MAX_WAIT_FAILURES = 5;
    // How long the thread lets messages gather that came while it sent, before it sends them.
    static constexpr uint64_t GATHER_NS = 2000;

    // The owner starts the thread with Start.
    CSocketIOThread();
    // Stops and joins the thread, then reports every socket still in the list closed.
    ~CSocketIOThread() override;

    // Appends the socket unless the list is full or the thread has given up; no check for a
    // socket already there.
    bool AddSocket(MessagingSocketIntf* socket);
    // Removes the socket and every message still queued for it here.
    bool RemoveSocket(MessagingSocketIntf* socket);
    // Drops the queued messages for `socket` (not those the socket holds already).
    void RemoveSendQueueItemsForSocket(CSmartPointer<MessagingSocketIntf>& socket);
    bool IsContained(MessagingSocketIntf* socket);
    // IsContained for a caller that holds the socket-list lock.
    bool IsSocketInList(CSmartPointer<MessagingSocketIntf>& socket);
    int GetNumberOfSockets();

    // Serialises the message here (a small one behind queued output straight into the queue's
    // block of frames for the socket); nothing for null arguments. On another thread, once this
    // thread has started, when nothing is queued here for the socket and the socket is idle (no
    // output waiting, no write under way, and not just written to: CMessagingSocket), the
    // message is written at once on the calling thread (the socket's writer lock keeps the
    // order); otherwise it is queued for the socket, and what gathers leaves together. Called on the I/O thread itself (from a callback), it queues and wakes nobody:
    // the thread sends the message before it waits again.
    void OnSendMessage(MessagingSocketIntf* socket, MessageIntf* message) override;
    // The same for a serialised message (nothing for null arguments); the buffer is only read.
    void OnSendBuffer(MessagingSocketIntf* socket, MessageBufferIntf* buffer) override;
    // Wakes the thread, which reads the socket again (after its queued messages are written).
    void OnResumeReading(MessagingSocketIntf* socket) override;

    int Run() override;

private:
    // The running thread's wait positions: stop, socket list, send queue, then the sockets.
    struct WaitTable {
        tagLINUX_EVENT_HANDLE* handles[3 + MAX_SOCKETS];
        CSmartPointer<MessagingSocketIntf> sockets[MAX_SOCKETS];
        unsigned long inUse;
    };
    // Writes on the calling thread when the socket is idle and nothing is queued; false when the
    // buffer must be queued.
    bool SendDirectly(MessagingSocketIntf* socket, MessageBufferIntf* buffer);
    // Queues the buffer (null: only the socket's rest of output; a small one is copied into a
    // block of frames) and wakes the thread when the queue was empty.
    void Enqueue(MessagingSocketIntf* socket, MessageBufferIntf* buffer);
    // The same for the `size` bytes of a small message at `bytes`: they join the socket's block of
    // frames, or go alone (`buffer` itself, else a copy) when the queue's last item is not the socket's.
    void Enqueue(MessagingSocketIntf* socket, MessageBufferIntf* buffer, const char* bytes, unsigned long size);
    // Under the socket's senders lock, without the send-queue lock: appends the message to the
    // socket's open block when that is still the queue's last item, has room and is not taken.
    // Whether it did.
    bool AppendToOpenFrames(MessagingSocketIntf* socket, const char* bytes, unsigned long size);
    // Under the socket's senders lock and the send-queue lock: the block of frames at the queue's
    // end for `socket` with room for a message of `size` bytes, a new one when the queue's last
    // item is another of the socket's; null when the last item is not the socket's (the message
    // is queued alone).
    COutgoingFrames* FramesToJoinLocked(MessagingSocketIntf* socket, unsigned long size);
    // Closes a block of frames (COutgoingFrames) taken from the queue; other buffers stay.
    static void CloseIfFrames(MessageBufferIntf* buffer);
    // A buffer of its own for a small message's bytes.
    static CSmartPointer<MessageBufferIntf> CopyOfMessage(const char* bytes, unsigned long size);
    // Under the send-queue lock: neither messages nor resumes are queued.
    bool IsSendQueueEmpty() const { return m_sendQueue.empty() && m_resumes.empty(); }
    void RebuildWaitTable(WaitTable& table);
    // Before the thread waits, once it has taken the queue since its last wait: false when
    // more was queued meanwhile (which woke nobody), to be sent first.
    bool SettleBeforeWait();
    void SendQueuedMessages();
    void ServeSocket(MessagingSocketIntf* socket);
    // Runs one read turn (ReadMoreData or OnReadingResumed); a turn that left input behind puts
    // the socket on m_readAgain. False when the socket was closed.
    template <typename Turn>
    bool ReadTurn(MessagingSocketIntf* socket, Turn turn);
    // One more read turn for every socket whose last turn left input behind.
    void ReadAgain();
    // After the thread gave up: shuts every socket down and reports it closed.
    void AbandonSockets();

    CSCriticalSection m_socketListLock;
    std::vector<CSmartPointer<MessagingSocketIntf>> m_sockets;  // guarded by m_socketListLock
    bool m_abandoned = false;                                    // guarded by m_socketListLock
    CWaitEvent m_socketListEvent{false};                        // set whenever the list changes

    // The send queue on cache lines of its own: senders take it for every message, and the
    // running thread's own members below would otherwise take the lines from them.
    alignas(64) CSCriticalSection m_sendQueueLock;
    std::vector<CSendQueueItem> m_sendQueue;  // guarded by m_sendQueueLock
    std::vector<CSmartPointer<MessagingSocketIntf>> m_resumes;  // guarded: sockets to read again
    // Written under m_sendQueueLock, read by senders without it: the socket of the queue's last
    // item (null: the queue is empty, or was just taken).
    std::atomic<MessagingSocketIntf*> m_tailSocket{nullptr};
    // Set when another thread queues a message or a resume while nothing was queued and the
    // thread does not look again (m_lookingAgain); reset when both have been emptied.
    CWaitEvent m_sendQueueEvent{false};
    // Written by the running thread under m_sendQueueLock: it has taken the queue and looks at it
    // again before it waits, so that what is queued meanwhile needs no wake-up.
    bool m_lookingAgain = false;

    // The running thread's own: the items being sent, and whether it queued messages itself
    // (from a callback), which it sends before it waits again.
    alignas(64) std::vector<CSendQueueItem> m_sendBatch;
    std::vector<CSmartPointer<MessagingSocketIntf>> m_resumeBatch;
    std::vector<MessagingSocketIntf*> m_sendTargets;  // the sockets of m_sendBatch, once each
    std::vector<MessageBufferIntf*> m_runBuffers;     // one socket's run of m_sendBatch
    bool m_ownSendsPending = false;
    // Sockets of the wait table whose last read turn left input behind; while any are here the
    // thread does not block in its wait.
    std::vector<MessagingSocketIntf*> m_readAgain;
    std::vector<MessagingSocketIntf*> m_readAgainBatch;
};
