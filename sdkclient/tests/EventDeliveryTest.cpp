// The client's queue, its overflow rule, the drain and the routing of received messages to the
// program's handlers.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ClientTestSupport.h"
#include "NetNamespace.h"
#include "ZBSDKMessageIds.h"

using namespace sdkclienttest;

namespace {

constexpr int kBoardTest = ZBSDKMsg::BOARD_TEST;

CSmartPointer<MessageBufferIntf> BoardTestEvent(int code, int value)
{
    CSmartPointer<MessageIntf> message;
    CVariableIntMessage::Create(&message, kBoardTest, 2, code, value);
    return BufferOf(message);
}

// Records the test messages it receives and the thread they came on.
struct TestRecorder : CZBSDK2TestEventHandler {
    void OnBoardTestMsg(int code, int value) override
    {
        codes.push_back(code);
        values.push_back(value);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> codes;
    std::vector<int> values;
    std::vector<std::thread::id> threads;
};

struct TestRecorder3 : CZBSDK3TestEventHandler {
    void OnBoardTestMsg(int code, int) override { codes.push_back(code); }
    std::vector<int> codes;
};

// Answers OnMessageReceived as told and counts the calls.
struct Notified : CZBSDK2EventHandler {
    explicit Notified(bool drainsItself) : drainsItself(drainsItself) {}
    bool OnMessageReceived() override
    {
        ++calls;
        return drainsItself;
    }
    bool drainsItself;
    int calls = 0;
};

struct Notified3 : CZBSDK3MessageReceivedEventHandler {
    void OnMessageReceived() override { ++calls; }
    int calls = 0;
};

class EventDelivery : public ::testing::Test {
protected:
    // Inside the namespace: a core that never connects, whose queue the test drains itself.
    void Prepare()
    {
        core = UnconnectedCore();
        core->SetZBSDK2EventHandler(&drainer);
        core->SetZBSDK2TestEventHandler(&recorder);
    }
    void Receive(int count, int firstCode = 0)
    {
        for (int i = 0; i < count; ++i)
            core->OnMessageReceived(BoardTestEvent(firstCode + i, 0));
    }

