// Diagnostics requests: the service log's trace flags, path and clearing, and the usage monitor's
// switch, file name, commands and metrics; the boards' test commands.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>

#include "CBoardZBSDKServer.h"
#include "CBoardZBSDKServerDevices.h"
#include "CGlobals.h"
#include "ClientFile.h"
#include "PathHelpers.h"
#include "SdkBoardAccess.h"
#include "ServiceLog.h"

using sdkboards::CopyOut;

namespace {
// Whether the service would write a client's file there: an existing regular file of this user
// (not a link), or a new name in a folder of this user. Nothing is created.
bool IsWritableClientPath(const CAtlString& path, CAtlString* reason)
{
    const CAtlStringA narrow = MakeUTF8StringFromUnicodeString(path);
    struct stat status {};
    if (lstat(narrow, &status) == 0) {
        const int descriptor = OpenClientFileForRead(path, reason);
        if (descriptor < 0)
            return false;
        close(descriptor);
        return true;
    }
    if (errno != ENOENT || path.GetLength() < 2 || path.GetString()[0] != L'/') {
        *reason = L"not an absolute path to a file";
        return false;
    }
    const int slash = path.ReverseFind(L'/');
    const CAtlStringA folder = MakeUTF8StringFromUnicodeString(slash == 0 ? CAtlString(L"/") : path.Left(slash));
    if (lstat(folder, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) {
        *reason = L"the folder is not one of this user";
        return false;
    }
    return true;
}
}  // namespace

void CBoardZBSDKServer::OnSetTraceFlags(unsigned int flags)
{
    ServiceSettings().SetTraceFlags(flags);
    ServiceSettings().SaveTraceFlags();
}

unsigned int CBoardZBSDKServer::OnGetTraceFlags()
{
    return static_cast<unsigned int>(ServiceSettings().GetTraceFlags());
}

void CBoardZBSDKServer::OnGetLogFilePathW(CZBSDKStringT<wchar_t>& path)
{
    CopyOut(ServiceSettings().GetLogFile(), path);
}

void CBoardZBSDKServer::OnClearLogFile()
{
    ClearLogFile();
}

void CBoardZBSDKServer::OnEnableUsageMonitor(int on)
{
    ServiceSettings().SetIsUsageEnabled(on != 0);
    ServiceSettings().SaveIsUsageEnabled();
}

int CBoardZBSDKServer::OnGetEnableUsageMonitor()
{
    return ServiceSettings().GetIsUsageEnabled() ? 1 : 0;
}

void CBoardZBSDKServer::OnUsageMonitorFileNameW(const wchar_t* name)
{
    const CAtlString path(name ? name : L"");
    CAtlString reason;
    if (!IsWritableClientPath(path, &reason)) {
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK usage monitor file refused (%s): %s", reason.GetString(), path.GetString());
        return;
    }
    ServiceSettings().SetUsageLogFile(path);
    ServiceSettings().SaveUsageLogFile();
}

void CBoardZBSDKServer::OnGetUsageMonitorFileNameW(CZBSDKStringT<wchar_t>& name)
{
    CopyOut(ServiceSettings().GetUsageLogFile(), name);
}

void CBoardZBSDKServer::OnUsageMonitorCommand(ZBSDK_USAGE_MONITOR_COMMAND command)
{
    CUsageMonitor& monitor = theApp_G.m_usageMonitor;
    switch (command) {
    case ZBSDK_USAGE_MONITOR_VIEW:
        monitor.WriteTheMonitorFile(false);
        monitor.ViewFile();
        break;
    case ZBSDK_USAGE_MONITOR_CLEAR:
        monitor.ClearFile();
        break;
    default:
        break;
    }
}

double CBoardZBSDKServer::OnGetUsageMetric(ZBSDK_USAGE_METRIC metric)
{
    const CUsageMonitor& monitor = theApp_G.m_usageMonitor;
    switch (metric) {
    case ZBSDK_USAGE_METRIC_TOUCH_HALF_HOURS: return monitor.GetTouchHalfHours();
    case ZBSDK_USAGE_METRIC_INK_HALF_HOURS: return monitor.GetInkHalfHours();
    case ZBSDK_USAGE_METRIC_SESSION_START: return monitor.GetSessionStart();
    case ZBSDK_USAGE_METRIC_UPTIME: return monitor.GetUptime();
    default: return 0.0;
    }
}

void CBoardZBSDKServer::OnBoardTestCommand(int board, int command, int argument)
{
    sdkdevices::WithBoard(board, sdkdevices::Checks{},
                          [&](CZENTABoard& object) { object.BoardTestCommand(command, argument); });
}
