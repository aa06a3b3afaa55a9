#include "CCalMotionBlobs.h"

#include <algorithm>
#include <cstring>

#include "CRegion.h"

uint8_t CCalMotionBlobs::pucSegCurrImg[CIPUtility::kMaxPixels];
int8_t CCalMotionBlobs::pcDiffImg[CIPUtility::kMaxPixels];
uint8_t CCalMotionBlobs::pucAbsDiffImg[CIPUtility::kMaxPixels];
uint8_t CCalMotionBlobs::pucSegDiffImg[CIPUtility::kMaxPixels];
uint8_t CCalMotionBlobs::pucPosDiffImg[CIPUtility::kMaxPixels];
uint8_t CCalMotionBlobs::pucNegDiffImg[CIPUtility::kMaxPixels];
uint16_t CCalMotionBlobs::pnRegion[CIPUtility::kMaxPixels];
int32_t CCalMotionBlobs::pwWeights[CIPUtility::kMaxLabels + 1];
int32_t CCalMotionBlobs::pwRegionSize[CIPUtility::kMaxLabels + 1];
uint16_t CCalMotionBlobs::pusRegionROIIdx[CIPUtility::kMaxLabels + 1];
int16_t CCalMotionBlobs::psRegion2ROI[CIPUtility::kMaxLabels + 1];
int32_t CCalMotionBlobs::pwDArrWeight[CIPUtility::kMaxLabels + 1];

namespace calmotionblobs {

// The image whose border rows and right column end a blob.
const int kImageRows = 256;
const int kImageColumns = 640;
// Difference segmentation: the absolute difference is at most 127.
const uint8_t kDifferenceLevels = 127;
const uint8_t kLowestDifferenceThreshold = 20;
const uint8_t kLowestIntensityThreshold = 40;
const int kLeastWeightCount = 5;

void ClearList(CRegion* blobs, int16_t& count)
{
    for (int i = 0; i < count; ++i)
        blobs[i] = CRegion();
    count = 0;
}

bool TouchesBorder(const CRegion& blob)
{
    return blob.m_sTop == 0 || blob.m_sTop == kImageRows - 1 || blob.m_sBottom == 0 ||
           blob.m_sBottom == kImageRows - 1 || blob.m_sRight == 0 || blob.m_sRight == kImageColumns - 1;
}

// Per-label boxes of the label pass, indexed by label - 1.
int16_t boxLeft[CIPUtility::kMaxLabels];
int16_t boxTop[CIPUtility::kMaxLabels];
int16_t boxRight[CIPUtility::kMaxLabels];
int16_t boxBottom[CIPUtility::kMaxLabels];

// True when the four labels from `labels` on are all 0.
inline bool FourZeroLabels(const uint16_t* labels)
{
    uint64_t word;
    std::memcpy(&word, labels, sizeof word);
    return word == 0;
}

}  // namespace calmotionblobs

bool CCalMotionBlobs::MotionDetection(CRegion* positiveBlobs, int16_t& positiveCount, CRegion* negativeBlobs,
                                      int16_t& negativeCount, const uint8_t* current, const uint8_t* previous,
                                      int16_t y0, int16_t y1, int16_t x0, int16_t x1, int16_t rows, int16_t columns)
{
    CIPUtility::BeginFrame();
    positiveCount = 0;
    negativeCount = 0;
    if (rows <= 0 || columns <= 0 || static_cast<long>(rows) * columns > CIPUtility::kMaxPixels)
        return true;
    y0 = std::max<int16_t>(y0, 0);
    x0 = std::max<int16_t>(x0, 0);
    y1 = std::min(y1, rows);
    x1 = std::min(x1, columns);
    if (y0 >= y1 || x0 >= x1)
        return true;

    uint8_t intensityThreshold = 0;
    uint8_t differenceThreshold = 0;
    CIPUtility::ImageSegmentation(pucSegCurrImg, intensityThreshold, current, y0, y1, x0, x1, rows, columns, 255,
                                  calmotionblobs::kLowestIntensityThreshold);
    DiffImage(pcDiffImg, current, previous, y0, y1, x0, x1, rows, columns, 127);
    CIPUtility::ABSImage(pucAbsDiffImg, pcDiffImg, y0, y1, x0, x1, rows, columns);
    CIPUtility::ImageSegmentation(pucSegDiffImg, differenceThreshold, pucAbsDiffImg, y0, y1, x0, x1, rows, columns,
                                  calmotionblobs::kDifferenceLevels, calmotionblobs::kLowestDifferenceThreshold);
    MotionMap(pucPosDiffImg, pucNegDiffImg, pucSegCurrImg, pcDiffImg, pucSegDiffImg, y0, y1, x0, x1, rows, columns);
    if (!ROIFinding(positiveBlobs, positiveCount, pucPosDiffImg, y0, y1, x0, x1, rows, columns) ||
        !ROIFinding(negativeBlobs, negativeCount, pucNegDiffImg, y0, y1, x0, x1, rows, columns)) {
        calmotionblobs::ClearList(positiveBlobs, positiveCount);
        calmotionblobs::ClearList(negativeBlobs, negativeCount);
        return false;
    }

    CRegion* lists[2] = {positiveBlobs, negativeBlobs};
    const int16_t counts[2] = {positiveCount, negativeCount};
    for (int l = 0; l < 2; ++l) {
        for (int i = 0; i < counts[l]; ++i) {
            CRegion& blob = lists[l][i];
            const int16_t width = blob.m_sRight - blob.m_sLeft + 1;
            const int16_t height = blob.m_sBottom - blob.m_sTop + 1;
            delete[] blob.m_pcDiff;
            blob.m_pcDiff = new int8_t[blob.m_nSize];
            CIPUtility::CropImage(blob.m_pcDiff, height, width, pcDiffImg, blob.m_sTop, blob.m_sLeft, rows, columns);
            blob.m_ucDiffThresh = differenceThreshold;
            blob.m_ucIntThresh = intensityThreshold;
        }
    }
    EliminateEmptyMotionBlob(positiveBlobs, positiveCount);
    EliminateEmptyMotionBlob(negativeBlobs, negativeCount);
    return true;
}

