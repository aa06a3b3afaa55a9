// The connection manager and connected objects from the client side, against an independent
// server (tests/peers/connection_peer.py): connecting with the handshake, attaching and
// detaching, closed connections, and blocking requests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <thread>

#include "CConnectionManager.h"
#include "CMessageConstants.h"
#include "CMessageUtils.h"
#include "ConnectionTestSupport.h"
#include "Eventually.h"
#include "MessagingTestDoubles.h"
#include "PeerProcess.h"

namespace {

const unsigned long kShortTimeoutMs = 300;

CConnectionSettings ShortTimeout()
{
    CConnectionSettings settings;
    settings.handshakeTimeoutMs = kShortTimeoutMs;
    return settings;
}

// The independent server, sending `handshake` ("" for nothing) to every client.
class ServerPeer {
public:
    explicit ServerPeer(const std::string& handshake, bool answer = false)
        : process("connection_peer.py", Arguments(handshake, answer)), port(process.ReadPort())
    {
    }
    // The next line that starts with `prefix`, other lines passed over; empty when none came.
    std::string Next(const std::string& prefix, int timeoutMs = 5000)
    {
        const uint64_t deadline = NowMs() + static_cast<uint64_t>(timeoutMs);
        for (;;) {
            const uint64_t now = NowMs();
            if (now >= deadline)
                return std::string();
            std::string line = process.ReadLine(static_cast<int>(deadline - now));
            if (line.empty() || line.compare(0, prefix.size(), prefix) == 0)
                return line;
        }
    }
    // The bytes of the next frame from connection k (in hex), or empty.
    std::string NextFrame(int k) { return Strip(Next("FRAME " + std::to_string(k) + " ")); }
    void Send(int k, const std::string& bytes) { process.WriteLine("SEND " + std::to_string(k) + " " + ToHex(bytes)); }
    void Close(int k) { process.WriteLine("CLOSE " + std::to_string(k)); }

    PeerProcess process;
    unsigned short port;

private:
    static std::vector<std::string> Arguments(const std::string& handshake, bool answer)
    {
        std::vector<std::string> arguments{"server", handshake.empty() ? "-" : ToHex(handshake)};
        if (answer)
            arguments.push_back("--answer");
        return arguments;
    }
    static std::string Strip(const std::string& line)
    {
        std::string::size_type last = line.rfind(' ');
        return line.empty() ? line : line.substr(last + 1);
    }
};

// A message of the given bytes on the wire.
CSmartPointer<MessageIntf> Payload(const std::string& bytes)
{
    return CSmartPointer<MessageIntf>(new PayloadMessage(bytes));
}

// A port where nothing listens (it listened a moment ago).
unsigned short UnusedPort()
{
    unsigned short port = 0;
    close(ListenOnLoopback(&port));
    return port;
}

const std::string kManagerHandshake = HandshakeBytes(0x40);

}  // namespace

TEST(CConnectionManager, ConnectsAndSendsTheRegistrationFirst)
{
    ServerPeer server(kManagerHandshake);
    CConnectionManager manager;
    CSmartPointer<RecordingObject> client(new RecordingObject(77));
    ASSERT_TRUE(manager.ConnectClientObject(client, "127.0.0.1", server.port, AsHandshake(kManagerHandshake), true));
    EXPECT_TRUE(client->IsConnected());
    EXPECT_EQ(client->Connections(), 1);
    EXPECT_EQ(server.NextFrame(1), "00000001" "01" "0000004d");

    client->TransmitMessage(Payload("hello"));
    EXPECT_EQ(server.NextFrame(1), ToHex("hello"));
    server.Send(1, Frame("from the server"));
    ASSERT_TRUE(client->WaitForMessages(1));
    EXPECT_EQ(client->Messages()[0], "from the server");
    manager.RemoveConnection(client);
}

