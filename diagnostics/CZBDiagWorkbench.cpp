#include "CZBDiagWorkbench.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QPageSetupDialog>
#include <QPalette>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

#include "Artwork.h"
#include "CSettingTabComponentWidget.h"
#include "CZBBeamoraWidget.h"
#include "CZBBellagonWidget.h"
#include "CZBCorvexWidget.h"
#include "CZBDiagActions.h"
#include "CZBDiagBoardProperty.h"
#include "CZBDiagUtils.h"
#include "CZBKaviobarWidget.h"
#include "CZBPellionWidget.h"
#include "CZBQuintrelWidget.h"
#include "CZBRT920barWidget.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2AllHandlerImp.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "CZBSDKWnd.h"
#include "CZBSeries600Widget.h"
#include "CZBSettingWidget.h"
#include "DiagnosticsPictures.h"
#include "TextEditFindWidget.h"

CZBDiagWorkbench::CZBDiagWorkbench(QWidget* mainWindow)
    : QObject(nullptr), m_mainWindow(mainWindow), m_printer(QPrinter::ScreenResolution)
{
    init();

    m_sdk = new CZBSDK2(false);
    m_sink = new CZBSDK2AllHandlerImp(m_mainWindow, this);
    if (m_sdk) {
        m_sdkAdvanced = new CZBSDK2Advanced(nullptr);
        m_sdkBoardSettings = new CZBSDK2BoardSettings(nullptr);
        m_sdkDiag = new CZBSDK2Diag(nullptr);
        m_sdkTest = new CZBSDK2Test(nullptr);
        m_sdk->SetEventHandler(m_sink);
        m_sdkAdvanced->SetEventHandler(m_sink);
        m_sdkBoardSettings->SetEventHandler(m_sink);
        m_sdkDiag->SetEventHandler(m_sink);
        m_sdkTest->SetEventHandler(m_sink);
    }

    m_actions = new CZBDiagActions(this);
    m_utils = new CZBDiagUtils();
    // Qt's page set-up works only on a printer of the system; without one there is none.
    if (m_printer.outputFormat() == QPrinter::NativeFormat)
        m_pageSetupDialog = new QPageSetupDialog(&m_printer, m_mainWindow);

    m_menuBar = new QMenuBar(m_mainWindow);
    createMenus();
    createToolBars();
    m_statusBar = new QStatusBar(m_mainWindow);
    createCentralWidget();
    createSignalSlot();

    m_sdkWindow = new CZBSDKWnd(m_mainWindow ? static_cast<unsigned long>(m_mainWindow->winId()) : 0);
    m_sdk->ZBSDKAttach(*m_sdkWindow, false);
    m_sdk->ZBSDKSendMouseEvents(*m_sdkWindow, static_cast<ZBSDK_MOUSE_EVENT_FLAG>(1), -1);

    connect(this, &CZBDiagWorkbench::boardStatusChanged, m_settingWidget,
            &CZBSettingWidget::updateIconForTableWidget);
    connect(this, &CZBDiagWorkbench::boardListChanged, m_settingWidget,
            &CZBSettingWidget::updateListForTableWidget);

    setServiceActions(false);
    if (m_sdkAdvanced && m_sdkAdvanced->ZBSDKIsConnected()) {
        m_boardCount = m_sdk->ZBSDKGetBoardCount();
        m_traceFlags = m_sdkDiag->ZBSDKGetTraceFlags() | 1;
    }
}

CZBDiagWorkbench::~CZBDiagWorkbench()
{
    delete m_actions;
    delete m_utils;
    delete m_settingWidget;
    delete m_quintrelWidget;
    delete m_kaviobarWidget;
    delete m_rt920barWidget;
    delete m_pageSetupDialog;
    delete m_sdkAdvanced;
    delete m_sdkBoardSettings;
    delete m_sdkDiag;
    delete m_sdkTest;
    delete m_sdkWindow;
    delete m_sdk;
    // Only now can no SDK object call the sink from the receiving thread.
    delete m_sink;
    qDeleteAll(m_boards);
    m_boards.clear();
    // The other panels, the log view and the find bar go with the central widget, which the
    // main window owns once installed; without a main window it is the workbench's.
    if (!m_mainWindow) {
        delete m_centralWidget;
        delete m_menuBar;
        delete m_toolBar;
        delete m_statusBar;
    }
}

