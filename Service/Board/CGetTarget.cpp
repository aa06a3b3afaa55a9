#include "CGetTarget.h"

#include <algorithm>

#include "CGlobals.h"
#include "DesktopWindows.h"
#include "IDeviceClock.h"
#include "ServiceLog.h"

namespace {

TargetAssistSettings ReadServiceSettings(int board)
{
    CServiceSettings& s = theApp_G.m_serviceSettings;
    TargetAssistSettings out;
    out.mouseAssistOn = s.GetBoardIsMouseAssistOn(board);
    out.doubleClickAssistOn = s.GetBoardIsDoubleClickAssistOn(board);
    out.doubleClickEdge = s.GetBoardMouseAssistDoubleClickEdge(board);
    out.debugDoubleClick = s.GetBoardMouseAssistDebugDoubleClick(board);
    out.debugTimeElapsed = s.GetBoardMouseAssistDebugTimeElapsed(board);
    out.debugIgnoreOriginalHit = s.GetBoardMouseAssistDebugIgnoreOriginalHit(board);
    return out;
}

}  // namespace

CGetTarget::CGetTarget() : CGetTarget(ReadServiceSettings) {}

CGetTarget::CGetTarget(SettingsReader reader)
    : m_readSettings(std::move(reader)), m_nDoubleClickWindow(static_cast<uint16_t>(::GetDoubleClickTime()))
{
}

void CGetTarget::InitVars()
{
    m_settings = m_readSettings(m_nContactParent);
}

tagPOINT CGetTarget::Centre() const
{
    return {(m_rcDoubleClick.left + m_rcDoubleClick.right) / 2, (m_rcDoubleClick.top + m_rcDoubleClick.bottom) / 2};
}

void CGetTarget::ForcePointInsideRect(const tagRECT& rect, int, int, tagPOINT& p)
{
    p.x = std::clamp<LONG>(p.x, rect.left, std::max(rect.left, rect.right - 1));
    p.y = std::clamp<LONG>(p.y, rect.top, std::max(rect.top, rect.bottom - 1));
}

int CGetTarget::FindTarget(tagPOINT& p)
{
    InitVars();
    m_bHold = true;
    if (!Active()) {
        m_nTargetType = 0;
        return 0;
    }
    if (m_settings.doubleClickAssistOn) {
        const bool debug = m_settings.debugDoubleClick;
        if (debug)
            ZBDEBUGLOG(ZBLOG_DEBUG, L"Find Target called x %d, y %d\n", p.x, p.y);
        const uint32_t now = TickCountMS();
        if (m_dwLastDownTime != 0 && now - m_dwLastDownTime <= m_nDoubleClickWindow && PtInRect(&m_rcDoubleClick, p)) {
            m_nTargetType = kDoubleClickTarget;
            p = Centre();
            m_heldPoints.RemoveAll();
            if (debug) {
                ZBDEBUGLOG(ZBLOG_DEBUG, L"Have a double click erase buffer %d,%d\n", p.x, p.y);
                ZBDEBUGLOG(ZBLOG_DEBUG, L"Find Target dblclick delete all "
                                        L"points***********************************************************\n");
            }
            return m_nTargetType;
        }
        const int edge = m_settings.doubleClickEdge;
        m_dwLastDownTime = now;
        m_rcDoubleClick = {p.x - edge, p.y - edge, p.x + edge, p.y + edge};
        m_ptDown = p;
        m_heldPoints.RemoveAll();
        if (debug)
            ZBDEBUGLOG(ZBLOG_DEBUG,
                       L"Find Target delete all points***********************************************************\n");
    }
    return m_nTargetType;
}

int CGetTarget::Move(tagPOINT& display, tagPOINT raw, tagPOINT& unclipped)
{
    if (!Active()) {
        m_nTargetType = 0;
        return kPost;
    }
    const bool debug = m_settings.debugDoubleClick;
    if (m_settings.doubleClickAssistOn) {
        const uint32_t now = TickCountMS();
        if (now - m_dwLastDownTime > m_nDoubleClickWindow && m_nTargetType != kDoubleClickTarget)
            m_bHold = false;
        if (m_bHold) {
            tagRECT inner = m_rcDoubleClick;
            const int half = m_settings.doubleClickEdge / 2;
            InflateRect(&inner, -half, -half);
            if (PtInRect(&inner, display)) {
                // Held at the centre; a point held for playback keeps where it came in.
                const tagPOINT centre = Centre();
                if (m_nTargetType != kDoubleClickTarget) {
                    m_heldPoints.AddPointElement(display, raw, unclipped);
                    if (debug)
                        ZBDEBUGLOG(ZBLOG_DEBUG, L"Ignore point x %d, y %d which is raw x %d, y %d, so returning x %d y %d\n",
                                   display.x, display.y, raw.x, raw.y, centre.x, centre.y);
                }
                display = centre;
                return kHold;
            }
            m_bHold = false;
            m_dwLastDownTime = 0;
            m_heldPoints.AddPointElement(display, raw, unclipped);
        }
    }
    if (m_heldPoints.GetSize() > 0) {
        tagPOINT heldRaw{};
        m_heldPoints.RemoveHead(display, heldRaw, unclipped);
        if (debug)
            ZBDEBUGLOG(ZBLOG_DEBUG, L"play back (%d, %d), raw (%d, %d), unclipped (%d, %d)\n", display.x, display.y,
                       heldRaw.x, heldRaw.y, unclipped.x, unclipped.y);
        return m_heldPoints.GetSize() == 0 ? kPost : kPostAndAskAgain;
    }
    if (m_nTargetType != 0) {
        if (m_settings.debugIgnoreOriginalHit)
            ZBDEBUGLOG(ZBLOG_DEBUG, L"Target was lost in move :(\n");
        m_nTargetType = 0;
    }
    if (debug)
        ZBDEBUGLOG(ZBLOG_DEBUG, L"original move x %d,y %d raw x %d,y %d\n", display.x, display.y, raw.x, raw.y);
    if (m_settings.debugTimeElapsed) {
        const uint32_t now = TickCountMS();
        ZBDEBUGLOG(ZBLOG_DEBUG, L"Time Move Elapsed was %d msec\n", static_cast<int>(now - m_dwMoveTime));
        m_dwMoveTime = now;
    }
    return kPost;
}

void CGetTarget::ContactUp()
{
    if (m_settings.debugIgnoreOriginalHit) {
        if (m_nTargetType != 0)
            ZBDEBUGLOG(ZBLOG_DEBUG, L"Target was lost in contact up target was %d:(\n", m_nTargetType);
        else
            ZBDEBUGLOG(ZBLOG_DEBUG, L"Just contact up");
    }
    m_nTargetType = 0;
    m_bHold = false;
    m_ptDown = {0, 0};
    m_dwMoveTime = 0;
    if (m_settings.doubleClickAssistOn) {
        m_heldPoints.RemoveAll();
        if (m_settings.debugDoubleClick)
            ZBDEBUGLOG(ZBLOG_DEBUG, L"Contact Up - delete all points");
    }
}
