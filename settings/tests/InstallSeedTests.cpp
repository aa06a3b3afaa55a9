// The install values that scripts/run.sh enters for an installed prefix: on a fresh machine both
// are read back through the machine scope, a value already there is kept.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SettingsStore.h"
#include "TestSandbox.h"
#include "TestSourceDir.h"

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

    // Runs the seeding for the prefix; true when it succeeded.
    static bool Seed(const std::string& prefix)
    {
        const std::string script = std::string(ZB_TEST_SOURCE_DIR) + "/../../scripts/seed-install-values.sh";
        return std::system(("'" + script + "' '" + prefix + "'").c_str()) == 0;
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

}  // namespace install_seed_test
