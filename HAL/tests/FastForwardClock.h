#pragma once
// Real monotonic time in which sleeping returns at once and moves the clock forward instead.

#include <atomic>

#include "IDeviceClock.h"
#include "MonotonicClock.h"

namespace devtest {

class CFastForwardClock : public IDeviceClock {
public:
    uint64_t NowMs() override { return MonotonicClock::Milliseconds() + m_skipped.load(); }
    void SleepMs(uint64_t ms) override { m_skipped += ms; }

private:
    std::atomic<uint64_t> m_skipped{0};
};

}  // namespace devtest
