// Registration of applications, windows, the marker, the orientation window and monitors, and
// the window lists.
#include <algorithm>
#include <vector>

#include "CBoardRouter.h"
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CServiceSettings.h"
#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "NewTCPHeedraApp.h"
#include "ServiceLog.h"
#include "ZBSDKWindowList.h"
#include "X11Lookups.h"
#include "SdkBoardAccess.h"

using sdkboards::SocketApp;

namespace {
// Registration types: an ordinary window, the marker tool itself, a marker window.
constexpr int kTypeWindow = 0;
constexpr int kTypeMarker = 1;
constexpr int kRegistrationMarkerWindow = 2;

// The client's socket application, made and listed when it has none. Under the registry lock.
NewTCPHeedraApp* SocketAppOrNew(int clientId, int clientVersion)
{
    if (NewTCPHeedraApp* app = SocketApp(clientId))
        return app;
    auto* app = new NewTCPHeedraApp(CZBSDKWnd(), clientId, clientVersion);
    SdkRegistry().HeedraAppList().AddHeedraApp(app);
    return app;
}

// The protocol-2 boards on line, under the router's board-object lock.
void ForEachProtocol2Board(void (CSerialProtocol2StreamAnalyzer::*tell)())
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    for (int board = 1; board <= settings.GetBoardCount(); ++board) {
        CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
        if (!object || !settings.GetBoardIsSerialProtocol2(board))
            continue;
        ZBDEBUGLOG(ZBLOG_DEBUG, L"boardsbsdkserver:OnRegisterOrient-in if!");
        (object->*tell)();
    }
}

// Every registered window with its flags and application, registry order. Under the registry lock.
std::vector<_ZBSDK_WND_LIST_EX> AttachedWindows()
{
    std::vector<_ZBSDK_WND_LIST_EX> windows;
    for (ZBHeedraApp* app = SdkRegistry().HeedraAppList().First(); app; app = app->Next())
        for (ZBHeedraWindow* window = app->GetHeedraWindowList().First(); window; window = window->Next())
            windows.push_back({window->GetRegWindow(), window->GetAcceptXMLAnnots() ? 1 : 0, app->GetID()});
    return windows;
}

// Every registered window as a new[] array of records `make` builds (null when none).
template <class Record, class Make>
void CopyWindowList(int& count, Record** out, Make make)
{
    ZBrdSDKLockAppData lock;
    const std::vector<_ZBSDK_WND_LIST_EX> windows = AttachedWindows();
    count = static_cast<int>(windows.size());
    *out = count > 0 ? new Record[count] : nullptr;
    for (int i = 0; i < count; ++i)
        (*out)[i] = make(windows[i]);
}
}  // namespace

void CBoardZBSDKServer::OnRegisterApplication(int clientId, int processId, bool /*flag*/, int type, int clientVersion)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnRegisterApplication, id = %d, client ver = %d, proc = %u", clientId,
               clientVersion, static_cast<unsigned int>(processId));
    // The board-object lock goes outside the registry lock: the initial tools read the boards.
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    ZBrdSDKLockAppData lock;
    // The client's own application takes the process: a second one would hear every event twice.
    NewTCPHeedraApp* app = SocketAppOrNew(clientId, clientVersion);
    app->SetProcessID(static_cast<unsigned long>(processId));
    app->SetProjHeedra(true);
    app->SetNonprojHeedra(true);
    if (SdkRegistry().GetAttachedProcessCount() != 0 && app->GetSendInitialToolChanges())
        SendInitialTools(app, type, CZBSDKWnd(), false);
}

void CBoardZBSDKServer::OnDeregisterApplication(int clientId, int processId)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnDeregisterApplication, id = %d, proc = %u", clientId,
               static_cast<unsigned int>(processId));
    ZBrdSDKLockAppData lock;
    SdkRegistry().AppUnrequestRawData(clientId, -1, -1);
    // Only the client's own process: another client's application is not its to remove.
    ZBHeedraApp* app = SdkRegistry().HeedraAppList().HeedraAppFromProcID(static_cast<unsigned long>(processId));
    if (app && app->GetID() == clientId)
        SdkRegistry().UnregisterHeedraApp(app);
}

