// The dialogs' fixed waits: real without a recorder, only recorded with one.

#include <gtest/gtest.h>

#include <chrono>

#include "OrientDelay.h"

namespace orient_delay_test {

using Clock = std::chrono::steady_clock;

TEST(OrientDelay, WaitsForRealWithoutARecorder)
{
    const Clock::time_point start = Clock::now();
    OrientDelay::Wait(30);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(30));
}

TEST(OrientDelay, ARecorderKeepsTheWaitsAndReturnsAtOnce)
{
    const Clock::time_point start = Clock::now();
    {
        OrientDelay::RecordedWaits waits;
        OrientDelay::Wait(100000);
        OrientDelay::Wait(500);
        {
            OrientDelay::RecordedWaits inner;
            OrientDelay::Wait(7);
            EXPECT_EQ(inner.Waits(), (std::vector<unsigned long>{7}));
        }
        OrientDelay::Wait(300);
        EXPECT_EQ(waits.Waits(), (std::vector<unsigned long>{100000, 500, 300}));
        waits.Clear();
        EXPECT_TRUE(waits.Waits().empty());
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    const Clock::time_point after = Clock::now();
    OrientDelay::Wait(20);
    EXPECT_GE(Clock::now() - after, std::chrono::milliseconds(20)) << "the recorder outlived itself";
}

}  // namespace orient_delay_test
