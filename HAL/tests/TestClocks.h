#pragma once
// Clocks for device-layer tests: the scaled clock here, the manual clock from testing/.

#include <atomic>
#include <chrono>
#include <thread>

#include "IDeviceClock.h"
#include "ManualClock.h"
#include "MonotonicClock.h"

// Real time running `factor` times faster: sleeps are that much shorter, and NowMs advances
// that much faster, so the layer's pauses and windows keep their proportions.
class CScaledClock : public IDeviceClock {
public:
    explicit CScaledClock(uint64_t factor) : m_factor(factor) {}
    uint64_t NowMs() override { return MonotonicClock::Milliseconds() * m_factor; }
    void SleepMs(uint64_t ms) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(ms * 1000 / m_factor));
    }

private:
    uint64_t m_factor;
};
