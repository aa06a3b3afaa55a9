#pragma once
// Clocks for device-layer tests.

#include <atomic>
#include <chrono>
#include <thread>

#include "IDeviceClock.h"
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

// Time that moves only when someone sleeps (or the test sets it); counts the sleeps.
class CManualClock : public IDeviceClock {
public:
    uint64_t NowMs() override { return m_now.load(); }
    void SleepMs(uint64_t ms) override
    {
        m_now += ms;
        ++m_sleeps;
    }
    void Set(uint64_t ms) { m_now = ms; }
    int Sleeps() const { return m_sleeps.load(); }

private:
    std::atomic<uint64_t> m_now{0};
    std::atomic<int> m_sleeps{0};
};