bool CZBDiagWorkbench::isBoardPresent(ZB_BOARD_STATUS status)
{
    switch (status) {
    case ZB_BOARD_OPEN:
    case ZB_BOARD_DEVICE_IN_USE:
    case ZB_BOARD_NO_DATA:
    case ZB_BOARD_ANALYZING_DATA:
    case ZB_BOARD_NOT_RESPONDING:
    case ZB_BOARD_USB_UNPLUGGED:
    case ZB_BOARD_CALIBRATION_NEEDED:
    case ZB_BOARD_LIMITED_FUNCTIONALITY:
        return true;
    default:
        return false;
    }
}

QObject* CZBDiagWorkbench::ZBSDK2HandlerImp() const
{
    return m_sink;
}

bool CZBDiagWorkbench::isServiceRunning() const
{
    return m_sdkAdvanced && m_sdkAdvanced->ZBSDKIsConnected();
}

void CZBDiagWorkbench::setTraceFlags(unsigned int flags)
{
    if (isServiceRunning())
        m_sdkDiag->ZBSDKSetTraceFlags(flags);
}

bool CZBDiagWorkbench::isProcessedData() const
{
    return m_actions->processedDataAction()->isChecked();
}

void CZBDiagWorkbench::setProcessedData()
{
    if (isProcessedData())
        return;
    m_actions->processedDataAction()->setChecked(true);
    m_traceFlags |= kProcessedDataFlag;
    setTraceFlags(m_traceFlags);
}

void CZBDiagWorkbench::clearProcessedData()
{
    if (!isProcessedData())
        return;
    m_actions->processedDataAction()->setChecked(false);
    m_traceFlags &= ~kProcessedDataFlag;
    setTraceFlags(m_traceFlags);
}

void CZBDiagWorkbench::init()
{
    InitDiagnosticsPictures();
    m_showSDKItem = m_showDebugItem = m_showFileInfoItem = false;
    m_boardCount = 0;
    m_presentBoards = 0;
    m_activeBoard = 0;
    m_traceFlags = 0;
    m_serviceConnected = false;
    m_loggingStopped = false;
    m_lastPenTool = 0;
    m_cameraSysType = 4;
    m_asicCamera = false;
    m_proximitySensing = false;
    m_eraserOnIcon = artwork::Icon(QStringLiteral(":/imgs/eraser_on.png"));
    m_penBlackIcon = artwork::Icon(QStringLiteral(":/imgs/pen_black.png"));
    m_penBlueIcon = artwork::Icon(QStringLiteral(":/imgs/pen_blue.png"));
    m_penRedIcon = artwork::Icon(QStringLiteral(":/imgs/pen_red.png"));
    m_penGreenIcon = artwork::Icon(QStringLiteral(":/imgs/pen_green.png"));
    m_eraserOffIcon = artwork::Icon(QStringLiteral(":/imgs/eraser_off.png"));
    m_penOffIcon = artwork::Icon(QStringLiteral(":/imgs/pen_off.png"));
    m_stopIcon = artwork::Icon(QStringLiteral(":/imgs/stop.png"));
    m_startIcon = artwork::Icon(QStringLiteral(":/imgs/start.png"));
}

void CZBDiagWorkbench::createMenus()
{
    m_viewMenu = m_menuBar->addMenu(tr("&View"));
    for (QAction* action :
         {m_actions->toolbarAction(), m_actions->statusbarAction(), m_actions->quintrelAction(),
          m_actions->KaviobarAction(), m_actions->RT920barAction(), m_actions->series600Action(),
          m_actions->corvexAction(), m_actions->bellagonAction(), m_actions->pellionAction(),
          m_actions->beamoraAction()})
        m_viewMenu->addAction(action);

    m_toolsMenu = m_menuBar->addMenu(tr("Tools"));
    m_toolsMenu->addAction(m_actions->advancedBoardSettingsAction());
    m_toolsMenu->addSeparator();
    for (QAction* action : {m_actions->traceAction(), m_actions->sendCommandAction(), m_actions->PnPEnumAction(),
                            m_actions->switchSettingTestAction()})
        m_toolsMenu->addAction(action);
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(m_actions->optionsAction());
}

