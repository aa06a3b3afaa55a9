#include "CDeadZoneFilter.h"

#include <cmath>

#include "IDeviceClock.h"

void CDeadZoneFilter::SetFilterParams(float size, unsigned long timeout)
{
    m_fSize = size;
    m_nTimeout = static_cast<uint32_t>(timeout);
}

bool CDeadZoneFilter::StillHeld(const CContactPoint& in) const
{
    return m_bHeld && std::fabs(in.X() - m_anchor.X()) < m_fSize && std::fabs(in.Y() - m_anchor.Y()) < m_fSize &&
           uint32_t(TickCountMS() - m_nAnchorTime) < m_nTimeout;
}

bool CDeadZoneFilter::FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out)
{
    if (!m_bActive) {
        m_bActive = true;
        m_bHeld = true;
        m_anchor = in;
        m_nAnchorTime = TickCountMS();
        out.push_back(in);
        return true;
    }
    if (StillHeld(in)) {
        out.push_back(m_anchor);
        return true;
    }
    m_bHeld = false;
    out.push_back(in);
    return true;
}

bool CDeadZoneFilter::EndFilter(std::vector<CContactPoint>&)
{
    m_bActive = false;
    m_bHeld = true;
    return false;
}
