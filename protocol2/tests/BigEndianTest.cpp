#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "BigEndian.h"

using namespace protocol2;

TEST(BigEndianTest, ReadsMostSignificantByteFirst)
{
    const unsigned char bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    EXPECT_EQ(0x12u, LoadBigEndian(bytes, 1));
    EXPECT_EQ(0x1234u, ReadUInt16(bytes));
    EXPECT_EQ(0x12345678u, ReadUInt32(bytes));
    EXPECT_EQ(0x123456789ABCDEF0ull, LoadBigEndian(bytes, 8));
}

TEST(BigEndianTest, SignedSixteenBitValuesAreTwosComplement)
{
    const struct {
        unsigned char high, low;
        int16_t value;
    } cases[] = {
        {0x00, 0x00, 0}, {0x40, 0x00, 16384}, {0x7F, 0xFF, 32767},
        {0x80, 0x00, -32768}, {0xC0, 0x00, -16384}, {0xFF, 0xFF, -1},
    };
    for (const auto& c : cases) {
        const unsigned char bytes[] = {c.high, c.low};
        EXPECT_EQ(c.value, ReadInt16(bytes)) << int(c.high) << ' ' << int(c.low);
    }
}

TEST(BigEndianTest, WritesWhatItReadsAndNothingAfterIt)
{
    std::vector<unsigned char> buffer(7, 0xAA);
    WriteUInt16(buffer.data(), 0xBEEF);
    WriteUInt32(buffer.data() + 2, 0x01020304);
    EXPECT_EQ((std::vector<unsigned char>{0xBE, 0xEF, 0x01, 0x02, 0x03, 0x04, 0xAA}), buffer);
    EXPECT_EQ(0xBEEFu, ReadUInt16(buffer.data()));
    EXPECT_EQ(0x01020304u, ReadUInt32(buffer.data() + 2));

    unsigned char wide[8];
    StoreBigEndian(wide, 0xFEDCBA9876543210ull, 8);
    EXPECT_EQ(0xFEDCBA9876543210ull, LoadBigEndian(wide, 8));
}
