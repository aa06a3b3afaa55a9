// Bezel pen finder: column edges from the column motion map, then row edges inside those columns.

#include "CBezelPTFinding.h"

#include "CCommonIP.h"
#include "CImPData.h"
#include "CTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bezelptfinding {

constexpr uint16_t kMotionThreshold = 40;
constexpr uint8_t kDilatePercent = 75;
constexpr uint16_t kColumnEdgeThreshold = 150;
constexpr uint16_t kRowEdgeThreshold = 100;
constexpr int kColumnMargin = 3;
constexpr int kRowMargin = 10;

// A float position truncated toward zero; positions out of any index's reach give -1.
int Trunc(float position)
{
    if (!std::isfinite(position) || position <= -2147483648.0f || position >= 2147483648.0f) return -1;
    return static_cast<int>(position);
}

// Trunc taken as 16-bit, as the edge searches compare positions.
uint16_t TruncU16(float position)
{
    return static_cast<uint16_t>(Trunc(position));
}

bool Usable(const CImPData* data)
{
    return data && data->m_pucImage && data->m_pucPrevImage && data->m_pucBackground && data->m_punBackgroundAcc &&
           data->m_psDiffBackground && data->m_psDiffPrevious;
}

// Marks map[first..last] (both included), kept inside [0, size).
void MarkSpan(uint8_t* map, int size, float first, float last)
{
    int from = Trunc(first);
    int to = Trunc(last);
    if (from < 0) from = 0;
    if (to > size - 1) to = size - 1;
    for (int k = from; k <= to; ++k) map[k] = 1;
}

// Half the mean brightness of the image over all rows and the target's columns; 0 for a span
// that does not run left to right.
int32_t HalfMean(const CImPData& data, const CTarget& target, uint16_t width, uint16_t height)
{
    const int span = Trunc(target.m_fRight - target.m_fLeft + 1.0f);
    if (span <= 0 || height == 0) return 0;
    int left = Trunc(target.m_fLeft);
    int right = Trunc(target.m_fRight);
    if (left < 0) left = 0;
    if (right > width - 1) right = width - 1;
    int64_t sum = 0;
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = data.m_pucImage + y * width;
        for (int x = left; x <= right; ++x) sum += row[x];
    }
    const int64_t mean = sum / span / height;
    return static_cast<int32_t>(mean >> 1);
}

// Adds the strengths of an edge pair when it runs from first to second.
bool PairStrength(int32_t first, int32_t second, float from, float to, int32_t& strength)
{
    if (TruncU16(from) < TruncU16(to)) {
        const int64_t sum = int64_t(first) + second;
        strength = sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
        return strength != 0;
    }
    strength = 0;
    return false;
}

