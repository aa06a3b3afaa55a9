#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CAsyncMessageBase.h"
#include "CBlockingRequestMessageBase.h"
#include "CBlockingResponseMessageBase.h"
#include "CRegistrationMessage.h"
#include "CThreadBase.h"
#include "MessageBytes.h"
#include "MessagingTestDoubles.h"
#include "MonotonicClock.h"

namespace {

template <class Base>
class EmptyMessage : public Base {
public:
    using Base::Base;
    unsigned long GetContentSize() override { return 0; }
    void SerializeContent(char**) override {}
    bool DeserializeContent(char**) override { return true; }
};

using EmptyRequest = EmptyMessage<CBlockingRequestMessageBase>;
using EmptyResponse = EmptyMessage<CBlockingResponseMessageBase>;

}  // namespace

TEST(Messages, HeadersAndSizesFollowTheKind)
{
    EmptyMessage<CAsyncMessageBase> async(9);
    EmptyResponse response(9, 0x01020304);
    CSmartPointer<CRegistrationMessage> registration(new CRegistrationMessage(7));
    EXPECT_EQ(ToHex(zbtest::MessageBytes(async)), "0000000901");
    EXPECT_EQ(ToHex(zbtest::MessageBytes(response)), "000000090301020304");
    EXPECT_EQ(ToHex(zbtest::MessageBytes(*registration)), "000000010100000007");
    EmptyRequest request(6, 9);
    EXPECT_EQ(request.GetMessageSize(), 9u);
    EXPECT_EQ(zbtest::MessageBytes(request).substr(0, 5), FromHex("0000000602"));
}

TEST(Messages, ReadingChecksIdKindAndLength)
{
    struct Case {
        const char* name;
        const char* hex;
        bool accepted;
    };
    const Case cases[] = {
        {"registration", "000000010100000007", true},
        {"other id", "000000020100000007", false},
        {"blocking kind", "000000010200000007", false},
        {"content cut short", "000000010100000", false},
        {"header cut short", "00000001", false},
    };
    for (const Case& c : cases) {
        CRegistrationMessage message(0);
        EXPECT_EQ(message.Deserialize(BufferOf(FromHex(c.hex))), c.accepted) << c.name;
        EXPECT_EQ(message.GetRegistrationID(), c.accepted ? 7 : 0) << c.name;
    }
    EXPECT_FALSE(CRegistrationMessage(0).Deserialize(nullptr));

    EmptyResponse response(9, 0);
    EXPECT_FALSE(response.Deserialize(BufferOf(FromHex("000000090100000005"))));  // kind 1
    EXPECT_TRUE(response.Deserialize(BufferOf(FromHex("000000090300000005"))));
    EXPECT_EQ(response.GetBlockingID(), 5u);
}

TEST(Messages, RequestsAliveTogetherHaveDistinctNonZeroBlockingIds)
{
    std::set<unsigned long> ids;
    std::vector<std::unique_ptr<EmptyRequest>> requests;
    for (int i = 0; i < 100; ++i) {
        requests.emplace_back(new EmptyRequest(6, 7));
        EXPECT_NE(requests.back()->GetBlockingID(), 0u);
        ids.insert(requests.back()->GetBlockingID());
    }
    EXPECT_EQ(ids.size(), 100u);
}

TEST(Messages, ResponseWaitEndsWithTheAnswerOrTheTimeOut)
{
    CSmartPointer<EmptyRequest> request(new EmptyRequest(6, 7));
    CSmartPointer<MessageBufferIntf> answer = BufferOf("x");
    CSmartPointer<MessageBufferIntf> response = BufferOf("stale");
    request->GetResponse(&response, 0);
    EXPECT_FALSE(response);

    std::thread deliverer([&] { request->SetResponse(answer); });
    request->GetResponse(&response, 5000);
    deliverer.join();
    EXPECT_EQ(static_cast<MessageBufferIntf*>(response), static_cast<MessageBufferIntf*>(answer));
    request->GetResponse(&response, 0);  // manual reset: the same answer again
    EXPECT_EQ(static_cast<MessageBufferIntf*>(response), static_cast<MessageBufferIntf*>(answer));
}

