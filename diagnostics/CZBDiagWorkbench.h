#pragma once
// The diagnostics program's central object: owns the five SDK wrappers and the SDK event sink,
// the action catalogue, the bars and the central widget (board table, eight model panels, log
// view and its find bar); keeps the records of the boards the service reports present, watches
// the connection and hands every incoming service message to the SDK's dispatch.
//
// Threads: GUI thread only. The sink reaches processMessage() and updateWorkbench() through
// queued connections, so every board-list change and every handler call happens here.

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPrinter>

#include "CAtlString.h"
#include "CBoardToolsLauncher.h"
#include "ZBSDKEnums.h"
#include "ZBSDKTypes.h"

class QAction;
class QGridLayout;
class QMenu;
class QMenuBar;
class QPageSetupDialog;
class QStatusBar;
class QTextEdit;
class QToolBar;
class QWidget;

class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class CZBSDK2Diag;
class CZBSDK2Test;
class CZBSDKWnd;
class CZBSDK2AllHandlerImp;
class CZBDiagActions;
class CZBDiagUtils;
class CZBDiagBoardProperty;
class CZBSettingWidget;
class CZBQuintrelWidget;
class CZBKaviobarWidget;
class CZBRT920barWidget;
class CZBSeries600Widget;
class CZBCorvexWidget;
class CZBBellagonWidget;
class CZBPellionWidget;
class CZBBeamoraWidget;
class TextEditFindWidget;

class CZBDiagWorkbench : public QObject {
    Q_OBJECT

public:
    // mainWindow: parent of the workbench's widgets and dialogs; not owned, outlives the
    // workbench. Builds the SDK objects, the sink and the central widget, attaches the main
    // window's native window to the service.
    explicit CZBDiagWorkbench(QWidget* mainWindow);
    ~CZBDiagWorkbench() override;
    CZBDiagWorkbench(const CZBDiagWorkbench&) = delete;
    CZBDiagWorkbench& operator=(const CZBDiagWorkbench&) = delete;

    // Statuses 0, 2, 5, 6, 7, 9, 11 and 13 count as a present board.
    static bool isBoardPresent(ZB_BOARD_STATUS status);

    QWidget* mainWindow() const { return m_mainWindow; }
    QMenuBar* diagMenuBar() const { return m_menuBar; }
    QMenu* viewMenu() const { return m_viewMenu; }
    QMenu* toolsMenu() const { return m_toolsMenu; }
    QMenu* messagesMenu() const { return m_messagesMenu; }
    // The printer the log is printed on (screen resolution).
    QPrinter* printer() { return &m_printer; }
    QToolBar* diagToolBar() const { return m_toolBar; }
    QStatusBar* diagStatusBar() const { return m_statusBar; }
    QWidget* centralWidget() const { return m_centralWidget; }
    QTextEdit* logEditor() const { return m_logEditor; }
    TextEditFindWidget* findWidget() const { return m_findWidget; }
    CZBDiagActions* diagActions() const { return m_actions; }
    CZBDiagUtils* diagUtils() const { return m_utils; }
    CZBSettingWidget* settingWidget() const { return m_settingWidget; }

    CZBSDK2* ZBSDK2() const { return m_sdk; }
    CZBSDK2Advanced* ZBSDK2Advanced() const { return m_sdkAdvanced; }
    CZBSDK2BoardSettings* ZBSDK2BoardSettings() const { return m_sdkBoardSettings; }
    CZBSDK2Diag* ZBSDK2Diag() const { return m_sdkDiag; }
    CZBSDK2Test* ZBSDK2Test() const { return m_sdkTest; }
    // The event sink, for connecting to its signals.
    QObject* ZBSDK2HandlerImp() const;

    CZBQuintrelWidget* quintrelWidget() const { return m_quintrelWidget; }
    CZBKaviobarWidget* kaviobarWidget() const { return m_kaviobarWidget; }
    CZBRT920barWidget* rt920barWidget() const { return m_rt920barWidget; }
    CZBSeries600Widget* series600Widget() const { return m_series600Widget; }
    CZBCorvexWidget* corvexWidget() const { return m_corvexWidget; }
    CZBBellagonWidget* bellagonWidget() const { return m_bellagonWidget; }
    CZBPellionWidget* pellionWidget() const { return m_pellionWidget; }
    CZBBeamoraWidget* beamoraWidget() const { return m_beamoraWidget; }

