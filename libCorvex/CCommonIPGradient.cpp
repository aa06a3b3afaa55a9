// Gradient profiles of difference images and the edge searches over them.

#include "CCommonIP.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace commonipgradient {

constexpr int kBins = 256;
constexpr int kFoldBin = 59;

// A float position truncated toward zero and taken as 16-bit (as an int32 conversion would give);
// a position out of any index's reach gives a value that no range holds.
bool TruncToU16(float position, uint16_t& out)
{
    if (!std::isfinite(position) || position <= -2147483648.0f || position >= 2147483648.0f) {
        return false;
    }
    out = static_cast<uint16_t>(static_cast<int32_t>(position));
    return true;
}

bool StrictlyInside(float position, uint16_t start, uint16_t end)
{
    uint16_t at = 0;
    return TruncToU16(position, at) && start < at && at < end;
}

int32_t ClampToInt32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace commonipgradient

void CCommonIP::XGradVIP(int32_t* profile, const int16_t* diff, uint16_t y0, uint16_t y1, uint16_t x0, uint16_t x1,
                         uint16_t stride)
{
    if (!profile || !diff) return;
    const int64_t limit = int64_t(y1) * stride;
    for (int64_t y = y0; y < y1; ++y) {
        const int64_t rowStart = y * stride;
        if (rowStart + x0 < 3) continue;
        for (int64_t x = x0; x < x1; ++x) {
            const int64_t i = rowStart + x;
            // A window past the range's last row ends the call before the division.
            if (i + 3 >= limit) return;
            profile[x] += diff[i + 1] + diff[i + 2] + diff[i + 3] - diff[i - 1] - diff[i - 2] - diff[i - 3];
        }
    }
    for (int x = x0; x < x1; ++x) profile[x] /= 3;
}

void CCommonIP::YGradVIP(int32_t* profile, const int16_t* diff, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1,
                         uint16_t /*rowCount*/, uint16_t stride)
{
    if (!profile || !diff) return;
    const int64_t s = stride;
    const int64_t limit = int64_t(y1) * s;
    for (int64_t y = y0; y < y1; ++y) {
        const int64_t first = y * s + x0;
        if (x0 >= x1 || first - 3 * s < 0) {
            profile[y] = 0;
            continue;
        }
        int64_t sum = 0;
        for (int64_t x = x0; x < x1; ++x) {
            const int64_t i = y * s + x;
            if (i + 3 * s >= limit) return;
            sum += diff[i + s] + diff[i + 2 * s] + diff[i + 3 * s] - diff[i - s] - diff[i - 2 * s] - diff[i - 3 * s];
        }
        profile[y] = commonipgradient::ClampToInt32(sum / 3);
    }
}

bool CCommonIP::FindPositiveEdges(const int32_t* profile, uint16_t threshold, uint16_t start, uint16_t end,
                                  int32_t& strength, float& position)
{
    if (!profile) return false;
    int i = start;
    while (i < end) {
        if (profile[i] < threshold) {
            ++i;
            continue;
        }
        int64_t sum = 0;
        int64_t moment = 0;
        int j = i;
        for (; j < end && profile[j] >= threshold; ++j) {
            sum += profile[j];
            moment += int64_t(j - i) * profile[j];
        }
        if (sum > threshold && sum > strength) {
            const float centroid = float(moment) / float(sum) + float(i);
            if (centroid > position) {
                strength = commonipgradient::ClampToInt32(sum);
                position = centroid;
            }
        }
        i = j + 1;
    }
    return commonipgradient::StrictlyInside(position, start, end);
}

bool CCommonIP::FindNegativeEdges(const int32_t* profile, uint16_t threshold, uint16_t start, uint16_t end,
                                  int32_t& strength, float& position)
{
    if (!profile) return false;
    const int32_t floor = -int32_t(threshold);
    int i = start;
    while (i < end) {
        if (profile[i] > floor) {
            ++i;
            continue;
        }
        int64_t sum = 0;
        int64_t moment = 0;
        int j = i;
        for (; j < end && profile[j] <= floor; ++j) {
            sum += profile[j];
            moment += int64_t(j - i) * profile[j];
        }
        if (sum < floor && sum < strength) {
            const float centroid = float(moment) / float(sum) + float(i);
            if (centroid > position) {
                strength = commonipgradient::ClampToInt32(sum);
                position = centroid;
            }
        }
        i = j + 1;
    }
    strength =
        strength == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(strength);
    return commonipgradient::StrictlyInside(position, start, end);
}

uint16_t CCommonIP::XGradVIPThresh(int32_t* rising, int32_t* falling, uint16_t& risingThreshold,
                                   uint16_t& fallingThreshold, const int16_t* diff, uint16_t y0, uint16_t y1,
                                   uint16_t x0, uint16_t x1, uint16_t stride)
{
    risingThreshold = fallingThreshold = 1;
    if (!rising || !falling || !diff) return risingThreshold;
    // Windows reach four pixels either side; those past the range's last row are left out.
    const int64_t limit = int64_t(y1) * stride;
    const int32_t rows = int32_t(y1) - int32_t(y0) + 1;
    int32_t risingMax = 0;
    int32_t fallingMax = 0;
    for (int x = x0; x < x1; ++x) {
        for (int64_t y = y0; y < y1; ++y) {
            const int64_t i = y * stride + x;
            if (i <= 3 || i + 4 >= limit) continue;
            const int32_t g = (diff[i + 1] + diff[i + 2] + diff[i + 3] + diff[i + 4] - diff[i - 4] - diff[i - 3] -
                               diff[i - 2] - diff[i - 1]) >>
                              2;
            if (g > 0) {
                rising[x] += g;
            } else {
                falling[x] -= g;
            }
        }
        if (rows > 0) {
            rising[x] /= rows;
            falling[x] /= rows;
        }
        if (rising[x] > risingMax) risingMax = rising[x];
        if (falling[x] > fallingMax) fallingMax = falling[x];
    }
    uint16_t histogram[commonipgradient::kBins] = {};
    for (int x = x0; x < x1; ++x) ++histogram[HistogramBin(rising[x])];
    risingThreshold = FoldedThreshold(histogram, risingMax, commonipgradient::kFoldBin);
    for (int x = x0; x < x1; ++x) ++histogram[HistogramBin(falling[x])];
    fallingThreshold = FoldedThreshold(histogram, fallingMax, commonipgradient::kFoldBin);
    return risingThreshold;
}
