#pragma once
// Keeps a pen stroke one pointer across projected boards that stand side by side as one wall
// (overlapped-board mode). Each such board owns one tracker; it knows the board's display
// rectangle and its left and right neighbours (boards of equal top edge that touch it), and a
// quarter of the display width at each side is a transition zone. A contact that starts in a
// zone next to a matching contact of the neighbour (its last point in its own zone on that side,
// within 99 of the same height) continues the neighbour's pointer: same pointer id, no down, and
// no up where it leaves. A new pointer's id is the number of the board where it started.
//
// Threads: each tracker is written by its own board's data thread, and reads its neighbours'.
// One class-wide lock (s_lock) guards every tracker's links, contact state and the list of live
// trackers, so no neighbour is read after it is gone. The lock is never held while calling out.

#include <cstdint>
#include <mutex>
#include <vector>

#include "CZBSDKWnd.h"
#include "WinGeometry.h"

class PointerTracker {
public:
    enum TRANSITION_SIDE : int32_t { TS_NONE = 0, TS_LEFT = 1, TS_RIGHT = 2 };
    // The contact states of the contact handler.
    enum : int32_t { kDown = 1, kMove = 2, kUp = 3 };
    // A match needs heights closer than this.
    static constexpr int kMatchHeight = 100;

    // What the tracker reads of a contact: its state, its display point and the display point
    // before it was clipped to the board's display. The tracker may change the display point.
    struct Contact {
        int state = 0;
        tagPOINT display = {0, 0};
        tagPOINT unclipped = {0, 0};
    };

    // Reads the board's display rectangle (display 0) from the settings and links the tracker with
    // the trackers of its neighbours.
    explicit PointerTracker(unsigned short board);
    // Unlinks the neighbours.
    ~PointerTracker();
    PointerTracker(const PointerTracker&) = delete;
    PointerTracker& operator=(const PointerTracker&) = delete;

    // For every contact event before it is routed: true when the contact has a pointer id to
    // report (written to id); false when it continues or is continued by the neighbour's.
    bool InitMapPointerID(unsigned short* id, Contact* contact);
    // The pointer id of the board's contact and whether the last event had one to report.
    bool MapPointerID(unsigned short* id);
    // Before a mouse event: follows the contact and takes the unclipped x beyond the edge.
    void LogMouseEvent(Contact* contact);
    // The neighbour board's current tool when the point is in a zone next to its matching
    // contact (nonzero); 0 otherwise.
    int GetTransitionTool(unsigned short* tool, tagPOINT point);

    TRANSITION_SIDE InTransitionZone(tagPOINT point) const;
    static TRANSITION_SIDE GetOppositeSide(TRANSITION_SIDE side);
    void GetDisplayRect(tagRECT* rect) const { *rect = m_rcDisplay; }
    unsigned short GetTransitionZoneWidth() const { return m_nZoneWidth; }
    unsigned short BoardID() const { return m_nBoard; }
    tagPOINT GetLastPoint() const;
    bool HasContact() const;
    unsigned short GetPointerID() const;
    // Whether the tracker of the board is linked to this one as left or right neighbour.
    bool IsLeftNeighbor(unsigned short board) const;
    bool IsRightNeighbor(unsigned short board) const;

    // What a contact down at `unclipped` (its display point before clipping) meets at this
    // board's side: no neighbour there (or the point in no zone), a neighbour without a matching
    // contact on its opposite side, or one with such a contact, whose last registered window and
    // wants-mouse flag are then written to the two outputs.
    enum NeighborAtDown { kNoNeighbor, kNeighborFree, kNeighborMatches };
    NeighborAtDown NeighborForDown(tagPOINT unclipped, CZBSDKWnd* window, bool* wantsMouse) const;

    // The registered window the last contact down hit, remembered for the neighbours.
    CZBSDKWnd GetLastHeedraWindow() const;
    void SetLastHeedraWindow(const CZBSDKWnd& window);
    bool GetLastWantsMouseEvents() const;
    void SetLastWantsMouseEvents(bool wants);

private:
    // Under s_lock.
    void MakeFriendsWithNeighbors();
    PointerTracker* GetNeighbor(TRANSITION_SIDE side) const;
    bool MatchingContact(int y, TRANSITION_SIDE side) const;
    bool BeyondEdge(const Contact& contact, TRANSITION_SIDE side) const;
    void GetNewPointerID();
    void ClearContactID();
    void SetContactID(unsigned short slot, bool used);
    static PointerTracker* FindTracker(unsigned short board);

    const unsigned short m_nBoard;
    const tagRECT m_rcDisplay;
    const unsigned short m_nZoneWidth;
    // Under s_lock.
    PointerTracker* m_pRight = nullptr;
    PointerTracker* m_pLeft = nullptr;
    bool m_bContactSlot = false;
    tagPOINT m_ptLast = {0, 0};
    bool m_bHasContact = false;
    unsigned short m_nPointerId = 0;
    int m_nLastState = 0;
    bool m_bMapped = false;
    CZBSDKWnd m_lastWindow;
    bool m_bLastWantsMouseEvents = false;

    static std::mutex s_lock;
    static std::vector<PointerTracker*> s_trackers;  // the live trackers; guarded by s_lock
};
