// The languages list: hexadecimal ids, lookups of the class and of the free functions, where the list
// is found, and the installed languages of a folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <tinyxml.h>

#include <filesystem>
#include <string>

#include "CLanguageTools.h"
#include "LangTestSupport.h"
#include "LanguageSetup.h"
#include "LanguagesList.h"

namespace {

using langtest::LanguageTest;
using langtest::W;

struct HexCase {
    const wchar_t* text;
    unsigned int strict;   // CLanguageTools: 0 at any other character
    unsigned int leading;  // free function: the leading digits
};

TEST(LangHexIds, ClassStopsAtNothingFreeFunctionReadsLeadingDigits)
{
    const HexCase cases[] = {
        {L"040C", 0x40C, 0x40C}, {L"040c", 0x40C, 0x40C}, {L"04g9", 0, 4},      {L"", 0, 0},
        {L"1009 ", 0, 0x1009},   {L"x1", 0, 0},           {L"FFFF", 0xFFFF, 0xFFFF},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.text));
        EXPECT_EQ(CLanguageTools::AsciiHexToLangID(c.text), c.strict);
        EXPECT_EQ(CLanguageTools::GetLangId(c.text), c.strict);
        EXPECT_EQ(AsciiHexToLangID(c.text), c.leading);
    }
}

struct LookupCase {
    const wchar_t* value;
    const wchar_t* key;
    const wchar_t* wanted;
    const wchar_t* byClass;
    const wchar_t* byFunction;
};

using LangLookup = LanguageTest;

TEST_F(LangLookup, AnswersTheWantedAttributeOfTheMatchingEntry)
{
    const LookupCase cases[] = {
        {L"0409", L"ID", L"Code", L"en_US", L"en_US"},
        {L"040c", L"ID", L"NativeName", L"Fran\u00e7ais", L"Fran\u00e7ais"},
        {L"ar_SA", L"Code", L"RightToLeft", L"1", L"1"},
        {L"de_DE", L"Code", L"RightToLeft", L"", L""},
        {L"zz_ZZ", L"Code", L"ID", L"zz_ZZ", L""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.value));
        EXPECT_EQ(CLanguageTools::GetAttributeFromLanguagesXML(c.value, c.key, c.wanted), c.byClass);
        EXPECT_EQ(GetAttributeFromLanguagesXML(c.value, c.key, c.wanted), c.byFunction);
    }
}

TEST_F(LangLookup, IdFormsPadAndFormatTheId)
{
    EXPECT_EQ(CLanguageTools::GetLangCode(L"409"), L"en_US");
    EXPECT_EQ(CLanguageTools::GetLangCode(L"40C"), L"fr_FR");
    EXPECT_EQ(CLanguageTools::GetLocaleName(0x401), L"ar_SA");
    EXPECT_EQ(CLanguageTools::GetLocaleName(0x9999), L"9999");
    EXPECT_EQ(CLanguageTools::GetLangDescription(0x40C), L"Fran\u00e7ais");
    EXPECT_EQ(GetAttributeFromLanguagesXML(0x1009u, L"Code"), L"en_CA");
    EXPECT_EQ(GetLangId(L"fr_CA"), 0xC0Cu);
    EXPECT_EQ(GetLangId(L"zz_ZZ"), 0u);
}

TEST_F(LangLookup, ClassTakesTheLastDuplicateFreeFunctionTheFirst)
{
    SetMaster(WriteList("twice", "<L ID=\"0A01\" Code=\"xx_XX\"/>\n<L ID=\"0A02\" Code=\"xx_XX\"/>\n"));
    EXPECT_EQ(CLanguageTools::GetAttributeFromLanguagesXML(L"xx_XX", L"Code", L"ID"), L"0A02");
    EXPECT_EQ(GetAttributeFromLanguagesXML(L"xx_XX", L"Code", L"ID"), L"0A01");
}

TEST_F(LangLookup, WithoutAListBothAnswerTheValue)
{
    SetMaster(m_root + "/nowhere");
    WriteMachine(langtest::kOrganisation, langtest::kDriversInformation, L"Drivers Directory", m_root + "/nowhere");
    EXPECT_TRUE(CLanguageTools::GetMasterLanguagesXMLFile().IsEmpty());
    EXPECT_TRUE(GetMasterLanguagesXMLFile().IsEmpty());
    EXPECT_EQ(CLanguageTools::GetAttributeFromLanguagesXML(L"fr_FR", L"Code", L"ID"), L"fr_FR");
    EXPECT_EQ(GetAttributeFromLanguagesXML(L"fr_FR", L"Code", L"ID"), L"fr_FR");
}

