// Which files the settings store reads and writes: the search order of the scopes, the root variable,
// the names in force and the writability probe.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <future>

#include "SettingsTestSupport.h"

using namespace settingstest;

namespace {

class SettingsFiles : public SettingsRootTest {
protected:
    // The four files of the drivers' names, in the search order of a user-scope object.
    std::vector<std::string> SearchOrder() const
    {
        return {UserFile(kDriversFile), UserFile("ZENTA Technologies.conf"), MachineFile(kDriversFile),
                MachineFile("ZENTA Technologies.conf")};
    }

    // Moves the store to a fresh sub-folder of this test's root.
    void UseFreshRoot(const std::string& name)
    {
        m_root += "/" + name;
        setenv(kSettingsRootEnvironment, m_root.c_str(), 1);
    }

    static CAtlString Read(const SettingsNames& names, int scope, unsigned long& status)
    {
        return GetPreferenceString(names, scope, L"K", L"V", L"default", status);
    }
};

TEST_F(SettingsFiles, TheVariableNamedByTheSandboxMovesTheStore)
{
    EXPECT_STREQ(kSettingsRootEnvironment, zbtest::kSettingsRootVariable);
}

TEST_F(SettingsFiles, ReadsSearchTheFilesInOrder)
{
    // Case n: only the files from the n-th of the search order on hold the value, each its own.
    for (int first = 0; first < 4; ++first) {
        SCOPED_TRACE(first);
        UseFreshRoot("case" + std::to_string(first));
        const std::vector<std::string> files = SearchOrder();
        for (int i = first; i < 4; ++i)
            WriteText(files[i], "[K]\nV=file " + std::to_string(i) + "\n");

        unsigned long status = 99;
        EXPECT_EQ(Read(kDrivers, kUser, status), CAtlString(QStringLiteral("file %1").arg(first)));
        EXPECT_EQ(status, kSettingsOk);
        // A machine-scope object sees only the machine files.
        EXPECT_EQ(Read(kDrivers, kMachine, status), CAtlString(QStringLiteral("file %1").arg(std::max(first, 2))));
        EXPECT_EQ(status, kSettingsOk);
    }
}

TEST_F(SettingsFiles, MachineReadsDoNotSeeUserFiles)
{
    WriteText(UserFile(kDriversFile), "[K]\nV=user\n");
    unsigned long status = 0;
    EXPECT_EQ(Read(kDrivers, kMachine, status), L"default");
    EXPECT_EQ(status, kSettingsNotFound);
}

TEST_F(SettingsFiles, WritesGoToTheFirstFileOfTheScope)
{
    struct Case {
        int scope;
        QString application;
        std::string file;
    } const cases[] = {
        {kUser, "ZENTA Board Drivers", "config/ZENTA Technologies/ZENTA Board Drivers.conf"},
        {kUser, "", "config/ZENTA Technologies.conf"},
        {kMachine, "ZENTA Board Drivers", "xdg/ZENTA Technologies/ZENTA Board Drivers.conf"},
        {kMachine, "", "xdg/ZENTA Technologies.conf"},
        {-5, "Language Setup", "config/ZENTA Technologies/Language Setup.conf"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        UseFreshRoot("case" + std::to_string(n++));
        const SettingsNames names{"ZENTA Technologies", c.application};
        ASSERT_EQ(WritePreferenceString(names, c.scope, L"K", L"V", L"written"), kSettingsOk);
        EXPECT_EQ(ReadText(m_root + "/" + c.file), "[K]\nV=written\n");
        EXPECT_EQ(QString(CreateQSettingsObject(c.scope, names.organisation, names.application)->fileName()),
                  QString::fromStdString(m_root + "/" + c.file));
    }
}

TEST_F(SettingsFiles, AWriteIsNotHeldUpByTheEmptyLockFileOfAWriterThatDied)
{
    // A writer killed between making Qt's lock file and filling it in leaves it empty; Qt alone
    // would wait until it is 30 s old.
    const std::string file = UserFile(kDriversFile);
    WriteText(file, "[K]\nV=before\n");
    WriteText(file + ".lock", "");
    auto write = std::async(std::launch::async,
                            [] { return WritePreferenceString(kDrivers, kUser, L"K", L"V", L"after"); });
    ASSERT_EQ(write.wait_for(std::chrono::seconds(15)), std::future_status::ready);
    EXPECT_EQ(write.get(), kSettingsOk);
    unsigned long status = 99;
    EXPECT_EQ(Read(kDrivers, kUser, status), CAtlString(L"after"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file + ".lock")));
}

TEST_F(SettingsFiles, MachineWritesFallToTheUserFileWhenTheMachineFileIsNotWritable)
{
    WriteText(m_root + "/xdg", "a file, not a folder");
    ASSERT_EQ(WritePreferenceInt(kDrivers, kMachine, L"K", L"N", 5), kSettingsOk);
    EXPECT_EQ(ReadText(UserFile(kDriversFile)), "[K]\nN=5\n");
    unsigned long status = 99;
    EXPECT_EQ(GetPreferenceInt(kDrivers, kMachine, L"K", L"N", 0, status), 5);
    EXPECT_EQ(status, kSettingsOk);
}

TEST_F(SettingsFiles, AMachineStoreForAFileStillToBeMadeMakesNoFolderAndLeavesNoProbe)
{
    std::filesystem::create_directories(m_root + "/xdg");
    const SettingsStore store(kMachine, kDrivers);
    EXPECT_EQ(store.fileName().toStdString(), MachineFile(kDriversFile)) << "the machine folder can be written";
    EXPECT_TRUE(std::filesystem::is_empty(m_root + "/xdg"));
    unsigned long status = 99;
    EXPECT_EQ(Read(kDrivers, kMachine, status), CAtlString(L"default"));
    EXPECT_TRUE(std::filesystem::is_empty(m_root + "/xdg")) << "a read makes nothing either";
}

TEST_F(SettingsFiles, WhetherAFileStillToBeMadeCanBeWrittenIsAskedOncePerFolder)
{
    std::filesystem::create_directories(m_root + "/xdg");
    const SettingsNames first{QStringLiteral("Once Org"), QStringLiteral("First")};
    const SettingsNames second{QStringLiteral("Once Org"), QStringLiteral("Second")};
    ASSERT_EQ(SettingsStore(kMachine, first).fileName().toStdString(), MachineFile("Once Org/First.conf"));
    // The folder can no longer hold files: the answer kept for it stands for every absent file in it.
    WriteText(m_root + "/xdg/Once Org", "a file, not a folder");
    EXPECT_EQ(SettingsStore(kMachine, second).fileName().toStdString(), MachineFile("Once Org/Second.conf"));
    // A folder not asked before is asked.
    const SettingsNames elsewhere{QStringLiteral("Once Org/Inner"), QStringLiteral("Third")};
    EXPECT_EQ(SettingsStore(kMachine, elsewhere).fileName().toStdString(), UserFile("Once Org/Inner/Third.conf"));
}

TEST_F(SettingsFiles, AnExistingMachineFileIsAskedEachTime)
{
    const std::string file = MachineFile(kDriversFile);
    WriteText(file, "[K]\nV=machine\n");
    ASSERT_EQ(SettingsStore(kMachine, kDrivers).fileName().toStdString(), file);
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);  // a folder in its place cannot be opened for writing
    EXPECT_EQ(SettingsStore(kMachine, kDrivers).fileName().toStdString(), UserFile(kDriversFile));
}

