// Contacts fanned out to monitoring applications: every monitor socket client gets each contact's
// raw point, then its projected point, in order, and no other client does; clients that join,
// turn monitor or leave between contacts, or while contacts go out, are followed at once; the
// registry's own monitoring applications are called until they are removed; a monitor that stops
// reading is cut off at its output cap while the others get every contact.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "CBoardZBSDKServer.h"
#include "CEmptyMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "BoardTestSupport.h"
#include "Eventually.h"
#include "MessageBytes.h"
#include "NetNamespace.h"
#include "SdkRegistryTestSupport.h"
#include "SdkTestSupport.h"
#include "ZBSDKCatalogue.h"

namespace sdkmonitorfanout {
namespace {

using Object = CZBSDKServerObject;
constexpr int kRawId = ZBSDKCatalogue::Id(88);
constexpr int kProjectedId = ZBSDKCatalogue::Id(5);
constexpr int kWaitMs = 10000;

// A contact event as read: its id, x, y and state; id 0 for another message.
struct Heard {
    int id = 0;
    int x = 0;
    int y = 0;
    int state = 0;
    bool operator==(const Heard& other) const
    {
        return id == other.id && x == other.x && y == other.y && state == other.state;
    }
};

std::ostream& operator<<(std::ostream& out, const Heard& heard)
{
    return out << heard.id << " (" << heard.x << "," << heard.y << ") " << heard.state;
}

Heard HeardOf(const std::string& bytes)
{
    const int id = MessageIdOf(bytes);
    if (id != kRawId && id != kProjectedId)
        return {};
    CSmartPointer<CVariableIntMessage> message(new CVariableIntMessage(id, 5, 0, 0, 0, 0, 0));
    if (!message->Deserialize(zbtest::BufferOfBytes(bytes)))
        return {};
    int x = 0, y = 0, z = 0, pointer = 0, state = 0;
    message->GetVariableIntData(5, &x, &y, &z, &pointer, &state);
    return {id, x, y, state};
}

// Contact n: raw at (n, 2n), projected at (n + 1000, n + 2000).
void Monitor(int n, bool projected = true, ZBSDK_CONTACT_STATE state = ZBSDK_CONTACT_STATE(2))
{
    ZBrdSDKLockAppData lock;
    theApp_G.m_oldWndSDK.HeedraAppList().MonitorXY(1, state, tagPOINT{n + 1000, n + 2000}, tagPOINT{n, 2 * n},
                                                   projected);
}

// What a monitor hears of contact n.
std::vector<Heard> Expected(int n, bool projected = true, int state = 2)
{
    std::vector<Heard> events{{kRawId, n, 2 * n, state}};
    if (projected)
        events.push_back({kProjectedId, n + 1000, n + 2000, state});
    return events;
}

std::vector<Heard> ExpectedRange(int first, int end)
{
    std::vector<Heard> events;
    for (int n = first; n < end; ++n)
        for (const Heard& heard : Expected(n))
            events.push_back(heard);
    return events;
}

// A thread that sends contacts 0, 1, ... as far as it is allowed (More: 40 more), then waits.
class Feeder {
public:
    Feeder() : m_thread([this] { Run(); }) {}
    ~Feeder() { Stop(); }
    // How many it may send now.
    int More()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_allowed += 40;
        m_more.notify_one();
        return m_allowed;
    }
    // Whether it sent `count` in time.
    bool Fed(int count)
    {
        return zbtest::Eventually([&] { return m_sent >= count; }, kWaitMs);
    }
    // Ends the thread; how many it sent.
    int Stop()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_stop = true;
            m_more.notify_one();
        }
        if (m_thread.joinable())
            m_thread.join();
        return m_sent;
    }

private:
    void Run()
    {
        for (int n = 0;; ++n) {
            {
                std::unique_lock<std::mutex> guard(m_lock);
                m_more.wait(guard, [&] { return m_stop || n < m_allowed; });
                if (m_stop)
                    return;
            }
            Monitor(n);
            m_sent = n + 1;
        }
    }

    std::mutex m_lock;
    std::condition_variable m_more;
    int m_allowed = 0;    // guarded by m_lock
    bool m_stop = false;  // guarded by m_lock
    std::atomic<int> m_sent{0};
    std::thread m_thread;  // last: it uses the members above
};

class SdkMonitorFanOutTest : public boardtest::BoardRecordsTest {
protected:
    void TearDown() override
    {
        clients.clear();
        EXPECT_TRUE(zbtest::Eventually(
            [] {
                ZBrdSDKLockAppData lock;
                return theApp_G.m_oldWndSDK.HeedraAppList().First() == nullptr;
            },
            kWaitMs));
        BoardRecordsTest::TearDown();
    }