    int getActiveBoardNumber() const { return m_activeBoard; }
    // Set by the board table when the user chooses a board: stores it and asks the service for
    // its capability 0 (answered later through OnBoardCapabilities).
    void setActiveBoardNumber(int board);
    // Called by the board table after setActiveBoardNumber and whenever the shown status
    // changes: updateViewMenu(), then updateToolsMenu().
    void updateMenuBar();
    // Offers the panel that fits the active board's family and withdraws the others; without a
    // present board or a connection withdraws all and disables the tool bar's Trace.
    void updateViewMenu();
    // Enables the Tools entries the active board supports; without a present board or a
    // connection disables Trace, Send Command, PnP Enumerate and Switch Setting Test.
    void updateToolsMenu();
    // Withdraws all eight panels, in grid order.
    void disableViewItems();
    // A copy of the list; the records stay the workbench's and are valid until the next
    // boardListChanged().
    QList<CZBDiagBoardProperty*> getConnectedBoardPropertyList() const { return m_boards; }
    int boardCount() const { return m_boardCount; }
    int presentBoardCount() const { return m_presentBoards; }
    // The advanced SDK's connection state.
    bool isServiceRunning() const;
    // The state last acted upon.
    bool isServiceConnected() const { return m_serviceConnected; }
    // The stored trace mask.
    unsigned int traceFlag() const { return m_traceFlags; }
    // Sends flags to the service while connected; the stored mask stays as it is.
    void setTraceFlags(unsigned int flags);
    // Whether the Messages menu's processed-data entry is checked.
    bool isProcessedData() const;
    // Checks the entry when unchecked, adds 0x4 to the stored mask and sends it unless logging is
    // stopped; else nothing.
    void setProcessedData();
    // Unchecks the entry when checked, removes 0x4 from the stored mask and sends it unless
    // logging is stopped; else nothing.
    void clearProcessedData();
    int lastPenTool() const { return m_lastPenTool; }
    // Follows a connection just found: the logging entry, the tool bar's button and the Show
    // entries whose bits the stored mask holds (the others keep their check).
    void setMessagesMenu();
    // Reads the three message-menu options from the program's settings (false when absent).
    void readSettings();

    int getCameraSysType() const { return m_cameraSysType; }
    void setCameraSysType(int type) { m_cameraSysType = type; }
    // The active board's last answers for capabilities 2 (ASIC camera) and 3 (proximity).
    bool isASICCamera() const { return m_asicCamera; }
    bool isProximitySensing() const { return m_proximitySensing; }

    // Called by the main window every 500 ms: notices a lost service while it still counts as
    // connected and empties the board list.
    void checkZBService();

Q_SIGNALS:
    // The present boards are the same; their records were read again.
    void boardStatusChanged();
    // Records were added or removed, or the list was rebuilt or cleared.
    void boardListChanged();

public Q_SLOTS:
    // Dispatches every queued service message to the sink in this thread.
    void processMessage();
    // Updates the records in place while the service's board count is unchanged, else
    // rebuilds them; empties them while not connected.
    void retrieveAllBoardsProperty();
    // Follows the SDK's connection state, then reads the board list.
    void updateWorkbench();
    // Asks the service which pen-tray tool is lifted and switches the tool-bar indicators.
    void setPenIndicator(int pointerId, ZBSDK_PEN_TRAY_TOOL tool);
    // A capability the service reports; only the active board's count. 0 decides the 350-series
    // panel's dual calibration, 2 the ASIC-camera flag, 3 the large camera-board panel's
    // proximity test.
    void OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value);
    // Opens a new contact trace window of the active board, full screen; it deletes itself on close.
    void launchTrace();

    // Show or hide a panel as its View entry's check state says. The camera-board bar is shown
    // only after a warning box; the display tool bar keeps processed data on while shown; the
    // 350-series and large camera-board panels ask for their capabilities when shown.
    void displayQuintrelWidget();
    void displayKaviobarWidget();
    void displayRT920barWidget();
    void displaySeries600Widget();
    void displayCorvexWidget();
    void displayBellagonWidget();
    void displayPellionWidget();
    void displayBeamoraWidget();
    // Hidden shortcut "Ctrl+Shift+F": enables the camera-board bar's system type and enumeration
    // buttons while it is shown, and the two-camera panel's exposure button while that is shown.
    void enableDangerousBtn();
    // Hidden shortcut "Ctrl+Shift+J": enables the eight panel entries and Port Settings whatever
    // the active board; the next updateViewMenu() withdraws the ones that do not fit.
    void enableAllDialogs();

    // Logging as a whole: stopped sends 0 and keeps the mask; started sends the mask with 0x1.
    void stopLogging();
    // Each sets or clears its bit of the stored mask as its entry is checked and sends the mask
    // unless logging is stopped. Processed data stays on while the display tool bar is shown.
    void showVerbose();
    void showProcessedData();
    void showRawData();
    void showXYData();
    void showDebug();
    void showSDK();
    void showFileInfo();
    // Reads the options again; an entry switched on goes just above Clear Log, one switched off
    // leaves the menu, its bit cleared first when it was checked (and sent unless logging is
    // stopped).
    void resetMessageMenu();

    // The bars follow their View entries.
    void displayToolbar();
    void displayStatusbar();

    // Service: start or stop the board service, then pause (1000 and 2000 ms).
    void startZBService();
    void stopZBService();

    // Log: the main window copies the service's log to the chosen file; the service empties
    // its log and the view is cleared; page set-up and printing of the view.
    void saveLogFileAs();
    void clearLogFile();
    void setupPrintPage();
    void printLogFile();

    // Report (all four sections): written to a chosen file, which later views and mails use;
    // viewed in the browser; mailed with the scripts of the drivers folder's "bin".
    void saveAsReport();
    void viewReport();
    void sendReport();

    // Tools and help.
    void launchAdvancedBoardSettingsDlg();
    // After a warning answered OK, a modeless raw-command dialog.
    void launchSendCommandDlg();
    void enumeratePnP();
    void testSwitchSetting();
    void launchOptionsDlg();
    void launchHelpHTML();
    void launchAboutBox();

