// Difference images, motion maps, adaptive thresholds, the widening of motion runs and the
// background updates of the strip operations.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "CCommonIP.h"
#include "CImPData.h"
#include "CTarget.h"

namespace corvexstripopstest {

TEST(CorvexStripOpsTest, DifferencesBelowTheThresholdOrDarkeningBecomeZero)
{
    const struct {
        uint8_t current, reference;
        int32_t threshold;
        int16_t expected;
    } cases[] = {
        {130, 100, 30, 30},    // equal to the threshold: kept
        {129, 100, 30, 0},     // one below: dropped
        {100, 130, 30, 0},     // darkening under a positive threshold
        {255, 0, 30, 255},     // the largest brightening
        {100, 130, -40, -30},  // a negative threshold keeps darkening down to it
        {100, 100, 0, 0},
    };
    for (const auto& c : cases) {
        uint8_t current[1] = {c.current};
        uint8_t refA[1] = {c.reference};
        uint8_t refB[1] = {static_cast<uint8_t>(c.current - 1)};
        int16_t outA[1] = {-999};
        int16_t outB[1] = {-999};
        CCommonIP::DifferenceImage(outA, outB, current, refA, refB, 0, 1, 0, 1, 1, c.threshold);
        EXPECT_EQ(c.expected, outA[0]) << int(c.current) << " - " << int(c.reference) << " at " << c.threshold;
        EXPECT_EQ(1 >= c.threshold ? 1 : 0, outB[0]);
    }
}

TEST(CorvexStripOpsTest, DifferencesLeaveEverythingOutsideTheRectangle)
{
    const int w = 6, h = 4;
    std::vector<uint8_t> current(w * h, 200), reference(w * h, 100);
    std::vector<int16_t> a(w * h, -1), b(w * h, -1);
    CCommonIP::DifferenceImage(a.data(), b.data(), current.data(), reference.data(), reference.data(), 1, 4, 1, 3, w,
                               10);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(inside ? 100 : -1, a[y * w + x]) << x << "," << y;
            EXPECT_EQ(inside ? 100 : -1, b[y * w + x]) << x << "," << y;
        }
}

TEST(CorvexStripOpsTest, FixedThresholdColumnMapComparesSixteenBitSums)
{
    const struct {
        const char* name;
        int rows;
        int16_t value;
        uint16_t threshold;
        bool marked;
    } cases[] = {
        {"sum equal to the threshold", 4, 10, 40, true},
        {"sum one below", 3, 13, 40, false},
        {"258 values of 255 wrap to 254", 258, 255, 300, false},
        {"the wrapped sum still passes a low threshold", 258, 255, 254, true},
        {"negative sums read as large", 2, -1, 40, true},
    };
    for (const auto& c : cases) {
        std::vector<int16_t> diff(c.rows * 3, 0);
        for (int y = 0; y < c.rows; ++y) diff[y * 3 + 1] = c.value;
        uint8_t map[3] = {};
        CCommonIP::XMotionMap(map, diff.data(), 0, 3, 0, static_cast<uint16_t>(c.rows), 3, c.threshold);
        EXPECT_EQ(c.marked ? 1 : 0, map[1]) << c.name;
        EXPECT_EQ(0, map[0]) << c.name;
        EXPECT_EQ(0, map[2]) << c.name;
    }
}

TEST(CorvexStripOpsTest, FixedThresholdRowMapMarksRowsOfTheRangeOnly)
{
    const int w = 5, h = 6;
    std::vector<int16_t> diff(w * h, 0);
    for (int x = 0; x < w; ++x) diff[2 * w + x] = 10;  // row 2 sums 50
    for (int x = 0; x < w; ++x) diff[4 * w + x] = 7;   // row 4 sums 35
    for (int x = 0; x < w; ++x) diff[5 * w + x] = 20;  // row 5 lies outside the range
    uint8_t map[h] = {};
    CCommonIP::YMotionMap(map, diff.data(), 0, w, 0, 5, w, h, 40);
    const uint8_t expected[h] = {0, 0, 1, 0, 0, 0};
    for (int y = 0; y < h; ++y) EXPECT_EQ(expected[y], map[y]) << "row " << y;
}

