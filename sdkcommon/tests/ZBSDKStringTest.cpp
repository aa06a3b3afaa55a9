#include <gtest/gtest.h>

#include "ZBSDKString.h"

TEST(ZBSDKString, LengthAndCopyOfTexts)
{
    EXPECT_EQ(ZBSDKStringLenW(nullptr), 0);
    EXPECT_EQ(ZBSDKStringLenW(L""), 0);
    EXPECT_EQ(ZBSDKStringLenW(L"board"), 5);
    wchar_t buffer[8] = {L'x', L'x', L'x', L'x', L'x', L'x', L'x', L'x'};
    ZBSDKStringCopyW(buffer, L"pen");
    EXPECT_STREQ(buffer, L"pen");

    EXPECT_EQ(ZBSDKStringLenA(nullptr), 0);
    EXPECT_EQ(ZBSDKStringLenA("\xc3\xa9t\xc3\xa9"), 5) << "bytes, not characters";
    char narrow[8] = "xxxxxxx";
    ZBSDKStringCopyA(narrow, "ink");
    EXPECT_STREQ(narrow, "ink");
}

TEST(ZBSDKString, HolderOwnsItsTextAndCopiesDeeply)
{
    CZBSDKStringW empty;
    EXPECT_EQ(empty.m_pszString, nullptr);

    wchar_t* text = new wchar_t[4]{L'a', L'b', L'c', 0};
    CZBSDKStringW original(text);
    CZBSDKStringW copy(original);
    ASSERT_NE(copy.m_pszString, original.m_pszString);
    EXPECT_STREQ(copy.m_pszString, L"abc");

    CZBSDKStringW moved(std::move(copy));
    EXPECT_EQ(copy.m_pszString, nullptr);
    EXPECT_STREQ(moved.m_pszString, L"abc");

    moved = empty;
    EXPECT_EQ(moved.m_pszString, nullptr);
}

TEST(ZBSDKString, AssigningATextCopiesItAndTheHolderReadsAsItsText)
{
    CZBSDKStringT<char> holder;
    EXPECT_EQ(static_cast<const char*>(holder), nullptr);
    char source[] = "tool";
    holder = source;
    source[0] = 'x';
    EXPECT_STREQ(holder, "tool") << "a copy, not the caller's text";
    holder.CopyString(holder);  // its own text: copied before the old one goes
    EXPECT_STREQ(holder, "tool");
    holder = static_cast<const char*>(nullptr);
    EXPECT_EQ(holder.m_pszString, nullptr);
}
