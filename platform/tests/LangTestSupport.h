#pragma once
// Fixtures of the language and catalogue tests: the shipped languages tree (data/lang) copied into
// an install folder of a fresh settings root, with the language setup, Quillon and drivers settings
// pointing at it; and a widget application for the translator tests.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "CLanguageTools.h"
#include "CResourceManagerFactory.h"
#include "LanguageSetup.h"
#include "PathTestSupport.h"
#include "SettingsStore.h"
#include "SettingsTestSupport.h"
#include "ZMLocale.h"
#include "TestSourceDir.h"

namespace langtest {

const SettingsNames kLanguageSetup{QStringLiteral("ZENTA Technologies"), QStringLiteral("Language Setup")};
const SettingsNames kOrganisation{QStringLiteral("ZENTA Technologies"), QString()};
constexpr const wchar_t* kDriversInformation = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
constexpr const wchar_t* kQuillonInformation = L"Software\\ZENTA Technologies\\Quillon Software\\Install Information";
constexpr const wchar_t* kLanguageSetupKey = L"Software\\ZENTA Technologies\\Language Setup";

inline std::string DataFolder()
{
    return (std::filesystem::path(ZB_TEST_SOURCE_DIR) / "data" / "lang").string();
}

using pathtest::W;

// Sets or clears an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (m_previous)
            setenv(m_name.c_str(), m_previous->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

class LanguageTest : public settingstest::SettingsRootTest {
protected:
    void SetUp() override
    {
        SettingsRootTest::SetUp();
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QString());
        m_install = m_root + "/install";
        std::filesystem::copy(DataFolder(), m_install, std::filesystem::copy_options::recursive);
        m_languages = m_install + "/Languages/";
        SetMaster(m_install);
        WriteMachine(kOrganisation, kDriversInformation, L"Drivers Directory", m_install);
    }

    void TearDown() override
    {
        ZMLocale::OverrideLocale(QString());
        ZMLocale::SetProjectName(QString());
        CLanguageTools::ResetOverrideLanguagesXMLPath();
        CResourceManagerFactory::FreeResourceManager();
        SettingsRootTest::TearDown();
    }

    // Both master-list settings name "<folder>/Languages/languages.xml" (folder may be relative).
    void SetMaster(const std::string& folder)
    {
        WriteMachine(kLanguageSetup, L"", L"Path", folder);
        WriteMachine(kOrganisation, kLanguageSetupKey, L"Path", folder);
    }

    static void WriteMachine(const SettingsNames& names, const wchar_t* keyPath, const wchar_t* valueName,
                             const std::string& value)
    {
        ASSERT_EQ(WritePreferenceString(names, settingstest::kMachine, keyPath, valueName, W(value)), kSettingsOk);
    }

    // A value of the user's language setup file.
    static void WriteSetup(const wchar_t* group, const wchar_t* valueName, const wchar_t* value)
    {
        ASSERT_EQ(WritePreferenceString(kLanguageSetup, settingstest::kUser, group, valueName, value), kSettingsOk);
    }

    // A languages list with the given entries in a new folder "<name>/Languages"; the folder.
    std::string WriteList(const std::string& name, const std::string& entries) const
    {
        const std::string folder = m_root + "/" + name;
        settingstest::WriteText(folder + "/Languages/languages.xml",
                                "<?xml version=\"1.0\"?>\n<LanguagePacks>\n" + entries + "</LanguagePacks>\n");
        return folder;
    }

    std::string m_install;    // holds Languages/
    std::string m_languages;  // m_install + "/Languages/"
};

// A widget application for the life of each test; the layout direction is put back afterwards.
// It runs on Qt's "minimal" platform: the "offscreen" one leaves its screens behind when the application
// ends, which the leak checker reports.
class TranslatorTest : public LanguageTest {
protected:
    void SetUp() override
    {
        LanguageTest::SetUp();
        ScopedEnvironment platform("QT_QPA_PLATFORM", "minimal");
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }

    void TearDown() override
    {
        m_application->removeTranslator(&ZMLocale::m_translator);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        m_application.reset();
        LanguageTest::TearDown();
    }

    QApplication& Application() { return *m_application; }

private:
    int m_argc = 1;
    char m_name[16] = "lang_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

}  // namespace langtest