TEST(CorvexStripOpsTest, AdaptiveMapsMarkStrongColumnsAndRowsButNeverTheLastRow)
{
    const int w = 40, h = 8;
    std::vector<int16_t> diff(w * h, 0);
    for (int y = 0; y < h - 1; ++y)
        for (int x = 10; x < 14; ++x) diff[y * w + x] = 90;     // a moving pen over columns 10..13
    for (int x = 30; x < 34; ++x) diff[(h - 1) * w + x] = 200;  // motion on the last row only
    uint8_t columns[w] = {};
    CCommonIP::XMotionMap(columns, diff.data(), 0, w, 0, h, w, 0);
    for (int x = 0; x < w; ++x) EXPECT_EQ(x >= 10 && x < 14 ? 1 : 0, columns[x]) << "column " << x;

    std::vector<int16_t> rowsDiff(w * h, 0);
    for (int x = 0; x < w; ++x) rowsDiff[3 * w + x] = 60;
    for (int x = 0; x < w; ++x) rowsDiff[(h - 1) * w + x] = 100;
    uint8_t rows[h] = {};
    CCommonIP::YMotionMap(rows, rowsDiff.data(), 0, w, 0, h, w, h, 0);
    const uint8_t expected[h] = {0, 0, 0, 1, 0, 0, 0, 0};
    for (int y = 0; y < h; ++y) EXPECT_EQ(expected[y], rows[y]) << "row " << y;
}

TEST(CorvexStripOpsTest, ColumnProfileIsTheMeanOfPositiveValuesOverRowsPlusOne)
{
    const int w = 4, h = 4;
    std::vector<int16_t> diff(w * h, 0);
    // Column 1: 30 + 30 + (-50 skipped) over rows [0, 3) / 4 = 15; column 2: 9 / 4 = 2.
    diff[0 * w + 1] = 30;
    diff[1 * w + 1] = 30;
    diff[2 * w + 1] = -50;
    diff[3 * w + 1] = 100;  // row 3 is outside [0, 3)
    diff[0 * w + 2] = 9;
    uint16_t profile[w] = {7, 7, 7, 7};
    CCommonIP::VIPThresh(diff.data(), 0, 3, 1, 3, w, profile);
    EXPECT_EQ(0, profile[0]);
    EXPECT_EQ(15, profile[1]);
    EXPECT_EQ(2, profile[2]);
    EXPECT_EQ(0, profile[3]);
}

TEST(CorvexStripOpsTest, RowProfileIsTheRoundedMeanOverColumnsPlusOne)
{
    const int w = 4, h = 3;
    std::vector<int16_t> diff(w * h, 0);
    // Row 1 over columns [0, 3): 10 + 10 - 2 = 18, (18 + 2) / 4 = 5; row 0: (5 + 2) / 4 = 1.
    diff[1 * w + 0] = 10;
    diff[1 * w + 1] = 10;
    diff[1 * w + 2] = -2;
    diff[0 * w + 0] = 5;
    uint16_t profile[h] = {7, 7, 7};
    CCommonIP::HIPThresh(diff.data(), 0, 2, 0, 3, w, h, profile);
    EXPECT_EQ(1, profile[0]);
    EXPECT_EQ(5, profile[1]);
    EXPECT_EQ(0, profile[2]);
}

TEST(CorvexStripOpsTest, ProfilesOfLargeValuesStayInsideTheHistogram)
{
    // Large differences make profile values past 255: they count in the folded top bin.
    const int w = 20, h = 3;
    std::vector<int16_t> diff(w * h, 0);
    for (int y = 0; y < h; ++y) diff[y * w + 5] = 30000;
    uint16_t columns[w] = {};
    EXPECT_GE(CCommonIP::VIPThresh(diff.data(), 0, h, 0, w, w, columns), 1);
    EXPECT_EQ(uint16_t(90000 % 65536 / 4), columns[5]);
    uint16_t rows[h] = {};
    EXPECT_GE(CCommonIP::HIPThresh(diff.data(), 0, h, 0, 2 + 4, w, h, rows), 1);
}

