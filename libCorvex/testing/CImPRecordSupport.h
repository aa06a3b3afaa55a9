#pragma once
// Test helpers for the image-processing records.

#include "CImP_CFG.h"

namespace zbtest {

// Appends an owned copy of the target to the camera's tracked targets; returns the copy.
inline CIPTarget* TrackCopyOf(CImP_CFG& camera, const CIPTarget& target)
{
    CIPTarget* copy = new CIPTarget(target);
    camera.m_TrackedTargets.Add(copy);
    return copy;
}

// A target with the given scalars and region bounds.
inline CIPTarget TargetOf(uint32_t id, uint8_t active, int16_t energy, int16_t left = 0, int16_t top = 0,
                          int16_t right = 0, int16_t bottom = 0)
{
    CIPTarget target;
    target.m_nID = id;
    target.m_bActive = active;
    target.m_sEnergy = energy;
    target.m_Region.m_sLeft = left;
    target.m_Region.m_sTop = top;
    target.m_Region.m_sRight = right;
    target.m_Region.m_sBottom = bottom;
    return target;
}

}  // namespace zbtest
