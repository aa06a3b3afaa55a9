// Server discovery inside a network namespace of its own, against an independent multicast
// peer (tests/peers/connection_peer.py): announcements and answers with their exact bytes,
// queries that get no answer, the blocking search and the listening finder.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "CConnectionManager.h"
#include "CServerFinder.h"
#include "CServerPortListener.h"
#include "CServerPublisherSocket.h"
#include "ConnectionTestSupport.h"
#include "Eventually.h"
#include "MessagingTestDoubles.h"
#include "NetNamespace.h"
#include "PeerProcess.h"

namespace {

const std::string kDiscoveryHandshake = HandshakeBytes(0xA0);
const std::string kOtherHandshake = HandshakeBytes(0xB0);

// The peer on the discovery group: sends datagrams and collects every one it hears.
class Collector {
public:
    Collector()
        : m_process("connection_peer.py", {"multicast-collect", CServerPublisherSocket::PUBLISHER_MCAST_GROUP,
                                           std::to_string(CServerPublisherSocket::PUBLISHER_PORT)})
    {
        ready = m_process.ReadLine() == "READY";
    }
    void Send(const std::string& bytes) { m_process.WriteLine("SEND " + ToHex(bytes)); }
    // The datagrams heard since the last call, as "<hex> FROM <address> TTL <ttl>": waits up to
    // 20 s for `count` of them, then `quietMs` more for any further one.
    std::vector<std::string> Heard(size_t count, int quietMs)
    {
        std::vector<std::string> heard;
        const uint64_t deadline = NowMs() + 20000;
        while (heard.size() < count && NowMs() < deadline)
            Take(heard, static_cast<int>(deadline - std::min(deadline, NowMs())));
        const uint64_t quietEnd = NowMs() + static_cast<uint64_t>(quietMs);
        while (NowMs() < quietEnd)
            Take(heard, static_cast<int>(quietEnd - std::min(quietEnd, NowMs())));
        return heard;
    }

    bool ready = false;

private:
    // Reads one line into `heard` when it is a datagram; false without one.
    bool Take(std::vector<std::string>& heard, int timeoutMs)
    {
        std::string line = m_process.ReadLine(timeoutMs);
        if (line.compare(0, 9, "DATAGRAM ") != 0)
            return false;
        heard.push_back(line.substr(9));
        return true;
    }

    PeerProcess m_process;
};

// What a datagram line of the collector says for an answer of `handshake` and `port`.
std::string AnswerLine(const std::string& handshake, unsigned short port)
{
    const std::string bytes = BigEndian32(101) + handshake + std::string{static_cast<char>(port >> 8), static_cast<char>(port)};
    return ToHex(bytes) + " FROM 127.0.0.1 TTL 0";
}

class PortRecorder : public CServerFinderCallbackIntf {
public:
    void OnServerPortFound(unsigned short port) override
    {
        ports.push_back(port);
        ++reports;
    }
    std::vector<unsigned short> ports;  // written by the finder's thread; read once it has ended
    std::atomic<int> reports{0};
};

}  // namespace

TEST(Discovery, APublishedServerIsAnnouncedThreeTimes)
{
    RUN_INSIDE_NET_NAMESPACE();
    Collector collector;
    ASSERT_TRUE(collector.ready);
    StubServer server(AsHandshake(kDiscoveryHandshake));  // outlives the manager's threads
    CConnectionManager manager;
    manager.RegisterServer(&server, true, 0, "127.0.0.1", true, true);
    const unsigned short port = manager.GetServerPort(AsHandshake(kDiscoveryHandshake));
    EXPECT_EQ(collector.Heard(3, 100), std::vector<std::string>(3, AnswerLine(kDiscoveryHandshake, port)));
}

TEST(Discovery, AServerPublishedWhileAnotherIsAnnouncedIsAnnouncedToo)
{
    RUN_INSIDE_NET_NAMESPACE();
    Collector collector;
    ASSERT_TRUE(collector.ready);
    // Both outlive the manager's threads.
    StubServer first(AsHandshake(kDiscoveryHandshake));
    StubServer second(AsHandshake(kOtherHandshake));
    CConnectionManager manager;
    manager.RegisterServer(&first, true, 0, "127.0.0.1", true, true);
    const unsigned short firstPort = manager.GetServerPort(AsHandshake(kDiscoveryHandshake));
    ASSERT_EQ(collector.Heard(3, 100), std::vector<std::string>(3, AnswerLine(kDiscoveryHandshake, firstPort)));

    // Registered unpublished, then published: announced once it is, the first not again.
    manager.RegisterServer(&second, false, 0, "127.0.0.1", true, true);
    const unsigned short secondPort = manager.GetServerPort(AsHandshake(kOtherHandshake));
    EXPECT_TRUE(collector.Heard(0, 100).empty());
    manager.SetServerPublished(&second, true);
    EXPECT_EQ(collector.Heard(3, 100), std::vector<std::string>(3, AnswerLine(kOtherHandshake, secondPort)));

    // Withdrawn and published again: announced again.
    manager.SetServerPublished(&second, false);
    manager.SetServerPublished(&second, true);
    EXPECT_EQ(collector.Heard(3, 100), std::vector<std::string>(3, AnswerLine(kOtherHandshake, secondPort)));
}

