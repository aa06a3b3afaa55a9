#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CAtlString.h"
#include "ZipPlatform.h"

namespace {

using namespace ZipPlatform;

const std::string kPrivetCp866 = "\x8F\xE0\xA8\xA2\xA5\xE2";  // "Привет" in code page 866

std::wstring Wide(const CAtlString& text)
{
    return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// Installs a lookup procedure for the test's lifetime and restores the previous one after.
class LookupScope {
public:
    LookupScope(OEMCPLookupProc procedure, void* context) : m_procedure(procedure), m_context(context)
    {
        SetOEMCPLookupProc(m_procedure, m_context);
    }
    ~LookupScope() { SetOEMCPLookupProc(m_procedure, m_context); }

private:
    OEMCPLookupProc m_procedure;
    void* m_context;
};

// Answers the code page its context points to, and records the name it was asked about.
struct FixedCodePage
{
    int codePage;
    std::string askedAbout;

    static void Lookup(void* context, const char* name, int length, int* codePage)
    {
        FixedCodePage* self = static_cast<FixedCodePage*>(context);
        self->askedAbout.assign(name, static_cast<size_t>(length));
        *codePage = self->codePage;
    }
};

TEST(ZipPlatformNames, StoredBytesAreReadAsAsciiUtf8OrTheOemCodePage)
{
    struct Case
    {
        std::string stored;
        const wchar_t* name;
        int result;
    };
    const Case cases[] = {
        {"images/pic.png", L"images/pic.png", 14},
        {"caf\xC3\xA9", L"café", 4},
        {"e\xCC\x81t\xC3\xA9", L"été", 3},       // decomposed: read in normal form C
        {"\x82" "a", L"éa", 2},                  // not UTF-8: code page 850
        {"caf\xC3", L"caf├", 4},                 // a sequence cut short is not UTF-8
        {"\xC0\x80", L"└Ç", 2},                  // 0xC0 begins no UTF-8 sequence
        {"\x01name", L"\x01name", 5},            // a control byte is not plain
        {std::string("ab\0\xFF", 4), L"ab", 2},  // the bytes up to the first NUL
        {std::string("\0ab", 3), L"\0ab", 3},    // a leading NUL: byte for byte
        {"", L"", 0},
    };
    for (const Case& c : cases) {
        CAtlString name(L"previous");
        EXPECT_EQ(SingleToWide(c.stored, name), c.result) << c.stored;
        EXPECT_EQ(Wide(name), std::wstring(c.name, static_cast<size_t>(c.result))) << c.stored;
    }
}

TEST(ZipPlatformNames, NamesInNormalFormCSurviveWritingAndReading)
{
    const wchar_t* const names[] = {
        L"plain.txt", L"Отчёт/файл.txt", L"日本語/画像.png", L"naïve café", L"😀.mp3", L"a\\b",
    };
    for (const wchar_t* text : names) {
        std::string stored;
        const CAtlString name(text);
        const int bytes = WideToSingle(name, stored);
        EXPECT_EQ(bytes, static_cast<int>(stored.size()));
        EXPECT_EQ(stored, std::string(CAtlStringA(name).GetString()));  // UTF-8, no terminator
        CAtlString back;
        EXPECT_EQ(SingleToWide(stored, back), name.GetLength());
        EXPECT_EQ(Wide(back), std::wstring(text));
    }
}

TEST(ZipPlatformNames, WritingNormalisesAndRefusesUnencodableNames)
{
    std::string stored = "old";
    EXPECT_EQ(WideToSingle(CAtlString(L"e\x0301te\x0301"), stored), 5);
    EXPECT_EQ(stored, "\xC3\xA9t\xC3\xA9");

    const wchar_t surrogate[] = {L'a', static_cast<wchar_t>(0xD800), 0};
    EXPECT_EQ(WideToSingle(CAtlString(surrogate), stored), -1);
    EXPECT_TRUE(stored.empty());

    EXPECT_EQ(WideToSingle(CAtlString(), stored), 0);
}

TEST(ZipPlatformLookup, TheInstalledProcedureNamesTheCodePageOfNonUtf8Names)
{
    CAtlString name;
    EXPECT_EQ(SingleToWide(kPrivetCp866, name), 6);
    EXPECT_NE(Wide(name), L"Привет");  // read as 850 by default

    FixedCodePage russian{866, {}};
    {
        LookupScope scope(&FixedCodePage::Lookup, &russian);
        EXPECT_EQ(SingleToWide(kPrivetCp866, name), 6);
        EXPECT_EQ(Wide(name), L"Привет");
        EXPECT_EQ(russian.askedAbout, kPrivetCp866);

        russian.askedAbout.clear();
        EXPECT_EQ(SingleToWide("caf\xC3\xA9", name), 4);  // UTF-8 never asks
        EXPECT_TRUE(russian.askedAbout.empty());
    }
    EXPECT_EQ(SingleToWide(kPrivetCp866, name), 6);
    EXPECT_NE(Wide(name), L"Привет");
}

TEST(ZipPlatformLookup, InstallingHandsBackThePreviousPairAndNullMeansTheDefault)
{
    FixedCodePage first{866, {}};
    OEMCPLookupProc procedure = &FixedCodePage::Lookup;
    void* context = &first;
    SetOEMCPLookupProc(procedure, context);
    EXPECT_EQ(procedure, &DefaultOEMCPLookupProc);
    EXPECT_EQ(context, nullptr);

    procedure = nullptr;
    context = nullptr;
    SetOEMCPLookupProc(procedure, context);
    EXPECT_EQ(procedure, &FixedCodePage::Lookup);
    EXPECT_EQ(context, &first);

    procedure = nullptr;
    SetOEMCPLookupProc(procedure, context);
    EXPECT_EQ(procedure, &DefaultOEMCPLookupProc);  // null installed the default

    int codePage = 0;
    DefaultOEMCPLookupProc(nullptr, "x", 1, &codePage);
    EXPECT_EQ(codePage, 850);
    EXPECT_EQ(GetPlatformOEMCP(), 850);
}

TEST(ZipPlatformCodePages, LanguageCodesMapToTheirOemCodePage)
{
    const struct
    {
        const char* language;
        int codePage;
    } cases[] = {
        {"ru", 866},    {"RU_ru.KOI8-R", 866}, {"zh", 850},    {"zh_CN.UTF-8", 936},
        {"zh-TW", 950}, {"ja_JP", 932},        {"de_DE", 850}, {"he", 862},
        {"th", 874},    {"xx", 850},           {"", 850},      {nullptr, 850},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ISO639ToOEMCP(c.language), c.codePage) << (c.language ? c.language : "null");
}

TEST(ZipPlatformCodePages, WideTextConvertsBothWaysWithNeededSizes)
{
    char bytes[16] = {};
    EXPECT_EQ(WideToOEMCP(L"Привет", -1, 866, bytes, sizeof bytes), 6);
    EXPECT_EQ(std::string(bytes, 6), kPrivetCp866);
    EXPECT_EQ(WideToOEMCP(L"Привет", 2, 866, bytes, sizeof bytes), 2);
    EXPECT_EQ(WideToOEMCP(L"Привет", -1, 866, nullptr, 0), 6);  // the size needed
    EXPECT_EQ(WideToOEMCP(L"Привет", -1, 866, bytes, 3), 6);
    EXPECT_EQ(WideToOEMCP(L"", -1, 866, bytes, sizeof bytes), 0);
    EXPECT_EQ(WideToOEMCP(L"é", -1, 437, bytes, sizeof bytes), 1);  // outside the table: 850
    EXPECT_EQ(bytes[0], '\x82');
    const wchar_t surrogate[] = {static_cast<wchar_t>(0xDC00), 0};
    EXPECT_EQ(WideToOEMCP(surrogate, -1, 850, bytes, sizeof bytes), -1);

    wchar_t wide[16] = {};
    EXPECT_EQ(OEMCPToWide(kPrivetCp866.c_str(), -1, 866, wide, 16), 6);
    EXPECT_EQ(std::wstring(wide, 6), L"Привет");
    EXPECT_EQ(OEMCPToWide(kPrivetCp866.c_str(), 6, 866, nullptr, 0), 6);
    EXPECT_EQ(OEMCPToWide(kPrivetCp866.c_str(), 6, 866, wide, 2), 6);
    EXPECT_EQ(OEMCPToWide("\x93\xfa", 2, 932, wide, 16), 1);  // double-byte: one character
    EXPECT_EQ(wide[0], L'日');
    EXPECT_EQ(OEMCPToWide("", 0, 866, wide, 16), 0);
}

TEST(ZipPlatformCodePages, SuggestionFindsTheCodePageInWhichTheNameReadsAsExpected)
{
    const std::string stored = "\x8F\xA0\xAF\xAA\xA0//\x94\xA0\xA9\xAB.txt";  // Папка//Файл.txt
    const int length = static_cast<int>(stored.size());
    const wchar_t* const folderPath[] = {L"other", L"Папка\\Файл.txt"};
    EXPECT_EQ(SuggestOEMCP(stored.c_str(), length, folderPath, 2, 850, 850), 866);
    EXPECT_EQ(SuggestOEMCP(stored.c_str(), length, folderPath, 2, 0, -1), 866);

    const wchar_t* const beginning[] = {L"Папка"};  // one text a beginning of the other
    EXPECT_EQ(SuggestOEMCP(stored.c_str(), length, beginning, 1, 850, 850), 866);

    const wchar_t* const latin[] = {L"éa"};
    EXPECT_EQ(SuggestOEMCP("\x82" "a", 2, latin, 1, 866, 437), 437);  // 437 reads as 850 here
    const wchar_t* const nothing[] = {L"zzz"};
    EXPECT_EQ(SuggestOEMCP(stored.c_str(), length, nothing, 1, 866, 932), 850);
}

TEST(ZipPlatformCodePages, Utf16CopiesRoundTripAndRefuseEmptyText)
{
    UChar* utf16 = WCharStringToUCharString(L"a😀");
    ASSERT_NE(utf16, nullptr);
    EXPECT_EQ(std::u16string(utf16), u"a\xD83D\xDE00");
    wchar_t* back = UCharStringToWCharString(utf16);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::wstring(back), L"a😀");
    delete[] utf16;
    delete[] back;

    EXPECT_EQ(WCharStringToUCharString(nullptr), nullptr);
    EXPECT_EQ(WCharStringToUCharString(L""), nullptr);
    EXPECT_EQ(UCharStringToWCharString(nullptr), nullptr);
    EXPECT_EQ(UCharStringToWCharString(u""), nullptr);
}

}  // namespace
