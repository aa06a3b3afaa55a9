#pragma once
// Sends messages for sockets: the message is serialised on the calling thread and written by
// the socket's I/O thread.

class MessageBufferIntf;
class MessageIntf;
class MessagingSocketIntf;

class COutgoingMessageQueueIntf {
public:
    virtual ~COutgoingMessageQueueIntf() = default;
    virtual void OnSendMessage(MessagingSocketIntf* socket, MessageIntf* message) = 0;
    // Sends a message serialised already. The buffer may go to several sockets at once: no one
    // changes it.
    virtual void OnSendBuffer(MessagingSocketIntf* socket, MessageBufferIntf* buffer) = 0;
    // Any thread: the socket, whose reading was held, may read again (OnReadingResumed on the
    // I/O thread).
    virtual void OnResumeReading(MessagingSocketIntf* socket) = 0;
};
