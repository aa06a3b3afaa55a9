#include "CZBDiagActions.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QWidget>

#include "Artwork.h"
#include "CZBDiagWorkbench.h"

CZBDiagActions::CZBDiagActions(CZBDiagWorkbench* workbench)
    : QObject(nullptr), m_workbench(workbench), m_mainWindow(workbench->mainWindow())
{
    createFileActions();
    createEditActions();
    createViewActions();
    createMessagesActions();
    createServiceActions();
    createReportActions();
    createToolsActions();
    createHelpActions();
    createToolbarActions();
    m_toolbarCopyAction->setEnabled(false);
}

// The actions and groups are the main window's.
CZBDiagActions::~CZBDiagActions() = default;

QActionGroup* CZBDiagActions::newGroup(bool exclusive)
{
    auto* group = new QActionGroup(m_mainWindow);
    group->setExclusive(exclusive);
    return group;
}

QAction* CZBDiagActions::newAction(const char* text, const char* tip, const char* shortcut, bool checkable,
                                   QActionGroup* group)
{
    auto* action = new QAction(tr(text), m_mainWindow);
    if (tip)
        action->setStatusTip(tr(tip));
    if (shortcut)
        action->setShortcut(QKeySequence(tr(shortcut)));
    if (checkable)
        action->setCheckable(true);
    if (group)
        group->addAction(action);
    return action;
}

QAction* CZBDiagActions::newToolbarAction(const char* picture, const char* text, const char* tip)
{
    QAction* action = picture ? new QAction(artwork::Icon(QString::fromLatin1(picture)), tr(text), m_mainWindow)
                              : new QAction(tr(text), m_mainWindow);
    action->setStatusTip(tr(tip));
    return action;
}

void CZBDiagActions::createFileActions()
{
    m_fileGroup = newGroup(true);
    m_saveAsAction = newAction(QT_TR_NOOP("Save as..."), QT_TR_NOOP("Save the active document with a new name"),
                               nullptr, false, m_fileGroup);
    m_printAction = newAction(QT_TR_NOOP("Print..."), QT_TR_NOOP("Print the active document"), QT_TR_NOOP("Ctrl+P"),
                              false, m_fileGroup);
    m_printSetupAction = newAction(QT_TR_NOOP("Page Setup..."), QT_TR_NOOP("Change the printer and printing options"),
                                   nullptr, false, m_fileGroup);
    m_exitAction = newAction(QT_TR_NOOP("Exit"), QT_TR_NOOP("Quit the application"), nullptr, false, m_fileGroup);
}

void CZBDiagActions::createEditActions()
{
    m_editGroup = newGroup(true);
    m_copyAction = newAction(QT_TR_NOOP("Copy"), QT_TR_NOOP("Copy the selection and put it on the Clipboard"),
                             QT_TR_NOOP("Ctrl+C"), false, m_editGroup);
    m_copyAction->setEnabled(false);
    m_findAction = newAction(QT_TR_NOOP("Find"), nullptr, QT_TR_NOOP("Ctrl+F"), false, m_editGroup);
    m_findNextAction = newAction(QT_TR_NOOP("Find Next"), nullptr, QT_TR_NOOP("F3"), false, m_editGroup);
    m_findPreviousAction = newAction(QT_TR_NOOP("Find Previous"), nullptr, QT_TR_NOOP("Shift+F3"), false, m_editGroup);
}

