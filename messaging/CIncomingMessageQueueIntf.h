#pragma once
// Receiver of everything a connection manager's sockets produce: whole messages, closed
// connections, and the blocking requests that wait for answers.

class ConnectedObjectIntf;
class MessageBufferIntf;
class MessageIntf;

class CIncomingMessageQueueIntf {
public:
    virtual ~CIncomingMessageQueueIntf() = default;
    // A complete message arrived for `object`'s connection (called on a socket I/O thread). False
    // when the connection's lane is full: the socket then reads no more until its ResumeReading.
    virtual bool OnReceivedMessage(ConnectedObjectIntf* object, MessageBufferIntf* buffer) = 0;
    // `object`'s connection has closed (called on a socket I/O thread).
    virtual void OnDisconnected(ConnectedObjectIntf* object) = 0;
    virtual void MonitorBlockingRequest(MessageIntf* request) = 0;
    virtual void ClearBlockingRequest(MessageIntf* request) = 0;
};
