// The SDK server's connections over real loopback sockets: the handshake, client ids and
// versions, clients leaving, and the server going away under its clients.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "CEmptyMessage.h"
#include "CErrorLoggerIntf.h"
#include "CZBSDKServerObject.h"
#include "Eventually.h"
#include "ForeignUserPeer.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"
#include "ZBSDKGUID.h"

namespace {

const int kGetMyAppId = CZBSDKServerObject::GET_MY_APP_ID_REQUEST_ID;

// The client id the server gave this client, asked over the wire; -1 without an answer.
int OwnId(SdkWireClient& client, uint32_t blockingId = 77)
{
    std::optional<SdkReply> reply = client.Ask(kGetMyAppId, blockingId);
    return reply && reply->values.size() == 1 ? reply->values[0] : -1;
}

TEST(SdkServerConnectionTest, ListensOnLoopbackAndSendsTheIdentifierFirst)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    ASSERT_NE(server.GetServerPort(), 0);

    SdkWireClient client(server.GetServerPort());
    ASSERT_TRUE(client.IsOpen());
    EXPECT_EQ(client.Read(16), std::string(reinterpret_cast<const char*>(ZBSDKGUID), 16));
    // Nothing else comes before the client registers.
    EXPECT_EQ(client.Read(1, 200), "");
}

TEST(SdkServerConnectionTest, ClientsAreNumberedInOrderAndKeepTheirVersion)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    SdkWireClient first(server.GetServerPort());
    ASSERT_TRUE(first.Register(2));
    ASSERT_TRUE(server.WaitForEvents(1));
    SdkWireClient second(server.GetServerPort());
    ASSERT_TRUE(second.Register(7));
    ASSERT_TRUE(server.WaitForEvents(2));

    EXPECT_EQ(server.Events(), (std::vector<std::string>{"connected 1 2", "connected 2 7"}));
    EXPECT_EQ(OwnId(first), 1);
    EXPECT_EQ(OwnId(second), 2);
}

TEST(SdkServerConnectionTest, ALeavingClientIsReportedAndItsIdNeverReused)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    auto client = std::make_unique<SdkWireClient>(server.GetServerPort());
    ASSERT_TRUE(client->Register(2));
    ASSERT_EQ(OwnId(*client), 1);

    client.reset();
    ASSERT_TRUE(server.WaitForEvents(2));
    EXPECT_EQ(server.Events()[1], "disconnected 1");

    SdkWireClient again(server.GetServerPort());
    ASSERT_TRUE(again.Register(2));
    EXPECT_EQ(OwnId(again), 2);
}

TEST(SdkServerConnectionTest, ClientsAskingAtOnceEachGetTheirOwnId)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    const int kClients = 6;
    std::vector<std::unique_ptr<SdkWireClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<SdkWireClient>(server.GetServerPort()));
        ASSERT_TRUE(clients.back()->Register(2));
        ASSERT_TRUE(server.WaitForEvents(static_cast<size_t>(i + 1)));
    }

    std::vector<int> ids(kClients, 0);
    std::vector<std::thread> askers;
    for (int i = 0; i < kClients; ++i)
        askers.emplace_back([&, i] {
            for (int round = 0; round < 20 && ids[i] >= 0; ++round) {
                const int id = OwnId(*clients[i], static_cast<uint32_t>(round + 1));
                ids[i] = (round == 0 || id == ids[i]) ? id : -1;
            }
        });
    for (std::thread& asker : askers)
        asker.join();
    for (int i = 0; i < kClients; ++i)
        EXPECT_EQ(ids[i], i + 1) << "client " << i;
}

TEST(SdkServerConnectionTest, DestroyingTheServerDropsItsClientsWithoutReportingThem)
{
    RUN_INSIDE_NET_NAMESPACE();
    auto server = std::make_unique<RecordingSdkServer>();
    const unsigned short port = server->GetServerPort();
    SdkWireClient first(port), second(port);
    ASSERT_TRUE(first.Register(2));
    ASSERT_TRUE(second.Register(2));
    ASSERT_TRUE(server->WaitForEvents(2));

    std::shared_ptr<SdkHookLog> hooks = server->hooks;
    server.reset();
    EXPECT_TRUE(first.WaitForClose());
    EXPECT_TRUE(second.WaitForClose());
    EXPECT_EQ(hooks->Events().size(), 2u) << "no disconnection is reported for the dropped clients";
    // The port is closed: nobody listens there any more.
    SdkWireClient late(port);
    EXPECT_EQ(late.IsOpen() ? late.Read(16, 300) : "", "");
}