struct ThresholdCase {
    const char* name;
    std::vector<std::pair<int, uint16_t>> bins;  // bin, count
    uint16_t expected;
};

TEST(CorvexStripOpsTest, BetweenClassThresholdPicksTheFirstBinOfTheUpperClass)
{
    const ThresholdCase cases[] = {
        {"empty histogram", {}, 1},
        {"one bin", {{7, 20}}, 1},
        {"one bin at the top", {{255, 3}}, 1},
        {"quiet and moving columns", {{0, 30}, {9, 10}}, 1},
        {"two clusters above zero", {{2, 10}, {9, 10}}, 3},
        {"three clusters: the strongest split", {{0, 30}, {2, 10}, {50, 5}}, 3},
    };
    for (const auto& c : cases) {
        uint16_t histogram[256] = {};
        int total = 0;
        int highest = 0;
        for (const auto& [bin, count] : c.bins) {
            histogram[bin] = count;
            total += count;
            if (bin > highest) highest = bin;
        }
        uint16_t threshold = 0;
        CCommonIP::CalStdBasedThresh(histogram, total, static_cast<uint16_t>(highest), threshold);
        EXPECT_EQ(c.expected, threshold) << c.name;
    }
}

TEST(CorvexStripOpsTest, BetweenClassThresholdNeverReadsPastTheTable)
{
    uint16_t histogram[256] = {};
    histogram[0] = 5;
    histogram[255] = 5;
    uint16_t threshold = 0;
    CCommonIP::CalStdBasedThresh(histogram, 10, 1000, threshold);
    EXPECT_GE(threshold, 1);
    EXPECT_LE(threshold, 256);
}

struct DilateCase {
    const char* name;
    std::vector<int> motion;  // indices holding motion
    uint16_t start, end;
    uint8_t axis;
    bool valid;
    float lo, hi;            // the target's extent on the axis
    int marksFrom, marksTo;  // out map marked over [from, to], nothing else
};

