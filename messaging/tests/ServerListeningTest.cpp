// Servers on the listening thread, against raw-socket clients: the handshake sent at once,
// registration and stubs, handshakes that fail or never end (each on its own deadline while
// other clients are served), registration limits, peers of other users, unregistering, and a
// listening socket that fails.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <thread>

#include "CConnectionManager.h"
#include "CSocketException.h"
#include "CSocketLibException.h"
#include "ConnectionTestSupport.h"
#include "Eventually.h"
#include "ForeignUserPeer.h"
#include "MessagingTestDoubles.h"
#include "PeerProcess.h"

namespace {

const unsigned long kShortTimeoutMs = 3000;
// The handshake time-out of the cases that never wait it out, and the bound of what must come
// well before it: a loaded machine stays far below the one and does not reach the other.
const unsigned long kLongTimeoutMs = 120000;
const unsigned long kPromptMs = 30000;
const std::string kListenerHandshake = HandshakeBytes(0x70);

// A plain TCP client of the test.
class RawClient {
public:
    explicit RawClient(unsigned short port) : descriptor(ConnectRaw(port)) {}
    // Bound to its own port first: the port is known before the connection is made.
    RawClient() : descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(descriptor, reinterpret_cast<sockaddr*>(&where), sizeof where);
    }
    ~RawClient() { close(descriptor); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    unsigned short LocalPort() const
    {
        sockaddr_in where{};
        socklen_t length = sizeof where;
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&where), &length);
        return ntohs(where.sin_port);
    }
    bool Connect(unsigned short port) const
    {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return connect(descriptor, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
    }
    // The whole client side: takes the handshake, sends the registration and `after`.
    bool Register(int registrationID, const std::string& after = "") const
    {
        if (ReadRaw(descriptor, 16) != kListenerHandshake)
            return false;
        WriteRaw(descriptor, Frame(RegistrationMessage(registrationID)) + after);
        return true;
    }

    int descriptor;
};

// The listening TCP sockets of this process: port and descriptor.
std::map<unsigned short, int> ListeningSockets()
{
    std::map<unsigned short, int> found;
    for (int descriptor = 0; descriptor < 4096; ++descriptor) {
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_in where{};
        socklen_t length = sizeof where;
        if (getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening &&
            getsockname(descriptor, reinterpret_cast<sockaddr*>(&where), &length) == 0 && where.sin_family == AF_INET)
            found[ntohs(where.sin_port)] = descriptor;
    }
    return found;
}

// The lines the listening thread logged (closed stubs add the I/O threads' traces).
std::vector<std::string> ListeningLines(CapturingLogger& logger)
{
    std::vector<std::string> lines;
    for (const std::string& line : logger.Lines())
        if (line.find("CServerListeningThread") != std::string::npos)
            lines.push_back(line);
    return lines;
}

class ServerListening : public ::testing::Test {
protected:
    explicit ServerListening(CConnectionSettings settings = TimeOut(kLongTimeoutMs)) : manager(settings) {}

    static CConnectionSettings TimeOut(unsigned long handshakeMs)
    {
        CConnectionSettings settings;
        settings.handshakeTimeoutMs = handshakeMs;
        return settings;
    }
    unsigned short Register(CServerBase& server)
    {
        manager.RegisterServer(&server, false, 0, "127.0.0.1", true, true);
        return manager.GetServerPort(server.GetHandshakeString());
    }

    CapturingLogger logger;
    StubServer server{AsHandshake(kListenerHandshake)};  // outlives the manager's threads
    CConnectionManager manager;
};

// Cases that wait the handshake time-out out.
class ShortHandshakes : public ServerListening {
protected:
    ShortHandshakes() : ServerListening(TimeOut(kShortTimeoutMs)) {}
};

// Whether the peer has closed the connection by now.
bool Closed(int descriptor)
{
    char byte;
    return recv(descriptor, &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
}

}  // namespace

