#include "CLaunchdeckController.h"

#include <QCursor>
#include <QTimerEvent>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "AppHelpers.h"
#include "Artwork.h"
#include "TrayPictures.h"
#include "CAppLauncher.h"
#include "CBoardToolsLauncher.h"
#include "CLaunchdeckBalloons.h"
#include "CIPCClient.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "OfficeInstall.h"
#include "OnlineHelp.h"
#include "SettingsStore.h"
#include "WindowMessages.h"

namespace {

const wchar_t kToolsClass[] = L"ZENTABoardToolsUniqueClass";
const wchar_t kHoverdeckVisibleKey[] = L"HoverdeckVisible";
const int kStartupDelayMs = 1000;
const int kFirmwareCheckDelayMs = 30000;

enum MenuId {
    kCaptureArea = 100,
    kCaptureToolbar = 101,
    kCaptureScreen = 102,
    kCaptureWindow = 103,
    kCaptureFreeHand = 117,
    kKeyboard = 200,
    kQuillon = 201,
    kSpotlight = 202,
    kHoverdeck = 205,
    kToolsCommand = 206,
    kSettings = 207,
    kMagnifier = 208,
    kCalculator = 209,
    kScreenShade = 210,
    kPointer = 212,
    kWelcomeCenter = 216,
    kProductUpdate = 174,
    kOrient = 411,
    kHelp = 512,
    kLockSkyquill = 709,
    kLockBoard = 722,
    kExit = 922,
    kHoverdeckNoPenTray = 936,
};

// Whether a process of this user runs the tool installed at the folder (editor's or drivers') +
// "/" + relative path.
bool IsToolRunning(bool editor, const wchar_t* relative)
{
    CBoardToolsLauncher launcher;
    return IsExecutableRunning(launcher.GetExecutablePath(editor) + L"/" + relative);
}

void CloseWindowOf(const wchar_t* className)
{
    CIPCClient::SendMessage(FindWindow(className), WM_CLOSE, nullptr, 0);
}

}  // namespace

CLaunchdeckController::CLaunchdeckController()
    : QObject(nullptr), IIPCServerInterface(FindWindowClassID(kToolsClass))
{
    m_lockMessage = RegisterIPCMessage(L"ZB_TOOLS_LOCK");
    m_lockStateQuery = RegisterIPCMessage(nullptr);

    m_sdk = std::make_unique<CZBSDK2>(false);
    m_sdkAdvanced = std::make_unique<CZBSDK2Advanced>(m_sdk.get());
    m_sdkSettings = std::make_unique<CZBSDK2BoardSettings>(m_sdk.get());
    connect(this, &CLaunchdeckController::ZBSDKProcessDataSignal, this, &CLaunchdeckController::ZBSDKProcessDataSlot);
    m_sdk->SetEventHandler(this);
    m_sdkSettings->SetEventHandler(this);

    SetupTrayIcons();

    CBoardToolsLauncher launcher;
    ReportStart(launcher, launcher.StartMarker(false));
    unsigned long status = 0;
    if (GetPreferenceInt(1, kHoverdeckVisibleKey, L"value", 1, status, CAtlString()) != 0)
        ReportStart(launcher, launcher.StartHoverdeck(CAtlString(), CAtlString(), false));

    m_startupTimer.start(kStartupDelayMs, this);
    m_balloons = std::make_unique<CLaunchdeckBalloons>(m_sdk.get(), m_sdkAdvanced.get(), m_sdkSettings.get());
    m_lockController = std::make_unique<CBoardLockController>(this, m_sdk.get(), m_sdkAdvanced.get(), m_sdkSettings.get(),
                                                              m_balloons.get());

    m_firmwareCheckTimer = new QTimer(this);
    m_firmwareCheckTimer->setSingleShot(true);
    m_firmwareCheckTimer->setInterval(kFirmwareCheckDelayMs);
    connect(m_firmwareCheckTimer, &QTimer::timeout, this, &CLaunchdeckController::OnCheckForNewFirmware);
    m_firmwareCheckTimer->start();

    m_sdkDiag = std::make_unique<CZBSDK2Diag>(m_sdk.get());
    m_sdkDiag->SetEventHandler(this);
    m_balloons->SetDiag(m_sdkDiag.get());

    m_menuDelayTimer = new QTimer;
    m_menuDelayTimer->setSingleShot(true);
    connect(m_menuDelayTimer, &QTimer::timeout, this, &CLaunchdeckController::OpenTrayMenu);
}

