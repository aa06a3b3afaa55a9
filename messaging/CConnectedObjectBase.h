#pragma once
// One end of a message connection, as the connection manager attaches it: holds the socket and
// the two queues while connected, sends through the socket's I/O thread and makes blocking
// requests. Derived classes handle incoming messages (OnMessageReceived) and the two hooks.
//
// Lock order: the connection manager's lock, then this object's lock, then the incoming queue's
// or an I/O thread's send-queue lock.

#include <vector>

#include "CBlockingRequestMessageBase.h"
#include "CSCriticalSection.h"
#include "ConnectedObjectIntf.h"
#include "MessagingSocketIntf.h"

class CConnectedObjectBase : public ConnectedObjectIntf {
public:
    CConnectedObjectBase() = default;
    // Releases the socket; does not detach the connection (the owner calls RemoveConnection).
    ~CConnectedObjectBase() override;

    // Called by the connection manager only. Holds the new socket and queues; then, outside the
    // lock, calls OnConnected for a socket, or OnDisconnected when a connected object loses its
    // socket. Losing the socket wakes every blocking request of this object still waiting.
    void SetConnectionState(COutgoingMessageQueueIntf* out, CIncomingMessageQueueIntf* in,
                            MessagingSocketIntf* socket) override;
    // Socket and both queues are set.
    bool IsConnected() override;
    void GetSocket(CSmartPointer<MessagingSocketIntf>* out) override;
    // Serialises the message here and queues it for the socket's I/O thread; dropped without a
    // report when the object is not connected.
    void TransmitMessage(MessageIntf* message) override;
    // The same for a message serialised already; the buffer may be shared with other objects'
    // sends (a broadcast is serialised once).
    void TransmitBuffer(MessageBufferIntf* buffer);
    // Sends a blocking request (a CBlockingRequestMessageBase, kind 2) and waits up to
    // `timeoutMs` for its answer without holding this object's lock, so other sends and the
    // detachment go on meanwhile. *response then holds the answer's buffer, or is empty: time-out,
    // or the connection closed (which ends the wait at once). Returns at once, leaving *response
    // as it was, for another kind of message or an object that is not connected.
    void TransmitBlockingMessage(MessageIntf* request, CSmartPointer<MessageBufferIntf>* response,
                                 unsigned long timeoutMs) override;

    // Hooks: OnConnected runs on the attaching thread under the manager's lock (a client sends
    // its registration message from here); OnDisconnected on the detaching thread.
    virtual void OnConnected() {}
    virtual void OnDisconnected() {}

private:
    // Takes the request into the waiting list when the object is connected; the incoming queue
    // to monitor it with, or null.
    CIncomingMessageQueueIntf* BeginWait(CBlockingRequestMessageBase* request);
    void EndWait(CBlockingRequestMessageBase* request);

    CSCriticalSection m_lock;  // guards the fields below and every send
    CSmartPointer<MessagingSocketIntf> m_socket;
    COutgoingMessageQueueIntf* m_outgoingQueue = nullptr;  // the socket's I/O thread
    CIncomingMessageQueueIntf* m_incomingQueue = nullptr;  // the manager's
    // Blocking requests inside TransmitBlockingMessage, woken when the connection goes.
    std::vector<CSmartPointer<CBlockingRequestMessageBase>> m_waitingRequests;
};