TEST(CConnectionManager, ConnectFailsAndClosesTheSocket)
{
    struct Case {
        const char* name;
        std::string serverSends;  // "" for a silent server
        bool serverExists;
        const char* line;  // the line logged, or null for none of the manager's lines
    } cases[] = {
        {"other handshake", HandshakeBytes(0x41), true, "Handshake strings do not match."},
        {"silent server", "", true, "Client timed out waiting for server handshake string."},
        {"short handshake then close", kManagerHandshake.substr(0, 10), true,
         "Client timed out waiting for server handshake string."},
        {"no server", "", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingLogger logger;
        std::unique_ptr<ServerPeer> server(c.serverExists ? new ServerPeer(c.serverSends) : nullptr);
        CConnectionManager manager(ShortTimeout());
        CSmartPointer<RecordingObject> client(new RecordingObject(1));
        std::future<bool> connected = std::async(std::launch::async, [&] {
            return manager.ConnectClientObject(client, "127.0.0.1", server ? server->port : UnusedPort(),
                                               AsHandshake(kManagerHandshake), true);
        });
        if (server && c.serverSends.size() == 10) {
            ASSERT_EQ(server->Next("ACCEPTED"), "ACCEPTED 1");
            server->Close(1);
        }
        const uint64_t start = NowMs();
        EXPECT_FALSE(connected.get());
        EXPECT_FALSE(client->IsConnected());
        EXPECT_EQ(client->Connections(), 0);
        EXPECT_EQ(manager.GetNumberOfIOThreads(), 0);
        if (c.line) {
            EXPECT_TRUE(logger.Contains(c.line));
        } else {
            EXPECT_FALSE(logger.Contains("ConnectClientObject"));
        }
        if (c.serverExists && c.serverSends.empty()) {
            EXPECT_LE(NowMs() - start, kShortTimeoutMs + 5000);  // not the default 10 s
        }
        if (server && c.serverSends.size() != 10) {
            EXPECT_EQ(server->Next("CLOSED"), "CLOSED 1");
        }
    }
}

TEST(CConnectionManager, AddConnectionRefusesNullsAndSocketsAlreadyAttached)
{
    ServerPeer server(kManagerHandshake);
    CConnectionManager manager;
    CSmartPointer<RecordingObject> first(new RecordingObject), second(new RecordingObject);
    ASSERT_TRUE(manager.ConnectClientObject(first, "127.0.0.1", server.port, AsHandshake(kManagerHandshake), true));
    CSmartPointer<MessagingSocketIntf> socket;
    first->GetSocket(&socket);
    ASSERT_TRUE(socket);

    EXPECT_FALSE(manager.AddConnection(nullptr, socket));
    EXPECT_FALSE(manager.AddConnection(second, nullptr));
    EXPECT_FALSE(manager.AddConnection(second, socket));
    EXPECT_FALSE(second->IsConnected());
    EXPECT_EQ(second->Connections(), 0);
    EXPECT_TRUE(first->IsConnected());
    first->TransmitMessage(Payload("still mine"));
    EXPECT_EQ(server.NextFrame(1), ToHex("still mine"));
    manager.RemoveConnection(first);
}

TEST(CConnectionManager, MakesIOThreadsOnDemandAndDeletesEmptyOnes)
{
    ServerPeer server(kManagerHandshake);
    CConnectionManager manager;
    std::vector<CSmartPointer<RecordingObject>> clients;
    for (int i = 0; i < 62; ++i) {
        clients.emplace_back(new RecordingObject);
        ASSERT_TRUE(manager.ConnectClientObject(clients.back(), "127.0.0.1", server.port, AsHandshake(kManagerHandshake), true));
    }
    EXPECT_EQ(manager.GetNumberOfIOThreads(), 2);
    clients[61]->TransmitMessage(Payload("the 62nd"));
    EXPECT_EQ(server.NextFrame(62), ToHex("the 62nd"));

    manager.RemoveConnection(clients[61]);
    EXPECT_EQ(manager.GetNumberOfIOThreads(), 1);
    for (int i = 0; i < 61; ++i)
        manager.RemoveConnection(clients[static_cast<size_t>(i)]);
    EXPECT_EQ(manager.GetNumberOfIOThreads(), 0);
}

TEST(CConnectionManager, RemoveConnectionDetachesOnceAndDropsLaterSends)
{
    ServerPeer server(kManagerHandshake);
    CConnectionManager manager;
    CSmartPointer<RecordingObject> client(new RecordingObject), other(new RecordingObject);

    manager.RemoveConnection(client);  // not connected: nothing
    EXPECT_EQ(client->Disconnections(), 0);
    client->TransmitMessage(Payload("nowhere"));

    ASSERT_TRUE(manager.ConnectClientObject(client, "127.0.0.1", server.port, AsHandshake(kManagerHandshake), true));
    manager.RemoveConnection(client);
    manager.RemoveConnection(client);
    EXPECT_EQ(client->Disconnections(), 1);
    EXPECT_FALSE(client->IsConnected());
    EXPECT_EQ(server.Next("CLOSED"), "CLOSED 1");

    client->TransmitMessage(Payload("dropped"));
    ASSERT_TRUE(manager.ConnectClientObject(other, "127.0.0.1", server.port, AsHandshake(kManagerHandshake), true));
    other->TransmitMessage(Payload("marker"));
    EXPECT_EQ(server.Next("FRAME"), "FRAME 2 " + ToHex("marker"));
    manager.RemoveConnection(other);
}

TEST(CConnectionManager, AClosedConnectionIsTakenApartOnTheQueueThread)
{
    ServerPeer server(kManagerHandshake);
    CConnectionManager manager;
    CSmartPointer<RecordingObject> client(new RecordingObject);
    ASSERT_TRUE(manager.ConnectClientObject(client, "127.0.0.1", server.port, AsHandshake(kManagerHandshake), true));
    server.Close(1);
    ASSERT_TRUE(client->WaitForDisconnections(1));
    EXPECT_FALSE(client->IsConnected());
    EXPECT_TRUE(zbtest::Eventually([&] { return manager.GetNumberOfIOThreads() == 0; }, 10000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(client->Disconnections(), 1);
}

TEST(CConnectionManager, HandshakeStringsMatch)
{
    const std::string a = HandshakeBytes(1), b = HandshakeBytes(1), c = HandshakeBytes(2);
    std::string lastDiffers = a;
    lastDiffers[15] ^= 1;
    EXPECT_TRUE(CConnectionManager::DoHandshakeStringsMatch(nullptr, nullptr));
    EXPECT_FALSE(CConnectionManager::DoHandshakeStringsMatch(AsHandshake(a), nullptr));
    EXPECT_FALSE(CConnectionManager::DoHandshakeStringsMatch(nullptr, AsHandshake(a)));
    EXPECT_TRUE(CConnectionManager::DoHandshakeStringsMatch(AsHandshake(a), AsHandshake(b)));
    EXPECT_FALSE(CConnectionManager::DoHandshakeStringsMatch(AsHandshake(a), AsHandshake(c)));
    EXPECT_FALSE(CConnectionManager::DoHandshakeStringsMatch(AsHandshake(a), AsHandshake(lastDiffers)));
}

TEST(CConnectionManager, TheSharedManagerLivesWhileItHasUsers)
{
    CConnectionManager* first = JoinSharedConnectionManager();
    EXPECT_EQ(JoinSharedConnectionManager(), first);
    EXPECT_EQ(iCMRefCount_G, 2);
    LeaveSharedConnectionManager();
    EXPECT_EQ(pConnManager_G, first);
    LeaveSharedConnectionManager();
    EXPECT_EQ(pConnManager_G, nullptr);
    EXPECT_EQ(iCMRefCount_G, 0);
}

// Blocking requests.

namespace {

// The blocking id (4 bytes) of the next request that connection k of the server received.
std::string NextBlockingID(ServerPeer& server, int k)
{
    std::string bytes = FromHex(server.NextFrame(k));
    return bytes.size() >= 9 ? bytes.substr(5, 4) : std::string();
}

// The answer to a request with `blockingID`: id 51, kind 3, the blocking id, then `content`.
std::string Answer(const std::string& blockingID, const std::string& content)
{
    return BigEndian32(TestRequest::kResponseID) + std::string(1, '\x03') + blockingID + content;
}

class BlockingRequests : public ::testing::Test {
protected:
    void Connect(bool answer)
    {
        server.reset(new ServerPeer(kManagerHandshake, answer));
        ASSERT_TRUE(manager.ConnectClientObject(client, "127.0.0.1", server->port, AsHandshake(kManagerHandshake), true));
    }
    // Runs a request of `value` with `timeoutMs` on another thread.
    std::future<CSmartPointer<MessageBufferIntf>> Request(CSmartPointer<TestRequest> request, unsigned long timeoutMs)
    {
        return std::async(std::launch::async, [this, request, timeoutMs] {
            CSmartPointer<MessageBufferIntf> response;
            client->TransmitBlockingMessage(request, &response, timeoutMs);
            return response;
        });
    }

    CConnectionManager manager;
    std::unique_ptr<ServerPeer> server;
    CSmartPointer<RecordingObject> client{new RecordingObject};
};

}  // namespace

TEST_F(BlockingRequests, AnAnswerReachesTheRequestOnly)
{
    Connect(true);
    CSmartPointer<TestRequest> request(new TestRequest(1234));
    CSmartPointer<MessageBufferIntf> response;
    client->TransmitBlockingMessage(request, &response, 5000);
    ASSERT_TRUE(response);
    EXPECT_EQ(CMessageUtils::DecodeMessageID(response), TestRequest::kResponseID);
    EXPECT_EQ(CMessageUtils::DecodeBlockingID(response), request->GetBlockingID());
    char* data = nullptr;
    unsigned long size = 0;
    response->GetInternalBuffer(&data, &size);
    EXPECT_EQ(std::string(data, size), Answer(BigEndian32(static_cast<uint32_t>(request->GetBlockingID())),
                                               BigEndian32(1234)));
    EXPECT_EQ(client->Messages().size(), 0u);
    manager.RemoveConnection(client);
}

TEST_F(BlockingRequests, AnUnansweredRequestTimesOutAndItsLateAnswerIsDropped)
{
    Connect(false);
    CSmartPointer<TestRequest> request(new TestRequest(5));
    const uint64_t start = NowMs();
    const double cpuBefore = ProcessCpuMilliseconds();
    CSmartPointer<MessageBufferIntf> response = Request(request, 200).get();
    EXPECT_FALSE(response);
    EXPECT_GE(NowMs() - start, 200u);
    EXPECT_LT(ProcessCpuMilliseconds() - cpuBefore, 50.0);  // it slept while it waited
    EXPECT_FALSE(request->IsConnectionClosed());

    const std::string blockingID = NextBlockingID(*server, 1);
    ASSERT_EQ(blockingID, BigEndian32(static_cast<uint32_t>(request->GetBlockingID())));
    server->Send(1, Frame(Answer(blockingID, BigEndian32(5))));
    server->Send(1, Frame("marker"));
    // The marker follows the answer on the same connection: a delivered answer would come first.
    ASSERT_TRUE(client->WaitForMessages(1));
    EXPECT_EQ(client->Messages(), std::vector<std::string>{"marker"});
    manager.RemoveConnection(client);
}

TEST_F(BlockingRequests, AWaitingRequestStallsNoOtherTraffic)
{
    Connect(false);
    CSmartPointer<TestRequest> request(new TestRequest(7));
    // Still waiting after the traffic below however slowly it goes; the removal ends the wait.
    std::future<CSmartPointer<MessageBufferIntf>> waiting = Request(request, 120000);
    NextBlockingID(*server, 1);

    // The object's other sends and its incoming messages go on while the request waits.
    client->TransmitMessage(Payload("meanwhile"));
    EXPECT_EQ(server->NextFrame(1), ToHex("meanwhile"));
    server->Send(1, Frame("incoming"));
    ASSERT_TRUE(client->WaitForMessages(1));
    EXPECT_EQ(waiting.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    manager.RemoveConnection(client);
    EXPECT_FALSE(waiting.get());
}

TEST_F(BlockingRequests, AClosingConnectionEndsTheWaitAtOnce)
{
    struct Case {
        const char* name;
        bool serverCloses;  // or the owner detaches the object
    } cases[] = {{"the server closes", true}, {"the owner detaches", false}};
    int disconnections = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connect(false);
        CSmartPointer<TestRequest> request(new TestRequest(8));
        const uint64_t start = NowMs();
        // A time-out far beyond the bound below, which a loaded machine cannot reach.
        std::future<CSmartPointer<MessageBufferIntf>> waiting = Request(request, 120000);
        NextBlockingID(*server, 1);
        if (c.serverCloses)
            server->Close(1);
        else
            manager.RemoveConnection(client);
        EXPECT_FALSE(waiting.get());
        EXPECT_LT(NowMs() - start, 30000u);
        EXPECT_TRUE(request->IsConnectionClosed());
        EXPECT_TRUE(client->WaitForDisconnections(++disconnections));
        EXPECT_FALSE(client->IsConnected());
    }
}

TEST_F(BlockingRequests, ReturnAtOnceWhenNotConnectedOrNotARequest)
{
    CSmartPointer<MessageBufferIntf> untouched = BufferOf("as it was");
    CSmartPointer<MessageBufferIntf> response = untouched;
    CSmartPointer<TestRequest> request(new TestRequest(9));
    client->TransmitBlockingMessage(request, &response, 5000);
    EXPECT_EQ(response, untouched);

    Connect(true);
    client->TransmitBlockingMessage(Payload("async"), &response, 5000);
    EXPECT_EQ(response, untouched);
    client->TransmitMessage(Payload("marker"));
    EXPECT_EQ(server->NextFrame(1), ToHex("marker"));  // the first thing sent
    manager.RemoveConnection(client);
}

TEST_F(BlockingRequests, AnAnswerReachesItsCallerWhileTheQueueThreadIsBusyEvenInAHandlerOfTheSameManager)
{
    // The handler waits on the queue's thread for the answer to its own request: the I/O thread
    // that reads the answer hands it over without the queue.
    class Asking : public CConnectedObjectBase {
    public:
        void OnMessageReceived(MessageBufferIntf*) override
        {
            CSmartPointer<TestRequest> request(new TestRequest(77));
            CSmartPointer<MessageBufferIntf> response;
            TransmitBlockingMessage(request, &response, 10000);
            answered.set_value(response && CMessageUtils::DecodeBlockingID(response) == request->GetBlockingID());
        }
        std::promise<bool> answered;
    };
    server.reset(new ServerPeer(kManagerHandshake, true));
    CSmartPointer<Asking> asking(new Asking);
    ASSERT_TRUE(manager.ConnectClientObject(asking, "127.0.0.1", server->port, AsHandshake(kManagerHandshake), true));
    std::future<bool> answered = asking->answered.get_future();
    server->Send(1, Frame("ask"));
    ASSERT_EQ(answered.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(answered.get());
    manager.RemoveConnection(asking);
}

namespace connection_manager_test {

// A stub that answers each blocking request with the request's 4 content bytes and can stream
// numbered messages to its client.
class AnsweringStub : public CConnectedObjectBase {
public:
    void OnMessageReceived(MessageBufferIntf* buffer) override
    {
        char* data = nullptr;
        unsigned long size = 0;
        buffer->GetInternalBuffer(&data, &size);
        const std::string bytes(data, size);
        if (CMessageUtils::DecodeMessageType(buffer) == CMessageConstants::MESSAGE_TYPE_BLOCKING_REQUEST &&
            bytes.size() >= 13)
            TransmitBuffer(BufferOf(BigEndian32(TestRequest::kResponseID) + std::string(1, '\x03') +
                                    bytes.substr(5, 4) + bytes.substr(9, 4)));
    }
};

class AnsweringServer : public CServerBase {
public:
    explicit AnsweringServer(const unsigned char* handshake) : CServerBase(handshake) {}
    void OnCreateClientStub(int, CSmartPointer<ConnectedObjectIntf>* stub) override
    {
        CSmartPointer<AnsweringStub> made(new AnsweringStub);
        {
            std::lock_guard<std::mutex> guard(lock);
            stubs.push_back(made);
        }
        *stub = static_cast<AnsweringStub*>(made);
    }
    CSmartPointer<AnsweringStub> First()
    {
        std::lock_guard<std::mutex> guard(lock);
        return stubs.empty() ? CSmartPointer<AnsweringStub>() : stubs.front();
    }
    std::mutex lock;
    std::vector<CSmartPointer<AnsweringStub>> stubs;
};

}  // namespace connection_manager_test

TEST(CConnectionManager, ConcurrentRequestsEachGetTheirOwnAnswerWhileMessagesStreamTheOtherWay)
{
    using namespace connection_manager_test;
    const std::string handshake = HandshakeBytes(0x60);
    CConnectionManager serving, calling;
    AnsweringServer server(AsHandshake(handshake));
    serving.RegisterServer(&server, false, 0, "127.0.0.1", true, true);
    CSmartPointer<RecordingObject> client(new RecordingObject(1));
    ASSERT_TRUE(calling.ConnectClientObject(client, "127.0.0.1", serving.GetServerPort(AsHandshake(handshake)),
                                            AsHandshake(handshake), true));
    // The stub is made before it is attached: until then what it sends is dropped.
    ASSERT_TRUE(zbtest::Eventually([&] { return server.First() && server.First()->IsConnected(); }, 10000));
    CSmartPointer<AnsweringStub> stub = server.First();

    constexpr int kStreamed = 5000, kCallers = 4, kRequests = 200;
    std::thread streaming([&] {
        for (int i = 0; i < kStreamed; ++i)
            stub->TransmitBuffer(BufferOf("n" + std::to_string(i)));
    });
    std::vector<std::future<int>> callers;
    for (int c = 0; c < kCallers; ++c)
        callers.push_back(std::async(std::launch::async, [&client, c] {
            int wrong = 0;
            for (int i = 0; i < kRequests; ++i) {
                const int value = c * 100000 + i;
                CSmartPointer<TestRequest> request(new TestRequest(value));
                CSmartPointer<MessageBufferIntf> response;
                client->TransmitBlockingMessage(request, &response, 30000);
                char* data = nullptr;
                unsigned long size = 0;
                if (response)
                    response->GetInternalBuffer(&data, &size);
                const std::string expected = BigEndian32(TestRequest::kResponseID) + std::string(1, '\x03') +
                                             BigEndian32(static_cast<uint32_t>(request->GetBlockingID())) +
                                             BigEndian32(static_cast<uint32_t>(value));
                wrong += !response || std::string(data, size) != expected;
            }
            return wrong;
        }));
    for (std::future<int>& caller : callers)
        EXPECT_EQ(caller.get(), 0);
    streaming.join();

    // Every streamed message came, once and in order; no answer was taken for one.
    ASSERT_TRUE(client->WaitForMessages(kStreamed, 30000));
    const std::vector<std::string> messages = client->Messages();
    ASSERT_EQ(messages.size(), static_cast<size_t>(kStreamed));
    for (int i = 0; i < kStreamed; ++i)
        ASSERT_EQ(messages[i], "n" + std::to_string(i));
    calling.RemoveConnection(client);
    serving.RemoveConnection(stub);
    serving.UnregisterServer(&server);
}
