// The harness that runs the real service program in a test's own namespaces ends the program,
// and every other process of the test, when the test runs out of time; it starts no program
// outside such namespaces.

#include <dirent.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Eventually.h"
#include "ProcStat.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"
#include "TestSandbox.h"

namespace {

const char kNamespaceFileVariable[] = "ZB_HARNESS_NAMESPACE_FILE";
// Ample for the test inside to reach its pause: it starts its X server and the program in
// about a second on a loaded machine, and the program need not be up yet; the test waits it out,
// so it is as long as a 2-core machine running several suites at once may need.
constexpr int kInsideTimeMs = 20000;
constexpr int kGoneWithinMs = 10000;

// The process id namespace of `process` ("self" or a number) as /proc names it; empty when gone.
std::string PidNamespace(const std::string& process)
{
    char target[128];
    const ssize_t length = readlink(("/proc/" + process + "/ns/pid").c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

// The processes in `pidNamespace` that have not ended (a zombie waiting for its parent counts as
// ended).
std::vector<pid_t> ProcessesIn(const std::string& pidNamespace)
{
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (!proc)
        return found;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0 || PidNamespace(entry->d_name) != pidNamespace)
            continue;
        const std::optional<zbtest::ProcStat> stat = zbtest::ReadProcStat(pid);
        if (stat && stat->state != 'Z')
            found.push_back(pid);
    }
    closedir(proc);
    return found;
}

using ServiceProgramHarnessTest = zbtest::ServiceProgramTest;

TEST_F(ServiceProgramHarnessTest, ATestThatRunsOutOfTimeLeavesNoServiceRunning)
{
    constexpr NetNamespace::Scope kScope = NetNamespace::Scope::Programs;
    if (!NetNamespace::Inside()) {
        const std::string namespaceFile = zbtest::SandboxPath("pid-namespace");
        setenv(kNamespaceFileVariable, namespaceFile.c_str(), 1);
        const int status = NetNamespace::RunCurrentTestInside(kInsideTimeMs, kScope);
        unsetenv(kNamespaceFileVariable);
        if (status == NetNamespace::kNotPermitted)
            GTEST_SKIP() << NetNamespace::NotPermittedReason(kScope);
        EXPECT_EQ(status, -1) << "the test inside was to run out of time";
        std::string pidNamespace;
        std::ifstream(namespaceFile) >> pidNamespace;
        ASSERT_FALSE(pidNamespace.empty()) << "the test inside did not start the service";
        EXPECT_TRUE(zbtest::Eventually([&] { return ProcessesIn(pidNamespace).empty(); }, kGoneWithinMs))
            << "left in " << pidNamespace << ": " << ProcessesIn(pidNamespace).size() << " processes";
        for (pid_t left : ProcessesIn(pidNamespace))
            kill(left, SIGKILL);
        return;
    }
    ASSERT_TRUE(NetNamespace::PrepareLoopback("10.9.9.9/32"));
    ASSERT_NO_FATAL_FAILURE(Prepare());
    auto service = Start();
    ASSERT_TRUE(service->Started());
    const char* namespaceFile = std::getenv(kNamespaceFileVariable);
    ASSERT_NE(namespaceFile, nullptr);
    std::ofstream(namespaceFile) << PidNamespace("self") << "\n";
    // Runs out of time on purpose: the process outside kills this one.
    for (;;)
        pause();
}

TEST_F(ServiceProgramHarnessTest, TheServiceIsNotStartedOutsideTheTestsOwnProcessIdNamespace)
{
    static bool started = true;
    EXPECT_NONFATAL_FAILURE(started = zbtest::ServiceProcess({}, std::string()).Started(), "process id namespace");
    EXPECT_FALSE(started);
}

}  // namespace
