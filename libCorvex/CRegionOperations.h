#pragma once
// Operations on pairs of regions (tracked targets and motion blobs): overlap, proximity, a target
// surviving a darkening blob, a target growing with a brightening blob, and a candidate's centre.
//
// Buffers of a region are box-sized: pixel (x, y) of the box lies at (y - top) * W + (x - left).
// Work tables are class statics sized for one 640 x 256 image and not guarded: callers hold the
// image-processing library lock.

#include <cstdint>

#include "CIPUtility.h"

class CRegion;

class CRegionOperations {
public:
    // Pixels that are members of both masks; 0 for disjoint boxes.
    static int32_t CalRegionIntersection(const CRegion& regionA, const CRegion& regionB);
    // 16 * intersection / the larger member count, 0..16.
    static int32_t CalRegionProximity(const CRegion& regionA, const CRegion& regionB);
    // True when the target's region is lost to the darkening blob; false when it survives, then
    // possibly cut to what remains (new box, mask, difference and threshold).
    static bool CalRegionDifference(CRegion& target, const CRegion& blob, int16_t limit);
    // Grows the target's region with the brightening blob and sets the blob's m_bMerged, or rejects
    // the region (m_nSize 0). Nothing happens for a blob more than ten times the target's box or
    // disjoint from it. The two last values are not used.
    static void CalRegionUnion(CRegion& target, CRegion& blob, const uint8_t* image, int16_t rows, int16_t columns,
                               int16_t highestLevel, int16_t lowestThreshold);
    // The window-local centre of the mask, weighted by difference plus intensity; (0, 0) when none.
    static void CalRegionCentroid(int16_t& centreColumn, int16_t& centreRow, const uint8_t* mask,
                                  const uint8_t* image, const int8_t* difference, int16_t rows, int16_t columns);

    // Work tables; pcCroppedDiffImg holds two images.
    static int8_t pcCroppedDiffImg[2 * CIPUtility::kMaxPixels];
    static int8_t pcDiffImg[CIPUtility::kMaxPixels];
    static int8_t pcFilledDiffImg[CIPUtility::kMaxPixels];
    static uint8_t pucLocalImg[CIPUtility::kMaxPixels];
    static uint8_t pucMap[CIPUtility::kMaxPixels];
    static uint16_t pnRegion[CIPUtility::kMaxPixels];
    static uint8_t pucUnionMask[CIPUtility::kMaxPixels];          // the grown mask of a union
    static int32_t pnWindowSums[2 * CIPUtility::kMaxPixels + 2];  // summed-area table of the centre search
};