TEST(Discovery, OnlyWellFormedQueriesForAServerOfOursAreAnswered)
{
    RUN_INSIDE_NET_NAMESPACE();
    Collector collector;
    ASSERT_TRUE(collector.ready);
    StubServer server(AsHandshake(kDiscoveryHandshake));  // outlives the manager's threads
    CConnectionManager manager;
    manager.RegisterServer(&server, true, 0, "127.0.0.1", true, true);
    const unsigned short port = manager.GetServerPort(AsHandshake(kDiscoveryHandshake));
    // The queries start once the announcements are over.
    ASSERT_EQ(collector.Heard(3, 100), std::vector<std::string>(3, AnswerLine(kDiscoveryHandshake, port)));

    struct Case {
        const char* name;
        std::string query;
        size_t answers;
    } cases[] = {
        {"a query", BigEndian32(100) + kDiscoveryHandshake, 3},
        {"another id", BigEndian32(99) + kDiscoveryHandshake, 0},
        {"one byte more", BigEndian32(100) + kDiscoveryHandshake + "x", 0},
        {"one byte less", BigEndian32(100) + kDiscoveryHandshake.substr(0, 15), 0},
        {"another server", BigEndian32(100) + kOtherHandshake, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        collector.Send(c.query);
        std::vector<std::string> expected{ToHex(c.query) + " FROM 127.0.0.1 TTL 0"};  // its own query
        expected.insert(expected.end(), c.answers, AnswerLine(kDiscoveryHandshake, port));
        EXPECT_EQ(collector.Heard(expected.size(), 150), expected);
    }
}

// Counts the calls of its handshake made on other threads than the one that built it.
class WatchedServer : public StubServer {
public:
    explicit WatchedServer(const std::string& handshake) : StubServer(AsHandshake(handshake)) {}
    const unsigned char* GetHandshakeString() override
    {
        if (std::this_thread::get_id() != m_builder)
            ++foreignCalls;
        return StubServer::GetHandshakeString();
    }
    std::atomic<int> foreignCalls{0};

private:
    const std::thread::id m_builder = std::this_thread::get_id();
};

// A server may register itself from its constructor, while a derived part is still being built:
// announcing it, answering a query for it and finding its port on another thread leave it alone.
TEST(Discovery, AnnouncingAndFindingAServerDoNotCallIt)
{
    RUN_INSIDE_NET_NAMESPACE();
    Collector collector;
    ASSERT_TRUE(collector.ready);
    WatchedServer server(kDiscoveryHandshake);  // outlives the manager's threads
    CConnectionManager manager;
    manager.RegisterServer(&server, true, 0, "127.0.0.1", true, true);
    unsigned short port = 0;
    std::thread([&] { port = manager.GetServerPort(AsHandshake(kDiscoveryHandshake)); }).join();
    ASSERT_NE(port, 0);
    ASSERT_EQ(collector.Heard(3, 100), std::vector<std::string>(3, AnswerLine(kDiscoveryHandshake, port)));
    const std::string query = BigEndian32(100) + kDiscoveryHandshake;
    collector.Send(query);
    std::vector<std::string> expected{ToHex(query) + " FROM 127.0.0.1 TTL 0"};
    expected.insert(expected.end(), 3, AnswerLine(kDiscoveryHandshake, port));
    EXPECT_EQ(collector.Heard(expected.size(), 150), expected);
    EXPECT_EQ(server.foreignCalls, 0);
}

TEST(Discovery, FindServerPortGivesTheRegisteredPortOrZeroAfterItsTimeOut)
{
    RUN_INSIDE_NET_NAMESPACE();
    StubServer server(AsHandshake(kDiscoveryHandshake));  // outlives the manager's threads
    CConnectionManager manager;
    manager.RegisterServer(&server, true, 0, "127.0.0.1", true, true);
    const unsigned short port = manager.GetServerPort(AsHandshake(kDiscoveryHandshake));
    ASSERT_NE(port, 0);
    EXPECT_EQ(CServerFinder::FindServerPort("127.0.0.1", AsHandshake(kDiscoveryHandshake), 2000), port);

    const uint64_t start = NowMs();
    EXPECT_EQ(CServerFinder::FindServerPort("127.0.0.1", AsHandshake(kOtherHandshake), 600), 0);
    EXPECT_GE(NowMs() - start, 590u);
    EXPECT_LT(NowMs() - start, 6000u);

    // Not published any more: no answer.
    manager.SetServerPublished(&server, false);
    EXPECT_EQ(CServerFinder::FindServerPort("127.0.0.1", AsHandshake(kDiscoveryHandshake), 600), 0);
    manager.SetServerPublished(&server, true);
    EXPECT_EQ(CServerFinder::FindServerPort("127.0.0.1", AsHandshake(kDiscoveryHandshake), 2000), port);
    manager.UnregisterServer(&server);
    EXPECT_EQ(CServerFinder::FindServerPort("127.0.0.1", AsHandshake(kDiscoveryHandshake), 600), 0);
}

// The stop event ends the search with 0 at once, whether it is set before or during the wait;
// a search whose stop event stays clear still finds the port.
TEST(Discovery, FindServerPortEndsAtOnceWhenItsStopEventIsSet)
{
    RUN_INSIDE_NET_NAMESPACE();
    constexpr uint64_t kAtOnceMs = 150;
    CWaitEvent stop(true);
    uint64_t start = NowMs();
    EXPECT_EQ(CServerFinder::FindServerPort("127.0.0.1", AsHandshake(kDiscoveryHandshake), 3000, &stop), 0);
    EXPECT_LT(NowMs() - start, kAtOnceMs) << "set before";

    stop.Reset();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop.Set();
    });
    start = NowMs();
    EXPECT_EQ(CServerFinder::FindServerPort("127.0.0.1", AsHandshake(kDiscoveryHandshake), 3000, &stop), 0);
    const uint64_t took = NowMs() - start;
    stopper.join();
    EXPECT_GE(took, 190u);
    EXPECT_LT(took, 200 + kAtOnceMs) << "set during the wait";

    stop.Reset();
    CConnectionManager manager;
    StubServer server(AsHandshake(kDiscoveryHandshake));
    manager.RegisterServer(&server, true, 0, "127.0.0.1", true, true);
    EXPECT_EQ(CServerFinder::FindServerPort("127.0.0.1", AsHandshake(kDiscoveryHandshake), 2000, &stop),
              manager.GetServerPort(AsHandshake(kDiscoveryHandshake)));
    manager.UnregisterServer(&server);
}

