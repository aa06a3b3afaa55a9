#pragma once
// Carries one camera's infrared-pen targets from frame to frame: each followed target takes the
// candidate that overlaps it best, targets that found none are deleted, and untaken candidates with
// enough motion energy become new targets with fresh identities.
//
// Targets are owned by the caller's array (created and deleted here). The identity counter and the
// association tables are class statics shared by both cameras and not guarded: callers hold the
// image-processing library lock.

#include <cstdint>

#include "CAtlArray.h"

class CIPTarget;
class CRegion;

class CTargetTracking {
public:
    typedef CAtlArray<CIPTarget*, CElementTraits<CIPTarget*> > CIPTargetArray;

    // Capacity of the association tables: targets past it are dropped for the frame (deleted),
    // candidates past it are not looked at.
    static constexpr int kMaxAssociations = 10;
    // Least motion energy of a candidate that becomes a new target.
    static constexpr int kBirthEnergy = 40;

    // Updates, removes and creates targets from the frame's candidates. When the frame's labelling
    // overflowed (CIPUtility::FrameOverflowed) every target is deleted and none is born; the first
    // frame of such a run is logged.
    static void TargetTracking(CIPTargetArray& targets, const CRegion* candidates, uint8_t candidateCount);
    // Fills both tables for the active, tracked targets that overlap a candidate.
    static void Target2CandAssociation(int16_t* tar2Cand, int16_t* cand2Tar, CIPTargetArray& targets,
                                       const CRegion* candidates, uint8_t candidateCount);

    static uint16_t m_usTargetID;  // last identity handed out; never reset
    static int16_t pnTar2Cand[kMaxAssociations];
    static int16_t pnCand2Tar[kMaxAssociations];
};
