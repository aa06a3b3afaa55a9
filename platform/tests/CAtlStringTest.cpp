// The wide string: UTF-8 arguments, sign-extended chars, embedded zeros, formatting and Qt.
#include <gtest/gtest.h>

#include "CAtlString.h"

#include <functional>
#include <string>
#include <vector>

namespace {

std::wstring Chars(const CAtlString& s)
{
    return std::wstring(s.GetString(), s.GetLength());
}

TEST(CAtlString, Utf8ArgumentsAreDecodedUpToTheFirstBadSequence)
{
    struct Case {
        const char* utf8;
        std::wstring wide;
    };
    const Case cases[] = {
        {"\xC3\xA9", L"\u00E9"},
        {"\x61\xFF\x62", L"a"},
        {"a\xC3", L"a"},
        {"\xF0\x9F\x98\x80z", L"\U0001F600z"},
        {"\xC0\x80x", L""},
        {"", L""},
    };
    using Build = std::function<CAtlString(const char*)>;
    const std::vector<std::pair<const char*, Build>> paths = {
        {"constructor", [](const char* t) { return CAtlString(t); }},
        {"counted constructor", [](const char* t) { return CAtlString(t, static_cast<int>(strlen(t))); }},
        {"assignment", [](const char* t) { CAtlString s(L"old"); s = t; return s; }},
        {"Append", [](const char* t) { CAtlString s; s.Append(t); return s; }},
        {"counted Append", [](const char* t) { CAtlString s; s.Append(t, static_cast<int>(strlen(t))); return s; }},
        {"operator+=", [](const char* t) { CAtlString s; s += t; return s; }},
        {"operator+ left", [](const char* t) { return t + CAtlString(); }},
        {"operator+ right", [](const char* t) { return CAtlString() + t; }},
        {"from narrow string", [](const char* t) { return CAtlString(CAtlStringA(t)); }},
        {"assigned narrow string", [](const char* t) { CAtlString s; s = CAtlStringA(t); return s; }},
        {"narrow conversion", [](const char* t) { return static_cast<CAtlString>(CAtlStringA(t)); }},
    };
    for (const auto& [name, build] : paths)
        for (const Case& c : cases)
            EXPECT_EQ(Chars(build(c.utf8)), c.wide) << name << " of " << c.utf8;
    EXPECT_EQ(CAtlString("\xC3\xA9").GetLength(), 1);
}

TEST(CAtlString, NarrowCharactersAreSignExtended)
{
    EXPECT_EQ(Chars(CAtlString('\xE9', 2)), std::wstring(2, static_cast<wchar_t>(-23)));
    CAtlString s(L"a");
    s += '\xE9';
    EXPECT_EQ(s[1], -23);
    s = '\xE9';
    EXPECT_EQ(s[0], -23);
    EXPECT_EQ(('\xE9' + CAtlString(L"x"))[0], -23);
    EXPECT_EQ((CAtlString(L"x") + '\xE9')[1], -23);
    EXPECT_EQ(CAtlString(L"a\xFFFFFFE9").Find('\xE9', 0), 1);
    EXPECT_TRUE(CAtlString('x', 0).IsEmpty());
    EXPECT_EQ(CAtlString(L'z', 3), L"zzz");
}

TEST(CAtlString, Utf8SearchAndTrimArgumentsAreDecoded)
{
    CAtlString s(L"a\u00E9b\u00E9");
    EXPECT_EQ(s.Find("\xC3\xA9"), 1);
    EXPECT_EQ(s.Find("\xC3\xA9", 2), 3);
    EXPECT_EQ(s.FindOneOf("b\xC3\xA9"), 1);
    EXPECT_EQ(s.FindOneOf(CAtlString(L"b")), 2);
    s.TrimRight("\xC3\xA9");
    EXPECT_EQ(s, L"a\u00E9b");
    s.TrimLeft('\xE9');  // a lone byte is no character: nothing trimmed
    EXPECT_EQ(s, L"a\u00E9b");
    CAtlString t(L"\u00E9\u00E9x");
    t.TrimLeft("\xC3\xA9");
    EXPECT_EQ(t, L"x");
}

TEST(CAtlString, FindOfAnEmptyTextIsMinusOne)
{
    const CAtlString s(L"abcdcd");
    EXPECT_EQ(s.Find(L""), -1);
    EXPECT_EQ(s.Find(static_cast<const wchar_t*>(nullptr)), -1);
    EXPECT_EQ(s.Find(L"cd", 3), 4);
    EXPECT_EQ(s.Find(CAtlString(L"dc")), 3);
    EXPECT_EQ(s.Find(L"cd", 7), -1);
}

TEST(CAtlString, EmbeddedZerosAreKeptButInvisibleToTextOperations)
{
    CAtlString s(L"ab\0c", 4);
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.Compare(L"ab"), 0);
    EXPECT_EQ(static_cast<QString>(s), QString("ab"));
    CAtlString copy = s + L"!";
    EXPECT_EQ(Chars(copy), std::wstring(L"ab\0c!", 5));
    s.MakeReverse();
    EXPECT_EQ(Chars(s), std::wstring(L"c\0ba", 4)) << "the wide string reverses its whole length";
    EXPECT_EQ(s.Remove(L'\0'), 1);
    EXPECT_EQ(s, L"cba");
}