void CZBDiagWorkbench::createToolBars()
{
    m_toolBar = new QToolBar(tr("ToolBar"), m_mainWindow);
    for (QAction* action : {m_actions->toolbarCopyAction(), m_actions->toolbarPrintAction(),
                            m_actions->toolbarStartStopAction(), m_actions->toolbarClearLogAction(),
                            m_actions->toolbarTraceAction(), m_actions->toolbarReportAction()})
        m_toolBar->addAction(action);
    for (int tool = ZBSDK_PTT_ERASER; tool <= ZBSDK_PTT_GREEN_PEN; ++tool) {
        QAction* indicator = penIndicator(tool);
        indicator->setIcon(penOffIcon(tool));
        m_toolBar->addAction(indicator);
    }
    m_actions->toolbarAction()->setChecked(true);
}

void CZBDiagWorkbench::createSignalSlot()
{
    connect(m_sink, SIGNAL(penStatusReceived(int, ZBSDK_PEN_TRAY_TOOL)), this,
            SLOT(setPenIndicator(int, ZBSDK_PEN_TRAY_TOOL)));
    const struct {
        QAction* action;
        void (CZBDiagWorkbench::*slot)();
    } panels[] = {
        {m_actions->quintrelAction(), &CZBDiagWorkbench::displayQuintrelWidget},
        {m_actions->KaviobarAction(), &CZBDiagWorkbench::displayKaviobarWidget},
        {m_actions->RT920barAction(), &CZBDiagWorkbench::displayRT920barWidget},
        {m_actions->series600Action(), &CZBDiagWorkbench::displaySeries600Widget},
        {m_actions->corvexAction(), &CZBDiagWorkbench::displayCorvexWidget},
        {m_actions->bellagonAction(), &CZBDiagWorkbench::displayBellagonWidget},
        {m_actions->pellionAction(), &CZBDiagWorkbench::displayPellionWidget},
        {m_actions->beamoraAction(), &CZBDiagWorkbench::displayBeamoraWidget},
    };
    for (const auto& panel : panels)
        connect(panel.action, &QAction::triggered, this, panel.slot);
    connect(m_sink, &CZBSDK2AllHandlerImp::BoardCapabilitiesReceived, this, &CZBDiagWorkbench::OnBoardCapabilities);
}

void CZBDiagWorkbench::createCentralWidget()
{
    m_centralWidget = new QWidget(m_mainWindow);
    m_grid = new QGridLayout(m_centralWidget);
    m_grid->setContentsMargins(0, 0, 0, 0);

    m_settingWidget = new CZBSettingWidget(this, m_centralWidget);
    m_grid->addWidget(m_settingWidget, 0, 0);

    m_quintrelWidget = new CZBQuintrelWidget(this, m_centralWidget);
    m_kaviobarWidget = new CZBKaviobarWidget(this, m_centralWidget);
    m_rt920barWidget = new CZBRT920barWidget(this, m_centralWidget);
    m_series600Widget = new CZBSeries600Widget(this, m_centralWidget);
    m_corvexWidget = new CZBCorvexWidget(this, m_centralWidget);
    m_bellagonWidget = new CZBBellagonWidget(this, m_centralWidget);
    m_pellionWidget = new CZBPellionWidget(this, m_centralWidget);
    m_beamoraWidget = new CZBBeamoraWidget(this, m_centralWidget);
    int row = 1;
    for (QWidget* panel : std::initializer_list<QWidget*>{
             m_quintrelWidget, m_kaviobarWidget, m_rt920barWidget, m_series600Widget, m_corvexWidget,
             m_bellagonWidget, m_pellionWidget, m_beamoraWidget}) {
        m_grid->addWidget(panel, row++, 0);
        panel->hide();
    }

    m_logEditor = new QTextEdit(m_centralWidget);
    m_logEditor->setLineWrapMode(QTextEdit::NoWrap);
    m_logEditor->setReadOnly(true);
    m_logEditor->setUndoRedoEnabled(false);
    // A selection stays visible while the window has no focus.
    QPalette palette = m_logEditor->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                     palette.brush(QPalette::Active, QPalette::Highlight));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Active, QPalette::HighlightedText));
    m_logEditor->setPalette(palette);
    m_grid->addWidget(m_logEditor, 9, 0);

    m_findWidget = new TextEditFindWidget(AbstractFindWidget::NoWholeWordsBox, m_centralWidget);
    m_findWidget->setFixedWidth(m_findWidget->sizeHint().width());
    m_findWidget->setTextEdit(m_logEditor);
    m_grid->addWidget(m_findWidget, 10, 0);
}

