#pragma once
// The diagnostics program's action catalogue: one QAction per menu and tool-bar command, with
// its text, status tip, shortcut, icon, checkable flag and group. The catalogue holds no
// behaviour; the workbench places, wires, enables, checks, retitles and re-icons the actions.
//
// Ownership: every action and group is created with the workbench's main window as Qt parent
// and goes with it; the catalogue itself has no parent, deletes none of them and is deleted by
// the workbench.
//
// Threads: GUI thread only.

#include <QObject>

class QAction;
class QActionGroup;
class CZBDiagWorkbench;

class CZBDiagActions : public QObject {
    Q_OBJECT

public:
    // Builds the groups and actions in catalogue order; the workbench must already have its main
    // window. Every action starts enabled and unchecked except the two Copy actions (disabled).
    explicit CZBDiagActions(CZBDiagWorkbench* workbench);
    ~CZBDiagActions() override;
    CZBDiagActions(const CZBDiagActions&) = delete;
    CZBDiagActions& operator=(const CZBDiagActions&) = delete;

    // File group (exclusive).
    QAction* saveAsAction() const { return m_saveAsAction; }
    QAction* printAction() const { return m_printAction; }
    QAction* printSetupAction() const { return m_printSetupAction; }
    QAction* exitAction() const { return m_exitAction; }

    // Edit group (exclusive). Copy starts disabled.
    QAction* copyAction() const { return m_copyAction; }
    QAction* findAction() const { return m_findAction; }
    QAction* findNextAction() const { return m_findNextAction; }
    QAction* findPreviousAction() const { return m_findPreviousAction; }

    // View group (not exclusive), all checkable: the bars, the eight panels, the table entry
    // (in no menu).
    QAction* toolbarAction() const { return m_toolbarAction; }
    QAction* statusbarAction() const { return m_statusbarAction; }
    QAction* quintrelAction() const { return m_quintrelAction; }
    QAction* KaviobarAction() const { return m_KaviobarAction; }
    QAction* RT920barAction() const { return m_RT920barAction; }
    QAction* series600Action() const { return m_series600Action; }
    QAction* corvexAction() const { return m_corvexAction; }
    QAction* bellagonAction() const { return m_bellagonAction; }
    QAction* pellionAction() const { return m_pellionAction; }
    QAction* beamoraAction() const { return m_beamoraAction; }
    QAction* tableAction() const { return m_tableAction; }

    // Messages group (not exclusive): Stop Logging, the seven checkable Show entries, Clear Log;
    // the separator before Clear Log is in no group.
    QAction* stopLoggingAction() const { return m_stopLoggingAction; }
    QAction* verboseAction() const { return m_verboseAction; }
    QAction* processedDataAction() const { return m_processedDataAction; }
    QAction* rawDataAction() const { return m_rawDataAction; }
    QAction* xyDataAction() const { return m_xyDataAction; }
    QAction* debugAction() const { return m_debugAction; }
    QAction* sdkAction() const { return m_sdkAction; }
    QAction* fileInfoAction() const { return m_fileInfoAction; }
    QAction* separatorBeforeClearLogAction() const { return m_separatorBeforeClearLogAction; }
    QAction* clearLogAction() const { return m_clearLogAction; }

    // Service group (exclusive): Start and Stop of the board service.
    QAction* startAction() const { return m_startAction; }
    QAction* stopAction() const { return m_stopAction; }

    // Report group (exclusive).
    QAction* saveAsReportAction() const { return m_saveAsReportAction; }
    QAction* viewReportAction() const { return m_viewReportAction; }
    QAction* sendReportAction() const { return m_sendReportAction; }

    // Tools group (not exclusive); Port Settings is in no menu.
    QAction* advancedBoardSettingsAction() const { return m_advancedBoardSettingsAction; }
    QAction* traceAction() const { return m_traceAction; }
    QAction* sendCommandAction() const { return m_sendCommandAction; }
    QAction* PnPEnumAction() const { return m_PnPEnumAction; }
    QAction* switchSettingTestAction() const { return m_switchSettingTestAction; }
    QAction* optionsAction() const { return m_optionsAction; }
    QAction* portSettingsAction() const { return m_portSettingsAction; }

    // Help group (exclusive).
    QAction* helpTopicAction() const { return m_helpTopicAction; }
    QAction* aboutAction() const { return m_aboutAction; }

