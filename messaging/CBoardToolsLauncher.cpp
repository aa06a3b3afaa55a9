#include "CBoardToolsLauncher.h"

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cerrno>

#include <QProcess>

#include "AppHelpers.h"
#include "CAppLauncher.h"
#include "CAppPathUtils.h"
#include "CPoint.h"
#include "SettingsStore.h"
#include "WinFile.h"
#include "WinTime.h"
#include "WindowMessages.h"

namespace P = BoardToolsPrograms;

HWND hVellpath_G = nullptr;

bool IsTethronStarted()
{
    return false;
}

const UINT CBoardToolsLauncher::m_uiBoardMarkerPaste = RegisterWindowMessage(L"UM_BOARE_MARKER_PASTE");
const UINT CBoardToolsLauncher::m_uiHaveSavedAnnotations = RegisterWindowMessage(L"MARKER_HAVE_SAVED_ANNOTATIONS");
const UINT CBoardToolsLauncher::m_uiHaveClearedAnnotations =
    RegisterWindowMessage(L"MARKER_HAVE_CLEARED_ANNOTATIONS");
const UINT CBoardToolsLauncher::m_uiMarkerClearRestore = RegisterWindowMessage(L"MARKER_CLEAR_RESTORE");
const UINT CBoardToolsLauncher::m_uiMarkerSetCurrentTool = RegisterWindowMessage(L"MARKER_SET_CURRENT_TOOL");
const UINT CBoardToolsLauncher::m_uiMarkerSetCurrentPenColor = RegisterWindowMessage(L"MARKER_SET_CURRENT_PEN_COLOR");
const UINT CBoardToolsLauncher::m_uiMarkerSetCurrentPenThickness =
    RegisterWindowMessage(L"MARKER_SET_CURRENT_PEN_THICKNESS");
const UINT CBoardToolsLauncher::m_uiMarkerSetUseBoardSDK = RegisterWindowMessage(L"MARKER_SET_USE_BOARD_SDK");
const UINT CBoardToolsLauncher::m_uiOltraneChangeSettings = RegisterWindowMessage(L"OLTRANE_ChangeSettingsMsg");
const UINT CBoardToolsLauncher::m_uiTarnwellChangeSettings = RegisterWindowMessage(L"TARNWELL_ChangeSettingsMsg");
const UINT CBoardToolsLauncher::m_uiFTCloseCollapsed = RegisterWindowMessage(L"FT_CLOSE_COLLAPSED");

