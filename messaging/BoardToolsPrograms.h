#pragma once
// The programs the tools launcher knows: the class of the window it finds, the folder it is
// installed in and its executable.

// The three install folders of the launcher.
enum class BoardToolsFolder {
    Diagnostics,  // the drivers-and-diagnostics folder (GetDriversAndDiagnosticsPath)
    Drivers,      // the drivers folder (GetExecutablePath(false))
    Editor,       // the lesson document editor's folder (GetExecutablePath(true))
};

struct BoardToolsProgram {
    const wchar_t* windowClass;  // null: the launcher never looks for its window
    BoardToolsFolder folder;
    const wchar_t* executable;  // null: the launcher never starts it
    const wchar_t* subFolder;   // null: directly in the folder
};

namespace BoardToolsPrograms {

extern const BoardToolsProgram Quillon;
extern const BoardToolsProgram Snapshot;
extern const BoardToolsProgram PrintCapture;
extern const BoardToolsProgram AssembloPrintCapture;
extern const BoardToolsProgram Keyboard;
extern const BoardToolsProgram Keyboard8x;
extern const BoardToolsProgram Orient;
extern const BoardToolsProgram KavioTracker;
extern const BoardToolsProgram KavioView;
extern const BoardToolsProgram KavioFlash;
extern const BoardToolsProgram FlashWizard;
extern const BoardToolsProgram USBWiz;
extern const BoardToolsProgram Heedra;
extern const BoardToolsProgram HeedraPreferences;
extern const BoardToolsProgram Combo;
extern const BoardToolsProgram Hoverdeck;
extern const BoardToolsProgram Hoverdeck8x;
extern const BoardToolsProgram Marker;
extern const BoardToolsProgram Acetate;
extern const BoardToolsProgram PointerTool;
extern const BoardToolsProgram BoardTools;
extern const BoardToolsProgram Recorder;
extern const BoardToolsProgram Spotlight;
extern const BoardToolsProgram ScreenShade;
extern const BoardToolsProgram Magnifier;
extern const BoardToolsProgram Calculator;
extern const BoardToolsProgram VideoPlayer;
extern const BoardToolsProgram ZBLauncher;
extern const BoardToolsProgram Launchdeck;
extern const BoardToolsProgram OrvaneHelpDialog;
extern const BoardToolsProgram Oltrane;
extern const BoardToolsProgram OltraneFWT;
extern const BoardToolsProgram OltraneClient;
extern const BoardToolsProgram Tarnwell;
extern const BoardToolsProgram BoardService;
extern const BoardToolsProgram WelcomeCenter;
extern const BoardToolsProgram Tunewell;
extern const BoardToolsProgram ZBDiagnostics;
extern const BoardToolsProgram RBDiagnostics;
extern const BoardToolsProgram QBDiagnostics;
extern const BoardToolsProgram HardwareWizard;
extern const BoardToolsProgram FirmwareUpdater;
extern const BoardToolsProgram VideoToUSB;
extern const BoardToolsProgram DiagQuickmeet;
extern const BoardToolsProgram QuillonQuickmeet;
extern const BoardToolsProgram Tapshare;
extern const BoardToolsProgram TapshareQuillon;
extern const BoardToolsProgram PivraGui;
extern const BoardToolsProgram PivraService;
extern const BoardToolsProgram Omnicon;

}  // namespace BoardToolsPrograms
