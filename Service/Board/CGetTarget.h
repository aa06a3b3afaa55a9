#pragma once
// Target assistance of one contact: snaps the second click of a double click onto the first and
// holds the pointer there while it stays near; holds back, and later plays back, small moves just
// after a down. Window targets are never found on this platform. No lock: used under its contact
// handler's lock. Times from the device clock.

#include <cstdint>
#include <functional>

#include "CLinkPointList.h"
#include "WinGeometry.h"

// The board's mouse-assist settings that target assistance reads at every down.
struct TargetAssistSettings {
    bool mouseAssistOn = false;
    bool doubleClickAssistOn = false;
    int doubleClickEdge = 0;
    bool debugDoubleClick = false;
    bool debugTimeElapsed = false;
    bool debugIgnoreOriginalHit = false;
};

class CGetTarget {
public:
    // Move results.
    static constexpr int kPost = 0;
    static constexpr int kHold = 1;
    static constexpr int kPostAndAskAgain = 2;
    static constexpr int kDoubleClickTarget = 7;

    typedef std::function<TargetAssistSettings(int board)> SettingsReader;

    // Reads the board's settings from the service settings.
    CGetTarget();
    // Reads them through reader (tests).
    explicit CGetTarget(SettingsReader reader);
    virtual ~CGetTarget() = default;

    void SetContactParent(int board) { m_nContactParent = board; }
    void InitVars();
    // At a contact down; may move p; returns the target type.
    int FindTarget(tagPOINT& p);
    // At every move: kPost, kHold or kPostAndAskAgain (display and unclipped replaced).
    int Move(tagPOINT& display, tagPOINT raw, tagPOINT& unclipped);
    void ContactUp();
    static void ForcePointInsideRect(const tagRECT& rect, int, int, tagPOINT& p);
    int FindOSSpecificTarget() const { return m_nTargetType; }
    bool IsMenuUp() const { return false; }
    int GetTargetType() const { return m_nTargetType; }
    int HeldPoints() const { return m_heldPoints.GetSize(); }

private:
    bool Active() const { return m_settings.mouseAssistOn || m_settings.doubleClickAssistOn; }
    tagPOINT Centre() const;

    SettingsReader m_readSettings;
    TargetAssistSettings m_settings;
    int m_nTargetType = 0;
    tagPOINT m_ptDown = {0, 0};
    uint32_t m_dwMoveTime = 0;
    uint16_t m_nDoubleClickWindow = 0;
    uint32_t m_dwLastDownTime = 0;
    tagRECT m_rcDoubleClick = {0, 0, 0, 0};
    CLinkPointList m_heldPoints;
    bool m_bHold = false;
    int m_nContactParent = 0;
};