    // A registered client (application `Count()` of the registry), a monitor when asked.
    SdkWireClient& Connect(bool monitor)
    {
        clients.push_back(std::make_unique<SdkWireClient>(server.GetServerPort()));
        SdkWireClient& client = *clients.back();
        EXPECT_TRUE(client.Register(2));
        const int id = ++m_lastId;
        EXPECT_TRUE(zbtest::Eventually(
            [id] {
                ZBrdSDKLockAppData lock;
                return theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(id) != nullptr;
            },
            kWaitMs));
        if (monitor)
            TurnMonitor(client);
        return client;
    }
    // Asks for every contact; returns once the service has handled it.
    void TurnMonitor(SdkWireClient& client)
    {
        client.Send(zbtest::MessageBytes(*CSmartPointer<MessageIntf>(new CEmptyMessage(Object::SET_AS_MONITOR_ID))));
        EXPECT_TRUE(Drain(client).empty());
    }
    // The contact events the client got before the answer to a flush sent now.
    std::vector<Heard> Drain(SdkWireClient& client)
    {
        EXPECT_TRUE(client.Ask(Object::FLUSH_REQUEST_ID, ++m_blocking, kWaitMs)) << "no answer to the flush";
        std::vector<Heard> events;
        for (const std::string& bytes : client.TakeKept())
            events.push_back(HeardOf(bytes));
        return events;
    }
    // Closes the client of application `id` and waits until the registry let it go.
    void Close(SdkWireClient& client, int id) { EXPECT_TRUE(CloseAndWaitForApplicationGone(client, id)); }

    CBoardZBSDKServer server;
    ServiceServerScope service{server};
    std::vector<std::unique_ptr<SdkWireClient>> clients;

private:
    int m_lastId = 0;
    uint32_t m_blocking = 700;
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkMonitorFanOutTest);

TEST_F(SdkMonitorFanOutTest, EveryMonitorGetsTheRawThenTheProjectedContactInOrder)
{
    std::vector<SdkWireClient*> monitors;
    for (int i = 0; i < 4; ++i)
        monitors.push_back(&Connect(i != 2));
    SdkWireClient* bystander = monitors[2];
    monitors.erase(monitors.begin() + 2);

    // Moves, one contact that is not projected (raw point only), and its up.
    std::vector<Heard> expected;
    for (int n = 0; n < 40; ++n) {
        Monitor(n);
        for (const Heard& heard : Expected(n))
            expected.push_back(heard);
    }
    Monitor(40, false);
    for (const Heard& heard : Expected(40, false))
        expected.push_back(heard);
    Monitor(41, true, ZBSDK_CONTACT_STATE(3));
    for (const Heard& heard : Expected(41, true, 3))
        expected.push_back(heard);

    for (SdkWireClient* monitor : monitors)
        EXPECT_EQ(Drain(*monitor), expected);
    EXPECT_TRUE(Drain(*bystander).empty()) << "a client that is no monitor hears no contacts";
}

TEST_F(SdkMonitorFanOutTest, MonitorsThatJoinOrLeaveBetweenContactsAreFollowed)
{
    SdkWireClient& first = Connect(true);
    SdkWireClient& second = Connect(true);
    SdkWireClient& joining = Connect(false);
    Monitor(1);
    TurnMonitor(joining);
    Monitor(2);
    SdkWireClient& fourth = Connect(true);
    Monitor(3);
    Close(first, 1);
    Monitor(4);

    EXPECT_EQ(Drain(second), ExpectedRange(1, 5));
    EXPECT_EQ(Drain(joining), ExpectedRange(2, 5)) << "turned monitor after contact 1";
    EXPECT_EQ(Drain(fourth), ExpectedRange(3, 5)) << "came after contact 2";
}

// While contacts go out from another thread, clients come, turn monitor and leave: each monitor
// hears an unbroken run of contacts, raw before projected, from when it turned monitor.
TEST_F(SdkMonitorFanOutTest, MonitorsComingAndGoingDuringTheFanOutHearUnbrokenRuns)
{
    SdkWireClient& steady = Connect(true);
    Feeder feeder;
    for (int round = 0; round < 6; ++round) {
        feeder.More();
        SdkWireClient& passing = Connect(true);
        ASSERT_TRUE(feeder.Fed(feeder.More()));
        feeder.More();
        const std::vector<Heard> heard = Drain(passing);
        ASSERT_GE(heard.size(), 80u) << "round " << round;
        ASSERT_EQ(heard.front().id, kRawId);
        const std::vector<Heard> expected = ExpectedRange(heard.front().x, heard.front().x + 1 + int(heard.size()) / 2);
        EXPECT_TRUE(std::equal(heard.begin(), heard.end(), expected.begin())) << "round " << round;
        Close(passing, 2 + round);
        ASSERT_TRUE(feeder.Fed(feeder.More()));
    }
    const int sent = feeder.Stop();
    EXPECT_EQ(Drain(steady), ExpectedRange(0, sent));
}

