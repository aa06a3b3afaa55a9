#include "PointerTracker.h"

#include <algorithm>
#include <cstdlib>

#include "CBoardRouter.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "ServiceLog.h"

std::mutex PointerTracker::s_lock;
std::vector<PointerTracker*> PointerTracker::s_trackers;

namespace {

tagRECT DisplayRectOf(unsigned short board)
{
    return theApp_G.m_serviceSettings.GetBoardDisplayRectangle(board, 0);
}

unsigned short ZoneWidthOf(const tagRECT& rect)
{
    return static_cast<unsigned short>(static_cast<unsigned short>(rect.right - rect.left) >> 2);
}

}  // namespace

PointerTracker::PointerTracker(unsigned short board)
    : m_nBoard(board), m_rcDisplay(DisplayRectOf(board)), m_nZoneWidth(ZoneWidthOf(m_rcDisplay))
{
    std::lock_guard<std::mutex> guard(s_lock);
    MakeFriendsWithNeighbors();
    s_trackers.push_back(this);
}

PointerTracker::~PointerTracker()
{
    std::lock_guard<std::mutex> guard(s_lock);
    if (m_pRight)
        m_pRight->m_pLeft = nullptr;
    if (m_pLeft)
        m_pLeft->m_pRight = nullptr;
    s_trackers.erase(std::remove(s_trackers.begin(), s_trackers.end(), this), s_trackers.end());
}

void PointerTracker::MakeFriendsWithNeighbors()
{
    for (PointerTracker* other : s_trackers) {
        if (other->m_nBoard == m_nBoard)
            continue;
        const tagRECT& r = other->m_rcDisplay;
        if (m_rcDisplay.left == r.right && m_rcDisplay.top == r.top) {
            m_pLeft = other;
            other->m_pRight = this;
        } else if (m_rcDisplay.right == r.left && m_rcDisplay.top == r.top) {
            m_pRight = other;
            other->m_pLeft = this;
        }
    }
}

PointerTracker* PointerTracker::FindTracker(unsigned short board)
{
    for (PointerTracker* tracker : s_trackers)
        if (tracker->m_nBoard == board)
            return tracker;
    return nullptr;
}

// --- zones and neighbours ---

PointerTracker::TRANSITION_SIDE PointerTracker::InTransitionZone(tagPOINT point) const
{
    if (point.x < m_rcDisplay.left + m_nZoneWidth)
        return TS_LEFT;
    if (point.x > m_rcDisplay.right - m_nZoneWidth)
        return TS_RIGHT;
    return TS_NONE;
}

PointerTracker::TRANSITION_SIDE PointerTracker::GetOppositeSide(TRANSITION_SIDE side)
{
    switch (side) {
    case TS_LEFT: return TS_RIGHT;
    case TS_RIGHT: return TS_LEFT;
    default: return TS_NONE;
    }
}

PointerTracker* PointerTracker::GetNeighbor(TRANSITION_SIDE side) const
{
    switch (side) {
    case TS_LEFT: return m_pLeft;
    case TS_RIGHT: return m_pRight;
    default: return nullptr;
    }
}

bool PointerTracker::MatchingContact(int y, TRANSITION_SIDE side) const
{
    return m_bHasContact && InTransitionZone(m_ptLast) == side && std::abs(y - m_ptLast.y) < kMatchHeight;
}

bool PointerTracker::BeyondEdge(const Contact& contact, TRANSITION_SIDE side) const
{
    return (side == TS_RIGHT && contact.unclipped.x > contact.display.x) ||
           (side == TS_LEFT && contact.unclipped.x < contact.display.x);
}

bool PointerTracker::IsLeftNeighbor(unsigned short board) const
{
    std::lock_guard<std::mutex> guard(s_lock);
    return m_pLeft && m_pLeft->m_nBoard == board;
}

bool PointerTracker::IsRightNeighbor(unsigned short board) const
{
    std::lock_guard<std::mutex> guard(s_lock);
    return m_pRight && m_pRight->m_nBoard == board;
}

// --- pointer ids ---

void PointerTracker::GetNewPointerID()
{
    SetContactID(0, true);
    m_nPointerId = m_nBoard;
}

void PointerTracker::SetContactID(unsigned short slot, bool used)
{
    if (slot == 0)
        m_bContactSlot = used;
}

void PointerTracker::ClearContactID()
{
    if (PointerTracker* issuer = FindTracker(static_cast<unsigned short>(m_nPointerId & 0xFF)))
        issuer->SetContactID(static_cast<unsigned short>(m_nPointerId >> 8), false);
}

