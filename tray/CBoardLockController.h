#pragma once
// Board and slate lock of the start center. Stand-in: the lock entries stay hidden and no lock is
// set; the real lock replaces these bodies. GUI thread.

class CLaunchdeckController;
class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;

class CBoardLockController {
public:
    CBoardLockController(CLaunchdeckController* owner, CZBSDK2* sdk, CZBSDK2Advanced* advanced,
                         CZBSDK2BoardSettings* settings);

    bool IsAnyBoardsConnected() { return false; }
    void GetBoardCounts(int& boards, int& slates)
    {
        boards = 0;
        slates = 0;
    }
    bool IsThereAnyBoardsMuted() { return false; }
    void FindAllBoardsAndMute(bool) {}
    void FindAllBoardsAndAutoToggleMute() {}
    // Whether a board is locked; the dialogs are not built yet.
    bool LaunchLockBoardDlg() { return false; }

    CLaunchdeckController* Owner() const { return m_owner; }
    CZBSDK2* Sdk() const { return m_sdk; }
    CZBSDK2Advanced* Advanced() const { return m_advanced; }
    CZBSDK2BoardSettings* Settings() const { return m_settings; }

private:
    CLaunchdeckController* m_owner;
    CZBSDK2* m_sdk;
    CZBSDK2Advanced* m_advanced;
    CZBSDK2BoardSettings* m_settings;
};
