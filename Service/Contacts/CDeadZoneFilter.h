#pragma once
// Holds a new contact at its first position until it leaves a square around it or a time-out has
// passed since its first point, so that a tap does not jitter into a drag. Once released a contact
// is never held again. One contact at a time; no lock (callers order the calls). Times from the
// device clock.

#include <cstdint>

#include "CFilterGestureStage.h"

class CDeadZoneFilter : public CFilterGestureStage {
public:
    // Half-width of the square, in the units of the positions, and the time-out in milliseconds.
    void SetFilterParams(float size, unsigned long timeout);

    // Appends exactly one point (the anchor while held); true.
    bool FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out) override;
    // The next point starts a new contact; false, nothing appended.
    bool EndFilter(std::vector<CContactPoint>& out) override;

private:
    bool StillHeld(const CContactPoint& in) const;

    bool m_bActive = false;
    bool m_bHeld = true;
    float m_fSize = 25.0f;
    uint32_t m_nTimeout = 500;
    CContactPoint m_anchor;
    uint32_t m_nAnchorTime = 0;
};