void CZBDiagWorkbench::clearBoardRecords()
{
    qDeleteAll(m_boards);
    m_boards.clear();
    m_boardStatuses.clear();
    m_presentBoards = 0;
}

void CZBDiagWorkbench::setServiceActions(bool connected)
{
    m_actions->startAction()->setEnabled(!connected);
    m_actions->stopAction()->setEnabled(connected);
}

void CZBDiagWorkbench::processMessage()
{
    if (m_sdk)
        m_sdk->ZBSDKProcessData();
}

void CZBDiagWorkbench::retrieveAllBoardsProperty()
{
    if (!m_serviceConnected) {
        clearBoardRecords();
        Q_EMIT boardListChanged();
        return;
    }
    const int count = m_sdk->ZBSDKGetBoardCount();
    if (count != m_boardCount || m_boardStatuses.isEmpty()) {
        m_boardCount = count;
        clearBoardRecords();
        for (int board = 1; board <= count; ++board) {
            const ZB_BOARD_STATUS status = m_sdkAdvanced->ZBSDKGetBoardStatus(board);
            m_boardStatuses.append(status);
            if (isBoardPresent(status)) {
                m_boards.append(new CZBDiagBoardProperty(board, m_sdk, m_sdkAdvanced,
                                                         m_sdkBoardSettings, m_sdkDiag));
                ++m_presentBoards;
            }
        }
        Q_EMIT boardListChanged();
        return;
    }
    if (count < 1) {
        m_presentBoards = m_boards.size();
        return;
    }
    bool listChanged = false;
    bool statusChanged = false;
    for (int board = 1; board <= m_boardCount; ++board) {
        const ZB_BOARD_STATUS status = m_sdkAdvanced->ZBSDKGetBoardStatus(board);
        if (board - 1 < m_boardStatuses.size())
            m_boardStatuses[board - 1] = status;
        else
            m_boardStatuses.append(status);
        auto record = std::find_if(m_boards.begin(), m_boards.end(),
                                   [board](CZBDiagBoardProperty* r) { return r->boardNumber() == board; });
        const bool present = isBoardPresent(status);
        if (record == m_boards.end()) {
            if (present) {
                m_boards.append(new CZBDiagBoardProperty(board, m_sdk, m_sdkAdvanced,
                                                         m_sdkBoardSettings, m_sdkDiag));
                listChanged = true;
            }
        } else if (present) {
            (*record)->getBoardProperties();
            statusChanged = true;
        } else {
            delete *record;
            m_boards.erase(record);
            listChanged = true;
        }
    }
    m_presentBoards = m_boards.size();
    if (listChanged)
        Q_EMIT boardListChanged();
    else if (statusChanged)
        Q_EMIT boardStatusChanged();
}

void CZBDiagWorkbench::updateWorkbench()
{
    const bool connected = isServiceRunning();
    if (connected != m_serviceConnected) {
        m_serviceConnected = connected;
        setServiceActions(connected);
        if (connected) {
            m_boardCount = m_sdk->ZBSDKGetBoardCount();
            m_traceFlags = m_sdkDiag->ZBSDKGetTraceFlags() | 1;
            setTraceFlags(m_traceFlags);
        }
    }
    retrieveAllBoardsProperty();
}

void CZBDiagWorkbench::checkZBService()
{
    if (isServiceRunning() || !m_serviceConnected)
        return;
    m_serviceConnected = false;
    setServiceActions(false);
    retrieveAllBoardsProperty();
}

