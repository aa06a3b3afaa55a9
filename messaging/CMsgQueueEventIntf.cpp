#include "CMsgQueueEventIntf.h"

#include <algorithm>

#include "CBlockingRequestMessageBase.h"
#include "CConnectionManager.h"
#include "CMessageUtils.h"

void CIncomingDataEvent::Process()
{
    const int messageID = CMessageUtils::DecodeMessageID(m_buffer);
    const unsigned long blockingID = CMessageUtils::DecodeBlockingID(m_buffer);
    if (blockingID == 0) {
        m_object->OnMessageReceived(m_buffer);
        return;
    }
    for (CSmartPointer<MessageIntf>& monitored : *m_monitored) {
        auto* request = dynamic_cast<CBlockingRequestMessageBase*>(static_cast<MessageIntf*>(monitored));
        if (request && request->GetBlockingID() == blockingID && request->GetResponseID() == messageID)
            request->SetResponse(m_buffer);
    }
}

void CConnectionClosedEvent::Process()
{
    m_manager->RemoveConnection(m_object);
}

void CMonitorBlockingMessageEvent::Process()
{
    m_monitored->push_back(m_request);
}

void CClearBlockingMessageEvent::Process()
{
    auto found = std::find(m_monitored->begin(), m_monitored->end(), m_request);
    if (found != m_monitored->end())
        m_monitored->erase(found);
}
