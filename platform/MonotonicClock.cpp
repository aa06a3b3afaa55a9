#include "MonotonicClock.h"

#include <time.h>

namespace MonotonicClock {

uint64_t Nanoseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t Milliseconds()
{
    return Nanoseconds() / 1000000u;
}

}  // namespace MonotonicClock