QAction* CZBDiagWorkbench::penIndicator(int tool) const
{
    switch (tool) {
    case ZBSDK_PTT_ERASER:
        return m_actions->toolbarEraserAction();
    case ZBSDK_PTT_BLACK_PEN:
        return m_actions->toolbarBlackPenAction();
    case ZBSDK_PTT_BLUE_PEN:
        return m_actions->toolbarBluePenAction();
    case ZBSDK_PTT_RED_PEN:
        return m_actions->toolbarRedPenAction();
    case ZBSDK_PTT_GREEN_PEN:
        return m_actions->toolbarGreenPenAction();
    default:
        return nullptr;
    }
}

QIcon CZBDiagWorkbench::penOnIcon(int tool) const
{
    switch (tool) {
    case ZBSDK_PTT_ERASER:
        return m_eraserOnIcon;
    case ZBSDK_PTT_BLACK_PEN:
        return m_penBlackIcon;
    case ZBSDK_PTT_BLUE_PEN:
        return m_penBlueIcon;
    case ZBSDK_PTT_RED_PEN:
        return m_penRedIcon;
    case ZBSDK_PTT_GREEN_PEN:
        return m_penGreenIcon;
    default:
        return QIcon();
    }
}

QIcon CZBDiagWorkbench::penOffIcon(int tool) const
{
    return tool == ZBSDK_PTT_ERASER ? m_eraserOffIcon : m_penOffIcon;
}

void CZBDiagWorkbench::setPenIndicator(int pointerId, ZBSDK_PEN_TRAY_TOOL)
{
    const int tool = m_sdkAdvanced ? m_sdkAdvanced->ZBSDKGetPenTrayToolType(pointerId) : 0;
    if (tool != m_lastPenTool) {
        if (QAction* last = penIndicator(m_lastPenTool))
            last->setIcon(penOffIcon(m_lastPenTool));
    }
    if (QAction* lifted = penIndicator(tool))
        lifted->setIcon(penOnIcon(tool));
    m_lastPenTool = tool;
}

void CZBDiagWorkbench::setActiveBoardNumber(int board)
{
    m_activeBoard = board;
    askCapability(kVelkaStepCapability);
}

void CZBDiagWorkbench::askCapability(int capability)
{
    if (m_sdkAdvanced)
        m_sdkAdvanced->ZBSDKGetBoardCapabilities(m_activeBoard, static_cast<ZBSDK_BOARD_CAPABILITIES>(capability));
}

bool CZBDiagWorkbench::hasPresentBoardAndService() const
{
    return m_presentBoards > 0 && m_serviceConnected;
}

void CZBDiagWorkbench::updateMenuBar()
{
    updateViewMenu();
    updateToolsMenu();
}

void CZBDiagWorkbench::withdrawPanel(QAction* viewAction, QWidget* panel)
{
    if (viewAction->isChecked()) {
        panel->hide();
        viewAction->setChecked(false);
    }
    viewAction->setEnabled(false);
}

void CZBDiagWorkbench::offerPanel(QAction* viewAction)
{
    if (!viewAction->isChecked())
        viewAction->setEnabled(true);
}

void CZBDiagWorkbench::disableQuintrelWidget()
{
    withdrawPanel(m_actions->quintrelAction(), m_quintrelWidget);
}

void CZBDiagWorkbench::disableKaviobarWidget()
{
    withdrawPanel(m_actions->KaviobarAction(), m_kaviobarWidget);
}

void CZBDiagWorkbench::disableRT920barWidget()
{
    withdrawPanel(m_actions->RT920barAction(), m_rt920barWidget);
}

void CZBDiagWorkbench::disableSeries600Widget()
{
    withdrawPanel(m_actions->series600Action(), m_series600Widget);
}

void CZBDiagWorkbench::disableCorvexWidget()
{
    withdrawPanel(m_actions->corvexAction(), m_corvexWidget);
}

void CZBDiagWorkbench::disableBellagonWidget()
{
    withdrawPanel(m_actions->bellagonAction(), m_bellagonWidget);
}

void CZBDiagWorkbench::disablePellionWidget()
{
    withdrawPanel(m_actions->pellionAction(), m_pellionWidget);
}

void CZBDiagWorkbench::disableBeamoraWidget()
{
    withdrawPanel(m_actions->beamoraAction(), m_beamoraWidget);
}

void CZBDiagWorkbench::disableViewItems()
{
    disableQuintrelWidget();
    disableKaviobarWidget();
    disableRT920barWidget();
    disableSeries600Widget();
    disableCorvexWidget();
    disableBellagonWidget();
    disablePellionWidget();
    disableBeamoraWidget();
}

