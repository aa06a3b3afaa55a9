#pragma once
// Runs a test inside a network namespace of its own (unshare -n), so that multicast stays in
// it and parallel runs do not hear each other. The test process starts itself again, filtered
// to the calling test, under unshare. Tests that start the service program also get process ids,
// a /proc and System V IPC of their own: there the program's single-instance check and its
// "-stop" see only the test's own programs, and its shared memory ends with the namespace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace NetNamespace {

// Result of RunCurrentTestInside when the system does not allow the namespaces.
constexpr int kNotPermitted = -2;
// Exit code of the test process inside when its test skipped itself there.
constexpr int kSkippedInside = 78;

// What the test gets of its own besides the network.
enum class Scope {
    Network,
    // Process ids (the test process is the first process in there), /proc and System V IPC.
    Programs,
};

// Whether this process is the one started inside the namespace.
bool Inside();
// Whether this process runs as the first process of a process id namespace of its own.
bool InsideProgramNamespace();
// Inside: brings the loopback device up and gives it `extraAddress` (a.b.c.d/32) as well, and
// has this process killed when the one outside ends; gives X servers socket and keymap folders of
// their own (parallel tests' servers take the same display numbers). True when all is ready.
bool PrepareLoopback(const char* extraAddress);
// Outside: runs `command` (its program searched on PATH) in new namespaces, where Inside() holds;
// its exit status (0: passed), -1 when it could not run or did not end within `timeoutMs`,
// kNotPermitted when unshare is refused. Its output is this process's.
int RunInside(const std::vector<std::string>& command, int timeoutMs, Scope scope);
// This program's own path; empty when it cannot be read.
std::string SelfPath();
// Outside: runs the current test in new namespaces; its exit status (0: passed), -1 when it
// could not run or did not end within `timeoutMs`, kNotPermitted when unshare is refused.
int RunCurrentTestInside(int timeoutMs = 30000, Scope scope = Scope::Network);
// Why a test is skipped when RunCurrentTestInside returned kNotPermitted.
const char* NotPermittedReason(Scope scope);

// Has each case of the named test suites ("A, B") run in namespaces of its own (see
// RUN_CASES_INSIDE_NET_NAMESPACE); true, for a static registration.
bool RunSuitesInOwnNetwork(const char* suites);
// Whether the cases of `suite` run in namespaces of their own.
bool InOwnNetwork(const std::string& suite);
// Every suite name given to RUN_CASES_INSIDE_NET_NAMESPACE in this program.
std::vector<std::string> SuitesNamedForOwnNetwork();
// Moves this single-threaded process into a network and a mount namespace of its own, with the
// loopback set up as PrepareLoopback does and X servers given folders of their own. 0 when all
// is ready, -1 when the set-up failed, kNotPermitted when unshare is refused (no right, or no
// such namespaces); `refusal` says why unshare refused or failed.
int EnterOwnNetwork(const char* extraAddress, std::string& refusal);

}  // namespace NetNamespace

// Runs the rest of the test in namespaces of its own (`scope`), with the loopback device up and
// 10.9.9.9 on it as well; the process outside only reports how that went. A system that does
// not allow the namespaces skips the test. The test may take `timeoutMs` inside.
#define RUN_INSIDE_NAMESPACES_WITHIN(scope, timeoutMs)                                              \
    do {                                                                                           \
        if (!NetNamespace::Inside()) {                                                             \
            int status = NetNamespace::RunCurrentTestInside(timeoutMs, scope);                     \
            if (status == NetNamespace::kNotPermitted)                                             \
                GTEST_SKIP() << NetNamespace::NotPermittedReason(scope);                           \
            if (status == NetNamespace::kSkippedInside)                                            \
                GTEST_SKIP() << "skipped inside its namespaces (the reason is above)";             \
            EXPECT_EQ(status, 0) << "the test failed inside its namespaces (output above)";        \
            return;                                                                                \
        }                                                                                          \
        ASSERT_TRUE(NetNamespace::PrepareLoopback("10.9.9.9/32"));                                 \
    } while (false)

#define RUN_INSIDE_NET_NAMESPACE_WITHIN(timeoutMs) \
    RUN_INSIDE_NAMESPACES_WITHIN(NetNamespace::Scope::Network, timeoutMs)
// The same with 30 s for the test.
#define RUN_INSIDE_NET_NAMESPACE() RUN_INSIDE_NET_NAMESPACE_WITHIN(30000)
// For the tests that start the service program (ServiceProcess.h).
#define RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(timeoutMs) \
    RUN_INSIDE_NAMESPACES_WITHIN(NetNamespace::Scope::Programs, timeoutMs)

// Each case of the named test suites runs in a network of its own with its fixture (the test
// main's child process of the case enters it before the fixture is built), with the loopback up
// and 10.9.9.9 on it, and X servers get socket and keymap folders of their own. For fixtures that
// publish servers as members, where RUN_INSIDE_NET_NAMESPACE in the body would come too late (a
// suite that has the macros of RUN_INSIDE_NAMESPACES_WITHIN in its bodies is not named here).
#define RUN_CASES_INSIDE_NET_NAMESPACE(...)                                                        \
    static const bool ZB_NET_NAMESPACE_NAME(zbCasesInsideNetNamespace, __COUNTER__) =              \
        NetNamespace::RunSuitesInOwnNetwork(#__VA_ARGS__)
#define ZB_NET_NAMESPACE_NAME(prefix, counter) ZB_NET_NAMESPACE_JOIN(prefix, counter)
#define ZB_NET_NAMESPACE_JOIN(prefix, counter) prefix##counter