void FindCameraPen(CImPData& data, uint8_t camera, const tagCROP_WINDOW_DATA& window, int32_t threshold)
{
    uint16_t width = 0;
    uint16_t height = 0;
    data.GetBufferSize(width, height);
    const size_t pixels = size_t(width) * height;
    CTarget target = CTarget();

    std::memset(data.m_psDiffBackground, 0, pixels * sizeof(int16_t));
    std::memset(data.m_psDiffPrevious, 0, pixels * sizeof(int16_t));
    std::memset(data.m_ucColumnMap, 0, width);
    std::memset(data.m_ucColumnMapDilated, 0, width);
    std::memset(data.m_nColumnGradient, 0, width * sizeof(int32_t));

    CCommonIP::DifferenceImage(data.m_psDiffBackground, data.m_psDiffPrevious, data.m_pucImage, data.m_pucBackground,
                               data.m_pucPrevImage, 0, width, 0, height, width, threshold);
    CBezelPTFinding::SpatialFilter(data.m_psDiffBackground, height, width, window.usLeft, window.usTop, window.usWidth,
                                   window.usHeight);
    CBezelPTFinding::SpatialFilter(data.m_psDiffPrevious, height, width, window.usLeft, window.usTop, window.usWidth,
                                   window.usHeight);

    CCommonIP::XMotionMap(data.m_ucColumnMap, data.m_psDiffPrevious, 0, width, 0, height, width, kMotionThreshold);
    const CTarget& previous = data.m_stPrevTarget;
    if (previous.m_bValid) MarkSpan(data.m_ucColumnMap, width, previous.m_fLeft, previous.m_fRight);
    CTarget motion = CTarget();
    CCommonIP::DilateMotionMap(&motion, data.m_ucColumnMapDilated, data.m_ucColumnMap, 0, width, 1, kDilatePercent);
    if (motion.m_bValid) data.m_stMotionTarget = motion;

    int32_t columnStrength = 0;
    int32_t rowStrength = 0;
    if (CBezelPTFinding::ColumnFinder(data.m_nColumnGradient, &target, columnStrength, camera,
                                      data.m_ucColumnMapDilated, data.m_psDiffBackground, 0, width, 0, height, width,
                                      height, kColumnEdgeThreshold)) {
        std::memset(data.m_ucRowMap, 0, height);
        std::memset(data.m_ucRowMapDilated, 0, height);
        std::memset(data.m_nRowGradient, 0, height * sizeof(int32_t));
        if (previous.m_bValid) MarkSpan(data.m_ucRowMap, height, previous.m_fTop, previous.m_fBottom);
        CCommonIP::YMotionMap(data.m_ucRowMap, data.m_psDiffPrevious, 0, width, 0, height, width, height,
                              kMotionThreshold);
        CCommonIP::DilateMotionMap(&motion, data.m_ucRowMapDilated, data.m_ucRowMap, 0, height, 2, kDilatePercent);

        uint16_t x0 = 0;
        uint16_t x1 = width;
        CBezelPTFinding::RowSearchColumns(target, width, x0, x1);
        if (CBezelPTFinding::RowFinder(data.m_nRowGradient, &target, rowStrength, camera, data.m_ucRowMapDilated,
                                       data.m_psDiffBackground, x0, x1, 0, height, width, height, kRowEdgeThreshold)) {
            target.m_bValid = 1;
        }
    }

    target.m_lHalfMean = HalfMean(data, target, width, height);
    if (columnStrength < target.m_lHalfMean || rowStrength < target.m_lHalfMean) target = CTarget();
    data.m_stTarget = target;
}

}  // namespace bezelptfinding

bool CBezelPTFinding::FindPen(CImPData* data[2], bool reset, tagCROP_WINDOW_DATA windows[2], int32_t threshold)
{
    using namespace bezelptfinding;
    if (!data || !windows || !Usable(data[0]) || !Usable(data[1])) return false;
    for (CImPData* camera : {data[0], data[1]}) {
        if (!reset) break;
        uint16_t width = 0;
        uint16_t height = 0;
        camera->GetBufferSize(width, height);
        const size_t pixels = size_t(width) * height;
        std::memcpy(camera->m_pucPrevImage, camera->m_pucImage, pixels);
        std::memcpy(camera->m_pucBackground, camera->m_pucImage, pixels);
        for (size_t i = 0; i < pixels; ++i) camera->m_punBackgroundAcc[i] = uint32_t(camera->m_pucImage[i]) << 16;
    }
    const bool found = PenFinder(data, windows, threshold);
    for (uint8_t i = 0; i < 2; ++i) {
        uint16_t width = 0;
        uint16_t height = 0;
        data[i]->GetBufferSize(width, height);
        std::memcpy(data[i]->m_pucPrevImage, data[i]->m_pucImage, size_t(width) * height);
        data[i]->m_stPrevTarget = data[i]->m_stTarget;
        CCommonIP::PartialBGUpdateOrient(i, data[i]);
    }
    return found;
}

bool CBezelPTFinding::PenFinder(CImPData* data[2], tagCROP_WINDOW_DATA windows[2], int32_t threshold)
{
    using namespace bezelptfinding;
    if (!data || !windows || !Usable(data[0]) || !Usable(data[1])) return false;
    for (uint8_t i = 0; i < 2; ++i) FindCameraPen(*data[i], i, windows[i], threshold);
    return data[0]->m_stTarget.m_bValid && data[1]->m_stTarget.m_bValid;
}

