#include "BoardToolsPrograms.h"

namespace BoardToolsPrograms {

namespace {
constexpr BoardToolsFolder D = BoardToolsFolder::Diagnostics;
constexpr BoardToolsFolder X = BoardToolsFolder::Drivers;
constexpr BoardToolsFolder E = BoardToolsFolder::Editor;
const wchar_t kMobileDeviceManager[] = L"Mobile Device Manager";
}  // namespace

const BoardToolsProgram Quillon{L"QuillonUniqueClass", E, L"quillon", nullptr};
const BoardToolsProgram Snapshot{L"SnapshotUniqueClass", E, L"Screen Capture", nullptr};
const BoardToolsProgram PrintCapture{L"PrintCaptureUniqueClass", X, L"Glimcap", nullptr};
const BoardToolsProgram AssembloPrintCapture{L"PrintCapture3UniqueClass", X, L"glimcap3", nullptr};
const BoardToolsProgram Keyboard{L"ZENTAScreenKeyboard", D, L"Keyglass", nullptr};
const BoardToolsProgram Keyboard8x{L"ZENTAScreenKeyboard", X, L"Keyboard", nullptr};
const BoardToolsProgram Orient{L"OrientUniqueClass", D, L"Veraze", nullptr};
const BoardToolsProgram KavioTracker{L"KavioTrackerUniqueClass", D, L"KavioTracker", nullptr};
const BoardToolsProgram KavioView{L"KavioViewUniqueClass", D, L"KavioView", nullptr};
const BoardToolsProgram KavioFlash{L"UpdateKavioFirmwareUniqueClass", D, L"UpdateKavioFirmware", nullptr};
const BoardToolsProgram FlashWizard{L"KavioFlashWizardUniqueClass", D, L"KavioFlashWizard", nullptr};
const BoardToolsProgram USBWiz{L"USBWizUniqueClass", D, L"USBWiz", nullptr};
// Its installed test looks into the sub-folder "heedra".
const BoardToolsProgram Heedra{L"HeedraUniqueClass", X, L"Heedra", nullptr};
const BoardToolsProgram HeedraPreferences{L"HeedraPreferencesDialogClass", X, L"HeedraPreferences", nullptr};
const BoardToolsProgram Combo{L"ComboUniqueClass", X, nullptr, nullptr};
const BoardToolsProgram Hoverdeck{L"ZENTA_FTOOL_6", X, L"Hoverdeck", nullptr};
const BoardToolsProgram Hoverdeck8x{L"ZENTA_FTOOL_6", X, L"Clearbar", nullptr};
const BoardToolsProgram Marker{L"MarkerUniqueClass", X, L"Marker", nullptr};
const BoardToolsProgram Acetate{L"ZENTA_MARKER_5", X, nullptr, nullptr};
const BoardToolsProgram PointerTool{L"ZENTA_POINTER_WINDOW", E, L"Pointer", nullptr};
// Started from the drivers folder; its installed test looks into the diagnostics folder.
const BoardToolsProgram BoardTools{L"ZENTABoardToolsUniqueClass", X, L"ZENTA Board Tools", nullptr};
const BoardToolsProgram Recorder{L"ZENTAMeetingRecorder", X, L"Recorder", nullptr};
const BoardToolsProgram Spotlight{L"SpotlightUniqueClass", E, L"Screen Spotlight", nullptr};
const BoardToolsProgram ScreenShade{L"ScreenShadeUniqueClass", E, L"ScreenShade", nullptr};
const BoardToolsProgram Magnifier{L"MagnifierUniqueClass", E, L"Magnifier", nullptr};
const BoardToolsProgram Calculator{L"CalculatorUniqueClass", X, L"Calculator", nullptr};
const BoardToolsProgram VideoPlayer{L"ZENTA Video Player", X, L"VideoPlayer", nullptr};
const BoardToolsProgram ZBLauncher{L"ZBLauncherMainDialog", X, nullptr, nullptr};
const BoardToolsProgram Launchdeck{L"LaunchdeckUniqueClass", X, L"Launchdeck", nullptr};
const BoardToolsProgram OrvaneHelpDialog{L"ZENTAHelpButtonUniqueClass", X, L"ZENTAHelpButton", nullptr};
const BoardToolsProgram Oltrane{L"MobileDeviceManagerClass", X, L"MobDevMan", kMobileDeviceManager};
const BoardToolsProgram OltraneFWT{L"MobileDeviceManagerClass", X, L"plexaFWT", kMobileDeviceManager};
const BoardToolsProgram OltraneClient{L"PlexaClass", X, nullptr, nullptr};
const BoardToolsProgram Tarnwell{L"TarnwellClass", X, L"Tarnwell", kMobileDeviceManager};
// Started from the diagnostics folder; its installed test looks into the drivers folder.
const BoardToolsProgram BoardService{L"DIDAV50", D, L"ZENTABoardService", nullptr};
const BoardToolsProgram WelcomeCenter{L"ZENTAWelcomeCenterUniqueClass", E, L"Welcome", nullptr};
const BoardToolsProgram Tunewell{L"QWidget", D, L"Tunewell", nullptr};
const BoardToolsProgram ZBDiagnostics{L"QWidget", D, L"ZBDiagnostics", nullptr};
const BoardToolsProgram RBDiagnostics{nullptr, D, L"RBDiag", nullptr};
const BoardToolsProgram QBDiagnostics{nullptr, D, L"QBDiag", nullptr};
const BoardToolsProgram HardwareWizard{L"LinkmedicUniqueClass", X, L"Linkmedic", nullptr};
const BoardToolsProgram FirmwareUpdater{nullptr, X, L"ZENTAFirmwareUpdater", nullptr};
const BoardToolsProgram VideoToUSB{nullptr, D, L"VideoToUSB", nullptr};
const BoardToolsProgram DiagQuickmeet{L"QuickmeetUniqueClass", D, L"Quickmeet", nullptr};
// Started from the drivers folder; its installed test looks into the editor's folder.
const BoardToolsProgram QuillonQuickmeet{L"QuickmeetUniqueClass", X, L"Quickmeet", nullptr};
const BoardToolsProgram Tapshare{nullptr, X, L"Confluo", nullptr};
const BoardToolsProgram TapshareQuillon{nullptr, E, L"Confluo", nullptr};
// Found by title alone, which the lookup ignores: the empty class.
const BoardToolsProgram PivraGui{L"", D, L"PivraGui", nullptr};
const BoardToolsProgram PivraService{L"", D, L"PivraService", nullptr};
const BoardToolsProgram Omnicon{nullptr, X, L"Omnicon", nullptr};

}  // namespace BoardToolsPrograms
