#pragma once
// Receiver of everything a connection manager's sockets produce: whole messages, closed
// connections, and the blocking requests that wait for answers.

#include <cstddef>

#include "CSmartPointer.h"
#include "MessageBufferIntf.h"

class ConnectedObjectIntf;
class MessageBufferIntf;
class MessageIntf;

class CIncomingMessageQueueIntf {
public:
    virtual ~CIncomingMessageQueueIntf() = default;
    // A complete message arrived for `object`'s connection (called on a socket I/O thread). False
    // when the connection's lane is full: the socket then reads no more until its ResumeReading.
    virtual bool OnReceivedMessage(ConnectedObjectIntf* object, MessageBufferIntf* buffer) = 0;
    // Several messages of one connection, in arrival order; the same as OnReceivedMessage for
    // each, and false when the lane is full after them. The buffers are taken over: the pointers
    // may be left empty.
    virtual bool OnReceivedMessages(ConnectedObjectIntf* object, CSmartPointer<MessageBufferIntf>* buffers,
                                    size_t count)
    {
        bool room = true;
        for (size_t i = 0; i < count; ++i)
            room = OnReceivedMessage(object, buffers[i]) && room;
        return room;
    }
    // `object`'s connection has closed (called on a socket I/O thread).
    virtual void OnDisconnected(ConnectedObjectIntf* object) = 0;
    virtual void MonitorBlockingRequest(MessageIntf* request) = 0;
    virtual void ClearBlockingRequest(MessageIntf* request) = 0;
};