TEST_F(SettingsFiles, TheRootVariableMovesBothScopes)
{
    const std::string other = m_root + "/elsewhere";
    setenv(kSettingsRootEnvironment, other.c_str(), 1);
    ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"K", L"N", 1), kSettingsOk);
    ASSERT_EQ(WritePreferenceInt(kDrivers, kMachine, L"K", L"N", 2), kSettingsOk);
    EXPECT_EQ(ReadText(other + "/config/" + kDriversFile), "[K]\nN=1\n");
    EXPECT_EQ(ReadText(other + "/xdg/" + kDriversFile), "[K]\nN=2\n");
    EXPECT_FALSE(Exists(UserFile(kDriversFile)));
}

TEST_F(SettingsFiles, WithoutTheRootVariableUserFilesLiveInTheConfigHome)
{
    // The sandbox points XDG_CONFIG_HOME at a folder of its own; the machine scope is not tried here
    // (it would be /etc/xdg).
    unsetenv(kSettingsRootEnvironment);
    const SettingsNames names{"ZENTA Technologies", "Root Variable Test"};
    const DWORD result = WritePreferenceInt(names, kUser, L"K", L"N", 3);
    const std::string file = std::string(std::getenv("XDG_CONFIG_HOME")) + "/ZENTA Technologies/Root Variable Test.conf";
    EXPECT_EQ(result, kSettingsOk);
    EXPECT_EQ(ReadText(file), "[K]\nN=3\n");
    std::filesystem::remove(file);
}