TEST(Messages, AResponseWaitWithoutLimitEndsWithTheAnswer)
{
    // 0xFFFFFFFF and every longer time-out wait without limit.
    for (unsigned long timeoutMs : {CThreadBase::WAIT_INFINITE, 1ul << 50, ~0ul}) {
        SCOPED_TRACE(timeoutMs);
        CSmartPointer<EmptyRequest> request(new EmptyRequest(6, 7));
        CSmartPointer<MessageBufferIntf> answer = BufferOf("x"), response;
        std::thread deliverer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the waiter sleeps by then
            request->SetResponse(answer);
        });
        request->GetResponse(&response, timeoutMs);
        deliverer.join();
        EXPECT_EQ(static_cast<MessageBufferIntf*>(response), static_cast<MessageBufferIntf*>(answer));
    }
}

TEST(Messages, ATimeOutIsKeptWhetherOrNotTheWaiterLookedForTheAnswerFirst)
{
    // Run in this order on one thread: whether a wait looks before it sleeps depends on how soon
    // the answer to this thread's wait before came.
    struct Case {
        const char* name;
        int answerAfterMs;  // -1: never; 0: before the wait begins
        unsigned long timeoutMs;
    };
    const Case cases[] = {
        {"answered before the wait", 0, 5000},
        {"unanswered after an answer at once (it looks first)", -1, 40},
        {"unanswered after a time-out (it sleeps at once)", -1, 40},
        {"answered late after a time-out", 15, 5000},
        {"answered before the wait again", 0, 5000},
        {"unanswered, a short time-out after an answer at once", -1, 2},
        {"unanswered, no time at all", -1, 0},
    };
    CSmartPointer<MessageBufferIntf> answer = BufferOf("x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSmartPointer<EmptyRequest> request(new EmptyRequest(6, 7));
        if (c.answerAfterMs == 0)
            request->SetResponse(answer);
        std::thread deliverer([&] {
            if (c.answerAfterMs <= 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(c.answerAfterMs));
            request->SetResponse(answer);
        });
        CSmartPointer<MessageBufferIntf> response = BufferOf("stale");
        const auto start = std::chrono::steady_clock::now();
        request->GetResponse(&response, c.timeoutMs);
        const auto waitedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        deliverer.join();
        if (c.answerAfterMs < 0) {
            EXPECT_FALSE(response);
            EXPECT_GE(waitedMs, static_cast<long>(c.timeoutMs));
        } else {
            EXPECT_EQ(static_cast<MessageBufferIntf*>(response), static_cast<MessageBufferIntf*>(answer));
        }
        // Never much past the time-out, nor past the answer.
        EXPECT_LT(waitedMs, static_cast<long>(std::min<unsigned long>(c.timeoutMs, 5000)) + 2000);
    }
}