bool PointerTracker::InitMapPointerID(unsigned short* id, Contact* contact)
{
    std::lock_guard<std::mutex> guard(s_lock);
    m_nLastState = contact->state;
    m_bMapped = false;
    const TRANSITION_SIDE side = InTransitionZone(contact->display);
    const PointerTracker* neighbor = GetNeighbor(side);
    const TRANSITION_SIDE opposite = GetOppositeSide(side);
    if (BeyondEdge(*contact, side)) {
        m_ptLast = contact->unclipped;
        if (contact->state == kMove)
            return false;
        if (contact->state == kUp)
            contact->display.x = contact->unclipped.x;
    }
    const bool matching = neighbor && neighbor->MatchingContact(contact->display.y, opposite);
    switch (contact->state) {
    case kDown:
        m_bHasContact = true;
        if (matching) {
            m_nPointerId = neighbor->m_nPointerId;
            ZBDEBUGLOG(ZBLOG_CONTACTS, L"Board %d:  InitMapPointerID contact down, matching contact, pointer id = %d",
                       m_nBoard, m_nPointerId);
            return false;
        }
        GetNewPointerID();
        ZBDEBUGLOG(ZBLOG_CONTACTS, L"Board %d:  InitMapPointerID contact down, NO matching contact, pointer id = %d",
                   m_nBoard, m_nPointerId);
        break;
    case kMove:
        if (matching && m_nZoneWidth > 0) {
            const long x = contact->display.x;
            const long depth = side == TS_LEFT ? (x - m_rcDisplay.left) * 100 / m_nZoneWidth
                                               : (m_rcDisplay.right - x) * 100 / m_nZoneWidth;
            const long y = contact->display.y;
            contact->display.y = static_cast<LONG>(y + (neighbor->m_ptLast.y - y) * (100 - std::labs(depth)) / 100);
        }
        break;
    case kUp:
        m_bHasContact = false;
        if (matching) {
            ZBDEBUGLOG(ZBLOG_CONTACTS, L"Board %d:  InitMapPointerID contact up, matching contact, pointer id = %d",
                       m_nBoard, m_nPointerId);
            return false;
        }
        ClearContactID();
        ZBDEBUGLOG(ZBLOG_CONTACTS, L"Board %d:  InitMapPointerID contact up, NO matching contact, pointer id = %d",
                   m_nBoard, m_nPointerId);
        break;
    default: break;
    }
    m_ptLast = contact->display;
    *id = m_nPointerId;
    m_bMapped = true;
    return true;
}

bool PointerTracker::MapPointerID(unsigned short* id)
{
    std::lock_guard<std::mutex> guard(s_lock);
    if (m_nLastState == kDown)
        ZBDEBUGLOG(ZBLOG_CONTACTS, L"Board %d:  MapPointerID contact down, pointer id = %d", m_nBoard, m_nPointerId);
    else if (m_nLastState == kUp)
        ZBDEBUGLOG(ZBLOG_CONTACTS, L"Board %d:  MapPointerID contact up, pointer id = %d", m_nBoard, m_nPointerId);
    *id = m_nPointerId;
    return m_bMapped;
}

void PointerTracker::LogMouseEvent(Contact* contact)
{
    std::lock_guard<std::mutex> guard(s_lock);
    if (contact->state == kDown)
        m_bHasContact = true;
    else if (contact->state == kUp)
        m_bHasContact = false;
    if (contact->unclipped.x != contact->display.x && BeyondEdge(*contact, InTransitionZone(contact->display)))
        contact->display.x = contact->unclipped.x;
    m_ptLast = contact->display;
}

int PointerTracker::GetTransitionTool(unsigned short* tool, tagPOINT point)
{
    unsigned short neighborBoard = 0;
    {
        std::lock_guard<std::mutex> guard(s_lock);
        const TRANSITION_SIDE side = InTransitionZone(point);
        const PointerTracker* neighbor = GetNeighbor(side);
        if (!neighbor || !neighbor->MatchingContact(point.y, GetOppositeSide(side)))
            return 0;
        neighborBoard = neighbor->m_nBoard;
    }
    CCriticalSectionProtectScope lock(&theApp_G.m_boardRouter.GetBoardObjectCS());
    CZENTABoard* board = theApp_G.m_serviceSettings.GetBoardCZENTABoardPtr(neighborBoard);
    if (!board)
        return 0;
    *tool = board->GetCurrentTool();
    return 1;
}

// --- accessors ---

tagPOINT PointerTracker::GetLastPoint() const
{
    std::lock_guard<std::mutex> guard(s_lock);
    return m_ptLast;
}

bool PointerTracker::HasContact() const
{
    std::lock_guard<std::mutex> guard(s_lock);
    return m_bHasContact;
}

unsigned short PointerTracker::GetPointerID() const
{
    std::lock_guard<std::mutex> guard(s_lock);
    return m_nPointerId;
}

PointerTracker::NeighborAtDown PointerTracker::NeighborForDown(tagPOINT unclipped, CZBSDKWnd* window,
                                                               bool* wantsMouse) const
{
    std::lock_guard<std::mutex> guard(s_lock);
    const TRANSITION_SIDE side = InTransitionZone(unclipped);
    const PointerTracker* neighbor = GetNeighbor(side);
    if (!neighbor)
        return kNoNeighbor;
    if (!neighbor->MatchingContact(unclipped.y, GetOppositeSide(side)))
        return kNeighborFree;
    *window = neighbor->m_lastWindow;
    *wantsMouse = neighbor->m_bLastWantsMouseEvents;
    return kNeighborMatches;
}

CZBSDKWnd PointerTracker::GetLastHeedraWindow() const
{
    std::lock_guard<std::mutex> guard(s_lock);
    return m_lastWindow;
}

void PointerTracker::SetLastHeedraWindow(const CZBSDKWnd& window)
{
    std::lock_guard<std::mutex> guard(s_lock);
    m_lastWindow = window;
}

bool PointerTracker::GetLastWantsMouseEvents() const
{
    std::lock_guard<std::mutex> guard(s_lock);
    return m_bLastWantsMouseEvents;
}

void PointerTracker::SetLastWantsMouseEvents(bool wants)
{
    std::lock_guard<std::mutex> guard(s_lock);
    m_bLastWantsMouseEvents = wants;
}