TEST(SdkServerConnectionTest, StoppingWaitsForTheHookInProgress)
{
    RUN_INSIDE_NET_NAMESPACE();
    // The version hook takes 300 ms and the server is destroyed while it runs: destruction waits
    // for the hook, which ends on a live server (the sanitizer would report otherwise).
    auto server = std::make_unique<RecordingSdkServer>(300);
    SdkWireClient client(server->GetServerPort());
    ASSERT_TRUE(client.Register(2));
    ASSERT_TRUE(server->WaitForEvents(1));
    client.Send(EmptyRequestBytes(CZBSDKServerObject::GET_VERSION_REQUEST_ID, 5));
    ASSERT_TRUE(zbtest::Eventually([&] { return server->versionHookEntered.load(); }, 10000));

    std::shared_ptr<SdkHookLog> hooks = server->hooks;
    server.reset();
    EXPECT_EQ(hooks->Events(), (std::vector<std::string>{"connected 1 2", "version"}));
    EXPECT_TRUE(client.WaitForClose());
}

TEST(SdkServerConnectionTest, ClientsComingAndGoingWhileEventsAreSent)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    std::atomic<bool> stop{false};
    // Events come at a board's pace (a few thousand a second), not as fast as a thread can queue
    // them: each client's output is capped, and a client that falls that far behind is cut off.
    std::thread sender([&] {
        CSmartPointer<MessageIntf> event(new CEmptyMessage(CMessageConstants::USER_MESSAGE_BASE_ID + 74));
        while (!stop) {
            server.BroadCast(event);
            server.SendToID(event, 2);
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
    });
    for (int i = 0; i < 10; ++i) {
        SdkWireClient client(server.GetServerPort());
        ASSERT_TRUE(client.Register(2));
        EXPECT_EQ(OwnId(client, 1000), i + 1) << "round " << i;
    }
    stop = true;
    sender.join();
    EXPECT_TRUE(zbtest::Eventually([&] { return server.Events().size() == 20; }, 10000));
}

// A burst of clients: 64 connect at the same moment; every one gets the handshake and the
// answer to its version request (6, answered by 7).
TEST(SdkServerConnectionTest, SixtyFourClientsConnectingAtOnceAreAllAnswered)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    constexpr int kClients = 64;
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&] {
            start.wait();
            SdkWireClient client(server.GetServerPort());
            if (!client.Register(2))
                return;
            std::optional<SdkReply> reply = client.Ask(CZBSDKServerObject::GET_VERSION_REQUEST_ID, 9, 10000);
            if (reply && reply->id == CZBSDKServerObject::GET_VERSION_RESPONSE_ID &&
                reply->values == std::vector<int32_t>{4, 1, 2, 3})
                ++answered;
        });
    go.set_value();
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(answered.load(), kClients);
}

TEST(SdkServerConnectionTest, APeerOfAnotherUserIsRefusedAlsoWhenItClosesAtOnce)
{
    RUN_INSIDE_NET_NAMESPACE();
    if (!zbtest::ForeignUserPeer::CanSwitchUser())
        GTEST_SKIP() << "only root can start a peer of another user";
    ErrorLines log;
    RecordingSdkServer server;
    // The first refusal of a minute is logged (a peer that closed at once may have no user left
    // to name); a later one shows in its being closed unserved.
    {
        zbtest::ForeignUserPeer peer(server.GetServerPort(), zbtest::ForeignUserPeer::kCloseAtOnce, 3000);
        EXPECT_TRUE(peer.Wait().connected);
        EXPECT_TRUE(zbtest::Eventually([&] { return log.Count("Refused a connection") == 1; }, 10000));
    }
    {
        zbtest::ForeignUserPeer peer(server.GetServerPort(), zbtest::ForeignUserPeer::kReadUntilClosed, 3000);
        const zbtest::ForeignUserPeer::Report report = peer.Wait();
        EXPECT_TRUE(report.connected);
        EXPECT_TRUE(report.closedByServer);
        EXPECT_EQ(report.received, "") << "the identifier went to another user";
    }
    EXPECT_EQ(log.Count("Error reading registration message"), 0u);
    EXPECT_TRUE(server.Events().empty());
    SdkWireClient own(server.GetServerPort());
    EXPECT_TRUE(own.Register(2));
    EXPECT_TRUE(server.WaitForEvents(1));
}

}  // namespace
