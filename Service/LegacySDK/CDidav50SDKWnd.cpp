#include "CDidav50SDKWnd.h"

#include <QCoreApplication>

#include "CAppPathUtils.h"
#include "CBrdIPCListener.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "ServiceLog.h"
#include "ServiceShell.h"
#include "WindowMessages.h"
#include "WindowTimers.h"

namespace {

const wchar_t kWindowClass[] = L"DIDAV50";
// Out of sight, unsized, not activated, hidden.
constexpr int kHiddenPosition = -3000;
constexpr UINT kHiddenPlacementFlags = 0x91;
constexpr int kHideCommand = 0;
constexpr long kProjectedFlag = 1;
constexpr int kBoardShift = 16;

CDidav50SDKWnd* pCurrentInstance_G = nullptr;
// The handle of the legacy window; 0 until it is created.
HWND hDidav50Wnd_G = nullptr;

long ProjectedAnswer(int board)
{
    return kProjectedFlag | static_cast<long>(board) << kBoardShift;
}

}  // namespace

const unsigned int CDidav50SDKWnd::m_uiAreYouMsg = RegisterWindowMessage(L"ARE_YOU_A_ZENTABOARD");
const unsigned int CDidav50SDKWnd::m_uiBoardCountMsg = RegisterWindowMessage(L"GET_ZENTA_BOARD_COUNT");

CDidav50SDKWnd* CDidav50SDKWnd::GetCurrentInstance()
{
    return pCurrentInstance_G;
}

CDidav50SDKWnd::CDidav50SDKWnd()
{
    if (!pCurrentInstance_G)
        pCurrentInstance_G = this;
}

CDidav50SDKWnd::~CDidav50SDKWnd()
{
    DestroyMainWindow();
    if (pCurrentInstance_G == this)
        pCurrentInstance_G = nullptr;
}

HWND CDidav50SDKWnd::CreateMainWindow()
{
    // The handle by name; the window answers only once its listener runs.
    hDidav50Wnd_G = FindWindowClassID(kWindowClass);
    SetWindowPos(hDidav50Wnd_G, nullptr, kHiddenPosition, kHiddenPosition, 0, 0, kHiddenPlacementFlags);
    if (!m_listener)
        m_listener = std::make_unique<CBrdIPCListener>(this);
    if (!m_timerId)
        m_timerId = SetTimer(hDidav50Wnd_G, TIMER_ID, TIMER_PERIOD_MS, TimerCallback);
    // Statics end after the event loop; the inter-program connections must not outlive it.
    if (!m_quitConnection)
        m_quitConnection = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                            [this] { DestroyMainWindow(); });
    return hDidav50Wnd_G;
}

void CDidav50SDKWnd::DestroyMainWindow()
{
    if (m_quitConnection)
        QObject::disconnect(m_quitConnection);
    if (m_timerId)
        KillTimer(hDidav50Wnd_G, m_timerId);
    m_timerId = 0;
    m_listener.reset();
}

HWND CDidav50SDKWnd::GetSafeHwnd()
{
    if (hDidav50Wnd_G && IsWindow(hDidav50Wnd_G))
        return hDidav50Wnd_G;
    hDidav50Wnd_G = nullptr;
    return nullptr;
}

long CDidav50SDKWnd::OnRegisteredMessage(HWND window, unsigned int message, unsigned int wParam, long lParam)
{
    switch (message) {
    case MSG_COPYDATA:
    case MSG_SOCKET_CLIENT:
    case MSG_SOCKET_CONTACT:
        // Their lParam names an object of the sending process.
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"Message %u from another program refused.", message);
        return 0;
    case MSG_SOCKET_NOTIFY:
        // The sockets report their own readiness.
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"Message %u from another program ignored.", message);
        return 0;
    default:
        return MainWndProc(window, message, wParam, lParam);
    }
}

long CDidav50SDKWnd::MainWndProc(HWND window, unsigned int message, unsigned int wParam, long lParam)
{
    if (!pCurrentInstance_G || !window)
        return DefWindowProc(window, message, wParam, lParam);
    return pCurrentInstance_G->WindowProc(window, message, wParam, lParam);
}

long CDidav50SDKWnd::OnQueryProjectedMsg()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    {
        CBoardRouter& router = theApp_G.m_boardRouter;
        // Board objects are made and destroyed under the router's lock.
        CCriticalSectionProtectScope lock(&router.GetBoardObjectCS());
        CZENTABoard* current = router.FindCurrentBoard();
        if (current && settings.GetBoardIsProjected(current->GetBoardNumber()))
            return ProjectedAnswer(current->GetBoardNumber());
    }
    for (int board = 1; board <= settings.GetBoardCount(); ++board) {
        if (settings.GetBoardIsProjected(board))
            return ProjectedAnswer(board);
    }
    return 0;
}

long CDidav50SDKWnd::OnDisplayChange(unsigned int, long)
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnDisplayChange");
    theApp_G.m_boardRouter.UpdateDisplayInfo();
    return 0;
}

void CDidav50SDKWnd::OnDestroy()
{
    if (m_timerId) {
        ExitInstance();
        KillTimer(hDidav50Wnd_G, m_timerId);
        m_timerId = 0;
    }
    // The listener's connections end before the statics do.
    DestroyMainWindow();
    PostQuitMessage(0);
}

void CDidav50SDKWnd::OnTimer()
{
    ShowWindow(hDidav50Wnd_G, kHideCommand);
    theApp_G.m_boardRouter.OnTimer();
    if (!m_bShowKeyboardAtLogon)
        return;
    if (!FindWindow(L"Shell_TrayWnd"))
        theApp_G.m_toolsLauncher.StartKeyboard(CAtlString(), false);
    m_bShowKeyboardAtLogon = false;
}

long CDidav50SDKWnd::OnQueryVersionMsg()
{
    unsigned long high = 0;
    unsigned long low = 0;
    CAppPathUtils::GetAppVersion(high, low);
    const unsigned long major = high >> 16;
    const unsigned long minor = high & kWordMask;
    return static_cast<long>(major | minor << 16);
}

long CDidav50SDKWnd::OnQueryBoardCount()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    long count = 0;
    for (int board = 1; board <= settings.GetBoardCount(); ++board) {
        const BOARD_STATUS status = settings.GetBoardStatus(board);
        if (settings.GetBoardIsEnabled(board) && (status == BOARD_STATUS_OPEN || status == BOARD_STATUS_OPEN_PRIVATE))
            ++count;
    }
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryBoardCount() = %d", count);
    return count;
}

void CDidav50SDKWnd::TimerCallback(HWND, unsigned int, uintptr_t, DWORD)
{
    if (pCurrentInstance_G)
        pCurrentInstance_G->OnTimer();
}
