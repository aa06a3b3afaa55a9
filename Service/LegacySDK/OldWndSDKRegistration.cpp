// Registrations of legacy window-message and legacy socket applications.
#include <cstdint>
#include <vector>

#include "Brd50HeedraApp.h"
#include "CBoardClient.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "OldSocketHeedraApp.h"
#include "OldWndSDK.h"
#include "ServiceLog.h"

namespace {
const wchar_t kOldWndSdkLog[] = L"Service/OldWndSDK";
constexpr int kNameLength = 256;

unsigned int Handle(HWND window)
{
    return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(window));
}

// Title and class of a window, as the window emulation gives them.
struct WindowNames {
    explicit WindowNames(HWND window)
    {
        GetWindowText(window, title, kNameLength - 1);
        GetClassName(window, className, kNameLength - 1);
    }
    wchar_t title[kNameLength] = {};
    wchar_t className[kNameLength] = {};
};

// The tool a new application is told: the router's tool (projected as asked) with a current
// board, else the floating tools' tool (projected). The board lock goes before the registry lock.
struct CurrentTool {
    bool projected;
    int tool;
};

CurrentTool ToolToTell(bool projected)
{
    CBoardRouter& router = theApp_G.m_boardRouter;
    CCriticalSectionProtectScope boards(&router.GetBoardObjectCS());
    if (!router.FindCurrentBoard())
        return {true, static_cast<int>(theApp_G.m_serviceSettings.GetFTCurrentTool())};
    return {projected, router.GetTool()};
}

// The application as a legacy one of the socket client (none: a window-message one); null when
// it is not one.
Brd50HeedraApp* LegacyAppOf(ZBHeedraApp* app, const CBoardClient* client)
{
    auto* legacyApp = dynamic_cast<Brd50HeedraApp*>(app);
    auto* socketApp = dynamic_cast<OldSocketHeedraApp*>(app);
    const bool sameClient = client ? socketApp && socketApp->GetClientId() == client->GetId() : !socketApp;
    return legacyApp && sameClient ? legacyApp : nullptr;
}
}  // namespace

Brd50HeedraApp* OldWndSDK::RegBrd50App(HWND window, unsigned int message, bool projected, CBoardClient* client)
{
    const WindowNames names(window);
    DebugServiceLog(kOldWndSdkLog, __LINE__, ZBLOG_SDK, L"RegBrd50App(HWND:0x%04x(T:%s, C:%s), Msg:%d, Proj:%d)",
                    Handle(window), names.title, names.className, message, projected ? 1 : 0);
    if (!IsWindow(window))
        return nullptr;
    const CurrentTool told = ToolToTell(projected);
    CCriticalSectionProtectScope lock(&RegistryLock());
    Brd50HeedraApp* app = FindBrd50App(window, client);
    if (!app) {
        app = client ? new OldSocketHeedraApp(window, client->GetId()) : new Brd50HeedraApp(window);
        HeedraAppList().AddHeedraApp(app);
    }
    if (projected)
        app->SetProjClientMsg(message);
    else
        app->SetNonprojClientMsg(message);
    app->PostClientMessage(told.projected, 0, told.tool);
    return app;
}

bool OldWndSDK::RegBrd50NonprojApp(HWND window, unsigned int message, unsigned int down, unsigned int move,
                                   unsigned int up, CBoardClient* client)
{
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    CCriticalSectionProtectScope lock(&RegistryLock());
    Brd50HeedraApp* app = RegBrd50App(window, message, false, client);
    if (!app)
        return false;
    app->SetXYMsgIDs(down, move, up);
    return true;
}

bool OldWndSDK::RegBrd50Wnd(HWND, unsigned int, HWND window, unsigned int down, unsigned int move,
                            unsigned int up, bool, bool, HWND, unsigned int)
{
    const WindowNames names(window);
    DebugServiceLog(kOldWndSdkLog, __LINE__, ZBLOG_SDK, L"RegBrd50Wnd(HWND:0x%04x(T:%s, C:%s), %d, %d, %d)",
                    Handle(window), names.title, names.className, down, move, up);
    // Registered windows are not looked up by handle here, so the window is not registered.
    return false;
}

