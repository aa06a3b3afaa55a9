#pragma once
// A device clock for tests whose time moves only when someone sleeps or the test sets or advances
// it. Install it with DeviceClockSeam::CScopedOverride; any thread may read it. Header only: the
// tests that use it link the system seams (sysio).

#include <atomic>
#include <cstdint>

#include "IDeviceClock.h"

class CManualClock : public IDeviceClock {
public:
    uint64_t NowMs() override { return m_now.load(); }
    void SleepMs(uint64_t ms) override
    {
        m_now += ms;
        ++m_sleeps;
    }
    void Set(uint64_t ms) { m_now = ms; }
    void Advance(uint64_t ms) { m_now += ms; }
    int Sleeps() const { return m_sleeps.load(); }

private:
    std::atomic<uint64_t> m_now{0};
    std::atomic<int> m_sleeps{0};
};