namespace workbench_menus {

// The family panels below the display tool bar, in grid order, for the rows of updateViewMenu().
enum Panel { Kavio, RT920, Series600, Corvex, Bellagon, Pellion, Beamora, PanelCount };

}  // namespace workbench_menus

void CZBDiagWorkbench::updateViewMenu()
{
    using namespace workbench_menus;
    if (!hasPresentBoardAndService()) {
        disableViewItems();
        m_actions->toolbarTraceAction()->setEnabled(false);
        return;
    }
    m_quintrelWidget->setCurrentBoardNumber(m_activeBoard);
    m_actions->toolbarTraceAction()->setEnabled(true);
    if (!m_actions->quintrelAction()->isEnabled())
        m_actions->quintrelAction()->setEnabled(true);

    void (CZBDiagWorkbench::*const withdraw[PanelCount])() = {
        &CZBDiagWorkbench::disableKaviobarWidget,  &CZBDiagWorkbench::disableRT920barWidget,
        &CZBDiagWorkbench::disableSeries600Widget, &CZBDiagWorkbench::disableCorvexWidget,
        &CZBDiagWorkbench::disableBellagonWidget,  &CZBDiagWorkbench::disablePellionWidget,
        &CZBDiagWorkbench::disableBeamoraWidget};
    QAction* const entries[PanelCount] = {
        m_actions->KaviobarAction(), m_actions->RT920barAction(), m_actions->series600Action(),
        m_actions->corvexAction(),   m_actions->bellagonAction(), m_actions->pellionAction(),
        m_actions->beamoraAction()};
    // All family panels but the offered one (PanelCount: none) are withdrawn.
    const auto offerOnly = [&](int offered) {
        for (int panel = 0; panel < PanelCount; ++panel)
            if (panel != offered)
                (this->*withdraw[panel])();
        if (offered < PanelCount)
            offerPanel(entries[offered]);
    };

    const unsigned char model = m_sdkBoardSettings->ZBSDKGetBoardModelNumber(m_activeBoard);
    if (m_sdkAdvanced->ZBSDKIsBoardKavio(m_activeBoard)) {
        offerOnly(Kavio);
        m_cameraSysType = m_sdkBoardSettings->ZBSDKGetKavioSystemType(m_activeBoard);
    } else if (m_sdkAdvanced->ZBSDKIsBoardHalcyra(m_activeBoard)) {
        offerOnly(RT920);
    } else if (m_sdkBoardSettings->ZBSDKIsBoardOrvane(m_activeBoard) || model == 152 || model == 154) {
        offerOnly(Series600);
    } else if (model == 150) {
        offerOnly(Corvex);
    } else if (model == 144 || model == 155) {
        offerOnly(Bellagon);
    } else if (model == 153 || model == 157 || model == 168 || model == 165) {
        for (int panel = 0; panel < PanelCount; ++panel)
            if (panel != Pellion)
                (this->*withdraw[panel])();
        askCapability(kASICCameraCapability);
        askCapability(kProximityCapability);
        offerPanel(entries[Pellion]);
    } else if (model == 167) {
        offerOnly(Beamora);
    } else if (model == 169) {
        offerOnly(PanelCount);
        offerPanel(m_actions->tableAction());
    } else if (model == 159) {
        disableViewItems();
    } else {
        offerOnly(PanelCount);
    }
}

void CZBDiagWorkbench::updateToolsMenu()
{
    if (!hasPresentBoardAndService()) {
        for (QAction* action : {m_actions->traceAction(), m_actions->sendCommandAction(), m_actions->PnPEnumAction(),
                                m_actions->switchSettingTestAction()})
            action->setEnabled(false);
        return;
    }
    m_actions->traceAction()->setEnabled(true);
    m_actions->sendCommandAction()->setEnabled(true);
    const bool usb = m_sdkBoardSettings->ZBSDKGetBoardIsUSB(m_activeBoard);
    m_actions->portSettingsAction()->setEnabled(!usb);
    m_actions->PnPEnumAction()->setEnabled(!usb);

    const unsigned char model = m_sdkBoardSettings->ZBSDKGetBoardModelNumber(m_activeBoard);
    // Every board but a touch frame of model 159 may use the advanced settings, also after one.
    m_actions->advancedBoardSettingsAction()->setEnabled(model != 159);
    if (model >= 140) {
        m_actions->switchSettingTestAction()->setEnabled(false);
        if (model == 159) {
            m_actions->sendCommandAction()->setEnabled(false);
            m_actions->traceAction()->setEnabled(false);
        }
    } else {
        m_actions->switchSettingTestAction()->setEnabled((model & 0x40) == 0);
    }
}

