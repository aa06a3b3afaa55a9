// Difference images, motion maps with their adaptive thresholds, the widening of motion runs and
// the background updates.

#include "CCommonIP.h"

#include "CImPData.h"
#include "CTarget.h"

#include <cstring>

// Process-wide on purpose: both pen finders count per camera and share one phase, and every caller
// holds the library lock, so boards never update them at the same time.
uint16_t CCommonIP::usConsecutiveOrientTargets[2] = {0, 0};
uint16_t CCommonIP::usConsecutiveTargets[2] = {0, 0};
uint8_t CCommonIP::ucPeriod = 0;

namespace commonipmotion {

constexpr int kBins = 256;
constexpr int kMaxColumns = 640;
constexpr int kMaxRows = 480;
constexpr int kColumnFoldBin = 59;
constexpr int kRowFoldBin = 49;
constexpr uint32_t kOrientSettleFrames = 128;
constexpr uint32_t kStripSettleFrames = 361;

bool BackgroundReady(const CImPData* data)
{
    return data && data->m_pucImage && data->m_pucBackground && data->m_punBackgroundAcc;
}

size_t PixelCount(CImPData* data)
{
    uint16_t width = 0;
    uint16_t height = 0;
    data->GetBufferSize(width, height);
    return size_t(width) * height;
}

}  // namespace commonipmotion

int CCommonIP::HistogramBin(int32_t value)
{
    using namespace commonipmotion;
    if (value < 0) return 0;
    return value > kBins - 1 ? kBins - 1 : value;
}

uint16_t CCommonIP::FoldedThreshold(uint16_t* histogram, int32_t maximum, int foldBin)
{
    using namespace commonipmotion;
    if (maximum > foldBin) {
        for (int bin = foldBin + 1; bin < kBins; ++bin) {
            histogram[foldBin] = static_cast<uint16_t>(histogram[foldBin] + histogram[bin]);
            histogram[bin] = 0;
        }
    }
    uint16_t highest = kBins - 1;
    while (highest > 0 && histogram[highest] == 0) --highest;
    uint16_t total = 0;
    for (int bin = 0; bin < kBins; ++bin) total = static_cast<uint16_t>(total + histogram[bin]);
    uint16_t threshold = 1;
    CalStdBasedThresh(histogram, total, highest, threshold);
    return threshold;
}

void CCommonIP::DifferenceImage(int16_t* outA, int16_t* outB, const uint8_t* current, const uint8_t* refA,
                                const uint8_t* refB, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1,
                                uint16_t stride, int32_t threshold)
{
    if (!outA || !outB || !current || !refA || !refB) return;
    for (size_t y = y0; y < y1; ++y) {
        for (size_t x = x0; x < x1; ++x) {
            const size_t i = y * stride + x;
            const int16_t a = static_cast<int16_t>(current[i] - refA[i]);
            const int16_t b = static_cast<int16_t>(current[i] - refB[i]);
            outA[i] = a >= threshold ? a : 0;
            outB[i] = b >= threshold ? b : 0;
        }
    }
}

void CCommonIP::XMotionMap(uint8_t* map, const int16_t* diff, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1,
                           uint16_t stride, uint16_t threshold)
{
    using namespace commonipmotion;
    if (!map || !diff || x1 > kMaxColumns || stride > kMaxColumns) return;
    uint16_t profile[kMaxColumns] = {};
    if (threshold == 0) {
        if (y1 <= y0) return;
        // The last row of the range is left out of the adaptive profile.
        const uint16_t level = VIPThresh(diff, y0, static_cast<uint16_t>(y1 - 1), x0, x1, stride, profile);
        for (int x = x0; x < x1; ++x) {
            if (profile[x] >= level) map[x] = 1;
        }
        return;
    }
    for (int x = x0; x < x1; ++x) {
        uint16_t sum = 0;
        for (size_t y = y0; y < y1; ++y) sum = static_cast<uint16_t>(sum + diff[y * stride + x]);
        profile[x] = sum;
        if (profile[x] >= threshold) map[x] = 1;
    }
}

