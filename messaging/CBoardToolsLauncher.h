#pragma once
// Finds, starts and notifies the programs of the suite.
//
// Folders: D, the drivers-and-diagnostics folder (GetDriversAndDiagnosticsPath); X, the drivers
// folder (GetExecutablePath(false)); E, the lesson document editor's folder
// (GetExecutablePath(true)). The settings are read from the program's own settings (machine
// scope) at every call.
//
// Starting: a program is started detached with an argument vector, never through a shell. An
// argument text is split into words at white space, double quotes grouping words; nothing in it
// is expanded or run. A program whose executable a process of this user already runs is not
// started again (except the on-screen keyboard "Keyglass", the screen capture and the board
// service). Start operations answer 0 when the program was started or already runs, -1 when it
// could not be started (empty path, missing or not executable file).
//
// Finding: a find operation answers the handle of the program's window class when the program
// answers on its inter-program server now, otherwise none (0). Stop operations end no process:
// they answer the find result and at most post the program a message.
//
// Show modes: 0 hidden, 1 normal, 5 show, 6 minimised; only 6 has an effect (the lesson
// document editor gets "--minimize"). The `wait` flags and window handles handed to the start
// operations have no effect.
//
// Every start records the path of the program it looked for (`LastStartPath`), whatever the
// result, so that a caller can name what could not be started.
//
// Threads: any thread may call any operation; a launcher object holds no state besides its key
// path and the last start's path, so one object serves one thread at a time.

#include <QStringList>

#include "BoardToolsPrograms.h"
#include "CAtlString.h"
#include "WinDefs.h"
#include "CPoint.h"

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;

// The window found by FindVellpathWindow; always none.
extern HWND hVellpath_G;
// Always false: the product does not exist on this platform.
bool IsTethronStarted();

class CBoardToolsLauncher {
public:
    // A product whose install folder is asked for; no product has one on this platform.
    enum InstallType : int {};

    // Registered message numbers, computed before main.
    static const UINT m_uiBoardMarkerPaste;
    static const UINT m_uiHaveSavedAnnotations;
    static const UINT m_uiHaveClearedAnnotations;
    static const UINT m_uiMarkerClearRestore;
    static const UINT m_uiMarkerSetCurrentTool;
    static const UINT m_uiMarkerSetCurrentPenColor;
    static const UINT m_uiMarkerSetCurrentPenThickness;
    static const UINT m_uiMarkerSetUseBoardSDK;
    static const UINT m_uiOltraneChangeSettings;
    static const UINT m_uiTarnwellChangeSettings;
    static const UINT m_uiFTCloseCollapsed;

    CBoardToolsLauncher();
    virtual ~CBoardToolsLauncher();

    // --- Folders and installation ---

    // "Drivers Directory" of the install information (with "/bin" appended unless it ends so), or
    // the program's own folder, or "/usr/local/ZENTA Technologies/ZENTA Board Drivers"; no
    // trailing "/".
    CAtlString GetDriversAndDiagnosticsPath();
    // "QuillonExePath" (editor; also under the editor's own install information) or "Drivers
    // Directory", then as GetDriversAndDiagnosticsPath with the default
    // "/opt/ZENTA Technologies/ZENTA Board Drivers".
    CAtlString GetExecutablePath(bool editor);
    CAtlString GetExecutablePath(InstallType type);  // empty
    // The product updater's folder without one trailing backslash; empty when not set.
    CAtlString GetZentaProductUpdatePath();
    // The language setup's folder without one trailing "/"; empty when not set.
    CAtlString GetLanguageSetupPath();

    // Whether a file exists at the path.
    bool IsExecutableInstalled(const CAtlString& path);
    bool IsDiagApplicationInstalled(const CAtlString& name);
    bool IsApplicationInstalled(const CAtlString& name, bool editor);

    // --- Starting ---

