#include "ServiceShell.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <thread>

#include "AppHelpers.h"
#include "CServiceCorvexSettings.h"
#include "CThreadedVirtualCorvexPort.h"
#include "CGlobals.h"
#include "CMyApplication.h"
#include "FamilyProcedures.h"
#include "MonotonicClock.h"
#include "SDKServerCreation.h"
#include "ServiceLog.h"
#include "SettingsStore.h"
#include "TextConversion.h"
#include "WinTime.h"

namespace {

const wchar_t kServiceName[] = L"ZENTABoardService";
constexpr int kHighestPriority = -20;
constexpr unsigned int kLongestSDKWaitMs = 59999;
constexpr int kStopRounds = 2;
// More boards than this in the list at shut-down: the closed ones are dropped.
constexpr int kMaxBoardsAtShutdown = 126;
// Products of the maker that the service does not drive.
constexpr uint16_t kUndrivenProducts[] = {0x50, 0x57, 0x59, 0x5C, 0x58, 0x54, 0x55, 0x52, 0xFE};

// The self-pipe of stop requests: Stop writes a byte, the main thread's notifier ends the loop,
// and waits of the start-up watch the read end. Read from the signal handler, hence atomic.
std::atomic<int> stopPipeWrite{-1};
std::atomic<int> stopPipeRead{-1};
// Set by Stop (also from the signal handler); never cleared.
std::atomic<bool> stopRequested{false};
// The signals that end the service.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What the exit routine undoes: whether the settings were loaded (else there is nothing to save)
// and whether the device notifications were registered. Cleared when InitInstance begins, set by
// its steps. Main thread only.
bool settingsLoaded = true;
bool notificationsRegistered = true;

// The main thread while it runs the event loop; the routine Run was given to end with.
std::atomic<bool> loopRunning{false};
std::thread::id mainThread;
void (*endOfRun)() = nullptr;

// Makes the stop pipe and watches its read end on the main thread's event loop (once).
void WatchStopRequests()
{
    if (stopPipeWrite.load() >= 0)
        return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, QCoreApplication::instance());
    const int readEnd = ends[0];
    QObject::connect(notifier, &QSocketNotifier::activated, [readEnd] {
        char drained[64];
        while (read(readEnd, drained, sizeof drained) > 0) {
        }
        QCoreApplication::exit(0);
    });
    stopPipeRead.store(readEnd);
    stopPipeWrite.store(ends[1]);
}

void InstallSignalHandlers()
{
    struct sigaction action = {};
    action.sa_handler = SignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kStopSignals)
        sigaction(signalNumber, &action, nullptr);
}

// Sleeps `ms`, or less when a stop is requested meanwhile.
void WaitUnlessStopped(unsigned int ms)
{
    const int readEnd = stopPipeRead.load();
    if (readEnd < 0) {
        Sleep(ms);
        return;
    }
    const uint64_t deadline = MonotonicClock::Milliseconds() + ms;
    for (uint64_t now = MonotonicClock::Milliseconds(); now < deadline && !StopRequested();
         now = MonotonicClock::Milliseconds()) {
        pollfd watched = {readEnd, POLLIN, 0};
        if (poll(&watched, 1, static_cast<int>(deadline - now)) > 0)
            return;
    }
}

// Qt ends the process with exit() when it loses the X server, from inside the event loop on the
// main thread: the exit routine still runs then, before the process ends.
void EndAfterLostDisplay()
{
    if (std::this_thread::get_id() != mainThread || !loopRunning.exchange(false))
        return;
    ZBDEBUGLOG(ZBLOG_SERVICE, L"The connection to the X server is lost.  Stopping the service.");
    ExitInstance();
    if (endOfRun)
        endOfRun();
}

void WatchForLostDisplay(void (*ending)())
{
    static bool registered = false;
    mainThread = std::this_thread::get_id();
    endOfRun = ending;
    if (!registered)
        registered = std::atexit(EndAfterLostDisplay) == 0;
}

std::string OwnExecutable()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