    Notified drainer{true};
    TestRecorder recorder;
    std::unique_ptr<CZBSDKInternal> core;
};

TEST_F(EventDelivery, TheQueueKeeps4097AndTheNextMessageEmptiesItAndStaysAlone)
{
    RUN_INSIDE_NET_NAMESPACE();
    Prepare();
    Receive(4096);
    EXPECT_EQ(core->QueuedCount(), 4096u);
    Receive(1, 4096);
    EXPECT_EQ(core->QueuedCount(), 4097u);
    Receive(1, 5000);
    ASSERT_EQ(core->QueuedCount(), 1u);
    EXPECT_EQ(core->ProcessData(-1), 0);
    EXPECT_EQ(recorder.codes, std::vector<int>{5000});
    EXPECT_EQ(drainer.calls, 4098);
}

TEST_F(EventDelivery, ProcessDataHandlesAtMostTheCountAndAnswersWhatIsLeft)
{
    RUN_INSIDE_NET_NAMESPACE();
    Prepare();
    Receive(5);
    EXPECT_EQ(core->ProcessData(0), 0);
    EXPECT_EQ(core->QueuedCount(), 5u);
    EXPECT_TRUE(recorder.codes.empty());

    EXPECT_EQ(core->ProcessData(2), 3);
    EXPECT_EQ(recorder.codes, (std::vector<int>{0, 1}));
    EXPECT_EQ(core->ProcessData(1), 2);
    // A count beyond what waits runs the queue empty: 0.
    EXPECT_EQ(core->ProcessData(10), 0);
    EXPECT_EQ(recorder.codes, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(core->ProcessData(-1), 0);
}

TEST_F(EventDelivery, MessagesWithoutAnEntryOrThatDoNotDecodeAreTakenOutAndReachNobody)
{
    RUN_INSIDE_NET_NAMESPACE();
    Prepare();
    core->OnMessageReceived(EmptyEvent(4));
    core->OnMessageReceived(EmptyEvent(14));   // a request id: no entry
    core->OnMessageReceived(EmptyEvent(400));  // beyond the table
    core->OnMessageReceived(EmptyEvent(kBoardTest));  // too short for its class
    core->OnMessageReceived(BoardTestEvent(7, 8));
    EXPECT_EQ(core->ProcessData(-1), 0);
    EXPECT_EQ(core->QueuedCount(), 0u);
    EXPECT_EQ(recorder.codes, std::vector<int>{7});
    EXPECT_EQ(recorder.values, std::vector<int>{8});
}

TEST_F(EventDelivery, ADefaultEventHandlerHasEveryCallbackRunBeforeTheReceiveReturns)
{
    RUN_INSIDE_NET_NAMESPACE();
    Prepare();
    Notified immediate(false);
    core->SetZBSDK2EventHandler(&immediate);
    std::thread messaging([&] { Receive(3); });
    const std::thread::id messagingId = messaging.get_id();
    messaging.join();
    EXPECT_EQ(immediate.calls, 3);
    ASSERT_EQ(recorder.codes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(recorder.threads, std::vector<std::thread::id>(3, messagingId));
    EXPECT_EQ(core->QueuedCount(), 0u);

    // No handler at all: the same.
    core->SetZBSDK2EventHandler(nullptr);
    Receive(1, 3);
    EXPECT_EQ(recorder.codes.size(), 4u);
    EXPECT_EQ(core->QueuedCount(), 0u);
}

TEST_F(EventDelivery, AProgramThatDrainsItselfGetsNoCallbackBeforeItsProcessDataCall)
{
    RUN_INSIDE_NET_NAMESPACE();
    Prepare();
    Receive(2);
    EXPECT_EQ(drainer.calls, 2);
    EXPECT_TRUE(recorder.codes.empty());
    EXPECT_EQ(core->ProcessData(-1), 0);
    EXPECT_EQ(recorder.threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));

    // Without a version-2 event handler the version-3 one is told, and the core never drains.
    Notified3 told;
    core->SetZBSDK2EventHandler(nullptr);
    core->SetZBSDK3MessageReceivedEventHandler(&told);
    Receive(2, 10);
    EXPECT_EQ(told.calls, 2);
    EXPECT_EQ(core->QueuedCount(), 2u);
    EXPECT_EQ(recorder.codes.size(), 2u);
    // A version-2 event handler comes first: the version-3 one is not told.
    core->SetZBSDK2EventHandler(&drainer);
    Receive(1, 12);
    EXPECT_EQ(told.calls, 2);
}

TEST_F(EventDelivery, VersionThreeHandlersFollowTheSingleOneInOrderAndOneRemoveTakesEveryEntry)
{
    RUN_INSIDE_NET_NAMESPACE();
    Prepare();
    std::vector<std::string> order;
    struct Named : CZBSDK3TestEventHandler {
        Named(std::vector<std::string>& order, std::string name) : order(order), name(std::move(name)) {}
        void OnBoardTestMsg(int, int) override { order.push_back(name); }
        std::vector<std::string>& order;
        std::string name;
    } a(order, "a"), b(order, "b");
    struct Single : CZBSDK2TestEventHandler {
        explicit Single(std::vector<std::string>& order) : order(order) {}
        void OnBoardTestMsg(int, int) override { order.push_back("single"); }
        std::vector<std::string>& order;
    } single(order);
    core->SetZBSDK2TestEventHandler(&single);
    EXPECT_EQ(core->AddZBSDK3TestEventHandler(&a), 0);
    EXPECT_EQ(core->AddZBSDK3TestEventHandler(&b), 0);
    EXPECT_EQ(core->AddZBSDK3TestEventHandler(&a), 0);
    Receive(1);
    core->ProcessData(-1);
    EXPECT_EQ(order, (std::vector<std::string>{"single", "a", "b", "a"}));

    order.clear();
    EXPECT_EQ(core->RemoveZBSDK3TestEventHandler(&a), 0);
    core->SetZBSDK2TestEventHandler(nullptr);
    Receive(1);
    core->ProcessData(-1);
    EXPECT_EQ(order, std::vector<std::string>{"b"});
}

TEST_F(EventDelivery, AHandlerMayDrainAgainFromInsideACallback)
{
    RUN_INSIDE_NET_NAMESPACE();
    Prepare();
    struct Reentrant : CZBSDK2TestEventHandler {
        void OnBoardTestMsg(int code, int) override
        {
            codes.push_back(code);
            if (code == 0)
                core->ProcessData(1);
        }
        CZBSDKInternal* core = nullptr;
        std::vector<int> codes;
    } reentrant;
    reentrant.core = core.get();
    core->SetZBSDK2TestEventHandler(&reentrant);
    Receive(3);
    EXPECT_EQ(core->ProcessData(-1), 0);
    EXPECT_EQ(reentrant.codes, (std::vector<int>{0, 1, 2}));
}

TEST_F(EventDelivery, AHandlerTakenOffIsNotCalledOnceTheSetterReturns)
{
    RUN_INSIDE_NET_NAMESPACE();
    Prepare();
    // Held inside its call on the receiving thread until the test lets it go.
    struct Held : CZBSDK2EventHandler {
        bool OnMessageReceived() override
        {
            entered = true;
            while (!released)
                std::this_thread::yield();
            ++returned;
            return true;
        }
        std::atomic<bool> entered{false};
        std::atomic<bool> released{false};
        std::atomic<int> returned{0};
    } held;
    core->SetZBSDK2EventHandler(&held);
    std::thread receiving([&] { Receive(1); });
    while (!held.entered)
        std::this_thread::yield();
    std::atomic<bool> setterReturned{false};
    std::thread setting([&] {
        core->SetZBSDK2EventHandler(nullptr);
        setterReturned = true;
    });
    for (int i = 0; i < 50; ++i)
        std::this_thread::yield();
    EXPECT_FALSE(setterReturned) << "the setter returned while the old handler was still running";
    held.released = true;
    setting.join();
    receiving.join();
    EXPECT_EQ(held.returned, 1);
    Receive(1);
    EXPECT_EQ(held.returned, 1);
}

}  // namespace
