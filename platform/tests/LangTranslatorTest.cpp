// Installing the process translator: application groups, the project translator with its layout
// direction, explicit folders; and the help forms that take the user's language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CZENTALanguageSettingsCache.h"
#include "Eventually.h"
#include "LangTestSupport.h"
#include "LanguageSetup.h"
#include "OnlineHelp.h"
#include "ZMLocale.h"

namespace {

using langtest::ScopedEnvironment;
using langtest::TranslatorTest;
using langtest::W;

QString Translated(const char* source)
{
    return QCoreApplication::translate("AnyContext", source);
}

// Makes the language cache of the empty key read the given id.
void SetCacheLanguage(const wchar_t* id)
{
    static int counter = 0;
    const CAtlString product = W("Translator product " + std::to_string(++counter));
    ASSERT_EQ(WritePreferenceString(langtest::kLanguageSetup, settingstest::kUser, product, L"LanguageID", id),
              kSettingsOk);
    CZENTALanguageSettingsCache::GetInstance(product);
}

using LangInstallTranslator = TranslatorTest;

TEST_F(LangInstallTranslator, InstallsTheCatalogueOfTheLocale)
{
    EXPECT_TRUE(InstallTranslator(QStringLiteral("fr_FR"), QStringLiteral("Mirelund"),
                                  QString::fromStdString(m_languages), Application()));
    EXPECT_EQ(Translated("Hello"), QStringLiteral("Bonjour"));
    EXPECT_EQ(Translated("Close"), QStringLiteral("Fermer"));
    EXPECT_EQ(Translated("Not in the catalogue"), QStringLiteral("Not in the catalogue"));
    EXPECT_EQ(Translated("Smile"), QString::fromUtf8("\xF0\x9F\x98\x80 Sourire"));
    EXPECT_FALSE(ZMLocale::m_translator.isEmpty());
}

TEST_F(LangInstallTranslator, InstallsNothingWithoutACatalogue)
{
    const QString folder = QString::fromStdString(m_languages);
    EXPECT_FALSE(InstallTranslator(QStringLiteral("fr_FR"), QString(), folder, Application()));
    EXPECT_FALSE(InstallTranslator(QStringLiteral("fr_FR"), QStringLiteral("Missing"), folder, Application()));
    EXPECT_FALSE(InstallTranslator(QStringLiteral("de_DE"), QStringLiteral("Mirelund"), folder, Application()));
    EXPECT_EQ(Translated("Hello"), QStringLiteral("Hello"));
}

TEST_F(LangInstallTranslator, FolderWithoutLanguagesGetsIt)
{
    EXPECT_TRUE(ZMLocale::m_translator.load(QStringLiteral("fr_FR"), QStringLiteral("Mirelund"),
                                            QString::fromStdString(m_install)));
    EXPECT_EQ(ZMLocale::m_translator.translate("Any", "Hello"), QStringLiteral("Bonjour"));
}

using LangGroupTranslator = TranslatorTest;

// Read on a thread of its own and installed on the GUI thread, the group's translator translates as
// one loaded at once; what cannot be read installs nothing.
TEST_F(LangGroupTranslator, ReadOnAnotherThreadAndInstalledTranslatesAsLoaded)
{
    WriteSetup(L"ZENTA Board", L"LanguageId", L"040C");
    bool read = false;
    std::thread([&read] { read = ReadTranslator(ZENTA_APP_GROUP_DRIVERS, CAtlString()); }).join();
    ASSERT_TRUE(read);
    EXPECT_EQ(Translated("Hello"), QStringLiteral("Hello")) << "read, not installed yet";
    EXPECT_TRUE(InstallLoadedTranslator(Application()));
    EXPECT_EQ(Translated("Hello"), QStringLiteral("Bonjour"));
    EXPECT_EQ(Translated("Close"), QStringLiteral("Fermer"));
    EXPECT_FALSE(ReadTranslator(ZENTA_APP_GROUP_DRIVERS, L"Missing"));
    EXPECT_FALSE(ReadTranslator(static_cast<eZentaAppGroup>(7), CAtlString()));
}

TEST_F(LangGroupTranslator, DriversGroupUsesTheDriversFolderAndBoardLanguage)
{
    WriteSetup(L"ZENTA Board", L"LanguageId", L"040C");
    EXPECT_TRUE(LoadTranslator(ZENTA_APP_GROUP_DRIVERS, Application(), CAtlString()));
    EXPECT_EQ(Translated("Hello"), QStringLiteral("Bonjour"));
    EXPECT_FALSE(LoadTranslator(static_cast<eZentaAppGroup>(7), Application(), CAtlString()));
}

TEST_F(LangGroupTranslator, QuillonGroupUsesItsResourceFolderForItsOwnCatalogue)
{
    const std::string quillon = m_root + "/quillon";
    const std::string resources = quillon + "/bin/Quillon/resources/Languages/fr_FR";
    std::filesystem::create_directories(resources);
    std::filesystem::copy_file(m_languages + "fr_FR/Mirelund.strings", resources + "/Quillon.strings");
    WriteMachine(langtest::kOrganisation, langtest::kQuillonInformation, L"QuillonExePath", quillon);
    WriteSetup(L"Quillon", L"LanguageId", L"040C");

    EXPECT_TRUE(LoadTranslator(ZENTA_APP_GROUP_QUILLON, Application(), CAtlString()));
    EXPECT_EQ(Translated("Close"), QStringLiteral("Fermer"));
    EXPECT_FALSE(LoadTranslator(ZENTA_APP_GROUP_QUILLON, Application(), L"Mirelund"));  // no <path>/Languages
    WriteMachine(langtest::kOrganisation, langtest::kQuillonInformation, L"QuillonExePath", m_install);
    EXPECT_TRUE(LoadTranslator(ZENTA_APP_GROUP_QUILLON, Application(), L"Mirelund"));
}

struct DirectionCase {
    const char* locale;
    bool installed;
    Qt::LayoutDirection direction;
};

using LangProjectTranslator = TranslatorTest;

TEST_F(LangProjectTranslator, LayoutFollowsTheRightToLeftAttributeEvenWithoutCatalogue)
{
    const DirectionCase cases[] = {
        {"ar_SA", false, Qt::RightToLeft},
        {"fr_FR", true, Qt::LeftToRight},
        {"ar_SA", false, Qt::RightToLeft},
        {"he_IL", false, Qt::LeftToRight},  // "RightToLeft" is "0"
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.locale);
        ZMLocale::OverrideLocale(QString::fromLatin1(c.locale));
        EXPECT_EQ(ZMLocale::LoadTranslator(QStringLiteral("Mirelund"), Application()), c.installed);
        EXPECT_EQ(QApplication::layoutDirection(), c.direction);
        EXPECT_EQ(Application().isRightToLeft(), c.direction == Qt::RightToLeft);
    }
}