TEST_F(ServerListening, SendsTheHandshakeAtOnceAndMakesAStubForTheRegistration)
{
    const unsigned short port = Register(server);
    ASSERT_NE(port, 0);
    RawClient client(port);
    const uint64_t start = NowMs();
    EXPECT_EQ(ReadRaw(client.descriptor, 16), kListenerHandshake);
    EXPECT_LT(NowMs() - start, kPromptMs);

    // A message sent together with the registration reaches the stub.
    WriteRaw(client.descriptor, Frame(RegistrationMessage(4242)) + Frame("first"));
    ASSERT_TRUE(server.WaitForClients(1));
    EXPECT_EQ(server.RegistrationIDs(), std::vector<int>{4242});
    CSmartPointer<RecordingObject> stub = server.Stubs()[0];
    ASSERT_TRUE(stub->WaitForMessages(1));
    EXPECT_EQ(stub->Messages()[0], "first");
    EXPECT_EQ(stub->Connections(), 1);

    CSmartPointer<MessageIntf> reply(new PayloadMessage("reply"));
    stub->TransmitMessage(reply);
    EXPECT_EQ(ReadRaw(client.descriptor, 9), Frame("reply"));
    manager.RemoveConnection(stub);
    EXPECT_TRUE(WaitForEndOfStream(client.descriptor));
}

// Silent clients are dropped after their time-out while others are served; of their failed
// handshakes only the first of the minute is logged (the others are counted for the next line).
TEST_F(ShortHandshakes, SilentClientsAreDroppedAfterTheirTimeOutWithOneLineWhileOthersAreServed)
{
    const unsigned short port = Register(server);
    std::vector<std::unique_ptr<RawClient>> silent;
    for (int i = 0; i < 5; ++i) {
        silent.push_back(std::make_unique<RawClient>(port));
        ASSERT_EQ(ReadRaw(silent.back()->descriptor, 16), kListenerHandshake);
    }
    const uint64_t start = NowMs();

    RawClient prompt(port);
    ASSERT_TRUE(prompt.Register(1));
    ASSERT_TRUE(server.WaitForClients(1));
    for (const std::unique_ptr<RawClient>& client : silent)
        EXPECT_FALSE(Closed(client->descriptor)) << "served only after a silent client's time-out";

    for (const std::unique_ptr<RawClient>& client : silent)
        EXPECT_TRUE(WaitForEndOfStream(client->descriptor));
    EXPECT_GE(NowMs() - start, kShortTimeoutMs - 50);
    // One more that closes halfway: counted too.
    RawClient halfway(port);
    ASSERT_EQ(ReadRaw(halfway.descriptor, 16), kListenerHandshake);
    WriteRaw(halfway.descriptor, Frame(RegistrationMessage(1)).substr(0, 7));
    shutdown(halfway.descriptor, SHUT_WR);
    EXPECT_TRUE(WaitForEndOfStream(halfway.descriptor));
    EXPECT_EQ(logger.Lines(),
              std::vector<std::string>{"CServerListeningThread::OnNewConnection: Error reading registration message."});
    EXPECT_EQ(server.RegistrationIDs().size(), 1u);
    manager.RemoveConnection(server.Stubs()[0]);
}

TEST_F(ServerListening, MalformedRegistrationsNeverReachTheServer)
{
    struct Case {
        const char* name;
        std::string sent;
        bool logged;  // the reading line
    } cases[] = {
        {"length field too large", BigEndian32(10) + RegistrationMessage(1).substr(0, 9), false},
        {"length field too small", BigEndian32(8) + RegistrationMessage(1).substr(0, 9), false},
        {"another message id", Frame(BigEndian32(2) + RegistrationMessage(1).substr(4)), false},
        {"a blocking kind", Frame(BigEndian32(1) + std::string(1, '\x02') + BigEndian32(1)), false},
        {"closed halfway", Frame(RegistrationMessage(1)).substr(0, 7), true},
    };
    const unsigned short port = Register(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t linesBefore = logger.Lines().size();
        RawClient client(port);
        ASSERT_EQ(ReadRaw(client.descriptor, 16), kListenerHandshake);
        WriteRaw(client.descriptor, c.sent);
        if (c.logged)
            shutdown(client.descriptor, SHUT_WR);
        EXPECT_TRUE(WaitForEndOfStream(client.descriptor, static_cast<int>(kPromptMs)));
        EXPECT_EQ(logger.Lines().size() - linesBefore, c.logged ? 1u : 0u);
    }
    EXPECT_TRUE(server.RegistrationIDs().empty());
}

