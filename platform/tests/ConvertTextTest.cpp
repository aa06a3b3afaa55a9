// The conversion wrappers, the emulated Win32 conversions, the text helpers and the bridges.
#include <gtest/gtest.h>

#include "CAtlString.h"
#include "TextConversion.h"

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Malloced = std::unique_ptr<T, FreeDeleter>;

TEST(ConvertText, MultiByteLengthCountsUtf8Bytes)
{
    struct Case {
        const wchar_t* text;
        int bytes;
    };
    const wchar_t withSurrogate[] = {L'a', 0xD800, 0};
    const wchar_t tooLarge[] = {0x150000, 0x200000, 0};
    const Case cases[] = {
        {L"A\u00E9\u20AC", 6}, {L"\U0001F600", 4}, {L"", 0}, {nullptr, 0},
        {withSurrogate, 4},  // the surrogate is sized as U+FFFD
        {tooLarge, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MultiByteLength(c.text), c.bytes);
}

TEST(ConvertText, MallocCopiesAreSizedAndTerminated)
{
    const wchar_t withSurrogate[] = {L'a', 0xDFFF, L'b', 0};
    Malloced<char> utf8(makeCAfromWCA32(withSurrogate));
    EXPECT_STREQ(utf8.get(), "a\xEF\xBF\xBD" "b");
    Malloced<char> empty(makeCAfromWCA32(nullptr));
    EXPECT_STREQ(empty.get(), "");

    Malloced<wchar_t> wide(makeWCA32fromCA("x\xC3\xA9\xFFz"));
    EXPECT_STREQ(wide.get(), L"x\u00E9") << "decoding stops at the illegal byte";
    Malloced<wchar_t> wrapped(makeWCA32fromCA_wrap("\xE2\x82\xAC"));
    EXPECT_STREQ(wrapped.get(), L"\u20AC");

    const unsigned short utf16[] = {0x41, 0xD83D, 0xDE00, 0};
    Malloced<wchar_t> fromUtf16(makeWCA32fromUTF16(utf16));
    EXPECT_STREQ(fromUtf16.get(), L"A\U0001F600");
    const unsigned short none[] = {0};
    EXPECT_EQ(makeWCA32fromUTF16(none), nullptr);

    Malloced<unsigned short> toUtf16(makeUTF16fromUTF32(L"A\U0001F600"));
    ASSERT_NE(toUtf16, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(toUtf16.get())), u"A\U0001F600");
    Malloced<unsigned short> emptyUtf16(makeUTF16fromUTF32(L""));
    ASSERT_NE(emptyUtf16, nullptr);
    EXPECT_EQ(emptyUtf16.get()[0], 0);
    const wchar_t outOfRange[] = {0x110000, 0};
    EXPECT_EQ(makeUTF16fromUTF32(withSurrogate), nullptr);
    EXPECT_EQ(makeUTF16fromUTF32(outOfRange), nullptr);
}

TEST(ConvertText, NewArrayConversionsHandleNullInput)
{
    wchar_t* wide = reinterpret_cast<wchar_t*>(1);
    UTF8ToUnicode(nullptr, &wide);
    EXPECT_EQ(wide, nullptr);
    UTF8ToUnicode("a\xC3\xA9", &wide);
    EXPECT_STREQ(wide, L"a\u00E9");
    delete[] wide;

    char* utf8 = reinterpret_cast<char*>(1);
    UnicodeToUTF8(nullptr, &utf8);
    EXPECT_EQ(utf8, nullptr);
    UnicodeToUTF8(L"\U0001F600\u00E9", &utf8);
    EXPECT_STREQ(utf8, "\xF0\x9F\x98\x80\xC3\xA9");
    delete[] utf8;
}

TEST(ConvertText, CountedWrappersWriteNoTerminator)
{
    wchar_t wide[4] = {L'#', L'#', L'#', L'#'};
    EXPECT_EQ(CAtoWCA32("\xC3\xA9z", wide, 3), 2);
    EXPECT_EQ(std::wstring(wide, 4), L"\u00E9z##");
    EXPECT_EQ(CAtoWCA32("abc", wide, 0), 0);

    char bytes[6] = "#####";
    WCA32toCA(L"\u00E9\u20AC", bytes, 4);
    EXPECT_EQ(std::string(bytes, 5), "\xC3\xA9##" "#") << "a character that does not fit is left out";
    WCA32toCA(L"ab", bytes, 5);
    EXPECT_EQ(std::string(bytes, 5), "ab###") << "reading stops at the terminator";
}

TEST(ConvertText, LocaleConversionsFollowTheCLibrary)
{
    wchar_t* wide = nullptr;
    MultiByteToUnicode("plain", &wide);
    EXPECT_STREQ(wide, L"plain");
    delete[] wide;
    char* narrow = nullptr;
    UnicodeToMultiByte(L"plain", &narrow);
    EXPECT_STREQ(narrow, "plain");
    delete[] narrow;
    UnicodeToMultiByte(L"\u20AC", &narrow);  // the C locale cannot represent it
    EXPECT_EQ(narrow, nullptr);
    MultiByteToUnicode(nullptr, &wide);
    EXPECT_EQ(wide, nullptr);
}

