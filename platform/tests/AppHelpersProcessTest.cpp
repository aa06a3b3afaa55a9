#include "AppHelpers.h"
#include "CAppPathUtils.h"
#include "Eventually.h"
#include "PathTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using pathtest::U8;
using pathtest::W;

TEST(AppPath, ComesFromTheExecutableNotTheCommandLine)
{
    char resolved[PATH_MAX];
    ASSERT_NE(nullptr, realpath("/proc/self/exe", resolved));
    const std::string exe(resolved);
    const std::string folder = exe.substr(0, exe.rfind('/'));

    EXPECT_EQ(exe, U8(CAppPathUtils::GetAppPath()));
    EXPECT_EQ(folder, U8(CAppPathUtils::GetAppDirectory()));
    // The test runner passes arguments; none of them shows in the name.
    EXPECT_EQ("platform_tests", U8(CAppPathUtils::GetAppName()));
    EXPECT_EQ("platform_tests", U8(CAppPathUtils::GetAppNameMinusExtension()));
}

// Runs copies of sleep under a name of our choosing, so their command name is known.
class ProcessCountTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (pid_t pid : m_children) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    void StartSleeper(const std::string& name)
    {
        const std::string program = pathtest::Box(name);
        if (!pathtest::Exists(program)) {
            pathtest::WriteText(program, pathtest::ReadText("/bin/sleep"));
            chmod(program.c_str(), 0755);
        }
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("60"), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ));
        m_children.push_back(pid);
    }

    std::vector<pid_t> m_children;
};

TEST_F(ProcessCountTest, CountsOwnProcessesByFirst14CharactersOfTheName)
{
    const std::string longName = "zbcountsleeper_twenty";  // the kernel keeps 15 characters
    StartSleeper(longName);
    StartSleeper(longName);
    ASSERT_TRUE(zbtest::Eventually([&] { return GetProcessInstanceCount(longName.c_str()) == 2; }, 10000));
    EXPECT_EQ(2, GetProcessInstanceCount(W(longName)));
    EXPECT_EQ(2, GetProcessInstanceCount("countsleep"));
    // Only the first 14 characters of the name are compared.
    EXPECT_EQ(2, GetProcessInstanceCount("zbcountsleeperX_differs_later"));
    EXPECT_EQ(0, GetProcessInstanceCount("zbcountsleepXr"));
}

TEST_F(ProcessCountTest, CallerCountsItselfAndEndedProcessesDoNot)
{
    EXPECT_GE(GetProcessInstanceCount("platform_tests"), 1);
    StartSleeper("zbcountonce");
    ASSERT_TRUE(zbtest::Eventually([] { return GetProcessInstanceCount("zbcountonce") == 1; }, 10000));
    TearDown();
    m_children.clear();
    EXPECT_EQ(0, GetProcessInstanceCount("zbcountonce"));
}

// A process that has ended but is not reaped yet (a zombie) runs nothing: a program that asks
// whether another is running must not wait for its parent to reap it.
TEST_F(ProcessCountTest, AnEndedProcessNotYetReapedIsNotCounted)
{
    StartSleeper("zbcountzombie");
    ASSERT_TRUE(zbtest::Eventually([] { return GetProcessInstanceCount("zbcountzombie") == 1; }, 10000));
    const pid_t pid = m_children.back();
    kill(pid, SIGKILL);
    // Not reaped: it stays in the process table with its name until waitpid.
    siginfo_t info{};
    ASSERT_EQ(0, waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT));
    EXPECT_EQ(0, GetProcessInstanceCount("zbcountzombie"));
    EXPECT_FALSE(IsExecutableRunning(pathtest::Box("zbcountzombie").c_str()));
}

}  // namespace
