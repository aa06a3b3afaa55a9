// The incoming message queue on its own: delivery order and turns, answers to blocking requests,
// caps, and stopping. Events are queued here directly, as socket I/O threads and requesting threads do.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "CBufferBudget.h"
#include "CIncomingMessageQueue.h"
#include "CMessageUtils.h"
#include "ConnectionTestSupport.h"
#include "Eventually.h"
#include "MessagingTestDoubles.h"
#include "MonotonicClock.h"

namespace {

// Keeps what every object received, in one list for all of them.
class SharedLog {
public:
    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.push_back(entry);
    }
    std::vector<std::string> Entries()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_entries;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_entries;
};

class LoggingObject : public CConnectedObjectBase {
public:
    LoggingObject(SharedLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnMessageReceived(MessageBufferIntf* buffer) override
    {
        char* data = nullptr;
        unsigned long size = 0;
        buffer->GetInternalBuffer(&data, &size);
        m_log.Add(m_name + ":" + std::string(data, size));
    }

private:
    SharedLog& m_log;
    std::string m_name;
};

// The answer message for `request`, with message id `id`.
CSmartPointer<MessageBufferIntf> AnswerTo(TestRequest& request, int id, const std::string& content = "")
{
    return BufferOf(BigEndian32(static_cast<uint32_t>(id)) + std::string(1, '\x03') +
                    BigEndian32(static_cast<uint32_t>(request.GetBlockingID())) + content);
}

// Whether the request holds an answer now.
CSmartPointer<MessageBufferIntf> AnswerOf(TestRequest& request)
{
    CSmartPointer<MessageBufferIntf> response;
    request.GetResponse(&response, 0);
    return response;
}

// Waits until everything queued so far has been delivered: a marker message for `object`
// comes through last.
bool Drain(CIncomingMessageQueue& queue, RecordingObject& object)
{
    const size_t before = object.Messages().size();
    queue.OnReceivedMessage(&object, BufferOf("marker"));
    return object.WaitForMessages(before + 1);
}

// A socket that only counts the queue's requests to read again.
class HeldSocket : public MessagingSocketIntf {
public:
    void SetConnectedObject(ConnectedObjectIntf*) override {}
    void SetEventQueue(CIncomingMessageQueueIntf*) override {}
    CSocketEvent* GetSocketEvent() override { return nullptr; }
    int GetNativeSocket() override { return -1; }
    int ReadMoreData() override { return 0; }
    int SendMoreData(MessageBufferIntf*) override { return 0; }
    void QueueOutgoing(MessageBufferIntf*) override {}
    void OnClosed() override {}
    bool ReadFully(char*, unsigned long, unsigned long) override { return false; }
    bool WriteFully(const char*, unsigned long, unsigned long) override { return false; }
    void ResumeReading() override { ++resumes; }

    std::atomic<int> resumes{0};
};

// Counts the messages it is handed.
class CountingObject : public CConnectedObjectBase {
public:
    void OnMessageReceived(MessageBufferIntf*) override { delivered.fetch_add(1); }
    std::atomic<int> delivered{0};
};

// Waits without sleeping until the object has had `count` messages; false after 10 s.
bool SpinUntilDelivered(CountingObject& object, int count)
{
    const uint64_t ceiling = MonotonicClock::Nanoseconds() + 10000000000ull;
    while (object.delivered != count) {
        if (MonotonicClock::Nanoseconds() >= ceiling)
            return false;
        sched_yield();
    }
    return true;
}

// Lets `ns` pass without sleeping, giving the processor to any thread that waits for it.
void YieldFor(uint64_t ns)
{
    for (const uint64_t until = MonotonicClock::Nanoseconds() + ns; MonotonicClock::Nanoseconds() < until;)
        sched_yield();
}

}  // namespace

