#pragma once
// The device layer's time: 64-bit monotonic milliseconds for every deadline, sleeping, and giving
// way to the threads that are ready to run.

#include <cstdint>

#include "CHalSeam.h"

class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;

    // Milliseconds of the monotonic clock; never wraps.
    virtual uint64_t NowMs() = 0;
    // Blocks the calling thread for `ms` milliseconds.
    virtual void SleepMs(uint64_t ms) = 0;
    // Lets the threads ready to run on the calling thread's processor go first (the system's
    // yield); returns at once when there are none.
    virtual void GiveWay();
};

// The monotonic clock (MonotonicClock) and the system's sleep.
IDeviceClock& SystemDeviceClock();

typedef CHalSeam<IDeviceClock, &SystemDeviceClock> DeviceClockSeam;

// Milliseconds of the current device clock.
inline uint64_t DeviceNowMs()
{
    return DeviceClockSeam::Current().NowMs();
}

// Milliseconds of the current device clock in 32 bits (wraps after about 49 days); for time
// stamps only, never for deadlines.
unsigned int TickCountMS();
