#include "CBellagonSpikeFilter.h"

#include <cmath>

#include "ServiceLog.h"

bool CBellagonSpikeFilter::CheckForSpike() const
{
    for (size_t i = 1; i < m_history.size(); ++i) {
        const CContactPoint& a = m_history[i - 1];
        const CContactPoint& b = m_history[i];
        if (std::fabs(a.X() - b.X()) > kMaxJump || std::fabs(a.Y() - b.Y()) > kMaxJump)
            return true;
    }
    return false;
}

bool CBellagonSpikeFilter::FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out)
{
    m_history.push_back(in);
    if (m_history.size() > 1 && CheckForSpike()) {
        m_history.pop_front();
        ZBDEBUGLOG(ZBLOG_CONTACTS, L"Zadar found in the middle of the contact.");
        return false;
    }
    out.push_back(in);
    if (m_history.size() > 1)
        m_history.pop_front();
    return true;
}

bool CBellagonSpikeFilter::EndFilter(std::vector<CContactPoint>&)
{
    m_history.clear();
    return false;
}
