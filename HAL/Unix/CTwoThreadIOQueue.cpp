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
    m_read.Append(packet);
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