void CCommonIP::YMotionMap(uint8_t* map, const int16_t* diff, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1,
                           uint16_t stride, uint16_t rowCount, uint16_t threshold)
{
    using namespace commonipmotion;
    if (!map || !diff || y1 > kMaxRows || rowCount > kMaxRows) return;
    if (threshold == 0) {
        if (y1 <= y0 || y1 > rowCount) return;
        uint16_t profile[kMaxRows] = {};
        const uint16_t level = HIPThresh(diff, y0, static_cast<uint16_t>(y1 - 1), x0, x1, stride, rowCount, profile);
        for (int y = y0; y < y1; ++y) {
            if (profile[y] >= level) map[y] = 1;
        }
        return;
    }
    for (size_t y = y0; y < y1; ++y) {
        uint16_t sum = 0;
        for (size_t x = x0; x < x1; ++x) sum = static_cast<uint16_t>(sum + diff[y * stride + x]);
        if (sum >= threshold) map[y] = 1;
    }
}

uint16_t CCommonIP::VIPThresh(const int16_t* diff, uint16_t y0, uint16_t y1, uint16_t x0, uint16_t x1, uint16_t stride,
                              uint16_t* profile)
{
    using namespace commonipmotion;
    if (!diff || !profile) return 1;
    std::memset(profile, 0, sizeof(uint16_t) * stride);
    uint16_t histogram[kBins] = {};
    uint16_t maximum = 0;
    if (x0 < x1) {
        const uint16_t rows = static_cast<uint16_t>(y1 - y0 + 1);
        for (int x = x0; x < x1; ++x) {
            uint16_t sum = 0;
            for (size_t y = y0; y < y1; ++y) {
                const int16_t value = diff[y * stride + x];
                if (value > 0) sum = static_cast<uint16_t>(sum + value);
            }
            profile[x] = rows ? static_cast<uint16_t>(sum / rows) : 0;
            if (profile[x] > maximum) maximum = profile[x];
        }
        for (int x = x0; x < x1; ++x) ++histogram[HistogramBin(profile[x])];
    }
    return FoldedThreshold(histogram, maximum, kColumnFoldBin);
}

uint16_t CCommonIP::HIPThresh(const int16_t* diff, uint16_t y0, uint16_t y1, uint16_t x0, uint16_t x1, uint16_t stride,
                              uint16_t rowCount, uint16_t* profile)
{
    using namespace commonipmotion;
    if (!diff || !profile) return 1;
    std::memset(profile, 0, sizeof(uint16_t) * rowCount);
    uint16_t histogram[kBins] = {};
    uint16_t maximum = 0;
    // The profile holds rowCount entries; rows past it are not summed.
    const uint16_t end = y1 < rowCount ? y1 : rowCount;
    if (y0 < end) {
        const uint16_t columns = static_cast<uint16_t>(x1 - x0 + 1);
        for (size_t y = y0; y < end; ++y) {
            uint16_t sum = 0;
            for (size_t x = x0; x < x1; ++x) sum = static_cast<uint16_t>(sum + diff[y * stride + x]);
            profile[y] = columns ? static_cast<uint16_t>((uint32_t(sum) + columns / 2) / columns) : 0;
            if (profile[y] > maximum) maximum = profile[y];
        }
        for (size_t y = y0; y < end; ++y) ++histogram[HistogramBin(profile[y])];
    }
    return FoldedThreshold(histogram, maximum, kRowFoldBin);
}