TEST_F(ServerListening, AServerWithoutHandshakeSendsNothingFirst)
{
    StubServer quiet(nullptr);
    const std::map<unsigned short, int> before = ListeningSockets();
    manager.RegisterServer(&quiet, false, 0, "127.0.0.1", true, true);
    unsigned short port = 0;
    for (const auto& entry : ListeningSockets())
        if (!before.count(entry.first))
            port = entry.first;
    ASSERT_NE(port, 0);
    EXPECT_EQ(manager.GetServerPort(nullptr), 0);  // a server without handshake is never looked up

    RawClient client(port);
    pollfd entry{client.descriptor, POLLIN, 0};
    EXPECT_EQ(poll(&entry, 1, 200), 0);
    WriteRaw(client.descriptor, Frame(RegistrationMessage(5)));
    ASSERT_TRUE(quiet.WaitForClients(1));
    EXPECT_EQ(quiet.RegistrationIDs(), std::vector<int>{5});
    manager.RemoveConnection(quiet.Stubs()[0]);
}

TEST_F(ServerListening, ARefusingServerDropsTheClient)
{
    StubServer refusing(AsHandshake(HandshakeBytes(0x71)), true);
    manager.RegisterServer(&refusing, false, 0, "127.0.0.1", true, true);
    RawClient client(manager.GetServerPort(refusing.GetHandshakeString()));
    ASSERT_EQ(ReadRaw(client.descriptor, 16), HandshakeBytes(0x71));
    WriteRaw(client.descriptor, Frame(RegistrationMessage(3)));
    ASSERT_TRUE(refusing.WaitForClients(1));
    EXPECT_TRUE(WaitForEndOfStream(client.descriptor));
    EXPECT_EQ(manager.GetNumberOfIOThreads(), 0);  // never attached
}

TEST_F(ServerListening, RegistrationLimits)
{
    std::vector<std::unique_ptr<StubServer>> servers;
    for (int i = 0; i < CServerListeningThread::MAX_SERVERS; ++i) {
        servers.emplace_back(new StubServer(AsHandshake(HandshakeBytes(i))));
        manager.RegisterServer(servers.back().get(), false, 0, "127.0.0.1", true, true);
    }
    StubServer extra(AsHandshake(HandshakeBytes(0xF0)));
    CServerBase* refused[] = {&extra, servers[7].get(), nullptr};
    for (CServerBase* server : refused) {
        try {
            manager.RegisterServer(server, false, 0, "127.0.0.1", true, true);
            ADD_FAILURE() << "registered";
        } catch (CSocketLibException& failure) {
            EXPECT_EQ(failure.GetErrorCode(), 0);
        }
    }
    EXPECT_EQ(manager.GetServerPort(AsHandshake(HandshakeBytes(0xF0))), 0);
    EXPECT_EQ(ListeningSockets().size(), 50u);
    // Every server has a port of its own and serves on it.
    RawClient client(manager.GetServerPort(AsHandshake(HandshakeBytes(49))));
    EXPECT_EQ(ReadRaw(client.descriptor, 16), HandshakeBytes(49));
    for (auto& server : servers)
        manager.UnregisterServer(server.get());
}

TEST_F(ServerListening, ATakenPortIsRefusedOrPassedOverAsAsked)
{
    const unsigned short taken = Register(server);
    StubServer exact(AsHandshake(HandshakeBytes(1))), flexible(AsHandshake(HandshakeBytes(2)));
    EXPECT_THROW(manager.RegisterServer(&exact, false, taken, "127.0.0.1", true, true), CSocketException);
    EXPECT_EQ(manager.GetServerPort(exact.GetHandshakeString()), 0);
    manager.RegisterServer(&flexible, false, taken, "127.0.0.1", false, true);
    EXPECT_GT(manager.GetServerPort(flexible.GetHandshakeString()), taken);
}

