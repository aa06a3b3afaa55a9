#include <gtest/gtest.h>

#include <vector>

#include "Protocol2Frame.h"

using namespace protocol2;
using Bytes = std::vector<unsigned char>;

TEST(Protocol2FrameTest, ShortHeadersCarryTheLengthAndItsComplement)
{
    const unsigned char expected[15] = {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87,
                                        0x78, 0x69, 0x5A, 0x4B, 0x3C, 0x2D, 0x1E};
    for (int n = 0; n < 15; ++n)
        EXPECT_EQ(expected[n], ShortFrameHeader(n)) << "n = " << n;
}

TEST(Protocol2FrameTest, BuildsKnownFrames)
{
    struct Case {
        const char* name;
        unsigned char command;
        Bytes payload;
        Bytes frame;
    };
    const Case cases[] = {
        {"status", 0x00, {0x09, 0x00, 0x00}, {0xC3, 0x00, 0x09, 0x00, 0x00, 0xCA}},
        {"system query reply", 0x01, {0x09, 0x01}, {0xD2, 0x01, 0x09, 0x01, 0xDB}},
        {"device control reply", 0x02, {0x10}, {0xE1, 0x02, 0x10, 0xF3}},
        {"no payload", 0x05, {}, {0xF0, 0x05, 0xF5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.frame, BuildFrame(c.command, c.payload.data(), static_cast<int>(c.payload.size()),
                                      FRAME_BY_LENGTH))
            << c.name;
}

TEST(Protocol2FrameTest, FormFollowsPayloadLengthAtTheFourteenByteBoundary)
{
    const Bytes fourteen(14, 0x11);
    const Bytes fifteen(15, 0x11);

    const Bytes shortFrame = BuildFrame(0x80, fourteen.data(), 14, FRAME_BY_LENGTH);
    ASSERT_EQ(17u, shortFrame.size());
    EXPECT_EQ(0x1E, shortFrame[0]);
    EXPECT_EQ(0x80, shortFrame[1]);

    const Bytes longFrame = BuildFrame(0x80, fifteen.data(), 15, FRAME_BY_LENGTH);
    ASSERT_EQ(19u, longFrame.size());
    EXPECT_EQ((Bytes{0x0F, 0x0F, 0x80}), Bytes(longFrame.begin(), longFrame.begin() + 3));
}

TEST(Protocol2FrameTest, EveryFrameXorsToZero)
{
    Bytes payload;
    for (int n = 0; n <= kMaxLongPayload; ++n) {
        const Bytes frame = BuildFrame(0xB6, payload.data(), n, FRAME_BY_LENGTH);
        ASSERT_EQ(static_cast<size_t>(n + (n > kMaxShortPayload ? 4 : 3)), frame.size());
        EXPECT_EQ(0, CheckByte(frame.data(), static_cast<int>(frame.size()))) << "n = " << n;
        payload.push_back(static_cast<unsigned char>(n * 37 + 5));
    }
}

TEST(Protocol2FrameTest, RefusesLengthsTheFormCannotCarry)
{
    const Bytes payload(256, 0);
    struct Case {
        int length;
        FrameForm form;
    };
    const Case cases[] = {
        {15, FRAME_SHORT}, {256, FRAME_LONG}, {256, FRAME_BY_LENGTH}, {-1, FRAME_BY_LENGTH},
        {3, static_cast<FrameForm>(3)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(BuildFrame(0x01, payload.data(), c.length, c.form).empty())
            << c.length << " / " << c.form;
        unsigned char header[2] = {0xAA, 0xAA};
        EXPECT_EQ(0, WriteFrameHeader(header, c.length, c.form));
        EXPECT_EQ(0xAA, header[0]);
    }
}

TEST(Protocol2FrameTest, ForcedFormsIgnoreTheLengthRule)
{
    const Bytes payload = {0x10};
    EXPECT_EQ((Bytes{0x0F, 0x01, 0x02, 0x10, 0x1C}), BuildFrame(0x02, payload.data(), 1, FRAME_LONG));
    EXPECT_EQ((Bytes{0xE1, 0x02, 0x10, 0xF3}), BuildFrame(0x02, payload.data(), 1, FRAME_SHORT));
}

TEST(Protocol2FrameTest, ReadsTheLayoutOfBothForms)
{
    FrameLayout layout;
    const Bytes shortFrame = {0xD2, 0x0E, 0x00, 0x80, 0x5C};
    ASSERT_TRUE(ReadFrameLayout(shortFrame.data(), static_cast<int>(shortFrame.size()), layout));
    EXPECT_FALSE(layout.isLong);
    EXPECT_EQ(0x0E, layout.command);
    EXPECT_EQ(2, layout.payloadOffset);
    EXPECT_EQ(2, layout.payloadLength);
    EXPECT_EQ(5, layout.frameLength);

    const Bytes longHead = {0x0F, 0x16, 0xB6};  // payload not present yet
    ASSERT_TRUE(ReadFrameLayout(longHead.data(), 3, layout));
    EXPECT_TRUE(layout.isLong);
    EXPECT_EQ(0xB6, layout.command);
    EXPECT_EQ(3, layout.payloadOffset);
    EXPECT_EQ(22, layout.payloadLength);
    EXPECT_EQ(26, layout.frameLength);
}

TEST(Protocol2FrameTest, LayoutNeedsHeaderAndCommand)
{
    FrameLayout layout;
    const unsigned char bytes[] = {0x0F, 0x01, 0x12};
    EXPECT_FALSE(ReadFrameLayout(nullptr, 3, layout));
    EXPECT_FALSE(ReadFrameLayout(bytes, 1, layout));
    EXPECT_FALSE(ReadFrameLayout(bytes, 2, layout));  // long form: the command is the third byte
    EXPECT_TRUE(ReadFrameLayout(bytes, 3, layout));
}

TEST(Protocol2FrameTest, WriteFrameRefusesWhatItCannotHold)
{
    unsigned char frame[8] = {};
    const unsigned char payload[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(0, WriteFrame(frame, 7, 0x42, payload, 5, FRAME_SHORT)) << "8 bytes needed";
    EXPECT_EQ(8, WriteFrame(frame, 8, 0x42, payload, 5, FRAME_SHORT));
    EXPECT_EQ(0, CheckByte(frame, 8));
    EXPECT_EQ(0, WriteFrame(frame, 8, 0x42, nullptr, 1, FRAME_SHORT)) << "no payload bytes";
    EXPECT_EQ(3, WriteFrame(frame, 8, 0x42, nullptr, 0, FRAME_SHORT));
    EXPECT_EQ(0, WriteFrame(frame, 8, 0x42, payload, -1, FRAME_BY_LENGTH));
}

TEST(Protocol2FrameTest, PayloadViewStaysInsideTheFrame)
{
    const struct {
        const char* name;
        Bytes frame;
        Bytes payload;
    } cases[] = {
        {"short", {0xD2, 0x42, 7, 8, 0}, {7, 8}},
        {"long", {0x0F, 2, 0x42, 7, 8, 0}, {7, 8}},
        {"header claims more than there is", {0x1E, 0x42, 7, 8, 0}, {7, 8}},
        {"no payload", {0xF0, 0x42, 0}, {}},
        {"too short for a frame", {0xF0}, {}},
    };
    for (const auto& c : cases) {
        const PayloadView view = FramePayload(c.frame.data(), static_cast<int>(c.frame.size()));
        ASSERT_EQ(static_cast<int>(c.payload.size()), view.Size()) << c.name;
        for (int i = 0; i < view.Size(); ++i)
            EXPECT_EQ(c.payload[i], view.At(i)) << c.name;
        EXPECT_EQ(0xEE, view.At(view.Size(), 0xEE)) << c.name;
        EXPECT_EQ(0xEE, view.At(-1, 0xEE)) << c.name;
        EXPECT_FALSE(view.Has(view.Size() + 1)) << c.name;
    }
}
