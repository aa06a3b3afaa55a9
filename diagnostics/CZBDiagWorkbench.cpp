#include "CZBDiagWorkbench.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QShortcut>
#include <QTextDocument>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QPageSetupDialog>
#include <QPalette>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

#include "Artwork.h"
#include "AboutBoxQt.h"
#include "CAdvancedBoardSettingsDlg.h"
#include "CCmdSendDlg.h"
#include "CDiagnosticsReport.h"
#include "CDiagnosticsReportFactory.h"
#include "CMessageMenuOptWidget.h"
#include "COptionsDlg.h"
#include "SettingsStore.h"
#include "CSettingTabComponentWidget.h"
#include "CZBBeamoraWidget.h"
#include "CZBBellagonWidget.h"
#include "CZBCorvexWidget.h"
#include "CZBDiagActions.h"
#include "CZBDiagBoardProperty.h"
#include "CZBDiagTrace.h"
#include "CZBDiagTiming.h"
#include "CZBDiagUtils.h"
#include "CZentaDirectoryPath.h"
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

    readSettings();
    m_menuBar = new QMenuBar(m_mainWindow);
    createMenus();
    createToolBars();
    createStatusBar();
    createCentralWidget();
    createSignalSlot();

    m_sdkWindow = new CZBSDKWnd(m_mainWindow ? static_cast<unsigned long>(m_mainWindow->winId()) : 0);
    m_sdk->ZBSDKAttach(*m_sdkWindow, false);
    m_sdk->ZBSDKSendMouseEvents(*m_sdkWindow, static_cast<ZBSDK_MOUSE_EVENT_FLAG>(1), -1);

    connect(this, &CZBDiagWorkbench::boardStatusChanged, m_settingWidget,
            &CZBSettingWidget::updateIconForTableWidget);
    connect(this, &CZBDiagWorkbench::boardListChanged, m_settingWidget,
            &CZBSettingWidget::updateListForTableWidget);

    if (m_sdkAdvanced && m_sdkAdvanced->ZBSDKIsConnected()) {
        m_boardCount = m_sdk->ZBSDKGetBoardCount();
        m_traceFlags = m_sdkDiag->ZBSDKGetTraceFlags() | 1;
        setMessagesMenu();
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
    CDiagnosticsReportFactory::FreeReport();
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
    sendMaskWhileLogging();
}

void CZBDiagWorkbench::clearProcessedData()
{
    if (!isProcessedData())
        return;
    m_actions->processedDataAction()->setChecked(false);
    m_traceFlags &= ~kProcessedDataFlag;
    sendMaskWhileLogging();
}