TEST(CAtlString, FormatTakesWideTextForPercentS)
{
    CAtlString s;
    s.Format(L"%s=%d", L"x", 5);
    EXPECT_EQ(s, L"x=5");
    s.Format(L"%%s");
    EXPECT_EQ(s, L"%s") << "a literal percent followed by s stays literal";
    s.Format(L"%%%s|%%%%s", L"v");
    EXPECT_EQ(s, L"%v|%%s");
    s.AppendFormat(L"<%s>", L"\u00E9\U0001F600");
    EXPECT_EQ(s, L"%v|%%s<\u00E9\U0001F600>");
    s.Format(L"%ls", std::wstring(1000, L'w').c_str());
    EXPECT_EQ(s.GetLength(), 1000);
}

TEST(CAtlString, QtConversionsCombineSurrogatePairs)
{
    const QString q = QString::fromUtf8("a\xF0\x9F\x98\x80" "b");
    ASSERT_EQ(q.size(), 4);
    const CAtlString s(q);
    EXPECT_EQ(Chars(s), L"a\U0001F600b");
    EXPECT_EQ(static_cast<QString>(s), q);
    CAtlString assigned(L"old");
    assigned = QString();
    EXPECT_TRUE(assigned.IsEmpty());
    EXPECT_EQ(assigned.GetString(), _afxPchNil);
}

TEST(CAtlString, EmptyStringComesFromTheStaticBuffer)
{
    const CAtlString empty = AfxGetEmptyString();
    EXPECT_EQ(empty.GetString(), _afxPchNil);
    EXPECT_EQ(empty.GetData(), &_afxInitData.header);
    EXPECT_EQ(afxChNil, L'\0');
    CAtlString nulled(L"x");
    nulled = static_cast<const char*>(nullptr);
    EXPECT_EQ(nulled.GetString(), _afxPchNil);
    CAtlString init;
    EXPECT_EQ(init.Init().GetString(), _afxPchNil);
}

TEST(CAtlString, ConcatenationMixesAllPartKinds)
{
    const CAtlString w(L"ab");
    EXPECT_EQ(w + w, L"abab");
    EXPECT_EQ(w + L"c", L"abc");
    EXPECT_EQ(L"c" + w, L"cab");
    EXPECT_EQ(w + L'c', L"abc");
    EXPECT_EQ(L'c' + w, L"cab");
    EXPECT_EQ(w + "\xC3\xA9", L"ab\u00E9");
    EXPECT_EQ("\xC3\xA9" + w, L"\u00E9ab");
    EXPECT_EQ((w + static_cast<const wchar_t*>(nullptr)).GetLength(), 2);
}

}  // namespace
