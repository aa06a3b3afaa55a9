// The two small guards of the local servers: the once-a-minute refusal log and the process's
// budget of buffered bytes.
#include <gtest/gtest.h>

#include "CBufferBudget.h"
#include "CRefusalLog.h"

TEST(CRefusalLog, WritesTheFirstOfAMinuteAndCountsTheRest)
{
    struct Step {
        uint64_t at;
        bool written;
        unsigned long suppressed;
    } steps[] = {
        {1000, true, 0},
        {1001, false, 0},
        {30000, false, 0},
        {60999, false, 0},
        {61000, true, 3},  // a new minute: written, with the count of the last one
        {61001, false, 0},
        {500000, true, 1},
        {560000, true, 0},
    };
    CRefusalLog log;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        unsigned long suppressed = 99;
        EXPECT_EQ(log.Note(step.at, &suppressed), step.written);
        EXPECT_EQ(suppressed, step.suppressed);
    }
}

TEST(CBufferBudget, SharesGrowWithinTheLimitAndGiveBackWhenGone)
{
    const size_t limit = CBufferBudget::GetLimit();
    const size_t used = CBufferBudget::GetUsed();
    CBufferBudget::SetLimit(used + 100);
    {
        CBudgetShare first, second;
        EXPECT_TRUE(first.Resize(60));
        EXPECT_FALSE(second.Resize(41));  // past the limit: unchanged
        EXPECT_EQ(second.GetSize(), 0u);
        EXPECT_TRUE(second.Resize(40));
        EXPECT_TRUE(first.Resize(10));  // shrinking always works
        EXPECT_TRUE(second.Resize(90));
        EXPECT_EQ(CBufferBudget::GetUsed(), used + 100);
    }
    EXPECT_EQ(CBufferBudget::GetUsed(), used);
    CBufferBudget::SetLimit(limit);
}
