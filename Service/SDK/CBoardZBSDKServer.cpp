#include "CBoardZBSDKServer.h"

#include "CAppPathUtils.h"
#include "CExceptionBase.h"
#include "CGlobals.h"
#include "CSdkDelayedWork.h"
#include "NewTCPHeedraApp.h"
#include "ServiceLog.h"
#include "TextConversion.h"

namespace {
// Where the lines of a client coming and going say they come from.
const wchar_t* const kSourceName = L"Service/BoardZBSDKServer";
// The window state a deregistered window is announced with.
const _ZBSDK_WINDOW_STATE kWindowDeregistered = _ZBSDK_WINDOW_STATE(1);
}  // namespace

CBoardZBSDKServer::CBoardZBSDKServer() : m_delayedWork(std::make_unique<CSdkDelayedWork>())
{
    SetErrorLogger(this);
    LogError("Created CBoardZBSDKServer");
    try {
        StartServer();
    } catch (...) {
        SetErrorLogger(nullptr);
        throw;
    }
}

CBoardZBSDKServer::~CBoardZBSDKServer()
{
    LogError("Destroying CBoardZBSDKServer");
    StopServer();
    SetErrorLogger(nullptr);
}

void CBoardZBSDKServer::OnClientConnected(int clientId, int clientVersion)
{
    DebugServiceLog(kSourceName, 31, ZBLOG_SDK, L"ZBSDK OnClientConnected, id = %d, client ver = %d", clientId,
                    clientVersion);
    NewTCPHeedraApp* app = new NewTCPHeedraApp(CZBSDKWnd(), clientId, clientVersion);
    app->SetProjHeedra(true);
    app->SetNonprojHeedra(true);
    ZBrdSDKLockAppData lock;
    theApp_G.m_oldWndSDK.HeedraAppList().AddHeedraApp(app);
}

void CBoardZBSDKServer::OnClientDisconnected(int clientId)
{
    DebugServiceLog(kSourceName, 360, ZBLOG_SDK, L"ZBSDK OnClientDisonnected, id = %d", clientId);
    {
        std::lock_guard<std::mutex> guard(m_rawInputLock);
        m_rawInput.erase(clientId);
    }
    ReleaseRemoteBoards(clientId);
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    ZBrdSDKLockAppData lock(registry);
    // The others hear of each of its windows going, as if it had deregistered them.
    if (ZBHeedraApp* app = registry.HeedraAppList().HeedraAppFromID(clientId))
        for (ZBHeedraWindow* window = app->GetHeedraWindowList().First(); window; window = window->Next())
            registry.SendWindowEvent(kWindowDeregistered, window->GetRegWindow(), _ZBSDK_WND_FLAGS(0), clientId);
    registry.UnregisterHeedraApp(clientId);
}

void CBoardZBSDKServer::OnGetVersion(int* major, int* minor, int* build, int* revision)
{
    if (!major || !minor || !build || !revision)
        return;
    unsigned long high = 0, low = 0;
    CAppPathUtils::GetAppVersion(high, low);
    *major = static_cast<int>((high >> 16) & 0xFFFF);
    *minor = static_cast<int>(high & 0xFFFF);
    *build = static_cast<int>((low >> 16) & 0xFFFF);
    *revision = static_cast<int>(low & 0xFFFF);
}

void CBoardZBSDKServer::OnPrepareReportW(const wchar_t* path)
{
    CWritingReportThread& report = theApp_G.m_reportThread;
    report.SetReportPath(CAtlString(path));
    if (report.IsRunning())
        return;
    try {
        report.Start();
    } catch (CExceptionBase& failure) {
        // No thread: the request has no answer, so the trace is all that is left of it.
        failure.PrintDebugTrace();
    }
}

void CBoardZBSDKServer::LogErrorString(char* text)
{
    wchar_t* wide = nullptr;
    UTF8ToUnicode(text, &wide);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK: %s", wide ? wide : L"");
    delete[] wide;
}