TEST_F(LangProjectTranslator, NothingHappensWithoutADriversFolder)
{
    ASSERT_EQ(DeletePreference(settingstest::kMachine, langtest::kDriversInformation, L"Drivers Directory", L""),
              kSettingsOk);
    ZMLocale::OverrideLocale(QStringLiteral("ar_SA"));
    EXPECT_FALSE(ZMLocale::LoadTranslator(QStringLiteral("Mirelund"), Application()));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
}

using LangExplicitTranslator = TranslatorTest;

TEST_F(LangExplicitTranslator, ReadsTheLanguagesFolderOfTheKeyPath)
{
    const QString key = QStringLiteral("Software\\ZENTA Technologies\\Sample");
    EXPECT_FALSE(ZMLocale::LoadExplicitTranslator(key, QString(), QStringLiteral("Mirelund"), Application()));
    ASSERT_EQ(WritePreferenceString(settingstest::kMachine, key, L"LanguagesFolder", W(m_languages), L""),
              kSettingsOk);

    const struct {
        const wchar_t* id;
        bool result;
        Qt::LayoutDirection direction;
        const char* hello;
    } cases[] = {{L"040C", true, Qt::LeftToRight, "Bonjour"},
                 {L"0401", false, Qt::LeftToRight, "Hello"},
                 {L"0809", true, Qt::LeftToRight, "Hello"}};  // English counts as done
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.id));
        Application().removeTranslator(&ZMLocale::m_translator);
        SetCacheLanguage(c.id);
        EXPECT_EQ(ZMLocale::LoadExplicitTranslator(key, QString(), QStringLiteral("Mirelund"), Application()),
                  c.result);
        EXPECT_EQ(QApplication::layoutDirection(), c.direction);
        EXPECT_EQ(Translated("Hello"), QString::fromLatin1(c.hello));
    }
}

TEST_F(LangExplicitTranslator, FolderFormUsesTheCurrentLocale)
{
    ZMLocale::OverrideLocale(QStringLiteral("fr_FR"));
    EXPECT_TRUE(ZMLocale::LoadExplicitTranslator(QString::fromStdString(m_languages), QStringLiteral("Mirelund"),
                                                 Application(), true));
    EXPECT_EQ(Translated("Hello"), QStringLiteral("Bonjour"));
    // The test program's install folder has no languages.
    EXPECT_FALSE(ZMLocale::LoadDefaultTranslator(QStringLiteral("Mirelund"), Application(), true));
}

// Puts a recording "xdg-open" first on PATH.
class HelpOpener {
public:
    explicit HelpOpener(const std::string& folder) : m_folder(folder), m_path("PATH", nullptr)
    {
        std::filesystem::create_directories(folder);
        const std::string script = folder + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#:$1\" > \"$(dirname \"$0\")/args.part\"\n"
                                 "mv \"$(dirname \"$0\")/args.part\" \"$(dirname \"$0\")/args\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", (folder + ":/usr/bin:/bin").c_str(), 1);
    }

    // "<argument count>:<first argument>" of the run, waiting for it; empty after a time-out.
    std::string Received() const
    {
        const std::string file = m_folder + "/args";
        zbtest::Eventually([&] { return std::filesystem::exists(file); }, 10000);
        std::string line;
        std::ifstream in(file);
        std::getline(in, line);
        std::filesystem::remove(file);
        return line;
    }

private:
    std::string m_folder;
    ScopedEnvironment m_path;
};

using LangHelp = langtest::LanguageTest;

TEST_F(LangHelp, ShortFormsFillInQuillonVersionAndTheUsersLanguage)
{
    SetCacheLanguage(L"040C");
    HelpOpener opener(m_root + "/opener");
    const std::string redirect = std::string("1:http://") + kOnlineHelpHost + "/redirect/?lang=";
    const struct {
        const char* name;
        HRESULT (*open)();
        std::string address;
    } cases[] = {
        {"None", [] { return DisplayOnlineHelp(); }, "fr_FR&project=quillon&version=11_0_0&system=linux"},
        {"Context", [] { return DisplayOnlineHelp(L"Pens.htm"); },
         "fr_FR&project=quillon&version=11_0_0&system=linux&context=Pens"},
        {"Project", [] { return DisplayOnlineHelp(L"Pens.htm", L"tunewell"); },
         "fr_FR&project=tunewell&version=11_0_0&system=linux&context=Pens"},
        {"Version", [] { return DisplayOnlineHelp(L"", L"tunewell", L"12 beta"); },
         "fr_FR&project=tunewell&version=12%20beta&system=linux"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.open(), E_FAIL);
        EXPECT_EQ(opener.Received(), redirect + c.address);
    }
}

}  // namespace
