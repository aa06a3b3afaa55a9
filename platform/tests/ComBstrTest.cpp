#include <gtest/gtest.h>

#include "OleAuto.h"

#include <cstring>
#include <cwchar>

TEST(ComBstr, LengthsCountCharactersAndBytes)
{
    BSTR b = SysAllocString(L"abc");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 3u);
    EXPECT_EQ(SysStringByteLen(b), 12u);
    EXPECT_STREQ(b, L"abc");
    uint32_t count;
    std::memcpy(&count, reinterpret_cast<char*>(b) - 4, 4);
    EXPECT_EQ(count, 12u);
    SysFreeString(b);

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(ComBstr, AllocStringLenKeepsEmbeddedZerosAndTerminates)
{
    const wchar_t text[] = {L'a', 0, L'b', L'c'};
    BSTR b = SysAllocStringLen(text, 3);
    EXPECT_EQ(SysStringLen(b), 3u);
    EXPECT_EQ(std::wmemcmp(b, text, 3), 0);
    EXPECT_EQ(b[3], 0);
    SysFreeString(b);

    BSTR zeros = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(SysStringLen(zeros), 2u);
    EXPECT_EQ(zeros[0], 0);
    EXPECT_EQ(zeros[1], 0);
    EXPECT_EQ(zeros[2], 0);
    SysFreeString(zeros);

    EXPECT_EQ(SysAllocStringLen(L"x", 0x40000000u), nullptr); // byte count beyond 32 bits
}

TEST(ComBstr, ByteLenHoldsRawBytes)
{
    BSTR b = SysAllocStringByteLen("abcde", 5);
    EXPECT_EQ(SysStringByteLen(b), 5u);
    EXPECT_EQ(SysStringLen(b), 1u);
    EXPECT_EQ(std::memcmp(b, "abcde", 6), 0); // the bytes and a zero byte
    SysFreeString(b);

    BSTR empty = SysAllocStringByteLen(nullptr, 0);
    EXPECT_EQ(SysStringByteLen(empty), 0u);
    EXPECT_EQ(empty[0], 0);
    SysFreeString(empty);
}

TEST(ComBstr, ReAllocReplacesAndFreesTheOldString)
{
    BSTR b = SysAllocString(L"hello");
    EXPECT_EQ(SysReAllocString(&b, L"hi"), TRUE);
    EXPECT_STREQ(b, L"hi");

    // The new text may come from the old string itself.
    EXPECT_EQ(SysReAllocStringLen(&b, b + 1, 1), TRUE);
    EXPECT_EQ(SysStringLen(b), 1u);
    EXPECT_STREQ(b, L"i");

    EXPECT_EQ(SysReAllocString(&b, nullptr), TRUE);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(SysReAllocString(nullptr, L"x"), FALSE);
    EXPECT_EQ(SysReAllocStringLen(nullptr, L"x", 1), FALSE);
}