TEST(Discovery, AListeningFinderLearnsTheAnnouncedPortWithoutAsking)
{
    RUN_INSIDE_NET_NAMESPACE();
    Collector collector;
    ASSERT_TRUE(collector.ready);
    PortRecorder recorder;
    CServerFinder finder("127.0.0.1", AsHandshake(kDiscoveryHandshake), &recorder);
    finder.Start();

    // An answer for another server, and a query for ours, pass unheeded.
    collector.Send(BigEndian32(101) + kOtherHandshake + "\x04\x57");
    collector.Send(BigEndian32(100) + kDiscoveryHandshake);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(recorder.reports, 0);

    CConnectionManager manager;
    StubServer server(AsHandshake(kDiscoveryHandshake));
    manager.RegisterServer(&server, true, 0, "127.0.0.1", true, true);
    ASSERT_TRUE(zbtest::Eventually([&] { return recorder.reports > 0; }, 10000));
    finder.Join();
    EXPECT_EQ(recorder.ports, std::vector<unsigned short>{manager.GetServerPort(AsHandshake(kDiscoveryHandshake))});

    // The finder sent no query of its own: the collector heard its own two datagrams and the
    // three announcements.
    EXPECT_EQ(collector.Heard(5, 100).size(), 5u);
}

TEST(Discovery, AStoppedFinderReportsZero)
{
    RUN_INSIDE_NET_NAMESPACE();
    PortRecorder recorder;
    {
        CServerFinder finder("127.0.0.1", AsHandshake(kDiscoveryHandshake), &recorder);
        finder.Start();
    }
    EXPECT_EQ(recorder.ports, std::vector<unsigned short>{0});
}

TEST(Discovery, APortListenerAsksEveryTimeOutUntilItLearnsThePort)
{
    RUN_INSIDE_NET_NAMESPACE();
    Collector collector;
    ASSERT_TRUE(collector.ready);
    PortRecorder recorder;
    CServerPortListener listener("127.0.0.1", AsHandshake(kDiscoveryHandshake), &recorder, 100);
    listener.Start();
    const std::string query = ToHex(BigEndian32(100) + kDiscoveryHandshake) + " FROM 127.0.0.1 TTL 0";
    EXPECT_EQ(collector.Heard(3, 0), std::vector<std::string>(3, query));
    EXPECT_EQ(recorder.reports, 0);

    CConnectionManager manager;
    StubServer server(AsHandshake(kDiscoveryHandshake));
    manager.RegisterServer(&server, true, 0, "127.0.0.1", true, true);
    ASSERT_TRUE(zbtest::Eventually([&] { return recorder.reports > 0; }, 10000));
    listener.Join();
    EXPECT_EQ(recorder.ports, std::vector<unsigned short>{manager.GetServerPort(AsHandshake(kDiscoveryHandshake))});
}
