// A test program whose cases pass, fail, crash, leak, hang or skip, run by CaseProcessesTest with
// --zb_case_processes (or plainly, for the suite that wants processes of its own) and the case time limit ZB_PEER_CASE_LIMIT_MS gives (3 s without it). Cases that leave traces write them into the
// folder named by ZB_PEER_OUT: "<case>.sandbox" holds the case's sandbox, "<case>.pid" a process, "<case>.id" a shared-memory segment.
// ZB_PEER_PORT is the port of a loopback listener of the test's own.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "CaseProcesses.h"
#include "NetNamespace.h"
#include "TestSandbox.h"

namespace {

int g_calls = 0;

void Record(const std::string& name, const std::string& text)
{
    const char* out = std::getenv("ZB_PEER_OUT");
    ASSERT_NE(out, nullptr);
    std::ofstream(std::string(out) + "/" + name) << text;
}

void RecordSandbox(const std::string& name)
{
    Record(name + ".sandbox", zbtest::TestSandbox::Current()->Root());
}

TEST(Peer, Passes) {}

TEST(Peer, Fails)
{
    FAIL() << "as it should";
}

TEST(Peer, Crashes)
{
    abort();
}

// Through a global, so that the compiler cannot drop the allocation.
int* volatile g_leaked = nullptr;

// Many blocks, so that a stale copy of one pointer on the stack cannot hide the leak.
TEST(Peer, Leaks)
{
    for (int i = 0; i < 64; ++i)
        g_leaked = new int[16 + i];
    g_leaked = nullptr;
}

TEST(Peer, Skips)
{
    GTEST_SKIP() << "as it should";
}

[[noreturn]] __attribute__((noinline)) void WaitsForeverBeside()
{
    pthread_setname_np(pthread_self(), "waiting-peer");
    for (;;)
        pause();
}

// Hangs with a thread beside it and a process of its own group running beside it.
TEST(Peer, Hangs)
{
    RecordSandbox("Hangs");
    const pid_t helper = fork();
    if (helper == 0) {
        pause();
        _exit(0);
    }
    Record("Hangs.pid", std::to_string(helper));
    std::thread(WaitsForeverBeside).detach();
    for (;;)
        pause();
}

TEST(Peer, WritesTheHome)
{
    RecordSandbox("WritesTheHome");
    std::ofstream(std::string(std::getenv("HOME")) + "/mark") << "x";
}

TEST(Peer, FindsAFreshHome)
{
    RecordSandbox("FindsAFreshHome");
    EXPECT_FALSE(std::ifstream(std::string(std::getenv("HOME")) + "/mark").good());
}

// Creates a segment keyed on its sandbox, stays attached and ends without removing it.
TEST(Peer, LeavesASharedMemorySegment)
{
    const int id = shmget(ftok(zbtest::TestSandbox::Current()->Root().c_str(), 'z'), 16, IPC_CREAT | IPC_EXCL | 0600);
    ASSERT_GE(id, 0);
    ASSERT_NE(shmat(id, nullptr, 0), reinterpret_cast<void*>(-1));
    Record("LeavesASharedMemorySegment.id", std::to_string(id));
}

TEST(Peer, CountsOnce)
{
    EXPECT_EQ(++g_calls, 1);
}

TEST(Peer, CountsOnceAgain)
{
    EXPECT_EQ(++g_calls, 1);
}

sockaddr_in Address(const char* ip, int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, ip, &address.sin_addr);
    return address;
}

bool Connects(const char* ip, int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Address(ip, port);
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// Whether a listener of this process's own on `ip` takes a connection.
bool OwnListenerConnects(const char* ip)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Address(ip, 0);
    socklen_t length = sizeof address;
    const bool listening = bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 1) == 0 &&
                           getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    const bool connected = listening && Connects(ip, ntohs(address.sin_port));
    close(fd);
    return connected;
}

int TestsPort()
{
    const char* port = std::getenv("ZB_PEER_PORT");
    return port ? std::atoi(port) : 0;
}

RUN_CASES_INSIDE_NET_NAMESPACE(PeerOwnNetwork, PeerOwnNetworkToo);
// Names a suite this program does not have, when the test asks for it.
static const bool zbPeerNamesAMissingSuite =
    std::getenv("ZB_PEER_NAMES_A_MISSING_SUITE") && NetNamespace::RunSuitesInOwnNetwork("PeerNoSuchSuite");

TEST(PeerOwnNetwork, HasALoopbackOfItsOwn)
{
    ASSERT_GT(TestsPort(), 0);
    EXPECT_FALSE(Connects("127.0.0.1", TestsPort())) << "the test's listener is in sight";
    EXPECT_TRUE(OwnListenerConnects("127.0.0.1"));
    EXPECT_TRUE(OwnListenerConnects("10.9.9.9"));
}

TEST(PeerOwnNetworkToo, HasALoopbackOfItsOwn)
{
    ASSERT_GT(TestsPort(), 0);
    EXPECT_FALSE(Connects("127.0.0.1", TestsPort()));
}

TEST(PeerMachineNetwork, SeesTheTestsListener)
{
    EXPECT_TRUE(Connects("127.0.0.1", TestsPort()));
}

RUN_CASES_IN_PROCESSES_OF_THEIR_OWN(PeerAlone);
// Names a suite this program does not have, when the test asks for it.
static const bool zbPeerNamesAMissingAloneSuite =
    std::getenv("ZB_PEER_NAMES_A_MISSING_ALONE_SUITE") && zbtest::RunSuitesInOwnProcesses("PeerNoSuchAloneSuite");

// Passes, fails, crashes or skips as ZB_PEER_PROBE says.
TEST(PeerAlone, Probe)
{
    const char* what = std::getenv("ZB_PEER_PROBE");
    const std::string behaviour = what ? what : "";
    if (behaviour == "fail")
        ADD_FAILURE() << "the probe fails";
    else if (behaviour == "crash")
        abort();
    else if (behaviour == "skip")
        GTEST_SKIP() << "the probe skips";
}

int g_aloneCalls = 0;

TEST(PeerAlone, CountsOnce)
{
    EXPECT_EQ(++g_aloneCalls, 1);
}

TEST(PeerDeathTest, DiesInAChildOfTheCase)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(3), testing::ExitedWithCode(3), "");
}

}  // namespace

int main(int argc, char** argv)
{
    const char* limit = std::getenv("ZB_PEER_CASE_LIMIT_MS");
    return zbtest::RunTestProgram(argc, argv, limit ? std::atoi(limit) : 3000);
}
