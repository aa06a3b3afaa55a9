// The instances of the service that "-stop" ends: this user's processes that run the service's
// own executable, never this process, never a process that only mentions the name.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ServiceShell.h"
#include "TestSandbox.h"

namespace {

const std::string kProgram = "/opt/zenta/bin/ZENTABoardService";

// A process table folder of the test's own: one folder per process with its "exe" link and
// "cmdline".
class FakeProcessTable {
public:
    FakeProcessTable() : m_root(zbtest::SandboxPath("proc.XXXXXX"))
    {
        mkdtemp(m_root.data());
    }

    // False when the entry could not be made as asked.
    bool Add(pid_t pid, const std::string& executable, const std::string& commandLine, uid_t owner = geteuid())
    {
        const std::string folder = m_root + "/" + std::to_string(pid);
        mkdir(folder.c_str(), 0700);
        std::ofstream(folder + "/cmdline") << commandLine;
        return symlink(executable.c_str(), (folder + "/exe").c_str()) == 0 &&
               (owner == geteuid() || chown(folder.c_str(), owner, static_cast<gid_t>(-1)) == 0);
    }

    // Instances of kProgram in this table; signals are recorded, not sent.
    InstanceTable Table(int signalResult = 0)
    {
        InstanceTable table;
        table.processTable = m_root;
        table.executable = kProgram;
        table.sendSignal = [this, signalResult](pid_t pid, int signalNumber) {
            signalled.emplace_back(pid, signalNumber);
            return signalResult;
        };
        return table;
    }

    std::vector<std::pair<pid_t, int>> signalled;

private:
    std::string m_root;
};

TEST(ShellStopProcess, OnlyOtherInstancesOfTheProgramAreToldToEnd)
{
    FakeProcessTable processes;
    ASSERT_TRUE(processes.Add(getpid(), kProgram, "ZENTABoardService -stop"));
    ASSERT_TRUE(processes.Add(4242, kProgram, "ZENTABoardService"));
    ASSERT_TRUE(processes.Add(4343, kProgram + " (deleted)", "ZENTABoardService"));
    ASSERT_TRUE(processes.Add(4444, "/usr/bin/less", "less /var/log/ZENTABoardService.log"));
    ASSERT_TRUE(processes.Add(4545, "/home/user/ZENTABoardService", "/home/user/ZENTABoardService"));
    // Another user's instance (only root can make its folder).
    if (geteuid() == 0)
        ASSERT_TRUE(processes.Add(4646, kProgram, "ZENTABoardService", 4646));

    const InstanceTable table = processes.Table();
    std::vector<pid_t> instances = ListRunningInstances(table);
    std::sort(instances.begin(), instances.end());
    std::vector<pid_t> expected{4242, 4343, getpid()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(instances, expected);

    EXPECT_TRUE(StopProcess(L"ZENTABoardService", table));
    std::sort(processes.signalled.begin(), processes.signalled.end());
    EXPECT_EQ(processes.signalled, (std::vector<std::pair<pid_t, int>>{{4242, SIGTERM}, {4343, SIGTERM}}));
}

TEST(ShellStopProcess, NothingToldWhenThisProcessIsTheOnlyInstanceOrTheOthersAreGone)
{
    FakeProcessTable processes;
    ASSERT_TRUE(processes.Add(getpid(), kProgram, "ZENTABoardService -stop"));
    EXPECT_FALSE(StopProcess(L"ZENTABoardService", processes.Table()));
    EXPECT_TRUE(processes.signalled.empty());

    // An instance that ended between the listing and the signal was not told anything.
    ASSERT_TRUE(processes.Add(4242, kProgram, "ZENTABoardService"));
    EXPECT_FALSE(StopProcess(L"ZENTABoardService", processes.Table(-1)));
    EXPECT_EQ(processes.signalled.size(), 1u);
}

TEST(ShellStopProcess, TheRealProcessTableListsThisProcessAsAnInstanceOfItsOwnProgram)
{
    const std::vector<pid_t> instances = ListRunningInstances(InstanceTable());
    EXPECT_NE(std::find(instances.begin(), instances.end(), getpid()), instances.end());
}

}  // namespace
