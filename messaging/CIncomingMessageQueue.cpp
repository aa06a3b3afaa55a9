#include "CIncomingMessageQueue.h"

#include <algorithm>

#include "CMessageConstants.h"
#include "CMessageUtils.h"
#include "MessagingSocketIntf.h"

CIncomingMessageQueue::CIncomingMessageQueue(CConnectionManager* manager) : m_manager(manager)
{
    SetThreadName("msg-incoming");
}

CIncomingMessageQueue::~CIncomingMessageQueue()
{
    Stop();
    Join();
    {
        CCriticalSectionProtectScope guard(&m_lock);
        m_turns.clear();
        m_lanes.clear();
    }
    CCriticalSectionProtectScope guard(&m_monitoredLock);
    m_monitored.clear();
}

bool CIncomingMessageQueue::OnReceivedMessage(ConnectedObjectIntf* object, MessageBufferIntf* buffer)
{
    if (!object || !buffer)
        return true;
    if (const unsigned long blockingID = CMessageUtils::DecodeBlockingID(buffer)) {
        Answer(buffer, blockingID);
        return true;
    }
    const size_t bytes = buffer->GetBufferSize();
    std::unique_ptr<CMsgQueueEventIntf> event(new CIncomingDataEvent(object, buffer));
    CCriticalSectionProtectScope guard(&m_lock);
    Lane& lane = m_lanes[object];
    ++lane.messages;
    lane.bytes += bytes;
    QueueInLane(object, std::move(event));
    if (!lane.held && !HasRoom(lane))
        lane.held = true;
    return !lane.held;
}

void CIncomingMessageQueue::OnDisconnected(ConnectedObjectIntf* object)
{
    if (!object)
        return;
    std::unique_ptr<CMsgQueueEventIntf> event(new CConnectionClosedEvent(m_manager, object));
    CCriticalSectionProtectScope guard(&m_lock);
    QueueInLane(object, std::move(event));
}

void CIncomingMessageQueue::MonitorBlockingRequest(MessageIntf* request)
{
    CBlockingRequestMessageBase* blocking = AsBlockingRequest(request);
    if (!blocking)
        return;
    CCriticalSectionProtectScope guard(&m_monitoredLock);
    m_monitored.emplace_back(blocking);
}

void CIncomingMessageQueue::ClearBlockingRequest(MessageIntf* request)
{
    CBlockingRequestMessageBase* blocking = AsBlockingRequest(request);
    if (!blocking)
        return;
    CCriticalSectionProtectScope guard(&m_monitoredLock);
    auto found = std::find(m_monitored.begin(), m_monitored.end(), blocking);
    if (found != m_monitored.end())
        m_monitored.erase(found);
}

CBlockingRequestMessageBase* CIncomingMessageQueue::AsBlockingRequest(MessageIntf* request)
{
    if (!request || request->GetMessageType() != CMessageConstants::MESSAGE_TYPE_BLOCKING_REQUEST)
        return nullptr;
    return dynamic_cast<CBlockingRequestMessageBase*>(request);
}

void CIncomingMessageQueue::Answer(MessageBufferIntf* buffer, unsigned long blockingID)
{
    const int messageID = CMessageUtils::DecodeMessageID(buffer);
    CCriticalSectionProtectScope guard(&m_monitoredLock);
    for (CBlockingRequestMessageBase* request : m_monitored) {
        if (request->GetBlockingID() == blockingID && request->GetResponseID() == messageID)
            request->SetResponse(buffer);
    }
}

void CIncomingMessageQueue::Wake()
{
    // Set once per run of events: it stays set until the thread finds nothing to take.
    if (!m_signalled) {
        m_queueEvent.Set();
        m_signalled = true;
    }
}

void CIncomingMessageQueue::QueueInLane(ConnectedObjectIntf* object, std::unique_ptr<CMsgQueueEventIntf> event)
{
    Lane& lane = m_lanes[object];
    if (lane.events.empty())
        m_turns.push_back(object);
    lane.events.push_back(std::move(event));
    Wake();
}

bool CIncomingMessageQueue::HasRoom(Lane& lane)
{
    const bool budgeted = lane.share.Resize(lane.bytes);
    return budgeted && lane.messages < MAX_LANE_MESSAGES && lane.bytes < MAX_LANE_BYTES;
}

bool CIncomingMessageQueue::HasDrained(Lane& lane)
{
    if (lane.messages == 0)
        return true;
    const bool budgeted = lane.share.GetSize() == lane.bytes || lane.share.Resize(lane.bytes);
    return budgeted && lane.messages <= MAX_LANE_MESSAGES / 2 && lane.bytes <= MAX_LANE_BYTES / 2;
}

CIncomingMessageQueue::Taken CIncomingMessageQueue::TakeNext()
{
    Taken taken;
    CCriticalSectionProtectScope guard(&m_lock);
    if (m_turns.empty()) {
        m_queueEvent.Reset();
        m_signalled = false;
        return taken;
    }
    taken.lane = m_turns.front();
    m_turns.pop_front();
    Lane& lane = m_lanes[taken.lane];
    taken.event = std::move(lane.events.front());
    lane.events.pop_front();
    taken.bytes = taken.event->GetMessageBytes();
    if (!lane.events.empty())
        m_turns.push_back(taken.lane);
    return taken;
}

void CIncomingMessageQueue::Finish(const Taken& taken)
{
    if (!taken.lane)
        return;
    bool resume = false;
    {
        CCriticalSectionProtectScope guard(&m_lock);
        auto found = m_lanes.find(taken.lane);
        if (found == m_lanes.end())
            return;
        Lane& lane = found->second;
        if (taken.event->IsMessage()) {
            --lane.messages;
            lane.bytes -= taken.bytes;
            if (lane.share.GetSize() > lane.bytes)
                lane.share.Resize(lane.bytes);
        }
        if (lane.held && HasDrained(lane)) {
            lane.held = false;
            resume = true;
        }
        if (lane.events.empty() && lane.messages == 0)
            m_lanes.erase(found);
    }
    if (!resume)
        return;
    // The event still holds the object. Outside the lock: the object's lock comes first.
    CSmartPointer<MessagingSocketIntf> socket;
    taken.lane->GetSocket(&socket);
    if (socket)
        socket->ResumeReading();
}

int CIncomingMessageQueue::Run()
{
    tagLINUX_EVENT_HANDLE* handles[2] = {GetStopEvent().GetNativeEvent(), m_queueEvent.GetNativeEvent()};
    for (;;) {
        const int position = WaitForEvents(handles, 2, WAIT_INFINITE);
        if (position != 1)
            return position;
        for (Taken taken = TakeNext(); taken.event; taken = TakeNext()) {
            taken.event->Process();
            Finish(taken);
            if (GetStopEvent().IsSet())
                return 0;
        }
    }
}