void CZBDiagWorkbench::sendMaskWhileLogging()
{
    // Stopped, the service keeps 0 until logging starts again with the stored mask.
    if (!m_loggingStopped)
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
    QMenu* file = m_menuBar->addMenu(tr("&File"));
    file->addAction(m_actions->saveAsAction());
    file->addSeparator();
    for (QAction* action : {m_actions->printSetupAction(), m_actions->printAction(), m_actions->exitAction()})
        file->addAction(action);

    QMenu* edit = m_menuBar->addMenu(tr("&Edit"));
    edit->addAction(m_actions->copyAction());
    edit->addSeparator();
    for (QAction* action : {m_actions->findAction(), m_actions->findNextAction(), m_actions->findPreviousAction()})
        edit->addAction(action);

    m_viewMenu = m_menuBar->addMenu(tr("&View"));
    for (QAction* action :
         {m_actions->toolbarAction(), m_actions->statusbarAction(), m_actions->quintrelAction(),
          m_actions->KaviobarAction(), m_actions->RT920barAction(), m_actions->series600Action(),
          m_actions->corvexAction(), m_actions->bellagonAction(), m_actions->pellionAction(),
          m_actions->beamoraAction()})
        m_viewMenu->addAction(action);

    m_messagesMenu = m_menuBar->addMenu(tr("Messages"));
    m_messagesMenu->addAction(m_actions->stopLoggingAction());
    m_messagesMenu->addSeparator();
    for (QAction* action : {m_actions->verboseAction(), m_actions->processedDataAction(), m_actions->rawDataAction(),
                            m_actions->xyDataAction()})
        m_messagesMenu->addAction(action);
    if (m_showSDKItem)
        m_messagesMenu->addAction(m_actions->sdkAction());
    if (m_showDebugItem)
        m_messagesMenu->addAction(m_actions->debugAction());
    if (m_showFileInfoItem)
        m_messagesMenu->addAction(m_actions->fileInfoAction());
    m_messagesMenu->addAction(m_actions->separatorBeforeClearLogAction());
    m_messagesMenu->addAction(m_actions->clearLogAction());

    if (!CZBDiagUtils::isTethronAttached()) {
        QMenu* service = m_menuBar->addMenu(tr("&Service"));
        service->addAction(m_actions->startAction());
        service->addAction(m_actions->stopAction());
        m_serviceConnected = isServiceRunning();
        setServiceActions(m_serviceConnected);
    }

    QMenu* report = m_menuBar->addMenu(tr("Report"));
    QMenu* local = report->addMenu(tr("Local"));
    for (QAction* action :
         {m_actions->saveAsReportAction(), m_actions->viewReportAction(), m_actions->sendReportAction()})
        local->addAction(action);

    m_toolsMenu = m_menuBar->addMenu(tr("Tools"));
    m_toolsMenu->addAction(m_actions->advancedBoardSettingsAction());
    m_toolsMenu->addSeparator();
    for (QAction* action : {m_actions->traceAction(), m_actions->sendCommandAction(), m_actions->PnPEnumAction(),
                            m_actions->switchSettingTestAction()})
        m_toolsMenu->addAction(action);
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(m_actions->optionsAction());

    QMenu* help = m_menuBar->addMenu(tr("Help"));
    help->addAction(m_actions->helpTopicAction());
    help->addAction(m_actions->aboutAction());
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

void CZBDiagWorkbench::createStatusBar()
{
    m_statusBar = new QStatusBar(m_mainWindow);
    m_statusBar->showMessage(tr("Ready"), 0);
    // A menu entry's status tip clears the bar when the pointer leaves it: the idle text comes back.
    connect(m_statusBar, &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (message.isEmpty())
            m_statusBar->showMessage(tr("Ready"), 0);
    });
    m_actions->statusbarAction()->setChecked(true);
}

