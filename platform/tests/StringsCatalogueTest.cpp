// The ".strings" catalogues: tokens, byte orders, pairs, the resource manager and its factory.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include <string>
#include <vector>

#include "CResourceManagerFactory.h"
#include "CResourceManagerLinux.h"
#include "LangTestSupport.h"
#include "LanguageSetup.h"

namespace {

using langtest::LanguageTest;
using langtest::W;

// Every token of the text, the mark-free way: from position 0 until the data ends.
std::vector<std::wstring> Tokens(const std::u16string& text)
{
    std::vector<std::wstring> tokens;
    int position = 0;
    while (position >= 0) {
        CAtlString token;
        position = CResourceManagerLinux::_GetToken(text.data(), static_cast<int>(text.size()), position, token);
        if (position >= 0 || !token.IsEmpty())
            tokens.emplace_back(token.GetString(), token.GetLength());
    }
    return tokens;
}

struct TokenCase {
    const char* name;
    std::u16string text;
    std::vector<std::wstring> tokens;
};

TEST(StringsTokens, SplitQuoteEscapeAndSkipComments)
{
    const TokenCase cases[] = {
        {"Pair", u"\"Hello\" = \"Bonjour\";\r\n", {L"Hello", L"Bonjour"}},
        {"QuotedSeparatorsAndHexEscape", u"\"a; b=c\" = \"\\u00e9\";", {L"a; b=c", L"\u00e9"}},
        {"Escapes", u"\"\\\"q\\\\ \\n\\r\\t\\x\"", {L"\"q\\ \n\r\tx"}},
        {"NonHexDigitAddsNothing", u"\"\\u0g41\"", {L"A"}},
        {"SlashesInQuotes", u"\"http://x\" = \"//y\"", {L"http://x", L"//y"}},
        {"LineComment", u"a // \"b\" = \"c\";\nd", {L"a", L"d"}},
        {"BlockComment", u"/* \"b\" */ k /* x */= v;", {L"k", L"v"}},
        {"CommentInsideToken", u"ab/**/cd", {L"abcd"}},
        {"UnquotedWordsAndSeparatorRuns", u"key\t==;; value", {L"key", L"value"}},
        {"EmptyQuotedToken", u"\"a\" = \"\"; \"b\" = \"B\";", {L"a", L"", L"b", L"B"}},
        {"NulSeparates", std::u16string(u"x\0y", 3), {L"x", L"y"}},
        {"UnclosedQuote", u"\"abc def", {L"abc def"}},
        {"UnclosedComment", u"a /* b", {L"a"}},
        {"SurrogatesStayApart", u"\"\U0001F600\"", {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}}},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tokens(c.text), c.tokens);
    }
}

TEST(StringsTokens, TokenKeepsAtMostTheLimit)
{
    const std::u16string text = u"\"" + std::u16string(10300, u'x') + u"\" next";
    const std::vector<std::wstring> tokens = Tokens(text);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].size(), static_cast<size_t>(CResourceManagerLinux::kMaxTokenLength));
    EXPECT_EQ(tokens[1], L"next");
}

TEST(StringsTokens, HexDigitsAndByteSwaps)
{
    const struct {
        char16_t ch;
        int value;
    } digits[] = {{u'0', 0}, {u'9', 9}, {u'a', 10}, {u'F', 15}, {u'g', -1}, {u' ', -1}, {u'\u0661', -1}};
    for (const auto& d : digits)
        EXPECT_EQ(CResourceManagerLinux::_GetHexValue(d.ch), d.value) << int(d.ch);

    unsigned char even[] = {1, 2, 3, 4};
    EXPECT_EQ(CResourceManagerLinux::_SwapBytes(even, 4), 4);
    EXPECT_EQ(std::vector<unsigned char>(even, even + 4), (std::vector<unsigned char>{2, 1, 4, 3}));
    unsigned char odd[] = {1, 2, 3};
    EXPECT_EQ(CResourceManagerLinux::_SwapBytes(odd, 3), 0);
    EXPECT_EQ(std::vector<unsigned char>(odd, odd + 3), (std::vector<unsigned char>{1, 2, 3}));
}

struct LineCase {
    const char* name;
    std::wstring buffer;
    int index;
    int capacity;
    int next;
    std::wstring line;
};