void CCalMotionBlobs::DiffImage(int8_t* output, const uint8_t* imageA, const uint8_t* imageB, int16_t y0, int16_t y1,
                                int16_t x0, int16_t x1, int16_t, int16_t columns, int16_t limit)
{
    const int low = -limit, high = limit;
    if (limit >= 0 && limit <= 255) {
        // Differences and limits fit 16 bits: narrower lanes.
        const int16_t low16 = static_cast<int16_t>(low), high16 = static_cast<int16_t>(high);
        for (int y = y0; y < y1; ++y) {
            const long rowStart = static_cast<long>(y) * columns;
            int8_t* __restrict__ out = output + rowStart;
            const uint8_t* __restrict__ a = imageA + rowStart;
            const uint8_t* __restrict__ b = imageB + rowStart;
            for (int x = x0; x < x1; ++x) {
                const int16_t d = static_cast<int16_t>(static_cast<int16_t>(a[x]) - static_cast<int16_t>(b[x]));
                out[x] = static_cast<int8_t>(std::max(low16, std::min(high16, d)));
            }
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        const long rowStart = static_cast<long>(y) * columns;
        int8_t* __restrict__ out = output + rowStart;
        const uint8_t* __restrict__ a = imageA + rowStart;
        const uint8_t* __restrict__ b = imageB + rowStart;
        for (int x = x0; x < x1; ++x) {
            const int d = a[x] - b[x];
            out[x] = static_cast<int8_t>(std::max(low, std::min(high, d)));
        }
    }
}

void CCalMotionBlobs::MotionMap(uint8_t* positiveMap, uint8_t* negativeMap, const uint8_t* intensitySegmentation,
                                const int8_t* difference, const uint8_t* differenceSegmentation, int16_t y0,
                                int16_t y1, int16_t x0, int16_t x1, int16_t rows, int16_t columns)
{
    const bool inside = y0 >= 0 && x0 >= 0 && y0 < y1 && x0 < x1 && y1 <= rows && x1 <= columns;
    if (inside) {
        // The loop below writes every pixel of the rectangle.
        CIPUtility::ClearOutside(positiveMap, rows, columns, y0, y1, x0, x1);
        CIPUtility::ClearOutside(negativeMap, rows, columns, y0, y1, x0, x1);
    } else {
        const size_t pixels = static_cast<size_t>(rows) * columns;
        std::memset(positiveMap, 0, pixels);
        std::memset(negativeMap, 0, pixels);
    }
    for (int y = y0; y < y1; ++y) {
        const long rowStart = static_cast<long>(y) * columns;
        const uint8_t* __restrict__ intensity = intensitySegmentation + rowStart;
        const int8_t* __restrict__ diff = difference + rowStart;
        const uint8_t* __restrict__ segmented = differenceSegmentation + rowStart;
        uint8_t* __restrict__ positive = positiveMap + rowStart;
        uint8_t* __restrict__ negative = negativeMap + rowStart;
        for (int x = x0; x < x1; ++x) {
            // Branch-free: each map keeps the magnitude where its mask is all ones.
            const int8_t d = diff[x];
            const uint8_t moved = static_cast<uint8_t>(segmented[x] == 1);
            const uint8_t brightening = static_cast<uint8_t>(-(moved & (d > 0) & (intensity[x] == 1)));
            const uint8_t darkening = static_cast<uint8_t>(-(moved & (d < 0)));
            positive[x] = static_cast<uint8_t>(d) & brightening;
            negative[x] = static_cast<uint8_t>(-d) & darkening;
        }
    }
}

bool CCalMotionBlobs::ROIFinding(CRegion* blobs, int16_t& count, const uint8_t* map, int16_t y0, int16_t y1,
                                 int16_t x0, int16_t x1, int16_t rows, int16_t columns)
{
    count = 0;
    int32_t labels = 0;
    if (!CIPUtility::LabelRegions(pnRegion, labels, map, y0, y1, x0, x1, rows, columns))
        return false;
    if (labels <= 0)
        return true;
    labels = std::min<int32_t>(labels, CIPUtility::kMaxLabels);

    // Label l is entry l - 1 of the weight, size and bound tables and of the label list. One pass
    // gathers every label's weight, size and box; only the kept labels' boxes are used.
    std::fill(pwWeights, pwWeights + labels, 0);
    std::fill(pwRegionSize, pwRegionSize + labels, 0);
    std::fill(calmotionblobs::boxLeft, calmotionblobs::boxLeft + labels, static_cast<int16_t>(columns - 1));
    std::fill(calmotionblobs::boxTop, calmotionblobs::boxTop + labels, static_cast<int16_t>(rows - 1));
    std::fill(calmotionblobs::boxRight, calmotionblobs::boxRight + labels, 0);
    std::fill(calmotionblobs::boxBottom, calmotionblobs::boxBottom + labels, 0);
    for (int y = y0; y < y1; ++y) {
        const long rowStart = static_cast<long>(y) * columns;
        const uint16_t* row = pnRegion + rowStart;
        int x = x0;
        while (x < x1) {
            if (x + 4 <= x1 && calmotionblobs::FourZeroLabels(row + x)) {
                x += 4;
                continue;
            }
            const uint16_t label = row[x];
            if (label != 0 && label <= labels) {
                const int j = label - 1;
                pwWeights[j] += map[rowStart + x];
                ++pwRegionSize[j];
                calmotionblobs::boxLeft[j] = std::min<int16_t>(calmotionblobs::boxLeft[j], x);
                calmotionblobs::boxRight[j] = std::max<int16_t>(calmotionblobs::boxRight[j], x);
                calmotionblobs::boxTop[j] = std::min<int16_t>(calmotionblobs::boxTop[j], y);
                calmotionblobs::boxBottom[j] = std::max<int16_t>(calmotionblobs::boxBottom[j], y);
            }
            ++x;
        }
    }
    for (int32_t j = 0; j < labels; ++j) {
        pwWeights[j] /= std::max(pwRegionSize[j], calmotionblobs::kLeastWeightCount);
        pusRegionROIIdx[j] = static_cast<uint16_t>(j + 1);
    }
    int16_t kept = 0;
    ROISorting(pusRegionROIIdx, kept, labels, pwWeights);

    std::fill(psRegion2ROI, psRegion2ROI + labels + 1, -1);
    for (int16_t j = 0; j < kept; ++j) {
        const int label = pusRegionROIIdx[j];
        psRegion2ROI[label] = j;
        CRegion& blob = blobs[j];
        blob.m_sLeft = calmotionblobs::boxLeft[label - 1];
        blob.m_sTop = calmotionblobs::boxTop[label - 1];
        blob.m_sRight = calmotionblobs::boxRight[label - 1];
        blob.m_sBottom = calmotionblobs::boxBottom[label - 1];
    }
    for (int16_t j = 0; j < kept; ++j) {
        CRegion& blob = blobs[j];
        const uint16_t label = pusRegionROIIdx[j];
        const int width = blob.m_sRight - blob.m_sLeft + 1;
        const int height = blob.m_sBottom - blob.m_sTop + 1;
        blob.m_nSize = width * height;
        delete[] blob.m_pucMask;
        blob.m_pucMask = new uint8_t[blob.m_nSize]();
        for (int r = 0; r < height; ++r) {
            const uint16_t* row = pnRegion + static_cast<long>(blob.m_sTop + r) * columns + blob.m_sLeft;
            for (int c = 0; c < width; ++c) {
                if (row[c] == label)
                    blob.m_pucMask[r * width + c] = 2;
            }
        }
    }
    count = kept;
    return true;
}

void CCalMotionBlobs::ROISorting(uint16_t* labels, int16_t& keptCount, int32_t labelCount, const int32_t* weights)
{
    const int32_t n = std::max<int32_t>(0, std::min<int32_t>(labelCount, CIPUtility::kMaxLabels + 1));
    std::copy(weights, weights + n, pwDArrWeight);
    const int32_t kept = std::min<int32_t>(n, kMaxBlobs);
    for (int32_t p = 0; p < kept; ++p) {
        for (int32_t j = n - 1; j > p; --j) {
            if (pwDArrWeight[j] > pwDArrWeight[j - 1]) {
                std::swap(pwDArrWeight[j], pwDArrWeight[j - 1]);
                std::swap(labels[j], labels[j - 1]);
            }
        }
    }
    std::fill(labels + kept, labels + n, 0);
    keptCount = static_cast<int16_t>(kept);
}

void CCalMotionBlobs::EliminateEmptyMotionBlob(CRegion* blobs, int16_t& count)
{
    int i = 0;
    while (i < count) {
        if (blobs[i].m_nSize != 0 && !calmotionblobs::TouchesBorder(blobs[i])) {
            ++i;
            continue;
        }
        for (int j = i; j + 1 < count; ++j)
            blobs[j] = blobs[j + 1];
        blobs[count - 1] = CRegion();
        --count;
    }
}
