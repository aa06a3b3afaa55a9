#include "CIncomingMessageQueue.h"

#include "CBlockingRequestMessageBase.h"
#include "CMessageConstants.h"

CIncomingMessageQueue::CIncomingMessageQueue(CConnectionManager* manager) : m_manager(manager) {}

CIncomingMessageQueue::~CIncomingMessageQueue()
{
    Stop();
    Join();
    CCriticalSectionProtectScope guard(&m_lock);
    m_events.clear();
    m_monitored.clear();
}

void CIncomingMessageQueue::OnReceivedMessage(ConnectedObjectIntf* object, MessageBufferIntf* buffer)
{
    if (object && buffer)
        Queue(new CIncomingDataEvent(object, buffer, &m_monitored));
}

void CIncomingMessageQueue::OnDisconnected(ConnectedObjectIntf* object)
{
    if (object)
        Queue(new CConnectionClosedEvent(m_manager, object));
}

void CIncomingMessageQueue::MonitorBlockingRequest(MessageIntf* request)
{
    if (IsBlockingRequest(request))
        Queue(new CMonitorBlockingMessageEvent(request, &m_monitored), false);
}

void CIncomingMessageQueue::ClearBlockingRequest(MessageIntf* request)
{
    if (IsBlockingRequest(request))
        Queue(new CClearBlockingMessageEvent(request, &m_monitored), false);
}

bool CIncomingMessageQueue::IsBlockingRequest(MessageIntf* request)
{
    return request && request->GetMessageType() == CMessageConstants::MESSAGE_TYPE_BLOCKING_REQUEST &&
           dynamic_cast<CBlockingRequestMessageBase*>(request);
}

void CIncomingMessageQueue::Queue(CMsgQueueEventIntf* event, bool wake)
{
    std::unique_ptr<CMsgQueueEventIntf> owned(event);
    CCriticalSectionProtectScope guard(&m_lock);
    m_events.push_back(std::move(owned));
    // Set once per run of events: it stays set until the thread finds the list empty.
    if (wake && !m_signalled) {
        m_queueEvent.Set();
        m_signalled = true;
    }
}

std::unique_ptr<CMsgQueueEventIntf> CIncomingMessageQueue::TakeFirst()
{
    CCriticalSectionProtectScope guard(&m_lock);
    if (m_events.empty()) {
        m_queueEvent.Reset();
        m_signalled = false;
        return nullptr;
    }
    std::unique_ptr<CMsgQueueEventIntf> first = std::move(m_events.front());
    m_events.pop_front();
    return first;
}

int CIncomingMessageQueue::Run()
{
    tagLINUX_EVENT_HANDLE* handles[2] = {GetStopEvent().GetNativeEvent(), m_queueEvent.GetNativeEvent()};
    for (;;) {
        const int position = WaitForEvents(handles, 2, WAIT_INFINITE);
        if (position != 1)
            return position;
        while (std::unique_ptr<CMsgQueueEventIntf> event = TakeFirst())
            event->Process();
    }
}
