#pragma once
// Blends each new position of a contact with the previous output: strongly when the contact moves
// slowly, weakly when it moves fast, and more strongly the longer the contact lasts. A full-filter
// count of 0 turns smoothing off. One contact at a time; no lock (callers order the calls).

#include "CFilterGestureStage.h"

class CSmoothingFilter : public CFilterGestureStage {
public:
    // The most weight the velocity term gives the previous output, the number of points after
    // which the duration term is complete, and the movement per point that cancels the velocity
    // term.
    void SetFilterParams(float velocityWeight, int fullFilter, int velocityScale);

    // Appends exactly one point; true.
    bool FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out) override;
    // The next point starts a new contact; false, nothing appended.
    bool EndFilter(std::vector<CContactPoint>& out) override;

private:
    float Blend(float previous, float now, float durationTerm) const;

    bool m_bActive = false;
    float m_fVelocityWeight = 0.65f;
    int m_nFullFilter = 160;
    int m_nVelocityScale = 128;
    int m_nPointCount = 0;
    CFPoint m_lastOutput;
};
