// The install information that the install enters for an installed prefix: the folders only where
// none is there, the release's values as the install gives them while the information is the
// prefix's; every text read back through the machine scope as it was given. The install step of
// the real build enters the build's values.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "SettingsStore.h"
#include "TestSandbox.h"
#include "TestSourceDir.h"

#if !defined(ZB_BUILD_DIR) || !defined(ZB_CMAKE_COMMAND) || !defined(ZB_INSTALL_DRIVERS_VERSION)
#error "the build names its folder, its cmake and the drivers version it installs"
#endif

namespace install_seed_test {

const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";

QString Installed(const wchar_t* name)
{
    unsigned long status = 0;
    return GetPreferenceString(0, kInstallInformation, name, L"<none>", status, CAtlString());
}

// The settings store rooted in a new, empty folder for the test's span.
class InstallSeed : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_saved = std::getenv(zbtest::kSettingsRootVariable);
        setenv(zbtest::kSettingsRootVariable, m_root.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override { setenv(zbtest::kSettingsRootVariable, m_saved.c_str(), 1); }

    // Runs the seeding for the prefix with the options ("--name", text, ...); true when it succeeded.
    static bool Seed(const std::string& prefix, std::vector<std::string> options = {})
    {
        options.insert(options.begin(), std::string(ZB_TEST_SOURCE_DIR) + "/../../scripts/seed-install-values.sh");
        options.push_back(prefix);
        return zbtest::RunProgram(options, environ, 30000) == 0;
    }
    static void WriteText(const QString& path, const QByteArray& text)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_root;
    std::string m_saved;
};

TEST_F(InstallSeed, AFreshMachineReadsBothValues)
{
    ASSERT_TRUE(Seed("/opt/zb prefix"));
    EXPECT_EQ(Installed(L"Drivers Directory"), "/opt/zb prefix");
    EXPECT_EQ(Installed(L"Documentation"), "/opt/zb prefix/Documentation");
    ASSERT_TRUE(Seed("/elsewhere"));
    EXPECT_EQ(Installed(L"Drivers Directory"), "/opt/zb prefix") << "a second run keeps the values";
    EXPECT_EQ(Installed(L"Documentation"), "/opt/zb prefix/Documentation");
}

TEST_F(InstallSeed, ARelativePrefixIsEnteredAsItsAbsoluteFolder)
{
    ASSERT_TRUE(Seed("install/../zb prefix"));
    EXPECT_EQ(Installed(L"Drivers Directory"), QDir::current().absoluteFilePath("zb prefix"));
    EXPECT_EQ(Installed(L"Documentation"), QDir::current().absoluteFilePath("zb prefix/Documentation"));
}

TEST_F(InstallSeed, AValueAlreadyThereIsKeptAndTheOtherAdded)
{
    WriteText(m_root.path() + "/xdg/ZENTA Technologies.conf",
              "[General]\nx=1\n\n[Software]\n"
              "ZENTA%20Technologies\\ZENTA%20Board%20Drivers\\Install%20Information\\Drivers%20Directory=/kept\n");
    ASSERT_TRUE(Seed("/opt/zb"));
    EXPECT_EQ(Installed(L"Drivers Directory"), "/kept");
    EXPECT_EQ(Installed(L"Documentation"), "/opt/zb/Documentation");
}

TEST_F(InstallSeed, WithoutAWritableMachineFolderTheUsersFileTakesBoth)
{
    // A plain file where the machine folder should be.
    WriteText(m_root.path() + "/xdg", "not a folder");
    ASSERT_TRUE(Seed("/opt/zb"));
    EXPECT_TRUE(QFile::exists(m_root.path() + "/config/ZENTA Technologies.conf"));
    EXPECT_EQ(Installed(L"Drivers Directory"), "/opt/zb");
    EXPECT_EQ(Installed(L"Documentation"), "/opt/zb/Documentation");
}

// Texts as a packager may give them: what is not ASCII, separators of the settings files, quotes,
// backslashes, line feeds, outer blanks and a leading "@".
TEST_F(InstallSeed, TheReleasesValuesReadBackAsTheyWereGiven)
{
    const struct {
        const char* option;
        const wchar_t* name;
        const char* text;
    } cases[] = {
        {"--drivers-version", L"Drivers Version", "11.0.379.1"},
        {"--support-web", L"Support Web Address", "https://support.zenta.test/?a=1;b=2"},
        {"--support-email", L"Support E-mail Address", "@help \"desk\" <help@zenta.test>"},
        {"--support-telephone", L"Support Telephone", " +1 800 100 or +1 800 200 "},
        {"--support-postal", L"Support Postal Address",
         "ZENTA Technologies\nStra\u00dfe 1a, Z\u00fcrich\\North\n\u6771\u4eac 9\nCountry \U0001F600a\tb"},
        {"--education", L"Education Address", "https://education.zenta.test/"},
    };
    std::vector<std::string> options;
    for (const auto& c : cases)
        options.insert(options.end(), {c.option, c.text});
    ASSERT_TRUE(Seed("/opt/zb", options));
    for (const auto& c : cases)
        EXPECT_EQ(Installed(c.name), QString::fromUtf8(c.text)) << c.option;
    EXPECT_EQ(Installed(L"Drivers Directory"), "/opt/zb");
}

TEST_F(InstallSeed, ANewReleaseReplacesItsValuesAndAnEmptyOneRemovesItsValue)
{
    ASSERT_TRUE(Seed("/opt/zb", {"--drivers-version", "11.0", "--support-telephone", "+1 800 100",
                                 "--support-email", "help@zenta.test"}));
    ASSERT_TRUE(Seed("/opt/zb", {"--drivers-version", "11.1", "--support-telephone", ""}));
    EXPECT_EQ(Installed(L"Drivers Version"), "11.1");
    EXPECT_EQ(Installed(L"Support Telephone"), "<none>");
    EXPECT_EQ(Installed(L"Support E-mail Address"), "help@zenta.test") << "not named, so left";
}

TEST_F(InstallSeed, TheInformationOfAnotherDriversFolderKeepsItsReleaseValues)
{
    WriteText(m_root.path() + "/xdg/ZENTA Technologies.conf",
              "[Software]\n"
              "ZENTA%20Technologies\\ZENTA%20Board%20Drivers\\Install%20Information\\Drivers%20Directory=/usr/zb\n"
              "ZENTA%20Technologies\\ZENTA%20Board%20Drivers\\Install%20Information\\Drivers%20Version=10.0\n");
    ASSERT_TRUE(Seed("/opt/zb", {"--drivers-version", "11.1", "--support-web", "https://support.zenta.test/"}));
    EXPECT_EQ(Installed(L"Drivers Directory"), "/usr/zb");
    EXPECT_EQ(Installed(L"Drivers Version"), "10.0");
    EXPECT_EQ(Installed(L"Support Web Address"), "<none>");
}

TEST_F(InstallSeed, AProgramsOwnFileCountsAsInformationThere)
{
    WriteText(m_root.path() + "/xdg/ZENTA Technologies/Tunewell.conf",
              "[Software]\n"
              "ZENTA%20Technologies\\ZENTA%20Board%20Drivers\\Install%20Information\\Drivers%20Directory=/usr/zb\n");
    ASSERT_TRUE(Seed("/opt/zb", {"--drivers-version", "11.1"}));
    QFile organisation(m_root.path() + "/xdg/ZENTA Technologies.conf");
    ASSERT_TRUE(organisation.open(QIODevice::ReadOnly));
    const QByteArray text = organisation.readAll();
    EXPECT_FALSE(text.contains("Drivers%20Directory")) << text.constData();
    EXPECT_FALSE(text.contains("Drivers%20Version")) << text.constData();
    EXPECT_TRUE(text.contains("Documentation=/opt/zb/Documentation")) << text.constData();
}

TEST_F(InstallSeed, TheInstallStepEntersTheBuildsValues)
{
    const std::string prefix = m_root.path().toStdString() + "/prefix";
    ASSERT_EQ(zbtest::RunProgram({ZB_CMAKE_COMMAND, "--install", ZB_BUILD_DIR, "--prefix", prefix, "--component",
                                  "InstallInformation"},
                                 environ, 60000),
              0);
    EXPECT_EQ(Installed(L"Drivers Directory").toStdString(), prefix);
    EXPECT_EQ(Installed(L"Documentation").toStdString(), prefix + "/Documentation");
    EXPECT_EQ(Installed(L"Drivers Version"), ZB_INSTALL_DRIVERS_VERSION);
}

}  // namespace install_seed_test
