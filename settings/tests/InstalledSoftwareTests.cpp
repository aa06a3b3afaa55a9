#include "AppInfoHelper.h"
#include "CResourceManager.h"
#include "QtTestApplication.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QString>
#include <QTranslator>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const wchar_t kAssemblo[] = L"Software\\ZENTA Technologies\\ZENTA Assemblo";

void Store(const wchar_t* key, const wchar_t* value, const wchar_t* text)
{
    WritePreferenceString(0, key, value, text, L"");
}

class InstalledSoftware : public ::testing::Test {
protected:
    QtTestApplication m_application{"minimal", "Tunewell"};
};

}  // namespace

TEST_F(InstalledSoftware, NothingInstalled)
{
    EXPECT_TRUE(GetDriverInstallVersion().IsEmpty());
    EXPECT_TRUE(GetInstallPath().IsEmpty());
    EXPECT_TRUE(GetExecutablePath() == L"/bin");
    EXPECT_TRUE(GetQuillonInstallVersion() == L"not installed");
    EXPECT_FALSE(IsAssembloInstallation());
    EXPECT_TRUE(GetZENTATableSoftwareVersion().IsEmpty());
    EXPECT_TRUE(GetZENTATableSoftwareInstallPath().IsEmpty());
    EXPECT_FALSE(IsVorkelInstalled());
    EXPECT_FALSE(IsHubKR470());
    EXPECT_FALSE(IsPedagonInstalled());
    EXPECT_TRUE(IsAdobeInstalled());
}

TEST_F(InstalledSoftware, MissingLessonProgramIsSaidInTheUsersLanguage)
{
    struct French : QTranslator {
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            return QLatin1String(context) == QLatin1String("CResourceManager") &&
                           QLatin1String(source) == QLatin1String("not installed")
                       ? QStringLiteral("non install\u00e9")
                       : QString();
        }
        bool isEmpty() const override { return false; }
    } french;
    QCoreApplication::installTranslator(&french);
    EXPECT_EQ(QStringLiteral("non install\u00e9"), QString(GetQuillonInstallVersion()));
    QCoreApplication::removeTranslator(&french);
}

TEST_F(InstalledSoftware, DriversFolderAndVersions)
{
    const wchar_t drivers[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
    Store(drivers, L"Drivers Directory", L"/opt/zenta");
    Store(drivers, L"Drivers Version", L"11.2.0.1");
    Store(L"Software\\ZENTA Technologies\\Quillon Software\\Install Information", L"Quillon Version", L"10.8");
    Store(L"Software\\ZENTA Technologies\\ZENTA Table\\Install Information", L"Install Path", L"/opt/table");
    Store(L"Software\\ZENTA Technologies\\ZENTA Table\\Install Information", L"Install Version", L"3.0");
    Store(L"Software\\ZENTA Technologies\\Vorkel\\Install Information", L"VorkelPath", L"/opt/vorkel");
    EXPECT_TRUE(GetExecutablePath() == L"/opt/zenta/bin");
    EXPECT_TRUE(GetDriverInstallVersion() == L"11.2.0.1");
    EXPECT_TRUE(GetQuillonInstallVersion() == L"10.8");
    EXPECT_TRUE(GetZENTATableSoftwareInstallPath() == L"/opt/table");
    EXPECT_TRUE(GetZENTATableSoftwareVersion() == L"3.0");
    EXPECT_TRUE(IsVorkelInstalled());
}

TEST_F(InstalledSoftware, MeetingRoomProductIsReadUnderItsCurrentVersion)
{
    const struct {
        const wchar_t* current;     // null: no "Current Version"
        const wchar_t* storedUnder; // version whose install information holds the path
        bool installed;
    } cases[] = {
        {nullptr, L"Version 1.1", true},
        {L"Version 2.0", L"Version 2.0", true},
        {L"Version 2.0", L"Version 1.1", false},
    };
    for (const auto& c : cases) {
        const CAtlString key = CAtlString(kAssemblo) + L"\\" + c.storedUnder + L"\\Install Information";
        if (c.current)
            Store(kAssemblo, L"Current Version", c.current);
        else
            DeletePreference(0, kAssemblo, L"Current Version", L"");
        Store(key, L"App Path", L"/opt/assemblo/bin/assemblo");
        Store(key, L"InstallVersion", L"2.1");
        EXPECT_EQ(c.installed, IsAssembloInstallation());
        EXPECT_EQ(c.installed, GetAssembloInstallVersion() == L"2.1");
        DeletePreference(0, key, L"App Path", L"");
        DeletePreference(0, key, L"InstallVersion", L"");
    }
}

TEST_F(InstalledSoftware, ABlankHubVersionCountsAsAHub)
{
    Store(L"Software\\ZENTA Technologies\\ZENTA Hub KR470", L"ImageVersion", L" ");
    EXPECT_TRUE(IsHubKR470());
    EXPECT_TRUE(GetZENTAHubKR470Version() == L" ");
}

TEST_F(InstalledSoftware, VersionIsTheBuildNumberAndTimeStamp)
{
    const QString version = GetVersionFromFile(nullptr);
    EXPECT_TRUE(version.contains(QRegExp(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+\\d\\d:\\d\\d:\\d\\d "))))
        << version.toStdString();
}

TEST_F(InstalledSoftware, ConfigureToolsPictureAtTheAskedSize)
{
    InitSettingsResources();
    const QPixmap picture = CreateFileImage(QStringLiteral("/usr/bin/xterm"), QSize(40, 24));
    EXPECT_EQ(QSize(40, 24), picture.size());
}

TEST_F(InstalledSoftware, AProgramRunsWhenAnotherProcessHasItsName)
{
    int ready[2];
    int release[2];
    ASSERT_EQ(0, pipe(ready));
    ASSERT_EQ(0, pipe(release));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char byte = 1;
        (void)!write(ready[1], &byte, 1);
        (void)!read(release[0], &byte, 1);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(1, read(ready[0], &byte, 1));
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(IsApplicationRunning(CAtlString(name), CAtlString()));
    EXPECT_FALSE(IsApplicationRunning(CAtlString(L"NoSuchProgram"), CAtlString()));
    (void)!write(release[1], &byte, 1);
    int status = 0;
    waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
}