void CBoardZBSDKServer::OnRegisterProjectedWindow(int clientId, CZBSDKWnd window, bool xml, int type,
                                                  int clientVersion)
{
    CAtlString title, className;
    GetWindowText_ZBSDKWnd(window, title);
    GetClassName_ZBSDKWnd(window, className);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnRegisterProjectedWindow(WND ID:0x%04x (T:%s, C:%s) ID:%d, XML:%d)",
               static_cast<unsigned int>(window.GetWindow()), title.GetString(), className.GetString(), clientId,
               xml ? 1 : 0);
    ZBrdSDK& registry = SdkRegistry();
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    ZBrdSDKLockAppData lock(registry);
    if (!IsWindow_ZBSDKWnd(window))
        return;
    if (ZBHeedraWindow* existing = registry.HeedraAppList().HeedraWindowFromHWND(window)) {
        auto* owner = dynamic_cast<NewTCPHeedraApp*>(existing->GetZBHeedraApp());
        if (!owner)
            return;
        if (owner->GetID() == clientId || !owner->GetWindowRegAllowOverride()) {
            ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK window (0x%x) already registered by another app",
                       static_cast<unsigned int>(window.GetWindow()));
            return;
        }
        const int ownerId = owner->GetID();
        registry.UnregisterHeedraWindow(existing);
        registry.SendWindowEvent(ZBSDK_WINDOW_DETACHED, window, ZBSDK_WND_FLAGS_NONE, ownerId);
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK window (0x%x) registration being overridden",
                   static_cast<unsigned int>(window.GetWindow()));
    }
    NewTCPHeedraApp* app = SocketAppOrNew(clientId, clientVersion);
    if (type == kTypeMarker)
        app->SetIsMarker(true);
    if (app->GetIsMarker() && type == kTypeWindow)
        type = kRegistrationMarkerWindow;
    if (type == kTypeMarker)
        return;
    app->SetProjHeedra(true);
    app->SetNonprojHeedra(true);
    app->RegisterWindow(window, xml);
    registry.SendWindowEvent(ZBSDK_WINDOW_ATTACHED, window, xml ? ZBSDK_WND_FLAGS_XML_ANNOTATIONS : ZBSDK_WND_FLAGS_NONE,
                             app->GetID());
    if (type == kRegistrationMarkerWindow)
        registry.SetScreenCapture(false);
    if (app->GetSendInitialToolChanges())
        SendInitialTools(app, type, window, true);
}

CZBSDKWnd CBoardZBSDKServer::OnRegisterProjectedWindowByNameW(int clientId, const wchar_t* title, bool xml,
                                                             int clientVersion)
{
    const CZBSDKWnd window = FindWindowByName_ZBSDKWnd(title ? title : L"");
    if (!window.IsEmpty())
        OnRegisterProjectedWindow(clientId, window, xml, kTypeWindow, clientVersion);
    return window;
}

void CBoardZBSDKServer::OnDeregisterProjectedWindow(int clientId, CZBSDKWnd window)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnDeregisterProjectedWindow WND ID:0x%04x CLIENT ID:%d",
               static_cast<unsigned int>(window.GetWindow()), clientId);
    ZBrdSDK& registry = SdkRegistry();
    ZBrdSDKLockAppData lock(registry);
    // Only a window the client registered is announced gone.
    ZBHeedraApp* app = registry.HeedraAppList().HeedraAppFromID(clientId);
    if (!app || window.IsEmpty() || !app->GetHeedraWindowList().HeedraWindowFromHWND(window))
        return;
    registry.SendWindowEvent(ZBSDK_WINDOW_DETACHED, window, ZBSDK_WND_FLAGS_NONE, clientId);
    registry.UnregisterHeedraWindow(clientId, window);
}

