#pragma once
// One queued transmission: a serialised message and the socket it goes to. Copies share both.

#include "CSmartPointer.h"
#include "MessageBufferIntf.h"
#include "MessagingSocketIntf.h"

class CSendQueueItem {
public:
    CSendQueueItem(MessagingSocketIntf* socket, MessageBufferIntf* buffer) : m_socket(socket), m_buffer(buffer) {}
    virtual ~CSendQueueItem() = default;
    CSendQueueItem(const CSendQueueItem&) = default;
    CSendQueueItem& operator=(const CSendQueueItem&) = default;
    CSendQueueItem(CSendQueueItem&&) = default;
    CSendQueueItem& operator=(CSendQueueItem&&) = default;

    void GetItemData(CSmartPointer<MessagingSocketIntf>* socket, CSmartPointer<MessageBufferIntf>* buffer) const
    {
        *socket = m_socket;
        *buffer = m_buffer;
    }
    MessagingSocketIntf* GetSocket() const { return m_socket; }
    MessageBufferIntf* GetBuffer() const { return m_buffer; }

private:
    CSmartPointer<MessagingSocketIntf> m_socket;
    CSmartPointer<MessageBufferIntf> m_buffer;
};