void WaitBeforeSDKServer()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    unsigned long status = 0;
    const unsigned int wait = static_cast<unsigned int>(settings.GetRegistryInt(
        HKEY_LOCAL_MACHINE, settings.GetServiceKey() + L"/Machine", L"ServiceZBSDKWait", 0, &status));
    if (wait >= 1 && wait <= kLongestSDKWaitMs)
        WaitUnlessStopped(wait);
}

void MarkAutomaticBoardsAbsent()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    for (int board = 1; board <= settings.GetBoardCount(); ++board) {
        if (settings.GetBoardIsAuto(board)) {
            settings.SetBoardStatus(board, BOARD_STATUS_DEVICE_NOT_PRESENT);
            settings.SaveBoardStatus(board);
        }
    }
}

void DropUndrivenProducts()
{
    IZBEnumerator* enumerator = theApp_G.m_hal.m_pEnumerator;
    CDeviceList table;
    enumerator->GetDeviceList(table);
    for (uint16_t product : kUndrivenProducts)
        table.Remove(kMakerVendorId, product);
    enumerator->SetDeviceList(table);
}

void TellLegacyClientsOfProjectedBoard()
{
    const long projected = theApp_G.m_oldWndSDK.GetDidav50SDK()->OnQueryProjectedMsg();
    theApp_G.m_socketHandler.BroadcastMsg(CSocketHandler::MSG_PROJECTED, 0, projected);
}

void RemoveBoardsNotToKeep()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    if (settings.CleanRemoteBoardsFromBoardList())
        settings.CleanBoardListFromRegistry();
    if (settings.GetBoardCount() > kMaxBoardsAtShutdown) {
        ZBDEBUGLOG(ZBLOG_SERVICE, L"Maximum board count reached while shutting down.  Cleaning board list.");
        settings.CleanBoardListFromRegistry();
        settings.RemoveClosedBoards(true);
    }
}

}  // namespace

void Run(void (*ending)())
{
    WatchStopRequests();
    InstallSignalHandlers();
    if (InitInstance() != 1)
        return;
    if (!StopRequested()) {
        QObject::connect(QApplication::desktop(), SIGNAL(resized(int)), pMyApp_G, SLOT(OnResized(int)));
        pMyApp_G->CreateIdleTask();
        WatchForLostDisplay(ending);
        loopRunning = true;
        QCoreApplication::exec();
        loopRunning = false;
    }
    ExitInstance();
}

namespace {

// The camera boards' settings come from the service's own settings.
CServiceCorvexSettings serviceCorvexSettings(theApp_G.m_serviceSettings);

}  // namespace

int InitInstance()
{
    if (ListRunningInstances(InstanceTable()).size() > 1)
        return 0;
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    settingsLoaded = false;
    notificationsRegistered = false;
    // The steps in order; a stop request is honoured when the step under way ends.
    const std::function<void()> steps[] = {
        [] { setpriority(PRIO_PROCESS, 0, kHighestPriority); },
        [] { theApp_G.m_mouseHandler.reset(new CMouseHandler()); },
        [] { WaitBeforeSDKServer(); },
        [] {
            theApp_G.m_pZBSDKServer = CreateSDKServerWithRetries<CBoardZBSDKServer>(
                [] { return new CBoardZBSDKServer(); }, [](unsigned int ms) { WaitUnlessStopped(ms); });
        },
        [] { theApp_G.m_oldWndSDK.CreateDIDAV50Wnd(); },
        [] { theApp_G.m_socketHandler.CreateSocket(); },
        [] {
            settings.LoadHardwareSettings();
            settings.LoadUserSettings();
            settings.VersionCheckAndCleanSettings();
            settingsLoaded = true;
            CThreadedVirtualCorvexPort::m_staticCorvexManager.SetSettingsReader(&serviceCorvexSettings);
        },
        [] { theApp_G.m_boardRouter.UpdateDisplayInfo(); },
        [] { MarkAutomaticBoardsAbsent(); },
        [] { DropUndrivenProducts(); },
        [] {
            theApp_G.m_hal.m_pEnumerator->RegisterDeviceNotification(HandleDeviceAddedNotification,
                                                                     HandleDeviceRemovedNotification);
            notificationsRegistered = true;
            RegisterForPowerNotifications();
        },
        [] { theApp_G.m_boardRouter.BringAllBoardsOnline(); },
        [] { theApp_G.m_oldWndSDK.AnnounceToTheWorld(); },
        [] { TellLegacyClientsOfProjectedBoard(); },
    };
    for (const std::function<void()>& step : steps) {
        if (StopRequested())
            break;
        step();
    }
    return 1;
}