TEST(CorvexStripOpsTest, MotionRunsWidenByThreeEighthsOfTheirLength)
{
    const DilateCase cases[] = {
        {"isolated byte", {50}, 0, 100, 1, true, 49, 52, 49, 52},
        {"isolated byte at 0", {0}, 0, 100, 1, true, 0, 2, 0, 2},
        {"run reaching end", {95, 96, 97, 98, 99}, 0, 100, 1, true, 93, 99, 93, 99},
        {"run of ten", {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, 0, 100, 1, true, 16, 34, 16, 34},
        {"widening clipped to start", {10}, 10, 100, 1, true, 9, 12, 10, 12},
        {"rows", {30, 31, 32}, 0, 100, 2, true, 29, 34, 29, 34},
        {"no run", {}, 0, 100, 1, false, -5, -5, -1, -2},
        {"motion outside the range", {5}, 10, 100, 1, false, -5, -5, -1, -2},
    };
    for (const auto& c : cases) {
        uint8_t in[100] = {};
        uint8_t out[100] = {};
        for (int i : c.motion) in[i] = 1;
        CTarget target;
        target.m_fLeft = target.m_fRight = target.m_fTop = target.m_fBottom = -5;
        CCommonIP::DilateMotionMap(&target, out, in, c.start, c.end, c.axis, 75);
        EXPECT_EQ(c.valid ? 1 : 0, target.m_bValid) << c.name;
        const float lo = c.axis == 1 ? target.m_fLeft : target.m_fTop;
        const float hi = c.axis == 1 ? target.m_fRight : target.m_fBottom;
        EXPECT_EQ(c.lo, lo) << c.name;
        EXPECT_EQ(c.hi, hi) << c.name;
        EXPECT_EQ(-5, c.axis == 1 ? target.m_fTop : target.m_fLeft) << c.name << ": other axis untouched";
        for (int k = 0; k < 100; ++k)
            EXPECT_EQ(k >= c.marksFrom && k <= c.marksTo ? 1 : 0, out[k]) << c.name << " " << k;
    }
}

TEST(CorvexStripOpsTest, ARunCloserThanTheReachIsMeasuredFromWhereTheScanResumes)
{
    // Run [10, 20): d = 4, scan resumes at 25 inside run [22, 30), measured as [25, 30): d = 2.
    uint8_t in[60] = {};
    uint8_t out[60] = {};
    for (int i = 10; i < 20; ++i) in[i] = 1;
    for (int i = 22; i < 30; ++i) in[i] = 1;
    CTarget target;
    CCommonIP::DilateMotionMap(&target, out, in, 0, 60, 1, 75);
    EXPECT_EQ(1, target.m_bValid);
    EXPECT_EQ(23.0f, target.m_fLeft);
    EXPECT_EQ(32.0f, target.m_fRight);
    for (int k = 0; k < 60; ++k) EXPECT_EQ(k >= 6 && k <= 32 ? 1 : 0, out[k]) << k;
}

// A small camera record with a settled background of 100 and an accumulator to match.
class CorvexStripBackgroundTest : public ::testing::Test {
protected:
    static constexpr int kW = 4, kH = 2;
    void SetUp() override
    {
        ASSERT_TRUE(data.Initialize(kW, kH));
        for (int i = 0; i < kW * kH; ++i) {
            data.m_pucBackground[i] = 100;
            data.m_punBackgroundAcc[i] = 100u << 16;
        }
        CCommonIP::usConsecutiveOrientTargets[0] = CCommonIP::usConsecutiveOrientTargets[1] = 0;
        CCommonIP::usConsecutiveTargets[0] = CCommonIP::usConsecutiveTargets[1] = 0;
        CCommonIP::ucPeriod = 0;
    }
    void TearDown() override
    {
        CCommonIP::usConsecutiveOrientTargets[0] = CCommonIP::usConsecutiveOrientTargets[1] = 0;
        CCommonIP::usConsecutiveTargets[0] = CCommonIP::usConsecutiveTargets[1] = 0;
        CCommonIP::ucPeriod = 0;
    }
    // Pixel 0 brighter (200), pixel 1 darker (20), the rest equal to the background.
    void ShowBrightAndDark()
    {
        std::memset(data.m_pucImage, 100, kW * kH);
        data.m_pucImage[0] = 200;
        data.m_pucImage[1] = 20;
    }
    std::vector<uint32_t> Accumulators() const
    {
        return std::vector<uint32_t>(data.m_punBackgroundAcc, data.m_punBackgroundAcc + kW * kH);
    }
    CImPData data;
};

TEST_F(CorvexStripBackgroundTest, OrientUpdateIsARunningAverageOfWeightOneThirtySecond)
{
    ShowBrightAndDark();
    CCommonIP::PartialBGUpdateOrient(0, &data);
    const uint32_t settled = 100u << 16;
    EXPECT_EQ(settled - settled / 32 + 2048u * 200, data.m_punBackgroundAcc[0]);
    EXPECT_EQ(settled - settled / 32 + 2048u * 20, data.m_punBackgroundAcc[1]);
    EXPECT_EQ(settled, data.m_punBackgroundAcc[2]);
    EXPECT_EQ(103, data.m_pucBackground[0]);  // 100 + 100/32 in 16.16
    EXPECT_EQ(97, data.m_pucBackground[1]);
    EXPECT_EQ(100, data.m_pucBackground[2]);
}

TEST_F(CorvexStripBackgroundTest, OrientUpdateWaitsOutA127FrameTargetThenTakesBrighterPixelsOnly)
{
    data.m_stTarget.m_bValid = 1;
    ShowBrightAndDark();
    const auto before = Accumulators();
    for (int frame = 1; frame <= 127; ++frame) CCommonIP::PartialBGUpdateOrient(0, &data);
    EXPECT_EQ(before, Accumulators());
    EXPECT_EQ(127, CCommonIP::usConsecutiveOrientTargets[0]);
    CCommonIP::PartialBGUpdateOrient(0, &data);  // the 128th
    EXPECT_GT(data.m_punBackgroundAcc[0], before[0]);
    EXPECT_EQ(before[1], data.m_punBackgroundAcc[1]);
    EXPECT_EQ(before[2], data.m_punBackgroundAcc[2]);
    EXPECT_EQ(0, CCommonIP::usConsecutiveOrientTargets[1]);
    // A frame without a target starts the count again.
    data.m_stTarget.m_bValid = 0;
    CCommonIP::PartialBGUpdateOrient(0, &data);
    EXPECT_EQ(0, CCommonIP::usConsecutiveOrientTargets[0]);
}

TEST_F(CorvexStripBackgroundTest, StripUpdateMovesOnEveryThirdCallWithoutATarget)
{
    ShowBrightAndDark();
    std::vector<int> moved;
    for (int call = 1; call <= 9; ++call) {
        const auto before = Accumulators();
        CCommonIP::PartialBGUpdate(call % 2, &data);  // both cameras share the phase
        if (Accumulators() != before) moved.push_back(call);
    }
    EXPECT_EQ((std::vector<int>{1, 4, 7}), moved);
}

TEST_F(CorvexStripBackgroundTest, StripUpdateFollowsBrighterFasterThanDarker)
{
    ShowBrightAndDark();
    CCommonIP::PartialBGUpdate(0, &data);
    const uint32_t settled = 100u << 16;
    EXPECT_EQ(settled + ((200u << 16) >> 3) - (settled >> 3), data.m_punBackgroundAcc[0]);
    EXPECT_EQ(settled + ((20u << 16) >> 5) - (settled >> 5), data.m_punBackgroundAcc[1]);
    EXPECT_EQ(112, data.m_pucBackground[0]);
    EXPECT_EQ(97, data.m_pucBackground[1]);
}

TEST_F(CorvexStripBackgroundTest, StripUpdateWithATargetWaitsFor361FramesThenTakesBrighterPixels)
{
    data.m_stTarget.m_bValid = 1;
    ShowBrightAndDark();
    const auto before = Accumulators();
    CCommonIP::usConsecutiveTargets[0] = 359;
    CCommonIP::PartialBGUpdate(0, &data);  // counter 360, phase 0: visited but nothing settles
    EXPECT_EQ(before, Accumulators());
    EXPECT_EQ(1, CCommonIP::ucPeriod);
    for (int call = 0; call < 6; ++call) CCommonIP::PartialBGUpdate(0, &data);  // phases 1..6, back to 0
    EXPECT_EQ(0, CCommonIP::ucPeriod);
    EXPECT_EQ(before, Accumulators());
    CCommonIP::PartialBGUpdate(0, &data);  // counter 367, phase 0
    const uint32_t settled = 100u << 16;
    EXPECT_EQ(settled + ((200u << 16) >> 5) - (settled >> 5), data.m_punBackgroundAcc[0]);
    EXPECT_EQ(before[1], data.m_punBackgroundAcc[1]);
}

TEST_F(CorvexStripBackgroundTest, UnknownCameraOrMissingBuffersChangeNothing)
{
    ShowBrightAndDark();
    const auto before = Accumulators();
    CCommonIP::PartialBGUpdate(2, &data);
    CCommonIP::PartialBGUpdateOrient(7, &data);
    EXPECT_EQ(before, Accumulators());
    CImPData empty;
    CCommonIP::PartialBGUpdate(0, &empty);
    CCommonIP::PartialBGUpdateOrient(0, &empty);
    CCommonIP::PartialBGUpdate(0, nullptr);
}

}  // namespace corvexstripopstest
