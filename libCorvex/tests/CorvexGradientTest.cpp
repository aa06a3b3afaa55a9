// Column and row gradient profiles of difference images and the edge searches over them.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CCommonIP.h"

namespace corvexgradienttest {

constexpr int32_t kUntouched = 777;

// A difference image of rows x stride values, filled by value(x, y).
template <typename F>
std::vector<int16_t> MakeImage(int stride, int rows, F value)
{
    std::vector<int16_t> image(size_t(stride) * rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < stride; ++x) image[size_t(y) * stride + x] = static_cast<int16_t>(value(x, y));
    return image;
}

// A step of 30 from column 10 on, in every row of a 20-wide image.
std::vector<int16_t> StepImage(int rows)
{
    return MakeImage(20, rows, [](int x, int) { return x >= 10 ? 30 : 0; });
}

TEST(CorvexGradientTest, ColumnProfileSumsThreeEachSideAndDividesByThree)
{
    auto image = StepImage(4);
    std::vector<int32_t> profile(20, kUntouched);
    for (int x = 5; x < 16; ++x) profile[x] = 0;
    CCommonIP::XGradVIP(profile.data(), image.data(), 1, 3, 5, 16, 20);
    // Per row: column 7 sees one step pixel ahead, 9 and 10 see three ahead and none behind, ...
    const struct {
        int column;
        int32_t expected;
    } cases[] = {{5, 0}, {6, 0}, {7, 20}, {8, 40}, {9, 60}, {10, 60}, {11, 40}, {12, 20}, {13, 0}, {15, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.expected, profile[c.column]) << "column " << c.column;
    // Only the call's own columns are touched.
    EXPECT_EQ(kUntouched, profile[4]);
    EXPECT_EQ(kUntouched, profile[16]);
}

TEST(CorvexGradientTest, ColumnProfileDivisionTruncatesTowardZero)
{
    // A falling step: column 9 gets -30 per row, two rows give -60 / 3; one pixel of -10 gives -3.
    auto image = MakeImage(20, 4, [](int x, int y) { return x >= 10 ? (y == 1 ? -10 : 0) : 0; });
    std::vector<int32_t> profile(20, 0);
    CCommonIP::XGradVIP(profile.data(), image.data(), 1, 2, 9, 10, 20);
    EXPECT_EQ(-10, profile[9]);
    image = MakeImage(20, 4, [](int x, int y) { return x == 11 && y == 1 ? -10 : 0; });
    profile.assign(20, 0);
    CCommonIP::XGradVIP(profile.data(), image.data(), 1, 2, 9, 10, 20);
    EXPECT_EQ(-3, profile[9]);
}

TEST(CorvexGradientTest, ColumnProfileEndsUndividedWhenAWindowPassesTheLastRow)
{
    // Rows [1, 3) of a 20-wide image: on row 2 the window of column 17 reaches index 60 = end.
    auto image = MakeImage(20, 3, [](int x, int) { return x; });
    std::vector<int32_t> profile(20, 0);
    CCommonIP::XGradVIP(profile.data(), image.data(), 1, 3, 15, 20, 20);
    // Inside a row the window of a ramp adds (1+2+3)+(1+2+3) = 12 per row; column 17 of row 1
    // reaches into row 2 (values 0, 1): 18 + 19 + 0 - 16 - 15 - 14 = -8.
    EXPECT_EQ(24, profile[15]);  // both rows, not divided
    EXPECT_EQ(24, profile[16]);
    EXPECT_EQ(-8, profile[17]);  // row 1 only: row 2 stopped before it
    EXPECT_EQ(19 + 0 + 1 - 17 - 16 - 15, profile[18]);
    EXPECT_EQ(0 + 1 + 2 - 18 - 17 - 16, profile[19]);
}

TEST(CorvexGradientTest, ColumnProfileSkipsRowZeroWhenItsFirstWindowWouldStartBeforeTheImage)
{
    // Only row 0 holds values: it counts only when the range starts at column 3 or later.
    auto image = MakeImage(20, 3, [](int x, int y) { return y == 0 && x >= 6 ? 30 : 0; });
    const struct {
        uint16_t x0;
        bool rowZeroUsed;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        std::vector<int32_t> profile(20, 0);
        CCommonIP::XGradVIP(profile.data(), image.data(), 0, 1, c.x0, 10, 20);
        // Column 5 sees three step pixels ahead when row 0 is summed (and nothing of row 1).
        EXPECT_EQ(c.rowZeroUsed ? 30 : 0, profile[5]) << "x0 " << c.x0;
    }
}

TEST(CorvexGradientTest, RowProfileZeroesTheTopRowsAndLeavesTheLastThreeOfTheRange)
{
    // Value 10·y everywhere: each pixel of rows 3..6 gives (3y+6 - (3y-6))·10 = 120.
    auto image = MakeImage(8, 10, [](int, int y) { return 10 * y; });
    std::vector<int32_t> profile(10, kUntouched);
    CCommonIP::YGradVIP(profile.data(), image.data(), 2, 6, 0, 10, 10, 8);
    const int32_t expected[10] = {0, 0, 0, 160, 160, 160, 160, kUntouched, kUntouched, kUntouched};
    for (int y = 0; y < 10; ++y) EXPECT_EQ(expected[y], profile[y]) << "row " << y;
}

TEST(CorvexGradientTest, RowProfileOfAnEmptyColumnRangeIsZero)
{
    auto image = MakeImage(8, 10, [](int, int y) { return 10 * y; });
    std::vector<int32_t> profile(10, kUntouched);
    CCommonIP::YGradVIP(profile.data(), image.data(), 5, 5, 3, 6, 10, 8);
    EXPECT_EQ(0, profile[3]);
    EXPECT_EQ(0, profile[5]);
    EXPECT_EQ(kUntouched, profile[6]);
}

struct EdgeCase {
    const char* name;
    std::vector<int32_t> profile;
    uint16_t threshold, start, end;
    int32_t strengthIn;
    float positionIn;
    bool found;
    int32_t strength;
    float position;
};

TEST(CorvexGradientTest, RisingEdgeIsTheStrongestRunBeyondThePositionPassedIn)
{
    const EdgeCase cases[] = {
        {"centroid of one run", {0, 0, 100, 200, 100, 0, 0}, 100, 0, 7, 0, 0.0f, true, 400, 3.0f},
        {"weighted centroid", {0, 100, 300, 0}, 100, 0, 4, 0, 0.0f, true, 400, 1.75f},
        {"equal runs: the first stays", {0, 200, 0, 0, 200, 0}, 100, 0, 6, 0, 0.0f, true, 200, 1.0f},
        {"a stronger later run wins", {0, 200, 0, 0, 300, 0}, 100, 0, 6, 0, 0.0f, true, 300, 4.0f},
        {"runs summing to the threshold", {0, 100, 0, 100, 0}, 100, 0, 5, 0, 0.0f, false, 0, 0.0f},
        {"threshold sum, position inside", {0, 100, 0, 100, 0}, 100, 0, 5, 0, 2.5f, true, 0, 2.5f},
        {"position passed in is a lower bound", {0, 300, 0, 200, 0}, 100, 0, 5, 0, 2.0f, true, 200, 3.0f},
        {"strength passed in must be beaten", {0, 300, 0}, 100, 0, 3, 400, 0.0f, false, 400, 0.0f},
        {"run reaching the end", {0, 0, 0, 150, 150}, 100, 0, 5, 0, 0.0f, true, 300, 3.5f},
        {"an edge on start is not inside", {0, 500, 0}, 100, 1, 3, 0, 0.0f, false, 500, 1.0f},
        {"values below the threshold", {0, 99, 99, 99, 0}, 100, 0, 5, 0, 0.0f, false, 0, 0.0f},
        {"search starts at start", {0, 500, 0, 0, 200, 0}, 100, 3, 6, 0, 0.0f, true, 200, 4.0f},
    };
    for (const auto& c : cases) {
        int32_t strength = c.strengthIn;
        float position = c.positionIn;
        EXPECT_EQ(c.found,
                  CCommonIP::FindPositiveEdges(c.profile.data(), c.threshold, c.start, c.end, strength, position))
            << c.name;
        EXPECT_EQ(c.strength, strength) << c.name;
        EXPECT_FLOAT_EQ(c.position, position) << c.name;
    }
}

TEST(CorvexGradientTest, FallingEdgeIsTheMirrorAndReturnsAMagnitude)
{
    const EdgeCase cases[] = {
        {"sum -500 gives 500", {0, -200, -300, 0}, 100, 0, 4, 0, 0.0f, true, 500, 1.6f},
        {"equal runs: the first stays", {0, -200, 0, -200, 0}, 100, 0, 5, 0, 0.0f, true, 200, 1.0f},
        {"a stronger later run wins", {0, -200, 0, -300, 0}, 100, 0, 5, 0, 0.0f, true, 300, 3.0f},
        {"runs summing to minus the threshold", {0, -100, 0}, 100, 0, 3, 0, 0.0f, false, 0, 0.0f},
        {"rising values are no falling edge", {0, 300, 0}, 100, 0, 3, 0, 0.0f, false, 0, 0.0f},
        {"search from the rising edge on", {0, -400, 0, 0, -200, 0}, 100, 2, 6, 0, 0.0f, true, 200, 4.0f},
    };
    for (const auto& c : cases) {
        int32_t strength = c.strengthIn;
        float position = c.positionIn;
        EXPECT_EQ(c.found,
                  CCommonIP::FindNegativeEdges(c.profile.data(), c.threshold, c.start, c.end, strength, position))
            << c.name;
        EXPECT_EQ(c.strength, strength) << c.name;
        EXPECT_FLOAT_EQ(c.position, position) << c.name;
    }
}

TEST(CorvexGradientTest, EdgeSearchesSurviveHugeProfiles)
{
    // Sums and moments of long runs of large values must neither wrap nor lose the run.
    std::vector<int32_t> profile(640, 4000000);
    int32_t strength = 0;
    float position = 0.0f;
    EXPECT_TRUE(CCommonIP::FindPositiveEdges(profile.data(), 100, 0, 640, strength, position));
    EXPECT_GT(strength, 0);
    EXPECT_NEAR(319.5f, position, 0.01f);
    for (auto& v : profile) v = -v;
    strength = 0;
    position = 0.0f;
    EXPECT_TRUE(CCommonIP::FindNegativeEdges(profile.data(), 100, 0, 640, strength, position));
    EXPECT_GT(strength, 0);
    EXPECT_NEAR(319.5f, position, 0.01f);
}

TEST(CorvexGradientTest, ThresholdedColumnProfilesSplitRisingAndFalling)
{
    // A bright bar over columns [20, 30): rising gradient left of it, falling right of it.
    const int width = 64;
    auto image = MakeImage(width, 6, [](int x, int) { return x >= 20 && x < 30 ? 80 : 0; });
    std::vector<int32_t> rising(width, 0);
    std::vector<int32_t> falling(width, 0);
    uint16_t risingThreshold = 0;
    uint16_t fallingThreshold = 0;
    const uint16_t first = CCommonIP::XGradVIPThresh(rising.data(), falling.data(), risingThreshold, fallingThreshold,
                                                     image.data(), 1, 5, 8, 56, width);
    EXPECT_EQ(risingThreshold, first);
    // Column 18: window 19..22 holds three bar pixels: (240 >> 2) = 60 per row, 4 rows / 5.
    EXPECT_EQ(4 * 60 / 5, rising[18]);
    EXPECT_EQ(0, falling[18]);
    EXPECT_EQ(4 * 60 / 5, falling[31]);
    EXPECT_EQ(0, rising[31]);
    EXPECT_EQ(0, rising[25] + falling[25]);
    // Few strong columns among many quiet ones: both thresholds lie above the quiet level.
    EXPECT_GT(risingThreshold, 1);
    EXPECT_GT(fallingThreshold, 1);
}

TEST(CorvexGradientTest, ThresholdedProfileValuesAbove255CountInTheTopBin)
{
    // Differences far beyond a pixel's range make profile values of thousands; they are counted as
    // 255 (and folded with it), never past the histogram.
    const int width = 64;
    auto thresholdsFor = [&](int16_t bar) {
        auto image = MakeImage(width, 4, [&](int x, int) { return x >= 20 && x < 24 ? bar : 0; });
        std::vector<int32_t> rising(width, 0);
        std::vector<int32_t> falling(width, 0);
        uint16_t a = 0, b = 0;
        CCommonIP::XGradVIPThresh(rising.data(), falling.data(), a, b, image.data(), 1, 3, 8, 56, width);
        return std::make_pair(a, b);
    };
    EXPECT_EQ(thresholdsFor(1000), thresholdsFor(30000));
}

TEST(CorvexGradientTest, ThresholdedProfilesStayInsideTheImage)
{
    // Windows of the last columns of the last row would read past the image: they are left out.
    const int width = 16;
    auto image = MakeImage(width, 2, [](int x, int) { return x * 3; });
    std::vector<int32_t> rising(width, 0);
    std::vector<int32_t> falling(width, 0);
    uint16_t a = 0, b = 0;
    CCommonIP::XGradVIPThresh(rising.data(), falling.data(), a, b, image.data(), 0, 2, 0, width, width);
    // Column 4 is the first full window: (3·(5+6+7+8) − 3·(0+1+2+3)) >> 2 = 15 in each row, over 3.
    EXPECT_EQ(2 * 15 / 3, rising[4]);
    EXPECT_GE(a, 1);
    EXPECT_GE(b, 1);
}

}  // namespace corvexgradienttest
