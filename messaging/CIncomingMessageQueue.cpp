#include "CIncomingMessageQueue.h"

#include <algorithm>

#include "CConnectionManager.h"
#include "CMessageConstants.h"
#include "CMessageUtils.h"
#include "MessagingSocketIntf.h"
#include "MonotonicClock.h"

CIncomingMessageQueue::CIncomingMessageQueue(CConnectionManager* manager) : m_manager(manager)
{
    SetThreadName("msg-incoming");
    m_taking.reserve(TAKE_GROUP);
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
    CSmartPointer<MessageBufferIntf> held(buffer);
    return OnReceivedMessages(object, &held, 1);
}

bool CIncomingMessageQueue::OnReceivedMessages(ConnectedObjectIntf* object, CSmartPointer<MessageBufferIntf>* buffers,
                                               size_t count)
{
    if (!object)
        return true;
    // Answers go to their requests at once; the rest join the lane under one taking of the lock.
    // The answers' places are emptied, so that the rest move into the lane as they are.
    size_t messages = 0, bytes = 0;
    for (size_t i = 0; i < count; ++i) {
        MessageBufferIntf* buffer = buffers[i];
        if (!buffer)
            continue;
        if (const unsigned long blockingID = CMessageUtils::DecodeBlockingID(buffer)) {
            Answer(buffer, blockingID);
            buffers[i] = nullptr;
            continue;
        }
        bytes += buffer->GetBufferSize();
        ++messages;
    }
    if (messages == 0)
        return true;
    bool wake, room;
    {
        CBriefWaitScope guard(&m_lock);
        Lane& lane = LaneLocked(object);
        const bool wasIdle = lane.entries.empty();
        lane.messages += messages;
        lane.bytes += bytes;
        for (size_t i = 0; i < count; ++i) {
            if (!buffers[i])
                continue;
            const size_t size = buffers[i]->GetBufferSize();
            lane.entries.push_back(Entry{std::move(buffers[i]), size});
        }
        wake = ScheduleLocked(lane, wasIdle);
        if (!lane.held && !HasRoom(lane))
            lane.held = true;
        room = !lane.held;
    }
    if (wake)
        Wake();
    return room;
}

void CIncomingMessageQueue::OnDisconnected(ConnectedObjectIntf* object)
{
    if (!object)
        return;
    bool wake;
    {
        CBriefWaitScope guard(&m_lock);
        Lane& lane = LaneLocked(object);
        const bool wasIdle = lane.entries.empty();
        lane.entries.emplace_back();
        wake = ScheduleLocked(lane, wasIdle);
    }
    if (wake)
        Wake();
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
    // The waiters are woken outside the lock, so that a woken waiter clearing its request does
    // not wait for this thread. Mostly one request matches.
    CSmartPointer<CBlockingRequestMessageBase> first;
    std::vector<CSmartPointer<CBlockingRequestMessageBase>> more;
    {
        CCriticalSectionProtectScope guard(&m_monitoredLock);
        for (CSmartPointer<CBlockingRequestMessageBase>& request : m_monitored) {
            if (request->GetBlockingID() != blockingID || request->GetResponseID() != messageID)
                continue;
            if (!first)
                first = request;
            else
                more.push_back(request);
        }
    }
    if (first)
        first->SetResponse(buffer);
    for (CSmartPointer<CBlockingRequestMessageBase>& request : more)
        request->SetResponse(buffer);
}

CIncomingMessageQueue::Lane& CIncomingMessageQueue::LaneLocked(ConnectedObjectIntf* object)
{
    Lane& lane = m_lanes[object];
    if (!lane.object)
        lane.object = object;
    return lane;
}

bool CIncomingMessageQueue::ScheduleLocked(Lane& lane, bool wasIdle)
{
    if (wasIdle) {
        if (m_turns.empty())
            m_turnsCameNs.store(MonotonicClock::Nanoseconds(), std::memory_order_release);
        m_turns.push_back(&lane);
        m_hasTurns.store(true, std::memory_order_release);
    }
    // Set once per run of entries: it stays set until the thread finds nothing to take.
    if (m_signalled)
        return false;
    m_signalled = true;
    return true;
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

bool CIncomingMessageQueue::TakeNextLocked(std::vector<Taken>& taken, size_t most)
{
    if (m_turns.empty() || most == 0)
        return false;
    Lane& lane = *m_turns.front();
    m_turns.pop_front();
    // Alone, the lane delays nobody by giving a run.
    const size_t count = m_turns.empty() ? std::min(most, lane.entries.size()) : 1;
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = lane.entries.front();
        taken.push_back(Taken{&lane, lane.object, std::move(entry.buffer), entry.bytes});
        lane.entries.pop_front();
    }
    lane.taken += count;
    if (!lane.entries.empty())
        m_turns.push_back(&lane);
    else if (m_turns.empty())
        m_hasTurns.store(false, std::memory_order_relaxed);
    return true;
}

