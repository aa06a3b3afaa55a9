#pragma once
// Refuses a camera-board contact's point that jumps more than 200 units on an axis from the point
// before it; a refused point stays the reference for the next one. One contact at a time; no lock.

#include <deque>

#include "IContactFilter.h"

class CBellagonSpikeFilter : public IContactFilter {
public:
    // The largest jump on one axis between two points that is no spike, in the analyser's units.
    static constexpr float kMaxJump = 200.0f;

    // False (nothing appended, logged) for a spike; else appends `in`, true.
    bool FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out) override;
    // Forgets the reference point; false, nothing appended.
    bool EndFilter(std::vector<CContactPoint>& out) override;
    // Two consecutive points of the history jump more than kMaxJump on an axis.
    bool CheckForSpike() const;

private:
    // The last point seen (one point after every call, none before the first and after the end).
    std::deque<CContactPoint> m_history;
};
