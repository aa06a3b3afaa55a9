#pragma once
// The start center: one tray icon whose menu starts the tools and whose image follows the boards,
// the log-in starts (marker, floating toolbar, the office integration program) and the SDK and
// inter-program message handling.
//
// Threads: built, used and destroyed on the GUI thread. OnMessageReceived runs on the SDK's
// receiving thread and only emits ZBSDKProcessDataSignal (queued to the GUI thread); the
// inter-program callbacks run on the message server's thread.

#include <QAction>
#include <QBasicTimer>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CBoardLockController.h"
#include "CSystemTrayIcon.h"
#include "FirmwareVersionInfo.h"
#include "IBubbleCallback.h"
#include "IIPCServerInterface.h"
#include "ZBSDKEventHandlers.h"

class CBoardToolsLauncher;
class CCalloutBubble;
class CLaunchdeckBalloons;
class CCalloutInfo;
class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class CZBSDK2Diag;


class CLaunchdeckController : public QObject,
                              public IIPCServerInterface,
                              public IBubbleCallback,
                              public CZBSDK2EventHandler,
                              public CZBSDK2DiagEventHandler,
                              public CZBSDK2BoardSettingsEventHandler {
    Q_OBJECT
public:
    static constexpr int TRAY_MENU_DELAY = 667;

    CLaunchdeckController();
    ~CLaunchdeckController() override;

    // Starts the tool of a menu command id; unknown ids do nothing.
    void StartApplication(int id);
    // The floating-toolbar entry's text.
    void CheckHoverdeck();
    // Whether a process of this user runs the installed floating toolbar.
    bool IsHoverdeckVisible();

    // The tray image shown now: 1982, 1983 or 1984.
    int TrayImage() const { return m_trayImage; }
    // The image for these board counts.
    static int TrayImageFor(int problem, int ready, int limited);
    QMenu* TrayMenu() const { return m_trayMenu; }
    QMenu* OtherToolsMenu() const { return m_otherTools; }
    CSystemTrayIcon* TrayIcon() const { return m_trayIcon; }
    // The menu action of a command id; null when the menus hold none.
    QAction* Action(int id) const;
    bool IsMenuDelayRunning() const { return m_menuDelayTimer && m_menuDelayTimer->isActive(); }

    // SDK events (GUI thread, except OnMessageReceived).
    bool OnMessageReceived() override;
    void OnZBSDKBoardStatusChange() override;
    void OnKavioFwVersions(int board, KAVIO_TARGET target, unsigned char state, int value1, int value2) override;
    void OnBubbleNotification(int board, _ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int x, int y) override;
    void OnBellagonBatteryStatus(int board, int pencil, int status) override;
    void OnBoardMute(int board, bool muted) override;
    void OnSkyquillMute(int board, bool muted) override;
    void OnPenTrayExists(int, bool) override {}
    void OnBubbleClicked() override;

    // The slate lock on the controller (setting 40 of the connected slates).
    bool IsSkyquillLocked(int board);
    void LockSkyquills(bool lock, int exceptBoard);
    void OnLockSkyquillButtonClick();
    // The two lock entries of the tools sub-menu.
    void HandleBoardSkyquillMenuItems();
    CBoardLockController* LockController() const { return m_lockController.get(); }
    CLaunchdeckBalloons* Balloons() const { return m_balloons.get(); }

Q_SIGNALS:
    void ZBSDKProcessDataSignal();

public Q_SLOTS:
    void OnMenuTriggered(QAction* action);
    void OnUpdateOtherTools();
    void CheckTrayButtons();
    void OnIPCMessageReceived(UINT message, int* data, int count) override;
    void OnIPCMessageReceived(UINT message) override;
    void OnLockBoardMenuItemClick();
    void OnLockMessage(int command);
    void OnWelcomeCenterQueryBoardStatus();
    void OnTrayIconClicked();
    void OnTrayIconDoubleClicked();
    void OpenTrayMenu();
    void OnCheckForNewFirmware();
    void OnBubbleCloseTimer();
    void ZBSDKProcessDataSlot();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void SetupTrayIcons();
    QAction* AddAction(QMenu* menu, const QString& text, int id);
    // The limited-function balloon at the board's display rectangle.
    void DisplayLimitedFuncBubble(int board, int x, int y);
    // Starts the office integration program when the office suite is found.
    void StartOfficeIntegration();
    // Writes one line naming the program a start could not start.
    static void ReportStart(const CBoardToolsLauncher& launcher, int result);

    std::unique_ptr<CZBSDK2> m_sdk;
    std::unique_ptr<CZBSDK2Advanced> m_sdkAdvanced;
    std::unique_ptr<CZBSDK2BoardSettings> m_sdkSettings;
    bool m_boardConnected = false;
    QMenu* m_trayMenu = nullptr;
    QMenu* m_otherTools = nullptr;
    CSystemTrayIcon* m_trayIcon = nullptr;
    QAction* m_hoverdeckAction = nullptr;
    CAtlArray<QAction*> m_refreshedActions;
    QTimer* m_menuDelayTimer = nullptr;
    QAction* m_lockSkyquillAction = nullptr;
    QAction* m_lockBoardAction = nullptr;
    QBasicTimer m_startupTimer;
    std::unique_ptr<CZBSDK2Diag> m_sdkDiag;
    QTimer* m_firmwareCheckTimer = nullptr;
    // The balloons, with the balloon and firmware state behind them.
    std::unique_ptr<CLaunchdeckBalloons> m_balloons;
    std::unique_ptr<CBoardLockController> m_lockController;
    int m_problemBoards = 0;
    int m_readyBoards = 0;
    int m_limitedBoards = 0;
    UINT m_lockMessage = 0;
    UINT m_lockStateQuery = 0;
    int m_trayImage = 1983;
};