void CZBDiagActions::createViewActions()
{
    m_viewGroup = newGroup(false);
    m_toolbarAction = newAction(QT_TR_NOOP("ToolBar"), QT_TR_NOOP("Show or hide the toolbar"), nullptr, true,
                                m_viewGroup);
    m_statusbarAction = newAction(QT_TR_NOOP("Status Bar"), QT_TR_NOOP("Show or hide the status bar"), nullptr, true,
                                  m_viewGroup);
    m_quintrelAction = newAction(QT_TR_NOOP("Tunewell Bar"), QT_TR_NOOP("Show or hide the Tunewell toolbar"), nullptr,
                                 true, m_viewGroup);
    m_KaviobarAction = newAction(QT_TR_NOOP("Kavio Bar"), QT_TR_NOOP("Show or hide the bar for Kavio technology"),
                                 nullptr, true, m_viewGroup);
    m_RT920barAction = newAction(QT_TR_NOOP("RT920 Bar"), QT_TR_NOOP("Show or hide the toolbar for RT920"), nullptr,
                                 true, m_viewGroup);
    m_series600Action = newAction(QT_TR_NOOP("350 Series Setup"), QT_TR_NOOP("Show or hide the ZB6 toolbar"), nullptr,
                                  true, m_viewGroup);
    m_corvexAction = newAction(QT_TR_NOOP("W510 Bar"), QT_TR_NOOP("Show or hide the W510 toolbar"), nullptr, true,
                               m_viewGroup);
    m_bellagonAction = newAction(QT_TR_NOOP("QC11 Bar"), QT_TR_NOOP("Show or hide the QC11 toolbar"), nullptr, true,
                                 m_viewGroup);
    m_pellionAction = newAction(QT_TR_NOOP("ZBX520/ZBID4230i Bar"),
                                QT_TR_NOOP("Show or hide the ZBX520/ZBID4230i toolbar"), nullptr, true, m_viewGroup);
    m_beamoraAction = newAction(QT_TR_NOOP("Beamora Bar"), QT_TR_NOOP("Show or hide the Beamora toolbar"), nullptr,
                                true, m_viewGroup);
    m_tableAction = newAction(QT_TR_NOOP("ZENTA Table ST617i Bar"),
                              QT_TR_NOOP("Show or hide the ZENTA Table ST617i toolbar"), nullptr, true, m_viewGroup);
}

void CZBDiagActions::createMessagesActions()
{
    m_messagesGroup = newGroup(false);
    m_stopLoggingAction = newAction(QT_TR_NOOP("Stop Logging"), QT_TR_NOOP("Starts/stops logging messages"), nullptr,
                                    false, m_messagesGroup);
    m_verboseAction = newAction(QT_TR_NOOP("Show Verbose"), QT_TR_NOOP("Show verbose messages"), nullptr, true,
                                m_messagesGroup);
    m_processedDataAction = newAction(QT_TR_NOOP("Show Processed Data"), QT_TR_NOOP("Show processed data messages"),
                                      nullptr, true, m_messagesGroup);
    m_rawDataAction = newAction(QT_TR_NOOP("Show Raw Data"), QT_TR_NOOP("Show raw data messages"), nullptr, true,
                                m_messagesGroup);
    m_xyDataAction = newAction(QT_TR_NOOP("Show XY Data"), QT_TR_NOOP("Show XY data messages"), nullptr, true,
                               m_messagesGroup);
    m_debugAction = newAction(QT_TR_NOOP("Show Debug"), QT_TR_NOOP("Show debug messages"), nullptr, true,
                              m_messagesGroup);
    m_sdkAction = newAction(QT_TR_NOOP("Show SDK"), QT_TR_NOOP("Show board SDK message"), nullptr, true,
                            m_messagesGroup);
    m_fileInfoAction = newAction(QT_TR_NOOP("Show File Info"), QT_TR_NOOP("Show file information in the messages"),
                                 nullptr, true, m_messagesGroup);
    m_separatorBeforeClearLogAction = new QAction(m_mainWindow);
    m_separatorBeforeClearLogAction->setSeparator(true);
    m_clearLogAction = newAction(QT_TR_NOOP("Clear Log"), QT_TR_NOOP("Clears the message log"), nullptr, false,
                                 m_messagesGroup);
}

void CZBDiagActions::createServiceActions()
{
    m_serviceGroup = newGroup(true);
    m_startAction = newAction(QT_TR_NOOP("Start"), QT_TR_NOOP("Start ZENTA Board Service"), nullptr, false,
                              m_serviceGroup);
    m_stopAction = newAction(QT_TR_NOOP("Stop"), QT_TR_NOOP("Stop ZENTA Board Service"), nullptr, false,
                             m_serviceGroup);
}

void CZBDiagActions::createReportActions()
{
    m_reportGroup = newGroup(true);
    m_saveAsReportAction = newAction(QT_TR_NOOP("Save As..."), QT_TR_NOOP("Save the current report with a new name"),
                                     nullptr, false, m_reportGroup);
    m_viewReportAction = newAction(QT_TR_NOOP("View..."), QT_TR_NOOP("View the active report with default browser"),
                                   nullptr, false, m_reportGroup);
    m_sendReportAction = newAction(QT_TR_NOOP("Send..."), QT_TR_NOOP("Send the active report with default Mail tool"),
                                   nullptr, false, m_reportGroup);
}

