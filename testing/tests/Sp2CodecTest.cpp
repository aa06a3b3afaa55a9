// The simulator's protocol-2 frame codec on the frames of the protocol's own examples.
#include <gmock/gmock.h>

#include "Sp2Codec.h"

namespace zbtest {
namespace {

using Bytes = std::vector<uint8_t>;
using Kind = Sp2Decoder::Kind;

Bytes Sequence(uint8_t first, size_t count)
{
    Bytes bytes;
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(first + i));
    return bytes;
}

TEST(Sp2CodecTest, EncodesShortAndLongFrames)
{
    struct Case {
        const char* name;
        uint8_t command;
        Bytes payload;
        Bytes frame;
    };
    const Bytes fifteen = Sequence(1, 15);
    Bytes longFrame{0x0F, 0x0F, 0x33};
    longFrame.insert(longFrame.end(), fifteen.begin(), fifteen.end());
    uint8_t check = 0;
    for (const uint8_t byte : longFrame)
        check ^= byte;
    longFrame.push_back(check);
    const Case cases[] = {
        {"status request", 0x00, {0x01}, {0xE1, 0x00, 0x01, 0xE0}},
        {"no payload", 0x42, {}, {0xF0, 0x42, 0x42 ^ 0xF0}},
        {"format 0 report", 0x04, {0x81, 0x34, 0x12, 0x56}, {0xB4, 0x04, 0x81, 0x34, 0x12, 0x56, 0xB4 ^ 0x04 ^ 0x81 ^ 0x34 ^ 0x12 ^ 0x56}},
        {"15 bytes go long", 0x33, fifteen, longFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeSp2(c.command, c.payload), c.frame);
    }
    EXPECT_EQ(EncodeSp2(0x01, Sequence(0, 14)).front(), 0x1E);
    EXPECT_EQ(EncodeSp2(0x01, {}, Sp2Form::kLong), (Bytes{0x0F, 0x00, 0x01, 0x0E}));
    EXPECT_EQ(longFrame.size(), 19u);
}

TEST(Sp2CodecTest, RefusesPayloadsTheFormCannotCarry)
{
    EXPECT_THROW(EncodeSp2(0x01, Bytes(15), Sp2Form::kShort), std::invalid_argument);
    EXPECT_THROW(EncodeSp2(0x01, Bytes(256)), std::invalid_argument);
    EXPECT_NO_THROW(EncodeSp2(0x01, Bytes(255)));
}

TEST(Sp2CodecTest, HeadersAreBytesWhoseNibblesXorToFifteen)
{
    EXPECT_TRUE(IsSp2Header(0xF0));
    EXPECT_TRUE(IsSp2Header(0xE1));
    EXPECT_TRUE(IsSp2Header(0x1E));
    EXPECT_TRUE(IsSp2Header(0x0F));
    EXPECT_FALSE(IsSp2Header(0x00));
    EXPECT_FALSE(IsSp2Header(0xE0));
}

TEST(Sp2CodecTest, DropsJunkBeforeAFrame)
{
    Sp2Decoder decoder;
    const auto pieces = decoder.Feed({0x00, 0x00, 0xE1, 0x00, 0x01, 0xE0});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].kind, Kind::kJunk);
    EXPECT_EQ(pieces[0].bytes, (Bytes{0x00, 0x00}));
    EXPECT_EQ(pieces[1].kind, Kind::kFrame);
    EXPECT_EQ(pieces[1].frame.command, 0x00);
    EXPECT_EQ(pieces[1].frame.payload, Bytes{0x01});
    EXPECT_EQ(decoder.Pending(), 0u);
}

TEST(Sp2CodecTest, BadChecksumDropsOneByteAndRescans)
{
    Sp2Decoder decoder;
    const auto pieces = decoder.Feed({0xE1, 0x00, 0x01, 0xE1});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].kind, Kind::kBadChecksum);
    EXPECT_EQ(pieces[0].bytes, (Bytes{0xE1, 0x00, 0x01, 0xE1}));
    EXPECT_EQ(pieces[1].kind, Kind::kJunk);
    EXPECT_EQ(pieces[1].bytes, (Bytes{0x00, 0x01}));
    // The last E1 is a header whose frame has not come yet.
    EXPECT_EQ(decoder.Pending(), 1u);

    // A frame hidden behind a corrupt byte is still found.
    Sp2Decoder second;
    const auto hidden = second.Feed({0xE1, 0xF0, 0x42, 0xB2});
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0].kind, Kind::kBadChecksum);
    EXPECT_EQ(hidden[1].kind, Kind::kFrame);
    EXPECT_EQ(hidden[1].frame.command, 0x42);
}

TEST(Sp2CodecTest, WaitsForAFrameArrivingInPieces)
{
    Sp2Decoder decoder;
    const Bytes frame = EncodeSp2(0x80, Sequence(1, 20));
    for (size_t i = 0; i + 1 < frame.size(); ++i) {
        EXPECT_TRUE(decoder.Feed({frame[i]}).empty()) << "byte " << i;
    }
    const auto pieces = decoder.Feed({frame.back()});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].frame.longForm);
    EXPECT_EQ(pieces[0].frame.command, 0x80);
    EXPECT_EQ(pieces[0].frame.payload, Sequence(1, 20));
}

}  // namespace
}  // namespace zbtest