CLaunchdeckController::~CLaunchdeckController()
{
    StopServer();
    m_startupTimer.stop();
    if (m_menuDelayTimer) {
        m_menuDelayTimer->stop();
        delete m_menuDelayTimer;
        m_menuDelayTimer = nullptr;
    }
    CloseWindowOf(L"MarkerUniqueClass");
    CloseWindowOf(L"HeedraUniqueClass");
    // The handlers go before the objects they point at.
    if (m_sdkDiag)
        m_sdkDiag->SetEventHandler(nullptr);
    if (m_sdkSettings)
        m_sdkSettings->SetEventHandler(nullptr);
    if (m_sdk)
        m_sdk->SetEventHandler(nullptr);
    if (m_lockController && m_lockController->IsSkyquillLocked(0))
        m_lockController->LockSkyquills(false, 0);
    m_lockController.reset();
    m_balloons.reset();
    delete m_trayMenu;
}

QAction* CLaunchdeckController::AddAction(QMenu* menu, const QString& text, int id)
{
    QAction* action = menu->addAction(text);
    action->setData(id);
    return action;
}

void CLaunchdeckController::SetupTrayIcons()
{
    InitTrayPictures();
    m_trayMenu = new QMenu;
    m_otherTools = new QMenu(tr("Other ZENTA Tools"), m_trayMenu);
    const QString more = QStringLiteral("...");
    m_lockSkyquillAction = AddAction(m_otherTools, tr("Lock Skyquill Slates Only") + more, kLockSkyquill);
    m_lockBoardAction = AddAction(m_otherTools, tr("Lock all ZENTA Devices") + more, kLockBoard);
    connect(m_lockBoardAction, &QAction::triggered, this, &CLaunchdeckController::OnLockBoardMenuItemClick);
    QList<QAction*> refreshed{m_lockSkyquillAction, m_lockBoardAction};
    refreshed << AddAction(m_otherTools, tr("Screen Shade") + more, kScreenShade)
              << AddAction(m_otherTools, tr("Spotlight") + more, kSpotlight)
              << AddAction(m_otherTools, tr("Magnifier") + more, kMagnifier)
              << AddAction(m_otherTools, tr("Calculator") + more, kCalculator)
              << AddAction(m_otherTools, tr("Pointer") + more, kPointer)
              << AddAction(m_otherTools, tr("Screen Capture Toolbar") + more, kCaptureToolbar);

    refreshed << AddAction(m_trayMenu, tr("Quillon"), kQuillon)
              << AddAction(m_trayMenu, tr("Keyboard"), kKeyboard);
    m_hoverdeckAction = AddAction(m_trayMenu, tr("Hoverdeck..."), kHoverdeck);
    refreshed << m_hoverdeckAction;
    m_trayMenu->addSeparator();
    m_trayMenu->addMenu(m_otherTools);
    connect(m_otherTools, &QMenu::aboutToShow, this, &CLaunchdeckController::OnUpdateOtherTools);
    m_trayMenu->addSeparator();
    refreshed << AddAction(m_trayMenu, tr("ZENTA Settings"), kSettings)
              << AddAction(m_trayMenu, tr("Veraze..."), kOrient);
    m_trayMenu->addSeparator();
    AddAction(m_trayMenu, tr("Help"), kHelp);
    refreshed << AddAction(m_trayMenu, tr("Exit"), kExit);
    connect(m_trayMenu, &QMenu::triggered, this, &CLaunchdeckController::OnMenuTriggered);
    for (QAction* action : refreshed)
        m_refreshedActions.Add(action);

    m_trayIcon = new CSystemTrayIcon(this);
    m_trayIcon->setIcon(artwork::Icon(QStringLiteral(":1983")));
    m_trayIcon->setToolTip(tr("ZENTA Board"));
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(m_trayIcon, &CSystemTrayIcon::SignalClicked, this, &CLaunchdeckController::OnTrayIconClicked);
    connect(m_trayIcon, &CSystemTrayIcon::SignalDoubleClicked, this, &CLaunchdeckController::OnTrayIconDoubleClicked);
    m_trayIcon->show();
    CheckTrayButtons();
}

QAction* CLaunchdeckController::Action(int id) const
{
    for (QMenu* menu : {m_trayMenu, m_otherTools}) {
        if (!menu)
            continue;
        for (QAction* action : menu->actions())
            if (!action->menu() && !action->isSeparator() && action->data().toInt() == id)
                return action;
    }
    return nullptr;
}

void CLaunchdeckController::ReportStart(const CBoardToolsLauncher& launcher, int result)
{
    if (result == 0)
        return;
    const QString path = launcher.LastStartPath();
    std::fprintf(stderr, "Launchdeck: cannot start %s\n", path.isEmpty() ? "(no path)" : qPrintable(path));
}