bool CZBDiagWorkbench::followEntry(QAction* viewAction, QWidget* panel)
{
    const bool shown = viewAction->isChecked();
    panel->setVisible(shown);
    return shown;
}

void CZBDiagWorkbench::displayQuintrelWidget()
{
    if (followEntry(m_actions->quintrelAction(), m_quintrelWidget))
        setProcessedData();
}

void CZBDiagWorkbench::displayKaviobarWidget()
{
    if (!m_actions->KaviobarAction()->isChecked()) {
        m_kaviobarWidget->hide();
        return;
    }
    QMessageBox warning(QMessageBox::Warning, tr("WARNING"),
                        tr("Use of the Kavio diagnostic tools could render your system inoperable."), QMessageBox::Ok);
    warning.setInformativeText(
        tr("Please contact ZENTA Technical Support before you attempt to use the Kavio diagnostic tools."));
    warning.exec();
    m_kaviobarWidget->show();
}

void CZBDiagWorkbench::displayRT920barWidget()
{
    followEntry(m_actions->RT920barAction(), m_rt920barWidget);
}

void CZBDiagWorkbench::displaySeries600Widget()
{
    if (followEntry(m_actions->series600Action(), m_series600Widget))
        askCapability(kVelkaStepCapability);
}

void CZBDiagWorkbench::displayCorvexWidget()
{
    followEntry(m_actions->corvexAction(), m_corvexWidget);
}

void CZBDiagWorkbench::displayBellagonWidget()
{
    followEntry(m_actions->bellagonAction(), m_bellagonWidget);
}

void CZBDiagWorkbench::displayPellionWidget()
{
    if (followEntry(m_actions->pellionAction(), m_pellionWidget)) {
        askCapability(kASICCameraCapability);
        askCapability(kProximityCapability);
    }
}

void CZBDiagWorkbench::displayBeamoraWidget()
{
    followEntry(m_actions->beamoraAction(), m_beamoraWidget);
}

void CZBDiagWorkbench::enableDangerousBtn()
{
    if (m_actions->KaviobarAction()->isChecked()) {
        m_kaviobarWidget->systemTypeBtn()->setEnabled(true);
        m_kaviobarWidget->enumerationBtn()->setEnabled(true);
    }
    if (m_actions->corvexAction()->isChecked())
        m_corvexWidget->CorvexExposureBtn()->setEnabled(true);
}

void CZBDiagWorkbench::enableAllDialogs()
{
    for (QAction* action : {m_actions->quintrelAction(), m_actions->KaviobarAction(), m_actions->RT920barAction(),
                            m_actions->series600Action(), m_actions->corvexAction(), m_actions->bellagonAction(),
                            m_actions->pellionAction(), m_actions->beamoraAction(), m_actions->portSettingsAction()})
        action->setEnabled(true);
}

void CZBDiagWorkbench::OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value)
{
    if (board != m_activeBoard)
        return;
    switch (static_cast<int>(capability)) {
    case kVelkaStepCapability:
        if (value != 1) {
            m_series600Widget->EnableVelkaStep(false);
        } else {
            const unsigned char model = m_sdkBoardSettings->ZBSDKGetBoardModelNumber(m_activeBoard);
            if (model == 152)
                m_series600Widget->EnableVelkaStep(false);
            else if (model == 154)
                m_series600Widget->EnableVelkaStep(true);
        }
        break;
    case kASICCameraCapability:
        m_asicCamera = value == 1;
        break;
    case kProximityCapability:
        m_proximitySensing = value == 1;
        m_pellionWidget->setProximityTestBtnEnabled(m_proximitySensing);
        break;
    default:
        break;
    }
}