void ExitInstance()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    theApp_G.m_boardRouter.TakeAllBoardsOffline();
    if (notificationsRegistered) {
        theApp_G.m_hal.m_pEnumerator->UnRegisterDeviceNotification();
        UnRegisterForPowerNotifications();
        notificationsRegistered = false;
    }
    if (settingsLoaded) {
        // One write of the settings file for all the values.
        SettingsBatch batch;
        settings.SaveProfileFile();
        RemoveBoardsNotToKeep();
        settings.SaveHardwareSettings();
        if (!batch.Finish())
            ZBDEBUGLOG(ZBLOG_SERVICE, L"The settings could not be saved: %s.",
                       QString2AtlString(LastSettingsError()).GetString());
    }
    settings.EmptyBoardList();
    delete theApp_G.m_pZBSDKServer;
    theApp_G.m_pZBSDKServer = nullptr;
    // Its inter-program server must end while the messaging statics live: a stop during the
    // start-up never reaches the event loop's end, which otherwise ends it.
    theApp_G.m_oldWndSDK.GetDidav50SDK()->DestroyMainWindow();
    theApp_G.m_socketHandler.CloseSocket();
    theApp_G.m_mouseHandler.reset();
}

void SignalHandler(int)
{
    Stop();
}

void Stop()
{
    stopRequested = true;
    const int writeEnd = stopPipeWrite.load();
    if (writeEnd < 0) {
        // Not watched yet, so not called from the signal handler either.
        QCoreApplication::exit(0);
        return;
    }
    const int savedErrno = errno;
    const char request = 1;
    // A full pipe already holds a request.
    (void)!write(writeEnd, &request, 1);
    errno = savedErrno;
}

bool StopRequested()
{
    return stopRequested.load();
}

int StartAsApplication(wchar_t* commandLine)
{
    ZBDEBUGLOG(ZBLOG_DEBUG, L"Command Line:-->%s<-- ...Stopping the service", commandLine ? commandLine : L"");
    ApplicationStop();
    return 0;
}

void ApplicationStop()
{
    for (int round = 0; round < kStopRounds; ++round) {
        if (StopProcess(kServiceName))
            return;
    }
}

std::vector<pid_t> ListRunningInstances(const InstanceTable& table)
{
    const std::string executable = table.executable.empty() ? OwnExecutable() : table.executable;
    return ListOwnProcessesByExecutable(table.processTable, executable);
}

bool StopProcess(CAtlString, const InstanceTable& table)
{
    const pid_t self = getpid();
    bool told = false;
    for (pid_t process : ListRunningInstances(table)) {
        if (process < 1 || process == self)
            continue;
        const int result = table.sendSignal ? table.sendSignal(process, SIGTERM) : kill(process, SIGTERM);
        if (result == 0)
            told = true;
    }
    return told;
}

bool StopProcess(CAtlString name)
{
    return StopProcess(name, InstanceTable());
}

bool ZBAddedEnumProcedure(IZBConnection* connection)
{
    if (!connection)
        return true;
    ZBDEBUGLOG(ZBLOG_DEBUG, L"Enumerated Board   (%s)", connection->GetDevicePath().GetString());
    ZBConnect(connection);
    return true;
}

void RegisterForPowerNotifications()
{
}

void UnRegisterForPowerNotifications()
{
}
