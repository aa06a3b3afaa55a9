#include "CTwoThreadIOQueue.h"

#include "IDeviceClock.h"

namespace {
constexpr int kFlushChecks = 64;
constexpr uint64_t kFlushIntervalMs = 10;
}  // namespace

CTwoThreadIOQueue::CTwoThreadIOQueue() : CTwoThreadIOQueue(DeviceClockSeam::Current()) {}

CTwoThreadIOQueue::CTwoThreadIOQueue(IDeviceClock& clock) : m_clock(clock) {}

CTwoThreadIOQueue::~CTwoThreadIOQueue()
{
    m_read.DeleteAll();
    m_write.DeleteAll();
}

void CTwoThreadIOQueue::Direction::Append(CZBIOPacket* packet)
{
    CCriticalSectionProtectScope guard(&lock);
    packets.emplace_back(packet);
    event.Set();
}

CZBIOPacket* CTwoThreadIOQueue::Direction::Pop()
{
    CCriticalSectionProtectScope guard(&lock);
    CZBIOPacket* packet = nullptr;
    if (!packets.empty()) {
        packet = packets.front().release();
        packets.pop_front();
    }
    event.Reset();
    return packet;
}

bool CTwoThreadIOQueue::Direction::IsEmpty()
{
    CCriticalSectionProtectScope guard(&lock);
    return packets.empty();
}

void CTwoThreadIOQueue::Direction::DeleteAll()
{
    while (!packets.empty())
        packets.pop_front();
}

void CTwoThreadIOQueue::FillReadQueue(CZBIOPacket* packet)
{
    std::unique_ptr<CZBIOPacket> dropped;
    bool wasEmpty;
    {
        CCriticalSectionProtectScope guard(&m_read.lock);
        wasEmpty = m_read.packets.empty();
        if (m_read.packets.size() >= kReadQueueCap) {
            dropped = std::move(m_read.packets.front());
            m_read.packets.pop_front();
        }
        m_read.packets.emplace_back(packet);
    }
    if (dropped)
        m_droppedReads.fetch_add(1, std::memory_order_relaxed);
    // Only the first packet of a batch signals: the reader takes packets until it finds none.
    if (wasEmpty)
        m_read.event.Set();
}

void CTwoThreadIOQueue::DiscardReadQueue()
{
    CCriticalSectionProtectScope guard(&m_read.lock);
    m_read.packets.clear();
    m_read.event.Reset();
}

unsigned long CTwoThreadIOQueue::DroppedReadPackets()
{
    return m_droppedReads.load(std::memory_order_relaxed);
}

CZBIOPacket* CTwoThreadIOQueue::Read()
{
    CCriticalSectionProtectScope guard(&m_read.lock);
    if (m_read.packets.empty()) {
        // Reset under the lock: a packet queued after it finds the queue empty and sets again.
        m_read.event.Reset();
        return nullptr;
    }
    CZBIOPacket* packet = m_read.packets.front().release();
    m_read.packets.pop_front();
    return packet;
}

void CTwoThreadIOQueue::Write(CZBIOPacket* packet)
{
    m_write.Append(packet);
}

CZBIOPacket* CTwoThreadIOQueue::EmptyWriteQueue()
{
    return m_write.Pop();
}

void CTwoThreadIOQueue::ClearWriteEvent()
{
    m_write.event.Reset();
}

bool CTwoThreadIOQueue::HasPacketsToWrite()
{
    return !m_write.IsEmpty();
}

bool CTwoThreadIOQueue::Flush()
{
    for (int check = 0; check < kFlushChecks; ++check) {
        if (!HasPacketsToWrite())
            return true;
        m_clock.SleepMs(kFlushIntervalMs);
    }
    return false;
}
