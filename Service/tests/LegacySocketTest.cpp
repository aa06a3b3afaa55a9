// The legacy socket listener on loopback: greeting, broadcasts in their wire form, clients that
// end, a busy port, peers of other users, oversized messages and clients that do not read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <chrono>
#include <fstream>
#include <future>

#include "CDidav50SDKWnd.h"
#include "CSocketHandler.h"
#include "ForeignUserPeer.h"
#include "LegacyTestSupport.h"
#include "TestSandbox.h"

using legacytest::AppendDWord;
using legacytest::Client;
using legacytest::PumpUntil;

namespace {

constexpr uint32_t kShortKind = 1;
constexpr size_t kShortMessageBytes = 20;
constexpr size_t kSocketInitialValuesBytes = 72;
constexpr size_t kSocketGreetingBlockBytes = 1304;

// The 20 bytes of a fixed message: length 16, kind 1, the id, window 0, the value.
std::vector<uint8_t> FixedMessage(uint32_t id, uint32_t value)
{
    std::vector<uint8_t> bytes;
    AppendDWord(bytes, 16);
    AppendDWord(bytes, kShortKind);
    AppendDWord(bytes, id);
    AppendDWord(bytes, 0);
    AppendDWord(bytes, value);
    return bytes;
}

class LegacySocketTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_handler.CreateSocket()); }
    void TearDown() override { m_handler.CloseSocket(); }

    // A client that is accepted and has read its version greeting.
    std::unique_ptr<Client> Connect()
    {
        auto client = std::make_unique<Client>(m_handler.GetPort());
        EXPECT_TRUE(client->IsConnected());
        const size_t before = m_handler.GetClientCount();
        EXPECT_TRUE(PumpUntil([&] { return m_handler.GetClientCount() > before; }));
        EXPECT_EQ(client->Read(kShortMessageBytes), VersionGreeting());
        EXPECT_EQ(client->Read(kSocketInitialValuesBytes).size(), kSocketInitialValuesBytes);
        return client;
    }
    static std::vector<uint8_t> VersionGreeting()
    {
        return FixedMessage(CSocketHandler::MSG_VERSION, static_cast<uint32_t>(CDidav50SDKWnd::OnQueryVersionMsg()));
    }

    legacytest::QtApplication m_application;
    legacytest::LogLines m_log;
    CSocketHandler m_handler{0};
};

