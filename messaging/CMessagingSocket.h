#pragma once
// A connected TCP socket as a stream of whole messages: complete incoming frames go to the
// event queue for the connected object; outgoing buffers are written whole, in queue order.
// Output waiting for the peer is capped (MAX_OUTPUT_MESSAGES, counting each frame of a block of
// them, MAX_OUTPUT_BYTES, and the process's
// CBufferBudget): a peer that does not take it is cut off (CSocketBase::CutOff) with one log
// line. Once closed, the socket drops its output and takes no more. Input is not capped here:
// when the event queue's lane for the connection is full, the socket stops reading (the kernel's
// window then slows the peer) until the queue says it has room again (ResumeReading).
//
// Before the socket is handed to an I/O thread one thread uses it (handshake with ReadFully and
// WriteFully); afterwards its I/O thread reads and closes it, and writes go through the writer
// lock: the I/O thread's, and those of a sending thread that finds the socket idle
// (SendNowIfIdle), so that a request needs no hand-off to the I/O thread.
//
// Coalescing: a message that follows the socket's last write within BACK_TO_BACK_NS, with no
// message read in between, or that comes while a write is under way, is not written on its own:
// it waits in the I/O thread's queue, and what gathers there leaves together, several frames per
// send. A message after a quiet moment, or after an answer was read (a round trip), is written at
// once by its sender.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "CBufferBudget.h"
#include "CIncomingMessageQueueIntf.h"
#include "CMessageBufferReader.h"
#include "CMessageBufferWriter.h"
#include "CSmartPointer.h"
#include "CSocketBase.h"
#include "ConnectedObjectIntf.h"
#include "MessagingSocketIntf.h"

class CMessagingSocket : public MessagingSocketIntf {
public:
    static constexpr size_t MAX_OUTPUT_MESSAGES = 4096;
    // A single larger message is taken when nothing else waits.
    static constexpr size_t MAX_OUTPUT_BYTES = 4u * 1024u * 1024u;
    // Complete messages handed to the event queue at a time, at most.
    static constexpr size_t READ_GROUP = 64;
    // Complete messages read in one turn, at most, so that one busy connection does not hold
    // the other connections of its I/O thread back.
    static constexpr size_t READ_TURN = 4 * READ_GROUP;
    // How soon after a write, with nothing read since, a message counts as back to back.
    static constexpr uint64_t BACK_TO_BACK_NS = 200000;

    // Takes ownership of `socket`, makes it non-blocking and creates the reader and writer.
    explicit CMessagingSocket(CSocketBase* socket);
    ~CMessagingSocket() override;

    // A socket connected to `host` and `port`, or null when it cannot be made or connected
    // (the exception's trace is logged). A host that cannot be resolved, or is not the loopback
    // address, gives an unconnected socket, which reports itself closed.
    static void CreateClient(CSmartPointer<MessagingSocketIntf>* result, const char* host, unsigned short port,
                             int domain, int type, int protocol, bool noDelay);
    // Wraps an accepted descriptor; null for -1.
    static void CreateWrapper(CSmartPointer<MessagingSocketIntf>* result, int descriptor);

    void SetConnectedObject(ConnectedObjectIntf* object) override { m_connectedObject = object; }
    void SetEventQueue(CIncomingMessageQueueIntf* queue) override { m_eventQueue = queue; }
    CSocketEvent* GetSocketEvent() override;
    int GetNativeSocket() override;
    // Delivers the messages already complete in the socket, READ_TURN at most; keeps a partial
    // one. Returns PROCESS_PROGRESS when the turn ended with more perhaps left (in the reader,
    // where a wait does not see it): the I/O thread reads again without waiting. Returns
    // PROCESS_WOULD_BLOCK once the socket has nothing more or reading is held. Throws as the
    // reader does.
    int ReadMoreData() override;
    void SetIOThread(COutgoingMessageQueueIntf* thread) override;
    void ResumeReading() override;
    int OnReadingResumed() override;
    // Queues `buffer` (when not null) and writes queued output, whole frames in queue order,
    // until the socket would block; several small frames share one send. Output left waiting
    // past the caps shuts the connection down and reports it closed. Throws as the writer does.
    int SendMoreData(MessageBufferIntf* buffer) override;
    void QueueOutgoing(MessageBufferIntf* buffer) override;
    void QueueOutgoing(MessageBufferIntf* const* buffers, size_t count) override;
    int SendNowIfIdle(MessageBufferIntf* buffer) override;
    // Reports the closed connection to the event queue once, stops waits on the socket and drops
    // the output.
    void OnClosed() override;
    // Blocking transfer of exactly `length` bytes; the time-out starts again with each wait.
    bool ReadFully(char* data, unsigned long length, unsigned long timeoutMs) override;
    bool WriteFully(const char* data, unsigned long length, unsigned long timeoutMs) override;

private:
    // Waits for the poll bits `wanted` alone; the event flags reported, or 0 when the wait did
    // not report the socket (time-out or failure).
    unsigned char WaitAlone(uint32_t wanted, unsigned long timeoutMs);
    // Writes until done or the socket would block; under the writer lock.
    int WriteQueued();
    bool IsOutputOverflowing() const;

    // Hands the group to the event queue and empties it; a full lane holds reading.
    void Deliver(std::vector<CSmartPointer<MessageBufferIntf>>& group);
    // Under the writer lock, just before output goes to the kernel (or is tried), `now` read
    // then.
    void NoteWrite(uint64_t now);
    // Under the writer lock: whether a message at `now` follows the last write back to back.
    bool IsBackToBack(uint64_t now) const;
    // Append to the outgoing queue (null buffers are skipped); under the writer lock.
    void QueueLocked(MessageBufferIntf* buffer);
    void QueueLocked(MessageBufferIntf* const* buffers, size_t count);

    std::unique_ptr<CSocketBase> m_socket;
    CIncomingMessageQueueIntf* m_eventQueue = nullptr;
    CSmartPointer<ConnectedObjectIntf> m_connectedObject;
    CSmartPointer<CMessageBufferReader> m_reader;
    std::mutex m_writerLock;  // guards the members below and every write once the socket is attached
    CSmartPointer<CMessageBufferWriter> m_writer;
    std::deque<CSmartPointer<MessageBufferIntf>> m_outgoing;  // waiting for the writer
    size_t m_outgoingBytes = 0;  // their sizes
    size_t m_outgoingMessages = 0;  // the messages in them (a block of frames holds several)
    CBudgetShare m_outgoingShare;
    bool m_budgetRefused = false;  // the budget had no room for the output
    bool m_closed = false;
    std::vector<CSmartPointer<MessageBufferIntf>> m_readGroup;  // the I/O thread's, being gathered
    bool m_readHeld = false;  // the I/O thread's: the lane refused more, nothing is read
    uint64_t m_lastWriteNs = 0;  // guarded by m_writerLock: when output last went to the kernel
    std::atomic<bool> m_readSinceWrite{false};  // a message was read since that write
    std::mutex m_ioThreadLock;
    COutgoingMessageQueueIntf* m_ioThread = nullptr;  // guarded by m_ioThreadLock
};
