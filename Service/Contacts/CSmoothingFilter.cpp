#include "CSmoothingFilter.h"

#include <algorithm>
#include <cmath>

void CSmoothingFilter::SetFilterParams(float velocityWeight, int fullFilter, int velocityScale)
{
    m_fVelocityWeight = velocityWeight;
    m_nFullFilter = fullFilter;
    m_nVelocityScale = velocityScale;
}

float CSmoothingFilter::Blend(float previous, float now, float durationTerm) const
{
    const float velocity = std::fabs(previous - now) / float(m_nVelocityScale);
    const float weight = (m_fVelocityWeight - std::min(m_fVelocityWeight, velocity)) + durationTerm;
    return previous * weight + now * (1.0f - weight);
}

bool CSmoothingFilter::FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out)
{
    if (m_nFullFilter == 0) {
        out.push_back(in);
        return true;
    }
    if (!m_bActive) {
        m_bActive = true;
        ++m_nPointCount;
        m_lastOutput = CFPoint(in.X(), in.Y());
        out.push_back(in);
        return true;
    }
    const float durationTerm = (float(m_nPointCount) / float(m_nFullFilter)) * (1.0f - m_fVelocityWeight);
    m_lastOutput = CFPoint(Blend(m_lastOutput.x, in.X(), durationTerm), Blend(m_lastOutput.y, in.Y(), durationTerm));
    out.push_back(ContactPointAt(in, m_lastOutput.x, m_lastOutput.y));
    if (m_nPointCount < m_nFullFilter)
        ++m_nPointCount;
    return true;
}

bool CSmoothingFilter::EndFilter(std::vector<CContactPoint>&)
{
    m_bActive = false;
    m_nPointCount = 0;
    return false;
}
