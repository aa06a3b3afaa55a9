#pragma once
// One camera's working state of the infrared-pen finder: its two 640 x 256 images, the frame's
// motion regions and candidates, stored and tracked targets. No locks: the record belongs to one
// board's capture thread.

#include <cstdint>

#include "CAtlArray.h"
#include "CIPTarget.h"
#include "CRegion.h"

class CImP_CFG {
public:
    static const unsigned short kWidth = 640;
    static const unsigned short kHeight = 256;

    // Both images allocated and zeroed.
    CImP_CFG();
    // Frees both images and the region lists' buffers and deletes every tracked target.
    virtual ~CImP_CFG();
    CImP_CFG(const CImP_CFG&) = delete;
    CImP_CFG& operator=(const CImP_CFG&) = delete;

    // Empties the three region lists wholly (all regions zero, counts 0); images, stored and
    // tracked targets and the time stamp stay. Returns 0.
    int Initialize();
    // Frees the buffers of the three region lists' entries in use and empties them.
    void Deallocate();

    unsigned char* m_pucImage = nullptr;       // current image
    unsigned char* m_pucPrevImage = nullptr;   // previous image
    unsigned short m_usHeight = kHeight;
    unsigned short m_usWidth = kWidth;
    CRegionList m_PositiveBlobs;               // brightening motion regions
    CRegionList m_NegativeBlobs;               // darkening motion regions
    CRegionList m_Candidates;                  // the frame's target candidates
    CTargetList m_TargetList;                  // stored targets
    CAtlArray<CIPTarget*> m_TrackedTargets;    // tracked targets, owned
    uint64_t m_ullTimeStamp = 0;               // time stamp of the frame pair
};