TEST(CIncomingMessageQueue, DeliversInArrivalOrderAcrossConnections)
{
    SharedLog log;
    CSmartPointer<LoggingObject> a(new LoggingObject(log, "a")), b(new LoggingObject(log, "b"));
    CIncomingMessageQueue queue(nullptr);
    queue.Start();
    queue.OnReceivedMessage(a, BufferOf("1"));
    queue.OnReceivedMessage(b, BufferOf("2"));
    queue.OnReceivedMessage(a, BufferOf("3"));
    queue.OnReceivedMessage(nullptr, BufferOf("ignored"));
    queue.OnReceivedMessage(b, nullptr);
    // (Connections take turns: a third connection's message may come before "a:3".)
    ASSERT_TRUE(zbtest::Eventually([&] { return log.Entries().size() >= 3; }, 10000));
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"a:1", "b:2", "a:3"}));
}

TEST(CIncomingMessageQueue, AnswersGoOnlyToTheRequestsTheyMatch)
{
    CSmartPointer<RecordingObject> object(new RecordingObject);
    CIncomingMessageQueue queue(nullptr);
    queue.Start();
    CSmartPointer<TestRequest> first(new TestRequest(1)), twin(new TestRequest(2)), other(new TestRequest(3));
    twin->SetBlockingID(first->GetBlockingID());
    queue.MonitorBlockingRequest(first);
    queue.MonitorBlockingRequest(twin);
    queue.MonitorBlockingRequest(other);

    // The wrong response id reaches nobody.
    queue.OnReceivedMessage(object, AnswerTo(*first, TestRequest::kResponseID + 1));
    ASSERT_TRUE(Drain(queue, *object));
    EXPECT_FALSE(AnswerOf(*first));
    EXPECT_FALSE(AnswerOf(*twin));

    // Two requests with the same blocking and response ids both get the answer; the third none.
    queue.OnReceivedMessage(object, AnswerTo(*first, TestRequest::kResponseID, "x"));
    ASSERT_TRUE(Drain(queue, *object));
    EXPECT_TRUE(AnswerOf(*first));
    EXPECT_TRUE(AnswerOf(*twin));
    EXPECT_FALSE(AnswerOf(*other));

    // Once cleared, an answer is dropped.
    queue.ClearBlockingRequest(other);
    queue.OnReceivedMessage(object, AnswerTo(*other, TestRequest::kResponseID));
    ASSERT_TRUE(Drain(queue, *object));
    EXPECT_FALSE(AnswerOf(*other));
    EXPECT_EQ(object->Messages(), (std::vector<std::string>(3, "marker")));
}

TEST(CIncomingMessageQueue, ABlockingRequestArrivingAtAServerIsDeliveredLikeAnyMessage)
{
    CSmartPointer<RecordingObject> stub(new RecordingObject);
    CIncomingMessageQueue queue(nullptr);
    queue.Start();
    CSmartPointer<TestRequest> request(new TestRequest(4));
    CSmartPointer<MessageBufferIntf> bytes;
    request->Serialize(&bytes);
    queue.OnReceivedMessage(stub, bytes);
    ASSERT_TRUE(stub->WaitForMessages(1));
    EXPECT_EQ(CMessageUtils::DecodeMessageID(BufferOf(stub->Messages()[0])), TestRequest::kRequestID);
}

TEST(CIncomingMessageQueue, StopEndsTheThreadWithinOneEventOfAFlood)
{
    // Thousands of messages wait; the tenth one's handler stops the queue: nothing after it runs.
    class Stopping : public RecordingObject {
    public:
        CIncomingMessageQueue* queue = nullptr;
        void OnMessageReceived(MessageBufferIntf* buffer) override
        {
            RecordingObject::OnMessageReceived(buffer);
            if (Messages().size() == 10)
                queue->Stop();
        }
    };
    CSmartPointer<Stopping> object(new Stopping);
    CSmartPointer<RecordingObject> other(new RecordingObject);
    CIncomingMessageQueue queue(nullptr);
    object->queue = &queue;
    for (int i = 0; i < 1000; ++i) {
        queue.OnReceivedMessage(object, BufferOf("flood"));
        queue.OnReceivedMessage(other, BufferOf("other"));
    }
    queue.Start();
    queue.Join();
    EXPECT_EQ(object->Messages().size(), 10u);
    EXPECT_EQ(other->Messages().size(), 9u);  // served in turn meanwhile
}