    // Starts folder + "/" [+ "bin/" unless the folder contains "bin", + sub-folder + "/"] + name.
    int StartDiagApplication(HWND window, const CAtlString& name, const CAtlString& arguments, int show, bool wait,
                             const wchar_t* subFolder);
    int StartApplication(HWND window, const CAtlString& name, const CAtlString& arguments, int show, bool wait,
                         const wchar_t* subFolder, bool editor, bool last);
    int StartApplication(HWND window, const CAtlString& name, const CAtlString& arguments, InstallType type,
                         int show, bool wait, const wchar_t* subFolder, bool editor);
    // Starts the program at `path` with the argument text. For the lesson document editor
    // ("quillon" in the path) arguments naming a lesson document (".xqk", ".qlk", ".quillon")
    // open that document with xdg-open, as one argument, instead, unless they contain the word
    // "no_open_cmd", which is taken out. The wait flag and the output are ignored.
    int LaunchExecutable(const CAtlString& path, const CAtlString& arguments, int show, bool wait = false,
                         CAtlString* output = nullptr);
    // Starts the program file open on `descriptor` (checked by OpenTrustedProgramFile), named
    // `path`, without arguments, unless it runs already.
    int LaunchProgramFile(int descriptor, const CAtlString& path);
    int LaunchExecutable_WinStationDesktop(const CAtlString& path, const CAtlString& arguments,
                                           const CAtlString& station, const CAtlString& desktop, int show, bool wait);
    // Runs a fixed command line through "/bin/sh -c" and waits for the shell; the shell's process
    // id, or -1 when it could not be started. Never give it outside text.
    static int systemex(const char* command);
    CAtlString GetObjectName(HANDLE object);  // empty
    // The program path the last start operation of this object looked for (empty before any, and
    // for starts that look for no program, such as the table orientation).
    const CAtlString& LastStartPath() const { return m_lastStartPath; }

    // --- Lesson document editor (E "quillon") ---
    int StartQuillon(int show, bool wait, const CAtlString& arguments);
    bool IsQuillonInstalled();
    // Always none: the editor is asked with the inert SendMessage.
    HWND FindQuillonWindow();
    HWND StopQuillon();

    // --- Screen capture (E "Screen Capture"; started even when it runs) ---
    int StartSnapshot(bool wait, const wchar_t* arguments);
    bool IsSnapshotInstalled();
    HWND FindSnapshotWindow();
    HWND StopSnapshot();

    // --- Print capture (X "Glimcap") and the meeting-room product's (X "glimcap3") ---
    int StartPrintCapture(bool wait);
    bool IsPrintCaptureInstalled();
    HWND FindPrintCaptureWindow();
    HWND StopPrintCapture();
    int StartAssembloPrintCapture(bool wait);
    bool IsAssembloPrintCaptureInstalled();
    HWND FindAssembloPrintCaptureWindow();
    HWND StopAssembloPrintCapture();

    // --- On-screen keyboard (D "Keyglass", started even when it runs; X "Keyboard") ---
    int StartKeyboard(const CAtlString& name, bool wait);
    int StartKeyboard8x(bool wait);
    bool IsKeyboardInstalled();
    bool IsKeyboardInstalled8x();
    HWND FindKeyboardWindow();
    HWND FindKeyboardWindow8x();
    bool IsKeyboardLive();
    bool IsKeyboardLive8x();
    // Post the close request (16) to the keyboard.
    HWND StopKeyboard();
    HWND StopKeyboard8x();

    // --- Orientation (D "Veraze", arguments first + " " + second) ---
    int StartOrient(const CAtlString& first, const CAtlString& second, bool wait);
    bool IsOrientInstalled();
    HWND FindOrientWindow();
    HWND StopOrient();

    // --- Camera tools (D) ---
    int StartKavioTracker(const CAtlString& arguments, bool wait);
    bool IsKavioTrackerInstalled();
    HWND FindKavioTrackerWindow();
    HWND StopKavioTracker();
    int StartKavioView(const CAtlString& arguments, bool wait);
    bool IsKavioViewInstalled();
    HWND FindKavioViewWindow();
    HWND StopKavioView();
    int StartKavioFlash(const CAtlString& arguments, bool wait);
    bool IsKavioFlashInstalled();
    HWND FindKavioFlashWindow();
    HWND StopKavioFlash();
    int StartFlashWizard(const CAtlString& arguments, bool wait);
    bool IsFlashWizardInstalled();
    HWND FindFlashWizardWindow();
    HWND StopFlashWizard();
    int StartUSBWiz(const CAtlString& arguments, bool wait);
    bool IsUSBWizInstalled();
    HWND FindUSBWizWindow();
    HWND StopUSBWiz();

