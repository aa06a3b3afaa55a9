#include "CRegionOperations.h"

#include <algorithm>
#include <cstring>

#include "CRegion.h"

int8_t CRegionOperations::pcCroppedDiffImg[2 * CIPUtility::kMaxPixels];
int8_t CRegionOperations::pcDiffImg[CIPUtility::kMaxPixels];
int8_t CRegionOperations::pcFilledDiffImg[CIPUtility::kMaxPixels];
uint8_t CRegionOperations::pucLocalImg[CIPUtility::kMaxPixels];
uint8_t CRegionOperations::pucMap[CIPUtility::kMaxPixels];
uint16_t CRegionOperations::pnRegion[CIPUtility::kMaxPixels];
uint8_t CRegionOperations::pucUnionMask[CIPUtility::kMaxPixels];
int32_t CRegionOperations::pnWindowSums[2 * CIPUtility::kMaxPixels + 2];

namespace regionoperations {

const int kLeastBlendedThreshold = 20;
const int kLeastIntensityThreshold = 40;
const int kMaxUnionGrowth = 10;

// An inclusive box.
struct Box {
    int left, top, right, bottom;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    int Area() const { return Width() * Height(); }
    bool Fits() const
    {
        return left <= right && top <= bottom && static_cast<long>(Width()) * Height() <= CIPUtility::kMaxPixels;
    }
};

Box BoxOf(const CRegion& region)
{
    return Box{region.m_sLeft, region.m_sTop, region.m_sRight, region.m_sBottom};
}

// False when the boxes share no pixel.
bool Intersect(const Box& a, const Box& b, Box& common)
{
    common = Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return common.top <= common.bottom && common.left <= common.right;
}

Box Union(const Box& a, const Box& b)
{
    return Box{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

// The smaller threshold weighs 0.9 and the larger 0.1, each times its own region's area.
uint8_t BlendThresholds(uint8_t target, int targetArea, uint8_t blob, int blobArea)
{
    // Both weights are literals: 1.0 - 0.9 falls just below 0.1 and can truncate one lower.
    const double targetWeight = target <= blob ? 0.9 : 0.1;
    const double blobWeight = target <= blob ? 0.1 : 0.9;
    const double value = (targetWeight * target * targetArea + blobWeight * blob * blobArea) / (targetArea + blobArea);
    return static_cast<uint8_t>(std::max(static_cast<int>(value), kLeastBlendedThreshold));
}

int32_t MemberCount(const uint8_t* mask, int bytes)
{
    return static_cast<int32_t>(std::count_if(mask, mask + bytes, [](uint8_t v) { return v != 0; }));
}

int64_t ByteSum(const uint8_t* bytes, int count)
{
    int64_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum += bytes[i];
    return sum;
}

// Keeps only the component under (x, y) of a labelled map; false when (x, y) lies outside the map
// or on no component.
bool KeepComponentAt(uint8_t* map, const uint16_t* labels, int rows, int columns, int x, int y)
{
    if (x < 0 || y < 0 || x >= columns || y >= rows)
        return false;
    const uint16_t keep = labels[y * columns + x];
    if (keep == 0)
        return false;
    for (int i = 0; i < rows * columns; ++i) {
        if (labels[i] != keep)
            map[i] = 0;
    }
    return true;
}

// Replaces the region's box-sized buffer by a new one cropped from an image of the old box.
template <typename Pixel>
Pixel* CropToBox(const Pixel* image, int columns, const Box& sub)
{
    Pixel* buffer = new Pixel[sub.Area()];
    CIPUtility::CropImage(buffer, sub.Height(), sub.Width(), image, sub.top, sub.left, 0, columns);
    return buffer;
}

// The region becomes the bounding box of the mask's set pixels: the mask and difference (width x
// height, at `origin`'s top left) cropped to it, the old mask and difference freed. False, the
// region untouched, when no pixel is set.
bool ShrinkToMask(CRegion& region, const Box& origin, const uint8_t* mask, const int8_t* difference, int width,
                  int height)
{
    int16_t minRow, maxRow, minColumn, maxColumn;
    int32_t count = 0;
    CIPUtility::SearchMBX(mask, static_cast<int16_t>(height), static_cast<int16_t>(width), minRow, maxRow, minColumn,
                          maxColumn, count);
    if (count == 0)
        return false;
    const Box sub{minColumn, minRow, maxColumn, maxRow};
    uint8_t* croppedMask = CropToBox(mask, width, sub);
    int8_t* croppedDifference = CropToBox(difference, width, sub);
    delete[] region.m_pucMask;
    delete[] region.m_pcDiff;
    region.m_pucMask = croppedMask;
    region.m_pcDiff = croppedDifference;
    region.m_sLeft = static_cast<int16_t>(origin.left + sub.left);
    region.m_sTop = static_cast<int16_t>(origin.top + sub.top);
    region.m_sRight = static_cast<int16_t>(origin.left + sub.right);
    region.m_sBottom = static_cast<int16_t>(origin.top + sub.bottom);
    region.m_nSize = sub.Area();
    return true;
}

// Summed-area table of difference + image over rows x columns: entry (y, x) of the
// (rows + 1) x (columns + 1) table sums the pixels above and left of (y, x).
void BuildWindowSums(int32_t* sums, const uint8_t* image, const int8_t* difference, int rows, int columns)
{
    const int stride = columns + 1;
    std::fill(sums, sums + stride, 0);
    for (int y = 0; y < rows; ++y) {
        int32_t rowSum = 0;
        sums[(y + 1) * stride] = 0;
        for (int x = 0; x < columns; ++x) {
            rowSum += difference[y * columns + x] + image[y * columns + x];
            sums[(y + 1) * stride + x + 1] = sums[y * stride + x + 1] + rowSum;
        }
    }
}

int32_t WindowSum(const int32_t* sums, int columns, int x, int y, int radius)
{
    const int stride = columns + 1;
    const int x0 = x - radius, x1 = x + radius + 1, y0 = y - radius, y1 = y + radius + 1;
    return sums[y1 * stride + x1] - sums[y0 * stride + x1] - sums[y1 * stride + x0] + sums[y0 * stride + x0];
}

// The first mask pixel in row-major order with the largest window value above best; false when none.
bool BestCentre(const int32_t* sums, const uint8_t* mask, int rows, int columns, int radius, int16_t& cx, int16_t& cy)
{
    int64_t best = 0;
    bool found = false;
    for (int y = radius; y < rows - radius; ++y) {
        for (int x = radius; x < columns - radius; ++x) {
            if (!mask[y * columns + x])
                continue;
            const int64_t value = 2 * static_cast<int64_t>(WindowSum(sums, columns, x, y, radius));
            if (value > best) {
                best = value;
                cx = static_cast<int16_t>(x);
                cy = static_cast<int16_t>(y);
                found = true;
            }
        }
    }
    return found;
}

}  // namespace regionoperations

using regionoperations::Box;

int32_t CRegionOperations::CalRegionIntersection(const CRegion& regionA, const CRegion& regionB)
{
    const Box a = regionoperations::BoxOf(regionA), b = regionoperations::BoxOf(regionB);
    Box common;
    if (!regionA.m_pucMask || !regionB.m_pucMask || !a.Fits() || !b.Fits() ||
        !regionoperations::Intersect(a, b, common))
        return 0;
    const int width = common.Width(), height = common.Height();
    CIPUtility::CropImage(pucLocalImg, height, width, regionA.m_pucMask, common.top - a.top, common.left - a.left,
                          a.Height(), a.Width());
    CIPUtility::CropImage(pucMap, height, width, regionB.m_pucMask, common.top - b.top, common.left - b.left,
                          b.Height(), b.Width());
    for (int i = 0; i < width * height; ++i)
        pucLocalImg[i] &= pucMap[i];
    int16_t minRow, maxRow, minColumn, maxColumn;
    int32_t count = 0;
    CIPUtility::SearchMBX(pucLocalImg, height, width, minRow, maxRow, minColumn, maxColumn, count);
    return count;
}

int32_t CRegionOperations::CalRegionProximity(const CRegion& regionA, const CRegion& regionB)
{
    const int32_t common = CalRegionIntersection(regionA, regionB);
    if (common == 0)
        return 0;
    const int32_t membersA = regionoperations::MemberCount(regionA.m_pucMask, regionoperations::BoxOf(regionA).Area());
    const int32_t membersB = regionoperations::MemberCount(regionB.m_pucMask, regionoperations::BoxOf(regionB).Area());
    return 16 * common / std::max(membersA, membersB);
}

bool CRegionOperations::CalRegionDifference(CRegion& target, const CRegion& blob, int16_t limit)
{
    const Box t = regionoperations::BoxOf(target), b = regionoperations::BoxOf(blob);
    if (t.top > b.bottom || b.top > t.bottom || t.left > b.right || b.left > t.right)
        return false;
    if (!target.m_pcDiff || !target.m_pucMask || !blob.m_pcDiff || !t.Fits() || !b.Fits())
        return false;
    Box common;
    regionoperations::Intersect(t, b, common);
    const int w = common.Width(), h = common.Height(), width = t.Width(), height = t.Height();
    int8_t* targetDiff = pcCroppedDiffImg;
    int8_t* blobDiff = pcCroppedDiffImg + CIPUtility::kMaxPixels;
    CIPUtility::CropImage(targetDiff, h, w, target.m_pcDiff, common.top - t.top, common.left - t.left, height, width);
    CIPUtility::CropImage(blobDiff, h, w, blob.m_pcDiff, common.top - b.top, common.left - b.left, b.Height(),
                          b.Width());
    const uint8_t threshold =
        regionoperations::BlendThresholds(target.m_ucDiffThresh, t.Area(), blob.m_ucDiffThresh, b.Area());
    for (int i = 0; i < w * h; ++i)
        pcDiffImg[i] = static_cast<int8_t>(std::max<int>(-limit, std::min<int>(limit, targetDiff[i] + blobDiff[i])));

    std::memcpy(pcFilledDiffImg, target.m_pcDiff, static_cast<size_t>(width) * height);
    CIPUtility::FillImage(pcFilledDiffImg, common.top - t.top, common.left - t.left, height, width, pcDiffImg, h, w);
    for (int i = 0; i < width * height; ++i)
        pucMap[i] = pcFilledDiffImg[i] >= threshold ? 2 : 0;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            uint8_t& marked = pucMap[(common.top - t.top + r) * width + common.left - t.left + c];
            if (marked && (targetDiff[r * w + c] >> 1) > pcDiffImg[r * w + c])
                marked = 0;
        }
    }