void CIncomingMessageQueue::Process(const Taken& taken)
{
    if (taken.buffer)
        taken.object->OnMessageReceived(taken.buffer);
    else if (m_manager)
        m_manager->RemoveConnection(taken.object);
}

bool CIncomingMessageQueue::AwaitMore()
{
    m_awaitSinceNs = MonotonicClock::Nanoseconds();
    if (!m_lookGate.ShouldLook())
        return false;
    const bool ended = LookBriefly(
        LINGER_NS, [this] { return m_hasTurns.load(std::memory_order_acquire) || IsStopRequested(); });
    if (ended)
        m_lookGate.NoteCame(m_awaitSinceNs, m_awaitSinceNs);
    return ended && !IsStopRequested();
}

void CIncomingMessageQueue::NoteWoken()
{
    m_lookGate.NoteCame(m_awaitSinceNs, m_turnsCameNs.load(std::memory_order_acquire));
}

bool CIncomingMessageQueue::Settle()
{
    CBriefWaitScope guard(&m_lock);
    if (!m_turns.empty())
        return false;
    {
        std::lock_guard<std::mutex> wakeGuard(m_wakeLock);
        m_woken = false;
    }
    m_signalled = false;
    return true;
}

bool CIncomingMessageQueue::FinishLocked(Lane& lane, size_t count, size_t messages, size_t bytes)
{
    lane.taken -= count;
    if (messages > 0) {
        lane.messages -= messages;
        lane.bytes -= bytes;
        // The budget gets its bytes back a few at a time, and all of them when the lane is empty.
        if (lane.share.GetSize() >= lane.bytes + SHARE_SLACK || (lane.bytes == 0 && lane.share.GetSize() > 0))
            lane.share.Resize(lane.bytes);
    }
    bool resume = false;
    if (lane.held && HasDrained(lane)) {
        lane.held = false;
        resume = true;
    }
    if (lane.entries.empty() && lane.taken == 0) {
        ConnectedObjectIntf* object = lane.object;
        m_released.push_back(std::move(lane.object));
        m_lanes.erase(object);
    }
    return resume;
}

void CIncomingMessageQueue::FinishRunsLocked(const std::vector<Taken>& batch, size_t done)
{
    for (size_t first = 0; first < done;) {
        Lane* lane = batch[first].lane;
        ConnectedObjectIntf* object = batch[first].object;
        size_t end = first, messages = 0, bytes = 0;
        for (; end < done && batch[end].lane == lane; ++end) {
            if (batch[end].buffer) {
                ++messages;
                bytes += batch[end].bytes;
            }
        }
        if (lane && FinishLocked(*lane, end - first, messages, bytes))
            m_resumeLanes.push_back(object);
        first = end;
    }
}

void CIncomingMessageQueue::FinishAndTake(std::vector<Taken>& batch, size_t done, bool takeMore)
{
    m_resumeLanes.clear();
    m_taking.clear();
    {
        CBriefWaitScope guard(&m_lock);
        FinishRunsLocked(batch, done);
        while (takeMore && TakeNextLocked(m_taking, TAKE_GROUP - m_taking.size())) {
        }
    }
    // Erased lanes' objects are still held (m_released). Outside the lock: the object's lock
    // comes first.
    for (ConnectedObjectIntf* object : m_resumeLanes) {
        CSmartPointer<MessagingSocketIntf> socket;
        object->GetSocket(&socket);
        if (socket)
            socket->ResumeReading();
    }
    batch.swap(m_taking);
    m_taking.clear();  // the finished entries' buffers, outside the lock
    m_released.clear();
}

void CIncomingMessageQueue::Stop()
{
    CThreadBase::Stop();
    Wake();
}

void CIncomingMessageQueue::Wake()
{
    {
        std::lock_guard<std::mutex> guard(m_wakeLock);
        m_woken = true;
    }
    m_wake.notify_one();
}

int CIncomingMessageQueue::Run()
{
    std::vector<Taken> batch;
    batch.reserve(TAKE_GROUP);
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(m_wakeLock);
            m_wake.wait(guard, [this] { return m_woken || IsStopRequested(); });
        }
        if (IsStopRequested())
            return 0;
        NoteWoken();
        do {
            for (FinishAndTake(batch, 0, true); !batch.empty();) {
                for (Taken& taken : batch) {
                    Process(taken);
                    if (IsStopRequested())
                        return 0;  // the rest of the batch goes unprocessed with the queue
                }
                FinishAndTake(batch, batch.size(), true);
            }
        } while (AwaitMore() || !Settle());
    }
}