void CZBDiagWorkbench::createSignalSlot()
{
    using Slot = void (CZBDiagWorkbench::*)();
    const auto wire = [this](QAction* action, Slot slot) { connect(action, &QAction::triggered, this, slot); };

    connect(m_sink, SIGNAL(penStatusReceived(int, ZBSDK_PEN_TRAY_TOOL)), this,
            SLOT(setPenIndicator(int, ZBSDK_PEN_TRAY_TOOL)));
    if (m_mainWindow) {
        auto* dangerous = new QShortcut(QKeySequence(tr("Ctrl+Shift+F")), m_mainWindow, nullptr, nullptr,
                                        Qt::WindowShortcut);
        connect(dangerous, &QShortcut::activated, this, &CZBDiagWorkbench::enableDangerousBtn);
        auto* allDialogs = new QShortcut(QKeySequence(tr("Ctrl+Shift+J")), m_mainWindow, nullptr, nullptr,
                                         Qt::WindowShortcut);
        connect(allDialogs, &QShortcut::activated, this, &CZBDiagWorkbench::enableAllDialogs);
    }
    wire(m_actions->saveAsAction(), &CZBDiagWorkbench::saveLogFileAs);
    wire(m_actions->printSetupAction(), &CZBDiagWorkbench::setupPrintPage);
    wire(m_actions->printAction(), &CZBDiagWorkbench::printLogFile);
    if (m_mainWindow)
        connect(m_actions->exitAction(), &QAction::triggered, m_mainWindow, &QWidget::close);
    connect(m_actions->copyAction(), &QAction::triggered, m_logEditor, &QTextEdit::copy);
    connect(m_logEditor, &QTextEdit::copyAvailable, m_actions->copyAction(), &QAction::setEnabled);
    connect(m_actions->findAction(), &QAction::triggered, m_findWidget, &AbstractFindWidget::activate);
    connect(m_actions->findNextAction(), &QAction::triggered, m_findWidget, &AbstractFindWidget::findNext);
    connect(m_actions->findPreviousAction(), &QAction::triggered, m_findWidget, &AbstractFindWidget::findPrevious);
    connect(m_toolBar->toggleViewAction(), &QAction::triggered, m_actions->toolbarAction(), &QAction::toggle);
    wire(m_actions->toolbarAction(), &CZBDiagWorkbench::displayToolbar);
    wire(m_actions->statusbarAction(), &CZBDiagWorkbench::displayStatusbar);

    const struct {
        QAction* action;
        Slot slot;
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
        wire(panel.action, panel.slot);
    connect(m_sink, &CZBSDK2AllHandlerImp::BoardCapabilitiesReceived, this, &CZBDiagWorkbench::OnBoardCapabilities);

    const struct {
        QAction* action;
        Slot slot;
    } commands[] = {
        {m_actions->stopLoggingAction(), &CZBDiagWorkbench::stopLogging},
        {m_actions->verboseAction(), &CZBDiagWorkbench::showVerbose},
        {m_actions->processedDataAction(), &CZBDiagWorkbench::showProcessedData},
        {m_actions->rawDataAction(), &CZBDiagWorkbench::showRawData},
        {m_actions->xyDataAction(), &CZBDiagWorkbench::showXYData},
        {m_actions->debugAction(), &CZBDiagWorkbench::showDebug},
        {m_actions->sdkAction(), &CZBDiagWorkbench::showSDK},
        {m_actions->fileInfoAction(), &CZBDiagWorkbench::showFileInfo},
        {m_actions->clearLogAction(), &CZBDiagWorkbench::clearLogFile},
        {m_actions->startAction(), &CZBDiagWorkbench::startZBService},
        {m_actions->stopAction(), &CZBDiagWorkbench::stopZBService},
        {m_actions->saveAsReportAction(), &CZBDiagWorkbench::saveAsReport},
        {m_actions->viewReportAction(), &CZBDiagWorkbench::viewReport},
        {m_actions->sendReportAction(), &CZBDiagWorkbench::sendReport},
        {m_actions->advancedBoardSettingsAction(), &CZBDiagWorkbench::launchAdvancedBoardSettingsDlg},
        {m_actions->traceAction(), &CZBDiagWorkbench::launchTrace},
        {m_actions->sendCommandAction(), &CZBDiagWorkbench::launchSendCommandDlg},
        {m_actions->PnPEnumAction(), &CZBDiagWorkbench::enumeratePnP},
        {m_actions->switchSettingTestAction(), &CZBDiagWorkbench::testSwitchSetting},
        {m_actions->optionsAction(), &CZBDiagWorkbench::launchOptionsDlg},
        {m_actions->helpTopicAction(), &CZBDiagWorkbench::launchHelpHTML},
        {m_actions->aboutAction(), &CZBDiagWorkbench::launchAboutBox},
    };
    for (const auto& command : commands)
        wire(command.action, command.slot);

    connect(m_actions->toolbarCopyAction(), &QAction::triggered, m_logEditor, &QTextEdit::copy);
    connect(m_logEditor, &QTextEdit::copyAvailable, m_actions->toolbarCopyAction(), &QAction::setEnabled);
    wire(m_actions->toolbarPrintAction(), &CZBDiagWorkbench::printLogFile);
    wire(m_actions->toolbarStartStopAction(), &CZBDiagWorkbench::stopLogging);
    wire(m_actions->toolbarClearLogAction(), &CZBDiagWorkbench::clearLogFile);
    wire(m_actions->toolbarTraceAction(), &CZBDiagWorkbench::launchTrace);
    wire(m_actions->toolbarReportAction(), &CZBDiagWorkbench::viewReport);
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
            setMessagesMenu();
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
    } else if (CZBDiagBoardProperty::isLargeCameraBoardModel(model)) {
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

void CZBDiagWorkbench::launchTrace()
{
    CZBDiagTrace* trace = new CZBDiagTrace(this, nullptr);
    // The whole screen it stands on, also where no window manager makes it full screen.
    if (const QScreen* screen = QGuiApplication::screenAt(trace->pos()))
        trace->setGeometry(screen->geometry());
    trace->showFullScreen();
}

namespace workbench_commands {

// Trace bits of the Show entries.
constexpr unsigned int kLoggingFlag = 0x1;
constexpr unsigned int kVerboseFlag = 0x2;
constexpr unsigned int kRawDataFlag = 0x8;
constexpr unsigned int kDebugFlag = 0x10;
constexpr unsigned int kSDKFlag = 0x20;
constexpr unsigned int kXYDataFlag = 0x40;
constexpr unsigned int kFileInfoFlag = 0x40000000;

// Every report command asks for all four sections.
constexpr int kAllReportSections = 15;

const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";

// The support telephone numbers a packager enters in the install information; "Not available"
// when none is entered.
QString SupportTelephone()
{
    unsigned long status = 0;
    CAtlString telephone =
        GetPreferenceString(0, kInstallInformation, L"Support Telephone", CAtlString(), status, CAtlString());
    if (telephone.IsEmpty())
        return QCoreApplication::translate("CZBDiagWorkbench", "Not available");
    return CZBDiagUtils::convertAtlString2QString(telephone);
}

}  // namespace workbench_commands

void CZBDiagWorkbench::readSettings()
{
    m_showDebugItem = CMessageMenuOptWidget::readOption(CMessageMenuOptWidget::kDebugValueName);
    m_showSDKItem = CMessageMenuOptWidget::readOption(CMessageMenuOptWidget::kSDKValueName);
    m_showFileInfoItem = CMessageMenuOptWidget::readOption(CMessageMenuOptWidget::kFileInfoValueName);
}

void CZBDiagWorkbench::showLoggingState(bool running)
{
    m_actions->stopLoggingAction()->setText(running ? tr("Stop Logging") : tr("Start Logging"));
    m_actions->toolbarStartStopAction()->setIcon(running ? m_stopIcon : m_startIcon);
    m_loggingStopped = !running;
}

void CZBDiagWorkbench::setMessagesMenu()
{
    using namespace workbench_commands;
    if (m_traceFlags == 0) {
        showLoggingState(false);
        return;
    }
    showLoggingState(true);
    const struct {
        unsigned int bit;
        QAction* entry;
    } entries[] = {
        {kVerboseFlag, m_actions->verboseAction()},  {kProcessedDataFlag, m_actions->processedDataAction()},
        {kRawDataFlag, m_actions->rawDataAction()},  {kXYDataFlag, m_actions->xyDataAction()},
        {kDebugFlag, m_actions->debugAction()},      {kSDKFlag, m_actions->sdkAction()},
        {kFileInfoFlag, m_actions->fileInfoAction()},
    };
    for (const auto& entry : entries)
        if (m_traceFlags & entry.bit)
            entry.entry->setChecked(true);
}

void CZBDiagWorkbench::stopLogging()
{
    using namespace workbench_commands;
    if (m_actions->stopLoggingAction()->text() == tr("Stop Logging")) {
        showLoggingState(false);
        setTraceFlags(0);
        return;
    }
    showLoggingState(true);
    m_traceFlags |= kLoggingFlag;
    setTraceFlags(m_traceFlags);
}

void CZBDiagWorkbench::showKind(QAction* entry, unsigned int bit)
{
    if (entry->isChecked())
        m_traceFlags |= bit;
    else
        m_traceFlags &= ~bit;
    sendMaskWhileLogging();
}

void CZBDiagWorkbench::showVerbose()
{
    showKind(m_actions->verboseAction(), workbench_commands::kVerboseFlag);
}

void CZBDiagWorkbench::showProcessedData()
{
    if (m_actions->quintrelAction()->isChecked())
        setProcessedData();
    else
        showKind(m_actions->processedDataAction(), kProcessedDataFlag);
}

void CZBDiagWorkbench::showRawData()
{
    showKind(m_actions->rawDataAction(), workbench_commands::kRawDataFlag);
}

void CZBDiagWorkbench::showXYData()
{
    showKind(m_actions->xyDataAction(), workbench_commands::kXYDataFlag);
}

void CZBDiagWorkbench::showDebug()
{
    showKind(m_actions->debugAction(), workbench_commands::kDebugFlag);
}

void CZBDiagWorkbench::showSDK()
{
    showKind(m_actions->sdkAction(), workbench_commands::kSDKFlag);
}

void CZBDiagWorkbench::showFileInfo()
{
    showKind(m_actions->fileInfoAction(), workbench_commands::kFileInfoFlag);
}

void CZBDiagWorkbench::resetMenuOption(bool& option, bool now, QAction* entry, unsigned int bit)
{
    if (option == now)
        return;
    option = now;
    if (now) {
        m_messagesMenu->insertAction(m_actions->separatorBeforeClearLogAction(), entry);
        return;
    }
    if (entry->isChecked()) {
        m_traceFlags &= ~bit;
        sendMaskWhileLogging();
    }
    m_messagesMenu->removeAction(entry);
}

void CZBDiagWorkbench::resetMessageMenu()
{
    using namespace workbench_commands;
    resetMenuOption(m_showDebugItem, CMessageMenuOptWidget::readOption(CMessageMenuOptWidget::kDebugValueName),
                    m_actions->debugAction(), kDebugFlag);
    resetMenuOption(m_showSDKItem, CMessageMenuOptWidget::readOption(CMessageMenuOptWidget::kSDKValueName),
                    m_actions->sdkAction(), kSDKFlag);
    resetMenuOption(m_showFileInfoItem,
                    CMessageMenuOptWidget::readOption(CMessageMenuOptWidget::kFileInfoValueName),
                    m_actions->fileInfoAction(), kFileInfoFlag);
}

void CZBDiagWorkbench::displayToolbar()
{
    m_toolBar->setVisible(m_actions->toolbarAction()->isChecked());
}

void CZBDiagWorkbench::displayStatusbar()
{
    m_statusBar->setVisible(m_actions->statusbarAction()->isChecked());
}

void CZBDiagWorkbench::startZBService()
{
    m_launcher.StartBoardService(false);
    CZBDiagTiming::pause(CZBDiagTiming::ServiceStarted);
}

void CZBDiagWorkbench::stopZBService()
{
    m_launcher.StopBoardService(false);
    CZBDiagTiming::pause(CZBDiagTiming::ServiceStopped);
}

QString CZBDiagWorkbench::proposedSaveName(const QString& path)
{
    const QFileInfo proposed(path);
    if (proposed.dir().exists())
        return path;
    return QDir::home().filePath(proposed.fileName());
}

void CZBDiagWorkbench::saveLogFileAs()
{
    const QString name = QFileDialog::getSaveFileName(m_mainWindow, tr("Save As"),
                                                      proposedSaveName(tr("/usr/tmp/ZENTABoardserivce.log")),
                                                      tr("ZBDiag Files(*.log)"));
    if (name.isEmpty())
        return;
    bool saved = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The main window copies the log it follows.
    const bool reached = m_mainWindow && QMetaObject::invokeMethod(m_mainWindow, "saveLogFileAs", Qt::DirectConnection,
                                                                   Q_RETURN_ARG(bool, saved), Q_ARG(QString, name));
    QApplication::restoreOverrideCursor();
    if (!reached || !saved)
        QMessageBox::warning(m_mainWindow, tr("Application"), tr("Cannot save log file as %1. ").arg(name),
                             QMessageBox::Ok);
}

void CZBDiagWorkbench::clearLogFile()
{
    m_sdkDiag->ZBSDKClearLogFile();
    m_logEditor->clear();
}

void CZBDiagWorkbench::setupPrintPage()
{
    if (m_pageSetupDialog)
        m_pageSetupDialog->exec();
}

void CZBDiagWorkbench::printLogFile()
{
    QPrintDialog dialog(&m_printer, m_mainWindow);
    dialog.setWindowTitle(tr("Print Document"));
    if (dialog.exec() == QDialog::Accepted)
        m_logEditor->document()->print(&m_printer);
}

void CZBDiagWorkbench::saveAsReport()
{
    const QString name = QFileDialog::getSaveFileName(m_mainWindow, tr("Save As"),
                                                      proposedSaveName(tr("/usr/tmp/ReportLog.html")), tr("*.html"));
    if (name.isEmpty())
        return;
    m_reportPath = CZBDiagUtils::convertQString2AtlString(name);
    CDiagnosticsReportFactory::GetReport()->RunReport(m_reportPath, workbench_commands::kAllReportSections);
}

void CZBDiagWorkbench::viewReport()
{
    CDiagnosticsReportFactory::GetReport()->OpenReportInBrowser(m_reportPath, workbench_commands::kAllReportSections);
}

void CZBDiagWorkbench::sendReport()
{
    using namespace workbench_commands;
    unsigned long status = 0;
    CAtlString scripts =
        GetPreferenceString(0, kInstallInformation, L"Drivers Directory", CAtlString(), status, CAtlString());
    scripts += L"/bin";
    CDiagnosticsReportFactory::GetReport()->SendReportMail(CZentaDirectoryPath(scripts), m_reportPath,
                                                           kAllReportSections);
}

void CZBDiagWorkbench::launchAdvancedBoardSettingsDlg()
{
    // It deletes itself when closed.
    auto* dialog = new CAdvancedBoardSettingsDlg(this, m_mainWindow);
    dialog->exec();
}

void CZBDiagWorkbench::launchSendCommandDlg()
{
    const QString text = tr("WARNING\n\nUse of this function could render your system inoperable.\n\n"
                            "Please contact ZENTA Technical Support at ") +
                         workbench_commands::SupportTelephone() +
                         tr(" before you attempt to send commands.\n\n");
    QMessageBox warning(QMessageBox::Warning, tr("ZBDiagnostics"), text, QMessageBox::Cancel | QMessageBox::Ok,
                        m_mainWindow);
    if (warning.exec() != QMessageBox::Ok)
        return;
    // Modeless; it deletes itself when closed.
    auto* dialog = new CCmdSendDlg(this, m_mainWindow);
    dialog->show();
}

void CZBDiagWorkbench::enumeratePnP()
{
    m_sdkBoardSettings->ZBSDKDoPnPEnumeration(m_activeBoard);
}

void CZBDiagWorkbench::testSwitchSetting()
{
    m_sdkBoardSettings->ZBSDKReportDIPSwitches(m_activeBoard);
}

void CZBDiagWorkbench::launchOptionsDlg()
{
    // It deletes itself when closed.
    auto* dialog = new COptionsDlg(this, m_mainWindow);
    dialog->exec();
}

void CZBDiagWorkbench::launchHelpHTML()
{
    CZBDiagUtils::showHelpPage();
}

void CZBDiagWorkbench::launchAboutBox()
{
    CAboutBoxQt::LaunchAboutBox(
        m_mainWindow, tr("About ZENTA Diagnostics Application"), tr("ZENTA Diagnostics"),
        tr("Use this program to test the functionality of connected ZENTA Board interactive whiteboards."), QString());
}