    int32_t components = 0;
    if (!CIPUtility::LabelRegions(pnRegion, components, pucMap, 0, height, 0, width, height, width))
        return true;
    const int cx = target.m_sCenX - t.left, cy = target.m_sCenY - t.top;
    if (cx < 0 || cy < 0 || cx >= width || cy >= height)
        return true;
    if (components >= 2 && !regionoperations::KeepComponentAt(pucMap, pnRegion, height, width, cx, cy))
        return true;
    const int64_t oldSum = regionoperations::ByteSum(target.m_pucMask, width * height);
    const int64_t newSum = regionoperations::ByteSum(pucMap, width * height);
    // An old mask without member pixels leaves nothing to survive.
    if (oldSum == 0 || 10 * newSum / oldSum <= 4 || !pucMap[cy * width + cx])
        return true;

    if (!regionoperations::ShrinkToMask(target, t, pucMap, pcFilledDiffImg, width, height))
        return true;
    target.m_ucDiffThresh = threshold;
    return false;
}

void CRegionOperations::CalRegionUnion(CRegion& target, CRegion& blob, const uint8_t* image, int16_t rows,
                                       int16_t columns, int16_t, int16_t)
{
    const Box t = regionoperations::BoxOf(target), b = regionoperations::BoxOf(blob);
    Box common;
    if (!t.Fits() || !b.Fits() || b.Area() > regionoperations::kMaxUnionGrowth * t.Area() ||
        !regionoperations::Intersect(t, b, common))
        return;
    if (!target.m_pcDiff || !blob.m_pcDiff) {
        target.m_nSize = 0;
        return;
    }
    const Box u = regionoperations::Union(t, b);
    if (!u.Fits() || u.left < 0 || u.top < 0 || u.right >= columns || u.bottom >= rows) {
        target.m_nSize = 0;
        return;
    }
    const int width = u.Width(), height = u.Height(), pixels = width * height;
    int8_t* difference = pcFilledDiffImg;
    std::memset(difference, 0, pixels);
    CIPUtility::FillImage(difference, t.top - u.top, t.left - u.left, height, width, target.m_pcDiff, t.Height(),
                          t.Width());
    CIPUtility::OverlapImage(difference, b.top - u.top, b.left - u.left, height, width, blob.m_pcDiff, b.Height(),
                             b.Width());

    const uint8_t differenceThreshold =
        regionoperations::BlendThresholds(target.m_ucDiffThresh, t.Area(), blob.m_ucDiffThresh, b.Area());
    const uint8_t smaller = std::min(target.m_ucIntThresh, blob.m_ucIntThresh);
    const uint8_t larger = std::max(target.m_ucIntThresh, blob.m_ucIntThresh);
    const uint8_t intensityThreshold = static_cast<uint8_t>(
        std::max<int>(static_cast<uint8_t>(3 * smaller / 4 + larger / 4), regionoperations::kLeastIntensityThreshold));

    for (int y = common.top; y <= common.bottom; ++y) {
        for (int x = common.left; x <= common.right; ++x) {
            if (target.m_pcDiff[(y - t.top) * t.Width() + x - t.left] < 0)
                difference[(y - u.top) * width + x - u.left] = blob.m_pcDiff[(y - b.top) * b.Width() + x - b.left];
        }
    }
    CIPUtility::CropImage(pucLocalImg, height, width, image, u.top, u.left, rows, columns);
    for (int i = 0; i < pixels; ++i)
        pucMap[i] = difference[i] >= differenceThreshold ? 2 : 0;
    uint8_t* mask = pucUnionMask;
    std::memcpy(mask, pucMap, pixels);
    CIPUtility::ImageDilation(mask, pucMap, height, width);
    for (int i = 0; i < pixels; ++i) {
        if (pucLocalImg[i] < intensityThreshold)
            mask[i] = 0;
    }

    int32_t components = 0;
    if (!CIPUtility::LabelRegions(pnRegion, components, mask, 0, height, 0, width, height, width)) {
        target.m_nSize = 0;
        return;
    }
    if (components >= 2 && !regionoperations::KeepComponentAt(mask, pnRegion, height, width, target.m_sCenX - u.left,
                                                               target.m_sCenY - u.top)) {
        target.m_nSize = 0;
        return;
    }
    if (!regionoperations::ShrinkToMask(target, u, mask, difference, width, height)) {
        target.m_nSize = 0;
        return;
    }
    // The edge map belonged to the old box.
    delete[] target.m_pucEdge;
    target.m_pucEdge = nullptr;
    target.m_ucDiffThresh = differenceThreshold;
    target.m_ucIntThresh = intensityThreshold;
    target.m_bMerged = 0;
    blob.m_bMerged = 1;
}

void CRegionOperations::CalRegionCentroid(int16_t& centreColumn, int16_t& centreRow, const uint8_t* mask,
                                          const uint8_t* image, const int8_t* difference, int16_t rows,
                                          int16_t columns)
{
    centreColumn = 0;
    centreRow = 0;
    if (rows <= 0 || columns <= 0 || static_cast<long>(rows) * columns > CIPUtility::kMaxPixels)
        return;
    regionoperations::BuildWindowSums(pnWindowSums, image, difference, rows, columns);
    if (!regionoperations::BestCentre(pnWindowSums, mask, rows, columns, 1, centreColumn, centreRow))
        return;
    int columnMembers = 0, rowMembers = 0;
    for (int y = 0; y < rows; ++y)
        columnMembers += mask[y * columns + centreColumn];
    for (int x = 0; x < columns; ++x)
        rowMembers += mask[centreRow * columns + x];
    const int members = std::min(columnMembers / 2, rowMembers / 2);
    const int radius = std::max(members / 2 - 1, 1);
    regionoperations::BestCentre(pnWindowSums, mask, rows, columns, radius, centreColumn, centreRow);
}