TEST_F(ServerListening, UnregisteringClosesTheSocketAndDropsHandshakesInProgress)
{
    auto doomed = std::make_unique<StubServer>(AsHandshake(HandshakeBytes(0x10)));
    manager.RegisterServer(doomed.get(), false, 0, "127.0.0.1", true, true);
    const unsigned short port = manager.GetServerPort(doomed->GetHandshakeString());
    RawClient halfway(port);
    ASSERT_EQ(ReadRaw(halfway.descriptor, 16), HandshakeBytes(0x10));

    const uint64_t start = NowMs();
    manager.UnregisterServer(doomed.get());
    doomed.reset();  // the listening thread no longer uses it
    EXPECT_TRUE(WaitForEndOfStream(halfway.descriptor, static_cast<int>(kPromptMs)));
    EXPECT_LT(NowMs() - start, kPromptMs);
    EXPECT_EQ(manager.GetServerPort(AsHandshake(HandshakeBytes(0x10))), 0);
    EXPECT_EQ(ConnectRaw(port), -1);
    EXPECT_TRUE(logger.Lines().empty());

    manager.UnregisterServer(&server);  // never registered: nothing
}

TEST_F(ServerListening, AFailingListeningSocketIsReportedAndTheOthersGoOn)
{
    StubServer other(AsHandshake(HandshakeBytes(0x20)));
    const unsigned short failing = Register(server);
    const unsigned short working = Register(other);
    shutdown(ListeningSockets().at(failing), SHUT_RDWR);

    EXPECT_TRUE(zbtest::Eventually([&] { return manager.GetServerPort(AsHandshake(kListenerHandshake)) == 0; }, 10000));
    EXPECT_TRUE(logger.Contains("The listening socket on port " + std::to_string(failing) + " failed"));

    RawClient client(working);
    ASSERT_EQ(ReadRaw(client.descriptor, 16), HandshakeBytes(0x20));
    WriteRaw(client.descriptor, Frame(RegistrationMessage(0)));
    ASSERT_TRUE(other.WaitForClients(1));
    manager.RemoveConnection(other.Stubs()[0]);
}

TEST(CServerSocket, ASocketNotWaitedOnForOutputNeverAsksForIt)
{
    CServerSocket socket(AF_INET, SOCK_STREAM, 0, false);
    ASSERT_TRUE(socket.SetNonBlockingMode());
    errno = EAGAIN;
    ResetLinuxSocketWriteEvent(-1, socket.GetSocketEvent());
    EXPECT_FALSE(socket.GetSocketEvent()->GetNativeEvent()->eventMask & POLLOUT);
}

// Peers of other users, presented through socket tables of the test's own.

namespace {

class OtherUsers : public ServerListening {
protected:
    OtherUsers() : ServerListening(Tables()) {}

    static CConnectionSettings Tables()
    {
        CConnectionSettings settings = TimeOut(kLongTimeoutMs);
        settings.socketTablesFolder = TablesFolder();
        return settings;
    }
    static std::string TablesFolder() { return std::string(getenv("TMPDIR")) + "/tables"; }
    // Writes tables in which the client's socket belongs to `uid` (none: no entry for it).
    static void WriteTables(const RawClient& client, unsigned short serverPort, long uid)
    {
        mkdir(TablesFolder().c_str(), 0700);
        char entry[256];
        snprintf(entry, sizeof entry,
                 "   0: 0100007F:%04X 0100007F:%04X 01 00000000:00000000 00:00000000 00000000 %5ld        0 4242 1\n",
                 client.LocalPort(), serverPort, uid);
        const char* titles =
            "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
        std::ofstream(TablesFolder() + "/tcp") << titles << (uid >= 0 ? entry : "");
        std::ofstream(TablesFolder() + "/tcp6") << titles;
    }
};

}  // namespace