private:
    // The trace bit of processed-data messages.
    static constexpr unsigned int kProcessedDataFlag = 0x4;

    // The capabilities asked for: 0 drives the 350-series panel's orientation step, 2 the ASIC
    // camera flag, 3 the large camera-board panel's proximity test.
    static constexpr int kVelkaStepCapability = 0;
    static constexpr int kASICCameraCapability = 2;
    static constexpr int kProximityCapability = 3;

    void init();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createSignalSlot();
    // Sets or clears bit in the stored mask as entry is checked; sends unless logging is stopped.
    void showKind(QAction* entry, unsigned int bit);
    // Sends the stored mask unless logging is stopped.
    void sendMaskWhileLogging();
    // One option read again: stores a change and puts entry in or out of the Messages menu.
    void resetMenuOption(bool& option, bool now, QAction* entry, unsigned int bit);
    // The logging entry, the tool bar's button and the stopped flag for running or stopped.
    void showLoggingState(bool running);
    // The proposed name of a save dialog; in the home folder when its own folder is missing.
    static QString proposedSaveName(const QString& path);
    // Withdrawing a panel: hide it and uncheck its entry when checked, then disable the entry.
    // Offering: enable the entry unless it is checked.
    static void withdrawPanel(QAction* viewAction, QWidget* panel);
    static void offerPanel(QAction* viewAction);
    void disableQuintrelWidget();
    void disableKaviobarWidget();
    void disableRT920barWidget();
    void disableSeries600Widget();
    void disableCorvexWidget();
    void disableBellagonWidget();
    void disablePellionWidget();
    void disableBeamoraWidget();
    // Shows the panel while its entry is checked, hides it otherwise; whether it is now shown.
    static bool followEntry(QAction* viewAction, QWidget* panel);
    void askCapability(int capability);
    bool hasPresentBoardAndService() const;
    void createCentralWidget();
    void clearBoardRecords();
    void setServiceActions(bool connected);
    // The indicator action of a tool 1 to 5; null otherwise.
    QAction* penIndicator(int tool) const;
    QIcon penOnIcon(int tool) const;
    QIcon penOffIcon(int tool) const;

    QWidget* m_mainWindow;
    CZBDiagActions* m_actions = nullptr;
    CZBDiagUtils* m_utils = nullptr;
    CZBSettingWidget* m_settingWidget = nullptr;
    CZBQuintrelWidget* m_quintrelWidget = nullptr;
    CZBKaviobarWidget* m_kaviobarWidget = nullptr;
    CZBRT920barWidget* m_rt920barWidget = nullptr;
    CZBSeries600Widget* m_series600Widget = nullptr;
    CZBCorvexWidget* m_corvexWidget = nullptr;
    CZBBellagonWidget* m_bellagonWidget = nullptr;
    CZBPellionWidget* m_pellionWidget = nullptr;
    CZBBeamoraWidget* m_beamoraWidget = nullptr;
    CZBSDK2* m_sdk = nullptr;
    CZBSDK2Advanced* m_sdkAdvanced = nullptr;
    CZBSDK2BoardSettings* m_sdkBoardSettings = nullptr;
    CZBSDK2Diag* m_sdkDiag = nullptr;
    CZBSDK2Test* m_sdkTest = nullptr;
    CZBSDK2AllHandlerImp* m_sink = nullptr;
    QList<CZBDiagBoardProperty*> m_boards;
    QList<ZB_BOARD_STATUS> m_boardStatuses;
    CBoardToolsLauncher m_launcher;
    CZBSDKWnd* m_sdkWindow = nullptr;
    bool m_showSDKItem = false;
    bool m_showDebugItem = false;
    bool m_showFileInfoItem = false;
    int m_boardCount = 0;
    int m_presentBoards = 0;
    int m_activeBoard = 0;
    unsigned int m_traceFlags = 0;
    bool m_serviceConnected = false;
    bool m_loggingStopped = false;
    CAtlString m_reportPath;
    int m_lastPenTool = 0;
    int m_cameraSysType = 4;
    bool m_asicCamera = false;
    bool m_proximitySensing = false;
    QStatusBar* m_statusBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    TextEditFindWidget* m_findWidget = nullptr;
    QTextEdit* m_logEditor = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QMenu* m_messagesMenu = nullptr;
    QWidget* m_centralWidget = nullptr;
    QGridLayout* m_grid = nullptr;
    QIcon m_eraserOnIcon;
    QIcon m_penBlackIcon;
    QIcon m_penBlueIcon;
    QIcon m_penRedIcon;
    QIcon m_penGreenIcon;
    QIcon m_eraserOffIcon;
    QIcon m_penOffIcon;
    QIcon m_stopIcon;
    QIcon m_startIcon;
    QPageSetupDialog* m_pageSetupDialog = nullptr;
    QPrinter m_printer;
};
