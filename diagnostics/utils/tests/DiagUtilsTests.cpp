// The diagnostics utilities: what the launchers start and with which arguments, the install
// folder rules, the converters, the running-copy check and the help page.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <QString>

#include "CAtlStringA.h"
#include "CZBDiagUtils.h"
#include "Eventually.h"
#include "LauncherTestSupport.h"
#include "QtMessageCheck.h"
#include "QtTestApplication.h"
#include "SettingsStore.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"

extern char** environ;

namespace diagutilstests {

using launchertest::Call;

class DiagLaunchersTest : public launchertest::LauncherTest {
protected:
    // Runs the start, checks its answer and that exactly the expected program was started, and
    // waits until it has ended so that the next start is not taken for a running copy.
    void ExpectStart(const std::function<int()>& start, const Call& expected, const std::string& label)
    {
        EXPECT_EQ(0, start()) << label;
        EXPECT_EQ(std::vector<Call>{expected}, Calls(1)) << label;
        EXPECT_TRUE(Ended(expected.front())) << label;
    }

    CZBDiagUtils m_utils;
};

TEST_F(DiagLaunchersTest, OrientationGetsTypeAndBoardArguments)
{
    const std::string orient = Stub("drivers/bin/Veraze");
    const struct {
        int type;
        int board;
        bool noOrientAfterCalibrate;
        bool resizable;
        char horizontalOverride;
        Call expected;
    } cases[] = {
        {7, 2, true, false, 0, {orient, "7", "-NoOrientAfterCalibrate", "2"}},
        // The no-orient rule wins over the horizontal override.
        {7, 2, true, true, 3, {orient, "7", "-NoOrientAfterCalibrate", "2", "-Resizable"}},
        {5, 1, false, false, 2, {orient, "5", "-HorizontalOverridex2", "1"}},
        {5, 1, false, false, -1, {orient, "5", "1"}},
        {5, 1, false, false, 0, {orient, "5", "1"}},
        // A byte above 127 is a negative override.
        {5, 1, false, false, static_cast<char>(200), {orient, "5", "1"}},
        // The no-orient flag counts for type 7 only.
        {8, 3, true, false, 4, {orient, "8", "-HorizontalOverridex4", "3"}},
        {7, 4, false, true, 0, {orient, "7", "4", "-Resizable"}},
    };
    for (const auto& c : cases)
        ExpectStart([&] { return m_utils.launchOrientApp(c.type, c.board, c.noOrientAfterCalibrate, c.resizable,
                                                         c.horizontalOverride); },
                    c.expected, "orient " + std::to_string(c.type) + " board " + std::to_string(c.board));
}

TEST_F(DiagLaunchersTest, CameraToolsGetTheBoardAndZero)
{
    const std::string view = Stub("drivers/bin/KavioView");
    const std::string tracker = Stub("drivers/bin/KavioTracker");
    ExpectStart([&] { return m_utils.launchViewApp(3); }, {view, "3", "0"}, "view");
    ExpectStart([&] { return m_utils.launchTrackerApp(3); }, {tracker, "3", "0"}, "tracker");
}

TEST_F(DiagLaunchersTest, CalibrationWindowIsFoundByItsBareNameAndGetsOnlyARealBoard)
{
    // The bare name is looked for along PATH, whose first folder the fixture owns.
    const std::string calibration = Stub("path/ZBD350Calibration");
    const struct {
        int board;
        Call expected;
    } cases[] = {
        {-1, {calibration}},
        {0, {calibration}},
        {2, {calibration, "2"}},
    };
    for (const auto& c : cases)
        ExpectStart([&] { return m_utils.launchZBD350Calibration(c.board); }, c.expected,
                    "board " + std::to_string(c.board));
}

TEST_F(DiagLaunchersTest, FirmwareUpdaterIsTheMakersProgramWithoutArguments)
{
    const std::string updater = Stub("drivers/bin/ZENTAFirmwareUpdater");
    ExpectStart([&] { return m_utils.launchFirmwareUpdater(); }, {updater}, "updater");
}

TEST_F(DiagLaunchersTest, MissingProgramsAreNamedWithTheirPath)
{
    const struct {
        std::function<int(CZBDiagUtils&)> start;
        int result;  // the calibration window's result is never the launcher's
        std::string named;
    } cases[] = {
        {[](CZBDiagUtils& u) { return u.launchOrientApp(7, 1, false, false, 0); }, -1,
         "orientation program: " + Drivers() + "/Veraze is missing"},
        {[](CZBDiagUtils& u) { return u.launchViewApp(1); }, -1, "camera viewer: " + Drivers() + "/KavioView is missing"},
        {[](CZBDiagUtils& u) { return u.launchTrackerApp(1); }, -1,
         "tracker view: " + Drivers() + "/KavioTracker is missing"},
        {[](CZBDiagUtils& u) { return u.launchFirmwareUpdater(); }, -1,
         "firmware updater: " + Drivers() + "/ZENTAFirmwareUpdater is missing"},
        {[](CZBDiagUtils& u) { return u.launchZBD350Calibration(1); }, 0,
         "calibration window: ZBD350Calibration is missing"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(c.result, c.start(m_utils)) << c.named;
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, printed.find("cannot start the " + c.named)) << printed;
        EXPECT_EQ(1, std::count(printed.begin(), printed.end(), '\n')) << printed;
    }
    // Nothing to start for these on this platform.
    EXPECT_EQ(0, m_utils.launchEdgeDiagnostic(1));
    EXPECT_EQ(0, m_utils.launchLargeWallWizard());
    EXPECT_TRUE(Records().empty());
}

TEST(DiagInstallPath, DriversDirectoryEndsWithOneSlashAndLosesALeadingDoubleSlash)
{
    EXPECT_EQ(std::wstring(L"/"), CZBDiagUtils::getZBInstallPath().GetString()) << "no value";
    const struct {
        const wchar_t* stored;
        const wchar_t* expected;
    } cases[] = {
        {L"", L"/"},
        {L"/opt/zenta", L"/opt/zenta/"},
        {L"/opt/zenta/", L"/opt/zenta/"},
        {L"//srv/zenta", L"/srv/zenta/"},
        {L"//srv/zenta/", L"/srv/zenta/"},
        {L"relative/bin", L"relative/bin/"},
    };
    for (const auto& c : cases) {
        WritePreferenceString(0, launchertest::kInstallInformation, L"Drivers Directory", c.stored, CAtlString());
        EXPECT_EQ(std::wstring(c.expected), CZBDiagUtils::getZBInstallPath().GetString())
            << CAtlStringA(c.stored).GetString();
    }
}

TEST(DiagInstallPath, UserScopeValueIsNotTheInstallFolder)
{
    WritePreferenceString(1, launchertest::kInstallInformation, L"Drivers Directory", L"/home/zenta",
                          CAtlString());
    EXPECT_EQ(std::wstring(L"/"), CZBDiagUtils::getZBInstallPath().GetString());
    EXPECT_FALSE(CZBDiagUtils::isTethronAttached());
}

TEST(DiagConverters, BigEndianBytes)
{
    unsigned char shortBytes[][2] = {{0x12, 0x34}, {0xFF, 0xFF}, {0x80, 0x00}, {0x00, 0x01}};
    const unsigned short shorts[] = {0x1234, 0xFFFF, 0x8000, 0x0001};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(shorts[i], CZBDiagUtils::ConvertBytes2UnsignedShort(shortBytes[i])) << i;

    unsigned char intBytes[][4] = {{0x12, 0x34, 0x56, 0x78}, {0, 0, 1, 2}, {0x80, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFE}};
    const unsigned int ints[] = {0x12345678u, 258u, 0x80000000u, 0xFFFFFFFEu};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ints[i], CZBDiagUtils::ConvertBytes2UnsignedInt(intBytes[i])) << i;

