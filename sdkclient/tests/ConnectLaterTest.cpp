// A core made to connect later: its construction waits for nothing; discovery and connection
// run once started, beside the program's thread, which hears of the outcome through its queue.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "CZBSDKInternal.h"
#include "Eventually.h"
#include "MonotonicClock.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "ServiceTestTimes.h"

namespace {

constexpr uint64_t kAtOnceMs = 500;

struct CountingHandler : CZBSDK2EventHandler {
    bool OnMessageReceived() override
    {
        ++notices;
        return true;
    }
    void OnZBSDKBoardStatusChange() override { ++boardStatusChanges; }
    std::atomic<int> notices{0};
    int boardStatusChanges = 0;
};

class ConnectLater : public ::testing::Test {
protected:
    void SetUp() override { CZBSDKInternal::SetConnectLater(true); }
    void TearDown() override { CZBSDKInternal::SetConnectLater(false); }

    // Made to connect later, at once, its handler set.
    std::unique_ptr<CZBSDKInternal> MadeAtOnce()
    {
        const uint64_t before = MonotonicClock::Milliseconds();
        auto core = std::make_unique<CZBSDKInternal>(2);
        EXPECT_LT(MonotonicClock::Milliseconds() - before, kAtOnceMs);
        core->SetZBSDK2EventHandler(&handler);
        return core;
    }
    bool QueuedOne(CZBSDKInternal& core)
    {
        return zbtest::Eventually([&] { return core.QueuedCount() == 1; }, kConnectTimeMs);
    }

    CountingHandler handler;
};

TEST_F(ConnectLater, WithoutAServiceItDiscoversOnceStartedTellsTheEmptyListAndConnectsWhenOneComes)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceTimeMs);
    auto core = MadeAtOnce();
    EXPECT_TRUE(core->IsDiscovering());
    EXPECT_FALSE(core->IsConnected());
    // Requests meanwhile answer at once, as without a service.
    int id = -1;
    EXPECT_EQ(core->GetMyAppId(id), CZBSDKInternal::RESULT_NOT_CONNECTED);
    EXPECT_EQ(core->GetBoardCount(), 0);

    const uint64_t started = MonotonicClock::Milliseconds();
    core->StartConnecting();
    EXPECT_LT(MonotonicClock::Milliseconds() - started, kAtOnceMs);
    EXPECT_TRUE(core->IsDiscovering());
    ASSERT_TRUE(zbtest::Eventually([&] { return !core->IsDiscovering(); }, kConnectTimeMs));
    // The whole discovery wait, on the core's own thread.
    EXPECT_GE(MonotonicClock::Milliseconds() - started, CZBSDKInternal::DISCOVERY_TIMEOUT_MS - 10);
    ASSERT_TRUE(QueuedOne(*core));
    EXPECT_EQ(handler.notices, 1);
    EXPECT_EQ(core->ProcessData(-1), 0);
    EXPECT_EQ(handler.boardStatusChanges, 1) << "the empty list";
    EXPECT_FALSE(core->IsConnected());
    core->StartConnecting();  // a second start does nothing
    EXPECT_FALSE(core->IsDiscovering());

    // Still searching: a service that comes is found by its announcement.
    RecordingSdkServer server;
    server.SetBoardList({});
    server.Start();
    ASSERT_TRUE(zbtest::Eventually([&] { return core->IsConnected(); }, kConnectTimeMs));
    ASSERT_TRUE(QueuedOne(*core));
    EXPECT_EQ(core->ProcessData(-1), 0);
    EXPECT_EQ(server.Registrations(), 1);
}

TEST_F(ConnectLater, ACoreDeletedWhileItDiscoversEndsAtOnceAndTellsNothing)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceTimeMs);
    auto core = MadeAtOnce();
    core->StartConnecting();
    core->StartConnecting();  // a second start while it discovers does nothing either
    // Well inside the discovery wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(core->IsDiscovering());
    const uint64_t deleting = MonotonicClock::Milliseconds();
    core.reset();
    EXPECT_LT(MonotonicClock::Milliseconds() - deleting, 150u) << "the search was waited out";
    EXPECT_EQ(handler.notices, 0);
}

TEST_F(ConnectLater, WithAServiceNothingIsTriedBeforeTheStartAndWhatWasRegisteredMeanwhileIsSent)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceTimeMs);
    RecordingSdkServer server;
    server.SetBoardList({});
    server.Start();
    auto core = MadeAtOnce();
    CZBSDKWnd window(0x300);
    ASSERT_EQ(core->AttachHWND(window, true), 0);
    ASSERT_EQ(core->SendRegisterDataMonitor(), CZBSDKInternal::RESULT_NOT_CONNECTED);
    EXPECT_FALSE(core->IsConnected());
    EXPECT_EQ(server.Registrations(), 0);

    core->StartConnecting();
    ASSERT_TRUE(zbtest::Eventually([&] { return core->IsConnected(); }, kConnectTimeMs));
    ASSERT_TRUE(QueuedOne(*core));
    EXPECT_FALSE(core->IsDiscovering());
    EXPECT_EQ(handler.notices, 1);
    EXPECT_TRUE(server.Requests().empty()) << "the replay waits for the program's thread";
    EXPECT_EQ(core->ProcessData(-1), 0);
    EXPECT_EQ(handler.boardStatusChanges, 1) << "the board list fetched";
    EXPECT_EQ(server.WaitForRequests(2), (std::vector<std::string>{"14 768 1", "92"}));
}

TEST_F(ConnectLater, ACoreMadeOtherwiseConnectsInItsConstructorAndIgnoresTheStart)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceTimeMs);
    CZBSDKInternal::SetConnectLater(false);
    RecordingSdkServer server;
    server.SetBoardList({});
    server.Start();
    CZBSDKInternal core(2);
    EXPECT_TRUE(core.IsConnected());
    EXPECT_FALSE(core.IsDiscovering());
    core.SetZBSDK2EventHandler(&handler);
    core.StartConnecting();
    EXPECT_TRUE(core.IsConnected());
    EXPECT_EQ(core.QueuedCount(), 0u) << "no re-registration";
}

}  // namespace
