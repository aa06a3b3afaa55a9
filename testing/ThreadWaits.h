#pragma once
// Whether a thread of this process is blocked waiting, seen from /proc: a test that must know a
// waiter waits before it signals checks this instead of sleeping.

#include <sys/types.h>

namespace zbtest {

// The calling thread's kernel id.
pid_t CurrentThreadId();

// Whether the thread `tid` of this process sits in poll or ppoll (where every event, descriptor
// and socket wait of the platform layer ends up).
bool BlockedInPoll(pid_t tid);

}  // namespace zbtest
