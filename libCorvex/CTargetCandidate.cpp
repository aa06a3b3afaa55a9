#include "CTargetCandidate.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CCandLocalization.h"
#include "CEdgeDetection.h"
#include "CIPUtility.h"
#include "CRegionOperations.h"

unsigned char CTargetCandidate::pucSubImage[kMaxPixels];
short CTargetCandidate::psGradX[kMaxPixels];
short CTargetCandidate::psGradY[kMaxPixels];
short CTargetCandidate::psGradM[kMaxPixels];
unsigned char CTargetCandidate::pucEdgeMap[kMaxPixels];
unsigned char CTargetCandidate::pucMap[kMaxPixels];
unsigned char CTargetCandidate::pucDilatedMap[kMaxPixels];
unsigned char CTargetCandidate::pucWMap[kMaxPixels];
signed char CTargetCandidate::pcDiffImg[kMaxPixels];

namespace ctargetcandidate {

bool AtLeastTwoByTwo(const CRegion& r)
{
    return r.m_sRight - r.m_sLeft + 1 >= 2 && r.m_sBottom - r.m_sTop + 1 >= 2;
}

// A blob count of the caller's lists, kept within their capacity.
short ListCount(short count)
{
    return std::max<short>(0, std::min<short>(count, CRegionList::kCapacity));
}

// A box-sized buffer cut from a window.
template <typename T>
T* CutBox(const T* window, int windowColumns, int top, int left, int rows, int columns)
{
    T* box = new T[size_t(rows) * columns];
    for (int r = 0; r < rows; ++r)
        std::memcpy(box + r * columns, window + (top + r) * windowColumns + left, columns * sizeof(T));
    return box;
}

}  // namespace ctargetcandidate

void CTargetCandidate::CandidateFinding(CRegion* candidates, short& count,
                                        CAtlArray<CIPTarget*, CElementTraits<CIPTarget*> >& targets,
                                        CRegion* positiveBlobs, short positiveCount, CRegion* negativeBlobs,
                                        short negativeCount, const unsigned char* image, short rows, short columns)
{
    using namespace ctargetcandidate;
    count = 0;
    const int targetCount = static_cast<int>(targets.GetCount());
    positiveCount = ListCount(positiveCount);
    negativeCount = ListCount(negativeCount);
    if (targetCount + positiveCount <= 0)
        return;
    std::vector<CRegion> work;
    work.reserve(targetCount + positiveCount);

    for (int t = 0; t < targetCount; ++t) {
        CIPTarget* target = targets[t];
        if (!target || !target->m_bActive)
            continue;
        CRegion region = target->m_Region;
        for (short b = 0; b < negativeCount; ++b) {
            if (CRegionOperations::CalRegionDifference(region, negativeBlobs[b], 127)) {
                target->m_bActive = 0;
                break;
            }
        }
        if (!target->m_bActive)
            continue;
        for (short b = 0; b < positiveCount; ++b) {
            CRegionOperations::CalRegionUnion(region, positiveBlobs[b], image, rows, columns, 255, 40);
            if (region.m_nSize == 0) {
                target->m_bTracked = 0;
                break;
            }
        }
        if (region.m_nSize == 0 || !AtLeastTwoByTwo(region))
            continue;
        if (std::find(work.begin(), work.end(), region) == work.end())
            work.push_back(region);
    }
    for (short b = 0; b < positiveCount; ++b)
        if (AtLeastTwoByTwo(positiveBlobs[b]) && !positiveBlobs[b].m_bMerged)
            work.push_back(positiveBlobs[b]);

    // Localised survivors in work-list order, as many as the list holds (the rest are dropped for
    // this frame); then equal boxes go.
    for (size_t i = 0; i < work.size() && count < kMaxCandidates; ++i) {
        CandidateLocalization(work[i], image, rows, columns);
        if (work[i].m_nSize != 0)
            candidates[count++] = work[i];
    }
    DuplicateElimination(candidates, count);
}

