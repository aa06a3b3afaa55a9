// The gesture thread: runs its callback when woken, again while the callback has work, and stops.

#include <gtest/gtest.h>

#include <atomic>

#include "CGestureThread.h"
#include "Eventually.h"

namespace {

const int kThreadWaitMs = 10000;

class Callback : public IGSThreadCallback {
public:
    bool OnGSThreadEvent() override
    {
        ++calls;
        return --workLeft > 0;
    }
    std::atomic<int> calls{0};
    std::atomic<int> workLeft{0};
};

TEST(GestureThread, RunsWhenWokenAndWhileWorkRemains)
{
    Callback callback;
    CGestureThread thread;
    ASSERT_TRUE(thread.InitializeThread(&callback, 1));
    EXPECT_FALSE(thread.InitializeThread(&callback, 1));
    callback.workLeft = 1;
    thread.Wake();
    ASSERT_TRUE(zbtest::Eventually([&] { return callback.calls == 1; }, kThreadWaitMs));
    callback.workLeft = 5;
    thread.Wake();
    ASSERT_TRUE(zbtest::Eventually([&] { return callback.calls == 6; }, kThreadWaitMs));
    EXPECT_EQ(thread.EventCount(), 6u);
    thread.Release();
    EXPECT_FALSE(thread.IsStarted());
}

TEST(GestureThread, ReleaseOfAThreadThatNeverStartedReturnsAtOnce)
{
    CGestureThread thread;
    thread.Release();
    EXPECT_FALSE(thread.InitializeThread(nullptr, 1));
}

TEST(GestureTimer, CountsSecondsAndRestartsOnReset)
{
    CGSTimer timer;
    const double first = timer.Get(true);
    EXPECT_GE(first, 0);
    EXPECT_GE(timer.Get(), 0);
    CGSTimer earlier;
    timer.Reset();
    const double sinceReset = timer.Get();
    EXPECT_LE(sinceReset, earlier.Get());
}

}  // namespace
