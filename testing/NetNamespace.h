#pragma once
// Runs a test inside a network namespace of its own (unshare -n), so that multicast stays in
// it and parallel runs do not hear each other. The test process starts itself again, filtered
// to the calling test, under unshare.

#include <gtest/gtest.h>

namespace NetNamespace {

// Result of RunCurrentTestInside when the system does not allow a new network namespace.
constexpr int kNotPermitted = -2;

// Whether this process is the one started inside the namespace.
bool Inside();
// Inside: brings the loopback device up and gives it `extraAddress` (a.b.c.d/32) as well, and
// has this process killed when the one outside ends. True when the device is ready.
bool PrepareLoopback(const char* extraAddress);
// Outside: runs the current test in a new namespace; its exit status (0: passed), -1 when it
// could not run or did not end within `timeoutMs`, kNotPermitted when unshare is refused.
int RunCurrentTestInside(int timeoutMs = 30000);

}  // namespace NetNamespace

// Runs the rest of the test in a network namespace of its own, with the loopback device up and
// 10.9.9.9 on it as well; the process outside only reports how that went. A system that does
// not allow the namespace skips the test. The test may take `timeoutMs` inside.
#define RUN_INSIDE_NET_NAMESPACE_WITHIN(timeoutMs)                                                 \
    do {                                                                                           \
        if (!NetNamespace::Inside()) {                                                             \
            int status = NetNamespace::RunCurrentTestInside(timeoutMs);                            \
            if (status == NetNamespace::kNotPermitted)                                             \
                GTEST_SKIP() << "unshare -n is not permitted here: multicast is not tested";       \
            EXPECT_EQ(status, 0) << "the test failed inside its network namespace (output above)"; \
            return;                                                                                \
        }                                                                                          \
        ASSERT_TRUE(NetNamespace::PrepareLoopback("10.9.9.9/32"));                                 \
    } while (false)

// The same with 30 s for the test.
#define RUN_INSIDE_NET_NAMESPACE() RUN_INSIDE_NET_NAMESPACE_WITHIN(30000)