    // Tool-bar actions, in no group. The first six carry their icons; the copy action starts
    // disabled. The five indicators of the lifted pen-tray tool get their icons from the
    // workbench.
    QAction* toolbarCopyAction() const { return m_toolbarCopyAction; }
    QAction* toolbarPrintAction() const { return m_toolbarPrintAction; }
    QAction* toolbarStartStopAction() const { return m_toolbarStartStopAction; }
    QAction* toolbarClearLogAction() const { return m_toolbarClearLogAction; }
    QAction* toolbarTraceAction() const { return m_toolbarTraceAction; }
    QAction* toolbarReportAction() const { return m_toolbarReportAction; }
    QAction* toolbarEraserAction() const { return m_toolbarEraserAction; }
    QAction* toolbarBlackPenAction() const { return m_toolbarBlackPenAction; }
    QAction* toolbarBluePenAction() const { return m_toolbarBluePenAction; }
    QAction* toolbarRedPenAction() const { return m_toolbarRedPenAction; }
    QAction* toolbarGreenPenAction() const { return m_toolbarGreenPenAction; }

private:
    // A group owned by the main window.
    QActionGroup* newGroup(bool exclusive);
    // An action with its translated text and status tip (none when tip is null), its translated
    // shortcut (none when null), made checkable when asked, added to group when given.
    QAction* newAction(const char* text, const char* tip, const char* shortcut, bool checkable,
                       QActionGroup* group);
    // A tool-bar action with the picture as its icon (none when null), in no group.
    QAction* newToolbarAction(const char* picture, const char* text, const char* tip);

    void createFileActions();
    void createEditActions();
    void createViewActions();
    void createMessagesActions();
    void createServiceActions();
    void createReportActions();
    void createToolsActions();
    void createHelpActions();
    void createToolbarActions();

    CZBDiagWorkbench* m_workbench;
    QWidget* m_mainWindow;

    QActionGroup* m_fileGroup = nullptr;
    QActionGroup* m_editGroup = nullptr;
    QActionGroup* m_viewGroup = nullptr;
    QActionGroup* m_messagesGroup = nullptr;
    QActionGroup* m_serviceGroup = nullptr;
    QActionGroup* m_reportGroup = nullptr;
    QActionGroup* m_toolsGroup = nullptr;
    QActionGroup* m_helpGroup = nullptr;

    QAction* m_saveAsAction = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_printSetupAction = nullptr;
    QAction* m_exitAction = nullptr;

    QAction* m_copyAction = nullptr;
    QAction* m_findAction = nullptr;
    QAction* m_findNextAction = nullptr;
    QAction* m_findPreviousAction = nullptr;

    QAction* m_toolbarAction = nullptr;
    QAction* m_statusbarAction = nullptr;
    QAction* m_quintrelAction = nullptr;
    QAction* m_KaviobarAction = nullptr;
    QAction* m_RT920barAction = nullptr;
    QAction* m_series600Action = nullptr;
    QAction* m_corvexAction = nullptr;
    QAction* m_bellagonAction = nullptr;
    QAction* m_pellionAction = nullptr;
    QAction* m_beamoraAction = nullptr;
    QAction* m_tableAction = nullptr;

    QAction* m_stopLoggingAction = nullptr;
    QAction* m_verboseAction = nullptr;
    QAction* m_processedDataAction = nullptr;
    QAction* m_rawDataAction = nullptr;
    QAction* m_xyDataAction = nullptr;
    QAction* m_debugAction = nullptr;
    QAction* m_sdkAction = nullptr;
    QAction* m_fileInfoAction = nullptr;
    QAction* m_separatorBeforeClearLogAction = nullptr;
    QAction* m_clearLogAction = nullptr;

    QAction* m_startAction = nullptr;
    QAction* m_stopAction = nullptr;

    QAction* m_saveAsReportAction = nullptr;
    QAction* m_viewReportAction = nullptr;
    QAction* m_sendReportAction = nullptr;

    QAction* m_advancedBoardSettingsAction = nullptr;
    QAction* m_traceAction = nullptr;
    QAction* m_sendCommandAction = nullptr;
    QAction* m_PnPEnumAction = nullptr;
    QAction* m_switchSettingTestAction = nullptr;
    QAction* m_optionsAction = nullptr;
    QAction* m_portSettingsAction = nullptr;

    QAction* m_helpTopicAction = nullptr;
    QAction* m_aboutAction = nullptr;

    QAction* m_toolbarCopyAction = nullptr;
    QAction* m_toolbarPrintAction = nullptr;
    QAction* m_toolbarStartStopAction = nullptr;
    QAction* m_toolbarClearLogAction = nullptr;
    QAction* m_toolbarTraceAction = nullptr;
    QAction* m_toolbarReportAction = nullptr;
    QAction* m_toolbarEraserAction = nullptr;
    QAction* m_toolbarBlackPenAction = nullptr;
    QAction* m_toolbarBluePenAction = nullptr;
    QAction* m_toolbarRedPenAction = nullptr;
    QAction* m_toolbarGreenPenAction = nullptr;
};
