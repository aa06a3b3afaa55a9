#pragma once
// A device clock for tests: real time running `factor` times faster from the clock's making on.
// Sleeps are that much shorter and NowMs advances that much faster, so pauses and windows keep
// their proportions; NowMs starts at the monotonic clock's time, so a clock installed only while
// an object is made gives others reading the seam meanwhile what the system's would. Give it to
// the objects that take a clock, or install it with DeviceClockSeam::CScopedOverride; any thread
// may use it. Header only: the tests that use it link the device layer.

#include <chrono>
#include <cstdint>
#include <thread>

#include "IDeviceClock.h"
#include "MonotonicClock.h"

class CScaledClock : public IDeviceClock {
public:
    explicit CScaledClock(uint64_t factor) : m_factor(factor), m_origin(MonotonicClock::Milliseconds()) {}
    uint64_t NowMs() override { return m_origin + (MonotonicClock::Milliseconds() - m_origin) * m_factor; }
    void SleepMs(uint64_t ms) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(ms * 1000 / m_factor));
    }
    // Waits the scaled time on the events, rounded up to whole milliseconds.
    bool SleepMsUnless(uint64_t ms, tagLINUX_EVENT_HANDLE* const* events, size_t count) override
    {
        return WaitForAnyEvent(events, count, (ms + m_factor - 1) / m_factor);
    }

private:
    const uint64_t m_factor;
    const uint64_t m_origin;
};
