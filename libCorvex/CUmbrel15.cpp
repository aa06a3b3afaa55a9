#include "CUmbrel15.h"

#include <cstring>

#include "CCommonIP.h"

namespace umbrel15 {

// Fixed thresholds of the column motion map and of both column edges.
const uint16_t kMotionThreshold = 40;
const uint16_t kEdgeThreshold = 100;
const uint8_t kDilatePercent = 75;
const uint8_t kColumnAxis = 1;

bool HasBuffers(const CImPData& data)
{
    return data.m_pucImage && data.m_pucPrevImage && data.m_pucBackground && data.m_punBackgroundAcc &&
           data.m_psDiffBackground && data.m_psDiffPrevious && data.m_usWidth > 0 && data.m_usHeight > 0;
}

// The bezel column range, cut to the image.
void ColumnRange(const CImPData& data, uint16_t& start, uint16_t& end)
{
    data.GetBezelColumn(start, end);
    if (end > data.m_usWidth)
        end = data.m_usWidth;
    if (start > end)
        start = end;
}

// Keeps the previous target's columns (both ends included) under watch.
void MarkPreviousTarget(CImPData& data)
{
    const CTarget& previous = data.m_stPrevTarget;
    if (!previous.m_bValid)
        return;
    const int width = data.m_usWidth;
    int left = static_cast<int>(previous.m_fLeft);
    int right = static_cast<int>(previous.m_fRight);
    if (left < 0)
        left = 0;
    if (right >= width)
        right = width - 1;
    for (int c = left; c <= right; ++c)
        data.m_ucColumnMap[c] = 1;
}

// Column gradient of the background difference over every run of the widened motion map.
void GradientOverMotionRuns(CImPData& data, uint16_t start, uint16_t end)
{
    const uint16_t width = data.m_usWidth;
    unsigned c = start;
    while (c < end) {
        if (!data.m_ucColumnMapDilated[c]) {
            ++c;
            continue;
        }
        unsigned b = c + 1;
        while (b < end && data.m_ucColumnMapDilated[b])
            ++b;
        CCommonIP::XGradVIP(data.m_nColumnGradient, data.m_psDiffBackground, 0, data.m_usHeight,
                            static_cast<uint16_t>(c), static_cast<uint16_t>(b), width);
        c = b + 1;
    }
}

// Half the mean brightness of the current image over the target's columns; 0 for a span of no width.
int32_t HalfMean(const CImPData& data, const CTarget& target)
{
    const int width = data.m_usWidth;
    const int height = data.m_usHeight;
    const int left = static_cast<int>(target.m_fLeft);
    const int right = static_cast<int>(target.m_fRight);
    const int span = static_cast<int>(target.m_fRight - target.m_fLeft + 1);
    if (span <= 0)
        return 0;
    int64_t sum = 0;
    for (int c = left < 0 ? 0 : left; c <= right && c < width; ++c)
        for (int r = 0; r < height; ++r)
            sum += data.m_pucImage[r * width + c];
    const int64_t mean = sum / span / height;
    return static_cast<int32_t>(mean >> 1);
}

}  // namespace umbrel15

void CUmbrel15::FindPen(unsigned char camera, CImPData* data, int64_t timeStamp, int threshold, bool reset)
{
    if (!data || !umbrel15::HasBuffers(*data))
        return;
    const size_t pixels = static_cast<size_t>(data->m_usWidth) * data->m_usHeight;
    if (reset) {
        std::memcpy(data->m_pucPrevImage, data->m_pucImage, pixels);
        std::memcpy(data->m_pucBackground, data->m_pucImage, pixels);
        for (size_t i = 0; i < pixels; ++i)
            data->m_punBackgroundAcc[i] = static_cast<uint32_t>(data->m_pucImage[i]) << 16;
    }
    PenTracker(data, threshold);
    data->m_stTarget.m_ullTimeStamp = static_cast<uint64_t>(timeStamp);
    std::memcpy(data->m_pucPrevImage, data->m_pucImage, pixels);
    data->m_stPrevTarget = data->m_stTarget;
    CCommonIP::PartialBGUpdate(camera, data);
}

void CUmbrel15::PenTracker(CImPData* data, int threshold)
{
    using namespace umbrel15;
    if (!data || !HasBuffers(*data))
        return;
    data->m_stTarget = CTarget();
    CTarget target;

    const uint16_t width = data->m_usWidth;
    const uint16_t height = data->m_usHeight;
    const size_t pixels = static_cast<size_t>(width) * height;
    std::memset(data->m_psDiffBackground, 0, pixels * sizeof(int16_t));
    std::memset(data->m_psDiffPrevious, 0, pixels * sizeof(int16_t));
    std::memset(data->m_ucColumnMap, 0, width);
    std::memset(data->m_ucColumnMapDilated, 0, width);
    std::memset(data->m_nColumnGradient, 0, width * sizeof(int32_t));

    uint16_t start = 0, end = 0;
    ColumnRange(*data, start, end);

    CCommonIP::DifferenceImage(data->m_psDiffBackground, data->m_psDiffPrevious, data->m_pucImage,
                               data->m_pucBackground, data->m_pucPrevImage, 0, width, 0, height, width, threshold);
    CCommonIP::XMotionMap(data->m_ucColumnMap, data->m_psDiffPrevious, start, end, 0, height, width, kMotionThreshold);
    MarkPreviousTarget(*data);

    CTarget motion;
    CCommonIP::DilateMotionMap(&motion, data->m_ucColumnMapDilated, data->m_ucColumnMap, start, end, kColumnAxis,
                               kDilatePercent);
    if (motion.m_bValid)
        data->m_stMotionTarget = motion;

    GradientOverMotionRuns(*data, start, end);

    if (CCommonIP::FindPositiveEdges(data->m_nColumnGradient, kEdgeThreshold, start, end, target.m_lLeftStrength,
                                     target.m_fLeft)) {
        CCommonIP::FindNegativeEdges(data->m_nColumnGradient, kEdgeThreshold, static_cast<uint16_t>(target.m_fLeft),
                                     end, target.m_lRightStrength, target.m_fRight);
    }

    target.m_lHalfMean = HalfMean(*data, target);
    const uint16_t left = static_cast<uint16_t>(target.m_fLeft);
    const uint16_t right = static_cast<uint16_t>(target.m_fRight);
    target.m_bValid = left < right && target.m_lHalfMean < target.m_lLeftStrength + target.m_lRightStrength ? 1 : 0;
    data->m_stTarget = target;
}