TEST_F(SettingsFiles, TheShortFormsUseTheNamesInForce)
{
    struct Case {
        QString organisation;
        QString application;
        std::string file;
    } const cases[] = {
        {"korvix", "ZENTA Board Drivers", "ZENTA Technologies/ZENTA Board Drivers.conf"},
        {"", "", "ZENTA Technologies.conf"},
        {"korvix", "", "ZENTA Technologies.conf"},
        {"Other Org", "Tool", "Other Org/Tool.conf"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        UseFreshRoot("case" + std::to_string(n++));
        QCoreApplication::setOrganizationName(c.organisation);
        QCoreApplication::setApplicationName(c.application);
        ASSERT_EQ(WritePreferenceString(kUser, L"K", L"V", L"short", L"com.korvix.Registry"), kSettingsOk);
        EXPECT_EQ(ReadText(UserFile(c.file)), "[K]\nV=short\n");
        unsigned long status = 99;
        EXPECT_EQ(GetPreferenceString(kUser, L"K", L"V", L"", status, L"another domain"), L"short");
        EXPECT_EQ(status, kSettingsOk);
    }
}

TEST_F(SettingsFiles, QtsDefaultApplicationNameCountsAsNone)
{
    static int argc = 1;
    static char name[] = "settings_probe";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setOrganizationName(QString());
    ASSERT_FALSE(QCoreApplication::applicationName().isEmpty());

    EXPECT_TRUE(SettingsNames::InForce().application.isEmpty());
    ASSERT_EQ(WritePreferenceInt(kUser, L"K", L"N", 4, L""), kSettingsOk);
    EXPECT_EQ(ReadText(UserFile("ZENTA Technologies.conf")), "[K]\nN=4\n");

    QCoreApplication::setApplicationName("Chosen");
    EXPECT_EQ(SettingsNames::InForce().application, QStringLiteral("Chosen"));
}

TEST_F(SettingsFiles, CanWriteProbesTheMachineFileOrTheObjectsFile)
{
    const QString organisation = "Probe Org";
    EXPECT_FALSE(CanWriteToDefaultSettingsPath(nullptr, organisation, "App")) << "no folder yet";

    const std::string folder = MachineFile("Probe Org");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(CanWriteToDefaultSettingsPath(nullptr, organisation, "App"));
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the probe file is removed";

    WriteText(MachineFile("Probe Org.conf"), "");
    EXPECT_TRUE(CanWriteToDefaultSettingsPath(nullptr, organisation, ""));

    const auto store = CreateQSettingsObject(kUser, organisation, "App");
    EXPECT_FALSE(CanWriteToDefaultSettingsPath(store.get(), organisation, "App"));
    std::filesystem::create_directories(UserFile("Probe Org"));
    EXPECT_TRUE(CanWriteToDefaultSettingsPath(store.get(), organisation, "App"));
    EXPECT_TRUE(std::filesystem::is_empty(UserFile("Probe Org")));
}

}  // namespace
