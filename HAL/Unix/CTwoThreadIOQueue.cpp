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

bool CTwoThreadIOQueue::Direction::Append(CZBIOPacket* packet, size_t cap)
{
    std::unique_ptr<CZBIOPacket> dropped;
    CCriticalSectionProtectScope guard(&lock);
    if (packets.size() >= cap) {
        dropped = std::move(packets.front());
        packets.pop_front();
    }
    packets.emplace_back(packet);
    event.Set();
    return dropped != nullptr;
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
    if (m_read.Append(packet, kReadQueueCap))
        m_droppedReads.fetch_add(1, std::memory_order_relaxed);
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
    return m_read.Pop();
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
