#include <gtest/gtest.h>

#include "AtlConv.h"
#include "Unknwn.h"

#include <cstring>
#include <cwchar>
#include <string>

TEST(ComConv, StringFromCLSIDWritesBracedUpperCaseHex)
{
    const struct
    {
        _GUID guid;
        const wchar_t* text;
    } cases[] = {
        {{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}, L"{00000000-0000-0000-0000-000000000000}"},
        {{12, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}, L"{0000000C-0000-0000-C000-000000000046}"},
        {{0xF7AE129F, 0x7EFA, 0x030A, {0x10, 0x17, 0x10, 0x30, 0x93, 0x88, 0xEF, 0xAA}},
         L"{F7AE129F-7EFA-030A-1017-10309388EFAA}"},
    };
    for (const auto& c : cases) {
        wchar_t* text = nullptr;
        EXPECT_EQ(StringFromCLSID(c.guid, &text), S_OK);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wcslen(text), 38u);
        EXPECT_STREQ(text, c.text);
        delete[] text;
    }
    EXPECT_EQ(StringFromCLSID(IID_IUnknown, nullptr), E_POINTER);
}

TEST(ComConv, A2WBSTRDecodesUtf8)
{
    BSTR b = A2WBSTR("h\xC3\xA9llo \xF0\x9F\x98\x80");
    EXPECT_EQ(SysStringLen(b), 7u);
    EXPECT_STREQ(b, L"h\u00E9llo \U0001F600");
    SysFreeString(b);

    // Only the first n bytes count.
    b = A2WBSTR("abcdef", 3);
    EXPECT_STREQ(b, L"abc");
    EXPECT_EQ(SysStringLen(b), 3u);
    SysFreeString(b);

    b = A2BSTR("");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 0u);
    SysFreeString(b);
    EXPECT_EQ(A2WBSTR(nullptr), nullptr);
}

TEST(ComConv, A2WBSTRStopsAtTheFirstBadSequence)
{
    const struct
    {
        const char* utf8;
        const wchar_t* decoded;
    } cases[] = {
        {"ab\xC0\x80yz", L"ab"},   // overlong
        {"ab\xC3", L"ab"},         // truncated
        {"\xFF" "abc", L""},       // illegal lead byte
    };
    for (const auto& c : cases) {
        BSTR b = A2WBSTR(c.utf8);
        EXPECT_STREQ(b, c.decoded) << c.utf8;
        EXPECT_EQ(SysStringLen(b), std::wcslen(c.decoded)) << c.utf8;
        SysFreeString(b);
    }
}

TEST(ComConv, HelpersWriteNoTerminatorOfTheirOwn)
{
    wchar_t wide[8];
    std::wmemset(wide, L'#', 8);
    EXPECT_EQ(AtlA2WHelper(wide, "ab\xC3\xA9", 4), wide);
    EXPECT_EQ(std::wstring(wide, 4), std::wstring(L"ab\u00E9#"));

    std::wmemset(wide, L'#', 8);
    AtlA2WHelper(wide, "abc", 0);
    EXPECT_EQ(wide[0], 0); // cleared even when nothing is decoded
    EXPECT_EQ(wide[1], L'#');

    char narrow[8];
    std::memset(narrow, '#', sizeof(narrow));
    EXPECT_EQ(AtlW2AHelper(narrow, L"a\u00E9", 3), narrow);
    EXPECT_EQ(std::string(narrow, 4), "a\xC3\xA9#");

    // At most n bytes: a character that does not fit whole is left out.
    std::memset(narrow, '#', sizeof(narrow));
    AtlW2AHelper(narrow, L"a\u00E9", 2);
    EXPECT_EQ(std::string(narrow, 2), "a#");
    AtlW2AHelper(narrow, L"\u20AC", 2);
    EXPECT_EQ(narrow[0], 0);
}

TEST(ComConv, WideFormsPassTheirArgumentThrough)
{
    wchar_t text[] = L"text";
    EXPECT_EQ(T2OLE(text), text);
    EXPECT_EQ(OLE2CW(static_cast<const wchar_t*>(text)), text);
    BSTR b = W2BSTR(text);
    EXPECT_NE(b, text);
    EXPECT_STREQ(b, L"text");
    SysFreeString(b);
    EXPECT_EQ(OLE2BSTR(nullptr), nullptr);
}

TEST(ComConv, OcsFunctionsAreTheWideStringFunctions)
{
    wchar_t buffer[8] = L"ab";
    EXPECT_EQ(ocscat(buffer, L"cd"), buffer);
    EXPECT_STREQ(buffer, L"abcd");
    EXPECT_EQ(ocslen(buffer), 4u);
    EXPECT_EQ(ocscpy(buffer, L"x"), buffer);
    EXPECT_STREQ(buffer, L"x");
}