TEST(CIncomingMessageQueue, ProducersOnManyThreadsLoseNothingAsTheThreadSleepsAndWakesBetweenBursts)
{
    // Bursts with pauses far longer than the thread looks for more before it sleeps, so that its
    // falling asleep meets producers queueing on every side.
    constexpr int kProducers = 4, kBursts = 40, kPerBurst = 25;
    CIncomingMessageQueue queue(nullptr);
    queue.Start();
    std::vector<CSmartPointer<RecordingObject>> objects;
    for (int p = 0; p < kProducers; ++p)
        objects.emplace_back(new RecordingObject);
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&queue, &objects, p] {
            for (int b = 0, n = 0; b < kBursts; ++b) {
                for (int i = 0; i < kPerBurst; ++i, ++n)
                    queue.OnReceivedMessage(objects[p], BufferOf(std::to_string(n)));
                std::this_thread::sleep_for(std::chrono::microseconds(200 + 300 * p));
            }
        });
    for (std::thread& producer : producers)
        producer.join();
    std::vector<std::string> expected;
    for (int n = 0; n < kBursts * kPerBurst; ++n)
        expected.push_back(std::to_string(n));
    for (CSmartPointer<RecordingObject>& object : objects) {
        ASSERT_TRUE(object->WaitForMessages(expected.size(), 30000));
        EXPECT_EQ(object->Messages(), expected);
    }
}

TEST(CIncomingMessageQueue, AMessageQueuedAsTheThreadGivesUpLookingForMoreStillWakesIt)
{
    // One message at a time, each queued a little before or after the moment the thread, done
    // with the one before, stops looking for more and falls asleep: each is delivered alone.
    CSmartPointer<CountingObject> object(new CountingObject);
    CIncomingMessageQueue queue(nullptr);
    queue.Start();
    constexpr int kMessages = 3000, kSteps = 300;
    const uint64_t linger = CIncomingMessageQueue::LINGER_NS;
    for (int i = 0; i < kMessages; ++i) {
        queue.OnReceivedMessage(object, BufferOf("m"));
        ASSERT_TRUE(SpinUntilDelivered(*object, i + 1)) << "message " << i << " was not delivered";
        // From half the look to twice it, in steps.
        YieldFor(linger / 2 + linger * 3 / 2 * (i % kSteps) / kSteps);
    }
}

TEST(CIncomingMessageQueue, AStopReachesTheThreadHoweverCloseToItsFallingAsleepItComes)
{
    // Each round: one message delivered, then a stop a little before or after the moment the
    // thread, done with it, stops looking for more and falls asleep. The thread must end each time.
    CSmartPointer<CountingObject> object(new CountingObject);
    constexpr int kRounds = 1000;
    const uint64_t linger = CIncomingMessageQueue::LINGER_NS;
    for (int i = 0; i < kRounds; ++i) {
        CIncomingMessageQueue queue(nullptr);
        queue.Start();
        queue.OnReceivedMessage(object, BufferOf("m"));
        ASSERT_TRUE(SpinUntilDelivered(*object, i + 1)) << "round " << i << ": the message was not delivered";
        // From at once to three times the look, in steps.
        YieldFor(linger * 3 * (i % 100) / 100);
        std::future<void> stopped = std::async(std::launch::async, [&queue] {
            queue.Stop();
            queue.Join();
        });
        if (stopped.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "round " << i << ": the stop did not end the thread";
            queue.OnReceivedMessage(object, BufferOf("rescue"));  // wakes it, so the round can end
            stopped.wait();
            return;
        }
    }
}

TEST(CIncomingMessageQueue, ThreadLooksForMoreOnlyBrieflyAndThenSleeps)
{
    CSmartPointer<RecordingObject> object(new RecordingObject);
    CIncomingMessageQueue queue(nullptr);
    queue.Start();
    queue.OnReceivedMessage(object, BufferOf("one"));
    ASSERT_TRUE(object->WaitForMessages(1));
    // Nothing more comes: the thread costs (next to) nothing while it waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double before = ProcessCpuMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(ProcessCpuMilliseconds() - before, 20.0);
    queue.OnReceivedMessage(object, BufferOf("two"));
    ASSERT_TRUE(object->WaitForMessages(2));
}

