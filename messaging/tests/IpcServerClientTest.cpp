#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "CBlockingRequestMessageBase.h"
#include "CConnectionManager.h"
#include "CIPCClient.h"
#include "CIPCServer.h"
#include "Eventually.h"
#include "ForeignUserPeer.h"
#include "IIPCServerInterface.h"
#include "IpcPortTable.h"
#include "IpcTestSupport.h"
#include "MessagingTestDoubles.h"
#include "OpenDescriptors.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr uintptr_t kTarget = 18;

std::array<unsigned char, kHandshakeSize> TargetHandshake()
{
    return HandshakeOfWindow(Handle(kTarget));
}

int Post(std::vector<int> arguments)
{
    return CIPCClient::PostMessage(Handle(kTarget), 0xC123, arguments.data(), static_cast<int>(arguments.size()));
}

int OpenDescriptors()
{
    return static_cast<int>(zbtest::OpenDescriptors().size());
}

// A loopback port on which nothing listens any more.
unsigned short ClosedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// Every test starts from an empty port table.
class IpcServer : public ::testing::Test {
protected:
    void SetUp() override { zbtest::ClearPortTable(); }
};
using IpcClient = IpcServer;
using IpcServerInterface = IpcServer;

TEST_F(IpcServer, PublishesThePortItListensOn)
{
    RecordingSink sink;
    CIPCServer server(Handle(kTarget), &sink);
    const int port = GetServerPortToPreference(TargetHandshake().data());
    EXPECT_NE(0, port);
    EXPECT_EQ(IPCConnectionManager().GetServerPort(TargetHandshake().data()), port);
}

TEST_F(IpcServer, RefusesAPeerOfAnotherUserAlsoWhenItClosesAtOnce)
{
    if (!zbtest::ForeignUserPeer::CanSwitchUser())
        GTEST_SKIP() << "only root can start a peer of another user";
    CapturingLogger logger;
    RecordingSink sink;
    CIPCServer server(Handle(kTarget), &sink);
    const unsigned short port = static_cast<unsigned short>(GetServerPortToPreference(TargetHandshake().data()));
    // The first refusal of a minute is logged (a peer that closed at once may have no user left
    // to name); a later one shows in its being closed unserved.
    {
        zbtest::ForeignUserPeer peer(port, zbtest::ForeignUserPeer::kCloseAtOnce, 3000);
        EXPECT_TRUE(peer.Wait().connected);
        EXPECT_TRUE(zbtest::Eventually([&] { return logger.Contains("Refused a connection"); }, 10000));
    }
    {
        zbtest::ForeignUserPeer peer(port, zbtest::ForeignUserPeer::kReadUntilClosed, 3000);
        const zbtest::ForeignUserPeer::Report report = peer.Wait();
        EXPECT_TRUE(report.connected);
        EXPECT_TRUE(report.closedByServer);
        EXPECT_EQ(report.received, "") << "the handshake went to another user";
    }
    EXPECT_FALSE(logger.Contains("Error reading registration message"));
    EXPECT_EQ(Post({1}), TRUE);  // our own user is still served
    EXPECT_TRUE(sink.WaitFor(1));
}

TEST_F(IpcServer, PostsReachTheCallbackWithTheirArgumentsInOrder)
{
    RecordingSink sink;
    CIPCServer server(Handle(kTarget), &sink);
    EXPECT_TRUE(Post({}));
    EXPECT_TRUE(Post({5, -6}));
    EXPECT_TRUE(Post({1, 2, 3}));
    EXPECT_TRUE(PostMessage(Handle(kTarget), 16, 0xFFFFFFFF, -1));
    ASSERT_TRUE(sink.WaitFor(4));
    const std::vector<ReceivedIpcMessage> expected = {Posted(0xC123, {}), Posted(0xC123, {5, -6}),
                                                      Posted(0xC123, {1, 2, 3}), Posted(16, {-1, -1})};
    EXPECT_EQ(expected, sink.Messages());
    EXPECT_NE(std::this_thread::get_id(), sink.Messages()[0].thread);
}

TEST_F(IpcServer, SendIsAcknowledgedOnceTheCallbackHasReturned)
{
    RecordingSink sink(milliseconds(200));
    CIPCServer server(Handle(kTarget), &sink);
    int arguments[] = {7};
    EXPECT_TRUE(CIPCClient::SendMessage(Handle(kTarget), 273, arguments, 1));
    EXPECT_EQ(std::vector<ReceivedIpcMessage>{Posted(273, {7})}, sink.Messages());
}

TEST_F(IpcServer, SendTimesOutWhileTheCallbackBlocks)
{
    RecordingSink sink(milliseconds(4000));
    CIPCServer server(Handle(kTarget), &sink);
    const auto start = Clock::now();
    EXPECT_FALSE(CIPCClient::SendMessageTimeout(Handle(kTarget), 273, 300, nullptr, 0, 0));
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, milliseconds(300));
    EXPECT_LT(waited, milliseconds(3000));
    EXPECT_TRUE(sink.WaitFor(1));  // it arrived all the same
}

