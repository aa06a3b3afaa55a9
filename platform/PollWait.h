#pragma once
// Waiting on descriptors with poll (no fd_set limit) and a time-out on the monotonic clock.

#include <poll.h>

#include <cstddef>
#include <cstdint>

// Time-out that waits without limit.
constexpr uint64_t kPollForever = UINT64_MAX;

// poll() on `count` entries. A wait interrupted by a signal goes on for the time still left.
// Returns poll's result: the number of entries with events, 0 when the time-out passed, -1 on
// failure (errno set).
int PollFds(pollfd* fds, size_t count, uint64_t timeoutMs);
