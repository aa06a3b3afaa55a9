#include "CHeadFilter.h"

#include <cstdlib>

#include "CGlobals.h"
#include "IDeviceClock.h"

CHeadFilter::CHeadFilter(int board) : m_nBoard(board)
{
    LoadSettings();
}

void CHeadFilter::LoadSettings()
{
    if (m_nBoard < 0) {
        m_nHeadRejection = 1;
        return;
    }
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    m_nHeadRejection = static_cast<uint16_t>(settings.GetBoardHeadRejection(m_nBoard));
}

int CHeadFilter::Distance(const tagPOINT* a, const tagPOINT* b)
{
    return std::abs(a->x - b->x) + std::abs(a->y - b->y);
}

bool CHeadFilter::FilterPoint(tagPOINT* point)
{
    const uint32_t now = TickCountMS();
    if (m_nPointsSeen <= m_nHeadRejection) {
        m_ptAnchor = *point;
        m_ptFirst = *point;
        m_ptFirstCopy = *point;
        ++m_nPointsSeen;
        m_dwAnchorTime = now;
        return true;
    }
    if (m_nHoldCount < m_nMaxHoldCount && now - m_dwAnchorTime < m_nHoldTimeout) {
        if (static_cast<uint32_t>(Distance(point, &m_ptAnchor)) >= m_nDistanceThreshold)
            m_ptAnchor = *point;
        else
            ++m_nHoldCount;
        return true;
    }
    return false;
}

void CHeadFilter::ReInitialize()
{
    m_nPointsSeen = 0;
    m_nHoldCount = 0;
}