TEST_F(OtherUsers, OnlyTheSameUserOrRootIsServedAndRefusalsAreLoggedOncePerMinute)
{
    const std::string refusal = "CServerListeningThread::OnNewConnection: Refused a connection";
    struct Case {
        const char* name;
        long uid;  // -1: the table has no entry
        bool served;
        std::string line;  // logged for it; empty: none
    } cases[] = {
        {"same user", static_cast<long>(geteuid()), true, ""},
        {"root", 0, true, ""},
        {"unknown", -1, false, refusal + ": its user could not be found."},
        // Within the minute of the first refusal: counted, not logged.
        {"another user", static_cast<long>(geteuid()) + 4321, false, ""},
        {"unknown again", -1, false, ""},
    };
    const unsigned short port = Register(server);
    size_t served = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t linesBefore = ListeningLines(logger).size();
        RawClient client;
        WriteTables(client, port, c.uid);
        ASSERT_TRUE(client.Connect(port));
        if (c.served) {
            EXPECT_TRUE(client.Register(1));
            EXPECT_TRUE(server.WaitForClients(++served));
        } else {
            EXPECT_EQ(ReadRaw(client.descriptor, 16, 10000), "");  // closed before any byte
        }
        ASSERT_EQ(ListeningLines(logger).size(), linesBefore + (c.line.empty() ? 0 : 1));
        if (!c.line.empty())
            EXPECT_EQ(ListeningLines(logger).back(), c.line);
    }
    EXPECT_EQ(server.RegistrationIDs().size(), served);
    for (auto& stub : server.Stubs())
        manager.RemoveConnection(stub);
}

TEST_F(OtherUsers, AnotherUsersRefusalNamesTheUser)
{
    const unsigned short port = Register(server);
    const long uid = static_cast<long>(geteuid()) + 4321;
    RawClient client;
    WriteTables(client, port, uid);
    ASSERT_TRUE(client.Connect(port));
    EXPECT_EQ(ReadRaw(client.descriptor, 16, 10000), "");
    ASSERT_EQ(ListeningLines(logger).size(), 1u);
    EXPECT_EQ(ListeningLines(logger).back(), "CServerListeningThread::OnNewConnection: Refused a connection from user " +
                                                 std::to_string(uid) + ", not the user of this process.");
}

