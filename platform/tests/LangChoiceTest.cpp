// Which language the user interface takes: the language setup, then the desktop (KDE), then the system
// locale; the per-product cache; locale matching against the supported codes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

#include <string>

#include "CLanguageTools.h"
#include "CQStringFallback.h"
#include "CZENTALanguageSettingsCache.h"
#include "LangTestSupport.h"
#include "LanguageSetup.h"
#include "QtMessageCheck.h"
#include "TextConversion.h"
#include "ZMLocale.h"

namespace {

using langtest::LanguageTest;
using langtest::ScopedEnvironment;
using langtest::W;

// A product key no earlier cache has used.
CAtlString FreshProduct()
{
    static int counter = 0;
    return W("Product " + std::to_string(++counter));
}

// The id of a code of the shipped list.
unsigned int ShippedId(const CAtlString& code)
{
    const struct {
        const wchar_t* code;
        unsigned int id;
    } ids[] = {{L"en_US", 0x409}, {L"en_CA", 0x1009}, {L"en_GB", 0x809}, {L"fr_FR", 0x40C}, {L"fr_CA", 0xC0C},
               {L"ar_SA", 0x401}, {L"he_IL", 0x40D},  {L"de_DE", 0x407}, {L"nb_NO", 0x414}};
    for (const auto& entry : ids)
        if (code == entry.code)
            return entry.id;
    return 0;
}

// The user's KDE settings hold a language list; KDE runs only when asked.
class LangSystemChoice : public LanguageTest {
protected:
    void SetUp() override
    {
        LanguageTest::SetUp();
        m_home = m_root + "/kde-home";
        setenv("HOME", m_home.c_str(), 1);
    }
    void TearDown() override
    {
        m_kde.reset();
        LanguageTest::TearDown();
    }

    void SetKde(const char* languages, bool running)
    {
        settingstest::WriteText(m_home + "/.kde/share/config/kdeglobals",
                                std::string("[Locale]\nLanguage=") + languages + "\n");
        m_kde = std::make_unique<ScopedEnvironment>("KDE_FULL_SESSION", running ? "true" : nullptr);
    }

    std::string m_home;
    std::unique_ptr<ScopedEnvironment> m_kde;
    ScopedEnvironment m_homeGuard{"HOME", nullptr};
    ScopedEnvironment m_noKde{"KDE_FULL_SESSION", nullptr};
};

struct ChoiceCase {
    const char* name;
    const wchar_t* setup;  // "LanguageID" of the "ZENTA Board" group, or none
    const char* kde;       // the KDE language list, or none
    bool kdeRunning;
    unsigned int id;
};

TEST_F(LangSystemChoice, SetupThenDesktopThenSystem)
{
    CAtlString systemCode;
    ASSERT_EQ(GetSystemLocale(systemCode), 1);
    const unsigned int systemId = ShippedId(systemCode);
    ASSERT_NE(systemId, 0u) << CAtlStringToAscii(systemCode);

    const ChoiceCase cases[] = {
        {"SetupWins", L"0407", "fr:en_US", true, 0x407},
        {"DesktopFirstEntry", nullptr, "fr:en_US", true, 0x40C},
        {"DesktopFullCode", nullptr, "en_GB", true, 0x809},
        {"DesktopCLocale", nullptr, "C", true, 0x1009},
        {"DesktopNotRunning", nullptr, "fr", false, systemId},
        {"NonHexSetupIsEnglish", L"zz", "de", true, 0x1009},
        {"System", nullptr, nullptr, false, systemId},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(DeletePreference(langtest::kLanguageSetup, settingstest::kUser, L"ZENTA Board", L"LanguageID"),
                  kSettingsOk);
        if (c.setup)
            WriteSetup(L"ZENTA Board", L"LanguageID", c.setup);
        m_kde.reset();
        if (c.kde)
            SetKde(c.kde, c.kdeRunning);
        EXPECT_EQ(CLanguageTools::GetSystemLanguageID(), c.id);
    }
}

TEST_F(LangSystemChoice, QuillonProgramsReadTheQuillonGroup)
{
    WriteSetup(L"ZENTA Board", L"LanguageID", L"0407");
    WriteSetup(L"Quillon", L"LanguageID", L"0C0C");
    EXPECT_EQ(CLanguageTools::GetSystemLanguageID(), 0x407u);
    ZMLocale::SetProjectName(QStringLiteral("Quillon"));
    EXPECT_EQ(CLanguageTools::GetSystemLanguageID(), 0xC0Cu);
    ZMLocale::SetProjectName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("ZENTA Quillon"));
    EXPECT_EQ(CLanguageTools::GetSystemLanguageID(), 0xC0Cu);
}

using LangLocaleCode = LanguageTest;

