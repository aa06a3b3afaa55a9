// The readers and edge cases of the SDK messages with simple payloads.
#include <gtest/gtest.h>

#include "C1i1StringMessage.h"
#include "C1i1bMessage.h"
#include "C2IBufMessage.h"
#include "C2IntMessage.h"
#include "C2i1bStringMessage.h"
#include "C3IntMessage.h"
#include "C3UCMessage.h"
#include "C5DMessage.h"
#include "C5i1uiMessage.h"
#include "CBooleanMessage.h"
#include "CBuf2UCMessage.h"
#include "CFloatArrayMessage.h"
#include "CIntArrayResponseMessage.h"
#include "CStringMessage.h"
#include "CStringResponseMessage.h"
#include "CToolMessage.h"
#include "CVariableIntMessage.h"
#include "MessageBytes.h"
#include "MessagingTestDoubles.h"
#include "SdkTestSupport.h"

namespace {

// The content after the 5 header bytes of an asynchronous message.
std::string ContentOf(MessageIntf& message)
{
    return ToHex(zbtest::MessageBytes(message).substr(5));
}

template <class T>
CSmartPointer<T> Created(void (*create)(CSmartPointer<MessageIntf>*, int, const char*), const char* text)
{
    CSmartPointer<MessageIntf> out;
    create(&out, 40, text);
    return CSmartPointer<T>(dynamic_cast<T*>(static_cast<MessageIntf*>(out)));
}

}  // namespace

TEST(SdkSimpleMessages, StringsTravelAsUtf8AndAbsentTextsAsZeroLength)
{
    CStringMessage wide(40, L"Tafel");
    CSmartPointer<CStringMessage> narrow = Created<CStringMessage>(CStringMessage::CreateA, "Tafel");
    EXPECT_EQ(zbtest::MessageBytes(wide), zbtest::MessageBytes(*narrow));

    CStringMessage absent(40);
    EXPECT_EQ(ContentOf(absent), "0000");
    CStringMessage read(40, L"old");
    ASSERT_TRUE(read.Deserialize(BufferOf(zbtest::MessageBytes(absent))));
    EXPECT_EQ(read.GetStringW(), nullptr);
    EXPECT_EQ(read.GetStringA(), nullptr);
}

TEST(SdkSimpleMessages, NarrowFormFollowsTheLastTextRead)
{
    CStringResponseMessage first(41, 1ul, L"first"), second(41, 1ul, L"second");
    CStringResponseMessage read(41, 0ul);
    ASSERT_TRUE(read.Deserialize(BufferOf(zbtest::MessageBytes(first))));
    EXPECT_STREQ(read.GetStringA(), "first");
    ASSERT_TRUE(read.Deserialize(BufferOf(zbtest::MessageBytes(second))));
    EXPECT_STREQ(read.GetStringA(), "second");
    EXPECT_STREQ(read.GetStringW(), L"second");
}

TEST(SdkSimpleMessages, TextWithNumbersIsCutToTheCallersBuffer)
{
    C2i1bStringMessage message(42, 1, 2, 3, true, L"abcdef");
    int a = 0, b = 0, c = 0;
    bool flag = false;
    wchar_t wide[4] = {L'x', L'x', L'x', L'x'};
    message.Get2i1bStringDataW(&a, &b, &c, &flag, wide, 4);
    EXPECT_STREQ(wide, L"abc");
    char narrow[4] = {'x', 'x', 'x', 'x'};
    message.Get2i1bStringDataA(&a, &b, &c, &flag, narrow, 4);
    EXPECT_STREQ(narrow, "abc");
    EXPECT_EQ(a + b + c, 6);

    C2i1bStringMessage absent(42);
    absent.Get2i1bStringDataA(&a, &b, &c, &flag, narrow, 4);
    EXPECT_STREQ(narrow, "");
    absent.Get2i1bStringDataW(&a, &b, &c, &flag, wide, 4);
    EXPECT_STREQ(wide, L"");
    a = 7;
    message.Get2i1bStringDataW(&a, &b, &c, &flag, wide, 0);
    EXPECT_EQ(a, 7) << "a length of 0 takes nothing, not even the numbers";
}

TEST(SdkSimpleMessages, ReadersWithSeveralOutputsWriteNothingWhenOneIsMissing)
{
    int i1 = -1, i2 = -1, i3 = -1, i4 = -1, i5 = -1, width = -1;
    unsigned char u1 = 9, u2 = 9, u3 = 9;
    double d = -1;
    bool flag = false;
    unsigned long window = 9, colour = 9;
    float opacity = -1;
    wchar_t text[4] = {L'x', 0};

    C2IntMessage(1, 5, 6).Get2IntData(&i1, nullptr);
    C3IntMessage(1, 5, 6, 7).Get3IntData(&i1, &i2, nullptr);
    C3UCMessage(1, 5, 6, 7).Get3UCData(nullptr, &u2, &u3);
    C5DMessage(1, 5, 6, 7, 8, 9).Get5DData(&d, &d, &d, &d, nullptr);
    C1i1bMessage(1, 5, true).Get1i1bData(&i1, nullptr);
    C5i1uiMessage(1, 5, 6, 7, 8, 9, 10).Get5iHwndMessageData(&i1, &i2, &i3, &i4, &i5, nullptr);
    CToolMessage(1, 5, 6, 7, 0.5f, 8, 1.0f, 9).GetToolData(&i1, &i2, &colour, nullptr, &colour, &opacity, &width);
    C2i1bStringMessage(1, 5, 6, 7, true, L"abc").Get2i1bStringDataW(&i1, &i2, &i3, &flag, nullptr, 4);
    C2i1bStringMessage(1, 5, 6, 7, true, L"abc").Get2i1bStringDataW(&i1, &i2, nullptr, &flag, text, 4);

    EXPECT_EQ(std::vector<int>({i1, i2, i3, i4, i5, width}), std::vector<int>(6, -1));
    EXPECT_EQ(std::vector<int>({u1, u2, u3}), std::vector<int>(3, 9));
    EXPECT_EQ(d, -1);
    EXPECT_FALSE(flag);
    EXPECT_EQ(window, 9u);
    EXPECT_EQ(colour, 9u);
    EXPECT_EQ(opacity, -1);
    EXPECT_STREQ(text, L"x");
}

