// The wire form of legacy socket messages: the bytes each record kind encodes to, how records
// are decoded (tails, skipped and malformed records), and the serializer's values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CMsg.h"
#include "LumetaSerializer.h"

using ZENTABoardPrivate::CMsg;
using EncodedBytes = std::vector<uint8_t>;

namespace {

EncodedBytes Encode(CMsg& message)
{
    EncodedBytes bytes;
    CArchive archive(bytes);
    message.Serialize(archive);
    return bytes;
}

// Decodes the bytes into the message; the bytes left unread.
size_t Decode(const EncodedBytes& bytes, CMsg& message)
{
    CArchive archive(bytes.data(), bytes.size());
    message.Serialize(archive);
    return archive.GetBytesLeft();
}

EncodedBytes WireHeader(uint32_t length, uint32_t kind, uint32_t id, uint32_t window = 0)
{
    EncodedBytes bytes;
    for (uint32_t value : {length, kind, id, window}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    return bytes;
}

EncodedBytes JoinWire(EncodedBytes first, const EncodedBytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct EncodeCase {
    const char* name;
    CMsg (*make)();
    EncodedBytes expected;
};

CMsg VersionGreeting()
{
    CMsg message;
    message.m_uiKind = CMsg::KIND_SHORT;
    message.m_uiLength = 16;
    message.m_uiMsgID = 1026;
    message.m_ulDWord = 10 | 2 << 16;
    return message;
}

CMsg ContactMessage()
{
    CMsg message;
    message.m_uiKind = CMsg::KIND_BOARD;
    message.m_uiLength = 29;
    message.m_uiMsgID = 513;
    message.m_usBoardNumber = 0x381;
    message.m_usWord = 0x381;
    message.m_ulDWord = 100 | 50 << 16;
    return message;
}

CMsg NamedWindowReplyMessage(const char* text)
{
    CMsg message;
    message.m_uiKind = CMsg::KIND_DATA;
    message.m_uiMsgID = 1130;
    message.m_strText = text;
    message.m_uiLength = 22 + static_cast<uint32_t>(message.m_strText.size());
    return message;
}

CMsg EmptyNamedWindowReply()
{
    return NamedWindowReplyMessage("");
}

CMsg TextNamedWindowReply()
{
    return NamedWindowReplyMessage("ab");
}

CMsg DataWithWord()
{
    CMsg message;
    message.m_uiKind = CMsg::KIND_DATA;
    message.m_uiMsgID = 74;
    message.m_uiDataKind = 5;
    message.m_uiDataByteCount = 8;
    message.m_data = {0x01020304};  // one word short: the second is written as 0
    message.m_usWord = 0xBEEF;
    message.m_uiLength = 12 + 8 + 8 + 2;
    return message;
}

CMsg TextLengthFromWindow()
{
    CMsg message;
    message.m_uiKind = CMsg::KIND_DATA;
    message.m_uiMsgID = CMsg::MSG_TEXT_LENGTH_IN_WINDOW_A;
    message.m_uiWnd = 2;
    message.m_uiDataByteCount = 8;  // no data words for this id
    message.m_strText = "xyz";
    message.m_uiLength = 12 + 8 + 4;
    return message;
}

CMsg HeaderOnlyKind()
{
    CMsg message;
    message.m_uiKind = 9;
    message.m_uiLength = 12;
    message.m_uiMsgID = 1;
    message.m_ulDWord = 77;
    return message;
}

const EncodeCase kEncodeCases[] = {
    {"version greeting 10.2", VersionGreeting, JoinWire(WireHeader(16, 1, 1026), {0, 2, 0, 10})},
    {"contact message", ContactMessage,
     JoinWire(WireHeader(29, 3, 513), {0x03, 0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x81, 0, 50, 0, 100})},
    {"named window reply without text", EmptyNamedWindowReply,
     JoinWire(WireHeader(22, 4, 1130), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
    {"named window reply with text", TextNamedWindowReply,
     JoinWire(WireHeader(24, 4, 1130), {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 'a', 'b'})},
    {"data words then a word", DataWithWord,
     JoinWire(WireHeader(30, 4, 74), {0, 0, 0, 5, 0, 0, 0, 8, 1, 2, 3, 4, 0, 0, 0, 0, 0xBE, 0xEF})},
    {"text length from the window field", TextLengthFromWindow,
     JoinWire(WireHeader(24, 4, 1145, 2), {0, 0, 0, 0, 0, 0, 0, 8, 0, 2, 'x', 'y'})},
    {"unknown kind is a header only", HeaderOnlyKind, WireHeader(12, 9, 1)},
};

TEST(LegacyMessageWireTest, RecordsEncodeToTheirWireBytes)
{
    for (const EncodeCase& entry : kEncodeCases) {
        SCOPED_TRACE(entry.name);
        CMsg message = entry.make();
        EXPECT_EQ(Encode(message), entry.expected);
    }
}

TEST(LegacyMessageWireTest, InitialValuesRoundTrip)
{
    CMsg sent;
    sent.m_uiKind = CMsg::KIND_INIT;
    sent.m_uiLength = 68;
    sent.m_uiMsgID = 1124;
    sent.m_uiInitWnd = 34;
    sent.m_usInitWord = 0x1234;
    sent.m_uiInitEraserSize = 10 | 10 << 16;
    for (int i = 0; i < CMsg::INIT_TOOL_COUNT; ++i)
        sent.m_uiInitTools[i] = 0xFF0000u + static_cast<uint32_t>(i);
    sent.m_ucInitBytes[9] = 7;
    const EncodedBytes bytes = Encode(sent);
    ASSERT_EQ(bytes.size(), 4u + 68u);

    CMsg received;
    EXPECT_EQ(Decode(bytes, received), 0u);
    EXPECT_EQ(received.m_uiInitWnd, 34u);
    EXPECT_EQ(received.m_usInitWord, 0x1234);
    EXPECT_EQ(received.m_uiInitEraserSize, sent.m_uiInitEraserSize);
    EXPECT_EQ(received.m_uiInitTools[8], 0xFF0008u);
    EXPECT_EQ(received.m_ucInitBytes[9], 7);
}

TEST(LegacyMessageWireTest, BoardRecordRectangleReadsBackSigned)
{
    CMsg sent = ContactMessage();
    sent.m_ucBoardFlag = 1;
    sent.m_boardRect = {-5, -1, 1920, 1080};
    CMsg received;
    EXPECT_EQ(Decode(Encode(sent), received), 0u);
    EXPECT_EQ(received.m_usBoardNumber, 0x381);
    EXPECT_EQ(received.m_ucBoardFlag, 1);
    EXPECT_EQ(received.m_boardRect.left, -5);
    EXPECT_EQ(received.m_boardRect.top, -1);
    EXPECT_EQ(received.m_boardRect.right, 1920);
    EXPECT_EQ(received.m_usWord, 0x381u);
    EXPECT_EQ(received.m_ulDWord, sent.m_ulDWord);
}

TEST(LegacyMessageWireTest, ShortRecordTailIsReadByTheBitsOfItsSize)
{
    struct Case {
        uint32_t length;
        EncodedBytes tail;
        uint32_t word;
        uint32_t dword;
    };
    const Case cases[] = {
        {12, {}, 0, 0},
        {14, {0x12, 0x34}, 0x1234, 0},
        {16, {0, 0, 0, 9}, 0, 9},
        {18, {0x12, 0x34, 0, 0, 0, 9}, 0x1234, 9},
        {19, {0x12, 0x34, 0, 0, 0, 9, 0xEE}, 0x1234, 9},
        {21, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 0},  // a longer tail is skipped
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.length);
        CMsg received;
        EXPECT_EQ(Decode(JoinWire(WireHeader(entry.length, 1, 1034, 0x1000), entry.tail), received), 0u);
        EXPECT_EQ(received.m_uiMsgID, 1034u);
        EXPECT_EQ(received.m_uiWnd, 0x1000u);
        EXPECT_EQ(received.m_usWord, entry.word);
        EXPECT_EQ(received.m_ulDWord, entry.dword);
    }
}

TEST(LegacyMessageWireTest, MalformedRecordsAreSkippedWhole)
{
    // A length below the header's size: those bytes are skipped and nothing is read.
    CMsg tooShort;
    EXPECT_EQ(Decode({0, 0, 0, 3, 'a', 'b', 'c'}, tooShort), 0u);
    EXPECT_EQ(tooShort.m_uiKind, 0u);

    // A data count beyond the record: the rest is skipped and the data is left as it was.
    CMsg data;
    data.m_data = {42};
    const EncodedBytes overlong = JoinWire(WireHeader(24, 4, 74), {0, 0, 0, 1, 0, 0, 0, 200, 1, 2, 3, 4});
    EXPECT_EQ(Decode(overlong, data), 0u);
    ASSERT_EQ(data.m_data.size(), 1u);
    EXPECT_EQ(data.m_data[0], 42u);

    // Too short for its kind's block.
    CMsg board;
    EXPECT_EQ(Decode(JoinWire(WireHeader(15, 3, 1052), {1, 2, 3}), board), 0u);
    EXPECT_EQ(board.m_usBoardNumber, CMsg::NO_BOARD);
}

TEST(LegacyMessageWireTest, DataRecordReadsWordsThenWordOrText)
{
    CMsg sent = DataWithWord();
    sent.m_data = {7, 8};
    CMsg received;
    EXPECT_EQ(Decode(Encode(sent), received), 0u);
    EXPECT_EQ(received.m_uiDataKind, 5u);
    EXPECT_EQ(received.m_data, (std::vector<uint32_t>{7, 8}));
    EXPECT_EQ(received.m_usWord, 0xBEEFu);

    CMsg sentText = TextNamedWindowReply();
    CMsg withText;
    EXPECT_EQ(Decode(Encode(sentText), withText), 0u);
    EXPECT_EQ(withText.m_strText, "ab");
}

// Records the reader must take apart without losing its place: each is followed in one stream by
// the version greeting, which must still decode whole.
TEST(LegacyMessageWireTest, MalformedRecordsLeaveTheStreamInStep)
{
    struct Case {
        const char* name;
        EncodedBytes record;
    };
    const Case cases[] = {
        {"length below the header", {0, 0, 0, 5, 1, 2, 3, 4, 5}},
        {"short record with a tail of nine bytes", JoinWire(WireHeader(21, 1, 1034), EncodedBytes(9, 0xAB))},
        {"short record with an odd tail", JoinWire(WireHeader(19, 1, 1034), EncodedBytes(7, 0xAB))},
        {"board record too short for its block", JoinWire(WireHeader(15, 3, 1052), {1, 2, 3})},
        {"board record with a tail of nine bytes", JoinWire(WireHeader(32, 3, 1052), EncodedBytes(20, 0xCD))},
        {"initial values too short", JoinWire(WireHeader(40, 2, 1124), EncodedBytes(28, 1))},
        {"initial values too long", JoinWire(WireHeader(70, 2, 1124), EncodedBytes(58, 1))},
        {"data count beyond the record", JoinWire(WireHeader(24, 4, 74), {0, 0, 0, 1, 0, 0, 0, 200, 1, 2, 3, 4})},
        {"data count not a multiple of four, one byte after",
         JoinWire(WireHeader(27, 4, 74), {0, 0, 0, 1, 0, 0, 0, 6, 1, 2, 3, 4, 5, 6, 9})},
        {"text longer than its record", JoinWire(WireHeader(24, 4, 1125), {0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 'a', 'b'})},
        {"unknown kind with a body", JoinWire(WireHeader(16, 77, 1), {1, 2, 3, 4})},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        CMsg greeting = VersionGreeting();
        const EncodedBytes stream = JoinWire(entry.record, Encode(greeting));
        CArchive archive(stream.data(), stream.size());
        CMsg first;
        first.Serialize(archive);
        EXPECT_EQ(archive.GetBytesLeft(), 20u) << "the malformed record is consumed exactly";
        CMsg second;
        second.Serialize(archive);
        EXPECT_EQ(archive.GetBytesLeft(), 0u);
        EXPECT_EQ(second.m_uiMsgID, 1026u);
        EXPECT_EQ(second.m_ulDWord, greeting.m_ulDWord);
    }
}

// The serializer over a byte buffer.
struct BufferSerializer : LumetaSerializer::CSerializer {
    EncodedBytes bytes;
    size_t position = 0;
    void WriteBytes(const void* buffer, size_t count) override
    {
        const auto* data = static_cast<const uint8_t*>(buffer);
        bytes.insert(bytes.end(), data, data + count);
    }
    size_t ReadBytes(void* buffer, size_t count) override
    {
        const size_t got = std::min(count, BytesLeft());
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position), got, static_cast<uint8_t*>(buffer));
        position += got;
        return got;
    }
    size_t BytesLeft() const override { return bytes.size() - position; }
};

TEST(LegacyMessageWireTest, SerializerValues)
{
    BufferSerializer serializer;
    serializer.PutFloat(-1.5f);
    serializer.PutFloat(2.25f);
    serializer.PutPoint(tagPOINT{-3, 70});
    EXPECT_EQ(serializer.bytes, (EncodedBytes{0xFF, 0xFF, 0xC1, 0x80, 0, 2, 0x1F, 0x40, 0xFF, 0xFD, 0, 70}));
    EXPECT_FLOAT_EQ(serializer.GetFloat(), -1.5f);
    EXPECT_FLOAT_EQ(serializer.GetFloat(), 2.25f);
    const tagPOINT point = serializer.GetPoint();
    EXPECT_EQ(point.x, -3);
    EXPECT_EQ(point.y, 70);
}

TEST(LegacyMessageWireTest, ShortReadsAreCountedAndReset)
{
    BufferSerializer serializer;
    serializer.bytes = {0, 10, 'a', 'b', 'c'};
    // A text longer than the data: what is there, one short read.
    EXPECT_EQ(serializer.GetString(), "abc");
    EXPECT_EQ(serializer.GetErrorCount(), 1);
    EXPECT_EQ(serializer.GetDWord(), 0u);
    EXPECT_EQ(serializer.GetErrorCount(), 3);

    serializer.bytes.push_back(5);
    EXPECT_EQ(serializer.GetByte(), 5);
    EXPECT_EQ(serializer.GetErrorCount(), 0);
}

}  // namespace