TEST_F(LangLocaleCode, SystemNamesMapOntoSupportedCodes)
{
    const struct {
        const wchar_t* name;
        const wchar_t* code;
    } cases[] = {{L"C", L"en_CA"},     {L"no_NO", L"nb_NO"}, {L"fr_FR", L"fr_FR"}, {L"fr_BE", L"fr_FR"},
                 {L"de_AT", L"de_DE"}, {L"ja_JP", L"en_US"}, {L"en", L"en_US"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.name));
        CAtlString code;
        GetSupportedLocaleCode(c.name, code);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(LangLocaleCode, SetupCodeReadsLanguageIdWithLowerCaseD)
{
    CAtlString systemCode;
    GetSystemLocale(systemCode);
    CAtlString code;
    WriteSetup(L"ZENTA Board", L"LanguageID", L"040C");
    GetLangCodeInLanguageSetup(L"ZENTA Board", code);
    EXPECT_EQ(code, systemCode);

    WriteSetup(L"ZENTA Board", L"LanguageId", L"0401");
    GetLangCodeInLanguageSetup(L"ZENTA Board", code);
    EXPECT_EQ(code, L"ar_SA");

    ZMLocale::OverrideLocale(QStringLiteral("de_DE"));
    GetLangCodeInLanguageSetup(L"ZENTA Board", code);
    EXPECT_EQ(code, L"de_DE");
}

TEST_F(LangLocaleCode, CurrentLocaleDirNameFollowsOverrideCacheOrSystem)
{
    CAtlString systemCode;
    GetSystemLocale(systemCode);
    const CAtlString product = FreshProduct();
    WriteSetup(product, L"LanguageID", L"0C0C");
    CZENTALanguageSettingsCache::GetInstance(product);

    EXPECT_EQ(ZMLocale::GetCurrentLocaleDirName(true), QStringLiteral("fr_CA"));
    EXPECT_EQ(ZMLocale::GetCurrentLocaleDirName(false), AtlString2QString(systemCode));
    EXPECT_EQ(ZMLocale::GetCurrentLocaleDirName(QStringLiteral("ignored")), AtlString2QString(systemCode));
    ZMLocale::OverrideLocale(QStringLiteral("he_IL"));
    EXPECT_EQ(ZMLocale::GetCurrentLocaleDirName(true), QStringLiteral("he_IL"));
    EXPECT_EQ(ZMLocale::GetCurrentLocaleDirName(false), QStringLiteral("he_IL"));
}

TEST_F(LangLocaleCode, AppPathsReadMachineThenUserSettings)
{
    const wchar_t* key = L"Software\\ZENTA Technologies\\Sample";
    QString out;
    EXPECT_FALSE(ZMLocale::GetPathForApp(out, AtlString2QString(key), QStringLiteral("LanguagesFolder")));
    ASSERT_EQ(WritePreferenceString(settingstest::kUser, key, L"LanguagesFolder", L"/user", L""), kSettingsOk);
    EXPECT_TRUE(ZMLocale::GetPathForApp(out, AtlString2QString(key), QStringLiteral("LanguagesFolder")));
    EXPECT_EQ(out, QStringLiteral("/user"));
    ASSERT_EQ(WritePreferenceString(settingstest::kMachine, key, L"LanguagesFolder", L"/machine", L""), kSettingsOk);
    EXPECT_TRUE(ZMLocale::GetPathForApp(out, AtlString2QString(key), QStringLiteral("LanguagesFolder")));
    EXPECT_EQ(out, QStringLiteral("/machine"));

    CAtlString systemCode;
    GetSystemLocale(systemCode);
    ZMLocale::GetLocaleNameForApp(out, AtlString2QString(key), QStringLiteral("Language"));
    EXPECT_EQ(out, AtlString2QString(systemCode));
    ASSERT_EQ(WritePreferenceInt(settingstest::kUser, key, L"Language", 0x40C, L""), kSettingsOk);
    ZMLocale::GetLocaleNameForApp(out, AtlString2QString(key), QStringLiteral("Language"));
    EXPECT_EQ(out, QStringLiteral("fr_FR"));
}

using LangCache = LanguageTest;

TEST_F(LangCache, ReadsTheProductsLanguageIdOrTheSystemLanguage)
{
    const unsigned int systemId = CLanguageTools::GetSystemLanguageID();
    const struct {
        const wchar_t* value;  // none: no value
        unsigned int id;
    } cases[] = {{L"040C", 0x40C}, {L"0401", 0x401}, {L"", systemId}, {L"zz", systemId}, {nullptr, systemId}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? CAtlStringToAscii(c.value) : "none");
        const CAtlString product = FreshProduct();
        if (c.value)
            WriteSetup(product, L"LanguageID", c.value);
        CZENTALanguageSettingsCache* cache = CZENTALanguageSettingsCache::GetInstance(product);
        EXPECT_EQ(cache->GetCurrentUserLanguageID(), static_cast<int>(c.id));
        EXPECT_EQ(cache->GetCurrentUserLanguageLocaleCode(), CLanguageTools::GetLocaleName(c.id));
        EXPECT_FALSE(cache->IsUIRightToLeft());
        EXPECT_FALSE(cache->IsCJKLanguage());
    }
}