// Real peers of another user (a child switched to an unused uid), found by asking the kernel
// and, where it refuses, by reading the system's tables: refused before any byte is sent, also
// when the peer closed its socket before the check.
namespace {

struct PeerCheckCase {
    const char* name;
    const char* tablesFolder;  // "": ask the kernel first
    zbtest::ForeignUserPeer::Mode mode;
};

void PrintTo(const PeerCheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class ForeignPeers : public ::testing::TestWithParam<PeerCheckCase> {};

}  // namespace

TEST_P(ForeignPeers, AreRefusedBeforeTheHandshake)
{
    if (!zbtest::ForeignUserPeer::CanSwitchUser())
        GTEST_SKIP() << "only root can start a peer of another user";
    CapturingLogger logger;
    CConnectionSettings settings;
    settings.handshakeTimeoutMs = kShortTimeoutMs;
    settings.socketTablesFolder = GetParam().tablesFolder;
    CConnectionManager manager(settings);
    StubServer server{AsHandshake(kListenerHandshake)};
    manager.RegisterServer(&server, false, 0, "127.0.0.1", true, true);
    const unsigned short port = manager.GetServerPort(server.GetHandshakeString());

    zbtest::ForeignUserPeer peer(port, GetParam().mode, 3000);
    const zbtest::ForeignUserPeer::Report report = peer.Wait();
    ASSERT_TRUE(report.switched);
    ASSERT_TRUE(report.connected);
    if (GetParam().mode == zbtest::ForeignUserPeer::kReadUntilClosed) {
        EXPECT_TRUE(report.closedByServer);
        EXPECT_EQ(report.received, "");
    }
    ASSERT_TRUE(zbtest::Eventually([&] { return !ListeningLines(logger).empty(); }, 10000));
    // A peer that closed at once may have no user left to name.
    const std::string line = ListeningLines(logger)[0];
    EXPECT_TRUE(line == "CServerListeningThread::OnNewConnection: Refused a connection from user 65534, not the user "
                        "of this process." ||
                line == "CServerListeningThread::OnNewConnection: Refused a connection: its user could not be found.")
        << line;

    // A client of our own is still served.
    RawClient own(port);
    EXPECT_TRUE(own.Register(1));
    EXPECT_TRUE(server.WaitForClients(1));
    EXPECT_EQ(ListeningLines(logger).size(), 1u);
    for (auto& stub : server.Stubs())
        manager.RemoveConnection(stub);
}

INSTANTIATE_TEST_SUITE_P(
    KernelAndTables, ForeignPeers,
    ::testing::Values(PeerCheckCase{"kernel_connected", "", zbtest::ForeignUserPeer::kReadUntilClosed},
                      PeerCheckCase{"kernel_closed_at_once", "", zbtest::ForeignUserPeer::kCloseAtOnce},
                      PeerCheckCase{"tables_connected", "/proc/net", zbtest::ForeignUserPeer::kReadUntilClosed},
                      PeerCheckCase{"tables_closed_at_once", "/proc/net", zbtest::ForeignUserPeer::kCloseAtOnce}),
    [](const ::testing::TestParamInfo<PeerCheckCase>& info) { return std::string(info.param.name); });

// A burst: 64 clients connect at once (more than any small backlog holds); each gets the
// handshake and is served.
TEST_F(ServerListening, SixtyFourClientsConnectingAtOnceAreAllServed)
{
    const unsigned short port = Register(server);
    constexpr int kClients = 64;
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < kClients; ++i) {  // connected by the kernel before the thread accepts
        clients.push_back(std::make_unique<RawClient>(port));
        ASSERT_NE(clients.back()->descriptor, -1);
    }
    for (int i = 0; i < kClients; ++i)
        ASSERT_TRUE(clients[i]->Register(i + 1)) << "client " << i;
    EXPECT_TRUE(server.WaitForClients(kClients));
    EXPECT_TRUE(ListeningLines(logger).empty());
    for (auto& stub : server.Stubs())
        manager.RemoveConnection(stub);
}

// With no descriptor left, a waiting connection cannot be accepted: the thread pauses instead
// of trying again at once, logs the failure once, and accepts the connection once descriptors
// are free again. Run in a child process, so that its lowered limit touches no other test.
namespace {

[[noreturn]] void Fail(const std::string& why)
{
    fprintf(stderr, "%s\n", why.c_str());
    _exit(1);
}

uint64_t CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<uint64_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           static_cast<uint64_t>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

[[noreturn]] void AcceptWithNoDescriptorLeft()
{
    const std::string failure = "CServerListeningThread::Run(): No file descriptors left to accept a connection "
                                "(error 24); accepting again in 100 ms.";
    CapturingLogger logger;
    CConnectionManager manager;
    StubServer server(AsHandshake(kListenerHandshake));
    manager.RegisterServer(&server, false, 0, "127.0.0.1", true, true);
    const unsigned short port = manager.GetServerPort(AsHandshake(kListenerHandshake));
    // The sanitizers' type checks take descriptors of their own for a type they have not met:
    // they meet the logger's and the thread's types while descriptors are left.
    RawClient first(port);
    if (!first.Register(1) || !server.WaitForClients(1) ||
        !zbtest::Eventually([&] { return server.Stubs()[0]->IsConnected(); }, 10000))
        Fail("the first client was not served");
    LogError("CServerListeningThread: a line before the limit");
    logger.Contains(failure);
    RawClient client;

    // From here on every new descriptor would be at or above the limit.
    const int lowestFree = dup(client.descriptor);
    close(lowestFree);
    rlimit limits{};
    getrlimit(RLIMIT_NOFILE, &limits);
    rlimit none = limits;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    if (setrlimit(RLIMIT_NOFILE, &none) != 0 || !client.Connect(port))
        Fail("no set-up");
    if (!zbtest::Eventually([&] { return logger.Contains(failure); }, 10000))
        Fail("no line for the failed accept");
    // A thread trying again at once would use about all of this half second.
    const uint64_t cpuBefore = CpuMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const uint64_t cpu = CpuMs() - cpuBefore;
    if (cpu > 100)
        Fail("busy while no descriptor is left: " + std::to_string(cpu) + " ms of CPU in 500 ms");
    setrlimit(RLIMIT_NOFILE, &limits);

    if (ReadRaw(client.descriptor, 16) != kListenerHandshake)
        Fail("not accepted once descriptors were free");
    const std::vector<std::string> lines = ListeningLines(logger);
    if (std::count(lines.begin(), lines.end(), failure) != 1 || lines.size() != 2)
        Fail("lines: " + std::to_string(lines.size()) + ", last: " + lines.back());
    for (auto& stub : server.Stubs())
        manager.RemoveConnection(stub);
    fprintf(stderr, "accepted once descriptors were free\n");
    _exit(0);
}

}  // namespace

