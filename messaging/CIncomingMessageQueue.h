#pragma once
// A connection manager's incoming message queue: socket I/O threads and requesting threads
// queue events; the queue's own thread runs them one at a time, in arrival order. So every
// message of the manager's connections is delivered on this one thread, answers reach the
// blocking requests that wait for them, and closed connections are taken apart here.

#include <deque>
#include <memory>

#include "CIncomingMessageQueueIntf.h"
#include "CMsgQueueEventIntf.h"
#include "CSCriticalSection.h"
#include "CThreadBase.h"
#include "CWaitEvent.h"

class CConnectionManager;

class CIncomingMessageQueue : public CThreadBase, public CIncomingMessageQueueIntf {
public:
    // The manager starts the thread.
    explicit CIncomingMessageQueue(CConnectionManager* manager);
    // Stops and joins the thread; events still queued are deleted without being run.
    ~CIncomingMessageQueue() override;

    // Queue an event on the caller's thread; null arguments are ignored, and so are requests
    // that are not blocking requests.
    void OnReceivedMessage(ConnectedObjectIntf* object, MessageBufferIntf* buffer) override;
    void OnDisconnected(ConnectedObjectIntf* object) override;
    void MonitorBlockingRequest(MessageIntf* request) override;
    void ClearBlockingRequest(MessageIntf* request) override;

    // Waits on the stop and queue events; drains the whole list before looking at the stop
    // event again.
    int Run() override;

private:
    // Appends the event; wakes the thread when `wake`. Monitoring and clearing a request wake
    // nobody: the thread takes them, in order, with the next event that wakes it (an answer
    // always comes after its monitor event).
    void Queue(CMsgQueueEventIntf* event, bool wake = true);
    // The first queued event, or null (then the queue event is reset, under the lock).
    std::unique_ptr<CMsgQueueEventIntf> TakeFirst();
    static bool IsBlockingRequest(MessageIntf* request);

    CConnectionManager* m_manager;
    CSCriticalSection m_lock;
    std::deque<std::unique_ptr<CMsgQueueEventIntf>> m_events;  // guarded by m_lock
    MonitoredRequestList m_monitored;                          // the queue's thread only
    CWaitEvent m_queueEvent{false};  // set under the lock by the first waking append of a run
    bool m_signalled = false;        // guarded by m_lock: the queue event is set
};
