#include "CAtlString.h"
#include "UsageTrackingHelper.h"

#include <gtest/gtest.h>

TEST(UsageTracking, NothingIsEverStored)
{
    EXPECT_TRUE(UsageTrackingInitialize());
    EXPECT_TRUE(UsageTrackingSetRegKey(2, true));
    EXPECT_FALSE(UsageTrackingIsEnabledByUser());
    int value = 5;
    EXPECT_FALSE(UsageTrackingEnabledKeyExists(&value));
    EXPECT_EQ(0, value);
    bool enabled = true;
    EXPECT_FALSE(UsageTrackingGetRegKey(2, &enabled));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(UsageTrackingTerminate());
}

TEST(UsageTracking, EveryEventIsAccepted)
{
    EXPECT_TRUE(UsageTrackingCreateEvent(262, 1, 105, 0));
    EXPECT_TRUE(UsageTrackingCreateEvent(262, 1, 106, 1, 107, 0));
    EXPECT_TRUE(UsageTrackingCreateEvent(262, 1, 104, CAtlString()));
    EXPECT_TRUE(UsageTrackingCreateEvent(267, 1, 1, CAtlString(L"Veraze"), 2, CAtlString()));
    EXPECT_TRUE(UsageTrackingCreateEvent(267, 1, 1, CAtlString(), 2, CAtlString(), 3, CAtlString(L"Tool Strip")));
}

TEST(UsageTracking, TextsBecomeBytes)
{
    std::string out = "old";
    EXPECT_TRUE(Convert_CAtlString_To_StdString(CAtlString(), out));
    EXPECT_EQ("", out);
    EXPECT_TRUE(Convert_CAtlString_To_StdString(CAtlString(L"Language Setup 2"), out));
    EXPECT_EQ("Language Setup 2", out);
}
