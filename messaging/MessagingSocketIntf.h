#pragma once
// One connected TCP socket as a stream of whole messages in both directions.

#include "ObjectIntf.h"

class CIncomingMessageQueueIntf;
class CSocketEvent;
class ConnectedObjectIntf;
class MessageBufferIntf;

class MessagingSocketIntf : public virtual ObjectIntf {
public:
    virtual void SetConnectedObject(ConnectedObjectIntf* object) = 0;
    virtual void SetEventQueue(CIncomingMessageQueueIntf* queue) = 0;
    virtual CSocketEvent* GetSocketEvent() = 0;
    virtual int GetNativeSocket() = 0;
    virtual int ReadMoreData() = 0;
    virtual int SendMoreData(MessageBufferIntf* buffer) = 0;
    // Appends a buffer to the outgoing queue without writing; SendMoreData writes it.
    virtual void QueueOutgoing(MessageBufferIntf* buffer) = 0;
    virtual void OnClosed() = 0;
    virtual bool ReadFully(char* data, unsigned long length, unsigned long timeoutMs) = 0;
    virtual bool WriteFully(const char* data, unsigned long length, unsigned long timeoutMs) = 0;
    ~MessagingSocketIntf() override = default;
};