TEST(ConvertText, MultiByteToWideCharSizesAndConverts)
{
    EXPECT_EQ(MultiByteToWideChar(0, 0, "abc", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(0, 0, "", -1, nullptr, 0), 0);
    EXPECT_EQ(MultiByteToWideChar(0, 0, nullptr, -1, nullptr, 0), 0);
    EXPECT_EQ(MultiByteToWideChar(0, 0, "abc", -2, nullptr, 0), 0);
    EXPECT_EQ(MultiByteToWideChar(0, 0, "abc", 0, nullptr, 0), 0);
    wchar_t out[8] = {};
    EXPECT_EQ(MultiByteToWideChar(0, 0, "abcdef", 2, out, 8), 2) << "limited by the source length";
    EXPECT_EQ(std::wstring(out), L"ab");
    EXPECT_EQ(MultiByteToWideChar(0, 0, "xyz", -1, out, 8), 3);
    EXPECT_STREQ(out, L"xyz");
    EXPECT_EQ(MultiByteToWideChar(0, 0, "\xC3\xA9", -1, out, 8), -1) << "the C locale rejects the byte";
}

TEST(ConvertText, WideCharToMultiByteSizesAndConverts)
{
    BOOL used = TRUE;
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"abc", -1, nullptr, 0, "?", &used), 4);
    EXPECT_EQ(used, FALSE);
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"", -1, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"", 3, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"abc", -3, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"\u20AC", -1, nullptr, 0, nullptr, nullptr), 0);
    char out[8] = {};
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"abcd", 1, out, 8, nullptr, nullptr), 4)
        << "a positive source length does not limit the conversion";
    EXPECT_STREQ(out, "abcd");
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"a\u20AC", -1, out, 8, nullptr, nullptr), -1);
}

TEST(ConvertText, LocaleConversionsUseTheProcessLocale)
{
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        GTEST_SKIP() << "no C.UTF-8 locale on this machine";
    wchar_t out[4] = {};
    EXPECT_EQ(MultiByteToWideChar(0, 0, "\xC3\xA9", -1, out, 4), 1);
    EXPECT_EQ(out[0], 0xE9);
    char bytes[4] = {};
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"\u00E9", -1, bytes, 4, nullptr, nullptr), 2);
    EXPECT_STREQ(bytes, "\xC3\xA9");
    std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(ConvertText, StringHelpersCopyAndPad)
{
    EXPECT_EQ(StringLenAny(static_cast<const wchar_t*>(nullptr)), 0);
    EXPECT_EQ(StringLenAny(L"abc"), 3);
    EXPECT_EQ(StringLenAny("ab"), 2);
    EXPECT_EQ(StringLenW(L"abcd"), 4);

    wchar_t dst[6];
    std::fill(dst, dst + 6, L'#');
    StringCopyAny(dst, static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(dst[0], 0);
    EXPECT_STREQ(StringCopyAny(dst, L"xy"), L"xy");
    EXPECT_STREQ(StringCopyW(dst, L"zz"), L"zz");

    std::fill(dst, dst + 6, L'#');
    StringNCopyAny(dst, L"abc", 2);
    EXPECT_EQ(std::wstring(dst, 6), L"ab####") << "cut without a terminator";
    StringNCopyAny(dst, L"abc", 6);
    EXPECT_EQ(std::wstring(dst, 6), std::wstring(L"abc\0\0\0", 6)) << "zero-filled";
    std::fill(dst, dst + 6, L'#');
    StringNCopyAny(dst, static_cast<const wchar_t*>(nullptr), 2);
    EXPECT_EQ(std::wstring(dst, 3), std::wstring(L"\0\0#", 3));
    std::fill(dst, dst + 6, L'#');
    StringNCopyW(dst, L"ab", 4);
    EXPECT_EQ(std::wstring(dst, 5), std::wstring(L"ab\0\0#", 5));
}

TEST(ConvertText, QtAndSdkBridges)
{
    const QString q = QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(QString2AtlString(q), L"\u00E9\U0001F600");
    EXPECT_EQ(QString2AtlStringA(q), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(AtlString2QString(CAtlString(L"\u00E9\U0001F600")), q);

    CZBSDKStringT<wchar_t> sdk = QString2ZBSDKStringW(q);
    ASSERT_NE(sdk.m_pszString, nullptr);
    EXPECT_STREQ(sdk.m_pszString, L"\u00E9\U0001F600");
    EXPECT_EQ(ZBSDKStringW2QString(sdk), q);

    CZBSDKStringT<wchar_t> null = QString2ZBSDKStringW(QString());
    EXPECT_EQ(null.m_pszString, nullptr);
    EXPECT_TRUE(ZBSDKStringW2QString(null).isNull());
    CZBSDKStringT<wchar_t> empty = QString2ZBSDKStringW(QString(""));
    ASSERT_NE(empty.m_pszString, nullptr);
    EXPECT_EQ(empty.m_pszString[0], 0);
}

TEST(ConvertText, BigEndianReaders)
{
    const unsigned char bytes[] = {0x00, 0x00, 0x01, 0x02};
    EXPECT_EQ(Bytes2UnsignedInt(bytes), 258u);
    const unsigned char high[] = {0xFF, 0xFE, 0xFD, 0xFC};
    EXPECT_EQ(Bytes2UnsignedShort(high), 65534);
    EXPECT_EQ(Bytes2UnsignedInt(high), 0xFFFEFDFCu);
}

}  // namespace
