#include <gtest/gtest.h>

#include "ZmlTrigger.h"

TEST(ZmlTriggerTest, Placeholder)
{
    EXPECT_EQ(ZmlTrigger::StringToType(L"button.click"), TRIGGER_BUTTON_CLICK);
}