TEST(CIncomingMessageQueue, ConnectionsAreServedInTurnSoABacklogDelaysNobodyElse)
{
    SharedLog log;
    CSmartPointer<LoggingObject> busy(new LoggingObject(log, "busy")), quiet(new LoggingObject(log, "quiet"));
    CIncomingMessageQueue queue(nullptr);
    for (int i = 0; i < 500; ++i)
        queue.OnReceivedMessage(busy, BufferOf(std::to_string(i)));
    queue.OnReceivedMessage(quiet, BufferOf("a"));
    queue.OnReceivedMessage(quiet, BufferOf("b"));
    queue.Start();
    ASSERT_TRUE(zbtest::Eventually([&] { return log.Entries().size() == 502; }, 10000));
    const std::vector<std::string> entries = log.Entries();
    // Each connection keeps its own order; the quiet one's messages come in the first turns.
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 4),
              (std::vector<std::string>{"busy:0", "quiet:a", "busy:1", "quiet:b"}));
    EXPECT_EQ(entries.back(), "busy:499");
}

TEST(CIncomingMessageQueue, ALaneAtItsCapHoldsItsSocketUntilItHasDrainedAndLosesNothing)
{
    CapturingLogger logger;
    const std::string big(CIncomingMessageQueue::MAX_LANE_BYTES, 'x');
    struct Case {
        const char* name;
        std::vector<std::string> messages;
        size_t takenBeforeHold;  // messages accepted with room left
    } cases[] = {
        {"count", std::vector<std::string>(CIncomingMessageQueue::MAX_LANE_MESSAGES + 5, "m"),
         CIncomingMessageQueue::MAX_LANE_MESSAGES - 1},
        {"bytes", {"a", big, "m", "n"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSmartPointer<HeldSocket> socket(new HeldSocket);
        CSmartPointer<RecordingObject> flooder(new RecordingObject), other(new RecordingObject);
        flooder->SetConnectionState(nullptr, nullptr, socket);
        CIncomingMessageQueue queue(nullptr);
        std::vector<bool> room;
        for (const std::string& message : c.messages)
            room.push_back(queue.OnReceivedMessage(flooder, BufferOf(message)));
        std::vector<bool> expected(c.messages.size(), false);
        std::fill(expected.begin(), expected.begin() + c.takenBeforeHold, true);
        EXPECT_EQ(room, expected);
        EXPECT_TRUE(queue.OnReceivedMessage(other, BufferOf("served")));
        EXPECT_EQ(socket->resumes, 0);

        queue.Start();
        ASSERT_TRUE(other->WaitForMessages(1));
        ASSERT_TRUE(flooder->WaitForMessages(c.messages.size()));
        EXPECT_EQ(flooder->Messages(), c.messages);  // every one, in order
        EXPECT_TRUE(zbtest::Eventually([&] { return socket->resumes == 1; }, 10000));
        EXPECT_TRUE(zbtest::Eventually([] { return CBufferBudget::GetUsed() == 0; }, 10000));
        EXPECT_TRUE(logger.Lines().empty());
        flooder->SetConnectionState(nullptr, nullptr, nullptr);
    }
}

TEST(CIncomingMessageQueue, ALaneWithoutRoomInTheProcessBudgetIsHeldTooAndStillDelivered)
{
    const size_t limit = CBufferBudget::GetLimit();
    CBufferBudget::SetLimit(1000);
    CSmartPointer<HeldSocket> socket(new HeldSocket);
    CSmartPointer<RecordingObject> first(new RecordingObject), second(new RecordingObject);
    second->SetConnectionState(nullptr, nullptr, socket);
    {
        CIncomingMessageQueue queue(nullptr);
        EXPECT_TRUE(queue.OnReceivedMessage(first, BufferOf(std::string(600, 'a'))));
        EXPECT_FALSE(queue.OnReceivedMessage(second, BufferOf(std::string(600, 'b'))));  // no room left
        EXPECT_EQ(CBufferBudget::GetUsed(), 600u);
        queue.Start();
        ASSERT_TRUE(second->WaitForMessages(1));
        EXPECT_TRUE(zbtest::Eventually([&] { return socket->resumes == 1; }, 10000));
        EXPECT_TRUE(zbtest::Eventually([] { return CBufferBudget::GetUsed() == 0; }, 10000));
    }
    CBufferBudget::SetLimit(limit);
    EXPECT_EQ(first->Messages().size(), 1u);
    second->SetConnectionState(nullptr, nullptr, nullptr);
}

TEST(CIncomingMessageQueue, EventsLeftAtDestructionAreDiscardedAndReleased)
{
    static std::atomic<int> destroyed{0};
    class Counted : public RecordingObject {
    public:
        ~Counted() override { ++destroyed; }
    };
    CSmartPointer<Counted> object(new Counted);
    {
        CIncomingMessageQueue queue(nullptr);  // never started: nothing runs
        queue.OnReceivedMessage(object, BufferOf("never delivered"));
        object = nullptr;
        EXPECT_EQ(destroyed, 0);  // the queued event holds it
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(CIncomingMessageQueue, GroupsOfTwoConnectionsInterleavedKeepEachOrderAndTheirAnswersGoToTheirRequests)
{
    SharedLog log;
    CSmartPointer<LoggingObject> a(new LoggingObject(log, "a")), b(new LoggingObject(log, "b"));
    CIncomingMessageQueue queue(nullptr);
    CSmartPointer<TestRequest> request(new TestRequest(1));
    queue.MonitorBlockingRequest(request);
    queue.Start();
    constexpr int kGroups = 20, kGroup = 64;
    for (int g = 0; g < kGroups; ++g)
        for (LoggingObject* object : {static_cast<LoggingObject*>(a), static_cast<LoggingObject*>(b)}) {
            std::vector<CSmartPointer<MessageBufferIntf>> group;
            for (int i = 0; i < kGroup; ++i)
                group.push_back(BufferOf(std::to_string(g * kGroup + i)));
            if (object == b && g == kGroups / 2)
                group.insert(group.begin() + kGroup / 2, AnswerTo(*request, TestRequest::kResponseID, "answer"));
            EXPECT_TRUE(queue.OnReceivedMessages(object, group.data(), group.size()));
        }
    ASSERT_TRUE(zbtest::Eventually([&] { return log.Entries().size() >= 2u * kGroups * kGroup; }, 10000));
    int next[2] = {0, 0};
    for (const std::string& entry : log.Entries()) {
        const int which = entry[0] == 'a' ? 0 : 1;
        ASSERT_EQ(entry.substr(2), std::to_string(next[which])) << entry;
        ++next[which];
    }
    EXPECT_EQ(next[0], kGroups * kGroup);
    EXPECT_EQ(next[1], kGroups * kGroup);
    ASSERT_TRUE(AnswerOf(*request));
    queue.ClearBlockingRequest(request);
}

TEST(CIncomingMessageQueue, AnObjectIsHeldWhileItsMessagesWaitAndReleasedOnceTheyAreDelivered)
{
    static std::atomic<int> deliveredAtDestruction{-1};
    class SlowCounted : public CountingObject {
    public:
        void OnMessageReceived(MessageBufferIntf* buffer) override
        {
            if (delivered == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            CountingObject::OnMessageReceived(buffer);
        }
        ~SlowCounted() override { deliveredAtDestruction = delivered.load(); }
    };
    CIncomingMessageQueue queue(nullptr);
    queue.Start();
    CSmartPointer<SlowCounted> object(new SlowCounted);
    std::vector<CSmartPointer<MessageBufferIntf>> group;
    for (int i = 0; i < 50; ++i)
        group.push_back(BufferOf("m"));
    queue.OnReceivedMessages(object, group.data(), group.size());
    object = nullptr;  // the queue's lane holds it now
    ASSERT_TRUE(zbtest::Eventually([] { return deliveredAtDestruction.load() != -1; }, 10000));
    EXPECT_EQ(deliveredAtDestruction.load(), 50);
}
