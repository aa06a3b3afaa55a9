#include <functional>

#include "LauncherTestSupport.h"

namespace launchertest {
namespace {

TEST_F(LauncherTest, ARunningProgramIsNotStartedTwice)
{
    Hold();
    const std::string marker = Stub("drivers/bin/Marker");
    EXPECT_EQ(0, m_launcher.StartMarker(false));
    ASSERT_EQ(std::vector<Call>{{marker}}, Calls(1));
    ASSERT_TRUE(IsExecutableRunning(marker.c_str()));
    EXPECT_EQ(0, m_launcher.StartMarker(false));
    // Another program with the same name is another program.
    const std::string namesake = Stub("drivers/bin/Mobile Device Manager/Marker");
    EXPECT_EQ(0, m_launcher.StartApplication(nullptr, L"Marker", L"", SW_SHOWNORMAL, false,
                                             L"Mobile Device Manager", false, false));
    EXPECT_EQ(std::vector<Call>{{namesake}}, Calls(1));
}

TEST_F(LauncherTest, SomeProgramsStartEvenWhenRunning)
{
    Hold();
    const struct {
        const char* program;
        std::function<int(CBoardToolsLauncher&)> start;
    } cases[] = {
        {"drivers/bin/Keyglass", [](CBoardToolsLauncher& l) { return l.StartKeyboard(L"", false); }},
        {"editor/bin/Screen Capture", [](CBoardToolsLauncher& l) { return l.StartSnapshot(false, nullptr); }},
        {"drivers/bin/ZENTABoardService", [](CBoardToolsLauncher& l) { return l.StopBoardService(false); }},
    };
    for (const auto& c : cases) {
        const std::string program = Stub(c.program);
        EXPECT_EQ(0, c.start(m_launcher)) << c.program;
        ASSERT_EQ(1u, Calls(1).size()) << c.program;
        EXPECT_EQ(0, c.start(m_launcher)) << c.program;
        EXPECT_EQ(1u, Calls(1).size()) << c.program;
    }
}

TEST_F(LauncherTest, ProgramsThatCannotRunAreFailures)
{
    EXPECT_EQ(-1, m_launcher.StartMarker(false));  // missing
    const std::string data = m_root + "/drivers/bin/Recorder";
    std::ofstream(data) << "not a program";  // present, not executable
    EXPECT_EQ(-1, m_launcher.StartRecorder(false));
    EXPECT_EQ(-1, m_launcher.LaunchExecutable(CAtlString(), L"-x", SW_SHOWNORMAL));
    EXPECT_EQ(-1, m_launcher.StartCombo(false));  // not running, and nothing to start
    EXPECT_TRUE(Calls(0).empty());
}

TEST_F(LauncherTest, EachStartTellsThePathItLookedFor)
{
    EXPECT_TRUE(m_launcher.LastStartPath().IsEmpty());
    const struct {
        const char* name;
        std::function<int()> start;
        std::string path;  // empty: no program is looked for
        int result;
    } cases[] = {
        {"missing", [&] { return m_launcher.StartHardwareWizard(false); }, Drivers() + "/Linkmedic", -1},
        {"present", [&] { return m_launcher.StartOrient(L"0", L"1", false); }, Stub("drivers/bin/Veraze"), 0},
        {"sub-folder", [&] { return m_launcher.StartOltrane(L"", false); },
         Drivers() + "/Mobile Device Manager/MobDevMan", -1},
        {"language setup without its folder", [&] { return m_launcher.StartLanguageSetup(L"en_US", false); },
         "/bin/languagesetup", -1},
        {"third party", [&] { return m_launcher.StartThirdPartyApplication(W(m_root + "/none")); },
         m_root + "/none", -1},
        {"table orientation", [&] { return m_launcher.StartTableOrient(false); }, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.start());
        EXPECT_EQ(W(c.path), m_launcher.LastStartPath());
    }
    EXPECT_EQ(1u, Calls(1).size());
}

TEST_F(LauncherTest, OutsideTextReachesProgramsAsPlainArguments)
{
    const std::string player = Stub("drivers/bin/VideoPlayer");
    const std::string orient = Stub("drivers/bin/Veraze");
    const std::string trap = m_root + "/trap";
    const std::string file = "/films/a b; touch " + trap + " $(touch " + trap + ") `touch " + trap +
                             "` \"q\" 'r' & | > " + trap + " *";
    EXPECT_EQ(0, m_launcher.StartVideoPlayer(false, W(file)));
    EXPECT_EQ((std::vector<Call>{{player, file}}), Calls(1));

    EXPECT_EQ(0, m_launcher.StartOrient(W("$(touch " + trap + ");"), W("`touch " + trap + "`"), false));
    EXPECT_EQ((std::vector<Call>{{orient, "$(touch", trap + ");", "`touch", trap + "`"}}), Calls(1));
    EXPECT_NE(0, access(trap.c_str(), F_OK)) << "a shell ran the text";
}

TEST_F(LauncherTest, LessonDocumentsOpenWithTheDesktop)
{
    const std::string opener = Stub("path/xdg-open");
    const std::string editor = Stub("editor/bin/quillon");
    const std::string document = m_root + "/my lesson; rm -rf x.qlk";
    EXPECT_EQ(0, m_launcher.StartQuillon(SW_SHOWNORMAL, false, W("\"" + document + "\"")));
    EXPECT_EQ((std::vector<Call>{{opener, document}}), Calls(1));

    // The marker word makes the editor open it itself.
    EXPECT_EQ(0, m_launcher.StartQuillon(SW_MINIMIZE, false, W("\"" + document + "\" no_open_cmd")));
    EXPECT_EQ((std::vector<Call>{{editor, document, "--minimize"}}), Calls(1));
    ASSERT_TRUE(Ended(editor));

    // Without a desktop opener nothing opens it.
    std::remove(opener.c_str());
    setenv("PATH", (m_root + "/path").c_str(), 1);
    EXPECT_EQ(-1, m_launcher.StartQuillon(SW_SHOWNORMAL, false, W(document)));
    EXPECT_TRUE(Calls(0).empty());
}

TEST_F(LauncherTest, FixedCommandLinesRunThroughTheShellAndAreWaitedFor)
{
    const std::string made = m_root + "/made";
    EXPECT_GT(CBoardToolsLauncher::systemex((": > '" + made + "'").c_str()), 0);
    EXPECT_EQ(0, access(made.c_str(), F_OK));
    EXPECT_EQ(-1, CBoardToolsLauncher::systemex(nullptr));
}

TEST_F(LauncherTest, FoldersComeFromTheSettings)
{
    const struct {
        const char* drivers;
        const char* expected;
    } cases[] = {
        {"/x/y/", "/x/y/bin"},
        {"/x/y/bin/", "/x/y/bin"},
        {"/x/y/bin", "/x/y/bin"},
        {"/x/binaries", "/x/binaries/bin"},
    };
    for (const auto& c : cases) {
        Setting(kInstallInformation, L"Drivers Directory", c.drivers);
        EXPECT_EQ(W(c.expected), m_launcher.GetDriversAndDiagnosticsPath()) << c.drivers;
        EXPECT_EQ(W(c.expected), m_launcher.GetExecutablePath(false)) << c.drivers;
    }
    // Without a value: the program's own folder, as it is.
    WritePreferenceString(0, kInstallInformation, L"Drivers Directory", CAtlString(), CAtlString());
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string own = std::string(self).substr(0, std::string(self).rfind('/'));
    EXPECT_EQ(W(own), m_launcher.GetDriversAndDiagnosticsPath());

    // The editor's folder, also from the editor's own install information.
    EXPECT_EQ(W(Editor()), m_launcher.GetExecutablePath(true));
    WritePreferenceString(0, kInstallInformation, L"QuillonExePath", CAtlString(), CAtlString());
    Setting(L"Software\\ZENTA Technologies\\Quillon Software\\Install Information", L"QuillonExePath", "/q");
    EXPECT_EQ(W("/q/bin"), m_launcher.GetExecutablePath(true));

    Setting(L"Software\\ZENTA Technologies\\ZENTA Product Update", L"ExePath", "/u\\");
    EXPECT_EQ(W("/u"), m_launcher.GetZentaProductUpdatePath());
    Setting(L"Software\\ZENTA Technologies\\Language Setup", L"Path", "/l//");
    EXPECT_EQ(W("/l/"), m_launcher.GetLanguageSetupPath());
}

TEST_F(LauncherTest, AnEnvironmentGivenForOneStartReachesOnlyThatProgram)
{
    const std::string heedra = Stub("drivers/bin/heedra/Heedra");
    std::ofstream(heedra) << "#!/bin/sh\nprintf '%s|%s' \"$LD_LIBRARY_PATH\" \"$ZB_ADDED\" > \"$STUB_LOG/env\"\n"
                          << kStub;
    const char* saved = std::getenv("LD_LIBRARY_PATH");
    const std::string previous = saved ? saved : "";
    setenv("LD_LIBRARY_PATH", "/usr/lib/own", 1);
    unsetenv("ZB_ADDED");
    CBoardToolsLauncher launcher;
    ASSERT_EQ(launcher.StartHeedra(L"-p", L"heedra",
                                   QStringList{"LD_LIBRARY_PATH=/opt/office/program/:/usr/lib/own", "ZB_ADDED=1"}),
              0);
    EXPECT_EQ(Calls(1), (std::vector<Call>{{heedra, "-p"}}));
    std::ifstream file(Log() + "/env");
    const std::string seen((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "/opt/office/program/:/usr/lib/own|1");
    EXPECT_STREQ(std::getenv("LD_LIBRARY_PATH"), "/usr/lib/own");
    EXPECT_EQ(std::getenv("ZB_ADDED"), nullptr);
    if (saved)
        setenv("LD_LIBRARY_PATH", previous.c_str(), 1);
    else
        unsetenv("LD_LIBRARY_PATH");
}

}  // namespace
}  // namespace launchertest