TEST_F(LangLookup, MalformedListAnswersTheValue)
{
    std::string hidden = "<LanguagePacks><L ID=\"0409\" Code=\"en_US\"/>";
    for (int i = 0; i < 70000; ++i)
        hidden += "<a><!--</a>-->";
    // Cut inside a UTF-8 sequence: what stands after the cut (here a NUL byte) is never read.
    const char cutText[] = "<LanguagePacks><L ID=\"0409\" Code=\"en_US\" NativeName=\"E\xC3\0\" RightToLeft=\"1\"/></LanguagePacks>";
    const std::string cut(cutText, sizeof cutText - 1);
    for (const std::string& list : {std::string("<LanguagePacks><L ID=\"0409\" Code=\"en_US\">"), hidden, cut}) {
        settingstest::WriteText(m_languages + "languages.xml", list);
        EXPECT_EQ(CLanguageTools::GetAttributeFromLanguagesXML(L"0409", L"ID", L"Code"), L"0409");
        EXPECT_EQ(GetAttributeFromLanguagesXML(L"0409", L"ID", L"Code"), L"0409");
        EXPECT_EQ(GetAttributeFromLanguagesXML(L"0409", L"ID", L"RightToLeft"), L"0409");
    }
}

using LangMasterFile = LanguageTest;

TEST_F(LangMasterFile, ClassTakesTheFirstInstalledFolderOfTheSettings)
{
    const std::string quillon = WriteList("quillon", "");
    const std::string missing = m_root + "/missing";
    SetMaster(missing);
    WriteMachine(langtest::kOrganisation, langtest::kQuillonInformation, L"QuillonExePath", quillon);
    EXPECT_EQ(CLanguageTools::GetMasterLanguagesXMLFile(), W(quillon + "/Languages/languages.xml"));

    WriteMachine(langtest::kOrganisation, langtest::kQuillonInformation, L"QuillonExePath", missing);
    EXPECT_EQ(CLanguageTools::GetMasterLanguagesXMLFile(), W(m_languages + "languages.xml"));

    CLanguageTools::OverrideLanguagesXMLPath(W(missing));
    EXPECT_EQ(CLanguageTools::GetOverridePath(), W(missing));
    EXPECT_EQ(CLanguageTools::GetMasterLanguagesXMLFile(), W(missing + "/languages.xml"));
    CLanguageTools::ResetOverrideLanguagesXMLPath();
    EXPECT_TRUE(CLanguageTools::GetOverridePath().IsEmpty());
}

TEST_F(LangMasterFile, FreeFunctionReadsPathThenTheProductFolders)
{
    const std::string quillon = WriteList("quillon", "") + "/Languages";
    const std::string board = WriteList("board", "") + "/Languages";
    WriteMachine(langtest::kLanguageSetup, L"ZENTA Board", L"LanguagesFolder", board);
    EXPECT_EQ(GetMasterLanguagesXMLFile(), W(m_languages + "languages.xml"));

    WriteMachine(langtest::kLanguageSetup, L"", L"Path", m_root + "/missing");
    EXPECT_EQ(GetMasterLanguagesXMLFile(), W(board + "/languages.xml"));

    WriteMachine(langtest::kLanguageSetup, L"Quillon", L"LanguagesFolder", quillon);
    EXPECT_EQ(GetMasterLanguagesXMLFile(), W(quillon + "/languages.xml"));
}

// Runs the test body inside another current folder and goes back after.
class LangCurrentFolder : public LanguageTest {
protected:
    void SetUp() override
    {
        LanguageTest::SetUp();
        m_previous = std::filesystem::current_path();
        m_current = m_root + "/current";
        settingstest::WriteText(m_current + "/languages.xml",
                                "<LanguagePacks><L ID=\"0A0A\" Code=\"zz_ZZ\"/></LanguagePacks>");
        settingstest::WriteText(m_current + "/relative/Languages/languages.xml",
                                "<LanguagePacks><L ID=\"0A0A\" Code=\"zz_ZZ\"/></LanguagePacks>");
        std::filesystem::current_path(m_current);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_previous);
        LanguageTest::TearDown();
    }

    std::filesystem::path m_previous;
    std::string m_current;
};