TEST_F(IpcServer, OtherMessageIdsAreNotAnswered)
{
    class OtherRequest : public CBlockingRequestMessageBase {
    public:
        OtherRequest() : CBlockingRequestMessageBase(1027, 1026) {}
        unsigned long GetContentSize() override { return 0; }
        void SerializeContent(char**) override {}
        bool DeserializeContent(char**) override { return true; }
    };
    RecordingSink sink;
    CIPCServer server(Handle(kTarget), &sink);
    CSmartPointer<ConnectedObjectIntf> client;
    ASSERT_TRUE(CIPCClient::CreateIPCClient(TargetHandshake().data(), &client));
    CSmartPointer<MessageIntf> request(new OtherRequest);
    CSmartPointer<MessageBufferIntf> answer;
    client->TransmitBlockingMessage(request, &answer, 500);
    IPCConnectionManager().RemoveConnection(client);
    EXPECT_EQ(nullptr, static_cast<MessageBufferIntf*>(answer));
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(IpcClient, ATargetThatNeverRanIsNotTried)
{
    const auto start = Clock::now();
    EXPECT_FALSE(Post({1, 2}));
    EXPECT_FALSE(CIPCClient::SendMessage(Handle(kTarget), 16, nullptr, 0));
    CSmartPointer<ConnectedObjectIntf> client;
    EXPECT_FALSE(CIPCClient::CreateIPCClient(TargetHandshake().data(), &client));
    EXPECT_EQ(nullptr, FindWindow(L"MarkerUniqueClass"));
    EXPECT_LT(Clock::now() - start, milliseconds(2500));  // no connection wait
}

TEST_F(IpcClient, StalePortsAreResetToZero)
{
    RecordingSink sink;
    CIPCServer other(Handle(kTarget + 1), &sink);
    const unsigned short stale[] = {ClosedPort(),
                                    static_cast<unsigned short>(IPCConnectionManager().GetServerPort(
                                        HandshakeOfWindow(Handle(kTarget + 1)).data()))};
    for (unsigned short port : stale) {
        WriteServerPortToPreference(TargetHandshake().data(), port);
        EXPECT_FALSE(Post({1})) << port;
        EXPECT_EQ(0, GetServerPortToPreference(TargetHandshake().data())) << port;
        EXPECT_FALSE(Post({1})) << port;
    }
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(IpcClient, AServerThatIsGoneCannotBeReachedOrFound)
{
    RecordingSink sink;
    auto server = std::make_unique<CIPCServer>(Handle(kTarget), &sink);
    EXPECT_EQ(Handle(kTarget), FindWindow(L"MarkerUniqueClass"));
    server.reset();
    EXPECT_NE(0, GetServerPortToPreference(TargetHandshake().data()));  // left in the table
    EXPECT_EQ(nullptr, FindWindow(L"MarkerUniqueClass"));
    EXPECT_EQ(0, GetServerPortToPreference(TargetHandshake().data()));
    EXPECT_FALSE(Post({1}));
}

TEST_F(IpcClient, EveryMessageClosesItsConnection)
{
    RecordingSink sink;
    CIPCServer server(Handle(kTarget), &sink);
    ASSERT_TRUE(Post({0}));
    ASSERT_TRUE(sink.WaitFor(1));
    const int before = OpenDescriptors();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(Post({i}));
        ASSERT_TRUE(CIPCClient::SendMessage(Handle(kTarget), 1, &i, 1));
        ASSERT_NE(nullptr, FindWindow(L"MarkerUniqueClass"));
    }
    ASSERT_TRUE(sink.WaitFor(41));
    EXPECT_TRUE(zbtest::Eventually([&] { return OpenDescriptors() <= before; }, 10000))
        << OpenDescriptors() << " > " << before;
}

TEST_F(IpcServerInterface, AServerThatIsItsOwnSink)
{
    class Receiver : public IIPCServerInterface {
    public:
        Receiver() : IIPCServerInterface(Handle(kTarget)) {}
        ~Receiver() override { StopServer(); }
        void OnIPCMessageReceived(UINT message, int* arguments, int count) override
        {
            m_sink.OnIPCMessageReceived(message, arguments, count);
        }
        RecordingSink m_sink;
    };
    Receiver receiver;
    EXPECT_NE(0, GetServerPortToPreference(TargetHandshake().data()));
    EXPECT_TRUE(Post({4, 5}));
    EXPECT_TRUE(Post({}));  // goes to the callback without arguments, which this one leaves as it is
    int argument = 6;
    EXPECT_TRUE(CIPCClient::SendMessage(Handle(kTarget), 2, &argument, 1));
    ASSERT_TRUE(receiver.m_sink.WaitFor(2));
    const std::vector<ReceivedIpcMessage> expected = {Posted(0xC123, {4, 5}), Posted(2, {6})};
    EXPECT_EQ(expected, receiver.m_sink.Messages());
}

}  // namespace
