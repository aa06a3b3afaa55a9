#pragma once
// Sends messages for sockets: the message is serialised on the calling thread and written by
// the socket's I/O thread.

class MessageIntf;
class MessagingSocketIntf;

class COutgoingMessageQueueIntf {
public:
    virtual ~COutgoingMessageQueueIntf() = default;
    virtual void OnSendMessage(MessagingSocketIntf* socket, MessageIntf* message) = 0;
};