void CTargetCandidate::CandidateLocalization(CRegion& region, const unsigned char* image, short rows, short columns)
{
    using namespace ctargetcandidate;
    const int left = region.m_sLeft, top = region.m_sTop, right = region.m_sRight, bottom = region.m_sBottom;
    // The box and its buffers must lie in the image and the work windows.
    if (rows <= 0 || columns <= 0 || rows > kMaxRows || columns > kMaxColumns || left < 0 || top < 0 ||
        right < left || bottom < top || right >= columns || bottom >= rows || !region.m_pucMask ||
        !region.m_pcDiff) {
        region.m_nSize = 0;
        return;
    }
    const int boxRows = bottom - top + 1;
    const int boxColumns = right - left + 1;

    const int wTop = std::max(top - 3, 0);
    const int wLeft = std::max(left - 3, 0);
    const int wBottom = std::min(bottom + 3, rows - 1);
    const int wRight = std::min(right + 3, columns - 1);
    const short h = static_cast<short>(wBottom - wTop + 1);
    const short w = static_cast<short>(wRight - wLeft + 1);
    const int n = h * w;

    CIPUtility::CropImage(pucSubImage, h, w, image, static_cast<short>(wTop), static_cast<short>(wLeft), rows,
                          columns);
    CIPUtility::MedianFilter(pucSubImage, h, w);
    CEdgeDetection::GaussianSmooth(pucSubImage, h, w);

    CEdgeDetection::CalFirstDerivatives(psGradX, psGradY, pucSubImage, h, w);
    for (int i = 0; i < n; ++i)
        psGradM[i] = static_cast<short>(std::abs(psGradX[i]) + std::abs(psGradY[i]));
    const int survivors = CEdgeDetection::NonMaxSuppression(pucEdgeMap, psGradM, psGradX, psGradY, h, w);
    if (CEdgeDetection::EdgeLabelling(pucEdgeMap, psGradM, survivors, h, w) <= 3) {
        region.m_nSize = 0;
        return;
    }

    std::memset(pucMap, 0, n);
    std::memset(pcDiffImg, 0, n);
    CIPUtility::FillImage(pucMap, static_cast<short>(top - wTop), static_cast<short>(left - wLeft), h, w,
                          region.m_pucMask, static_cast<short>(boxRows), static_cast<short>(boxColumns));
    CIPUtility::FillImage(pcDiffImg, static_cast<short>(top - wTop), static_cast<short>(left - wLeft), h, w,
                          region.m_pcDiff, static_cast<short>(boxRows), static_cast<short>(boxColumns));
    std::memset(pucDilatedMap, 0, n);
    CIPUtility::ImageDilation(pucDilatedMap, pucMap, h, w);
    for (int i = 0; i < n; ++i) {
        const int map = pucMap[i];
        const int dilated = pucDilatedMap[i];
        int weight = map + (dilated - map) / 2;
        if ((dilated - map) % 2 != 0 && dilated < map)
            --weight;  // floor, not truncation
        pucWMap[i] = static_cast<unsigned char>(weight);
        pucEdgeMap[i] = static_cast<unsigned char>(pucEdgeMap[i] & (dilated / 2));
    }

    short cx = 0, cy = 0;
    CRegionOperations::CalRegionCentroid(cx, cy, pucDilatedMap, pucSubImage, pcDiffImg, h, w);
    if (cx == 0) {
        region.m_nSize = 0;
        return;
    }
    for (int i = 0; i < n; ++i)
        pucSubImage[i] = static_cast<unsigned char>(pucSubImage[i] * (pucDilatedMap[i] / 2));

    short box[4] = {0, 0, 0, 0};
    CCandLocalization::CalCandBound(box, pucEdgeMap, psGradX, psGradY, psGradM, pucWMap, pucSubImage, cx, cy, h, w);
    short bl = box[CAND_LEFT], br = box[CAND_RIGHT], bt = box[CAND_TOP], bb = box[CAND_BOTTOM];
    if (bl == 0 || br <= bl || bb <= bt) {
        region.m_nSize = 0;
        return;
    }
    bt = static_cast<short>(bt < 2 ? 0 : bt - 1);
    bb = static_cast<short>(std::min<int>(bb + 1, h - 1));
    bl = static_cast<short>(bl <= 1 ? 0 : bl - 1);
    br = static_cast<short>(std::min<int>(br + 1, w - 1));

    const int newRows = bb - bt + 1;
    const int newColumns = br - bl + 1;
    region.Deallocate();
    region.m_sLeft = static_cast<short>(wLeft + bl);
    region.m_sTop = static_cast<short>(wTop + bt);
    region.m_sRight = static_cast<short>(wLeft + br);
    region.m_sBottom = static_cast<short>(wTop + bb);
    region.m_sCenX = static_cast<short>(wLeft + cx);
    region.m_sCenY = static_cast<short>(wTop + cy);
    region.m_nSize = newRows * newColumns;
    region.m_pucMask = CutBox(pucMap, w, bt, bl, newRows, newColumns);
    region.m_pcDiff = CutBox(pcDiffImg, w, bt, bl, newRows, newColumns);
    region.m_pucEdge = CutBox(pucEdgeMap, w, bt, bl, newRows, newColumns);
}

void CTargetCandidate::DuplicateElimination(CRegion* candidates, short& count)
{
    for (int i = 0; i < count - 1; ++i) {
        for (int j = count - 1; j > i; --j) {
            while (j < count && candidates[i] == candidates[j]) {
                const short ei = static_cast<short>(CIPUtility::CalMotionEnergy(candidates[i]));
                const short ej = static_cast<short>(CIPUtility::CalMotionEnergy(candidates[j]));
                if (ei < ej)
                    std::swap(candidates[i], candidates[j]);
                for (int k = j; k < count - 1; ++k)
                    candidates[k] = candidates[k + 1];
                candidates[count - 1] = CRegion();
                --count;
            }
        }
    }
}
