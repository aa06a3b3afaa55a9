#pragma once
// A connection manager's incoming message queue: socket I/O threads and requesting threads
// queue events; the queue's own thread runs them one at a time. So every message of the
// manager's connections is delivered on this one thread, answers reach the blocking requests
// that wait for them, and closed connections are taken apart here.
//
// Each connection has its own lane: its messages and its end, in arrival order. The thread
// serves the lanes in turn, one event each, so a busy connection delays another's message by
// at most one event per other busy connection. Monitoring and clearing blocking requests go
// before any lane. A lane that reaches MAX_LANE_MESSAGES messages or MAX_LANE_BYTES bytes, or
// finds no room in the process's buffer budget (CBufferBudget), refuses more: its socket stops
// reading (the kernel's window then slows the sender) until the lane has drained to half its
// caps, or is empty, and the socket is asked to resume. No message is dropped or reordered.
//
// Threads: producers on any thread; Process runs on the queue's thread without any lock.
// Locks: m_lock is the innermost lock of the manager (see CConnectionManager.h).

#include <deque>
#include <memory>
#include <unordered_map>

#include "CBufferBudget.h"
#include "CIncomingMessageQueueIntf.h"
#include "CMsgQueueEventIntf.h"
#include "CSCriticalSection.h"
#include "CThreadBase.h"
#include "CWaitEvent.h"

class CConnectionManager;

class CIncomingMessageQueue : public CThreadBase, public CIncomingMessageQueueIntf {
public:
    static constexpr size_t MAX_LANE_MESSAGES = 4096;
    static constexpr size_t MAX_LANE_BYTES = 4u * 1024u * 1024u;

    // The manager starts the thread.
    explicit CIncomingMessageQueue(CConnectionManager* manager);
    // Stops and joins the thread; events still queued are deleted without being run.
    ~CIncomingMessageQueue() override;

    // Queue an event on the caller's thread; null arguments are ignored, and so are requests
    // that are not blocking requests.
    bool OnReceivedMessage(ConnectedObjectIntf* object, MessageBufferIntf* buffer) override;
    void OnDisconnected(ConnectedObjectIntf* object) override;
    void MonitorBlockingRequest(MessageIntf* request) override;
    void ClearBlockingRequest(MessageIntf* request) override;

    // Waits on the stop and queue events; runs queued events and looks at the stop event after
    // each, so a stop ends the thread within one event (the rest stay queued).
    int Run() override;

private:
    struct Lane {
        std::deque<std::unique_ptr<CMsgQueueEventIntf>> events;
        size_t messages = 0;  // data events among them
        size_t bytes = 0;     // their buffers' sizes
        CBudgetShare share;   // `bytes` of the process's budget, as far as it had room
        bool held = false;    // it refused more: its socket reads no more until resumed
    };
    struct Taken {
        std::unique_ptr<CMsgQueueEventIntf> event;
        ConnectedObjectIntf* lane = nullptr;  // null for a monitoring event
        size_t bytes = 0;                     // of a data event
    };

    // Appends a monitoring event; wakes the thread when `wake`. Monitoring and clearing a request
    // wake nobody: the thread takes them, before any lane, with the next event that wakes it (an
    // answer always comes after its monitor event).
    void Queue(CMsgQueueEventIntf* event, bool wake);
    // Under the lock: sets the queue event unless it is set already.
    void Wake();
    // Under the lock: appends to the object's lane and schedules it.
    void QueueInLane(ConnectedObjectIntf* object, std::unique_ptr<CMsgQueueEventIntf> event);
    // Under the lock: whether the lane, which has just taken a message, takes more.
    static bool HasRoom(Lane& lane);
    // Under the lock: whether a held lane has drained enough to be read again.
    static bool HasDrained(Lane& lane);
    // The next event in turn, or none (then the queue event is reset, under the lock).
    Taken TakeNext();
    // After an event of a lane has run: its counts go, an empty lane is forgotten, and a held
    // lane that has drained has its socket resumed.
    void Finish(const Taken& taken);
    static bool IsBlockingRequest(MessageIntf* request);

    CConnectionManager* m_manager;
    CSCriticalSection m_lock;
    std::deque<std::unique_ptr<CMsgQueueEventIntf>> m_monitoring;   // guarded by m_lock
    std::unordered_map<ConnectedObjectIntf*, Lane> m_lanes;          // guarded by m_lock
    std::deque<ConnectedObjectIntf*> m_turns;  // guarded: lanes with events, in serving order
    MonitoredRequestList m_monitored;          // the queue's thread only
    CWaitEvent m_queueEvent{false};  // set under the lock by the first waking append of a run
    bool m_signalled = false;        // guarded by m_lock: the queue event is set
};