void CZBDiagActions::createToolsActions()
{
    m_toolsGroup = newGroup(false);
    m_advancedBoardSettingsAction =
        newAction(QT_TR_NOOP("Advanced Board Settings..."), QT_TR_NOOP("Dialog box to change advanced hardware settings"),
                  QT_TR_NOOP("Ctrl+Shift+Alt+A"), false, m_toolsGroup);
    m_traceAction = newAction(QT_TR_NOOP("Trace..."),
                              QT_TR_NOOP("Open window that traces interactive whiteboard contacts"), nullptr, false,
                              m_toolsGroup);
    m_sendCommandAction = newAction(QT_TR_NOOP("Send Command..."),
                                    QT_TR_NOOP("Dialog box to send commands directly to the hardware"), nullptr, false,
                                    m_toolsGroup);
    m_PnPEnumAction = newAction(QT_TR_NOOP("PnP Enumerate"),
                                QT_TR_NOOP("Enumerate the open port with plug-and-play protocal"), nullptr, false,
                                m_toolsGroup);
    m_switchSettingTestAction = newAction(QT_TR_NOOP("Switch Setting Test"),
                                          QT_TR_NOOP("Report the size the DIP switches are set for"), nullptr, false,
                                          m_toolsGroup);
    m_optionsAction = newAction(QT_TR_NOOP("Options..."), QT_TR_NOOP("Change application settings"),
                                QT_TR_NOOP("Ctrl+O"), false, m_toolsGroup);
    m_portSettingsAction = newAction(QT_TR_NOOP("Port Settings..."), QT_TR_NOOP("Dialog box to change port settings"),
                                     nullptr, false, m_toolsGroup);
}

void CZBDiagActions::createHelpActions()
{
    m_helpGroup = newGroup(true);
    m_helpTopicAction = newAction(QT_TR_NOOP("Contents..."),
                                  QT_TR_NOOP("Launch the help web page with default browser"), nullptr, false,
                                  m_helpGroup);
    m_aboutAction = newAction(QT_TR_NOOP("About ZBDiagnostics..."),
                              QT_TR_NOOP("Display program information, version number and copyright"), nullptr, false,
                              m_helpGroup);
}

void CZBDiagActions::createToolbarActions()
{
    m_toolbarCopyAction = newToolbarAction(":/imgs/copy.png", QT_TR_NOOP("Copy"),
                                           QT_TR_NOOP("Copy the selection and put it on the Clipboard"));
    m_toolbarPrintAction =
        newToolbarAction(":/imgs/printer.png", QT_TR_NOOP("Print"), QT_TR_NOOP("Print the active document"));
    m_toolbarStartStopAction = newToolbarAction(":/imgs/stop.png", QT_TR_NOOP("Start/Stop logging"),
                                                QT_TR_NOOP("Starts/stops logging messages"));
    m_toolbarStartStopAction->setCheckable(false);
    m_toolbarClearLogAction =
        newToolbarAction(":/imgs/clear.png", QT_TR_NOOP("Clear Log (Del)"), QT_TR_NOOP("Clears the message log"));
    m_toolbarTraceAction = newToolbarAction(":/imgs/trace.png", QT_TR_NOOP("Trace"),
                                            QT_TR_NOOP("Open window that traces interactive whiteboard contacts"));
    m_toolbarReportAction = newToolbarAction(":/imgs/report.png", QT_TR_NOOP("Report"),
                                             QT_TR_NOOP("View the active report with default browser"));
    m_toolbarEraserAction = newToolbarAction(nullptr, QT_TR_NOOP("Eraser Indicator"), QT_TR_NOOP("Eraser Indicator"));
    m_toolbarBlackPenAction =
        newToolbarAction(nullptr, QT_TR_NOOP("Black Pen Indicator"), QT_TR_NOOP("Black Pen Indicator"));
    m_toolbarBluePenAction =
        newToolbarAction(nullptr, QT_TR_NOOP("Blue Pen Indicator"), QT_TR_NOOP("Blue Pen Indicator"));
    m_toolbarRedPenAction = newToolbarAction(nullptr, QT_TR_NOOP("Red Pen Indicator"), QT_TR_NOOP("Red Pen Indicator"));
    m_toolbarGreenPenAction =
        newToolbarAction(nullptr, QT_TR_NOOP("Green Pen Indicator"), QT_TR_NOOP("Green Pen Indicator"));
    for (QAction* indicator : {m_toolbarEraserAction, m_toolbarBlackPenAction, m_toolbarBluePenAction,
                               m_toolbarRedPenAction, m_toolbarGreenPenAction})
        indicator->setCheckable(false);
}
