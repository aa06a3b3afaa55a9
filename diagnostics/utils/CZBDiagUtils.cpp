#include "CZBDiagUtils.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QUrl>

#include <errno.h>

#include <cstdio>
#include <cstring>

#include "AppHelpers.h"
#include "CAtlStringA.h"
#include "CBoardToolsLauncher.h"
#include "SettingsStore.h"
#include "TextConversion.h"

#ifndef ZB_DIAG_HELP_SITE
#define ZB_DIAG_HELP_SITE "http://help.zentatechnologies.com"
#endif

namespace {

const wchar_t kCalibrationProgram[] = L"ZBD350Calibration";
const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const wchar_t kTethronInstallInformation[] =
    L"Software\\ZENTA Technologies\\Tethron\\HKLM\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const char kHelpPagePath[] = "/english/linux/help/diagnostics/11_0_0/index.htm";

CAtlString BoardAndZero(int board)
{
    CAtlString arguments;
    arguments.Format(L"%d %d", board, 0);
    return arguments;
}

}  // namespace

CZBDiagUtils::CZBDiagUtils() = default;

CZBDiagUtils::~CZBDiagUtils() = default;

int CZBDiagUtils::launchZBD350Calibration(int board)
{
    CAtlString arguments;
    if (board > 0)
        arguments.Format(L"%d", board);
    CBoardToolsLauncher launcher;
    reportNotStarted(launcher.LaunchExecutable(kCalibrationProgram, arguments, SW_SHOWNORMAL, false, nullptr),
                     "calibration window", launcher);
    return 0;
}

int CZBDiagUtils::launchFirmwareUpdater()
{
    CBoardToolsLauncher launcher;
    return reportNotStarted(launcher.StartFirmwareUpdater(false), "firmware updater", launcher);
}

int CZBDiagUtils::launchViewApp(int board)
{
    CBoardToolsLauncher launcher;
    return reportNotStarted(launcher.StartKavioView(BoardAndZero(board), false), "camera viewer", launcher);
}

int CZBDiagUtils::launchTrackerApp(int board)
{
    CBoardToolsLauncher launcher;
    return reportNotStarted(launcher.StartKavioTracker(BoardAndZero(board), false), "tracker view", launcher);
}

int CZBDiagUtils::launchOrientApp(int type, int board, bool noOrientAfterCalibrate, bool resizable,
                                  char horizontalOverride)
{
    const signed char override = static_cast<signed char>(horizontalOverride);
    CAtlString typeArguments;
    if (noOrientAfterCalibrate && type == 7)
        typeArguments.Format(L"%d -NoOrientAfterCalibrate", 7);
    else if (override <= 0)
        typeArguments.Format(L"%d", type);
    else
        typeArguments.Format(L"%d -HorizontalOverridex%d", type, static_cast<int>(override));
    CAtlString boardArguments;
    boardArguments.Format(L"%d", board);
    if (resizable)
        boardArguments += L" -Resizable";
    CBoardToolsLauncher launcher;
    return reportNotStarted(launcher.StartOrient(typeArguments, boardArguments, false), "orientation program",
                            launcher);
}

int CZBDiagUtils::reportNotStarted(int result, const char* program, const CBoardToolsLauncher& launcher)
{
    if (result == 0)
        return result;
    const QString path = launcher.LastStartPath();
    // The running program's own name: the diagnostics program gives its Qt application the
    // suite's name.
    QByteArray line = QByteArray(program_invocation_short_name) + ": cannot start the " + program + ": ";
    line += path.isEmpty() ? QByteArrayLiteral("not available on this platform")
                           : path.toLocal8Bit() + " is missing or not executable";
    line += '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
    return result;
}

int CZBDiagUtils::launchEdgeDiagnostic(int)
{
    return 0;
}

int CZBDiagUtils::launchLargeWallWizard()
{
    return 0;
}

bool CZBDiagUtils::isTethronAttached()
{
    return false;
}

bool CZBDiagUtils::isApplicationRunning(CAtlString name, CAtlString)
{
    return GetProcessInstanceCount(name) > 1;
}

CAtlString CZBDiagUtils::getZBInstallPath()
{
    const bool tethron = IsTethronStarted();
    unsigned long status = 0;
    CAtlString path = GetPreferenceString(tethron ? 1 : 0, tethron ? kTethronInstallInformation : kInstallInformation,
                                          L"Drivers Directory", CAtlString(), status, CAtlString());
    if (path.Find(L"//") == 0)
        path = path.Mid(1);
    if (path.IsEmpty() || path.GetString()[path.GetLength() - 1] != L'/')
        path += L'/';
    return path;
}

QString CZBDiagUtils::helpPageAddress()
{
    QString site = QString::fromUtf8(ZB_DIAG_HELP_SITE);
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QLatin1String(kHelpPagePath);
}

bool CZBDiagUtils::showHelpPage()
{
    const QString address = helpPageAddress();
    if (QDesktopServices::openUrl(QUrl(address)))
        return true;
    const QByteArray line = QByteArray(program_invocation_short_name) + ": cannot open the help page " +
                            address.toLocal8Bit() + ": no web browser could be started\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
    return false;
}

unsigned short CZBDiagUtils::ConvertBytes2UnsignedShort(unsigned char* p)
{
    return Bytes2UnsignedShort(p);
}

unsigned int CZBDiagUtils::ConvertBytes2UnsignedInt(unsigned char* p)
{
    return Bytes2UnsignedInt(p);
}

float CZBDiagUtils::ConvertBytes2Float(unsigned char* p)
{
    const unsigned int bits = Bytes2UnsignedInt(p);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

CAtlString CZBDiagUtils::convertQString2AtlString(QString const& text)
{
    return QString2AtlString(text);
}

QString CZBDiagUtils::convertAtlString2QString(CAtlString& text)
{
    return AtlString2QString(text);
}

CZBSDKStringT<wchar_t> CZBDiagUtils::convertQString2ZBSDKStringW(QString const& text)
{
    return QString2ZBSDKStringW(text);
}

QString CZBDiagUtils::convertZBSDKStringW2QString(CZBSDKStringT<wchar_t>& text)
{
    return ZBSDKStringW2QString(text);
}
