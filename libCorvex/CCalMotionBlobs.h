#pragma once
// Motion blobs of one camera frame: the pixels that brightened and those that darkened against the
// previous frame, gathered into at most five blobs of each sign ranked by mean difference.
//
// Blob lists are the caller's region arrays (at least kMaxBlobs regions, cleared before the call).
// The blob buffers (mask and difference) are allocated here and owned by the regions. Work tables
// are class statics sized for one 640 x 256 image and not guarded: callers hold the
// image-processing library lock.

#include <cstdint>

#include "CIPUtility.h"

class CRegion;

class CCalMotionBlobs {
public:
    static constexpr int kMaxBlobs = 5;

    // Fills both lists for the rectangle [x0, x1) x [y0, y1) of the current image against the
    // previous one, and starts the camera frame (CIPUtility::BeginFrame). False when labelling
    // overflowed: both lists are then empty.
    static bool MotionDetection(CRegion* positiveBlobs, int16_t& positiveCount, CRegion* negativeBlobs,
                                int16_t& negativeCount, const uint8_t* current, const uint8_t* previous, int16_t y0,
                                int16_t y1, int16_t x0, int16_t x1, int16_t rows, int16_t columns);
    // output = A - B over the rectangle, limited to -limit..limit.
    static void DiffImage(int8_t* output, const uint8_t* imageA, const uint8_t* imageB, int16_t y0, int16_t y1,
                          int16_t x0, int16_t x1, int16_t rows, int16_t columns, int16_t limit);
    // Clears both maps over rows x columns, then puts each brightening pixel inside both
    // segmentations into the positive map and each darkening pixel of the difference segmentation
    // into the negative one, as magnitudes.
    static void MotionMap(uint8_t* positiveMap, uint8_t* negativeMap, const uint8_t* intensitySegmentation,
                          const int8_t* difference, const uint8_t* differenceSegmentation, int16_t y0, int16_t y1,
                          int16_t x0, int16_t x1, int16_t rows, int16_t columns);
    // Labels the map's non-zero pixels and makes blobs of the five heaviest components (box and
    // mask). False when labelling overflowed (no blob then).
    static bool ROIFinding(CRegion* blobs, int16_t& count, const uint8_t* map, int16_t y0, int16_t y1, int16_t x0,
                           int16_t x1, int16_t rows, int16_t columns);
    // Partial sort: the first min(label count, 5) labels become the heaviest in decreasing weight
    // (equal weights keep the lower label first); the rest are set to 0.
    static void ROISorting(uint16_t* labels, int16_t& keptCount, int32_t labelCount, const int32_t* weights);
    // Removes blobs of size 0 and blobs touching the top, bottom or right border of the 640 x 256
    // image; the later blobs move down.
    static void EliminateEmptyMotionBlob(CRegion* blobs, int16_t& count);

    // Work tables; the per-label ones are indexed by label 0..CIPUtility::kMaxLabels.
    static uint8_t pucSegCurrImg[CIPUtility::kMaxPixels];
    static int8_t pcDiffImg[CIPUtility::kMaxPixels];
    static uint8_t pucAbsDiffImg[CIPUtility::kMaxPixels];
    static uint8_t pucSegDiffImg[CIPUtility::kMaxPixels];
    static uint8_t pucPosDiffImg[CIPUtility::kMaxPixels];
    static uint8_t pucNegDiffImg[CIPUtility::kMaxPixels];
    static uint16_t pnRegion[CIPUtility::kMaxPixels];
    static int32_t pwWeights[CIPUtility::kMaxLabels + 1];
    static int32_t pwRegionSize[CIPUtility::kMaxLabels + 1];
    static uint16_t pusRegionROIIdx[CIPUtility::kMaxLabels + 1];
    static int16_t psRegion2ROI[CIPUtility::kMaxLabels + 1];
    static int32_t pwDArrWeight[CIPUtility::kMaxLabels + 1];
};