void CLaunchdeckController::OnMenuTriggered(QAction* action)
{
    if (!action)
        return;
    const int id = action->data().toInt();
    CBoardToolsLauncher launcher;
    switch (id) {
    case kExit:
        CloseWindowOf(L"MarkerUniqueClass");
        CloseWindowOf(L"HeedraUniqueClass");
        if (IsHoverdeckVisible())
            CloseWindowOf(L"ZENTA_FTOOL_6");
        if (IsToolRunning(true, L"Pointer"))
            CloseWindowOf(L"ZENTA_POINTER_WINDOW");
        std::fflush(nullptr);
        ::_exit(0);
    case kToolsCommand:
        return;
    case kHoverdeck:
        if (IsHoverdeckVisible()) {
            CloseWindowOf(L"ZENTA_FTOOL_6");
            WritePreferenceInt(1, kHoverdeckVisibleKey, L"value", 0, CAtlString());
        } else {
            WritePreferenceInt(1, kHoverdeckVisibleKey, L"value", 1, CAtlString());
            ReportStart(launcher, launcher.StartHoverdeck(CAtlString(), CAtlString(), false));
        }
        CheckHoverdeck();
        return;
    case kProductUpdate:
        ReportStart(launcher, launcher.StartZentaProductUpdate(false, false));
        return;
    default:
        StartApplication(id);
    }
}

void CLaunchdeckController::StartApplication(int id)
{
    CBoardToolsLauncher launcher;
    const CAtlString none;
    auto general = [&](const wchar_t* name, const wchar_t* argument) {
        return launcher.StartApplication(nullptr, name, argument, SW_SHOW, false, nullptr, false, false);
    };
    int result = 0;
    switch (id) {
    case kCaptureArea: result = general(L"Screen Capture", L"-area"); break;
    case kCaptureToolbar: result = launcher.StartSnapshot(false, nullptr); break;
    case kCaptureScreen: result = general(L"Screen Capture", L"-screen"); break;
    case kCaptureWindow: result = general(L"Screen Capture", L"-window"); break;
    case kCaptureFreeHand: result = general(L"Screen Capture", L"-freeHand"); break;
    case kKeyboard: result = launcher.StartKeyboard(none, false); break;
    case kQuillon: result = launcher.StartQuillon(1, false, none); break;
    case kSpotlight: result = launcher.StartSpotlight(false); break;
    case kHoverdeck: result = launcher.StartHoverdeck(none, none, false); break;
    case kToolsCommand:
        CIPCClient::PostMessage(FindWindow(kToolsClass), WM_COMMAND, nullptr, 0);
        return;
    case kSettings: result = launcher.StartTunewell(0, 0, false, false, none); break;
    case kMagnifier: result = launcher.StartMagnifier(false); break;
    case kCalculator:
        if (!CAppLauncher::OpenCalculator())
            std::fprintf(stderr, "Launchdeck: cannot start the desktop's calculator\n");
        return;
    case kScreenShade: result = launcher.StartScreenShade(true); break;
    case kPointer: result = launcher.StartPointerTool(false, false); break;
    case kWelcomeCenter: result = launcher.StartWelcomeCenter(false); break;
    case kOrient: result = launcher.StartOrient(L"0", L"0", true); break;
    case kHelp:
        if (!DisplayHelp(none, 0, 0, none))
            std::fprintf(stderr, "Launchdeck: cannot open the help\n");
        return;
    case kLockSkyquill:
        OnLockSkyquillButtonClick();
        return;
    case kHoverdeckNoPenTray: result = general(L"Hoverdeck", L"-nopentray"); break;
    default:
        return;
    }
    ReportStart(launcher, result);
}

bool CLaunchdeckController::IsHoverdeckVisible()
{
    return IsToolRunning(false, L"Hoverdeck");
}

void CLaunchdeckController::CheckHoverdeck()
{
    if (m_hoverdeckAction)
        m_hoverdeckAction->setText(IsHoverdeckVisible() ? tr("Hide Hoverdeck") : tr("Show Hoverdeck"));
}

int CLaunchdeckController::TrayImageFor(int problem, int ready, int limited)
{
    if (limited > 0 && problem == 0)
        return 1984;
    if (problem > 0 || ready == 0)
        return 1982;
    return 1983;
}