// The registry's own monitoring applications (no socket) are called in list order; one that is
// removed is not called again, one that turns monitor is.
TEST_F(SdkMonitorFanOutTest, RegistryMonitorsAreCalledUntilTheyAreRemoved)
{
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    sdktest::TestApp* kept = sdktest::AddApp(registry, 901);
    sdktest::TestApp* removed = sdktest::AddApp(registry, 902);
    sdktest::TestApp* later = sdktest::AddApp(registry, 903);
    {
        ZBrdSDKLockAppData lock(registry);
        kept->SetIsMonitor(true);
        removed->SetIsMonitor(true);
    }
    Monitor(1);
    {
        ZBrdSDKLockAppData lock(registry);
        EXPECT_TRUE(registry.HeedraAppList().RemoveHeedraApp(902));
        later->SetIsMonitor(true);
    }
    Monitor(2);
    {
        ZBrdSDKLockAppData lock(registry);
        EXPECT_EQ(kept->calls, (std::vector<std::string>{"monitor 1", "monitor 1"}));
        EXPECT_EQ(later->calls, (std::vector<std::string>{"monitor 1"}));
        later->SetIsMonitor(false);
    }
    Monitor(3);
    ZBrdSDKLockAppData lock(registry);
    EXPECT_EQ(kept->calls.size(), 3u);
    EXPECT_EQ(later->calls.size(), 1u) << "no longer a monitor";
    registry.HeedraAppList().RemoveHeedraApp(901);
    registry.HeedraAppList().RemoveHeedraApp(903);
}

// A registry monitor that notes its id, in a log it shares with others, for each contact.
class LoggingMonitor : public sdktest::TestApp {
public:
    LoggingMonitor(int id, std::vector<int>& log) : TestApp(id), m_log(log) {}
    void MonitorXY(int, ZBSDK_CONTACT_STATE, tagPOINT, tagPOINT, bool) override { m_log.push_back(GetID()); }

private:
    std::vector<int>& m_log;
};

// The registry's own monitoring applications follow the list's order when the marker
// application moves first.
TEST_F(SdkMonitorFanOutTest, RegistryMonitorsFollowTheMarkerFirst)
{
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    std::vector<int> log;
    {
        ZBrdSDKLockAppData lock(registry);
        for (int id : {911, 912}) {
            auto* app = new LoggingMonitor(id, log);
            registry.HeedraAppList().AddHeedraApp(app);
            app->SetIsMonitor(true);
        }
    }
    Monitor(1);
    {
        ZBrdSDKLockAppData lock(registry);
        EXPECT_EQ(log, (std::vector<int>{912, 911})) << "the last added first";
        log.clear();
        registry.HeedraAppList().SetMarkerApp(911, true);
    }
    Monitor(2);
    ZBrdSDKLockAppData lock(registry);
    EXPECT_EQ(log, (std::vector<int>{911, 912})) << "the marker first";
    registry.HeedraAppList().RemoveHeedraApp(911);
    registry.HeedraAppList().RemoveHeedraApp(912);
}

// One of three monitors stops reading: it is cut off at its output cap, with one log line, and
// the two others hear every contact in order meanwhile.
TEST_F(SdkMonitorFanOutTest, AStalledMonitorIsCutOffWhileTheOthersHearEveryContact)
{
    ErrorLines log;
    SdkWireClient& stalled = Connect(true);
    const int small = 4096;
    setsockopt(stalled.GetDescriptor(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    std::vector<SdkWireClient*> readers{&Connect(true), &Connect(true)};

    std::atomic<int> sent{0};
    std::atomic<bool> done{false};
    std::vector<std::atomic<int>> inOrder(readers.size());
    std::vector<std::thread> reading;
    for (size_t r = 0; r < readers.size(); ++r)
        reading.emplace_back([&, r] {
            int n = 0;
            bool raw = false;
            for (int quiet = 0; quiet < 50;) {
                std::optional<std::string> bytes = readers[r]->Receive(200);
                if (!bytes) {
                    if (done && n == sent)
                        return;
                    ++quiet;
                    continue;
                }
                quiet = 0;
                const Heard heard = HeardOf(*bytes);
                const std::vector<Heard> expected = Expected(n);
                if (!raw && heard == expected[0]) {
                    raw = true;
                    continue;
                }
                if (!raw || !(heard == expected[1]))
                    return;  // out of order: the count stops here
                raw = false;
                inOrder[r] = ++n;
            }
        });
    const auto behind = [&] {
        int least = sent;
        for (const std::atomic<int>& count : inOrder)
            least = std::min(least, count.load());
        return sent - least;
    };
    for (int n = 0; n < 400000 && log.Count("shutting it down") == 0; ++n) {
        Monitor(n);
        sent = n + 1;
        if (n % 64 == 0)
            zbtest::Eventually([&] { return behind() <= 512; }, kWaitMs);
    }
    done = true;
    for (std::thread& thread : reading)
        thread.join();

    EXPECT_EQ(log.Count("shutting it down"), 1u);
    EXPECT_TRUE(stalled.WaitForClose(kWaitMs));
    for (const std::atomic<int>& count : inOrder)
        EXPECT_EQ(count.load(), sent.load());
}

}  // namespace
}  // namespace sdkmonitorfanout