TEST(StringsLines, CopiesOneLineWithinTheCapacity)
{
    const LineCase cases[] = {
        {"Line", L"ab\ncd\n", 0, 16, 3, L"ab"},
        {"SecondLine", L"ab\ncd\n", 3, 16, 6, L"cd"},
        {"CarriageReturnDropped", L"ab\r\ncd", 0, 16, 4, L"ab"},
        {"LongLineOverwritesTheLastPlace", L"abcdef\n", 0, 4, 7, L"abf"},
        {"NoLineFeed", L"abc", 0, 16, -1, L"abc"},
        {"IndexAtEnd", L"abc", 3, 16, -1, L""},
        {"EmptyLine", L"\nx", 0, 16, 1, L""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<wchar_t> line(static_cast<size_t>(c.capacity), L'#');
        line[0] = 0;
        EXPECT_EQ(GetString(c.buffer.data(), c.index, static_cast<int>(c.buffer.size()), line.data(), c.capacity),
                  c.next);
        EXPECT_EQ(std::wstring(line.data()), c.line);
    }
}

class StringsCatalogue : public LanguageTest {
protected:
    CAtlString Languages() const { return W(m_languages); }
};

TEST_F(StringsCatalogue, LittleAndBigEndianFilesGiveTheSameTranslations)
{
    CResourceManagerLinux little;
    CResourceManagerLinux big;
    ASSERT_TRUE(little.Initialize(0x40C, Languages(), L"Mirelund"));
    ASSERT_TRUE(big.Initialize(0x40C, Languages(), L"MirelundBE"));
    const struct {
        const wchar_t* source;
        const wchar_t* translation;
    } cases[] = {
        {L"Hello", L"Bonjour"},
        {L"Pen; thick", L"Stylo \u00e9pais"},
        {L"Skipped", L"Skipped"},  // inside a comment
        {L"Quote \"x\"", L"Citation \"x\""},
        {L"Path\\Name", L"Chemin\\Nom"},
        {L"Two\nLines", L"Deux\nLignes"},
        {L"Empty", L"Empty"},  // empty translation
        {L"Close", L"Fermer"},
        {L"Smile", L"\xD83D\xDE00 Sourire"},
        {L"\u00c9lan", L"\u00c9lan vital"},
        {L"http://x", L"//y"},
        {L"Unquoted", L"Sans_guillemets"},
        {L"Unknown", L"Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.source));
        EXPECT_EQ(little.GetTranslatedString(CAtlString(c.source), nullptr), c.translation);
        EXPECT_EQ(big.GetTranslatedString(CAtlString(c.source), nullptr), c.translation);
    }
    EXPECT_EQ(little.GetTranslatedString("\xC3\x89lan", nullptr), L"\u00c9lan vital");
    EXPECT_EQ(big.GetUnTranslatedString(L"Fermer"), L"Close");
    EXPECT_EQ(big.GetUnTranslatedString(L"Nothing"), L"Nothing");
    EXPECT_EQ(big.GetUnTranslatedString(L""), L"");
    EXPECT_EQ(big.getLanguage(), 0x40Cu);
}

TEST_F(StringsCatalogue, InitializeFailsForMissingFoldersAndCatalogues)
{
    CResourceManagerLinux manager;
    EXPECT_FALSE(manager.Initialize(0x40C, L"", L"Mirelund"));
    EXPECT_FALSE(manager.Initialize(0x40C, L"relative/Languages/", L"Mirelund"));
    EXPECT_FALSE(manager.Initialize(0x40C, Languages(), L"Missing"));
    EXPECT_FALSE(manager.Initialize(0x407, Languages(), L"Mirelund"));  // no de_DE folder
    EXPECT_EQ(manager.GetTranslatedString(L"Hello", nullptr), L"Hello");
}

TEST_F(StringsCatalogue, SameLanguageAddsCataloguesNewLanguageStartsEmpty)
{
    settingstest::WriteText(m_languages + "fr_FR/Extra.strings", std::string("\xFF\xFE" "a\0=\0b\0", 8));
    CResourceManagerLinux manager;
    ASSERT_TRUE(manager.Initialize(0x40C, Languages(), L"Mirelund"));
    ASSERT_TRUE(manager.Initialize(0x40C, Languages(), L"Extra"));
    EXPECT_EQ(manager.GetTranslatedString(L"Hello", nullptr), L"Bonjour");
    EXPECT_EQ(manager.GetTranslatedString(L"a", nullptr), L"b");
    EXPECT_FALSE(manager.Initialize(0x407, Languages(), L"Mirelund"));
    EXPECT_EQ(manager.GetTranslatedString(L"Hello", nullptr), L"Hello");
}

TEST_F(StringsCatalogue, FactoryStartsAgainOnlyForANewLanguage)
{
    settingstest::WriteText(m_languages + "fr_FR/Extra.strings", std::string("\xFF\xFE" "a\0=\0b\0", 8));
    ASSERT_TRUE(CResourceManagerFactory::Initialize(0x40C, Languages(), L"Mirelund"));
    IZentaResourceManager* manager = CResourceManagerFactory::GetResourceManager();
    ASSERT_TRUE(CResourceManagerFactory::Initialize(0x40C, Languages(), L"Extra"));
    EXPECT_EQ(CResourceManagerFactory::GetResourceManager(), manager);
    EXPECT_EQ(GetTranslatedString("Hello"), QStringLiteral("Bonjour"));
    EXPECT_EQ(GetTranslatedString("a"), QStringLiteral("b"));

    EXPECT_FALSE(CResourceManagerFactory::Initialize(0x407, Languages(), L"Mirelund"));
    EXPECT_EQ(GetTranslatedString("Hello"), QStringLiteral("Hello"));
    CResourceManagerFactory::FreeResourceManager();
    EXPECT_EQ(GetTranslatedString("Hello"), QStringLiteral("Hello"));  // made again, empty
}

TEST(StringsDates, LongDateOfTheCurrentLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CResourceManagerLinux manager;
    EXPECT_EQ(manager.GetTranslatedDate("2012-9-11"), L"Tuesday, September 11, 2012");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(manager.GetTranslatedDate("2012-9-11"), L"mardi 11 septembre 2012");
    QLocale::setDefault(previous);
}

}  // namespace
