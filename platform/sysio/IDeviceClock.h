#pragma once
// The device layer's time: 64-bit monotonic milliseconds for every deadline, sleeping, and giving
// way to the threads that are ready to run.

#include <cstddef>
#include <cstdint>

#include "CHalSeam.h"
#include "LinuxEventHandle.h"

class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;

    // Milliseconds of the monotonic clock; never wraps.
    virtual uint64_t NowMs() = 0;
    // Blocks the calling thread for `ms` milliseconds.
    virtual void SleepMs(uint64_t ms) = 0;
    // SleepMs that ends early once one of the `count` events (null ones aside) is set. True when
    // an event ended it or was set already. This one tests the events, then sleeps the whole
    // time: right for clocks whose sleeps pass at once; clocks that sleep in real time wait on
    // the events instead.
    virtual bool SleepMsUnless(uint64_t ms, tagLINUX_EVENT_HANDLE* const* events, size_t count);
    // Lets the threads ready to run on the calling thread's processor go first (the system's
    // yield); returns at once when there are none.
    virtual void GiveWay();

    // Waits in real time up to `timeoutMs` until one of the events is set; whether one is. The
    // handles' report fields are left as they were.
    static bool WaitForAnyEvent(tagLINUX_EVENT_HANDLE* const* events, size_t count, uint64_t timeoutMs);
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
