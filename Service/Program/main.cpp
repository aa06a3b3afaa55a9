// The board service ZENTABoardService: opens its log, then either stops the other running
// instances ("-stop") or runs the service until a stop signal or the loss of the X server.

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "CAppPathUtils.h"
#include "CGlobals.h"
#include "CMyApplication.h"
#include "ServiceLog.h"
#include "ServiceMessages.h"
#include "ServiceShell.h"
#include "WinTime.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

namespace {

// The arguments after the program name, joined with single spaces.
CAtlString JoinedCommandLine(int argc, char** argv)
{
    CAtlString line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += L" ";
        line += CAtlString(argv[i]);
    }
    return line;
}

// The current date and time as the platform's formatters give them with no picture.
CAtlString DateAndTimeNow()
{
    wchar_t date[128] = {};
    wchar_t time[64] = {};
    const int dateLength = GetDateFormat(0, 0, nullptr, nullptr, date, 127);
    const int timeLength = GetTimeFormat(0, 0, nullptr, nullptr, time, 63);
    return CAtlString(date, dateLength > 0 && dateLength < 128 ? dateLength : 0) + L" " +
           CAtlString(time, timeLength > 0 && timeLength < 64 ? timeLength : 0);
}

// Opens the configured log, else the alternate one, which then becomes the configured path.
void OpenLog()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    settings.LoadLogFile();
    if (!OpenServiceLogFile(settings.GetLogFile())) {
        settings.SetLogFile(settings.GetAlternateLogFile());
        OpenServiceLogFile(settings.GetLogFile());
    }
    settings.SaveLogFile();
}

void AttachLogConsumer()
{
    if (ILogProducer* producer = CHAL::GetLogProducer())
        producer->SetLogConsumer(&theApp_G.m_logConsumer);
}

// Closes the log, deleting it when it is the alternate file. The device layer's producer lets go
// of the consumer, which is destroyed before the device layer after main.
void CloseLog()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const CAtlString alternate = settings.GetAlternateLogFile();
    CloseServiceLogFile(!alternate.IsEmpty() && settings.GetLogFile() == alternate);
    DeconstructServiceLog();
    if (ILogProducer* producer = CHAL::GetLogProducer())
        producer->SetLogConsumer(nullptr);
}

// Whether Qt's default platform can reach an X display.
bool DisplayReachable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "xcb")
        return true;
    Display* display = XOpenDisplay(nullptr);
    if (display)
        XCloseDisplay(display);
    return display != nullptr;
}

// The last steps of every end: the stop line and the log closed.
void EndLog()
{
    ZBLOG(ZBLOG_SERVICE, IDS_SERVICE_STOPPING, DateAndTimeNow().GetString());
    CloseLog();
}

}  // namespace

int main(int argc, char** argv)
{
    CAtlString commandLine = JoinedCommandLine(argc, argv);
    const bool stopOthers = commandLine.CompareNoCase(L"-stop") == 0;
    // Stopping needs no display, and may come from a terminal that has none; so does a second
    // start, which ends at once. A first start without a display cannot serve.
    if (stopOthers) {
        qputenv("QT_QPA_PLATFORM", "minimal");
    } else if (!DisplayReachable()) {
        if (ListRunningInstances(InstanceTable()).size() <= 1) {
            const char* display = std::getenv("DISPLAY");
            std::fprintf(stderr,
                         "ZENTABoardService: cannot open the X display \"%s\"; the service runs in the user's "
                         "X session.\n",
                         display ? display : "");
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "minimal");
    }
    pMyApp_G = new CMyApplication(argc, argv);
    ConnectServiceHooks();

    ConstructServiceLog();
    OpenLog();
    AttachLogConsumer();

    CAtlString version;
    version.Format(L"%s (Version %s %s %s)", DateAndTimeNow().GetString(),
                   CAppPathUtils::GetAppVersionString().GetString(), CAtlString(__TIME__).GetString(),
                   CAtlString(__DATE__).GetString());
    theApp_G.m_serviceSettings.LoadTraceFlags();
    ZBLOG(ZBLOG_SERVICE, IDS_SERVICE_STARTING, version.GetString());

    int result = 0;
    if (stopOthers)
        result = StartAsApplication(commandLine.GetBuffer());
    else
        Run(EndLog);

    EndLog();
    return result;
}
