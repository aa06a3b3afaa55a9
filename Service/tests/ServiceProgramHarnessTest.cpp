// The harness that runs the real service program in a test's own network namespace ends the
// program when the test runs out of time, so the next run does not find it still running.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "Eventually.h"
#include "ProcStat.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"
#include "TestSandbox.h"

namespace {

const char kPidFileVariable[] = "ZB_HARNESS_SERVICE_PID_FILE";
constexpr int kInsideTimeMs = 10000;
constexpr int kGoneWithinMs = 10000;

// Whether the process has ended (a zombie waiting for its new parent counts as ended).
bool Ended(pid_t pid)
{
    if (kill(pid, 0) != 0)
        return true;
    const std::optional<zbtest::ProcStat> stat = zbtest::ReadProcStat(pid);
    return stat && stat->state == 'Z';
}

using ServiceProgramHarnessTest = zbtest::ServiceProgramTest;

TEST_F(ServiceProgramHarnessTest, ATestThatRunsOutOfTimeLeavesNoServiceRunning)
{
    if (!NetNamespace::Inside()) {
        const std::string pidFile = zbtest::SandboxPath("service.pid");
        setenv(kPidFileVariable, pidFile.c_str(), 1);
        const int status = NetNamespace::RunCurrentTestInside(kInsideTimeMs);
        unsetenv(kPidFileVariable);
        if (status == NetNamespace::kNotPermitted)
            GTEST_SKIP() << "unshare -n is not permitted here";
        EXPECT_EQ(status, -1) << "the test inside was to run out of time";
        pid_t pid = 0;
        std::ifstream(pidFile) >> pid;
        ASSERT_GT(pid, 0) << "the test inside did not start the service";
        EXPECT_TRUE(zbtest::Eventually([pid] { return Ended(pid); }, kGoneWithinMs)) << "service " << pid;
        if (Ended(pid))
            zbtest::RemoveSharedMemoryOf(pid);
        else
            kill(pid, SIGKILL);
        return;
    }
    ASSERT_TRUE(NetNamespace::PrepareLoopback("10.9.9.9/32"));
    ASSERT_NO_FATAL_FAILURE(Prepare());
    auto service = Start();
    ASSERT_TRUE(service->Started());
    const char* pidFile = std::getenv(kPidFileVariable);
    ASSERT_NE(pidFile, nullptr);
    std::ofstream(pidFile) << service->Pid() << "\n";
    // Runs out of time on purpose: the process outside kills this one.
    for (;;)
        pause();
}

}  // namespace