namespace {

const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const wchar_t kEditorInstallInformation[] = L"Software\\ZENTA Technologies\\Quillon Software\\Install Information";
const wchar_t kProductUpdate[] = L"Software\\ZENTA Technologies\\ZENTA Product Update";
const wchar_t kLanguageSetup[] = L"Software\\ZENTA Technologies\\Language Setup";
const wchar_t kDiagnosticsDefault[] = L"/usr/local/ZENTA Technologies/ZENTA Board Drivers";
const wchar_t kDriversDefault[] = L"/opt/ZENTA Technologies/ZENTA Board Drivers";
const wchar_t kDesktopCalculator[] = L"/Applications/Calculator.app";
const wchar_t kProductUpdater[] = L"ZENTAProductUpdate";
const wchar_t kNoOpenCommand[] = L"no_open_cmd";
constexpr int kMachineScope = 0;

// Commands of the board tools window (command message 273).
constexpr UINT kCommandCloseHoverdeck = 251;
constexpr UINT kCommandShowLaunchdeck = 252;
constexpr UINT kCommandHideLaunchdeck = 253;
constexpr UINT kCommandCloseBoardTools = 57665;
// Tells the floating tools of the 8x form to take the profile given on its command line.
constexpr UINT kHoverdeckProfileMessage = WM_USER + 51;
constexpr UINT kEditorQueryMessage = WM_USER + 99;
constexpr UINT kHeedraClearRestoreMessage = WM_USER + 44;
constexpr UINT kHeedraClearRestoreStateMessage = WM_USER + 45;
constexpr UINT kHeedraQueryTimeoutMs = 5000;
constexpr UINT kMarkerQueryTimeoutMs = 1000;
constexpr int kRestartPolls = 5;
constexpr DWORD kRestartPollMs = 200;

bool Contains(const CAtlString& text, const wchar_t* part)
{
    return text.Find(part) >= 0;
}

bool EndsWith(const CAtlString& text, const wchar_t* end)
{
    const CAtlString tail(end);
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

// Programs that are started even when they run: each handles a second start itself.
bool StartsEvenWhenRunning(const CAtlString& path)
{
    return Contains(path, L"Screen Capture") || Contains(path, L"Keyglass") || Contains(path, L"ZENTABoardService");
}

// Drops one trailing `separator` from the folder.
CAtlString WithoutTrailing(CAtlString folder, const wchar_t* separator)
{
    if (EndsWith(folder, separator))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

bool NamesLessonDocument(const CAtlString& arguments)
{
    return Contains(arguments, L".xqk") || Contains(arguments, L".qlk") || Contains(arguments, L".quillon");
}

// Takes the word out of the text; whether it was there.
bool RemoveWord(CAtlString& text, const wchar_t* word)
{
    return text.Replace(word, L"") > 0;
}

// The document an argument text names: the text without surrounding blanks and quotes.
CAtlString DocumentName(CAtlString arguments)
{
    arguments.Trim();
    if (arguments.GetLength() >= 2 && arguments[0] == L'"' && arguments[arguments.GetLength() - 1] == L'"')
        arguments = arguments.Mid(1, arguments.GetLength() - 2);
    return arguments;
}

QStringList SplitArguments(const CAtlString& arguments)
{
    return QProcess::splitCommand(QString(arguments));
}

CAtlString Decimal(long long value)
{
    CAtlString text;
    text.Format(L"%lld", value);
    return text;
}

CAtlString PointerColourArguments(unsigned long colour)
{
    CAtlString text;
    text.Format(L"-r%d -g%d -b%d", static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
    return text;
}

CAtlString PointerArguments(const CAtlString& colourAndPoint, unsigned long colour, bool keep)
{
    CAtlString text = colourAndPoint;
    text.AppendFormat(L" -t%lu", colour);
    if (!keep)
        text += L" -n";
    return text;
}

}  // namespace

CBoardToolsLauncher::CBoardToolsLauncher() : m_installInformationKeyPath(kInstallInformation) {}

CBoardToolsLauncher::~CBoardToolsLauncher() = default;

// --- Folders and installation ---

CAtlString CBoardToolsLauncher::ReadSetting(const CAtlString& keyPath, const wchar_t* valueName)
{
    unsigned long status = 0;
    return GetPreferenceString(kMachineScope, keyPath, valueName, CAtlString(), status, CAtlString());
}

CAtlString CBoardToolsLauncher::FinishFolder(CAtlString folder, const wchar_t* fallback)
{
    const bool fromSettings = !folder.IsEmpty();
    if (!fromSettings)
        folder = CAppPathUtils::GetAppDirectory();
    if (folder.IsEmpty())
        folder = fallback;
    folder = WithoutTrailing(folder, L"/");
    if (fromSettings && !folder.IsEmpty() && !EndsWith(folder, L"/bin"))
        folder += L"/bin";
    return folder;
}

CAtlString CBoardToolsLauncher::GetDriversAndDiagnosticsPath()
{
    return FinishFolder(ReadSetting(m_installInformationKeyPath, L"Drivers Directory"), kDiagnosticsDefault);
}

CAtlString CBoardToolsLauncher::GetExecutablePath(bool editor)
{
    CAtlString folder = ReadSetting(m_installInformationKeyPath, editor ? L"QuillonExePath" : L"Drivers Directory");
    if (editor && folder.IsEmpty())
        folder = ReadSetting(kEditorInstallInformation, L"QuillonExePath");
    return FinishFolder(folder, kDriversDefault);
}

CAtlString CBoardToolsLauncher::GetExecutablePath(InstallType)
{
    return CAtlString();
}

CAtlString CBoardToolsLauncher::GetZentaProductUpdatePath()
{
    return WithoutTrailing(ReadSetting(kProductUpdate, L"ExePath"), L"\\");
}

CAtlString CBoardToolsLauncher::GetLanguageSetupPath()
{
    return WithoutTrailing(ReadSetting(kLanguageSetup, L"Path"), L"/");
}

bool CBoardToolsLauncher::IsExecutableInstalled(const CAtlString& path)
{
    return _waccess(path, 0) == 0;
}

bool CBoardToolsLauncher::IsDiagApplicationInstalled(const CAtlString& name)
{
    return IsExecutableInstalled(GetDriversAndDiagnosticsPath() + L"/" + name);
}

bool CBoardToolsLauncher::IsApplicationInstalled(const CAtlString& name, bool editor)
{
    return IsExecutableInstalled(GetExecutablePath(editor) + L"/" + name);
}

// --- Starting ---

CAtlString CBoardToolsLauncher::StartPath(const CAtlString& folder, const CAtlString& name, const wchar_t* subFolder)
{
    CAtlString path = folder + L"/";
    if (subFolder && *subFolder) {
        if (!Contains(path, L"bin"))
            path += L"bin/";
        path += subFolder;
        path += L"/";
    }
    return path + name;
}

int CBoardToolsLauncher::StartDiagApplication(HWND, const CAtlString& name, const CAtlString& arguments, int show,
                                              bool wait, const wchar_t* subFolder)
{
    return LaunchExecutable(StartPath(GetDriversAndDiagnosticsPath(), name, subFolder), arguments, show, wait);
}

int CBoardToolsLauncher::StartApplication(HWND, const CAtlString& name, const CAtlString& arguments, int show,
                                          bool wait, const wchar_t* subFolder, bool editor, bool)
{
    return LaunchExecutable(StartPath(GetExecutablePath(editor), name, subFolder), arguments, show, wait);
}

int CBoardToolsLauncher::StartApplication(HWND window, const CAtlString& name, const CAtlString& arguments,
                                          InstallType, int show, bool wait, const wchar_t* subFolder, bool editor)
{
    return StartApplication(window, name, arguments, show, wait, subFolder, editor, false);
}

int CBoardToolsLauncher::LaunchExecutable(const CAtlString& path, const CAtlString& arguments, int show, bool,
                                          CAtlString*)
{
    m_lastStartPath = path;
    if (path.IsEmpty())
        return -1;
    const bool editor = Contains(path, L"quillon");
    CAtlString text = arguments;
    const bool mayOpenDocument = !RemoveWord(text, kNoOpenCommand);
    if (mayOpenDocument && editor && !text.IsEmpty() && NamesLessonDocument(text))
        return CAppLauncher::OpenDocument(DocumentName(text)) ? 0 : -1;
    QStringList words = SplitArguments(text);
    if (editor && show == SW_MINIMIZE)
        words << QStringLiteral("--minimize");
    return LaunchProgram(path, words);
}

int CBoardToolsLauncher::LaunchExecutable_WinStationDesktop(const CAtlString& path, const CAtlString& arguments,
                                                            const CAtlString&, const CAtlString&, int show,
                                                            bool wait)
{
    return LaunchExecutable(path, arguments, show, wait);
}

int CBoardToolsLauncher::LaunchProgram(const CAtlString& path, const QStringList& arguments,
                                       const QStringList& environment)
{
    m_lastStartPath = path;
    if (path.IsEmpty())
        return -1;
    if (!StartsEvenWhenRunning(path) && IsExecutableRunning(path))
        return 0;
    return CAppLauncher::StartProgram(path, arguments, environment) ? 0 : -1;
}

int CBoardToolsLauncher::LaunchProgramFile(int descriptor, const CAtlString& path)
{
    m_lastStartPath = path;
    if (!StartsEvenWhenRunning(path) && IsExecutableRunning(path))
        return 0;
    return CAppLauncher::StartProgramFile(descriptor, path, QStringList()) ? 0 : -1;
}

int CBoardToolsLauncher::systemex(const char* command)
{
    const char* argv[] = {"sh", "-c", command, nullptr};
    pid_t child = 0;
    if (!command || posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    return child;
}

CAtlString CBoardToolsLauncher::GetObjectName(HANDLE)
{
    return CAtlString();
}

CAtlString CBoardToolsLauncher::FolderPath(BoardToolsFolder folder)
{
    switch (folder) {
    case BoardToolsFolder::Diagnostics:
        return GetDriversAndDiagnosticsPath();
    case BoardToolsFolder::Editor:
        return GetExecutablePath(true);
    case BoardToolsFolder::Drivers:
        break;
    }
    return GetExecutablePath(false);
}

CAtlString CBoardToolsLauncher::ProgramPath(const BoardToolsProgram& program)
{
    return StartPath(FolderPath(program.folder), program.executable, program.subFolder);
}

int CBoardToolsLauncher::Start(const BoardToolsProgram& program, const CAtlString& arguments, int show)
{
    return LaunchExecutable(ProgramPath(program), arguments, show);
}

int CBoardToolsLauncher::Start(const BoardToolsProgram& program, const QStringList& arguments)
{
    return LaunchProgram(ProgramPath(program), arguments);
}

bool CBoardToolsLauncher::IsInstalled(const BoardToolsProgram& program)
{
    CAtlString name = program.executable;
    if (program.subFolder)
        name = CAtlString(program.subFolder) + L"/" + name;
    return IsExecutableInstalled(FolderPath(program.folder) + L"/" + name);
}

HWND CBoardToolsLauncher::Find(const BoardToolsProgram& program)
{
    return FindWindow(program.windowClass);
}

HWND CBoardToolsLauncher::Handle(const BoardToolsProgram& program)
{
    return FindWindowClassID(program.windowClass);
}

BOOL CBoardToolsLauncher::Post(const BoardToolsProgram& program, UINT message, UINT wParam)
{
    return PostMessage(Handle(program), message, wParam, 0);
}

bool CBoardToolsLauncher::Ask(const BoardToolsProgram& program, UINT message, UINT timeoutMs)
{
    unsigned long answer = 0;
    return SendMessageTimeout(Handle(program), message, 0, 0, 0, timeoutMs, &answer) != 0 && answer != 0;
}

// --- Lesson document editor ---

int CBoardToolsLauncher::StartQuillon(int show, bool, const CAtlString& arguments)
{
    return Start(P::Quillon, arguments, show);
}

bool CBoardToolsLauncher::IsQuillonInstalled()
{
    return IsInstalled(P::Quillon);
}

HWND CBoardToolsLauncher::FindQuillonWindow()
{
    HWND window = Handle(P::Quillon);
    return SendMessage(window, kEditorQueryMessage, 0, 0) >= 2 ? window : nullptr;
}

HWND CBoardToolsLauncher::StopQuillon()
{
    return FindQuillonWindow();
}

// --- Screen capture and print capture ---

int CBoardToolsLauncher::StartSnapshot(bool, const wchar_t* arguments)
{
    return Start(P::Snapshot, CAtlString(arguments ? arguments : L""), SW_SHOWNORMAL);
}

bool CBoardToolsLauncher::IsSnapshotInstalled() { return IsInstalled(P::Snapshot); }
HWND CBoardToolsLauncher::FindSnapshotWindow() { return Find(P::Snapshot); }
HWND CBoardToolsLauncher::StopSnapshot() { return Find(P::Snapshot); }

int CBoardToolsLauncher::StartPrintCapture(bool) { return Start(P::PrintCapture, L"", SW_SHOWNORMAL); }
bool CBoardToolsLauncher::IsPrintCaptureInstalled() { return IsInstalled(P::PrintCapture); }
HWND CBoardToolsLauncher::FindPrintCaptureWindow() { return Find(P::PrintCapture); }
HWND CBoardToolsLauncher::StopPrintCapture() { return Find(P::PrintCapture); }

int CBoardToolsLauncher::StartAssembloPrintCapture(bool)
{
    return Start(P::AssembloPrintCapture, L"", SW_SHOWNORMAL);
}

bool CBoardToolsLauncher::IsAssembloPrintCaptureInstalled() { return IsInstalled(P::AssembloPrintCapture); }
HWND CBoardToolsLauncher::FindAssembloPrintCaptureWindow() { return Find(P::AssembloPrintCapture); }
HWND CBoardToolsLauncher::StopAssembloPrintCapture() { return Find(P::AssembloPrintCapture); }

// --- On-screen keyboard ---

int CBoardToolsLauncher::StartKeyboard(const CAtlString&, bool) { return Start(P::Keyboard, L"", SW_SHOWNORMAL); }
int CBoardToolsLauncher::StartKeyboard8x(bool) { return Start(P::Keyboard8x, L"", SW_SHOWNORMAL); }
bool CBoardToolsLauncher::IsKeyboardInstalled() { return IsInstalled(P::Keyboard); }
bool CBoardToolsLauncher::IsKeyboardInstalled8x() { return IsInstalled(P::Keyboard8x); }
HWND CBoardToolsLauncher::FindKeyboardWindow() { return Find(P::Keyboard); }
HWND CBoardToolsLauncher::FindKeyboardWindow8x() { return Find(P::Keyboard8x); }
bool CBoardToolsLauncher::IsKeyboardLive() { return FindKeyboardWindow() != nullptr; }
bool CBoardToolsLauncher::IsKeyboardLive8x() { return FindKeyboardWindow() != nullptr; }

HWND CBoardToolsLauncher::StopKeyboard()
{
    HWND window = Find(P::Keyboard);
    Post(P::Keyboard, WM_CLOSE, 0);
    return window;
}

HWND CBoardToolsLauncher::StopKeyboard8x()
{
    return StopKeyboard();
}

// --- Orientation and camera tools ---

int CBoardToolsLauncher::StartOrient(const CAtlString& first, const CAtlString& second, bool)
{
    return Start(P::Orient, first + L" " + second, SW_SHOWNORMAL);
}

bool CBoardToolsLauncher::IsOrientInstalled() { return IsInstalled(P::Orient); }
HWND CBoardToolsLauncher::FindOrientWindow() { return Find(P::Orient); }
HWND CBoardToolsLauncher::StopOrient() { return Find(P::Orient); }

int CBoardToolsLauncher::StartKavioTracker(const CAtlString& arguments, bool)
{
    return Start(P::KavioTracker, arguments, SW_SHOWNORMAL);
}
bool CBoardToolsLauncher::IsKavioTrackerInstalled() { return IsInstalled(P::KavioTracker); }
HWND CBoardToolsLauncher::FindKavioTrackerWindow() { return Find(P::KavioTracker); }
HWND CBoardToolsLauncher::StopKavioTracker() { return Find(P::KavioTracker); }
int CBoardToolsLauncher::StartKavioView(const CAtlString& arguments, bool)
{
    return Start(P::KavioView, arguments, SW_SHOWNORMAL);
}
bool CBoardToolsLauncher::IsKavioViewInstalled() { return IsInstalled(P::KavioView); }
HWND CBoardToolsLauncher::FindKavioViewWindow() { return Find(P::KavioView); }
HWND CBoardToolsLauncher::StopKavioView() { return Find(P::KavioView); }
int CBoardToolsLauncher::StartKavioFlash(const CAtlString& arguments, bool)
{
    return Start(P::KavioFlash, arguments, SW_SHOWNORMAL);
}
bool CBoardToolsLauncher::IsKavioFlashInstalled() { return IsInstalled(P::KavioFlash); }
HWND CBoardToolsLauncher::FindKavioFlashWindow() { return Find(P::KavioFlash); }
HWND CBoardToolsLauncher::StopKavioFlash() { return Find(P::KavioFlash); }
int CBoardToolsLauncher::StartFlashWizard(const CAtlString& arguments, bool)
{
    return Start(P::FlashWizard, arguments, SW_SHOWNORMAL);
}
bool CBoardToolsLauncher::IsFlashWizardInstalled() { return IsInstalled(P::FlashWizard); }
HWND CBoardToolsLauncher::FindFlashWizardWindow() { return Find(P::FlashWizard); }
HWND CBoardToolsLauncher::StopFlashWizard() { return Find(P::FlashWizard); }
int CBoardToolsLauncher::StartUSBWiz(const CAtlString& arguments, bool)
{
    return Start(P::USBWiz, arguments, SW_SHOWNORMAL);
}
bool CBoardToolsLauncher::IsUSBWizInstalled() { return IsInstalled(P::USBWiz); }
HWND CBoardToolsLauncher::FindUSBWizWindow() { return Find(P::USBWiz); }
HWND CBoardToolsLauncher::StopUSBWiz() { return Find(P::USBWiz); }

// --- Heedra ---

int CBoardToolsLauncher::StartHeedra(const CAtlString& arguments, const wchar_t* subFolder, bool wait)
{
    return StartApplication(nullptr, P::Heedra.executable, arguments, SW_HIDE, wait, subFolder, false, false);
}

int CBoardToolsLauncher::StartHeedra(const CAtlString& arguments, const wchar_t* subFolder,
                                     const QStringList& environment)
{
    const CAtlString path = StartPath(GetExecutablePath(false), P::Heedra.executable, subFolder);
    return LaunchProgram(path, SplitArguments(arguments), environment);
}

int CBoardToolsLauncher::ShowHeedra() { return Start(P::Heedra, L"", SW_SHOWNORMAL); }
int CBoardToolsLauncher::HideHeedra() { return Start(P::Heedra, L"", SW_HIDE); }
int CBoardToolsLauncher::ShowHeedraPreferences() { return Start(P::HeedraPreferences, L"", SW_SHOWNORMAL); }
HWND CBoardToolsLauncher::FindHeedraWindow() { return Find(P::Heedra); }
HWND CBoardToolsLauncher::FindHeedraPreferencesWindow() { return Find(P::HeedraPreferences); }
HWND CBoardToolsLauncher::StopHeedra() { return Find(P::Heedra); }

bool CBoardToolsLauncher::IsHeedraInstalled()
{
    return IsApplicationInstalled(CAtlString(L"heedra/") + P::Heedra.executable, false);
}

bool CBoardToolsLauncher::GetHeedraClearRestoreState()
{
    return Ask(P::Heedra, kHeedraClearRestoreStateMessage, kHeedraQueryTimeoutMs);
}

bool CBoardToolsLauncher::PostHeedraClearRestore()
{
    return Ask(P::Heedra, kHeedraClearRestoreMessage, kHeedraQueryTimeoutMs);
}

// --- Combo tool ---

int CBoardToolsLauncher::StartCombo(bool)
{
    return FindComboWindow() ? 0 : -1;
}

HWND CBoardToolsLauncher::FindComboWindow() { return Find(P::Combo); }
HWND CBoardToolsLauncher::StopCombo() { return Find(P::Combo); }

// --- Floating tools ---

int CBoardToolsLauncher::StartHoverdeck(const CAtlString&, const CAtlString&, bool)
{
    return Start(P::Hoverdeck, L"", SW_SHOWNORMAL);
}

int CBoardToolsLauncher::StartHoverdeckCollapsed()
{
    return Start(P::Hoverdeck, L"-collapsed", SW_SHOWNORMAL);
}

int CBoardToolsLauncher::StartHoverdeck8x(const CAtlString& profile, const CAtlString& toolbar, bool)
{
    const QStringList arguments{QStringLiteral("-profile"), QString(profile), QStringLiteral("-toolbar"),
                                QString(toolbar)};
    if (Start(P::Hoverdeck8x, arguments) != 0)
        return 1;
    Post(P::Hoverdeck8x, kHoverdeckProfileMessage, 1);
    return 0;
}

int CBoardToolsLauncher::ReStartHoverdeck8x(const CAtlString& profile, const CAtlString& toolbar)
{
    StopHoverdeck();
    for (int poll = 0; poll < kRestartPolls && FindHoverdeckWindow(); ++poll)
        Sleep(kRestartPollMs);
    return StartHoverdeck8x(profile, toolbar, false);
}

bool CBoardToolsLauncher::IsHoverdeckInstalled() { return IsInstalled(P::Hoverdeck); }
bool CBoardToolsLauncher::IsHoverdeckInstalled8x() { return IsInstalled(P::Hoverdeck8x); }
HWND CBoardToolsLauncher::FindHoverdeckWindow() { return Find(P::Hoverdeck); }
HWND CBoardToolsLauncher::FindHoverdeckWindow8x() { return Find(P::Hoverdeck8x); }
HWND CBoardToolsLauncher::StopHoverdeck8x() { return FindHoverdeckWindow(); }

HWND CBoardToolsLauncher::StopHoverdeck()
{
    HWND window = FindHoverdeckWindow();
    Post(P::BoardTools, WM_COMMAND, kCommandCloseHoverdeck);
    return window;
}

BOOL CBoardToolsLauncher::PostCloseFTCollapsed()
{
    return Post(P::Hoverdeck, m_uiFTCloseCollapsed, 0);
}

// --- Marker ---

int CBoardToolsLauncher::StartMarker(bool) { return Start(P::Marker, L"", SW_HIDE); }
HWND CBoardToolsLauncher::FindMarkerWindow() { return Find(P::Marker); }
HWND CBoardToolsLauncher::FindAcetateWindow() { return Find(P::Acetate); }
HWND CBoardToolsLauncher::StopMarker() { return Find(P::Marker); }

BOOL CBoardToolsLauncher::PostMarkerSetUseBoardSDK(bool use)
{
    return Post(P::Marker, m_uiMarkerSetUseBoardSDK, use ? 1 : 0);
}

BOOL CBoardToolsLauncher::PostMarkerSetCurrentPenThickness(int thickness)
{
    return Post(P::Marker, m_uiMarkerSetCurrentPenThickness, static_cast<UINT>(thickness));
}

BOOL CBoardToolsLauncher::PostMarkerSetCurrentPenColor(unsigned long colour)
{
    return Post(P::Marker, m_uiMarkerSetCurrentPenColor, static_cast<UINT>(colour));
}

BOOL CBoardToolsLauncher::PostMarkerSetCurrentTool(unsigned short tool)
{
    return Post(P::Marker, m_uiMarkerSetCurrentTool, tool);
}

BOOL CBoardToolsLauncher::PostMarkerClearRestore(unsigned int value)
{
    return Post(P::Marker, m_uiMarkerClearRestore, value);
}

BOOL CBoardToolsLauncher::PostMarkerCaptureMessage(unsigned int value)
{
    return Post(P::Marker, m_uiBoardMarkerPaste, value);
}

bool CBoardToolsLauncher::MarkerHaveClearedAnnotations()
{
    return Ask(P::Marker, m_uiHaveClearedAnnotations, kMarkerQueryTimeoutMs);
}

bool CBoardToolsLauncher::MarkerHaveSavedAnnotations()
{
    return Ask(P::Marker, m_uiHaveSavedAnnotations, kMarkerQueryTimeoutMs);
}

// --- Pointer tool ---

int CBoardToolsLauncher::StartPointerTool(bool, bool keep)
{
    return Start(P::PointerTool, keep ? L"" : L"-n", SW_SHOW);
}

int CBoardToolsLauncher::StartPointerTool(unsigned long colour, bool, bool keep)
{
    return Start(P::PointerTool, PointerArguments(PointerColourArguments(colour), colour, keep), SW_SHOW);
}

int CBoardToolsLauncher::StartPointerTool(unsigned long colour, const CPoint& point, bool, bool keep)
{
    CAtlString colourAndPoint = PointerColourArguments(colour);
    colourAndPoint.AppendFormat(L" -x%d -y%d", static_cast<int>(point.x), static_cast<int>(point.y));
    return Start(P::PointerTool, PointerArguments(colourAndPoint, colour, keep), SW_SHOW);
}

bool CBoardToolsLauncher::IsPointerToolInstalled() { return IsInstalled(P::PointerTool); }
HWND CBoardToolsLauncher::FindPointerToolWindow(const CAtlString&) { return Find(P::PointerTool); }
HWND CBoardToolsLauncher::StopPointerTool(const CAtlString&) { return Find(P::PointerTool); }

// --- Board tools and start center ---

int CBoardToolsLauncher::StartBoardTools(const CAtlString& arguments, bool)
{
    return Start(P::BoardTools, arguments, SW_SHOWNORMAL);
}
int CBoardToolsLauncher::StartBoardTools(bool wait, const CAtlString&) { return StartBoardTools(CAtlString(), wait); }
int CBoardToolsLauncher::StartBoardTools(bool wait) { return StartBoardTools(CAtlString(), wait); }
int CBoardToolsLauncher::StartBoardTools() { return StartBoardTools(CAtlString(), false); }
bool CBoardToolsLauncher::IsBoardToolsInstalled() { return IsDiagApplicationInstalled(P::BoardTools.executable); }
HWND CBoardToolsLauncher::FindBoardToolsWindow() { return Find(P::BoardTools); }
bool CBoardToolsLauncher::IsLaunchdeckInstalled() { return IsInstalled(P::Launchdeck); }
HWND CBoardToolsLauncher::FindLaunchdeckWindow() { return Find(P::Launchdeck); }

HWND CBoardToolsLauncher::StopBoardTools()
{
    HWND window = Find(P::BoardTools);
    Post(P::BoardTools, WM_COMMAND, kCommandCloseBoardTools);
    return window;
}

HWND CBoardToolsLauncher::StopLaunchdeck()
{
    HWND window = Find(P::Launchdeck);
    Post(P::BoardTools, WM_COMMAND, kCommandHideLaunchdeck);
    return window;
}

BOOL CBoardToolsLauncher::StartLaunchdeck()
{
    return Post(P::BoardTools, WM_COMMAND, kCommandShowLaunchdeck);
}

// --- Desktop tools ---

int CBoardToolsLauncher::StartRecorder(bool) { return Start(P::Recorder, L"", SW_SHOWNORMAL); }
bool CBoardToolsLauncher::IsRecorderInstalled() { return IsInstalled(P::Recorder); }
HWND CBoardToolsLauncher::FindRecorderWindow() { return Find(P::Recorder); }
HWND CBoardToolsLauncher::StopRecorder() { return Find(P::Recorder); }
int CBoardToolsLauncher::StartSpotlight(bool) { return Start(P::Spotlight, L"", SW_SHOW); }
bool CBoardToolsLauncher::IsSpotlightInstalled() { return IsInstalled(P::Spotlight); }
HWND CBoardToolsLauncher::FindSpotlightWindow() { return Find(P::Spotlight); }
HWND CBoardToolsLauncher::StopSpotlight() { return Find(P::Spotlight); }
int CBoardToolsLauncher::StartScreenShade(bool) { return Start(P::ScreenShade, L"", SW_SHOW); }
bool CBoardToolsLauncher::IsScreenShadeInstalled() { return IsInstalled(P::ScreenShade); }
HWND CBoardToolsLauncher::FindScreenShadeWindow() { return Find(P::ScreenShade); }
HWND CBoardToolsLauncher::StopScreenShade() { return Find(P::ScreenShade); }
int CBoardToolsLauncher::StartMagnifier(bool) { return Start(P::Magnifier, L"", SW_SHOWNORMAL); }
bool CBoardToolsLauncher::IsMagnifierInstalled() { return IsInstalled(P::Magnifier); }
HWND CBoardToolsLauncher::FindMagnifier() { return Find(P::Magnifier); }
void CBoardToolsLauncher::StopMagnifier() {}

int CBoardToolsLauncher::StartCalculator(bool)
{
    int result = -1;
    switch (IsCalculatorInstalled()) {
    case 1:
        result = Start(P::Calculator, L"", SW_SHOWNORMAL);
        break;
    case 2:
        result = StartThirdPartyApplication(kDesktopCalculator);
        break;
    default:
        break;
    }
    return result == 0 ? 1 : 0;
}

int CBoardToolsLauncher::IsCalculatorInstalled()
{
    if (IsInstalled(P::Calculator))
        return 1;
    return IsExecutableInstalled(kDesktopCalculator) ? 2 : 0;
}

HWND CBoardToolsLauncher::FindCalculatorWindow() { return Find(P::Calculator); }
HWND CBoardToolsLauncher::StopCalculator() { return Find(P::Calculator); }

int CBoardToolsLauncher::StartVideoPlayer(bool, const CAtlString& file)
{
    return Start(P::VideoPlayer, file.IsEmpty() ? QStringList() : QStringList(QString(file)));
}

bool CBoardToolsLauncher::IsVideoPlayerInstalled() { return IsInstalled(P::VideoPlayer); }
HWND CBoardToolsLauncher::FindVideoPlayerWindow() { return Find(P::VideoPlayer); }
HWND CBoardToolsLauncher::StopVideoPlayer() { return Find(P::VideoPlayer); }
HWND CBoardToolsLauncher::FindZBLauncherWindow() { return Find(P::ZBLauncher); }
int CBoardToolsLauncher::StartOrvaneHelpDialog(const CAtlString& arguments, bool)
{
    return Start(P::OrvaneHelpDialog, arguments, SW_SHOWNORMAL);
}
bool CBoardToolsLauncher::IsOrvaneHelpDialogInstalled() { return IsInstalled(P::OrvaneHelpDialog); }
HWND CBoardToolsLauncher::FindOrvaneHelpDialogWindow() { return Find(P::OrvaneHelpDialog); }
HWND CBoardToolsLauncher::StopOrvaneHelpDialog() { return Find(P::OrvaneHelpDialog); }

// --- Mobile device managers ---

int CBoardToolsLauncher::StartOltrane(const CAtlString&, bool) { return Start(P::Oltrane, L"", SW_SHOWNORMAL); }

int CBoardToolsLauncher::StartOltraneFWT(bool, bool silent)
{
    return Start(P::OltraneFWT, silent ? L"-s" : L"", SW_SHOWNORMAL);
}

bool CBoardToolsLauncher::IsOltraneInstalled() { return IsInstalled(P::Oltrane); }
HWND CBoardToolsLauncher::FindOltraneWindow() { return Find(P::Oltrane); }
HWND CBoardToolsLauncher::FindOltraneClientWindow() { return Find(P::OltraneClient); }
HWND CBoardToolsLauncher::StopOltrane() { return Find(P::Oltrane); }
HWND CBoardToolsLauncher::StopOltraneClient() { return Find(P::OltraneClient); }
BOOL CBoardToolsLauncher::SendOltraneChangeSettings() { return Post(P::Oltrane, m_uiOltraneChangeSettings, 0); }
int CBoardToolsLauncher::StartTarnwell(bool) { return Start(P::Tarnwell, L"", SW_SHOWNORMAL); }

int CBoardToolsLauncher::StartTarnwellFWT(bool, bool open)
{
    return Start(P::Tarnwell, open ? L"/fwopen" : L"/fwclose", SW_SHOWNORMAL);
}

bool CBoardToolsLauncher::IsTarnwellInstalled() { return IsInstalled(P::Tarnwell); }
HWND CBoardToolsLauncher::FindTarnwellWindow() { return Find(P::Tarnwell); }
HWND CBoardToolsLauncher::StopTarnwell() { return Find(P::Tarnwell); }
BOOL CBoardToolsLauncher::SendTarnwellChangeSettings() { return Post(P::Tarnwell, m_uiTarnwellChangeSettings, 0); }

// --- Board service ---

int CBoardToolsLauncher::StartBoardService(bool) { return Start(P::BoardService, L"-start", SW_SHOWNORMAL); }
int CBoardToolsLauncher::StopBoardService(bool) { return Start(P::BoardService, L"-stop", SW_SHOWNORMAL); }
int CBoardToolsLauncher::InstallBoardService(bool) { return Start(P::BoardService, L"-i", SW_SHOWNORMAL); }
int CBoardToolsLauncher::UninstallBoardService(bool) { return Start(P::BoardService, L"-u", SW_SHOWNORMAL); }
bool CBoardToolsLauncher::IsBoardDriverInstalled() { return IsApplicationInstalled(P::BoardService.executable, false); }
HWND CBoardToolsLauncher::FindBoardServiceWindow() { return Find(P::BoardService); }

// --- Welcome center and settings program ---

int CBoardToolsLauncher::StartWelcomeCenter(const CAtlString& arguments, bool)
{
    return Start(P::WelcomeCenter, arguments, SW_SHOW);
}
int CBoardToolsLauncher::StartWelcomeCenter(bool) { return Start(P::WelcomeCenter, L"", SW_SHOWNORMAL); }
bool CBoardToolsLauncher::IsWelcomeCenterInstalled() { return IsInstalled(P::WelcomeCenter); }
HWND CBoardToolsLauncher::FindWelcomeCenterWindow() { return Find(P::WelcomeCenter); }
HWND CBoardToolsLauncher::StopWelcomeCenter() { return Find(P::WelcomeCenter); }

int CBoardToolsLauncher::StartTunewell(int page, int subPage, bool, bool, const CAtlString& extra)
{
    CAtlString arguments;
    if (page != 0)
        arguments += Decimal(page);
    if (subPage != 0)
        arguments += L" " + Decimal(subPage);
    if (!extra.IsEmpty())
        arguments += L" " + extra;
    return Start(P::Tunewell, arguments, SW_SHOWNORMAL);
}

bool CBoardToolsLauncher::IsTunewellInstalled() { return IsInstalled(P::Tunewell); }
HWND CBoardToolsLauncher::FindTunewellWindow() { return Find(P::Tunewell); }
HWND CBoardToolsLauncher::StopTunewell() { return Find(P::Tunewell); }

// --- Diagnostics, wizards, updaters ---

int CBoardToolsLauncher::StartZBDiagnostics(bool) { return Start(P::ZBDiagnostics, L"", SW_SHOWNORMAL); }
int CBoardToolsLauncher::StartRBDiagnostics(bool) { return Start(P::RBDiagnostics, L"", SW_SHOWNORMAL); }
int CBoardToolsLauncher::StartQBDiagnostics(bool) { return Start(P::QBDiagnostics, L"", SW_SHOWNORMAL); }
HWND CBoardToolsLauncher::FindZBDiagnosticsWindow() { return Find(P::ZBDiagnostics); }
int CBoardToolsLauncher::StartHardwareWizard(bool) { return Start(P::HardwareWizard, L"", SW_SHOWNORMAL); }
HWND CBoardToolsLauncher::FindHardwareWizardWindow() { return Find(P::HardwareWizard); }
HWND CBoardToolsLauncher::StopHardwareWizard() { return Find(P::HardwareWizard); }
int CBoardToolsLauncher::StartFirmwareUpdater(bool) { return Start(P::FirmwareUpdater, L"", SW_SHOWNORMAL); }

int CBoardToolsLauncher::StartZentaProductUpdate(bool wait, bool silent)
{
    return LaunchExecutable(GetZentaProductUpdatePath() + L"/" + kProductUpdater,
                            CAtlString(silent ? L"--silent" : L""), SW_SHOWNORMAL, wait);
}

int CBoardToolsLauncher::StartZENTALiveUpdate(bool, const CAtlString&)
{
    return LaunchExecutable(ReadSetting(kProductUpdate, L"ExePath") + L"/" + kProductUpdater, CAtlString(),
                            SW_SHOWNORMAL);
}

int CBoardToolsLauncher::StartLanguageSetup(const CAtlString& arguments, bool wait)
{
    return LaunchExecutable(GetLanguageSetupPath() + L"/bin/languagesetup", arguments, SW_SHOWNORMAL, wait);
}

int CBoardToolsLauncher::StartVideoToUSB(bool) { return Start(P::VideoToUSB, L"", SW_SHOWNORMAL); }

// --- Conferencing ---

int CBoardToolsLauncher::StartDiagQuickmeet(bool) { return Start(P::DiagQuickmeet, L"", SW_SHOWNORMAL); }
int CBoardToolsLauncher::StartQuillonQuickmeet(bool) { return Start(P::QuillonQuickmeet, L"", SW_SHOWNORMAL); }
bool CBoardToolsLauncher::IsDiagQuickmeetInstalled() { return IsInstalled(P::DiagQuickmeet); }
bool CBoardToolsLauncher::IsQuillonQuickmeetInstalled()
{
    return IsApplicationInstalled(P::QuillonQuickmeet.executable, true);
}
HWND CBoardToolsLauncher::FindQuickmeetWindow() { return Find(P::DiagQuickmeet); }
HWND CBoardToolsLauncher::StopQuickmeet() { return Find(P::DiagQuickmeet); }
int CBoardToolsLauncher::TapshareSupport(bool) { return Start(P::Tapshare, L"TAPSHARE:support", SW_SHOWNORMAL); }
int CBoardToolsLauncher::TapshareSupportQuillon(bool)
{
    return Start(P::TapshareQuillon, L"TAPSHARE:support", SW_SHOW);
}
int CBoardToolsLauncher::StartTapshareJoin(bool) { return Start(P::Tapshare, L"TAPSHARE:join", SW_SHOWNORMAL); }
int CBoardToolsLauncher::StartTapshareCreate(bool) { return Start(P::Tapshare, L"TAPSHARE:create", SW_SHOWNORMAL); }
bool CBoardToolsLauncher::IsTapshareInstalled() { return IsInstalled(P::Tapshare); }

// --- The Omnicon controller ---

int CBoardToolsLauncher::StartPivraGui(const CAtlString& arguments, bool)
{
    return Start(P::PivraGui, arguments, SW_SHOWNORMAL);
}
int CBoardToolsLauncher::StartPivraGui(bool) { return Start(P::PivraGui, L"", SW_HIDE); }
HWND CBoardToolsLauncher::FindPivraGuiWindow() { return Find(P::PivraGui); }
HWND CBoardToolsLauncher::FindPivraServiceWindow() { return Find(P::PivraService); }
HWND CBoardToolsLauncher::StopPivraGui() { return Find(P::PivraGui); }
int CBoardToolsLauncher::StartPivraService(bool) { return Start(P::PivraService, L"-start", SW_HIDE); }
int CBoardToolsLauncher::StopPivraService(bool) { return Start(P::PivraService, L"-terminate", SW_HIDE); }
int CBoardToolsLauncher::InstallPivraService(bool) { return Start(P::PivraService, L"-install", SW_SHOW); }
int CBoardToolsLauncher::UninstallPivraService(bool) { return Start(P::PivraService, L"-uninstall", SW_SHOW); }
bool CBoardToolsLauncher::IsOmniconInstalled() { return IsInstalled(P::Omnicon); }

// --- Any program ---

int CBoardToolsLauncher::StartThirdPartyApplication(const CAtlString& path)
{
    return LaunchProgram(path, QStringList(QString(path)));
}

void CBoardToolsLauncher::StopApplication(HWND) {}

// --- Products this platform does not have ---

bool CBoardToolsLauncher::IsEmberonInstalled() { return false; }
bool CBoardToolsLauncher::IsEmberonRunning() { return false; }
HWND CBoardToolsLauncher::FindWhiteboardWindow() { return nullptr; }
int CBoardToolsLauncher::GetAssembloModeSetting() { return 0; }
bool CBoardToolsLauncher::IsAssembloBasicRunning() { return false; }
bool CBoardToolsLauncher::IsAssembloMultiRunning() { return false; }
bool CBoardToolsLauncher::IsAssembloTethronRunning() { return false; }
int CBoardToolsLauncher::StartVeltrine(bool) { return 0; }
bool CBoardToolsLauncher::IsVeltrineInstalled() { return false; }
bool CBoardToolsLauncher::IsVeltrineRunning() { return false; }
HWND CBoardToolsLauncher::FindVeltrineWindow() { return nullptr; }
CAtlString CBoardToolsLauncher::GetVeltrineVersion() { return CAtlString(); }
bool CBoardToolsLauncher::IsQuillon11Installed() { return false; }
int CBoardToolsLauncher::StartQuillon11(bool) { return 0; }
int CBoardToolsLauncher::StartAssemblo(bool) { return 0; }
HWND CBoardToolsLauncher::FindAssembloWindow() { return nullptr; }
void CBoardToolsLauncher::StopAssemblo() {}
CAtlString CBoardToolsLauncher::GetAssembloInstallKey() { return CAtlString(); }
void CBoardToolsLauncher::GetAssembloSoftwareVersion(int&, int&) {}
HWND CBoardToolsLauncher::FindTableOrientWindow() { return nullptr; }
int CBoardToolsLauncher::StartTableOrient(bool)
{
    m_lastStartPath = CAtlString();
    return -1;
}
HWND CBoardToolsLauncher::FindTopBarWindow() { return nullptr; }
HWND CBoardToolsLauncher::FindTopBarCollaborateWindow() { return nullptr; }
int CBoardToolsLauncher::StartTopBar(bool) { return 1; }
int CBoardToolsLauncher::StartTopBar(const CAtlString&, bool) { return 1; }
void CBoardToolsLauncher::StopTopBar() {}
int CBoardToolsLauncher::ReStartHoverdeck() { return 0; }

HWND CBoardToolsLauncher::FindVellpathWindow()
{
    hVellpath_G = nullptr;
    return nullptr;
}

BOOL CBoardToolsLauncher::VellpathEnumWindowsProc(HWND, LONG) { return TRUE; }
void CBoardToolsLauncher::ReinstallUVCDrivers() {}
void CBoardToolsLauncher::StartUVCFilterInstaller() {}