TEST(ServerListeningOutOfDescriptors, PausesAcceptingLogsOnceAndAcceptsWhenDescriptorsAreFree)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(AcceptWithNoDescriptorLeft(), ::testing::ExitedWithCode(0), "accepted once descriptors were free");
}

// The real time-out of 10 s, on both sides at once: a silent client of our server and our
// client of a silent server; meanwhile another client is served at once.
TEST(ConnectionTimeOut, TenSecondsOnEitherSide)
{
    CapturingLogger logger;
    CConnectionManager manager;
    StubServer server(AsHandshake(kListenerHandshake));
    manager.RegisterServer(&server, false, 0, "127.0.0.1", true, true);
    const unsigned short port = manager.GetServerPort(AsHandshake(kListenerHandshake));
    PeerProcess silentServer("connection_peer.py", {"server", "-"});
    const unsigned short silentPort = silentServer.ReadPort();

    const uint64_t start = NowMs();
    RawClient silentClient(port);
    CSmartPointer<RecordingObject> client(new RecordingObject(1));
    std::future<bool> connecting = std::async(std::launch::async, [&] {
        return manager.ConnectClientObject(client, "127.0.0.1", silentPort, AsHandshake(kListenerHandshake), true);
    });
    RawClient prompt(port);
    ASSERT_TRUE(prompt.Register(2));
    ASSERT_TRUE(server.WaitForClients(1));
    EXPECT_LT(NowMs() - start, 5000u);  // well within the silent ones' 10 s

    ASSERT_EQ(ReadRaw(silentClient.descriptor, 16), kListenerHandshake);
    EXPECT_TRUE(WaitForEndOfStream(silentClient.descriptor, 30000));
    EXPECT_FALSE(connecting.get());
    const uint64_t elapsed = NowMs() - start;
    EXPECT_GE(elapsed, 9900u);
    EXPECT_LT(elapsed, 19000u);  // both time-outs ran at once, not one after the other
    EXPECT_TRUE(logger.Contains("CServerListeningThread::OnNewConnection: Error reading registration message."));
    EXPECT_TRUE(logger.Contains("CConnectionManager::ConnectClientObject: Client timed out waiting for server handshake "
                                "string."));
    manager.RemoveConnection(server.Stubs()[0]);
}

TEST_F(ServerListening, TheThreadRunsAgainAfterItWasStoppedAndUnpublishingKeepsItServing)
{
    CServerListeningThread listening(&manager);
    listening.Start();
    listening.RegisterServer(&server, false, 0, "127.0.0.1", true, true);
    const unsigned short port = listening.GetServicePort(AsHandshake(kListenerHandshake));
    listening.SetServerPublished(&server, false);
    {
        RawClient client(port);
        EXPECT_EQ(ReadRaw(client.descriptor, 16), kListenerHandshake);
    }

    listening.StopListening();
    RawClient waiting(port);  // queued by the system, not served while the thread is stopped
    EXPECT_EQ(ReadRaw(waiting.descriptor, 16, 200), "");
    listening.Start();
    EXPECT_EQ(ReadRaw(waiting.descriptor, 16), kListenerHandshake);
    listening.UnregisterServer(&server);
}
