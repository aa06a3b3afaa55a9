// The camera bar wizard's pacer: steps run at once while nothing waits, pauses hold back what
// follows without blocking, and a step's own steps keep their place ahead of later ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IDeviceClock.h"
#include "KavioFlashPacer.h"
#include "ManualClock.h"

namespace {

class KavioFlashPacerTest : public ::testing::Test {
protected:
    KavioFlashPacer::Step Log(const std::string& name)
    {
        return [this, name] { ran.push_back(name); };
    }
    void At(uint64_t ms)
    {
        clock.Set(ms);
        pacer.RunDue();
    }

    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    KavioFlashPacer pacer;
    std::vector<std::string> ran;
};

TEST_F(KavioFlashPacerTest, PausesHoldLaterStepsInOrderUntilTheirMoment)
{
    clock.Set(1000);
    pacer.Run(Log("a"));
    pacer.Pause(100);
    pacer.Run(Log("b"));
    pacer.Pause(10);
    pacer.Run(Log("c"));
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    EXPECT_EQ(pacer.NextDueMs(), 1100u);
    At(1099);
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    At(1100);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(pacer.NextDueMs(), 1110u);
    At(1110);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(pacer.NextDueMs(), 0u);
    pacer.Run(Log("d"));
    EXPECT_EQ(ran.back(), "d") << "nothing held: at once";
}

TEST_F(KavioFlashPacerTest, AStepsOwnStepsGoAheadOfThoseQueuedAfterIt)
{
    pacer.Pause(10);
    pacer.Run([this] {
        ran.push_back("x");
        pacer.Pause(5);
        pacer.Run(Log("x1"));
        pacer.Run(Log("x2"));
    });
    pacer.Run(Log("later"));
    At(10);
    EXPECT_EQ(ran, std::vector<std::string>{"x"});
    At(15);
    EXPECT_EQ(ran, (std::vector<std::string>{"x", "x1", "x2", "later"}));
}

TEST_F(KavioFlashPacerTest, ClearDropsWhatWaitsEvenFromInsideAStep)
{
    pacer.Pause(10);
    pacer.Run([this] {
        ran.push_back("stop");
        pacer.Clear();
    });
    pacer.Run(Log("dropped"));
    At(10);
    EXPECT_EQ(ran, std::vector<std::string>{"stop"});
    EXPECT_EQ(pacer.NextDueMs(), 0u);
    pacer.Run(Log("after"));
    EXPECT_EQ(ran.back(), "after");
}

}  // namespace
