#include "CMarkerDlg.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QPalette>
#include <QTimer>

#include <cstdlib>
#include <thread>

#include "CCalloutBubble.h"
#include "CInkLayerOptionsDlg.h"
#include "CInkLayerOptionsMdl.h"
#include "CZBSDKWnd.h"
#include "WinTime.h"
#include "WindowMessages.h"

const wchar_t CMarkerDlg::kWindowClass[] = L"MarkerUniqueClass";

namespace {

constexpr int kEndTimerMs = 500;

bool Is(unsigned int message, const wchar_t* name)
{
    return message == RegisterIPCMessage(name);
}

}  // namespace

CMarkerDlg::CMarkerDlg()
    : QDialog(nullptr, Qt::WindowFlags()),
      IIPCServerInterface(FindWindowClassID(kWindowClass)),
      m_sdk(false),
      m_boardSettings(&m_sdk),
      m_advanced(&m_sdk)
{
    m_currentBoard = 0;
    setWindowTitle(QString::fromWCharArray(kWindowClass));
    connect(this, &CMarkerDlg::ZBSDKProcessDataSignal, this, &CMarkerDlg::ZBSDKProcessDataSlot);
    // The server takes messages from here on: they wait in the queue until the event loop runs,
    // instead of being lost while the dialog is still being built.
    connect(this, qOverload<uint>(&CMarkerDlg::SignalIPCMsg), this,
            qOverload<uint>(&CMarkerDlg::OnProcessIPCMessage));
    connect(this, qOverload<uint, int, int, int>(&CMarkerDlg::SignalIPCMsg), this,
            qOverload<uint, int, int, int>(&CMarkerDlg::OnProcessIPCMessage));
    m_sdk.SetEventHandler(this);
    m_pOptionsMdl = new CInkLayerOptionsMdl();
    m_pOptionsDlg = new CInkLayerOptionsDlg(m_pOptionsMdl, this);
    setBackgroundRole(QPalette::NoRole);
    hide();
    m_pDesktop = QApplication::desktop();
    m_pCaptureController = CreateCaptureController();
    CZBSDKWnd window;
    window.SetWindow(static_cast<unsigned long>(winId()));
    m_sdk.ZBSDKAttach(window, false);
    m_sdk.SetEventHandler(this);
    m_boardSettings.SetEventHandler(this);
    m_boardSettings.ZBSDKSetMarkerApp(true);
    m_sdk.ZBSDKSendXMLToolChanges(true);
    m_pEndTimer = new QTimer(this);
    connect(m_pEndTimer, &QTimer::timeout, this, &CMarkerDlg::OnTimer);
    m_pEndTimer->start(kEndTimerMs);
}

CMarkerDlg::~CMarkerDlg()
{
    // No message reaches the dialog while it is taken apart.
    StopServer();
    DropTimer(m_pCalloutTimer);
    DropBubble(m_pRestoreCallout);
    DropBubble(m_pStatusBubble);
    DropBubble(m_pPenTrayStatusBubble);
    DropBubble(m_pBatteryBubble);
    RetireLayers();
    DeleteLayers();
    m_boardSettings.SetEventHandler(nullptr);
    m_sdk.SetEventHandler(nullptr);
    DropTimer(m_pEndTimer);
    DropTimer(m_pStatusTimer);
    DropTimer(m_pPenTrayStatusTimer);
    DropTimer(m_pBatteryTimer);
    DeleteCaptureController();
    delete m_pOptionsDlg;
    m_pOptionsDlg = nullptr;
    delete m_pOptionsMdl;
    m_pOptionsMdl = nullptr;
}

// --- service events -------------------------------------------------------------------------

bool CMarkerDlg::OnMessageReceived()
{
    m_lastMessageTime.store(static_cast<uint32_t>(GetTickCount()));
    Q_EMIT ZBSDKProcessDataSignal();
    std::this_thread::yield();
    return true;
}

void CMarkerDlg::ZBSDKProcessDataSlot()
{
    m_advanced.ZBSDKProcessData(1);
}

void CMarkerDlg::OnXYDown(int x, int y, int z, int pointerId)
{
    RouteContact(0, x, y, z, pointerId, 0);
}

void CMarkerDlg::OnXYMove(int x, int y, int z, int pointerId)
{
    const uint32_t since = static_cast<uint32_t>(GetTickCount()) - m_lastMessageTime.load();
    RouteContact(1, x, y, z, pointerId, since);
}

void CMarkerDlg::OnXYUp(int x, int y, int z, int pointerId)
{
    RouteContact(2, x, y, z, pointerId, 0);
}

void CMarkerDlg::OnBringUpAcetateOnBoardOrTile(bool bringUp, int pointerId, int tile)
{
    BringUpOrEndLayer(bringUp, pointerId, tile);
}

void CMarkerDlg::OnZBSDKBoardStatusChange()
{
    RetireMovedLayers();
}

void CMarkerDlg::OnClear(int pointerId)
{
    ClearBoardInk(pointerId);
}

void CMarkerDlg::OnPrint(int) {}

void CMarkerDlg::OnRestore(int)
{
    RestoreDeadLayer();
}

void CMarkerDlg::OnXMLAnnotW(wchar_t* xml)
{
    InsertAnnotation(xml);
}

