#pragma once
// A tracked infrared-pen target with its region, and a fixed list of them. Copies are deep.
// No locks: each target belongs to one board's capture thread.

#include <cstdint>

#include "CRegion.h"

class CIPTarget {
public:
    CIPTarget() = default;
    // The four scalars and a deep copy of the region.
    CIPTarget(const CIPTarget& other) = default;
    // Frees this target's region buffers, then copies as the copy constructor does.
    CIPTarget& operator=(const CIPTarget& other) = default;
    ~CIPTarget() = default;  // the region frees its buffers

    // Frees the region's buffers.
    void Deallocate() { m_Region.Deallocate(); }

    uint32_t m_nID = 0;       // running number of the target
    uint8_t m_bActive = 1;    // 0: the target has ended
    uint8_t m_bTracked = 1;
    int16_t m_sEnergy = 0;    // motion energy
    CRegion m_Region;
};

// Up to ten targets; the first m_sCount are in use.
class CTargetList {
public:
    static const int kCapacity = 10;

    CTargetList() = default;
    CTargetList(const CTargetList&) = default;
    CTargetList& operator=(const CTargetList&) = default;
    ~CTargetList() = default;

    // Frees the region buffers of the entries in use and sets the count to 0.
    void Deallocate();

    CIPTarget m_aTargets[kCapacity];
    int16_t m_sCount = 0;
};