    // --- Heedra (X "Heedra", installed in X/heedra) ---
    int StartHeedra(const CAtlString& arguments, const wchar_t* subFolder, bool wait);
    // The same, not waiting, with each "NAME=value" of `environment` set for the program only;
    // this process's own environment stays as it is.
    int StartHeedra(const CAtlString& arguments, const wchar_t* subFolder, const QStringList& environment);
    int ShowHeedra();
    int HideHeedra();
    int ShowHeedraPreferences();
    bool IsHeedraInstalled();
    HWND FindHeedraWindow();
    HWND FindHeedraPreferencesWindow();
    HWND StopHeedra();
    // Always false: asked with the inert SendMessageTimeout.
    bool GetHeedraClearRestoreState();
    bool PostHeedraClearRestore();

    // --- Combo tool: nothing to start; 0 when it runs, -1 otherwise ---
    int StartCombo(bool wait);
    HWND FindComboWindow();
    HWND StopCombo();

    // --- Floating tools (X "Hoverdeck"; X "Clearbar" for the 8x forms) ---
    int StartHoverdeck(const CAtlString& profile, const CAtlString& toolbar, bool wait);
    int StartHoverdeckCollapsed();
    // Arguments "-profile", profile, "-toolbar", toolbar; once started, posts 1075 with wParam 1
    // to the floating tools. 0 when started, else 1.
    int StartHoverdeck8x(const CAtlString& profile, const CAtlString& toolbar, bool wait);
    // Stops, waits up to 1 s (5 x 200 ms) while the floating tools still answer, starts the 8x form.
    int ReStartHoverdeck8x(const CAtlString& profile, const CAtlString& toolbar);
    bool IsHoverdeckInstalled();
    bool IsHoverdeckInstalled8x();
    HWND FindHoverdeckWindow();
    HWND FindHoverdeckWindow8x();
    // Posts the command 273 with wParam 251 to the board tools window.
    HWND StopHoverdeck();
    HWND StopHoverdeck8x();
    // Posts m_uiFTCloseCollapsed to the floating tools.
    BOOL PostCloseFTCollapsed();

    // --- Marker (X "Marker"); the posts answer whether the message was written ---
    int StartMarker(bool wait);
    HWND FindMarkerWindow();
    HWND FindAcetateWindow();
    HWND StopMarker();
    BOOL PostMarkerSetUseBoardSDK(bool use);
    BOOL PostMarkerSetCurrentPenThickness(int thickness);
    BOOL PostMarkerSetCurrentPenColor(unsigned long colour);
    BOOL PostMarkerSetCurrentTool(unsigned short tool);
    BOOL PostMarkerClearRestore(unsigned int value);
    BOOL PostMarkerCaptureMessage(unsigned int value);
    // Always false: asked with the inert SendMessageTimeout.
    bool MarkerHaveClearedAnnotations();
    bool MarkerHaveSavedAnnotations();

    // --- Pointer tool (E "Pointer"): "-r<red> -g<green> -b<blue> [-x<x> -y<y>] -t<colour>",
    // and "-n" unless `keep` ---
    int StartPointerTool(bool wait, bool keep);
    int StartPointerTool(unsigned long colour, bool wait, bool keep);
    int StartPointerTool(unsigned long colour, const CPoint& point, bool wait, bool keep);
    bool IsPointerToolInstalled();
    HWND FindPointerToolWindow(const CAtlString& title);
    HWND StopPointerTool(const CAtlString& title);

    // --- Board tools (X "ZENTA Board Tools", installed in D) and the start center ---
    int StartBoardTools(const CAtlString& arguments, bool wait);
    int StartBoardTools(bool wait, const CAtlString& name);
    int StartBoardTools(bool wait);
    int StartBoardTools();
    bool IsBoardToolsInstalled();
    HWND FindBoardToolsWindow();
    // Post the command 273 to the board tools window with wParam 57665, 253 and 252.
    HWND StopBoardTools();
    HWND StopLaunchdeck();
    BOOL StartLaunchdeck();
    bool IsLaunchdeckInstalled();
    HWND FindLaunchdeckWindow();

