#pragma once
// One queued piece of work of an incoming message queue, and its two kinds. Each event holds
// references to the objects it names; Process runs on the queue's thread without any lock.

#include <cstddef>

#include "CBlockRecycler.h"
#include "CSmartPointer.h"
#include "ConnectedObjectIntf.h"
#include "MessageBufferIntf.h"
#include "MessageIntf.h"

class CConnectionManager;

class CMsgQueueEventIntf {
public:
    virtual ~CMsgQueueEventIntf() = default;
    virtual void Process() = 0;
    // Whether it carries a received message, and the message's size.
    virtual bool IsMessage() const { return false; }
    virtual size_t GetMessageBytes() const { return 0; }
};

// A received message that is not an answer (answers go straight to their requests): the
// connected object's OnMessageReceived. Its blocks are recycled: every message makes one.
class CIncomingDataEvent : public CMsgQueueEventIntf, public RecycledBlocks<CIncomingDataEvent> {
public:
    CIncomingDataEvent(ConnectedObjectIntf* object, MessageBufferIntf* buffer)
        : m_object(object), m_buffer(buffer), m_bytes(buffer ? buffer->GetBufferSize() : 0)
    {
    }
    void Process() override;
    bool IsMessage() const override { return true; }
    size_t GetMessageBytes() const override { return m_bytes; }

private:
    CSmartPointer<ConnectedObjectIntf> m_object;
    CSmartPointer<MessageBufferIntf> m_buffer;
    size_t m_bytes;  // the buffer's size, read where the event is made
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
