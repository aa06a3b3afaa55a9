#pragma once
// The board and slate lock: the service's per-board lock settings (40 the slate lock, 47 the
// board lock), the menu texts that offer them, and the two always-on-top unlock dialogs.
// Every query reads the settings from the service (blocking, up to 10 s each); nothing is cached.
// GUI thread only.

#include <memory>

class CLaunchdeckController;
class CLaunchdeckBalloons;
class CLockBoardDlg;
class CLockSkyquillDlg;
class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class QAction;

class CBoardLockController {
public:
    // The slate lock and the board lock settings.
    static constexpr int kSlateLockSetting = 40;
    static constexpr int kBoardLockSetting = 47;

    // Builds both dialogs, hidden. The wrappers and `balloons` (may be null) are not owned and
    // must outlive this.
    CBoardLockController(CLaunchdeckController* owner, CZBSDK2* sdk, CZBSDK2Advanced* advanced,
                         CZBSDK2BoardSettings* settings, CLaunchdeckBalloons* balloons = nullptr);
    ~CBoardLockController();
    CBoardLockController(const CBoardLockController&) = delete;
    CBoardLockController& operator=(const CBoardLockController&) = delete;

    // Model 64 (Skyquill) or 70 (ZENTA slate).
    static bool IsWirelessSlateModel(unsigned char model);

    // Some board has status 0.
    bool IsAnyBoardsConnected();
    // Boards of status 0 or 12, and how many of them are wireless slates.
    void GetBoardCounts(int& boards, int& slates);
    bool IsAnyZENTASlatesConnected();
    bool IsAnySkyquillsConnected();
    // A connected board reads 1 in either lock setting.
    bool IsThereAnyBoardsMuted();
    // Some connected board is locked and every locked connected board is a wireless slate.
    bool IsJustSkyquillsMuted();

    // Setting 47 of every connected board; both flags follow; unlocking hides the current balloon.
    void FindAllBoardsAndMute(bool lock);
    void FindAllBoardsAndAutoToggleMute();
    // Setting 47 of every connected slate (0 for `exceptBoard`); unlocking hides the current balloon.
    void FindAllSkyquillsAndMute(bool lock, int exceptBoard);
    // Hides or shows the dialogs for the current lock state; whether a board is locked.
    bool LaunchLockBoardDlg();

    // Setting 40: of `board` (1 to the count), else whether any connected slate has it.
    bool IsSkyquillLocked(int board);
    // Setting 40 of every connected slate: 1 when locking and not `exceptBoard`, else 0.
    void LockSkyquills(bool lock, int exceptBoard);
    void OnLockSkyquillButtonClick();
    // 3 toggles the slate lock, 4 the board lock; other commands are ignored.
    void OnLockMessage(int command);
    // Shows, hides and names the two lock entries of the tools sub-menu ("..." appended).
    void HandleBoardSkyquillMenuItems(QAction* slateAction, QAction* allAction);

    bool BoardsPresentAtStart() const { return m_boardsPresent; }
    bool AllLockedFlag() const { return m_allLocked; }
    bool SlatesLockedFlag() const { return m_slatesLocked; }
    CLockBoardDlg* BoardDialog() const { return m_boardDlg.get(); }
    CLockSkyquillDlg* SlateDialog() const { return m_slateDlg.get(); }

    CLaunchdeckController* Owner() const { return m_owner; }
    CZBSDK2* Sdk() const { return m_sdk; }
    CZBSDK2Advanced* Advanced() const { return m_advanced; }
    CZBSDK2BoardSettings* Settings() const { return m_settings; }

private:
    bool Ready() const;
    bool IsConnected(int board);
    bool IsSlate(int board);
    bool IsLocked(int board);
    void HideCurrentBalloon();

    std::unique_ptr<CLockBoardDlg> m_boardDlg;
    std::unique_ptr<CLockSkyquillDlg> m_slateDlg;
    bool m_boardsPresent = false;
    bool m_allLocked = false;
    bool m_slatesLocked = false;
    CLaunchdeckController* m_owner;
    CZBSDK2* m_sdk;
    CZBSDK2Advanced* m_advanced;
    CZBSDK2BoardSettings* m_settings;
    CLaunchdeckBalloons* m_balloons;
};