TEST_F(LangCache, NewKeyMakesANewCurrentCacheAndKeepsTheOldOne)
{
    const CAtlString first = FreshProduct();
    const CAtlString second = FreshProduct();
    WriteSetup(first, L"LanguageID", L"0407");
    WriteSetup(second, L"LanguageID", L"0809");
    CZENTALanguageSettingsCache* one = CZENTALanguageSettingsCache::GetInstance(first);
    EXPECT_EQ(CZENTALanguageSettingsCache::GetInstance(first), one);
    EXPECT_EQ(CZENTALanguageSettingsCache::GetInstance(L""), one);

    CZENTALanguageSettingsCache* two = CZENTALanguageSettingsCache::GetInstance(second);
    EXPECT_NE(two, one);
    EXPECT_EQ(CZENTALanguageSettingsCache::GetInstance(L""), two);
    EXPECT_EQ(one->GetCurrentUserLanguageID(), 0x407);
    EXPECT_EQ(two->GetCurrentUserLanguageID(), 0x809);
}

TEST_F(LangCache, RefreshReadsTheSettingsAgain)
{
    const CAtlString product = FreshProduct();
    WriteSetup(product, L"LanguageID", L"0407");
    CZENTALanguageSettingsCache* cache = CZENTALanguageSettingsCache::GetInstance(product);
    WriteSetup(product, L"LanguageID", L"040D");
    EXPECT_EQ(cache->GetCurrentUserLanguageID(), 0x407);
    cache->RefreshCurrentUILanguageCache();
    EXPECT_EQ(cache->GetCurrentUserLanguageLocaleCode(), L"he_IL");
}

struct FallbackCase {
    const char* name;
    const char* defaultString;
    const char* result;
    bool matched;
};

TEST(LangFallback, MatchesTheShortestSupportedCodeOrFallsBack)
{
    const FallbackCase cases[] = {
        {"en_AU", "en_US", "en_US", true}, {"fr_FR", "en_US", "fr_FR", true}, {"de_DE", "en_US", "en_US", false},
        {"ast_ES", "en_US", "en_US", false}, {"en", "en_US", "en_US", true}, {"US", "", "en_US", true},
        {"pt_BR", "", "pt", false},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        CQStringFallback fallback(QLatin1Char('_'), QString::fromLatin1(c.defaultString));
        fallback << QStringLiteral("en_US") << QStringLiteral("en_GB") << QStringLiteral("fr_FR");
        EXPECT_EQ(fallback.QStringFallback(QString::fromLatin1(c.name)), QString::fromLatin1(c.result));
        EXPECT_EQ(fallback.IsMatched(), c.matched);
    }
}

using LangSupportedList = LanguageTest;

TEST_F(LangSupportedList, ReadsTheCodeOfEveryChildOfTheRoot)
{
    CQStringFallback fallback(QLatin1Char('_'), QStringLiteral("en_US"));
    ASSERT_TRUE(fallback.SetSupportedStringList(QString::fromStdString(m_languages + "languages.xml")));
    ASSERT_EQ(fallback.size(), 11);
    EXPECT_EQ(fallback[0], QStringLiteral("en_US"));
    EXPECT_EQ(fallback[5], QString());  // the comment
    EXPECT_EQ(fallback[6], QStringLiteral("ar_SA"));
}

TEST_F(LangSupportedList, RefusesMissingAndMalformedFilesAndIgnoresOtherRoots)
{
    const std::string other = m_root + "/other.xml";
    const std::string broken = m_root + "/broken.xml";
    settingstest::WriteText(other, "<Other><L Code=\"xx\"/></Other>");
    settingstest::WriteText(broken, "<LanguagePacks><L Code=\"xx\">");
    CQStringFallback fallback(QLatin1Char('_'), QString());
    EXPECT_FALSE(fallback.SetSupportedStringList(QString::fromStdString(m_root + "/missing.xml")));
    {
        zbtest::ExpectQtWarnings parserError({"DOM Parser: Parser error at line 1"});
        EXPECT_FALSE(fallback.SetSupportedStringList(QString::fromStdString(broken)));
        EXPECT_EQ(1u, parserError.Seen()) << "the broken file is reported";
    }
    EXPECT_TRUE(fallback.SetSupportedStringList(QString::fromStdString(other)));
    EXPECT_TRUE(fallback.isEmpty());
}

}  // namespace