void CMarkerDlg::OnXMLToolChangeW(int board, wchar_t* xml)
{
    ApplyToolChange(board, xml);
}

// --- the marker interface -------------------------------------------------------------------

void CMarkerDlg::OnEscKeyPressed(bool sendNoTool)
{
    if (sendNoTool)
        m_advanced.ZBSDKSetToolXMLW(L"<no_tool/>");
    m_closeRequested = true;
}

void CMarkerDlg::RedrawDisplayViews()
{
    RepaintLayers();
}

void CMarkerDlg::OnDetachAnnWnd(int board)
{
    DetachLayerWindow(board);
}

void CMarkerDlg::OnSetUseHoverdeck(bool) {}

void CMarkerDlg::GetUseHoverdeck(bool* out)
{
    if (out)
        *out = m_useHoverdeck;
}

void CMarkerDlg::OnSetUseRestore(bool) {}

void CMarkerDlg::GetTouchAndHold(bool* out)
{
    if (out)
        *out = m_touchAndHold;
}

void CMarkerDlg::GetHardwarePopups(bool* out)
{
    if (out)
        *out = m_boardSettings.ZBSDKGetHardwarePopupsOn(m_currentBoard);
}

void CMarkerDlg::GetShowBorder(bool* out)
{
    if (out)
        *out = m_showBorder;
}

void CMarkerDlg::OnSetShowBorder(bool on)
{
    m_showBorder = on;
}

void CMarkerDlg::ToggleFocus(CDisplayView*) {}

void CMarkerDlg::GetForceTopmost(bool* out)
{
    if (out)
        *out = m_forceTopmost;
}

void CMarkerDlg::GetWaitingForToolChange(bool* out)
{
    if (out)
        *out = m_waitingForToolChange;
}

void CMarkerDlg::OnBubbleClicked()
{
    OnRestore(0);
}

void CMarkerDlg::CaptureMarkerFromPoint(CPoint point)
{
    if (m_pCaptureController)
        CaptureScreen(point);
}

void CMarkerDlg::AddSetupDeadDisplay(CDisplayView* layer, int reason)
{
    KeepDeadLayer(layer, reason);
}

void CMarkerDlg::RestoreDeadLayerAnnotations(CDisplayView* layer, CDeadDisplayView* dead)
{
    RestoreIntoLayer(layer, dead);
}

void CMarkerDlg::DropTimer(QTimer*& timer)
{
    if (!timer)
        return;
    timer->stop();
    delete timer;
    timer = nullptr;
}

// --- timers ----------------------------------------------------------------------------------

void CMarkerDlg::OnTimer()
{
    if (m_inTimer)
        return;
    m_inTimer = true;
    RetirePendingCloses();
    m_inTimer = false;
}

void CMarkerDlg::ResetToolChangeFlag()
{
    m_waitingForToolChange = false;
    DropTimer(m_pToolChangeTimer);
}

// --- inter-program messages ------------------------------------------------------------------

void CMarkerDlg::OnIPCMessageReceived(UINT iSig)
{
    Q_EMIT SignalIPCMsg(iSig);
}

void CMarkerDlg::OnIPCMessageReceived(UINT iSig, int* pInts, int iSize)
{
    // Copied here: the framework's buffer is gone once this returns.
    int kept[kKeptIntegers] = {0, 0};
    int count = 0;
    for (; pInts && count < iSize && count < kKeptIntegers; ++count)
        kept[count] = pInts[count];
    Q_EMIT SignalIPCMsg(iSig, kept[0], kept[1], count);
}

void CMarkerDlg::OnProcessIPCMessage(uint iMsg)
{
    HandleIPCMessage(iMsg, nullptr, 0);
}

void CMarkerDlg::OnProcessIPCMessage(uint iMsg, int iFirst, int iSecond, int iSize)
{
    const int integers[kKeptIntegers] = {iFirst, iSecond};
    HandleIPCMessage(iMsg, integers, iSize < 0 ? 0 : (iSize > kKeptIntegers ? kKeptIntegers : iSize));
}

void CMarkerDlg::HandleIPCMessage(unsigned int message, const int* integers, int count)
{
    for (int i = 0; i < kKeptIntegers; ++i)
        m_messageParameters[i] = i < count ? integers[i] : 0;
    if (Is(message, L"MARKER_CLEAR_RESTORE"))
        OnMarkerClearRestore();
    else if (Is(message, L"LAUNCH_OPTIONS_DIALOG"))
        ShowOptionsDialog();
    else if (Is(message, L"UM_FT_CONFIGURE"))
        SetLayersInConfigure(count > 0 && integers[0] > 0);
    else if (message == kCloseMessage)
        std::exit(0);
}

void CMarkerDlg::ShowOptionsDialog()
{
    if (!m_pOptionsDlg || !m_pOptionsMdl)
        return;
    // Asked again while it runs: a second modal run of the same dialog would refuse, and a reload
    // would undo the user's edits; it is brought to the front instead.
    if (m_pOptionsDlg->isVisible()) {
        m_pOptionsDlg->raise();
        m_pOptionsDlg->activateWindow();
        return;
    }
    m_pOptionsDlg->ReloadSettings();
    m_pOptionsDlg->exec();
    EnableBorders(m_pOptionsMdl->IsShowBorder());
}
