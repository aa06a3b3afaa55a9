#include "IDeviceClock.h"

#include <chrono>
#include <thread>

#include "MonotonicClock.h"

void IDeviceClock::GiveWay()
{
    std::this_thread::yield();
}

namespace {

class CMonotonicDeviceClock : public IDeviceClock {
public:
    uint64_t NowMs() override { return MonotonicClock::Milliseconds(); }
    void SleepMs(uint64_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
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
