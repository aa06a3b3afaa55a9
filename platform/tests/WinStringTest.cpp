#include <gtest/gtest.h>

#include <stdlib.h>

#include <climits>
#include <cwchar>
#include <string>
#include <thread>

#include "WinString.h"

namespace {

TEST(WinString, ItowWritesOctalDecimalAndHexadecimal)
{
    struct Case
    {
        int value;
        int radix;
        const wchar_t* text;
    };
    const Case cases[] = {
        {255, 16, L"ff"},         {255, 10, L"255"},        {8, 8, L"10"},
        {-1, 16, L"ffffffff"},    {-1, 8, L"37777777777"},   {INT_MIN, 10, L"-2147483648"},
        {0, 10, L"0"},            {INT_MAX, 16, L"7fffffff"},
    };
    for (const Case& c : cases) {
        wchar_t buf[12];
        EXPECT_EQ(_itow(c.value, buf, c.radix), buf);
        EXPECT_EQ(std::wstring(buf), c.text) << c.value << " radix " << c.radix;
    }
    wchar_t buf[12] = L"keep";
    EXPECT_EQ(_itow(5, buf, 2), nullptr);
    EXPECT_EQ(_itow(5, buf, 36), nullptr);
    EXPECT_EQ(std::wstring(buf), L"keep");
    EXPECT_EQ(_itow(5, nullptr, 10), nullptr);
}

TEST(WinString, WtoiReadsPrefixedBases)
{
    struct Case
    {
        const wchar_t* text;
        int value;
    };
    const Case cases[] = {
        {L"010", 8}, {L"0x1F", 31}, {L"0X1f", 31}, {L"42", 42}, {L"-17", -17},
        {L"  12abc", 12}, {L"abc", 0}, {L"", 0}, {L"09", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_wtoi(c.text), c.value) << std::wstring(c.text);
    EXPECT_FLOAT_EQ(_wcstof(L"2.5e1x"), 25.0f);
    EXPECT_FLOAT_EQ(_wcstof(L"none"), 0.0f);
}

TEST(WinString, CopiesAppendsAndMeasures)
{
    wchar_t buf[16];
    EXPECT_EQ(lstrcpy(buf, L"abc"), buf);
    EXPECT_EQ(lstrcat(buf, L"de"), buf);
    EXPECT_EQ(std::wstring(buf), L"abcde");
    EXPECT_EQ(lstrlen(buf), 5);

    struct Case
    {
        int n;
        const wchar_t* text;
    };
    const Case cases[] = {{4, L"abc"}, {6, L"abcde"}, {10, L"abcde"}, {1, L""}};
    for (const Case& c : cases) {
        wchar_t out[16];
        wmemset(out, L'#', 16);
        EXPECT_EQ(lstrcpyn(out, L"abcde", c.n), out);
        EXPECT_EQ(std::wstring(out), c.text) << "n = " << c.n;
    }
    wchar_t untouched[2] = L"#";
    lstrcpyn(untouched, L"abc", 0);
    EXPECT_EQ(untouched[0], L'#');
}

TEST(WinString, CaseInsensitiveComparisonGivesTheDifference)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    };
    const Case cases[] = {
        {L"ABC", L"abd", -1}, {L"abc", L"ABC", 0}, {L"abd", L"ABC", 1},  {L"ab", L"abc", -1},
        {L"", L"", 0},        {nullptr, nullptr, 0}, {nullptr, L"a", 1}, {L"a", nullptr, -1},
    };
    for (const Case& c : cases) {
        const int result = lstrcmpi(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << (c.a ? c.a : L"(null)") << " vs " << (c.b ? c.b : L"(null)");
    }
    EXPECT_EQ(lstrcmpi(L"ABC", L"abd"), L'c' - L'd');
}

TEST(WinString, UserNameComesFromLognameAsUtf8)
{
    const std::string previous = getenv("LOGNAME") ? getenv("LOGNAME") : "";
    setenv("LOGNAME", "j\xC3\xBCrgen", 1);
    wchar_t buf[16];
    DWORD size = 16;
    EXPECT_EQ(GetUserName(buf, &size), TRUE);
    EXPECT_EQ(std::wstring(buf), L"j\u00fcrgen");
    EXPECT_EQ(size, 7u);

    size = 6;
    EXPECT_EQ(GetUserName(buf, &size), FALSE);
    EXPECT_EQ(size, 6u);

    unsetenv("LOGNAME");
    size = 16;
    EXPECT_EQ(GetUserName(buf, &size), TRUE);
    EXPECT_EQ(std::wstring(buf), L"");
    EXPECT_EQ(size, 1u);
    setenv("LOGNAME", previous.c_str(), 1);
}

TEST(WinString, LastErrorIsOneValueForTheProcess)
{
    SetLastError(5);
    EXPECT_EQ(GetLastError(), 5u);
    EXPECT_EQ(static_cast<uint32_t>(GetLastErrorAsHRESULT()), 0x80070005u);
    std::thread([] { SetLastError(0); }).join();
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(GetLastErrorAsHRESULT(), S_OK);
}

TEST(WinString, MemoryHelpers)
{
    char bytes[4] = {1, 2, 3, 4};
    ZeroMemory(bytes, 3);
    EXPECT_EQ(bytes[0] + bytes[1] + bytes[2], 0);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(AfxIsValidAddress(bytes, 1000000, TRUE), TRUE);
    EXPECT_EQ(AfxIsValidAddress(nullptr, 1), FALSE);
    EXPECT_EQ(AtlIsValidAddress(bytes, 0, FALSE), TRUE);
    EXPECT_EQ(AtlIsValidAddress(nullptr, 0, FALSE), FALSE);
}

}  // namespace
