#pragma once
// A connection manager's incoming message queue: socket I/O threads queue events; the queue's
// own thread runs them one at a time. So every message of the manager's connections is
// delivered on this one thread, and closed connections are taken apart here. An answer to a
// blocking request does not wait in the queue: the I/O thread that read it hands it to the
// monitored requests it matches at once (and to nobody else).
//
// Each connection has its own lane: its messages and its end, in arrival order. The thread
// serves the lanes in turn, one entry each, so a busy connection delays another's message by
// at most one event per other busy connection, besides the events the thread has taken already
// (TAKE_GROUP at most); a lane alone with entries gives the thread a run of them at once. A lane
// that reaches MAX_LANE_MESSAGES messages or MAX_LANE_BYTES bytes, or finds no room in the
// process's buffer budget (CBufferBudget), refuses more: its socket stops
// reading (the kernel's window then slows the sender) until the lane has drained to half its
// caps, or is empty, and the socket is asked to resume. No message is dropped or reordered.
//
// Threads: producers on any thread; Process runs on the queue's thread without any lock.
// Locks: m_lock and m_monitoredLock are the innermost locks of the manager (see
// CConnectionManager.h); each is held alone, but for the thread's wake lock, which m_lock may
// hold.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <vector>

#include "CBlockingRequestMessageBase.h"
#include "CBufferBudget.h"
#include "CIncomingMessageQueueIntf.h"
#include "CLookGate.h"
#include "ConnectedObjectIntf.h"
#include "MessageBufferIntf.h"
#include "CSCriticalSection.h"
#include "CThreadBase.h"

class CConnectionManager;

class CIncomingMessageQueue : public CThreadBase, public CIncomingMessageQueueIntf {
public:
    static constexpr size_t MAX_LANE_MESSAGES = 16384;
    static constexpr size_t MAX_LANE_BYTES = 4u * 1024u * 1024u;
    // Events the thread takes in turn under one taking of the lock, at most.
    static constexpr size_t TAKE_GROUP = 16;
    // Bytes of handled messages a lane may still hold of the process's buffer budget.
    static constexpr size_t SHARE_SLACK = 4096;

    // The manager starts the thread.
    explicit CIncomingMessageQueue(CConnectionManager* manager);
    // Stops and joins the thread; events still queued are deleted without being run.
    ~CIncomingMessageQueue() override;

    // Queue an event on the caller's thread (an answer is handed over there); null arguments
    // are ignored, and so are requests that are not blocking requests. A request is monitored
    // from MonitorBlockingRequest to ClearBlockingRequest.
    bool OnReceivedMessage(ConnectedObjectIntf* object, MessageBufferIntf* buffer) override;
    bool OnReceivedMessages(ConnectedObjectIntf* object, CSmartPointer<MessageBufferIntf>* buffers,
                            size_t count) override;
    void OnDisconnected(ConnectedObjectIntf* object) override;
    void MonitorBlockingRequest(MessageIntf* request) override;
    void ClearBlockingRequest(MessageIntf* request) override;

    // Sleeps until events are queued or Stop is called; runs queued events and looks for a stop
    // after each, so a stop ends the thread within one event (the rest stay queued).
    int Run() override;
    // Also wakes the sleeping thread.
    void Stop() override;

private:
    // One queued piece of work of a lane: a received message, or (null buffer) the connection's end.
    struct Entry {
        CSmartPointer<MessageBufferIntf> buffer;
        size_t bytes = 0;  // the buffer's size, read where it is queued
    };
    struct Lane {
        CSmartPointer<ConnectedObjectIntf> object;  // held as long as the lane is
        std::deque<Entry> entries;
        size_t messages = 0;  // messages among them and among those taken, not yet finished
        size_t bytes = 0;     // their buffers' sizes
        size_t taken = 0;     // entries the thread has taken and not yet finished
        CBudgetShare share;   // `bytes` of the process's budget, as far as it had room
        bool held = false;    // it refused more: its socket reads no more until resumed
    };
    // An entry the thread has taken; its lane stays while any is out.
    struct Taken {
        Lane* lane = nullptr;
        ConnectedObjectIntf* object = nullptr;  // the lane's
        CSmartPointer<MessageBufferIntf> buffer;  // null: the connection closed
        size_t bytes = 0;
    };