void CCommonIP::CalStdBasedThresh(const uint16_t* histogram, int32_t total, uint16_t highestBin, uint16_t& threshold)
{
    using namespace commonipmotion;
    threshold = 1;
    if (!histogram) return;
    const int n = highestBin < kBins ? highestBin : kBins - 1;
    uint32_t below[kBins];
    uint32_t above[kBins];
    uint32_t running = 0;
    for (int k = 0; k <= n; ++k) {
        running += histogram[k];
        below[k] = running;
        above[k] = uint32_t(total) - running;
    }
    double upperMean[kBins];
    upperMean[n] = 0.0;
    for (int k = n; k >= 1; --k) {
        upperMean[k - 1] =
            above[k - 1] ? (double(k + 1) * histogram[k] + double(above[k]) * upperMean[k]) / above[k - 1] : 0.0;
    }
    double lowerMean[kBins];
    lowerMean[0] = 1.0;
    for (int m = 1; m <= n; ++m) {
        lowerMean[m] =
            below[m] ? (double(m + 1) * histogram[m] + double(below[m - 1]) * lowerMean[m - 1]) / below[m] : 0.0;
    }
    auto criterion = [&](int k) {
        const double gap = upperMean[k] - lowerMean[k];
        const double weight = k == 0 ? double(uint32_t(below[0] * above[0])) : double(below[k]) * double(above[k]);
        return weight * gap * gap;
    };
    float best = static_cast<float>(criterion(0));
    for (int k = 1; k <= n; ++k) {
        const float value = static_cast<float>(criterion(k));
        if (value > best) {
            best = value;
            threshold = static_cast<uint16_t>(k + 1);
        }
    }
}

void CCommonIP::DilateMotionMap(CTarget* target, uint8_t* out, const uint8_t* in, uint16_t start, uint16_t end,
                                uint8_t axis, uint8_t percent)
{
    if (!out || !in) return;
    int i = start;
    while (i < end) {
        if (in[i] == 0) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < end && in[j] != 0) ++j;
        int reach = ((j - i + 1) * percent) / 200;
        if (reach < 1) reach = 1;
        const int lo = i - reach < 0 ? 0 : i - reach;
        const int hi = j + reach < end ? j + reach : end - 1;
        if (target) {
            target->m_bValid = 1;
            if (axis == 1) {
                target->m_fLeft = float(lo);
                target->m_fRight = float(hi);
            } else if (axis == 2) {
                target->m_fTop = float(lo);
                target->m_fBottom = float(hi);
            }
        }
        for (int k = lo < start ? start : lo; k <= hi; ++k) out[k] = 1;
        i = j + reach + 1;
    }
}

void CCommonIP::PartialBGUpdateOrient(uint8_t camera, CImPData* data)
{
    using namespace commonipmotion;
    if (camera > 1 || !BackgroundReady(data)) return;
    const bool valid = data->m_stTarget.m_bValid != 0;
    if (valid) {
        ++usConsecutiveOrientTargets[camera];
        if (usConsecutiveOrientTargets[camera] < kOrientSettleFrames) return;
    } else {
        usConsecutiveOrientTargets[camera] = 0;
    }
    const size_t pixels = PixelCount(data);
    const uint8_t* current = data->m_pucImage;
    uint8_t* background = data->m_pucBackground;
    uint32_t* acc = data->m_punBackgroundAcc;
    for (size_t i = 0; i < pixels; ++i) {
        if (!valid || current[i] > background[i]) acc[i] = acc[i] - acc[i] / 32 + 2048u * current[i];
        background[i] = static_cast<uint8_t>(acc[i] >> 16);
    }
}

void CCommonIP::PartialBGUpdate(uint8_t camera, CImPData* data)
{
    using namespace commonipmotion;
    if (camera > 1 || !BackgroundReady(data)) return;
    const bool valid = data->m_stTarget.m_bValid != 0;
    usConsecutiveTargets[camera] = valid ? static_cast<uint16_t>(usConsecutiveTargets[camera] + 1) : 0;
    if (ucPeriod != 0) {
        ucPeriod = static_cast<uint8_t>((ucPeriod + 1) % (valid ? 7 : 3));
        return;
    }
    ucPeriod = 1;
    const bool settled = usConsecutiveTargets[camera] >= kStripSettleFrames;
    const size_t pixels = PixelCount(data);
    const uint8_t* current = data->m_pucImage;
    uint8_t* background = data->m_pucBackground;
    uint32_t* acc = data->m_punBackgroundAcc;
    for (size_t i = 0; i < pixels; ++i) {
        int shift = 0;
        if (!valid) {
            shift = current[i] < background[i] ? 5 : 3;
        } else if (settled && current[i] >= background[i]) {
            shift = 5;
        }
        if (shift) acc[i] = acc[i] + ((uint32_t(current[i]) << 16) >> shift) - (acc[i] >> shift);
        background[i] = static_cast<uint8_t>(acc[i] >> 16);
    }
}