    unsigned char floatBytes[][4] = {{0x3F, 0x80, 0, 0}, {0xC0, 0, 0, 0}, {0x40, 0x49, 0x0F, 0xDB}, {0, 0, 0, 0}};
    const float floats[] = {1.0f, -2.0f, 3.14159274f, 0.0f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(floats[i], CZBDiagUtils::ConvertBytes2Float(floatBytes[i])) << i;
    unsigned char infinity[] = {0x7F, 0x80, 0, 0};
    EXPECT_TRUE(std::isinf(CZBDiagUtils::ConvertBytes2Float(infinity)));
}

TEST(DiagConverters, TextSurvivesEveryStringKind)
{
    const QString texts[] = {QStringLiteral("COM3"), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9D\x84\x9E"),
                             QString()};
    for (const QString& text : texts) {
        CAtlString wide = CZBDiagUtils::convertQString2AtlString(text);
        EXPECT_EQ(text, CZBDiagUtils::convertAtlString2QString(wide));
        EXPECT_EQ(text.toStdWString(), std::wstring(wide.GetString()));
        CZBSDKStringT<wchar_t> sdk = CZBDiagUtils::convertQString2ZBSDKStringW(text);
        EXPECT_EQ(text, CZBDiagUtils::convertZBSDKStringW2QString(sdk));
    }
    // An SDK string without a buffer is the null text, and back.
    CZBSDKStringT<wchar_t> none;
    EXPECT_TRUE(CZBDiagUtils::convertZBSDKStringW2QString(none).isNull());
    EXPECT_EQ(nullptr, static_cast<const wchar_t*>(CZBDiagUtils::convertQString2ZBSDKStringW(QString())));
}

// A process of this user whose command name is `name`: /bin/sleep started through a link of
// that name.
class NamedProcess {
public:
    explicit NamedProcess(const std::string& name)
    {
        const std::string link = zbtest::SandboxPath(name);
        EXPECT_EQ(0, symlink("/bin/sleep", link.c_str())) << link;
        char* argv[] = {const_cast<char*>(link.c_str()), const_cast<char*>("60"), nullptr};
        EXPECT_EQ(0, posix_spawn(&m_pid, link.c_str(), nullptr, nullptr, argv, environ));
    }
    ~NamedProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    NamedProcess(const NamedProcess&) = delete;
    NamedProcess& operator=(const NamedProcess&) = delete;

private:
    pid_t m_pid = -1;
};

TEST(DiagRunningCopy, AnotherProcessOfTheNameIsNeededBesidesTheCaller)
{
    // A name of this case's own, so that no other process of the machine matches it.
    const std::string name = "dgcopy" + std::to_string(getpid());
    char ownName[16] = {};
    prctl(PR_GET_NAME, ownName);
    ASSERT_EQ(0, prctl(PR_SET_NAME, name.c_str()));
    const CAtlString wide(name.c_str());

    EXPECT_FALSE(CZBDiagUtils::isApplicationRunning(wide, CAtlString())) << "only the caller";
    {
        NamedProcess second(name);
        EXPECT_TRUE(zbtest::Eventually([&] { return CZBDiagUtils::isApplicationRunning(wide, L"ignored"); }, 5000))
            << "beside a second process";
    }
    EXPECT_FALSE(CZBDiagUtils::isApplicationRunning(wide, CAtlString())) << "the second has ended";
    prctl(PR_SET_NAME, ownName);
}

TEST(DiagRunningCopy, NoProcessOfTheNameIsNotRunning)
{
    EXPECT_FALSE(CZBDiagUtils::isApplicationRunning(CAtlString(("dgnone" + std::to_string(getpid())).c_str()),
                                                    CAtlString()));
}

// The desktop opener of a real X session finds the stub first on PATH.
class DiagHelpPageTest : public zbtest::OnXvfb<launchertest::LauncherTest> {};

TEST_F(DiagHelpPageTest, OpensTheDiagnosticsPageOfTheHelpSite)
{
    const QString address = CZBDiagUtils::helpPageAddress();
    EXPECT_TRUE(address.endsWith(QLatin1String("/english/linux/help/diagnostics/11_0_0/index.htm"))) << address.toStdString();
    EXPECT_TRUE(address.startsWith(QLatin1String("http"))) << address.toStdString();
    EXPECT_FALSE(address.contains(QLatin1String("//english"))) << address.toStdString();

    const std::string opener = Stub("path/xdg-open");
    QtTestApplication application("xcb", "zbdiagutils_tests");
    EXPECT_TRUE(CZBDiagUtils::showHelpPage());
    EXPECT_EQ(std::vector<Call>({{opener, address.toStdString()}}), Calls(1));
}

}  // namespace diagutilstests

namespace diagutilstests {

TEST_F(DiagHelpPageTest, WithoutABrowserTheFailureIsNamed)
{
    // A PATH of one empty folder: no opener and no browser to be found.
    const std::string empty = zbtest::SandboxPath("empty-path");
    launchertest::MakeFolders(empty);
    setenv("PATH", empty.c_str(), 1);
    QtTestApplication application("xcb", "zbdiagutils_tests");
    zbtest::ExpectQtWarnings browserWarning({"web browser"});
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(CZBDiagUtils::showHelpPage());
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, printed.find("cannot open the help page " + CZBDiagUtils::helpPageAddress().toStdString()))
        << printed;
}

}  // namespace diagutilstests