TEST_F(LangCurrentFolder, ListsInTheCurrentFolderAreNeverRead)
{
    EXPECT_EQ(CLanguageTools::GetAttributeFromLanguagesXML(L"zz_ZZ", L"Code", L"ID"), L"zz_ZZ");
    EXPECT_EQ(GetAttributeFromLanguagesXML(L"zz_ZZ", L"Code", L"ID"), L"");

    SetMaster("relative");
    WriteMachine(langtest::kOrganisation, langtest::kDriversInformation, L"Drivers Directory", "relative");
    EXPECT_TRUE(CLanguageTools::GetMasterLanguagesXMLFile().IsEmpty());
    EXPECT_TRUE(GetMasterLanguagesXMLFile().IsEmpty());
    EXPECT_EQ(CLanguageTools::GetAttributeFromLanguagesXML(L"zz_ZZ", L"Code", L"ID"), L"zz_ZZ");
    EXPECT_EQ(GetAttributeFromLanguagesXML(L"zz_ZZ", L"Code", L"ID"), L"zz_ZZ");
}

TEST(LangInstalledList, LivesInTheLanguagesFolderBesideTheProgramFolder)
{
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string expected = (program.parent_path().parent_path() / "Languages").string();
    EXPECT_EQ(LanguagesList::InstalledLanguagesFolder(), W(expected));
    EXPECT_EQ(LanguagesList::InstalledLanguagesXMLFile(), W(expected + "/languages.xml"));
}

using LangInstalled = LanguageTest;

TEST_F(LangInstalled, ListsEnglishThenTheLanguagesWithTheirOwnFile)
{
    CAtlArray<LANG_INFO> list;
    ASSERT_EQ(CLanguageTools::GetInstalledLanguages(W(m_install), &list), 3);
    const struct {
        unsigned int id;
        const wchar_t* name;
        const wchar_t* code;
    } expected[] = {{0x1009, L"English(US)", L"en_US"},
                    {0x40C, L"Fran\u00e7ais", L"fr_FR"},
                    {0x401, L"\u0627\u0644\u0639\u0631\u0628\u064a\u0629", L"ar_SA"}};
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i].languageId, expected[i].id);
        EXPECT_TRUE(list[i].installed);
        EXPECT_EQ(list[i].nativeName, expected[i].name);
        EXPECT_EQ(list[i].localeCode, expected[i].code);
    }
}

TEST_F(LangInstalled, WithoutAListOnlyEnglishAndANullListIsRefused)
{
    CAtlArray<LANG_INFO> list;
    list.Add(LANG_INFO());
    ASSERT_EQ(CLanguageTools::GetInstalledLanguages(W(m_root + "/empty"), &list), 1);
    EXPECT_EQ(list[0].languageId, 0x1009u);
    EXPECT_EQ(list[0].localeCode, L"en_US");
    EXPECT_EQ(CLanguageTools::GetInstalledLanguages(W(m_install), nullptr), -1);
}

TEST_F(LangInstalled, FullListAppendsEveryLanguageWithAnId)
{
    CAtlArray<LANG_INFO> list;
    CLanguageTools::GetZENTALanguageList(W(m_install), list);
    ASSERT_EQ(list.GetCount(), 9u);  // the entry with id 0 is skipped
    EXPECT_EQ(list[0].localeCode, L"en_US");
    EXPECT_FALSE(list[0].installed);
    EXPECT_EQ(list[3].localeCode, L"fr_FR");
    EXPECT_TRUE(list[3].installed);
    EXPECT_EQ(list[8].languageId, 0x414u);
    CLanguageTools::GetZENTALanguageList(W(m_install), list);
    EXPECT_EQ(list.GetCount(), 18u);
}

TEST_F(LangInstalled, WhiteSpaceCondensingIsRestoredAfterTheScan)
{
    for (const bool before : {false, true}) {
        TiXmlBase::SetCondenseWhiteSpace(before);
        CAtlArray<LANG_INFO> list;
        CLanguageTools::GetInstalledLanguages(W(m_install), &list);
        EXPECT_EQ(TiXmlBase::IsWhiteSpaceCondensed(), before);
    }
    TiXmlBase::SetCondenseWhiteSpace(true);
}

}  // namespace
