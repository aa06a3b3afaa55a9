#include "CHoverdeckController.h"

#include <QTimer>

#include "CIPCServer.h"
#include "FtWndController.h"
#include "WindowMessages.h"

const wchar_t* const CHoverdeckController::WINDOW_CLASS = L"ZENTA_FTOOL_6";

namespace {
const UINT kHideMessage = 0;
const UINT kShowMessage = 5;
}  // namespace

CHoverdeckController::CHoverdeckController(bool noPenTray, bool collapsed)
    : m_startedCollapsed(collapsed), m_launchOptions(false)
{
    (void)noPenTray;
    InitializeToolWindow();
    // The class's own handle: no server answers under it before this one.
    m_ipcServer.reset(new CIPCServer(FindWindowClassID(WINDOW_CLASS), this));
    connect(this, &CHoverdeckController::SignalIPCMsg, this, &CHoverdeckController::OnProcessIPCMessage,
            Qt::AutoConnection);
}

CHoverdeckController::~CHoverdeckController()
{
    m_ipcServer.reset();
    m_wndController.reset();
}

void CHoverdeckController::InitializeToolWindow()
{
    m_wndController.reset(new FtWndController(this));
    m_wndController->ZmlInitialize();
}

boost::shared_ptr<FtWndController> CHoverdeckController::GetWndControllerPtr() const
{
    return m_wndController;
}

void CHoverdeckController::SetLaunchOptions(bool launchOptions)
{
    m_launchOptions = launchOptions;
}

bool CHoverdeckController::ShowFTWnd(bool)
{
    m_wndController->ShowWindow(true);
    if (m_launchOptions) {
        m_wndController->StartCustomization();
        m_launchOptions = false;
    }
    return true;
}

void CHoverdeckController::CloseWindow()
{
    m_wndController->CloseWindow();
}

void CHoverdeckController::ReAwake(int milliseconds)
{
    QTimer::singleShot(milliseconds, this, &CHoverdeckController::OnReAwakeTimer);
}

void CHoverdeckController::OnToolListChanges() {}

void CHoverdeckController::OnReAwakeTimer()
{
    m_wndController->RaiseWindow();
}

void CHoverdeckController::OnIPCMessageReceived(unsigned int message)
{
    Q_EMIT SignalIPCMsg(message);
}

void CHoverdeckController::OnProcessIPCMessage(unsigned int message)
{
    if (message == WM_CLOSE)
        m_wndController->CloseWindow();
    if (message == RegisterIPCMessage(L"FT_CLOSE_COLLAPSED") && m_startedCollapsed)
        m_wndController->CloseWindow();
    if (message == RegisterIPCMessage(L"UM_FT_CONFIGURE_CANCEL"))
        m_wndController->CancelCustomization();
    if (message == RegisterIPCMessage(L"FT_EXPAND"))
        m_wndController->Expand(nullptr);
    if (message == kHideMessage)
        m_wndController->ShowWindow(false);
    if (message == kShowMessage)
        m_wndController->ShowWindow(true);
    if (message == RegisterIPCMessage(L"LAUNCH_OPTIONS_DIALOG"))
        m_wndController->StartCustomization();
}

void CHoverdeckController::ShutDown()
{
    m_wndController->CloseWindow();
}
