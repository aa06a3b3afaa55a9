#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "MonotonicClock.h"
#include "PollableEvent.h"
#include "PollWait.h"

TEST(PollableEvent, SetsAddUpToOneStateAndOneResetClearsIt)
{
    PollableEvent event;
    ASSERT_EQ(event.Open(), 0);
    EXPECT_FALSE(event.IsSet());
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(event.IsSet());
    event.Reset();
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.TryTake());
    event.Set();
    EXPECT_TRUE(event.TryTake());
    EXPECT_FALSE(event.IsSet());
}

TEST(PollableEvent, WithoutDescriptorEverythingIsInert)
{
    PollableEvent event;
    EXPECT_FALSE(event.Set());
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.TryTake());
    EXPECT_EQ(event.ReadDescriptor(), -1);
    EXPECT_FALSE(event.Wait(0));
}

TEST(PollableEvent, WaitTimesOutWhileResetAndReturnsOnceSetFromAnotherThread)
{
    PollableEvent event;
    ASSERT_EQ(event.Open(), 0);
    uint64_t start = MonotonicClock::Milliseconds();
    EXPECT_FALSE(event.Wait(30));
    EXPECT_GE(MonotonicClock::Milliseconds() - start, 30u);

    std::thread setter([&] { event.Set(); });
    EXPECT_TRUE(event.Wait(kPollForever));
    setter.join();
    EXPECT_TRUE(event.Wait(0));  // manual reset: stays set
}

TEST(PollFds, SignalsDoNotShortenTheWait)
{
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: poll fails with EINTR
    struct sigaction previous;
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    PollableEvent event;
    ASSERT_EQ(event.Open(), 0);
    pollfd entry{event.ReadDescriptor(), POLLIN, 0};
    std::atomic<bool> waiting{true};
    std::atomic<int> signalCount{0};
    const pthread_t waiter = pthread_self();
    std::thread interrupter([&] {
        while (waiting) {
            pthread_kill(waiter, SIGUSR1);
            ++signalCount;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    uint64_t start = MonotonicClock::Milliseconds();
    // Long enough for many signals however seldom a loaded machine runs the interrupter.
    int ready = PollFds(&entry, 1, 1000);
    uint64_t elapsed = MonotonicClock::Milliseconds() - start;
    waiting = false;
    interrupter.join();
    sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_EQ(ready, 0);
    EXPECT_GE(elapsed, 1000u);
    EXPECT_LT(elapsed, 5000u);  // the time left, not the whole time-out again and again
    EXPECT_GT(signalCount.load(), 5);
}

TEST(PollableEvent, AWakeupIsNeverLeftBehindForTheNextWait)
{
    // Two threads hand a turn back and forth; every wake must come from the matching Set. A
    // Reset that missed a Set in progress would leave a byte behind and wake the next wait early.
    PollableEvent mine, theirs;
    ASSERT_EQ(mine.Open(), 0);
    ASSERT_EQ(theirs.Open(), 0);
    const int turns = 5000;
    std::atomic<int> handed{0};
    std::atomic<bool> stuck{false};
    std::thread other([&] {
        for (int i = 1; i <= turns && !stuck; ++i) {
            stuck = stuck || !theirs.Wait(2000);
            theirs.Reset();
            handed = i;
            mine.Set();
        }
    });
    int early = 0;
    for (int i = 1; i <= turns && !stuck; ++i) {
        theirs.Set();
        stuck = stuck || !mine.Wait(2000);
        mine.Reset();
        early += handed.load() != i;
    }
    other.join();
    EXPECT_FALSE(stuck);
    EXPECT_EQ(early, 0);
}
