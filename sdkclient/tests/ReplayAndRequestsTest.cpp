// What the client sends, and sends again after the service went away and came back, against a
// stand-in server that writes down each request (the real service does not serve these yet).

#include <gtest/gtest.h>

#include "ClientTestSupport.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"

using namespace sdkclienttest;

namespace {

constexpr int kReplayWaitMs = 20000;

class ClientRequests : public ::testing::Test {
protected:
    // Inside the namespace: the stand-in serving, and a core connected to it with its
    // re-registration message drained.
    void Prepare() { StartStandInAndConnectDrained(server, core, drainer); }
    std::vector<std::string> Requests(size_t count) { return server->WaitForRequests(count, kReplayWaitMs); }
    // The service goes and comes back: once the core has connected again, its re-registration
    // message waits and nothing was sent yet.
    void Restart()
    {
        server->Stop();
        ASSERT_TRUE(zbtest::Eventually([&] { return !core->IsConnected(); }, kReplayWaitMs));
        // The loss itself, told as an empty board list.
        ASSERT_TRUE(zbtest::Eventually([&] { return core->QueuedCount() == 1; }, kReplayWaitMs));
        core->ProcessData(-1);
        server->ClearRequests();
        server->Start();
        ASSERT_TRUE(zbtest::Eventually([&] { return core->QueuedCount() == 1; }, kReplayWaitMs))
            << "connected " << core->IsConnected() << ", queued " << core->QueuedCount() << ", registrations "
            << server->Registrations();
        EXPECT_TRUE(server->Requests().empty());
    }

    DrainingHandler drainer;
    std::unique_ptr<RecordingSdkServer> server;
    std::unique_ptr<CZBSDKInternal> core;
};

TEST_F(ClientRequests, AfterARestartTheStateIsSentAgainInAttachOrderAtTheNextProcessData)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    CZBSDKWnd first(0x100), second(0x200);
    ASSERT_EQ(core->SetMarkerApp(true), 0);
    ASSERT_EQ(core->SendMultiPointContacts(true), 0);
    ASSERT_EQ(core->AttachHWND(first, true), 0);
    ASSERT_EQ(core->SendGestures(first, 3, -1), 0);
    ASSERT_EQ(core->SendMouseEvents(first, 1, 0x0203), 0);
    ASSERT_EQ(core->AttachHWND(second, false), 0);
    ASSERT_EQ(core->SendGestures(second, 5, 2), 0);
    ASSERT_EQ(core->SendGestures(second, 6, 2), 0);  // replaces the flag for board 2
    ASSERT_EQ(core->SendMouseEvents(second, 2, -1), 0);
    ASSERT_EQ(core->AttachProcess(4242, true), 0);
    ASSERT_EQ(core->SendRegisterDataMonitor(), 0);
    const std::vector<std::string> sent{"144 1",        "284 1",    "14 256 1", "295 256 3 -1",
                                        "21 256 1 3",   "14 512 0", "295 512 5 2", "295 512 6 2",
                                        "21 512 2 -1",  "283 4242 1", "92"};
    EXPECT_EQ(Requests(sent.size()), sent);

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(core->IsConnected());
    // The server counts the registration on its own thread, maybe after the client sees it done.
    EXPECT_TRUE(zbtest::Eventually([&] { return server->Registrations() == 2; }, kReplayWaitMs));
    EXPECT_EQ(core->ProcessData(-1), 0);
    const std::vector<std::string> replayed{"284 1",        "144 1",    "14 256 1",    "295 256 3 -1",
                                            "21 256 1 3",   "14 512 0", "295 512 6 2", "21 512 2 -1",
                                            "283 4242 1", "92"};
    EXPECT_EQ(Requests(replayed.size()), replayed);
}