TEST(SdkSimpleMessages, NumbersTravelBigEndian)
{
    EXPECT_EQ(ContentOf(*CSmartPointer<MessageIntf>(new C5DMessage(1, 1.0, 0, 0, 0, 0))),
              "3ff0000000000000" + std::string(64, '0'));
    CBooleanMessage read(1);
    ASSERT_TRUE(read.Deserialize(BufferOf(FromHex("0000000101" "02"))));
    EXPECT_TRUE(read.GetBoolean());
}

TEST(SdkSimpleMessages, ArraysCopyOnlyIntoRoomEnoughAndKeepTheCountAsRead)
{
    const float values[] = {1, 2, 3};
    CFloatArrayMessage message(1, values, 3);
    float out[2] = {-1, -1};
    message.GetFloatArray(out, 2);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(message.GetSize(), 3);

    CFloatArrayMessage nothing(1, nullptr, 5);
    EXPECT_EQ(nothing.GetSize(), 0);
    EXPECT_EQ(ContentOf(nothing), "00000000");

    CIntArrayResponseMessage read(2);
    ASSERT_TRUE(read.Deserialize(BufferOf(FromHex("0000000203" "00000000" "fffffffe"))));
    EXPECT_EQ(read.GetSize(), -2);
    int ints[4] = {7, 7, 7, 7};
    read.GetIntArray(ints, 4);
    EXPECT_EQ(ints[0], 7);
}

TEST(SdkSimpleMessages, VariableIntsNeedTheAgreedCount)
{
    CVariableIntMessage message(1, 2, 10, 20);
    EXPECT_EQ(message.GetContentSize(), 8u);
    int a = 0, b = 0, c = 0;
    message.GetVariableIntData(3, &a, &b, &c);
    EXPECT_EQ(a + b + c, 0);
    message.GetVariableIntData(2, &a, &b);
    EXPECT_EQ(a + b, 30);

    CVariableIntMessage expectsThree(1, 3, 0, 0, 0);
    EXPECT_FALSE(expectsThree.Deserialize(BufferOf(zbtest::MessageBytes(message)))) << "fewer ints than agreed";
}

TEST(SdkSimpleMessages, BufferReadersAnswerSizeQueriesAndCopyOnlyIntoRoomEnough)
{
    const unsigned char bytes[] = {0xA, 0xB, 0xC};
    C2IBufMessage message(1, 1, 2, bytes, 3);
    EXPECT_EQ(ContentOf(message), "00000001" "00000002" "00000003" "0a0b0c" "00000003");

    int first = 0, second = 0, length = 0;
    unsigned char out[3] = {};
    message.Get2IBufData(&first, &second, out, &length);
    EXPECT_EQ(length, 3) << "a length of 0 asks for the size";
    EXPECT_EQ(first + second, 3) << "the ints arrive with a size query too";
    length = 2;
    message.Get2IBufData(nullptr, nullptr, out, &length);
    EXPECT_EQ(out[0], 0) << "too small: nothing copied";
    length = 3;
    message.Get2IBufData(nullptr, nullptr, out, &length);
    EXPECT_EQ(out[2], 0xC);

    CBuf2UCMessage noBytes(1, nullptr, 0, 5, 6);
    EXPECT_EQ(ContentOf(noBytes), "00000000" "00000000" "05" "06");
    unsigned char u1 = 0, u2 = 0;
    length = 0;
    noBytes.GetBuf2UCData(out, &length, &u1, &u2);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(u1 + u2, 0) << "the unsigned bytes come only with the buffer";
}

TEST(SdkSimpleMessages, BufferWithACountButNoBytesIsRefusedByItsReceiver)
{
    C2IBufMessage countOnly(1, 1, 2, nullptr, 5);
    C2IBufMessage read(1);
    EXPECT_FALSE(read.Deserialize(BufferOf(zbtest::MessageBytes(countOnly))));
    int length = 0;
    unsigned char out[8] = {};
    read.Get2IBufData(nullptr, nullptr, out, &length);
    EXPECT_EQ(length, 5) << "the values read stay in the message";
    length = 8;
    read.Get2IBufData(nullptr, nullptr, out, &length);
    EXPECT_EQ(out[0], 0) << "no bytes are held, none copied";

    CBuf2UCMessage negative(1);
    EXPECT_FALSE(negative.Deserialize(BufferOf(FromHex("0000000101" "ffffffff" "ffffffff" "0506"))))
        << "a negative count carries no bytes and is no size to report";
}
