// The client core against the real service program of the build: discovery at construction and
// later, registration, reconnection after a restart, and the request results.

#include <gtest/gtest.h>
#include <signal.h>

#include <memory>

#include "CAppPathUtils.h"
#include "ClientTestSupport.h"
#include "Eventually.h"
#include "MonotonicClock.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"
#include "ServiceTestTimes.h"

using namespace sdkclienttest;

namespace {

// Keeps the queue for the test to drain.
struct Drainer : CZBSDK2EventHandler {
    bool OnMessageReceived() override { return true; }
    void OnZBSDKBoardStatusChange() override { ++boardStatusChanges; }
    int boardStatusChanges = 0;
};

class ClientWithService : public zbtest::ServiceProgramTest {
protected:
    void ExpectVersionOfTheBuild(CZBSDKInternal& core)
    {
        int major = -1, minor = -1, build = -1, revision = -1;
        ASSERT_EQ(core.GetSoftwareVersion(&major, &minor, &build, &revision), 0);
        unsigned long high = 0, low = 0;
        CAppPathUtils::GetAppVersion(high, low);
        EXPECT_EQ(major, static_cast<int>(high >> 16));
        EXPECT_EQ(minor, static_cast<int>(high & 0xFFFF));
        EXPECT_EQ(build, static_cast<int>(low >> 16));
        EXPECT_EQ(revision, static_cast<int>(low & 0xFFFF));
    }

    Drainer drainer;
};

TEST_F(ClientWithService, AClientStartedFirstConnectsWhenTheServiceStartsAndAgainAfterARestart)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());

    const uint64_t before = MonotonicClock::Milliseconds();
    CZBSDKInternal core(2);
    // The constructor returns after its discovery wait, searching.
    EXPECT_GE(MonotonicClock::Milliseconds() - before, CZBSDKInternal::DISCOVERY_TIMEOUT_MS);
    core.SetZBSDK2EventHandler(&drainer);
    EXPECT_FALSE(core.IsConnected());
    int id = -1;
    EXPECT_EQ(core.GetMyAppId(id), CZBSDKInternal::RESULT_NOT_CONNECTED);

    auto service = Start();
    ASSERT_TRUE(zbtest::Eventually([&] { return core.IsConnected(); }, kConnectTimeMs)) << Log();
    // The local re-registration message waits for the program's next processing call.
    ASSERT_TRUE(zbtest::Eventually([&] { return core.QueuedCount() == 1; }, kConnectTimeMs));
    EXPECT_EQ(core.ProcessData(-1), 0);
    EXPECT_EQ(core.QueuedCount(), 0u);
    ASSERT_EQ(core.GetMyAppId(id), 0);
    EXPECT_EQ(id, 1);
    ExpectVersionOfTheBuild(core);

    // Restarted: the client finds the new service by its announcement and registers anew.
    service->Signal(SIGKILL);
    service->Wait(kConnectTimeMs);
    ASSERT_TRUE(zbtest::Eventually([&] { return !core.IsConnected(); }, kConnectTimeMs));
    EXPECT_EQ(core.GetMyAppId(id), CZBSDKInternal::RESULT_NOT_CONNECTED);
    // The program hears of the loss at once, as a board list that is now empty.
    ASSERT_TRUE(zbtest::Eventually([&] { return core.QueuedCount() == 1; }, kConnectTimeMs));
    const int changes = drainer.boardStatusChanges;
    EXPECT_EQ(core.ProcessData(-1), 0);
    EXPECT_EQ(drainer.boardStatusChanges, changes + 1);
    EXPECT_EQ(core.GetBoardCount(), 0);
    service = Start();
    ASSERT_TRUE(zbtest::Eventually([&] { return core.IsConnected(); }, kConnectTimeMs)) << Log();
    ASSERT_TRUE(zbtest::Eventually([&] { return core.QueuedCount() == 1; }, kConnectTimeMs));
    EXPECT_EQ(core.ProcessData(-1), 0);
    ASSERT_EQ(core.GetMyAppId(id), 0);
    EXPECT_EQ(id, 1);
}

TEST_F(ClientWithService, RequestsAnswerNotConnectedBadArgumentNoReplyOrTheValues)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    {
        // Not connected comes first, even for null outputs.
        auto unconnected = UnconnectedCore();
        EXPECT_EQ(unconnected->GetSoftwareVersion(nullptr, nullptr, nullptr, nullptr),
                  CZBSDKInternal::RESULT_NOT_CONNECTED);
        unconnected->SendFlushMessage();
    }

    auto service = Start();
    ASSERT_NE(zbtest::DiscoverServicePort(kConnectTimeMs), 0) << Log();
    CZBSDKInternal core(2);
    ASSERT_TRUE(core.IsConnected());
    int major = 0, minor = 0, build = 0;
    EXPECT_EQ(core.GetSoftwareVersion(&major, &minor, &build, nullptr), CZBSDKInternal::RESULT_BAD_ARGUMENT);
    ExpectVersionOfTheBuild(core);
    int id = -1;
    EXPECT_EQ(core.GetMyAppId(id), 0);
    EXPECT_GE(id, 1);
    core.SendFlushMessage();

    // A service that cannot answer: no reply within the time, the outputs zeroed.
    ASSERT_TRUE(service->Pause(5000));
    const uint64_t asked = MonotonicClock::Milliseconds();
    int revision = -1;
    EXPECT_EQ(core.GetSoftwareVersion(&major, &minor, &build, &revision), CZBSDKInternal::RESULT_NO_REPLY);
    EXPECT_GE(MonotonicClock::Milliseconds() - asked, CZBSDKInternal::BLOCKING_TIMEOUT_MS);
    EXPECT_EQ(major | minor | build | revision, 0);
    service->Signal(SIGCONT);
}

}  // namespace
