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
    while (!m_readQueue.empty())
        m_readQueue.pop_front();
    while (!m_writeQueue.empty())
        m_writeQueue.pop_front();
}

void CTwoThreadIOQueue::FillReadQueue(CZBIOPacket* packet)
{
    CCriticalSectionProtectScope guard(&m_readLock);
    m_readQueue.emplace_back(packet);
    m_readEvent.Set();
}

CZBIOPacket* CTwoThreadIOQueue::Read()
{
    CCriticalSectionProtectScope guard(&m_readLock);
    CZBIOPacket* packet = nullptr;
    if (!m_readQueue.empty()) {
        packet = m_readQueue.front().release();
        m_readQueue.pop_front();
    }
    m_readEvent.Reset();
    return packet;
}

void CTwoThreadIOQueue::Write(CZBIOPacket* packet)
{
    CCriticalSectionProtectScope guard(&m_writeLock);
    m_writeQueue.emplace_back(packet);
    m_writeEvent.Set();
}

CZBIOPacket* CTwoThreadIOQueue::EmptyWriteQueue()
{
    CCriticalSectionProtectScope guard(&m_writeLock);
    CZBIOPacket* packet = nullptr;
    if (!m_writeQueue.empty()) {
        packet = m_writeQueue.front().release();
        m_writeQueue.pop_front();
    }
    m_writeEvent.Reset();
    return packet;
}

void CTwoThreadIOQueue::ClearWriteEvent()
{
    m_writeEvent.Reset();
}

bool CTwoThreadIOQueue::HasPacketsToWrite()
{
    CCriticalSectionProtectScope guard(&m_writeLock);
    return !m_writeQueue.empty();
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