    // Hands an answer (blocking id `blockingID`) to every monitored request it matches.
    void Answer(MessageBufferIntf* buffer, unsigned long blockingID);
    // Under the lock: the object's lane, made when missing.
    Lane& LaneLocked(ConnectedObjectIntf* object);
    // Under the lock, after entries were appended to a lane that had none queued (`wasIdle`) or
    // had: schedules it. True when the caller is to Wake the thread, after giving the lock back
    // (so the woken thread does not wait for it): a wake-up already given, or one a caller is
    // about to give, serves these entries too.
    bool ScheduleLocked(Lane& lane, bool wasIdle);
    // Runs a taken entry on the queue's thread.
    void Process(const Taken& taken);
    // Under the lock: whether the lane, which has just taken a message, takes more.
    static bool HasRoom(Lane& lane);
    // Under the lock: whether a held lane has drained enough to be read again.
    static bool HasDrained(Lane& lane);
    // Under the lock: appends the next entries in turn to `taken`, `most` at most: one, or a run
    // when the lane is the only one with entries. False when there are none.
    bool TakeNextLocked(std::vector<Taken>& taken, size_t most);
    // With nothing queued: waits up to LINGER_NS for more without sleeping, giving the CPU to
    // any thread that waits for it, when the last events came that soon (m_lookGate). Whether
    // something came. So a stream of messages wakes the thread once, not once per message.
    bool AwaitMore();
    // After a wait that began at m_awaitSinceNs: tells m_lookGate how soon the events came.
    void NoteWoken();
    // Sets m_woken and wakes the thread; not under m_lock (so the woken thread does not wait for it).
    void Wake();
    // Resets m_woken when nothing is queued (true), under the lock.
    bool Settle();
    // Under the lock, after `count` taken entries of a lane have run (`messages` of them messages
    // of `bytes` bytes): their counts go and an empty lane is forgotten (its object reference
    // moves to m_released). Whether the lane was held and has drained, so its socket is to be
    // resumed.
    bool FinishLocked(Lane& lane, size_t count, size_t messages, size_t bytes);
    // Under the lock: FinishLocked for the first `done` entries of `batch`, a run of one lane's
    // at a time; drained lanes' objects go to m_resumeLanes.
    void FinishRunsLocked(const std::vector<Taken>& batch, size_t done);
    // Finishes the first `done` events of `batch` and, when `takeMore`, takes up to TAKE_GROUP
    // next events in turn into it, under one taking of the lock; then resumes drained lanes'
    // sockets.
    void FinishAndTake(std::vector<Taken>& batch, size_t done, bool takeMore);
    // The request as a blocking request, or null when it is none.
    static CBlockingRequestMessageBase* AsBlockingRequest(MessageIntf* request);

    CConnectionManager* m_manager;
    CSCriticalSection m_lock;
    // Guarded by m_lock. A lane stays where it is until it is erased, so the thread keeps
    // pointers to the lanes of the entries it has taken.
    std::unordered_map<ConnectedObjectIntf*, Lane> m_lanes;
    std::deque<Lane*> m_turns;  // guarded: lanes with entries, in serving order
    CSCriticalSection m_monitoredLock;
    // The blocking requests that wait for answers, in the order they were monitored; guarded by
    // m_monitoredLock.
    std::vector<CSmartPointer<CBlockingRequestMessageBase>> m_monitored;
    // The thread sleeps on a condition variable (a wake-up is one futex call each side).
    std::mutex m_wakeLock;  // innermost: taken alone, or inside m_lock
    std::condition_variable m_wake;
    bool m_woken = false;  // guarded by m_wakeLock: set after the first append of a run, and by Stop
    bool m_signalled = false;  // guarded by m_lock: m_woken is set, or about to be
    std::atomic<bool> m_hasTurns{false};  // written under m_lock: m_turns is not empty
    // Written under m_lock: when m_turns last became non-empty (MonotonicClock).
    std::atomic<uint64_t> m_turnsCameNs{0};
    // The running thread's: whether to look for more before sleeping, and since when it awaits.
    CLookGate m_lookGate{LINGER_NS};
    uint64_t m_awaitSinceNs = 0;
    // The queue thread's own, kept between batches so that a batch allocates nothing: the lanes
    // to resume, the objects of lanes erased (released outside the lock), and the next batch as
    // it is taken.
    std::vector<ConnectedObjectIntf*> m_resumeLanes;
    std::vector<CSmartPointer<ConnectedObjectIntf>> m_released;
    std::vector<Taken> m_taking;
};
