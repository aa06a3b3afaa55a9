// Every board SDK message class against the bytes that data/sdk_messages.py builds with Python's
// struct module: our messages serialise to them and read them back to the same values.
#include <gtest/gtest.h>

#include <set>

#include "MessageBytes.h"
#include "MessagingTestDoubles.h"
#include "SdkTestSupport.h"

TEST(SdkWireBytes, EveryClassHasAnIndependentSample)
{
    std::set<std::string> built, scripted;
    for (const SdkSample& sample : SdkSamples())
        built.insert(sample.name);
    for (const auto& entry : SdkExpectedBytes())
        scripted.insert(entry.first);
    EXPECT_EQ(built.size(), 35u);
    EXPECT_EQ(built, scripted);
}

TEST(SdkWireBytes, SamplesSerialiseToTheScriptedBytes)
{
    for (const SdkSample& sample : SdkSamples()) {
        CSmartPointer<MessageIntf> message = sample.build();
        EXPECT_EQ(ToHex(zbtest::MessageBytes(*message)), ToHex(SdkExpectedBytes().at(sample.name))) << sample.name;
    }
}

TEST(SdkWireBytes, ScriptedBytesReadBackToTheSampleValues)
{
    for (const SdkSample& sample : SdkSamples()) {
        SCOPED_TRACE(sample.name);
        const std::string& bytes = SdkExpectedBytes().at(sample.name);
        CSmartPointer<MessageIntf> message = sample.empty();
        ASSERT_TRUE(message->Deserialize(BufferOf(bytes)));
        sample.check(message);
        EXPECT_EQ(ToHex(zbtest::MessageBytes(*message)), ToHex(bytes));
    }
}

TEST(SdkWireBytes, ReadingRefusesAnotherIdOrKind)
{
    for (const SdkSample& sample : SdkSamples()) {
        std::string bytes = SdkExpectedBytes().at(sample.name);
        std::string otherId = bytes, otherKind = bytes;
        otherId[3] = static_cast<char>(otherId[3] + 1);
        otherKind[4] = static_cast<char>(otherKind[4] % 3 + 1);
        EXPECT_FALSE(sample.empty()->Deserialize(BufferOf(otherId))) << sample.name;
        EXPECT_FALSE(sample.empty()->Deserialize(BufferOf(otherKind))) << sample.name;
    }
}
