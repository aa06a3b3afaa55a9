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