namespace {

// The calling thread's processor time, in microseconds.
double ThreadCpuMicroseconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// The waiting thread's processor time of one wait, in microseconds, ended by another thread `delay`
// after the wait began. `wait` waits; `end` ends the wait.
template <typename Wait, typename End>
double WaiterCpuOfOneWait(std::chrono::microseconds delay, Wait wait, End end)
{
    std::thread ender([&] {
        std::this_thread::sleep_for(delay);
        end();
    });
    const double before = ThreadCpuMicroseconds();
    wait();
    const double spent = ThreadCpuMicroseconds() - before;
    ender.join();
    return spent;
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

// Looking for the answer before sleeping saves the wake-up of an answer that comes at once; one
// that comes later must not cost the waiter more processor than the wake-up it would have saved.
// Against a bare condition-variable wait with the same deadline, woken the same way, in the same run.
TEST(Messages, WaitingForALateAnswerCostsTheWaiterLittleMoreThanABareWakeUp)
{
    // The two kinds of wait take turns and are compared by their medians, so that a load which
    // comes and goes on the machine weighs on both alike and a preempted wait does not count.
    constexpr int kRounds = 100;
    for (int delayUs : {300, 1000, 3000}) {
        SCOPED_TRACE(std::to_string(delayUs) + " us");
        const std::chrono::microseconds delay(delayUs);
        std::mutex lock;
        std::condition_variable woken;
        bool ended = false;
        CSmartPointer<MessageBufferIntf> answer = BufferOf("x");
        std::vector<double> bare, request;
        int answered = 0;
        for (int i = 0; i < kRounds; ++i) {
            ended = false;
            bare.push_back(WaiterCpuOfOneWait(
                delay,
                [&] {
                    // With a deadline, as a request waits.
                    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(5000);
                    std::unique_lock<std::mutex> guard(lock);
                    woken.wait_until(guard, deadline, [&] { return ended; });
                },
                [&] {
                    {
                        std::lock_guard<std::mutex> guard(lock);
                        ended = true;
                    }
                    woken.notify_all();
                }));
            CSmartPointer<EmptyRequest> waiting(new EmptyRequest(6, 7));
            request.push_back(WaiterCpuOfOneWait(
                delay,
                [&] {
                    CSmartPointer<MessageBufferIntf> response;
                    waiting->GetResponse(&response, 5000);
                    answered += response ? 1 : 0;
                },
                [&] { waiting->SetResponse(answer); }));
        }
        EXPECT_EQ(answered, kRounds);
        // The look lasts CThreadBase::LINGER_NS; the room is for the request's own steps.
        const double bareUs = Median(bare), requestUs = Median(request);
        EXPECT_LT(requestUs, 2 * bareUs + 10) << "per wait: request " << requestUs << " us, bare wake-up " << bareUs << " us";
    }
}

// An answer that comes while the waiter still looks is found without the waiter falling asleep:
// it makes no voluntary context switch (a sleep; a yield is none). Judged on the rounds whose
// answer came well within the look, as did the one before (else the waiter rightly does not look):
// on a busy machine the answerer is not always running in time.
TEST(Messages, AnAnswerThatComesAtOnceIsFoundWithoutTheWaiterSleeping)
{
    constexpr int kJudged = 200, kMostRounds = 5000, kFewestJudged = 20;
    const uint64_t soon = CBlockingRequestMessageBase::LINGER_NS * 3 / 5;
    std::atomic<EmptyRequest*> pending{nullptr};
    std::atomic<uint64_t> answeredNs{0};
    std::atomic<bool> finished{false};
    CSmartPointer<MessageBufferIntf> answer = BufferOf("x");
    std::thread answerer([&] {
        while (!finished.load()) {
            if (EmptyRequest* request = pending.exchange(nullptr)) {
                // A moment later, so that the waiter is waiting already.
                for (const uint64_t until = MonotonicClock::Nanoseconds() + 1000; MonotonicClock::Nanoseconds() < until;) {
                }
                answeredNs.store(MonotonicClock::Nanoseconds());
                request->SetResponse(answer);
                request->ReleaseReference();
            } else
                sched_yield();
        }
    });
    int rounds = 0, answered = 0, judged = 0, sleptJudged = 0;
    bool lastCameSoon = false;  // whatever this thread awaited before is not known here
    const uint64_t ceilingNs = MonotonicClock::Nanoseconds() + 3000000000ull;
    for (; rounds < kMostRounds && judged < kJudged && MonotonicClock::Nanoseconds() < ceilingNs; ++rounds) {
        CSmartPointer<EmptyRequest> request(new EmptyRequest(6, 7));
        // The answerer holds a reference while it answers, as the incoming queue does: the
        // waiter may let go of the request as soon as it sees the answer.
        request->AddReference();
        CSmartPointer<MessageBufferIntf> response;
        rusage before{}, after{};
        getrusage(RUSAGE_THREAD, &before);
        const uint64_t startNs = MonotonicClock::Nanoseconds();
        pending.store(request);
        request->GetResponse(&response, 5000);
        getrusage(RUSAGE_THREAD, &after);
        answered += response ? 1 : 0;
        const bool cameSoon = answeredNs.load() <= startNs + soon;
        if (lastCameSoon && cameSoon) {
            ++judged;
            sleptJudged += after.ru_nvcsw > before.ru_nvcsw ? 1 : 0;
        }
        lastCameSoon = cameSoon;
    }
    finished.store(true);
    answerer.join();
    EXPECT_EQ(answered, rounds);
    EXPECT_LE(sleptJudged, judged / 10) << "slept in " << sleptJudged << " of " << judged
                                        << " requests whose answer came within the look";
    // Too few to judge when the machine is so busy that the answerer seldom runs in time.
    if (judged < kFewestJudged && !HasFailure())
        GTEST_SKIP() << "answers came within the look in only " << judged << " of " << rounds << " rounds";
}
