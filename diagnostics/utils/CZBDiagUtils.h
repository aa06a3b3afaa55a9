#pragma once
// The small services that the diagnostics program's workbench, board table, panels and dialogs
// share with the connection wizard: starting the other tools of the suite, big-endian readers of
// controller replies, string converters, the drivers install folder and the online help page.
//
// The launchers each use a tools launcher of their own for the call and never wait for the
// started program; they answer what the launcher answers (0 started or already running, -1 not
// started) unless stated otherwise. Everything else is static and holds no state.
// Threads: any thread; launchers and isApplicationRunning block the caller while they look at
// the process table.

#include <QString>

#include "CAtlString.h"
#include "ZBSDKString.h"

class CBoardToolsLauncher;

class CZBDiagUtils {
public:
    CZBDiagUtils();
    virtual ~CZBDiagUtils();

    // --- Launchers ---

    // "ZBD350Calibration" by its bare name, with the board ("%d") when it is above 0, else no
    // arguments. Always 0.
    int launchZBD350Calibration(int board);
    // The maker's firmware update program "ZENTAFirmwareUpdater", without arguments, from the
    // launcher's drivers folder.
    int launchFirmwareUpdater();
    // The camera viewer and the tracker view with "<board> 0".
    int launchViewApp(int board);
    int launchTrackerApp(int board);
    // The orientation program with "<type arguments> <board arguments>":
    // type 7 with noOrientAfterCalibrate: "7 -NoOrientAfterCalibrate"; else a horizontal override
    // above 0 (a signed byte): "<type> -HorizontalOverridex<override>"; else "<type>".
    // Board: "<board>", followed by " -Resizable" when resizable.
    int launchOrientApp(int type, int board, bool noOrientAfterCalibrate, bool resizable, char horizontalOverride);
    // Nothing to start on this platform: 0.
    int launchEdgeDiagnostic(int board);
    int launchLargeWallWizard();
    // For a result other than 0, one line on standard error, after the running program's name,
    // naming the program the launcher could not start and the path it looked for ("not available
    // on this platform" for a start that looks for none). The result passed on.
    static int reportNotStarted(int result, const char* program, const CBoardToolsLauncher& launcher);

    // --- Other operations ---

    // Always false: the connection-cable edition does not exist on this platform.
    static bool isTethronAttached();
    // True when more than one process of this user has a command name containing the name (its
    // first 14 bytes as UTF-8), i.e. another copy runs besides the caller. The second argument is
    // not used.
    static bool isApplicationRunning(CAtlString name, CAtlString unused);
    // "Drivers Directory" of the install information (machine scope), default empty; a leading
    // "//" loses one slash; ends with exactly the "/" it had or one appended ("/" when empty).
    static CAtlString getZBInstallPath();
    // Opens "<help site>/english/linux/help/diagnostics/11_0_0/index.htm" in the desktop's
    // browser; the help site is a build setting. Whether the opener was started.
    static bool showHelpPage();
    // The address showHelpPage opens.
    static QString helpPageAddress();

    // --- Converters ---

    // Big-endian: (p[0] << 8) | p[1]; the four bytes, most significant first; the four bytes as
    // an IEEE 754 single.
    static unsigned short ConvertBytes2UnsignedShort(unsigned char* p);
    static unsigned int ConvertBytes2UnsignedInt(unsigned char* p);
    static float ConvertBytes2Float(unsigned char* p);

    static CAtlString convertQString2AtlString(QString const& text);
    static QString convertAtlString2QString(CAtlString& text);
    // The null Qt string gives an SDK string without a buffer, and back.
    static CZBSDKStringT<wchar_t> convertQString2ZBSDKStringW(QString const& text);
    static QString convertZBSDKStringW2QString(CZBSDKStringT<wchar_t>& text);
};
