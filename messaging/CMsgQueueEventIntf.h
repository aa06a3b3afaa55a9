#pragma once
// One queued piece of work of an incoming message queue, and its four kinds. Each event holds
// references to the objects it names; Process runs on the queue's thread without any lock.

#include <cstddef>
#include <vector>

#include "CSmartPointer.h"
#include "ConnectedObjectIntf.h"
#include "MessageBufferIntf.h"
#include "MessageIntf.h"

class CConnectionManager;

// The blocking requests that wait for answers, in the order they were monitored. Touched only
// by the queue's thread.
using MonitoredRequestList = std::vector<CSmartPointer<MessageIntf>>;

class CMsgQueueEventIntf {
public:
    virtual ~CMsgQueueEventIntf() = default;
    virtual void Process() = 0;
    // Whether it carries a received message, and the message's size.
    virtual bool IsMessage() const { return false; }
    virtual size_t GetMessageBytes() const { return 0; }
};

// A received message: an answer goes to the monitored requests it matches (and nowhere else),
// anything else to the connected object's OnMessageReceived.
class CIncomingDataEvent : public CMsgQueueEventIntf {
public:
    CIncomingDataEvent(ConnectedObjectIntf* object, MessageBufferIntf* buffer, MonitoredRequestList* monitored)
        : m_object(object), m_buffer(buffer), m_monitored(monitored)
    {
    }
    void Process() override;
    bool IsMessage() const override { return true; }
    size_t GetMessageBytes() const override { return m_buffer->GetBufferSize(); }

private:
    CSmartPointer<ConnectedObjectIntf> m_object;
    CSmartPointer<MessageBufferIntf> m_buffer;
    MonitoredRequestList* m_monitored;
};

// A connection closed: the manager takes it apart.
class CConnectionClosedEvent : public CMsgQueueEventIntf {
public:
    CConnectionClosedEvent(CConnectionManager* manager, ConnectedObjectIntf* object)
        : m_manager(manager), m_object(object)
    {
    }
    void Process() override;

private:
    CConnectionManager* m_manager;
    CSmartPointer<ConnectedObjectIntf> m_object;
};

// Appends a request to the monitored ones.
class CMonitorBlockingMessageEvent : public CMsgQueueEventIntf {
public:
    CMonitorBlockingMessageEvent(MessageIntf* request, MonitoredRequestList* monitored)
        : m_request(request), m_monitored(monitored)
    {
    }
    void Process() override;

private:
    CSmartPointer<MessageIntf> m_request;
    MonitoredRequestList* m_monitored;
};

// Removes the first monitored entry of a request (nothing when there is none).
class CClearBlockingMessageEvent : public CMsgQueueEventIntf {
public:
    CClearBlockingMessageEvent(MessageIntf* request, MonitoredRequestList* monitored)
        : m_request(request), m_monitored(monitored)
    {
    }
    void Process() override;

private:
    CSmartPointer<MessageIntf> m_request;
    MonitoredRequestList* m_monitored;
};
