#include <gtest/gtest.h>

#include "Unknwn.h"

#include <cstring>
#include <string>

namespace {

const _GUID kSample = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

} // namespace

TEST(ComGuid, UnknownIdentifierIsFifteenZerosAndX46)
{
    unsigned char expected[16] = {};
    expected[15] = 0x46;
    EXPECT_EQ(std::memcmp(&IID_IUnknown, expected, 16), 0);
    EXPECT_TRUE(InlineIsEqualUnknown(IID_IUnknown));

    const _GUID comUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    EXPECT_FALSE(InlineIsEqualUnknown(comUnknown));
    EXPECT_FALSE(InlineIsEqualUnknown(kSample));
}

TEST(ComGuid, EqualityNeedsEverySixteenBytes)
{
    EXPECT_TRUE(IsEqualGUID(kSample, kSample));
    EXPECT_TRUE(InlineIsEqualGUID(kSample, kSample));
    EXPECT_TRUE(kSample == kSample);
    for (int byte = 0; byte < 16; ++byte) {
        _GUID other = kSample;
        reinterpret_cast<unsigned char*>(&other)[byte] ^= 0x01;
        EXPECT_FALSE(IsEqualGUID(kSample, other)) << "byte " << byte;
        EXPECT_FALSE(InlineIsEqualGUID(kSample, other)) << "byte " << byte;
        EXPECT_FALSE(kSample == other) << "byte " << byte;
    }
}