bool OldWndSDK::RegOldSocketWnd(HWND window, unsigned int message, unsigned int down, unsigned int move,
                                unsigned int up, bool, bool needsClipping, bool wantsMouseEvents, HWND proxy,
                                unsigned int proxyMessage, CBoardClient* client)
{
    DebugServiceLog(kOldWndSdkLog, __LINE__, ZBLOG_SDK, L"RegOldSocketWnd(HWND:0x%04x, %d, %d, %d, %d)", Handle(window),
                    message, down, move, up);
    if (!IsWindow(window) || !client)
        return false;
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    CCriticalSectionProtectScope lock(&RegistryLock());
    Brd50HeedraApp* app = RegBrd50App(window, message, true, client);
    if (!app)
        return false;
    app->RegisterWindow(window, down, move, up, needsClipping, proxy, proxyMessage, wantsMouseEvents);
    return true;
}

bool OldWndSDK::RegBrd50OrientApp(HWND window, unsigned int down, unsigned int move, unsigned int up,
                                  unsigned int message)
{
    const WindowNames names(window);
    DebugServiceLog(kOldWndSdkLog, __LINE__, ZBLOG_SDK, L"RegBrd50OrientApp(HWND:0x%04x(T:%s, C:%s), %d, %d, %d, %d)",
                    Handle(window), names.title, names.className, message, down, move, up);
    if (!window) {
        DebugServiceLog(kOldWndSdkLog, __LINE__, ZBLOG_DEBUG, L"RegBrd50OrientWindow() UNREGISTERED");
        ZBHeedraApp* previous = nullptr;
        {
            CCriticalSectionProtectScope lock(&RegistryLock());
            previous = OrientApp();
            SetOrientApp(nullptr);
        }
        if (previous) {
            delete previous;
            theApp_G.m_boardRouter.UpdateCurrentTool();
        }
        return true;
    }
    CCriticalSectionProtectScope lock(&RegistryLock());
    if (OrientApp() || !IsWindow(window)) {
        DebugServiceLog(kOldWndSdkLog, __LINE__, ZBLOG_DEBUG, L"RegBrd50OrientWindow FAILED TO REGISTERED");
        return false;
    }
    DebugServiceLog(kOldWndSdkLog, __LINE__, ZBLOG_DEBUG, L"RegBrd50OrientWindow REGISTERED");
    auto* app = new Brd50HeedraApp(window);
    app->SetProjClientMsg(message);
    app->SetNonprojClientMsg(message);
    app->SetXYMsgIDs(down, move, up);
    SetOrientApp(app);
    return true;
}

void OldWndSDK::DeregOldSocketClient(uint64_t clientId)
{
    CCriticalSectionProtectScope lock(&RegistryLock());
    std::vector<ZBHeedraApp*> gone;
    for (ZBHeedraApp* app = HeedraAppList().First(); app; app = app->Next()) {
        auto* socketApp = dynamic_cast<OldSocketHeedraApp*>(app);
        if (socketApp && socketApp->GetClientId() == clientId)
            gone.push_back(app);
    }
    for (ZBHeedraApp* app : gone)
        UnregisterHeedraApp(app);
}

Brd50HeedraApp* OldWndSDK::FindBrd50App(HWND window, const CBoardClient* client)
{
    for (ZBHeedraApp* app = HeedraAppList().First(); app; app = app->Next()) {
        Brd50HeedraApp* legacyApp = LegacyAppOf(app, client);
        if (legacyApp && legacyApp->GetAppWindow() == window)
            return legacyApp;
    }
    return nullptr;
}

void OldWndSDK::DeregBrd50App(HWND window, CBoardClient* client)
{
    CCriticalSectionProtectScope lock(&RegistryLock());
    UnregisterHeedraApp(FindBrd50App(window, client));
}

void OldWndSDK::DeregBrd50Wnd(HWND window, CBoardClient* client)
{
    const CZBSDKWnd registered(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
    CCriticalSectionProtectScope lock(&RegistryLock());
    for (ZBHeedraApp* app = HeedraAppList().First(); app; app = app->Next()) {
        if (LegacyAppOf(app, client))
            app->RemoveHeedraWindow(registered);
    }
}
