#include "PollWait.h"

#include <cerrno>
#include <climits>

#include "MonotonicClock.h"

int PollFds(pollfd* fds, size_t count, uint64_t timeoutMs)
{
    const bool forever = timeoutMs == kPollForever;
    const uint64_t start = forever ? 0 : MonotonicClock::Milliseconds();
    const uint64_t deadline = timeoutMs > UINT64_MAX - start ? UINT64_MAX : start + timeoutMs;
    for (;;) {
        uint64_t left = 0;
        if (!forever) {
            uint64_t now = MonotonicClock::Milliseconds();
            left = deadline > now ? deadline - now : 0;
        }
        int timeout = forever ? -1 : (left > INT_MAX ? INT_MAX : static_cast<int>(left));
        int ready = poll(fds, static_cast<nfds_t>(count), timeout);
        if (ready < 0 && errno == EINTR)
            continue;  // a signal: wait on for the time still left
        if (ready == 0 && left > INT_MAX)
            continue;  // only a slice of a very long time-out has passed
        return ready;
    }
}