    // --- Desktop tools ---
    int StartRecorder(bool wait);
    bool IsRecorderInstalled();
    HWND FindRecorderWindow();
    HWND StopRecorder();
    int StartSpotlight(bool wait);
    bool IsSpotlightInstalled();
    HWND FindSpotlightWindow();
    HWND StopSpotlight();
    int StartScreenShade(bool wait);
    bool IsScreenShadeInstalled();
    HWND FindScreenShadeWindow();
    HWND StopScreenShade();
    int StartMagnifier(bool wait);
    bool IsMagnifierInstalled();
    HWND FindMagnifier();
    void StopMagnifier();
    // 1 when a start was made: X "Calculator" when installed, else the desktop calculator
    // "/Applications/Calculator.app"; 0 otherwise.
    int StartCalculator(bool wait);
    // 1 for X "Calculator", 2 for "/Applications/Calculator.app", else 0.
    int IsCalculatorInstalled();
    HWND FindCalculatorWindow();
    HWND StopCalculator();
    // The file reaches the player as one argument.
    int StartVideoPlayer(bool wait, const CAtlString& file);
    bool IsVideoPlayerInstalled();
    HWND FindVideoPlayerWindow();
    HWND StopVideoPlayer();
    HWND FindZBLauncherWindow();
    int StartOrvaneHelpDialog(const CAtlString& arguments, bool wait);
    bool IsOrvaneHelpDialogInstalled();
    HWND FindOrvaneHelpDialogWindow();
    HWND StopOrvaneHelpDialog();

    // --- Mobile device managers (X/bin/"Mobile Device Manager") ---
    // The arguments are ignored.
    int StartOltrane(const CAtlString& arguments, bool wait);
    int StartOltraneFWT(bool wait, bool silent);
    bool IsOltraneInstalled();
    HWND FindOltraneWindow();
    HWND FindOltraneClientWindow();
    HWND StopOltrane();
    HWND StopOltraneClient();
    BOOL SendOltraneChangeSettings();
    int StartTarnwell(bool wait);
    int StartTarnwellFWT(bool wait, bool open);
    bool IsTarnwellInstalled();
    HWND FindTarnwellWindow();
    HWND StopTarnwell();
    BOOL SendTarnwellChangeSettings();

    // --- Board service (D "ZENTABoardService", installed in X; started even when it runs) ---
    int StartBoardService(bool wait);
    int StopBoardService(bool wait);
    int InstallBoardService(bool wait);
    int UninstallBoardService(bool wait);
    bool IsBoardDriverInstalled();
    HWND FindBoardServiceWindow();

    // --- Welcome center (E "Welcome") ---
    int StartWelcomeCenter(const CAtlString& arguments, bool wait);
    int StartWelcomeCenter(bool wait);
    bool IsWelcomeCenterInstalled();
    HWND FindWelcomeCenterWindow();
    HWND StopWelcomeCenter();

    // --- Settings program (D "Tunewell"): page, then sub-page, then `extra`, each when set ---
    int StartTunewell(int page, int subPage, bool wait, bool flag, const CAtlString& extra);
    bool IsTunewellInstalled();
    HWND FindTunewellWindow();
    HWND StopTunewell();

    // --- Diagnostics, wizards, updaters ---
    int StartZBDiagnostics(bool wait);
    int StartRBDiagnostics(bool wait);
    int StartQBDiagnostics(bool wait);
    HWND FindZBDiagnosticsWindow();
    int StartHardwareWizard(bool wait);
    HWND FindHardwareWizardWindow();
    HWND StopHardwareWizard();
    int StartFirmwareUpdater(bool wait);
    int StartZentaProductUpdate(bool wait, bool silent);
    int StartZENTALiveUpdate(bool flag, const CAtlString& options);
    int StartLanguageSetup(const CAtlString& arguments, bool wait);
    int StartVideoToUSB(bool wait);

