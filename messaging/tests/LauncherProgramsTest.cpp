#include <functional>
#include <ostream>

#include "LauncherTestSupport.h"

namespace launchertest {
namespace {

typedef CBoardToolsLauncher L;

struct ProgramCase {
    const char* name;
    std::function<int(L&)> start;
    const char* program;  // relative to the root
    Call arguments;
};

void PrintTo(const ProgramCase& c, std::ostream* out)
{
    *out << c.name;
}

// Every start of the launcher: the program it runs and the exact arguments that program gets.
const ProgramCase kPrograms[] = {
    {"StartQuillon", [](L& l) { return l.StartQuillon(SW_SHOWNORMAL, false, L"-a \"b c\""); }, "editor/bin/quillon", {"-a", "b c"}},
    {"StartQuillonMinimised", [](L& l) { return l.StartQuillon(SW_MINIMIZE, false, L""); }, "editor/bin/quillon", {"--minimize"}},
    {"StartSnapshot", [](L& l) { return l.StartSnapshot(false, L"-region"); }, "editor/bin/Screen Capture", {"-region"}},
    {"StartSnapshotBare", [](L& l) { return l.StartSnapshot(false, nullptr); }, "editor/bin/Screen Capture", {}},
    {"StartPrintCapture", [](L& l) { return l.StartPrintCapture(false); }, "drivers/bin/Glimcap", {}},
    {"StartAssembloPrintCapture", [](L& l) { return l.StartAssembloPrintCapture(false); }, "drivers/bin/glimcap3", {}},
    {"StartKeyboard", [](L& l) { return l.StartKeyboard(L"ignored", false); }, "drivers/bin/Keyglass", {}},
    {"StartKeyboard8x", [](L& l) { return l.StartKeyboard8x(false); }, "drivers/bin/Keyboard", {}},
    {"StartOrient", [](L& l) { return l.StartOrient(L"-board", L"2", false); }, "drivers/bin/Veraze", {"-board", "2"}},
    {"StartKavioTracker", [](L& l) { return l.StartKavioTracker(L"-c 1", false); }, "drivers/bin/KavioTracker", {"-c", "1"}},
    {"StartKavioView", [](L& l) { return l.StartKavioView(L"-v", false); }, "drivers/bin/KavioView", {"-v"}},
    {"StartKavioFlash", [](L& l) { return l.StartKavioFlash(L"-f", false); }, "drivers/bin/UpdateKavioFirmware", {"-f"}},
    {"StartFlashWizard", [](L& l) { return l.StartFlashWizard(L"", false); }, "drivers/bin/KavioFlashWizard", {}},
    {"StartUSBWiz", [](L& l) { return l.StartUSBWiz(L"-u", false); }, "drivers/bin/USBWiz", {"-u"}},
    {"StartHeedra", [](L& l) { return l.StartHeedra(L"-p", L"heedra", false); }, "drivers/bin/heedra/Heedra", {"-p"}},
    {"ShowHeedra", [](L& l) { return l.ShowHeedra(); }, "drivers/bin/Heedra", {}},
    {"HideHeedra", [](L& l) { return l.HideHeedra(); }, "drivers/bin/Heedra", {}},
    {"ShowHeedraPreferences", [](L& l) { return l.ShowHeedraPreferences(); }, "drivers/bin/HeedraPreferences", {}},
    {"StartHoverdeck", [](L& l) { return l.StartHoverdeck(L"p", L"t", false); }, "drivers/bin/Hoverdeck", {}},
    {"StartHoverdeckCollapsed", [](L& l) { return l.StartHoverdeckCollapsed(); }, "drivers/bin/Hoverdeck", {"-collapsed"}},
    {"StartHoverdeck8x", [](L& l) { return l.StartHoverdeck8x(L"my \"profile\"", L"bar", false); }, "drivers/bin/Clearbar", {"-profile", "my \"profile\"", "-toolbar", "bar"}},
    {"StartMarker", [](L& l) { return l.StartMarker(false); }, "drivers/bin/Marker", {}},
    {"StartPointerToolKeep", [](L& l) { return l.StartPointerTool(false, true); }, "editor/bin/Pointer", {}},
    {"StartPointerTool", [](L& l) { return l.StartPointerTool(false, false); }, "editor/bin/Pointer", {"-n"}},
    {"StartPointerToolColour", [](L& l) { return l.StartPointerTool(0xFF8040, false, false); }, "editor/bin/Pointer", {"-r64", "-g128", "-b255", "-t16744512", "-n"}},
    {"StartPointerToolPoint", [](L& l) { return l.StartPointerTool(0xFF8040, CPoint(10, -20), false, true); }, "editor/bin/Pointer", {"-r64", "-g128", "-b255", "-x10", "-y-20", "-t16744512"}},
    {"StartBoardTools", [](L& l) { return l.StartBoardTools(L"-x", false); }, "drivers/bin/ZENTA Board Tools", {"-x"}},
    {"StartBoardToolsBare", [](L& l) { return l.StartBoardTools(false, L"ignored"); }, "drivers/bin/ZENTA Board Tools", {}},
    {"StartRecorder", [](L& l) { return l.StartRecorder(false); }, "drivers/bin/Recorder", {}},
    {"StartSpotlight", [](L& l) { return l.StartSpotlight(false); }, "editor/bin/Screen Spotlight", {}},
    {"StartScreenShade", [](L& l) { return l.StartScreenShade(false); }, "editor/bin/ScreenShade", {}},
    {"StartMagnifier", [](L& l) { return l.StartMagnifier(false); }, "editor/bin/Magnifier", {}},
    {"StartVideoPlayer", [](L& l) { return l.StartVideoPlayer(false, L"/films/a film.mp4"); }, "drivers/bin/VideoPlayer", {"/films/a film.mp4"}},
    {"StartOrvaneHelpDialog", [](L& l) { return l.StartOrvaneHelpDialog(L"-topic 3", false); }, "drivers/bin/ZENTAHelpButton", {"-topic", "3"}},
    {"StartOltrane", [](L& l) { return l.StartOltrane(L"ignored", false); }, "drivers/bin/Mobile Device Manager/MobDevMan", {}},
    {"StartOltraneFWT", [](L& l) { return l.StartOltraneFWT(false, true); }, "drivers/bin/Mobile Device Manager/plexaFWT", {"-s"}},
    {"StartTarnwell", [](L& l) { return l.StartTarnwell(false); }, "drivers/bin/Mobile Device Manager/Tarnwell", {}},
    {"StartTarnwellFWTOpen", [](L& l) { return l.StartTarnwellFWT(false, true); }, "drivers/bin/Mobile Device Manager/Tarnwell", {"/fwopen"}},
    {"StartTarnwellFWTClose", [](L& l) { return l.StartTarnwellFWT(false, false); }, "drivers/bin/Mobile Device Manager/Tarnwell", {"/fwclose"}},
    {"StartBoardService", [](L& l) { return l.StartBoardService(false); }, "drivers/bin/ZENTABoardService", {"-start"}},
    {"StopBoardService", [](L& l) { return l.StopBoardService(false); }, "drivers/bin/ZENTABoardService", {"-stop"}},
    {"InstallBoardService", [](L& l) { return l.InstallBoardService(false); }, "drivers/bin/ZENTABoardService", {"-i"}},
    {"UninstallBoardService", [](L& l) { return l.UninstallBoardService(false); }, "drivers/bin/ZENTABoardService", {"-u"}},
    {"StartWelcomeCenter", [](L& l) { return l.StartWelcomeCenter(L"-tour", false); }, "editor/bin/Welcome", {"-tour"}},
    {"StartWelcomeCenterBare", [](L& l) { return l.StartWelcomeCenter(false); }, "editor/bin/Welcome", {}},
    {"StartTunewellPage", [](L& l) { return l.StartTunewell(3, 0, false, true, L""); }, "drivers/bin/Tunewell", {"3"}},
    {"StartTunewellSubpage", [](L& l) { return l.StartTunewell(0, 2, false, false, L"x"); }, "drivers/bin/Tunewell", {"2", "x"}},
    {"StartTunewellAll", [](L& l) { return l.StartTunewell(1, 4, false, false, L"-b 2"); }, "drivers/bin/Tunewell", {"1", "4", "-b", "2"}},
    {"StartZBDiagnostics", [](L& l) { return l.StartZBDiagnostics(false); }, "drivers/bin/ZBDiagnostics", {}},
    {"StartRBDiagnostics", [](L& l) { return l.StartRBDiagnostics(false); }, "drivers/bin/RBDiag", {}},
    {"StartQBDiagnostics", [](L& l) { return l.StartQBDiagnostics(false); }, "drivers/bin/QBDiag", {}},
    {"StartHardwareWizard", [](L& l) { return l.StartHardwareWizard(false); }, "drivers/bin/Linkmedic", {}},
    {"StartFirmwareUpdater", [](L& l) { return l.StartFirmwareUpdater(false); }, "drivers/bin/ZENTAFirmwareUpdater", {}},
    {"StartVideoToUSB", [](L& l) { return l.StartVideoToUSB(false); }, "drivers/bin/VideoToUSB", {}},
    {"StartDiagQuickmeet", [](L& l) { return l.StartDiagQuickmeet(false); }, "drivers/bin/Quickmeet", {}},
    {"StartQuillonQuickmeet", [](L& l) { return l.StartQuillonQuickmeet(false); }, "drivers/bin/Quickmeet", {}},
    {"TapshareSupport", [](L& l) { return l.TapshareSupport(false); }, "drivers/bin/Confluo", {"TAPSHARE:support"}},
    {"TapshareSupportQuillon", [](L& l) { return l.TapshareSupportQuillon(false); }, "editor/bin/Confluo", {"TAPSHARE:support"}},
    {"StartTapshareJoin", [](L& l) { return l.StartTapshareJoin(false); }, "drivers/bin/Confluo", {"TAPSHARE:join"}},
    {"StartTapshareCreate", [](L& l) { return l.StartTapshareCreate(false); }, "drivers/bin/Confluo", {"TAPSHARE:create"}},
    {"StartPivraGui", [](L& l) { return l.StartPivraGui(L"-g", false); }, "drivers/bin/PivraGui", {"-g"}},
    {"StartPivraGuiBare", [](L& l) { return l.StartPivraGui(false); }, "drivers/bin/PivraGui", {}},
    {"StartPivraService", [](L& l) { return l.StartPivraService(false); }, "drivers/bin/PivraService", {"-start"}},
    {"StopPivraService", [](L& l) { return l.StopPivraService(false); }, "drivers/bin/PivraService", {"-terminate"}},
    {"InstallPivraService", [](L& l) { return l.InstallPivraService(false); }, "drivers/bin/PivraService", {"-install"}},
    {"UninstallPivraService", [](L& l) { return l.UninstallPivraService(false); }, "drivers/bin/PivraService", {"-uninstall"}},
    {"StartZentaProductUpdate", [](L& l) { return l.StartZentaProductUpdate(false, true); }, "update/ZENTAProductUpdate", {"--silent"}},
    {"StartZENTALiveUpdate", [](L& l) { return l.StartZENTALiveUpdate(true, L"x"); }, "update/ZENTAProductUpdate", {}},
    {"StartLanguageSetup", [](L& l) { return l.StartLanguageSetup(L"-lang de", false); }, "language/bin/languagesetup", {"-lang", "de"}},
};

class LauncherProgramTest : public LauncherTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(LauncherProgramTest, GetsItsExactArguments)
{
    Setting(L"Software\\ZENTA Technologies\\ZENTA Product Update", L"ExePath", m_root + "/update");
    Setting(L"Software\\ZENTA Technologies\\Language Setup", L"Path", m_root + "/language/");
    const ProgramCase& c = GetParam();
    const std::string program = Stub(c.program);
    EXPECT_EQ(0, c.start(m_launcher));
    Call expected{program};
    expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(std::vector<Call>{expected}, Calls(1));
}

INSTANTIATE_TEST_SUITE_P(EveryStart, LauncherProgramTest, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

TEST_F(LauncherTest, ThirdPartyProgramsGetTheirOwnPath)
{
    const std::string program = Stub("other/tool with space");
    EXPECT_EQ(0, m_launcher.StartThirdPartyApplication(W(program)));
    EXPECT_EQ((std::vector<Call>{{program, program}}), Calls(1));
}

TEST_F(LauncherTest, CalculatorAnswersWhetherAStartWasMade)
{
    EXPECT_EQ(0, m_launcher.IsCalculatorInstalled());
    EXPECT_EQ(0, m_launcher.StartCalculator(false));
    const std::string program = Stub("drivers/bin/Calculator");
    EXPECT_EQ(1, m_launcher.IsCalculatorInstalled());
    EXPECT_EQ(1, m_launcher.StartCalculator(false));
    EXPECT_EQ(std::vector<Call>{{program}}, Calls(1));
}

TEST_F(LauncherTest, InstalledTestsLookWhereEachProgramLives)
{
    typedef bool (L::*Test)();
    const struct {
        const char* name;
        Test installed;
        const char* program;
    } cases[] = {
        {"quillon", &L::IsQuillonInstalled, "editor/bin/quillon"},
        {"snapshot", &L::IsSnapshotInstalled, "editor/bin/Screen Capture"},
        {"keyboard", &L::IsKeyboardInstalled, "drivers/bin/Keyglass"},
        {"heedra", &L::IsHeedraInstalled, "drivers/bin/heedra/Heedra"},
        {"boardTools", &L::IsBoardToolsInstalled, "drivers/bin/ZENTA Board Tools"},
        {"boardDriver", &L::IsBoardDriverInstalled, "drivers/bin/ZENTABoardService"},
        {"oltrane", &L::IsOltraneInstalled, "drivers/bin/Mobile Device Manager/MobDevMan"},
        {"tarnwell", &L::IsTarnwellInstalled, "drivers/bin/Mobile Device Manager/Tarnwell"},
        {"quillonQuickmeet", &L::IsQuillonQuickmeetInstalled, "editor/bin/Quickmeet"},
        {"omnicon", &L::IsOmniconInstalled, "drivers/bin/Omnicon"},
        {"welcome", &L::IsWelcomeCenterInstalled, "editor/bin/Welcome"},
        {"tunewell", &L::IsTunewellInstalled, "drivers/bin/Tunewell"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE((m_launcher.*c.installed)()) << c.name;
        Stub(c.program);
        EXPECT_TRUE((m_launcher.*c.installed)()) << c.name;
    }
}

}  // namespace
}  // namespace launchertest