void CLaunchdeckController::CheckTrayButtons()
{
    CheckHoverdeck();
    CBoardToolsLauncher launcher;
    for (unsigned i = 0; i < m_refreshedActions.GetCount(); ++i) {
        QAction* action = m_refreshedActions[i];
        switch (action->data().toInt()) {
        case kCaptureToolbar: action->setEnabled(launcher.IsSnapshotInstalled()); break;
        case kProductUpdate: action->setEnabled(!launcher.GetZentaProductUpdatePath().IsEmpty()); break;
        case kQuillon: action->setEnabled(launcher.IsQuillonInstalled()); break;
        case kSpotlight: action->setEnabled(launcher.IsSpotlightInstalled()); break;
        case kMagnifier: action->setEnabled(launcher.IsMagnifierInstalled()); break;
        case kScreenShade: action->setEnabled(launcher.IsScreenShadeInstalled()); break;
        case kPointer: action->setEnabled(launcher.IsPointerToolInstalled()); break;
        case kWelcomeCenter: action->setEnabled(launcher.IsWelcomeCenterInstalled()); break;
        case kOrient: action->setEnabled(m_boardConnected); break;
        default: break;
        }
    }
    m_trayImage = TrayImageFor(m_problemBoards, m_readyBoards, m_limitedBoards);
    if (m_trayIcon)
        m_trayIcon->setIcon(artwork::Icon(QStringLiteral(":%1").arg(m_trayImage)));
}

bool CLaunchdeckController::OnMessageReceived()
{
    Q_EMIT ZBSDKProcessDataSignal();
    return true;
}

void CLaunchdeckController::ZBSDKProcessDataSlot()
{
    if (m_sdk)
        m_sdk->ZBSDKProcessData();
}

void CLaunchdeckController::OnZBSDKBoardStatusChange()
{
    if (!m_sdk || !m_sdkAdvanced || !m_sdkSettings)
        return;
    const bool wasConnected = m_boardConnected;
    const int problem = m_problemBoards, ready = m_readyBoards, limited = m_limitedBoards;
    m_boardConnected = m_sdk->ZBSDKIsABoardConnected();
    m_problemBoards = m_readyBoards = m_limitedBoards = 0;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board) {
        switch (int(m_sdkAdvanced->ZBSDKGetBoardStatus(board))) {
        case 0:
        case 12: ++m_readyBoards; break;
        case 4:
        case 8:
        case 11: break;
        case 13: {
            ++m_limitedBoards;
            int top = 0, left = 0, bottom = 0, right = 0;
            m_sdkSettings->ZBSDKGetBoardDisplayRectangle(board, &top, &left, &bottom, &right);
            DisplayLimitedFuncBubble(board, right, bottom);
            break;
        }
        default: ++m_problemBoards; break;
        }
    }
    if (wasConnected != m_boardConnected || problem != m_problemBoards || ready != m_readyBoards ||
        limited != m_limitedBoards)
        CheckTrayButtons();
}

void CLaunchdeckController::OnTrayIconClicked()
{
    if (m_menuDelayTimer->isActive()) {
        m_menuDelayTimer->stop();
        OnTrayIconDoubleClicked();
        return;
    }
    m_menuDelayTimer->start(TRAY_MENU_DELAY);
}

void CLaunchdeckController::OnTrayIconDoubleClicked()
{
    if (m_menuDelayTimer->isActive())
        m_menuDelayTimer->stop();
    StartApplication(kWelcomeCenter);
}

void CLaunchdeckController::OpenTrayMenu()
{
    CheckTrayButtons();
    if (m_lockController && m_trayMenu) {
        OnUpdateOtherTools();
        m_trayMenu->popup(QCursor::pos());
    }
}


void CLaunchdeckController::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_startupTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_startupTimer.stop();
    // The client fetches the board list at its first query: boards that were there before this
    // program started show now rather than at their next change.
    OnZBSDKBoardStatusChange();
    if (IsToolRunning(false, L"heedra/Heedra"))
        return;
    StartOfficeIntegration();
}

void CLaunchdeckController::StartOfficeIntegration()
{
    CAtlString folder;
    if (!FindOOo2Install(folder))
        return;
    const char* old = std::getenv("LD_LIBRARY_PATH");
    if (!old || QString::fromLocal8Bit(old).contains(QLatin1String("program")))
        return;
    // Only the integration program gets the office folder; tools started later keep ours.
    const QString path = QStringLiteral("LD_LIBRARY_PATH=") + QString(folder) + QLatin1Char(':') + QString::fromLocal8Bit(old);
    CBoardToolsLauncher launcher;
    ReportStart(launcher, launcher.StartHeedra(CAtlString(), L"heedra", QStringList(path)));
}

