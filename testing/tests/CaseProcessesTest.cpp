// The test main's case-per-process mode, run on a peer program whose cases pass, fail, crash,
// leak, hang and skip.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <limits.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "CaseProcesses.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ProcStat.h"
#include "RunProgram.h"
#include "TestSandbox.h"

namespace {

// The peer lies beside this test program.
std::string PeerPath()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, length > 0 ? static_cast<size_t>(length) : 0);
    return path.substr(0, path.rfind('/') + 1) + "case_processes_peer";
}

bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Whether `pid` is gone (or a zombie waiting for init).
bool ProcessGone(pid_t pid)
{
    const std::optional<zbtest::ProcStat> stat = zbtest::ReadProcStat(pid);
    return !stat || stat->state == 'Z';
}

struct PeerRun {
    int status;
    std::string output;
};

class CaseProcesses : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mkdtemp(m_out.data()));
        ASSERT_TRUE(mkdtemp(m_sandboxes.data()));
    }

    // Runs the peer on `filter`, its sandboxes in a folder of this test's own. Only the hanging
    // case needs a short limit per case; the others get room for a loaded machine.
    PeerRun Run(const std::string& filter, int caseLimitMs = 60000)
    {
        return RunCommand({PeerPath(), "--gtest_filter=" + filter, zbtest::kCaseProcessesFlag}, caseLimitMs);
    }

    // Runs `command`, which starts the peer.
    PeerRun RunCommand(std::vector<std::string> command, int caseLimitMs = 60000)
    {
        std::vector<std::string> variables{"ZB_PEER_OUT=" + m_out, "ZB_TEST_TMP=" + m_sandboxes,
                                           "ZB_PEER_CASE_LIMIT_MS=" + std::to_string(caseLimitMs),
                                           "ZB_PEER_PORT=" + std::to_string(m_port)};
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            if (variable.rfind("ZB_PARENT_SANDBOX=", 0) != 0 && variable.rfind("ZB_TEST_TMP=", 0) != 0)
                variables.push_back(variable);
        }
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        const std::string output = m_out + "/peer.log";
        unlink(output.c_str());  // the output of this run only
        const int status = zbtest::RunProgram(std::move(command), environment.data(), 60000, output);
        return {status, zbtest::ReadFile(output)};
    }

    std::string Written(const std::string& name) { return zbtest::ReadFile(m_out + "/" + name); }

    // Whether the peer left no sandbox behind.
    bool NoSandboxLeft() { return zbtest::RemoveTree(m_sandboxes) && mkdir(m_sandboxes.c_str(), 0700) == 0; }

    // A loopback listener for the peer to look for; its port goes to the peer (0: none).
    void Listen()
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), length), 0);
        ASSERT_EQ(listen(m_listener, 8), 0);
        ASSERT_EQ(getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
        m_port = ntohs(address.sin_port);
    }
    void TearDown() override
    {
        if (m_listener >= 0)
            close(m_listener);
    }

    int m_listener = -1;
    int m_port = 0;
    std::string m_out = zbtest::SandboxPath("out.XXXXXX");
    std::string m_sandboxes = zbtest::SandboxPath("sandboxes.XXXXXX");
};

struct FailingCase {
    const char* name;
    const char* filter;
    const char* report;
};

void PrintTo(const FailingCase& failing, std::ostream* out)
{
    *out << failing.name;
}

class CaseProcessesFailure : public CaseProcesses, public testing::WithParamInterface<FailingCase> {};

const FailingCase kFailures[] = {
    {"Fails", "Peer.Fails:Peer.Passes", "[ CASE FAILED ] Peer.Fails (exit code 1)"},
    {"Crashes", "Peer.Crashes:Peer.Passes", "[ CASE FAILED ] Peer.Crashes (killed by signal 6)"},
#if defined(__SANITIZE_ADDRESS__)
    {"Leaks", "Peer.Leaks:Peer.Passes", "LeakSanitizer: detected memory leaks"},
#endif
};

TEST_P(CaseProcessesFailure, NamesTheCaseAndFailsTheRunAfterRunningTheOthers)
{
    const PeerRun run = Run(GetParam().filter);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(GetParam().report), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[ CASE FAILED ] Peer." + std::string(GetParam().name) + " ("), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[       OK ] Peer.Passes"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[ FAILED CASES ]\n  Peer." + std::string(GetParam().name) + "\n"), std::string::npos)
        << run.output;
    EXPECT_TRUE(NoSandboxLeft());
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseProcessesFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailingCase>& info) { return info.param.name; });

TEST_F(CaseProcesses, PassingCasesPassTheRun)
{
    const PeerRun run = Run("Peer.Passes:Peer.CountsOnce*");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[ CASES ] 3 run, each in a process of its own: 3 passed, 0 skipped, 0 failed"),
              std::string::npos)
        << run.output;
}

