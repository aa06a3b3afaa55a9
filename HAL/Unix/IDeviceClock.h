#pragma once
// The device layer's time: 64-bit monotonic milliseconds for every deadline, and sleeping.

#include <cstdint>

#include "CHalSeam.h"

class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;

    // Milliseconds of the monotonic clock; never wraps.
    virtual uint64_t NowMs() = 0;
    // Blocks the calling thread for `ms` milliseconds.
    virtual void SleepMs(uint64_t ms) = 0;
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
