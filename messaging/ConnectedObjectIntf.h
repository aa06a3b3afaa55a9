#pragma once
// One end of a message connection (a client's link to a server, or a server's stub for one
// client).

#include "CSmartPointer.h"
#include "MessageBufferIntf.h"
#include "ObjectIntf.h"

class CIncomingMessageQueueIntf;
class COutgoingMessageQueueIntf;
class MessageIntf;
class MessagingSocketIntf;

class ConnectedObjectIntf : public virtual ObjectIntf {
public:
    virtual void SetConnectionState(COutgoingMessageQueueIntf* out, CIncomingMessageQueueIntf* in,
                                    MessagingSocketIntf* socket) = 0;
    virtual bool IsConnected() = 0;
    virtual void GetSocket(CSmartPointer<MessagingSocketIntf>* out) = 0;
    virtual void TransmitMessage(MessageIntf* message) = 0;
    virtual void TransmitBlockingMessage(MessageIntf* request, CSmartPointer<MessageBufferIntf>* response,
                                         unsigned long timeoutMs) = 0;
    // Every incoming message that is not the answer to one of this object's blocking requests.
    virtual void OnMessageReceived(MessageBufferIntf* buffer) = 0;
    ~ConnectedObjectIntf() override = default;
};