TEST_F(LegacySocketTest, ListensOnLoopbackOnly)
{
    EXPECT_TRUE(m_handler.IsListening());
    EXPECT_NE(m_handler.GetPort(), 0);
    EXPECT_EQ(m_log.Count("Port number of the socket is 0."), 1);

    // Not reachable through another address of the machine.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(m_handler.GetPort());
    inet_pton(AF_INET, "127.0.0.2", &any.sin_addr);
    EXPECT_NE(connect(probe, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    close(probe);
}

TEST_F(LegacySocketTest, NewClientReceivesOnlyTheVersionAndTheInitialValues)
{
    std::unique_ptr<Client> client = Connect();
    EXPECT_TRUE(client->Read(1, 200).empty());
}

TEST_F(LegacySocketTest, BroadcastReachesEveryClientInWireForm)
{
    std::unique_ptr<Client> first = Connect();
    std::unique_ptr<Client> second = Connect();
    const uint32_t projectedBoard2 = 1 | 2 << 16;

    EXPECT_TRUE(m_handler.BroadcastMsg(CSocketHandler::MSG_PROJECTED, 0, projectedBoard2));

    const std::vector<uint8_t> expected = {0, 0, 0, 16, 0, 0, 0, 1, 0, 0, 4, 1, 0, 0, 0, 0, 0, 2, 0, 1};
    EXPECT_EQ(first->Read(kShortMessageBytes), expected);
    EXPECT_EQ(second->Read(kShortMessageBytes), expected);
}

TEST_F(LegacySocketTest, BroadcastWithoutClientsSucceedsAndOtherMessagesAreNotSent)
{
    EXPECT_TRUE(m_handler.BroadcastMsg(CSocketHandler::MSG_PROJECTED, 0, 0));

    std::unique_ptr<Client> client = Connect();
    EXPECT_FALSE(m_handler.BroadcastMsg(513, 0, 0));
    EXPECT_FALSE(m_handler.PostMsg(nullptr, nullptr, CSocketHandler::MSG_PROJECTED, 0, 0, 0));
    EXPECT_EQ(m_log.Count("MessageID = 1025 to NULL socket NOT posted!"), 1);
    EXPECT_TRUE(client->Read(1, 200).empty());
}

TEST_F(LegacySocketTest, ClientThatEndsIsDropped)
{
    std::unique_ptr<Client> client = Connect();
    client->Close();
    EXPECT_TRUE(PumpUntil([&] { return m_handler.GetClientCount() == 0; }));
    EXPECT_TRUE(m_handler.BroadcastMsg(CSocketHandler::MSG_PROJECTED, 0, 0));
}

TEST_F(LegacySocketTest, CloseSocketEndsClientsAndListener)
{
    std::unique_ptr<Client> client = Connect();
    const unsigned short port = m_handler.GetPort();
    m_handler.CloseSocket();

    EXPECT_EQ(m_handler.GetClientCount(), 0u);
    EXPECT_FALSE(m_handler.IsListening());
    EXPECT_TRUE(client->WaitForEnd());
    EXPECT_FALSE(Client(port).IsConnected());
}

TEST_F(LegacySocketTest, SecondListenerOnABusyPortFailsAndLogs)
{
    CSocketHandler second(m_handler.GetPort());
    EXPECT_FALSE(second.CreateSocket());
    EXPECT_FALSE(second.IsListening());
    EXPECT_EQ(m_log.Count("m_pListenSocket error: An attempt has been made to listen on an address in use."), 1);
}

TEST_F(LegacySocketTest, MessagesAreReadAfterTheGreetingBlock)
{
    std::unique_ptr<Client> client = Connect();
    // Part of the greeting block: nothing happens.
    ASSERT_TRUE(client->Send(std::vector<uint8_t>(kSocketGreetingBlockBytes - 4, 0)));
    legacytest::Pump(100);
    EXPECT_EQ(m_handler.GetClientCount(), 1u);

    // The rest of the block, a message split in two, and a message too long to be taken.
    std::vector<uint8_t> rest(4, 0);
    const std::vector<uint8_t> message = FixedMessage(1041, 0);
    rest.insert(rest.end(), message.begin(), message.begin() + 7);
    ASSERT_TRUE(client->Send(rest));
    ASSERT_TRUE(client->Send(std::vector<uint8_t>(message.begin() + 7, message.end())));
    legacytest::Pump(100);
    EXPECT_EQ(m_handler.GetClientCount(), 1u);

    std::vector<uint8_t> oversized;
    AppendDWord(oversized, static_cast<uint32_t>(CClientSocket::MAX_FRAME_BYTES));
    ASSERT_TRUE(client->Send(oversized));
    EXPECT_TRUE(PumpUntil([&] { return m_handler.GetClientCount() == 0; }));
    EXPECT_TRUE(client->WaitForEnd());
    bool logged = false;
    for (const std::string& line : m_log.Lines())
        logged |= line.find("sent a message longer than 1048576 bytes; closed.") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(LegacySocketOutputTest, ClientThatDoesNotReadIsClosedWithoutBlocking)
{
    legacytest::QtApplication application;
    legacytest::LogLines log(ZBLOG_SERVICE);
    CSocketHandler handler(0);
    ASSERT_TRUE(handler.CreateSocket());
    Client client(handler.GetPort(), 4096);
    ASSERT_TRUE(PumpUntil([&] { return handler.GetClientCount() == 1; }));

    // Far more than the kernel's buffers and the output queue hold together.
    const size_t limit = 4 * CClientSocket::MAX_PENDING_OUTPUT / kShortMessageBytes;
    size_t sent = 0;
    while (handler.GetClientCount() == 1 && sent < limit) {
        handler.BroadcastMsg(CSocketHandler::MSG_PROJECTED, 0, static_cast<long>(sent));
        ++sent;
    }
    EXPECT_EQ(handler.GetClientCount(), 0u);
    EXPECT_GT(sent, CClientSocket::MAX_PENDING_OUTPUT / kShortMessageBytes);
    bool logged = false;
    for (const std::string& line : log.Lines())
        logged |= line.find("does not read what it is sent; closed.") != std::string::npos;
    EXPECT_TRUE(logged);
    handler.CloseSocket();
}

TEST(LegacySocketLimitsTest, ClientsThatNeverGreetAreDroppedAndASameUserClientIsStillServed)
{
    legacytest::QtApplication application;
    legacytest::LogLines log(ZBLOG_SERVICE);
    const unsigned long kGreetingMs = 300;
    CSocketHandler handler(0, CPeerUserLookup(), kGreetingMs);
    ASSERT_TRUE(handler.CreateSocket());
    const std::vector<uint8_t> version =
        FixedMessage(CSocketHandler::MSG_VERSION, static_cast<uint32_t>(CDidav50SDKWnd::OnQueryVersionMsg()));

    // Each is accepted and sent the version; past the limit the oldest silent one makes room.
    std::vector<std::unique_ptr<Client>> silent;
    for (int i = 0; i < 300; ++i) {
        silent.push_back(std::make_unique<Client>(handler.GetPort()));
        ASSERT_TRUE(silent.back()->IsConnected());
        ASSERT_EQ(silent.back()->Read(kShortMessageBytes), version) << "client " << i;
        ASSERT_LE(handler.GetClientCount(), CSocketHandler::MAX_CLIENTS);
    }
    Client served(handler.GetPort());
    ASSERT_EQ(served.Read(kShortMessageBytes), version);
    ASSERT_EQ(served.Read(kSocketInitialValuesBytes).size(), kSocketInitialValuesBytes);
    ASSERT_TRUE(served.Send(std::vector<uint8_t>(kSocketGreetingBlockBytes, 0)));

    for (std::unique_ptr<Client>& client : silent)
        EXPECT_TRUE(client->WaitForEnd());
    EXPECT_TRUE(PumpUntil([&] { return handler.GetClientCount() == 1; }));
    EXPECT_TRUE(handler.BroadcastMsg(CSocketHandler::MSG_PROJECTED, 0, 7));
    EXPECT_EQ(served.Read(kShortMessageBytes), FixedMessage(CSocketHandler::MSG_PROJECTED, 7));
    // The first drop is logged; the others of the minute are only counted.
    EXPECT_EQ(log.Lines().size(), 1u);
    handler.CloseSocket();
}

// A kernel socket table in which the connection's peer belongs to user 4242.
std::string ForeignPeerTables(unsigned short clientPort, unsigned short serverPort)
{
    const std::string folder = zbtest::SandboxPath("foreign-tables");
    mkdir(folder.c_str(), 0700);
    char line[256];
    snprintf(line, sizeof line,
             "   0: 0100007F:%04X 0100007F:%04X 01 00000000:00000000 00:00000000 00000000  4242        0 77 1\n",
             clientPort, serverPort);
    std::ofstream(folder + "/tcp")
        << "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        << line;
    std::ofstream(folder + "/tcp6")
        << "  sl  local_address                         remote_address                        st tx_queue rx_queue "
           "tr tm->when retrnsmt   uid  timeout inode\n";
    return folder;
}

TEST(LegacySocketPeersTest, PeerOfAnotherUserIsRefusedAndLoggedOnce)
{
    legacytest::QtApplication application;
    legacytest::LogLines log;
    // The client's port must be known before the handler reads the table: bind it first.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &local.sin_addr);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    socklen_t length = sizeof local;
    getsockname(probe, reinterpret_cast<sockaddr*>(&local), &length);

    CSocketHandler serverProbe(0);
    ASSERT_TRUE(serverProbe.CreateSocket());
    const unsigned short serverPort = serverProbe.GetPort();
    serverProbe.CloseSocket();
    CSocketHandler handler(serverPort, CPeerUserLookup(ForeignPeerTables(ntohs(local.sin_port), serverPort)));
    ASSERT_TRUE(handler.CreateSocket());

    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(serverPort);
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    ASSERT_EQ(connect(probe, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);

    const std::string refused = "Legacy socket connection of user 4242 refused: not the service's user.";
    EXPECT_TRUE(PumpUntil([&] { return log.Count(refused) > 0; }));
    EXPECT_EQ(handler.GetClientCount(), 0u);
    char buffer[32];
    EXPECT_EQ(recv(probe, buffer, sizeof buffer, 0), 0);
    EXPECT_EQ(log.Count(refused), 1);
    close(probe);
    handler.CloseSocket();
}

// Real peers of another user (a child switched to an unused uid), looked up by the kernel: the
// first refusal of the minute is logged (a peer that closed at once may have no user left to
// name), a later one shows in its being closed unserved. The main thread turns the event loop
// while the peer runs.
TEST(LegacySocketPeersTest, RealPeersOfAnotherUserAreRefusedAlsoWhenTheyCloseAtOnce)
{
    if (!zbtest::ForeignUserPeer::CanSwitchUser())
        GTEST_SKIP() << "only root can start a peer of another user";
    legacytest::QtApplication application;
    legacytest::LogLines log;
    CSocketHandler handler(0);
    ASSERT_TRUE(handler.CreateSocket());
    auto run = [&](zbtest::ForeignUserPeer::Mode mode) {
        zbtest::ForeignUserPeer peer(handler.GetPort(), mode, 3000);
        std::future<zbtest::ForeignUserPeer::Report> report =
            std::async(std::launch::async, [&peer] { return peer.Wait(); });
        EXPECT_TRUE(PumpUntil(
            [&] { return report.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
        return report.get();
    };

    EXPECT_TRUE(run(zbtest::ForeignUserPeer::kCloseAtOnce).connected);
    const std::string ofAnotherUser = "Legacy socket connection of user 65534 refused: not the service's user.";
    const std::string withoutUser = "Legacy socket connection refused: its user could not be found.";
    EXPECT_TRUE(PumpUntil([&] { return log.Count(ofAnotherUser) + log.Count(withoutUser) == 1; }));
    const zbtest::ForeignUserPeer::Report connected = run(zbtest::ForeignUserPeer::kReadUntilClosed);
    EXPECT_TRUE(connected.connected);
    EXPECT_TRUE(connected.closedByServer);
    EXPECT_EQ(connected.received, "") << "the greeting went to another user";
    EXPECT_EQ(handler.GetClientCount(), 0u);

    Client own(handler.GetPort());
    EXPECT_EQ(own.Read(kShortMessageBytes),
              FixedMessage(CSocketHandler::MSG_VERSION, static_cast<uint32_t>(CDidav50SDKWnd::OnQueryVersionMsg())));
    handler.CloseSocket();
}

}  // namespace