    // --- Conferencing ---
    int StartDiagQuickmeet(bool wait);
    int StartQuillonQuickmeet(bool wait);
    bool IsDiagQuickmeetInstalled();
    bool IsQuillonQuickmeetInstalled();
    HWND FindQuickmeetWindow();
    HWND StopQuickmeet();
    int TapshareSupport(bool wait);
    int TapshareSupportQuillon(bool wait);
    int StartTapshareJoin(bool wait);
    int StartTapshareCreate(bool wait);
    bool IsTapshareInstalled();

    // --- The Omnicon controller (D "PivraGui", D "PivraService"; installed: X "Omnicon") ---
    int StartPivraGui(const CAtlString& arguments, bool wait);
    int StartPivraGui(bool wait);
    HWND FindPivraGuiWindow();
    HWND FindPivraServiceWindow();
    HWND StopPivraGui();
    int StartPivraService(bool wait);
    int StopPivraService(bool wait);
    int InstallPivraService(bool wait);
    int UninstallPivraService(bool wait);
    bool IsOmniconInstalled();

    // --- Any program ---
    // Starts the program at `path` with its own path as its one argument.
    int StartThirdPartyApplication(const CAtlString& path);
    void StopApplication(HWND window);

    // --- Products this platform does not have: fixed answers ---
    bool IsEmberonInstalled();
    bool IsEmberonRunning();
    HWND FindWhiteboardWindow();
    int GetAssembloModeSetting();
    bool IsAssembloBasicRunning();
    bool IsAssembloMultiRunning();
    bool IsAssembloTethronRunning();
    int StartVeltrine(bool wait);
    bool IsVeltrineInstalled();
    bool IsVeltrineRunning();
    HWND FindVeltrineWindow();
    CAtlString GetVeltrineVersion();
    bool IsQuillon11Installed();
    int StartQuillon11(bool wait);
    int StartAssemblo(bool wait);
    HWND FindAssembloWindow();
    void StopAssemblo();
    CAtlString GetAssembloInstallKey();
    void GetAssembloSoftwareVersion(int& major, int& minor);
    HWND FindTableOrientWindow();
    int StartTableOrient(bool wait);  // -1
    HWND FindTopBarWindow();
    HWND FindTopBarCollaborateWindow();
    int StartTopBar(bool wait);  // 1
    int StartTopBar(const CAtlString& arguments, bool wait);  // 1
    void StopTopBar();
    int ReStartHoverdeck();
    HWND FindVellpathWindow();  // also sets hVellpath_G to none
    static BOOL VellpathEnumWindowsProc(HWND window, LONG parameter);  // 1, goes on
    void ReinstallUVCDrivers();
    void StartUVCFilterInstaller();

private:
    CAtlString FolderPath(BoardToolsFolder folder);
    static CAtlString StartPath(const CAtlString& folder, const CAtlString& name, const wchar_t* subFolder);
    CAtlString ProgramPath(const BoardToolsProgram& program);
    // The program in its folder and sub-folder with an argument text, or an argument vector.
    int Start(const BoardToolsProgram& program, const CAtlString& arguments, int show);
    int Start(const BoardToolsProgram& program, const QStringList& arguments);
    // 0 when a process of this user runs the executable (unless it is exempt), else starts it.
    int LaunchProgram(const CAtlString& path, const QStringList& arguments,
                      const QStringList& environment = QStringList());
    bool IsInstalled(const BoardToolsProgram& program);
    static HWND Find(const BoardToolsProgram& program);
    // The handle of the program's window class, whether or not it runs.
    static HWND Handle(const BoardToolsProgram& program);
    // Posts the message with wParam and lParam 0 to the program's window handle.
    static BOOL Post(const BoardToolsProgram& program, UINT message, UINT wParam);
    // Sends the message with wParam and lParam 0 to the program's window handle, waiting up to
    // `timeoutMs`; true when it was answered with a value other than 0.
    static bool Ask(const BoardToolsProgram& program, UINT message, UINT timeoutMs);
    // Reads a value of the settings (machine scope).
    static CAtlString ReadSetting(const CAtlString& keyPath, const wchar_t* valueName);
    CAtlString FinishFolder(CAtlString folder, const wchar_t* fallback);

    CAtlString m_installInformationKeyPath;
    CAtlString m_lastStartPath;
};
