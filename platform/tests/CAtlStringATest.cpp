// The narrow string: every conversion from wide text gives UTF-8, byte semantics, Qt bridges.
#include <gtest/gtest.h>

#include "CAtlStringA.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Bytes(const CAtlStringA& s)
{
    return std::string(s.GetString(), s.GetLength());
}

TEST(CAtlStringA, EveryConversionFromWideTextEncodesUtf8)
{
    struct Case {
        std::wstring wide;
        std::string utf8;
    };
    const Case cases[] = {
        {L"\u00E9", "\xC3\xA9"},
        {L"a\u20AC\U0001F600", "a\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {L"x\xD800y", "x\xEF\xBF\xBDy"},  // an unpaired surrogate becomes U+FFFD
        {std::wstring(1, static_cast<wchar_t>(-23)), "\xEF\xBF\xBD"},
        {L"", ""},
    };
    using Build = std::function<CAtlStringA(const std::wstring&)>;
    const std::vector<std::pair<const char*, Build>> paths = {
        {"constructor", [](const std::wstring& w) { return CAtlStringA(w.c_str()); }},
        {"counted constructor", [](const std::wstring& w) { return CAtlStringA(w.c_str(), static_cast<int>(w.size())); }},
        {"from wide string", [](const std::wstring& w) { return CAtlStringA(CAtlString(w.c_str())); }},
        {"assigned text", [](const std::wstring& w) { CAtlStringA s("old"); s = w.c_str(); return s; }},
        {"assigned string", [](const std::wstring& w) { CAtlStringA s("old"); s = CAtlString(w.c_str()); return s; }},
        {"appended text", [](const std::wstring& w) { CAtlStringA s; s += w.c_str(); return s; }},
        {"appended string", [](const std::wstring& w) { CAtlStringA s; s += CAtlString(w.c_str()); return s; }},
        {"appended chars", [](const std::wstring& w) { CAtlStringA s; for (wchar_t c : w) s += c; return s; }},
        {"operator+ text right", [](const std::wstring& w) { return CAtlStringA() + w.c_str(); }},
        {"operator+ text left", [](const std::wstring& w) { return w.c_str() + CAtlStringA(); }},
        {"operator+ wide left", [](const std::wstring& w) { return CAtlString(w.c_str()) + CAtlStringA(); }},
        {"operator+ wide right", [](const std::wstring& w) { return CAtlStringA() + CAtlString(w.c_str()); }},
        {"CAtlStringToAscii string", [](const std::wstring& w) { return CAtlStringA(CAtlStringToAscii(CAtlString(w.c_str()))); }},
        {"CAtlStringToAscii text", [](const std::wstring& w) { return CAtlStringA(CAtlStringToAscii(w.c_str())); }},
    };
    for (const auto& [name, build] : paths)
        for (const Case& c : cases)
            EXPECT_EQ(Bytes(build(c.wide)), c.utf8) << name << " of case " << c.utf8;
}

TEST(CAtlStringA, WideCharactersAreEncodedToo)
{
    EXPECT_EQ(Bytes(CAtlStringA(L'\u00E9', 3)), "\xC3\xA9\xC3\xA9\xC3\xA9");
    CAtlStringA s;
    s = L'\u20AC';
    EXPECT_EQ(Bytes(s), "\xE2\x82\xAC");
    EXPECT_EQ(Bytes(s + L'\u00E9'), "\xE2\x82\xAC\xC3\xA9");
    EXPECT_EQ(Bytes(L'\u00E9' + s), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_THROW(CAtlStringA(L'\u20AC', 0x7FFFFFFF), std::bad_alloc) << "3 bytes times the count";
}

TEST(CAtlStringA, WideTextArgumentsAreComparedAsUtf8)
{
    const CAtlStringA s("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(s.Compare(L"\u00E9t\u00E9"), 0);
    EXPECT_LT(s.Compare(L"\u00E9u"), 0);
    EXPECT_EQ(CAtlStringA("ABC").CompareNoCase(L"abc"), 0);
    EXPECT_EQ(CAtlStringA("ABC").Collate(L"abc", false), 0);
    EXPECT_NE(CAtlStringA("ABC").Collate(L"abc", true), 0);
    EXPECT_EQ(CAtlStringA("ABC").CollateNoCase(L"abc"), 0);
    int pos = 0;
    EXPECT_EQ(Bytes(s.Tokenize(L"t", pos)), "\xC3\xA9");
    EXPECT_EQ(pos, 3);
}

TEST(CAtlStringA, FindOfAnEmptyTextReturnsTheStart)
{
    const CAtlStringA s("abcd");
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.Find("", 2), 2);
    EXPECT_EQ(s.Find("cd", 1), 2);
    EXPECT_EQ(s.Find(CAtlStringA("d"), 3), 3);
    EXPECT_EQ(s.Find("d", 4), -1);
    EXPECT_EQ(s.Find("x"), -1);
}

TEST(CAtlStringA, BytesAreZeroExtendedAndSpansFollowTheSet)
{
    const CAtlStringA s("\xE9" "a");
    EXPECT_EQ(s[0], 0xE9);
    EXPECT_EQ(s.GetAt(1), 'a');
    const CAtlStringA digits("123abc45");
    EXPECT_EQ(digits.SpanIncluding("0123456789"), "123");
    EXPECT_EQ(digits.SpanExcluding("abc"), "123");
    EXPECT_EQ(digits.SpanExcluding("xyz").GetString(), digits.GetString());
    EXPECT_EQ(digits.SpanIncluding("xyz"), "");
}

TEST(CAtlStringA, ReverseStopsAtTheFirstZeroByte)
{
    CAtlStringA s("ab\0cd", 5);
    s.MakeReverse();
    EXPECT_EQ(Bytes(s), std::string("ba\0cd", 5));
    s.Remove('\0');
    EXPECT_EQ(s, "bacd");
}

TEST(CAtlStringA, QtConversionsUseUtf8BothWays)
{
    const QString q = QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80");
    const CAtlStringA s(q);
    EXPECT_EQ(Bytes(s), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(static_cast<QString>(s), q);
    EXPECT_EQ(Bytes(CAtlStringA(static_cast<QString>(s))), Bytes(s)) << "lossless round trip";
    CAtlStringA assigned("non-empty");
    assigned = QString("");
    EXPECT_TRUE(assigned.IsEmpty());
    EXPECT_EQ(assigned.GetString(), _afxPchANil);
    EXPECT_EQ(AfxGetEmptyStringA().GetString(), _afxPchANil);
    EXPECT_EQ(afxChANil, '\0');
}

TEST(CAtlStringA, FormatUsesTheFormatAsGivenAndGivesUpOnFailure)
{
    CAtlStringA s;
    s.Format("%s=%d", "x", 5);
    EXPECT_EQ(s, "x=5");
    s.Format("%s", std::string(5000, 'n').c_str());
    EXPECT_EQ(s.GetLength(), 5000);
    s = "kept";
    s.Format("%ls", L"\u00E9");  // the C locale cannot encode it
    EXPECT_EQ(s, "kept");
    s.AppendFormat("%ls", L"\u00E9");
    EXPECT_EQ(s, "kept");
}

TEST(CAtlStringA, StaticAsciiBufferIsReusedPerOverload)
{
    const char* first = CAtlStringToAscii(CAtlString(L"one"));
    EXPECT_STREQ(first, "one");
    const char* text = CAtlStringToAscii(L"two");
    EXPECT_STREQ(first, "one") << "the overloads keep separate strings";
    EXPECT_STREQ(text, "two");
    EXPECT_STREQ(CAtlStringToAscii(CAtlString(L"three")), "three");
}

TEST(CAtlStringA, AsciiBufferBelongsToTheCallingThread)
{
    // Each thread converts its own text many times while the other does the same; a shared
    // buffer would hand one thread the other's text (and race under the sanitizers).
    auto convert = [](const wchar_t* wide, const char* narrow, bool& allEqual) {
        for (int i = 0; i < 2000; ++i) {
            const char* text = CAtlStringToAscii(CAtlString(wide));
            const char* plain = CAtlStringToAscii(wide);
            allEqual = allEqual && std::string(text) == narrow && std::string(plain) == narrow;
        }
    };
    bool leftEqual = true, rightEqual = true;
    std::thread left(convert, L"left camera", "left camera", std::ref(leftEqual));
    std::thread right(convert, L"the right camera", "the right camera", std::ref(rightEqual));
    left.join();
    right.join();
    EXPECT_TRUE(leftEqual);
    EXPECT_TRUE(rightEqual);
    const char* mine = CAtlStringToAscii(L"main");
    std::thread([] { CAtlStringToAscii(L"other thread"); }).join();
    EXPECT_STREQ(mine, "main");
}

}  // namespace