TEST_F(ClientRequests, AServiceThatStartedBeforeTheConnectionBrokeIsFoundAfterwards)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    // Its announcement goes out while the client is connected and not listening for one.
    RecordingSdkServer other;
    other.SetBoardList({});
    other.Start();
    server->Stop();
    // The loss, told as an empty board list, then the re-registration message.
    ASSERT_TRUE(zbtest::Eventually([&] { return core->QueuedCount() == 2; }, kReplayWaitMs))
        << "connected " << core->IsConnected() << ", queued " << core->QueuedCount();
    EXPECT_TRUE(core->IsConnected());
    EXPECT_TRUE(zbtest::Eventually([&] { return other.Registrations() == 1; }, kReplayWaitMs));
}

TEST_F(ClientRequests, DetachedWindowsAndProcessesAreNotReplayed)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    CZBSDKWnd window(0x300), never(0x400);
    core->AttachHWND(window, false);
    core->AttachHWND(window, false);
    core->AttachProcess(7, false);
    core->DetachWnd(window);
    core->DetachWnd(never);  // still sent
    core->DetachProcess(7, false);
    core->DetachProcess(0, true);  // only empties the main window
    EXPECT_TRUE(core->GetMainWnd().IsEmpty());
    const std::vector<std::string> sent{"14 768 0", "14 768 0", "283 7 0", "26 768", "26 1024", "282 7"};
    EXPECT_EQ(Requests(sent.size()), sent);

    ASSERT_NO_FATAL_FAILURE(Restart());
    core->ProcessData(-1);
    // One of the two entries is left.
    EXPECT_EQ(Requests(1), std::vector<std::string>{"14 768 0"});
}

TEST_F(ClientRequests, RawInputGoesInChunksOfFourWithTheirCountCodes)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const unsigned char bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    struct Case {
        int length;
        bool unblock;
        std::vector<std::string> sent;
    } cases[] = {
        {8, true, {"128 2 1 2 3 4 6", "128 2 5 6 7 8 6", "128 2 0 0 0 0 2", "128 2 0 0 0 0 1"}},
        {0, false, {"128 2 0 0 0 0 2"}},
        {0, true, {"128 2 0 0 0 0 2", "128 2 0 0 0 0 1"}},
        {1, false, {"128 2 1 0 0 0 3"}},
        {6, false, {"128 2 1 2 3 4 6", "128 2 5 6 0 0 4"}},
        {11, false, {"128 2 1 2 3 4 6", "128 2 5 6 7 8 6", "128 2 9 10 11 0 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        server->ClearRequests();
        EXPECT_EQ(core->SendRawInputSP2(2, bytes, c.length, c.unblock), 0);
        EXPECT_EQ(Requests(c.sent.size()), c.sent);
    }
    // No bytes to read from: an empty block.
    server->ClearRequests();
    EXPECT_EQ(core->SendRawInputSP2(2, nullptr, 8, false), 0);
    EXPECT_EQ(core->SendRawInputSP2(2, bytes, -4, false), 0);
    EXPECT_EQ(Requests(2), (std::vector<std::string>{"128 2 0 0 0 0 2", "128 2 0 0 0 0 2"}));
}

TEST_F(ClientRequests, NothingIsSentWhileNotConnectedButWindowsAndSubscriptionsAreKept)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    auto unconnected = UnconnectedCore();
    CZBSDKWnd window(0x500);
    EXPECT_EQ(unconnected->AttachHWND(window, true), 0);
    EXPECT_EQ(unconnected->SendGestures(window, 4, 1), CZBSDKInternal::RESULT_NOT_CONNECTED);
    EXPECT_EQ(unconnected->SendMouseEvents(window, 1, -1), CZBSDKInternal::RESULT_NOT_CONNECTED);
    EXPECT_EQ(unconnected->SetMarkerApp(false), CZBSDKInternal::RESULT_NOT_CONNECTED);
    EXPECT_EQ(unconnected->SendMultiPointContacts(true), CZBSDKInternal::RESULT_NOT_CONNECTED);
    const unsigned char byte = 1;
    EXPECT_EQ(unconnected->SendRawInputSP2(1, &byte, 1, true), CZBSDKInternal::RESULT_NOT_CONNECTED);
    EXPECT_EQ(unconnected->GetMainWnd(), window);
}

}  // namespace