void CBoardZBSDKServer::OnSetAsMonitorApp(int clientId, bool projected, bool nonProjected)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSetAsMonitorApp(ID:%d)", clientId);
    if (clientId == 0)
        return;
    ZBrdSDKLockAppData lock;
    ZBHeedraApp* app = SdkRegistry().HeedraAppList().HeedraAppFromID(clientId);
    if (!app)
        return;
    app->SetIsMonitor(true);
    app->SetProjHeedra(projected);
    app->SetNonprojHeedra(nonProjected);
}

void CBoardZBSDKServer::OnRegisterOrient(int clientId, CZBSDKWnd window, int clientVersion)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnRegisterOrient id - %d, wnd - 0x%x, client id - %d", clientId,
               static_cast<unsigned int>(window.GetWindow()), clientVersion);
    {
        ZBrdSDK& registry = SdkRegistry();
        ZBrdSDKLockAppData lock(registry);
        NewTCPHeedraApp* app = SocketAppOrNew(clientId, clientVersion);
        app->SetProjHeedra(true);
        app->SetNonprojHeedra(true);
        app->RegisterWindow(window, false);
        registry.SendWindowEvent(ZBSDK_WINDOW_ATTACHED, window, ZBSDK_WND_FLAGS_NONE, app->GetID());
        registry.SetOrientApp(app);
    }
    // The boards are told without the registry lock: their threads take it under their own locks.
    ForEachProtocol2Board(&CSerialProtocol2StreamAnalyzer::OnOrientAppRegistered);
}

void CBoardZBSDKServer::OnDeregisterOrient()
{
    {
        ZBrdSDK& registry = SdkRegistry();
        ZBrdSDKLockAppData lock(registry);
        ZBHeedraApp* app = registry.OrientApp();
        registry.SetOrientApp(nullptr);
        if (app) {
            for (ZBHeedraWindow* window = app->GetHeedraWindowList().First(); window; window = window->Next())
                registry.SendWindowEvent(ZBSDK_WINDOW_DETACHED, window->GetRegWindow(), ZBSDK_WND_FLAGS_NONE,
                                         app->GetID());
            // Through the registry, which forgets a focus or capture on the window.
            while (ZBHeedraWindow* window = app->GetHeedraWindowList().First())
                registry.UnregisterHeedraWindow(window);
        }
    }
    ForEachProtocol2Board(&CSerialProtocol2StreamAnalyzer::OnOrientAppDeregistered);
}

void CBoardZBSDKServer::OnSetMarkerApp(int clientId, bool on)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSetMarkerApp - client id %d, on %d", clientId, on ? 1 : 0);
    ZBrdSDK& registry = SdkRegistry();
    registry.SetMarkerApp(clientId, on);
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    ZBrdSDKLockAppData lock(registry);
    if (NewTCPHeedraApp* app = SocketApp(clientId))
        SendInitialTools(app, kTypeWindow, CZBSDKWnd(), false);
}

void CBoardZBSDKServer::OnGetAttachedWndList(int& count, CZBSDKWnd** windows)
{
    CopyWindowList(count, windows, [](const _ZBSDK_WND_LIST_EX& w) { return w.window; });
}

void CBoardZBSDKServer::OnGetAttachedWndListEx(int& count, _ZBSDK_WND_LIST_EX** records)
{
    CopyWindowList(count, records, [](const _ZBSDK_WND_LIST_EX& w) { return _ZBSDK_WND_LIST_EX{w.window, w.flags, 0}; });
}

void CBoardZBSDKServer::OnGetAttachedWndListEx2(int& count, _ZBSDK_WND_LIST_EX** records)
{
    CopyWindowList(count, records, [](const _ZBSDK_WND_LIST_EX& w) { return w; });
}
