#pragma once
// Runs a test inside a network namespace of its own (unshare -n), so that multicast stays in
// it and parallel runs do not hear each other. The test process starts itself again, filtered
// to the calling test, under unshare.

namespace NetNamespace {

// Result of RunCurrentTestInside when the system does not allow a new network namespace.
constexpr int kNotPermitted = -2;

// Whether this process is the one started inside the namespace.
bool Inside();
// Inside: brings the loopback device up and gives it `extraAddress` (a.b.c.d/32) as well.
// True when both worked.
bool PrepareLoopback(const char* extraAddress);
// Outside: runs the current test in a new namespace; its exit status (0: passed), -1 when it
// could not run or did not end in time, kNotPermitted when unshare is refused.
int RunCurrentTestInside();

}  // namespace NetNamespace