TEST_F(CaseProcesses, EachCaseHasAFreshProcessAndSandbox)
{
    const PeerRun run = Run("Peer.WritesTheHome:Peer.FindsAFreshHome:Peer.CountsOnce:Peer.CountsOnceAgain");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string first = Written("WritesTheHome.sandbox");
    const std::string second = Written("FindsAFreshHome.sandbox");
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_FALSE(Exists(first));
    EXPECT_TRUE(NoSandboxLeft());
}

TEST_F(CaseProcesses, SharedMemoryACaseCreatedGoesWithItsSandbox)
{
    const PeerRun run = Run("Peer.LeavesASharedMemorySegment");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string written = Written("LeavesASharedMemorySegment.id");
    ASSERT_FALSE(written.empty()) << run.output;
    const int id = std::atoi(written.c_str());
    struct shmid_ds state;
    const bool gone = shmctl(id, IPC_STAT, &state) != 0;
    if (!gone)
        shmctl(id, IPC_RMID, nullptr);
    EXPECT_TRUE(gone) << "segment " << id << " left behind";
}

TEST_F(CaseProcesses, AHangingCaseIsKilledWithItsProcessGroupAndItsSandboxRemoved)
{
    const PeerRun run = Run("Peer.Hangs:Peer.Passes", 3000);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("[ CASE FAILED ] Peer.Hangs (did not end within 3 s: killed)"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[       OK ] Peer.Passes"), std::string::npos) << run.output;
    // Before the kill: each thread, where it sleeps and its stack.
    EXPECT_NE(run.output.find("[ CASE STACKS ] 2 threads"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("(waiting-peer) state S"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no stack in time"), std::string::npos) << run.output;
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_NE(run.output.find(" in TestBody "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("WaitsForeverBeside"), std::string::npos) << run.output;
#endif
    const pid_t helper = static_cast<pid_t>(std::atol(Written("Hangs.pid").c_str()));
    ASSERT_GT(helper, 0);
    EXPECT_TRUE(zbtest::Eventually([&] { return ProcessGone(helper); }, 10000));
    EXPECT_FALSE(Exists(Written("Hangs.sandbox")));
}

TEST_F(CaseProcesses, SkippedCasesAreListedAndAllSkippedMarksTheRun)
{
    const PeerRun some = Run("Peer.Skips:Peer.Passes");
    EXPECT_EQ(some.status, 0) << some.output;
    EXPECT_NE(some.output.find("[ SKIPPED CASES ]\n  Peer.Skips\n"), std::string::npos) << some.output;
    // The reason stands on one line with the case's name, for the run's summary.
    EXPECT_NE(some.output.find(std::string(zbtest::kCaseSkippedLine) + " Peer.Skips: as it should\n"), std::string::npos)
        << some.output;
    EXPECT_EQ(some.output.find(zbtest::kAllSkippedLine), std::string::npos) << some.output;

    const PeerRun all = Run("Peer.Skips");
    EXPECT_EQ(all.status, 0) << all.output;
    EXPECT_NE(all.output.find(zbtest::kAllSkippedLine), std::string::npos) << all.output;
}

TEST_F(CaseProcesses, DeathTestsRunInsideACase)
{
    const PeerRun run = Run("PeerDeathTest.*");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("1 passed"), std::string::npos) << run.output;
}

TEST_F(CaseProcesses, NegativePatternsOfTheFilterAreHonoured)
{
    const PeerRun run = Run("Peer.*-Peer.Fails:Peer.Crashes:Peer.Leaks:Peer.Hangs:Peer.Skips:Peer.LeavesASharedMemorySegment");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[ CASES ] 5 run"), std::string::npos) << run.output;
}

// The test's own network holds the listener; the peer's opted-in suites each get one of theirs.
TEST_F(CaseProcesses, CasesOfOptedInSuitesHaveANetworkOfTheirOwn)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(90000);
    Listen();
    const PeerRun run = Run("PeerOwnNetwork*.*:PeerMachineNetwork.*");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[ CASES ] 3 run, each in a process of its own: 3 passed"), std::string::npos)
        << run.output;
}

TEST_F(CaseProcesses, APlainRunOfOptedInCasesHasANetworkOfItsOwn)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(90000);
    Listen();
    const PeerRun run = RunCommand({PeerPath(), "--gtest_filter=PeerOwnNetwork*.*"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 2 tests"), std::string::npos) << run.output;
}

TEST_F(CaseProcesses, APlainRunWithOtherCasesSaysItStaysInTheMachinesNetwork)
{
    const PeerRun run = RunCommand({PeerPath(), "--gtest_filter=PeerOwnNetwork.*:Peer.Passes"});
    EXPECT_NE(run.output.find("[ OWN NETWORK ] 1 cases that want a network of their own run in the machine's network"),
              std::string::npos)
        << run.output;
}

// A suite named for a network or a process of its own that the program lacks (a typo, a rename)
// stops the program before any case runs, and a listing (as the build registers suites) fails too.
TEST_F(CaseProcesses, ASuiteNamedForItsOwnNetworkOrProcessThatTheProgramLacksStopsIt)
{
    const struct {
        const char* variable;
        const char* message;
    } namings[] = {
        {"ZB_PEER_NAMES_A_MISSING_SUITE=1", "a network of its own is asked for test suite PeerNoSuchSuite, which"},
        {"ZB_PEER_NAMES_A_MISSING_ALONE_SUITE=1",
         "a process of its own is asked for test suite PeerNoSuchAloneSuite, which"},
    };
    for (const auto& naming : namings) {
        for (const char* mode : {zbtest::kCaseProcessesFlag, "--gtest_list_tests", "--gtest_repeat=1"}) {
            SCOPED_TRACE(std::string(naming.variable) + " " + mode);
            const PeerRun run = RunCommand({"env", naming.variable, PeerPath(), "--gtest_filter=Peer.Passes", mode});
            EXPECT_NE(run.status, 0) << run.output;
            EXPECT_NE(run.output.find(naming.message), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("Passes"), std::string::npos) << run.output;
        }
    }
}

// A plain run that holds a case of a suite wanting a process of its own among other cases runs
// each case in a process of its own, and reports each outcome of that case as such.
TEST_F(CaseProcesses, APlainRunWithACaseWantingItsOwnProcessRunsEachCaseInOne)
{
    const struct {
        const char* behaviour;
        int status;
        const char* report;
    } outcomes[] = {
        {"pass", 0, "[ CASES ] 2 run, each in a process of its own: 2 passed, 0 skipped, 0 failed"},
        {"fail", 1, "[ FAILED CASES ]\n  PeerAlone.Probe\n"},
        {"crash", 1, "[ CASE FAILED ] PeerAlone.Probe (killed by signal 6)"},
        {"skip", 0, "[ SKIPPED CASES ]\n  PeerAlone.Probe\n"},
    };
    for (const auto& outcome : outcomes) {
        SCOPED_TRACE(outcome.behaviour);
        const PeerRun run = RunCommand({"env", std::string("ZB_PEER_PROBE=") + outcome.behaviour, PeerPath(),
                                        "--gtest_filter=PeerAlone.Probe:Peer.Passes"});
        EXPECT_EQ(run.status, outcome.status) << run.output;
        EXPECT_NE(run.output.find(outcome.report), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("[       OK ] Peer.Passes"), std::string::npos) << run.output;
        EXPECT_TRUE(NoSandboxLeft());
    }
}

// Repeats of such a case each get a process; run once, alone, it stays a plain run.
TEST_F(CaseProcesses, ACaseWantingItsOwnProcessRunsPlainlyOnlyAloneAndOnce)
{
    const PeerRun repeated = RunCommand({PeerPath(), "--gtest_filter=PeerAlone.CountsOnce", "--gtest_repeat=2"});
    EXPECT_EQ(repeated.status, 0) << repeated.output;
    EXPECT_NE(repeated.output.find("[ CASES ] 2 run, each in a process of its own: 2 passed"), std::string::npos)
        << repeated.output;

    const PeerRun alone = RunCommand({PeerPath(), "--gtest_filter=PeerAlone.CountsOnce"});
    EXPECT_EQ(alone.status, 0) << alone.output;
    EXPECT_NE(alone.output.find("[  PASSED  ] 1 test."), std::string::npos) << alone.output;
    EXPECT_EQ(alone.output.find("[ CASES ]"), std::string::npos) << alone.output;

    const PeerRun others = RunCommand({PeerPath(), "--gtest_filter=Peer.CountsOnce*", "--gtest_repeat=2"});
    EXPECT_NE(others.status, 0) << "other suites keep the plain run\n" << others.output;
}

// Without the right to make namespaces, opted-in cases are skipped with the reason.
TEST_F(CaseProcesses, OptedInCasesAreSkippedWhereNamespacesAreRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "taking a capability out of the bounding set needs root";
    const PeerRun run = RunCommand({"setpriv", "--bounding-set", "-sys_admin", "--", PeerPath(),
                                    "--gtest_filter=PeerOwnNetwork.*:Peer.Passes", zbtest::kCaseProcessesFlag});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(std::string(zbtest::kCaseSkippedLine) +
                              " PeerOwnNetwork.HasALoopbackOfItsOwn: unshare of the network and mounts is not permitted here"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("1 passed, 1 skipped, 0 failed"), std::string::npos) << run.output;
}

}  // namespace
