#pragma once
// The one monotonic clock of the tree (CLOCK_MONOTONIC): unaffected by changes of the wall
// clock; every time-out and every "time since" is measured with it.

#include <cstdint>

namespace MonotonicClock {

// Milliseconds since an arbitrary fixed point; never goes backwards and does not wrap.
uint64_t Milliseconds();

// The same in nanoseconds, for fine measurements.
uint64_t Nanoseconds();

}  // namespace MonotonicClock
