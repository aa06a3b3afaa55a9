#pragma once
// One pointer of one board (pen, finger, right- or middle-click pointer) as a contact with a life:
// down, move, up, hover. Filters the raw positions, corrects them through the board into display
// coordinates and sends the contact to the X pointer through the service's shared mouse handler,
// or to the SDK registry's applications: one that captures the board's contacts, those that take
// a non-projected board's contacts, the registered window a projected contact came down on, and
// the monitoring applications.
// Every board owns three, indexed by contact id 0, 1 and 2.
//
// Threads: the board's data thread calls HandleXY, HandleHoverXY, HandleLostContact and
// CheckSpikeFilter; the router may call LoadFilterSettings and the accessors from its thread. Each
// handler's lock (m_lock) serialises its entry points. Contact downs of all handlers of all boards
// pass one at a time (m_NewContactSemaphore). The handlers that hold the mouse, the mouse-down
// count and the last click are class-wide, guarded by s_mouseLock; that lock is taken inside a
// handler's lock and never the other way round.

#include <atomic>
#include <cstdint>
#include <vector>

#include "CGetTarget.h"
#include "CPointFilter.h"
#include "CSCriticalSection.h"
#include "CSpikeFilter.h"
#include "ContactSemaphore.h"
#include "CZBSDKWnd.h"
#include "WinGeometry.h"

class CZENTABoard;
class ZBHeedraWindow;
class CAtanWithAvgFilter;
class PointerTracker;

// Maps raw 100..3996 onto 0..4096 on both axes (below 101 gives 0), kept to 16 bits.
void DoDefaultCorrection(tagPOINT raw, tagPOINT* out);

class CContactHandler {
public:
    enum ContactState : int32_t { kNone = 0, kDown = 1, kMove = 2, kUp = 3, kHover = 4 };

    CContactHandler(CZENTABoard* board, unsigned short contactId);
    virtual ~CContactHandler();
    CContactHandler(const CContactHandler&) = delete;
    CContactHandler& operator=(const CContactHandler&) = delete;

    // A raw position while in contact.
    void HandleXY(long x, long y, long width);
    // A raw position while hovering.
    void HandleHoverXY(long x, long y, bool flag);
    // The contact ended: drains the spike filter and sends the up.
    void HandleLostContact();
    // With no contact under way, starts one with a first point the spike filter held too long.
    void CheckSpikeFilter();

    void EnableHeadFilter(bool enable);
    bool IsHeadFilterOn() const { return m_bHeadFilterEnabled; }
    void EnableSpikeFilter(bool enable);
    static void EnableTouchHold(bool enable);
    void LoadFilterSettings();
    // Not owned; may be null.
    void SetEdgeCorrectionFilter(CAtanWithAvgFilter* filter);

    int GetPointerID() const;
    unsigned short GetContactID() const { return m_nContactId; }
    CZENTABoard* GetBoard() const { return m_pBoard; }
    int GetContactState() const { return m_eState.load(); }
    bool HasMouseDown() const { return m_bMouseDown.load(); }
    void SetMouseDown(bool down) { m_bMouseDown.store(down); }
    tagPOINT GetLastDisplayPoint() const;
    tagPOINT GetDisplayPoint() const;
    tagPOINT GetRawPoint() const;
    bool IsMouseTouch() const { return m_bMouseTouch.load(); }
    // Ignores the contact from now to its up (a gesture took it).
    void SetIgnoreContact() { m_bIgnoreContact.store(true); }
    void SetDisplayPt(const tagPOINT* point);
    void ConvertDisplayPtToSystemCoordinates(tagPOINT* p) const;

    // The class-wide click of the last mouse down (shared with the mouse gestures).
    static uint32_t GetLastMouseClickTime();
    static tagPOINT GetClickLocation();
    static void SetLastClick(uint32_t time, tagPOINT where);
    static int GetMouseDownCount();

    // --- delivery to registered windows ---
    // Restart the contact under way so that its new down finds its owner again: to SDK delivery
    // only while it goes to the mouse, to the mouse only while it goes to a window. 1 when the
    // contact was restarted (its point lies in `window`), else 0.
    int SwitchContactToSDK(const CZBSDKWnd& window);
    int SwitchContactToMouse(const CZBSDKWnd& window);
    // The registered window the contact came down on; empty for a mouse contact.
    CZBSDKWnd GetLastHeedraWindow() const;
    void SetLastHeedraWindow(CZBSDKWnd window);

private:
    bool HandleContactChange(tagPOINT point, long width);
    void PrimeFilter(tagPOINT* p);
    bool HandleProjContact();
    void HandleNonprojContact();
    // An application that captured this contact at its down gets it as a non-projected contact;
    // false when none did.
    bool HandleContactCapture();
    // The raw point in the board's full-scale range (0..4096); false, logged once, while the
    // full-scale size is 0.
    bool ScaleByFullScale(tagPOINT* sdk);
    // A down on a registered window that lends the board a tool writes it to *toolFromContact.
    bool HandleContactDown(unsigned short* toolFromContact);
    void PostMouseEvent();
    // This contact no longer holds the mouse.
    void ReleaseMouse();
    bool NeedToBlockMouseInput() const;
    unsigned short Pressure() const;
    int SwitchContact(const CZBSDKWnd& window);
    // The contact to its registered window: a one-contact list when its application asked for
    // lists, else a projected contact. With the registry lock held.
    void SendSDKContactForWin(ZBHeedraWindow* window);
    // The contact to the monitoring applications (raw point, and the display point when projected).
    void MonitorContact(bool projected);
    bool OnCameraPort() const;
    // A wall of boards: whether a down beyond this board's display belongs to the neighbour there,
    // which has no contact of its own on that side.
    bool NeighborTakesDown(const PointerTracker& tracker) const;
    // A down on a registered window gave the tool-less board this tool; the contact's loss takes
    // it back.
    void SetToolFromContact(unsigned short tool);

    // Serialises the entry points of this handler; guards the points and flags below.
    mutable CSCriticalSection m_lock;
    CZENTABoard* const m_pBoard;
    const unsigned short m_nContactId;
    tagPOINT m_ptRaw = {0, 0};
    tagPOINT m_ptLastGoodRaw = {0, 0};
    long m_nWidth = 0;
    tagPOINT m_ptCalibrated = {0, 0};
    tagPOINT m_ptDisplay = {0, 0};
    tagPOINT m_ptLastDisplay = {0, 0};
    tagPOINT m_ptUnclippedDisplay = {0, 0};
    tagPOINT m_ptSDK = {0, 0};
    std::atomic<int32_t> m_eState{kNone};
    std::atomic<bool> m_bMouseDown{false};
    bool m_bHeadFilterEnabled = false;
    std::atomic<bool> m_bIgnoreContact{false};
    std::atomic<bool> m_bMouseTouch{false};
    bool m_bSecondaryBlocked = false;
    bool m_bToolSetByContact = false;
    uint32_t m_nMoveCount = 0;
    // The registered window of the contact since its down; empty: the contact goes to the mouse.
    CZBSDKWnd m_LastHeedraWindow;
    // The application that captured the contact at its down; 0 for none.
    int m_nCaptureAppId = 0;
    bool m_bFullScaleMissingLogged = false;
    CSpikeFilter m_spikeFilter;
    CPointFilter m_pointFilter;
    CAtanWithAvgFilter* m_pEdgeCorrectionFilter = nullptr;
    CGetTarget m_getTarget;

    static ContactSemaphore m_NewContactSemaphore;
};
