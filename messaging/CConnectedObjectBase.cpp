#include "CConnectedObjectBase.h"

#include <algorithm>

#include "CIncomingMessageQueueIntf.h"
#include "CMessageConstants.h"
#include "COutgoingMessageQueueIntf.h"
#include "MessagingSocketIntf.h"

CConnectedObjectBase::~CConnectedObjectBase()
{
    m_socket = nullptr;
}

void CConnectedObjectBase::SetConnectionState(COutgoingMessageQueueIntf* out, CIncomingMessageQueueIntf* in,
                                              MessagingSocketIntf* socket)
{
    bool wasConnected;
    std::vector<CSmartPointer<CBlockingRequestMessageBase>> abandoned;
    {
        CCriticalSectionProtectScope guard(&m_lock);
        wasConnected = m_socket != nullptr;
        m_socket = socket;
        m_outgoingQueue = out;
        m_incomingQueue = in;
        if (!socket)
            abandoned.swap(m_waitingRequests);
    }
    for (CSmartPointer<CBlockingRequestMessageBase>& request : abandoned)
        request->SetConnectionClosed();
    if (socket)
        OnConnected();
    else if (wasConnected)
        OnDisconnected();
}

bool CConnectedObjectBase::IsConnected()
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_socket && m_outgoingQueue && m_incomingQueue;
}

void CConnectedObjectBase::GetSocket(CSmartPointer<MessagingSocketIntf>* out)
{
    CCriticalSectionProtectScope guard(&m_lock);
    *out = m_socket;
}

void CConnectedObjectBase::TransmitMessage(MessageIntf* message)
{
    CCriticalSectionProtectScope guard(&m_lock);
    if (m_socket && m_outgoingQueue)
        m_outgoingQueue->OnSendMessage(m_socket, message);
}

void CConnectedObjectBase::TransmitBuffer(MessageBufferIntf* buffer)
{
    CCriticalSectionProtectScope guard(&m_lock);
    if (m_socket && m_outgoingQueue)
        m_outgoingQueue->OnSendBuffer(m_socket, buffer);
}

void CConnectedObjectBase::TransmitBlockingMessage(MessageIntf* request, CSmartPointer<MessageBufferIntf>* response,
                                                   unsigned long timeoutMs)
{
    if (!request || request->GetMessageType() != CMessageConstants::MESSAGE_TYPE_BLOCKING_REQUEST)
        return;
    CSmartPointer<CBlockingRequestMessageBase> blocking(dynamic_cast<CBlockingRequestMessageBase*>(request));
    if (!blocking)
        return;
    CIncomingMessageQueueIntf* queue = BeginWait(blocking);
    if (!queue)
        return;
    // Monitored before it is sent, so that the answer always finds it.
    queue->MonitorBlockingRequest(blocking);
    TransmitMessage(blocking);
    blocking->GetResponse(response, timeoutMs);
    queue->ClearBlockingRequest(blocking);
    EndWait(blocking);
}

CIncomingMessageQueueIntf* CConnectedObjectBase::BeginWait(CBlockingRequestMessageBase* request)
{
    CCriticalSectionProtectScope guard(&m_lock);
    if (!m_incomingQueue || !m_socket)
        return nullptr;
    m_waitingRequests.emplace_back(request);
    return m_incomingQueue;
}

void CConnectedObjectBase::EndWait(CBlockingRequestMessageBase* request)
{
    CCriticalSectionProtectScope guard(&m_lock);
    auto found = std::find(m_waitingRequests.begin(), m_waitingRequests.end(), request);
    if (found != m_waitingRequests.end())
        m_waitingRequests.erase(found);
}
