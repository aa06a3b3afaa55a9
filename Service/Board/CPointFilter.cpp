#include "CPointFilter.h"

#include <algorithm>
#include <cstdlib>

#include "CGlobals.h"
#include "IDeviceClock.h"

CPointFilter::CPointFilter() : m_headFilter(-1) {}

CPointFilter::CPointFilter(int board) : m_nBoard(board), m_headFilter(board)
{
    GetSettingsFromRegistry();
}

void CPointFilter::GetSettingsFromRegistry()
{
    if (m_nBoard < 0)
        return;
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int deadZone = settings.GetBoardDeadZone(m_nBoard);
    const int pnt1Timeout = settings.GetBoardPoint1Timeout(m_nBoard);
    const int pnt2Timeout = settings.GetBoardPoint2Timeout(m_nBoard);
    const int colinear = settings.GetBoardColinearThreshold(m_nBoard);
    m_bEnabled = deadZone != 0 || pnt1Timeout != 0 || pnt2Timeout != 0 || colinear != 0;
    m_nCfgDeadZone = static_cast<uint16_t>(deadZone);
    m_nCfgPnt1Timeout = static_cast<uint16_t>(pnt1Timeout);
    m_nCfgPnt2DeadZone = 3;
    m_nCfgPnt2Timeout = static_cast<uint16_t>(pnt2Timeout);
    m_nCfgColinearThreshold = static_cast<uint16_t>(colinear);
    ResetWorkingValues();
}

void CPointFilter::ResetWorkingValues()
{
    m_nDeadZone = m_nCfgDeadZone;
    m_nPnt1Timeout = m_nCfgPnt1Timeout;
    m_nPnt2DeadZone = std::min(m_nCfgPnt2DeadZone, kMaxPnt2DeadZone);
    m_nPnt2Timeout = m_nCfgPnt2Timeout;
    m_nColinearThreshold = m_nCfgColinearThreshold;
}

void CPointFilter::SetPnt2Deadzone(uint16_t value)
{
    m_nPnt2DeadZone = std::min(value, kMaxPnt2DeadZone);
}

bool CPointFilter::FilterPoint(tagPOINT* point, bool first)
{
    if (!m_bEnabled)
        return false;
    const uint32_t now = TickCountMS();
    const uint32_t elapsed = now - m_dwLastTime;
    if (first) {
        m_ptAnchor = m_ptPrevAnchor = m_ptLast = *point;
        m_bSecondPointPhase = true;
        ResetWorkingValues();
    } else if (m_bSecondPointPhase) {
        if (elapsed < m_nPnt2Timeout && Distance(point, &m_ptAnchor) < m_nPnt2DeadZone)
            return true;
        m_ptAnchor = m_ptLast = *point;
        m_bSecondPointPhase = false;
    } else if (elapsed < m_nPnt1Timeout) {
        if (Distance(point, &m_ptAnchor) < m_nDeadZone || (point->x == m_ptLast.x && point->y == m_ptLast.y))
            return true;
        if (IsColinearWithAnchors(point)) {
            m_ptLast = *point;
            return true;
        }
        m_ptPrevAnchor = m_ptLast;
        m_ptAnchor = m_ptLast = *point;
        *point = m_ptPrevAnchor;
    } else {
        m_ptLast = *point;
    }
    m_dwLastTime = now;
    return false;
}

bool CPointFilter::IsColinearWithAnchors(const tagPOINT* point) const
{
    const int32_t dx = m_ptPrevAnchor.x - m_ptAnchor.x;
    const int32_t dy = m_ptPrevAnchor.y - m_ptAnchor.y;
    if (dx == 0 && dy == 0)
        return false;
    const int32_t a = 100 * (m_ptAnchor.x - point->x);
    const int32_t b = 100 * (m_ptAnchor.y - point->y);
    const int32_t difference = std::abs(dx) > std::abs(dy) ? b - a * dy / dx : a - b * dx / dy;
    return std::abs(difference) < m_nColinearThreshold;
}
