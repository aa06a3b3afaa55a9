#pragma once
// The frame's IR-pen candidates of one camera: tracked targets checked against the darkening blobs
// and grown with the brightening ones, free brightening blobs added, each candidate localised in a
// window around it (median filter, edges, centre, box, shape) and duplicates removed.
//
// Camera images are 640 x 256, stride 640. All operations are static and share class-static work
// windows: calls must not overlap (the engines hold the image-processing library lock).

#include "CAtlArray.h"
#include "CIPTarget.h"
#include "CRegion.h"

class CTargetCandidate {
public:
    static constexpr int kMaxRows = 256;
    static constexpr int kMaxColumns = 640;
    static constexpr int kMaxPixels = kMaxRows * kMaxColumns;
    // Regions of the caller's candidate list.
    static constexpr short kMaxCandidates = 10;

    // Fills the candidate list (capacity 10; localised candidates past it are dropped for this frame,
    // before equal boxes are removed) from the active targets and both blob lists; clears m_bActive of targets a darkening blob wiped out and
    // m_bTracked of targets whose region could not grow; sets m_bMerged of blobs merged into a target.
    static void CandidateFinding(CRegion* candidates, short& count,
                                 CAtlArray<CIPTarget*, CElementTraits<CIPTarget*> >& targets,
                                 CRegion* positiveBlobs, short positiveCount, CRegion* negativeBlobs,
                                 short negativeCount, const unsigned char* image, short rows, short columns);

    // Localises the region in a window around its box: new box, centroid, size and buffers; or sets
    // m_nSize to 0 and leaves the rest as it was.
    static void CandidateLocalization(CRegion& region, const unsigned char* image, short rows, short columns);

    // Of candidates with identical boxes keeps the one of the highest motion energy (the earlier on a
    // tie) at the lowest position; freed slots at the end become empty regions.
    static void DuplicateElimination(CRegion* candidates, short& count);

    // Work windows, one 640 x 256 image each.
    static unsigned char pucSubImage[kMaxPixels];
    static short psGradX[kMaxPixels];
    static short psGradY[kMaxPixels];
    static short psGradM[kMaxPixels];
    static unsigned char pucEdgeMap[kMaxPixels];
    static unsigned char pucMap[kMaxPixels];
    static unsigned char pucDilatedMap[kMaxPixels];
    static unsigned char pucWMap[kMaxPixels];
    static signed char pcDiffImg[kMaxPixels];
};
