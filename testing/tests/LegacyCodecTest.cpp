// The simulator's legacy frame codec on the four frame modes.
#include <gmock/gmock.h>

#include "LegacyCodec.h"

namespace zbtest {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(LegacyCodecTest, WrapsAPayloadInEachMode)
{
    const LegacyPayload frameMode{0x20, 0x00, 0x00, 0x03};
    EXPECT_EQ(EncodeLegacy(1, frameMode), (Bytes{0x55, 0xAA, 0x20, 0x00, 0x00, 0x03}));
    EXPECT_EQ(EncodeLegacy(2, frameMode), (Bytes{0x55, 0x20, 0x00, 0x00, 0x03, 0xAA}));
    EXPECT_EQ(EncodeLegacy(3, frameMode), (Bytes{0x23, 0x20, 0x00, 0x00, 0x03, 0x00}));
    EXPECT_EQ(EncodeLegacy(4, frameMode), (Bytes{0xAA, 0xAA, 0x20, 0x00, 0x00, 0x03}));
    EXPECT_EQ(EncodeLegacy(3, {0xFF, 0xFF, 0xFF, 0xFF}), (Bytes{0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0x03}));
    EXPECT_TRUE(EncodeLegacy(0, frameMode).empty());
    EXPECT_TRUE(EncodeLegacy(5, frameMode).empty());
}

TEST(LegacyCodecTest, ReadsEveryModeBack)
{
    const LegacyPayload payloads[] = {{0x11, 0x01, 0x02, 0x03}, {0x16, 0x02, 0x05, 0x87}, {0xFF, 0x00, 0xFF, 0x00}};
    for (int mode = 1; mode <= 4; ++mode) {
        for (const LegacyPayload& payload : payloads) {
            const Bytes frame = EncodeLegacy(mode, payload);
            EXPECT_EQ(LegacyFrameMode(frame.data()), mode) << "mode " << mode;
            EXPECT_EQ(LegacyPayloadOf(frame.data(), mode), payload) << "mode " << mode;
        }
    }
}

TEST(LegacyCodecTest, TakesTheFirstModeThatFits)
{
    struct Case {
        Bytes frame;
        int mode;
    };
    const Case cases[] = {
        {{0x16, 0x11, 0x01, 0x02, 0x02, 0x00}, 3},
        {{0x16, 0x11, 0x01, 0x02, 0x02, 0x01}, 0},  // the sum's high byte is wrong
        {{0x55, 0xAA, 0x00, 0x00, 0x00, 0xAA}, 1},  // fits mode 2 too
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 3},  // a zero sum
        {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LegacyFrameMode(c.frame.data()), c.mode);
}

TEST(LegacyCodecTest, DropsJunkByteWiseAndKeepsAPartialFrame)
{
    LegacyDecoder decoder;
    const auto pieces = decoder.Feed({0x01, 0x55, 0xAA, 0x11, 0x01, 0x02, 0x03, 0x55, 0xAA});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(pieces[0].junk);
    EXPECT_EQ(pieces[0].bytes, Bytes{0x01});
    EXPECT_FALSE(pieces[1].junk);
    EXPECT_EQ(pieces[1].mode, 1);
    EXPECT_EQ(pieces[1].payload, (LegacyPayload{0x11, 0x01, 0x02, 0x03}));

    const auto rest = decoder.Feed({0x16, 0x02, 0x00, 0x00});
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].payload, (LegacyPayload{0x16, 0x02, 0x00, 0x00}));
}

}  // namespace
}  // namespace zbtest