bool CBezelPTFinding::ColumnFinder(int32_t* gradient, CTarget* target, int32_t& strength, uint8_t /*camera*/,
                                   const uint8_t* dilatedMap, const int16_t* image, uint16_t x0, uint16_t x1,
                                   uint16_t y0, uint16_t y1, uint16_t stride, uint16_t /*height*/, uint16_t threshold)
{
    using namespace bezelptfinding;
    strength = 0;
    if (!gradient || !target || !dilatedMap || !image) return false;
    int a = x0;
    while (a < x1) {
        if (!dilatedMap[a]) {
            ++a;
            continue;
        }
        int b = a;
        while (b < x1 && dilatedMap[b]) ++b;
        CCommonIP::XGradVIP(gradient, image, y0, y1, static_cast<uint16_t>(a), static_cast<uint16_t>(b), stride);
        a = b + 1;
    }
    if (CCommonIP::FindPositiveEdges(gradient, threshold, x0, x1, target->m_lLeftStrength, target->m_fLeft)) {
        CCommonIP::FindNegativeEdges(gradient, threshold, TruncU16(target->m_fLeft), x1, target->m_lRightStrength,
                                     target->m_fRight);
    }
    return PairStrength(target->m_lLeftStrength, target->m_lRightStrength, target->m_fLeft, target->m_fRight, strength);
}

bool CBezelPTFinding::RowFinder(int32_t* gradient, CTarget* target, int32_t& strength, uint8_t /*camera*/,
                                const uint8_t* dilatedMap, const int16_t* image, uint16_t x0, uint16_t x1, uint16_t y0,
                                uint16_t y1, uint16_t stride, uint16_t height, uint16_t threshold)
{
    using namespace bezelptfinding;
    strength = 0;
    if (!gradient || !target || !dilatedMap || !image) return false;
    int a = y0;
    while (a < y1) {
        if (!dilatedMap[a]) {
            ++a;
            continue;
        }
        int b = a;
        while (b < y1 && dilatedMap[b]) ++b;
        const int from = a < kRowMargin ? 0 : a - kRowMargin;
        const int to = b >= int(height) - (kRowMargin - 1) ? height : b + kRowMargin;
        CCommonIP::YGradVIP(gradient, image, x0, x1, static_cast<uint16_t>(from), static_cast<uint16_t>(to), height,
                            stride);
        a = b + 1;
    }
    if (CCommonIP::FindPositiveEdges(gradient, threshold, y0, y1, target->m_lTopStrength, target->m_fTop)) {
        CCommonIP::FindNegativeEdges(gradient, threshold, TruncU16(target->m_fTop), y1, target->m_lBottomStrength,
                                     target->m_fBottom);
    }
    return PairStrength(target->m_lTopStrength, target->m_lBottomStrength, target->m_fTop, target->m_fBottom, strength);
}

void CBezelPTFinding::RowSearchColumns(const CTarget& target, uint16_t width, uint16_t& x0, uint16_t& x1)
{
    using namespace bezelptfinding;
    const int left = Trunc(target.m_fLeft);
    const int right = Trunc(target.m_fRight);
    x0 = static_cast<uint16_t>(left > kColumnMargin - 1 && left - kColumnMargin < width ? left - kColumnMargin : 0);
    x1 = static_cast<uint16_t>(right >= 0 && right + kColumnMargin - 1 < width ? right + kColumnMargin : width);
}

void CBezelPTFinding::SpatialFilter(int16_t* image, uint16_t imageHeight, uint16_t imageWidth, uint16_t left,
                                    uint16_t top, uint16_t width, uint16_t height)
{
    if (!image || (width == imageWidth && height == imageHeight)) return;
    // The window is clipped to the image; a window wholly outside it keeps nothing.
    const size_t right = left >= imageWidth ? left : std::min<size_t>(size_t(left) + width, imageWidth);
    const size_t bottom = top >= imageHeight ? top : std::min<size_t>(size_t(top) + height, imageHeight);
    for (size_t y = 0; y < imageHeight; ++y) {
        int16_t* row = image + y * imageWidth;
        if (y < top || y >= bottom || left >= right) {
            std::memset(row, 0, imageWidth * sizeof(int16_t));
            continue;
        }
        std::memset(row, 0, left * sizeof(int16_t));
        std::memset(row + right, 0, (imageWidth - right) * sizeof(int16_t));
    }
}
