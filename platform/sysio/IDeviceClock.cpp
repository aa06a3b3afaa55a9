#include "IDeviceClock.h"

#include <chrono>
#include <thread>
#include <vector>

#include "MonotonicClock.h"
#include "PollWait.h"

void IDeviceClock::GiveWay()
{
    std::this_thread::yield();
}

bool IDeviceClock::SleepMsUnless(uint64_t ms, tagLINUX_EVENT_HANDLE* const* events, size_t count)
{
    if (WaitForAnyEvent(events, count, 0))
        return true;
    SleepMs(ms);
    return false;
}

bool IDeviceClock::WaitForAnyEvent(tagLINUX_EVENT_HANDLE* const* events, size_t count, uint64_t timeoutMs)
{
    std::vector<pollfd> entries(count);
    for (size_t i = 0; i < count; ++i) {
        entries[i].fd = events[i] ? events[i]->descriptor : -1;
        entries[i].events = events[i] ? static_cast<short>(events[i]->eventMask & 0xFFFF) : 0;
    }
    return PollFds(entries.data(), entries.size(), timeoutMs) > 0;
}

namespace {

class CMonotonicDeviceClock : public IDeviceClock {
public:
    uint64_t NowMs() override { return MonotonicClock::Milliseconds(); }
    void SleepMs(uint64_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    bool SleepMsUnless(uint64_t ms, tagLINUX_EVENT_HANDLE* const* events, size_t count) override
    {
        return WaitForAnyEvent(events, count, ms);
    }
};

}  // namespace

IDeviceClock& SystemDeviceClock()
{
    static CMonotonicDeviceClock clock;
    return clock;
}

unsigned int TickCountMS()
{
    return static_cast<unsigned int>(DeviceClockSeam::Current().NowMs());
}
