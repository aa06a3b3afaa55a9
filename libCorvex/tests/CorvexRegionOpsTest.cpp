#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "CIPRegionSupport.h"
#include "CIPUtility.h"
#include "CRegion.h"
#include "CRegionOperations.h"

namespace {

using zbtest::BoxRegion;
using zbtest::CTestImage;
typedef CTestImage<uint8_t> ByteImage;

std::vector<int> Box(const CRegion& region)
{
    return {region.m_sLeft, region.m_sTop, region.m_sRight, region.m_sBottom};
}

int8_t DiffAt(const CRegion& region, int x, int y)
{
    return region.m_pcDiff[(y - region.m_sTop) * (region.m_sRight - region.m_sLeft + 1) + x - region.m_sLeft];
}

TEST(CorvexRegionOpsTest, IntersectionAndProximityCountSharedMemberPixels)
{
    const struct {
        const char* name;
        CRegion a, b;
        int intersection, proximity;
    } cases[] = {
        {"disjoint boxes that touch", BoxRegion(0, 0, 4, 4, 1), BoxRegion(5, 0, 9, 4, 1), 0, 0},
        {"identical", BoxRegion(3, 3, 8, 9, 1), BoxRegion(3, 3, 8, 9, 1), 42, 16},
        {"100 half inside 200", BoxRegion(0, 0, 9, 9, 1), BoxRegion(5, 0, 24, 9, 1), 50, 4},
        {"one pixel corner", BoxRegion(0, 0, 9, 9, 1), BoxRegion(9, 9, 20, 20, 1), 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.intersection, CRegionOperations::CalRegionIntersection(c.a, c.b)) << c.name;
        EXPECT_EQ(c.intersection, CRegionOperations::CalRegionIntersection(c.b, c.a)) << c.name;
        EXPECT_EQ(c.proximity, CRegionOperations::CalRegionProximity(c.a, c.b)) << c.name;
    }

    // Only pixels that are members of both masks count, and members are counted over the whole box.
    CRegion a = BoxRegion(0, 0, 3, 3, 1), b = BoxRegion(2, 0, 5, 3, 1);
    std::fill(b.m_pucMask, b.m_pucMask + 16, 0);
    b.m_pucMask[0] = 2;  // (2, 0), inside a
    b.m_pucMask[3] = 2;  // (5, 0), outside a
    EXPECT_EQ(1, CRegionOperations::CalRegionIntersection(a, b));
    EXPECT_EQ(1, CRegionOperations::CalRegionProximity(a, b));  // 16 * 1 / 16
}

TEST(CorvexRegionOpsTest, ADarkeningBlobCoveringTheTargetLosesIt)
{
    CRegion target = BoxRegion(10, 10, 19, 19, 100);
    EXPECT_TRUE(CRegionOperations::CalRegionDifference(target, BoxRegion(10, 10, 19, 19, -100), 127));
    EXPECT_TRUE(CRegionOperations::CalRegionDifference(target, BoxRegion(5, 5, 30, 30, -100), 127));
}

TEST(CorvexRegionOpsTest, ADisjointBlobLeavesTheTargetAsItWas)
{
    CRegion target = BoxRegion(10, 10, 19, 19, 100);
    EXPECT_FALSE(CRegionOperations::CalRegionDifference(target, BoxRegion(20, 10, 25, 19, -100), 127));
    EXPECT_FALSE(CRegionOperations::CalRegionDifference(target, BoxRegion(10, 20, 19, 25, -100), 127));
    EXPECT_EQ((std::vector<int>{10, 10, 19, 19}), Box(target));
    EXPECT_EQ(100, target.m_nSize);
}

TEST(CorvexRegionOpsTest, ABlobAtTheEdgeShrinksTheTargetToWhatRemains)
{
    const struct {
        const char* name;
        int blobLeft, blobRight, blobDiff;
        std::vector<int> box;
    } cases[] = {
        {"cancelled columns go", 18, 25, -100, {10, 10, 17, 19}},
        {"weakened below half its own difference goes", 17, 25, -60, {10, 10, 16, 19}},
        {"weakened to half or more stays", 17, 25, -40, {10, 10, 19, 19}},
        {"a middle cut keeps the part under the centre", 16, 16, -100, {10, 10, 15, 19}},
    };
    for (const auto& c : cases) {
        CRegion target = BoxRegion(10, 10, 19, 19, 100);
        target.m_sCenX = 12;
        target.m_pucEdge = new uint8_t[100]();
        ASSERT_FALSE(CRegionOperations::CalRegionDifference(
            target, BoxRegion(static_cast<int16_t>(c.blobLeft), 10, static_cast<int16_t>(c.blobRight), 19,
                              static_cast<int8_t>(c.blobDiff)),
            127))
            << c.name;
        EXPECT_EQ(c.box, Box(target)) << c.name;
        const int area = (c.box[2] - c.box[0] + 1) * (c.box[3] - c.box[1] + 1);
        ASSERT_EQ(area, target.m_nSize) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(area, 2), std::vector<uint8_t>(target.m_pucMask, target.m_pucMask + area))
            << c.name;
        EXPECT_EQ(100, DiffAt(target, 10, 10)) << c.name;
        EXPECT_EQ(12, target.m_sCenX) << c.name;
        EXPECT_NE(nullptr, target.m_pucEdge) << c.name;
    }
    // Where the weakened difference stays, it is the sum.
    CRegion target = BoxRegion(10, 10, 19, 19, 100);
    ASSERT_FALSE(CRegionOperations::CalRegionDifference(target, BoxRegion(17, 10, 25, 19, -40), 127));
    EXPECT_EQ(60, DiffAt(target, 18, 15));
}

TEST(CorvexRegionOpsTest, TheCentreDecidesWhetherACutTargetSurvives)
{
    const struct {
        const char* name;
        int centreX, centreY;
        bool lost;
    } cases[] = {
        {"centre on the cut", 16, 14, true},
        {"centre left of the box", 9, 14, true},
        {"centre below the box", 12, 20, true},
        {"centre on the larger part", 12, 14, false},
        {"centre on the smaller part: less than half remains", 18, 14, true},
    };
    for (const auto& c : cases) {
        CRegion target = BoxRegion(10, 10, 19, 19, 100);
        target.m_sCenX = static_cast<int16_t>(c.centreX);
        target.m_sCenY = static_cast<int16_t>(c.centreY);
        EXPECT_EQ(c.lost, CRegionOperations::CalRegionDifference(target, BoxRegion(16, 10, 16, 19, -100), 127))
            << c.name;
    }
    // A target without member pixels has nothing to keep.
    CRegion empty = BoxRegion(10, 10, 19, 19, 100);
    std::fill(empty.m_pucMask, empty.m_pucMask + 100, 0);
    EXPECT_TRUE(CRegionOperations::CalRegionDifference(empty, BoxRegion(19, 19, 25, 25, -1), 127));
}

TEST(CorvexRegionOpsTest, ThresholdsBlendTowardTheSmallerOneByArea)
{
    const struct {
        int targetThreshold, targetRight, blobThreshold;
        int expected;
    } cases[] = {
        {30, 19, 60, 20},   // 16.5 truncated and raised to 20
        {100, 19, 50, 27},  // (0.1 * 100 * 100 + 0.9 * 50 * 100) / 200 = 27.5
        {60, 39, 100, 43},  // (0.9 * 60 * 300 + 0.1 * 100 * 100) / 400 = 43
        {90, 19, 90, 45},   // equal thresholds on equal areas halve: (0.9 + 0.1) * 90 * 100 / 200
        {40, 20, 255, 31},  // (0.9 * 40 * 110 + 0.1 * 255 * 100) / 210 = 31 exactly
    };
    for (const auto& c : cases) {
        CRegion target = BoxRegion(10, 10, static_cast<int16_t>(c.targetRight), 19, 100,
                                   static_cast<uint8_t>(c.targetThreshold));
        CRegion blob = BoxRegion(15, 15, 24, 24, -1, static_cast<uint8_t>(c.blobThreshold));
        ASSERT_FALSE(CRegionOperations::CalRegionDifference(target, blob, 127)) << c.targetThreshold;
        EXPECT_EQ(c.expected, target.m_ucDiffThresh) << c.targetThreshold << "/" << c.blobThreshold;
    }
}

TEST(CorvexRegionOpsTest, SummedDifferencesAreLimitedWithTheirSign)
{
    const struct {
        int target, blob, limit, expected;
    } cases[] = {{-100, -100, 127, -127}, {100, 100, 127, 127}, {100, -30, 127, 70}, {100, -30, 50, 50}};
    for (const auto& c : cases) {
        CRegion target = BoxRegion(0, 0, 3, 3, static_cast<int8_t>(c.target));
        CRegionOperations::CalRegionDifference(target, BoxRegion(0, 0, 0, 0, static_cast<int8_t>(c.blob)),
                                               static_cast<int16_t>(c.limit));
        EXPECT_EQ(c.expected, CRegionOperations::pcDiffImg[0]) << c.target << " + " << c.blob;
    }
}

// A camera image of one brightness.
ByteImage Camera(uint8_t value)
{
    return ByteImage(256, 640, value);
}

TEST(CorvexRegionOpsTest, ABrighteningBlobGrowsTheTarget)
{
    CRegion target = BoxRegion(10, 10, 14, 14, 80, 20, 60);
    target.m_pucEdge = new uint8_t[25]();
    target.m_bMerged = 1;
    CRegion blob = BoxRegion(13, 10, 17, 14, 80, 20, 100);
    const ByteImage camera = Camera(200);
    CRegionOperations::CalRegionUnion(target, blob, camera.data(), 256, 640, 255, 40);
    EXPECT_EQ((std::vector<int>{10, 10, 17, 14}), Box(target));
    ASSERT_EQ(40, target.m_nSize);
    EXPECT_EQ(std::vector<uint8_t>(40, 2), std::vector<uint8_t>(target.m_pucMask, target.m_pucMask + 40));
    EXPECT_EQ(80, DiffAt(target, 10, 12));
    EXPECT_EQ(127, DiffAt(target, 13, 12));  // 80 + 80 saturates
    EXPECT_EQ(80, DiffAt(target, 17, 12));
    EXPECT_EQ(12, target.m_sCenX);
    EXPECT_EQ(12, target.m_sCenY);
    EXPECT_EQ(20, target.m_ucDiffThresh);
    EXPECT_EQ(70, target.m_ucIntThresh);  // 3 * 60 / 4 + 100 / 4
    EXPECT_EQ(nullptr, target.m_pucEdge);
    EXPECT_EQ(0, target.m_bMerged);
    EXPECT_EQ(1, blob.m_bMerged);
}

TEST(CorvexRegionOpsTest, WhereTheTargetDarkenedTheBlobsDifferenceAloneCounts)
{
    CRegion target = BoxRegion(10, 10, 14, 14, 80);
    for (int y = 0; y < 5; ++y)
        target.m_pcDiff[y * 5 + 3] = -50;  // column 13
    CRegion blob = BoxRegion(13, 10, 17, 14, 60);
    const ByteImage camera = Camera(200);
    CRegionOperations::CalRegionUnion(target, blob, camera.data(), 256, 640, 255, 40);
    ASSERT_EQ(40, target.m_nSize);
    EXPECT_EQ(60, DiffAt(target, 13, 11));   // not -50 + 60
    EXPECT_EQ(127, DiffAt(target, 14, 11));  // 80 + 60
}

TEST(CorvexRegionOpsTest, UnionKeepsTheBrightPartUnderTheCentreOrRejects)
{
    const struct {
        const char* name;
        int darkColumn, centreX;
        uint8_t brightness;
        std::vector<int> box;  // empty: rejected
    } cases[] = {
        {"dark column splits, centre on the left part", 15, 12, 200, {10, 10, 14, 14}},
        {"centre on the dark column", 15, 15, 200, {}},
        {"camera below the intensity threshold", -1, 12, 69, {}},
        {"camera at the intensity threshold", -1, 12, 70, {10, 10, 17, 14}},
    };
    for (const auto& c : cases) {
        CRegion target = BoxRegion(10, 10, 14, 14, 80, 20, 60);
        target.m_sCenX = static_cast<int16_t>(c.centreX);
        CRegion blob = BoxRegion(13, 10, 17, 14, 80, 20, 100);
        ByteImage camera = Camera(c.brightness);
        if (c.darkColumn >= 0)
            camera.Box(c.darkColumn, 0, c.darkColumn, 255, 0);
        CRegionOperations::CalRegionUnion(target, blob, camera.data(), 256, 640, 255, 40);
        if (c.box.empty()) {
            EXPECT_EQ(0, target.m_nSize) << c.name;
        } else {
            EXPECT_EQ(c.box, Box(target)) << c.name;
            EXPECT_EQ((c.box[2] - c.box[0] + 1) * (c.box[3] - c.box[1] + 1), target.m_nSize) << c.name;
            EXPECT_EQ(1, blob.m_bMerged) << c.name;
        }
    }
}

TEST(CorvexRegionOpsTest, TheIntensityThresholdOfAUnionIsAtLeastForty)
{
    CRegion target = BoxRegion(10, 10, 14, 14, 80, 20, 20);
    CRegion blob = BoxRegion(13, 10, 17, 14, 80, 20, 30);
    const ByteImage camera = Camera(40);
    CRegionOperations::CalRegionUnion(target, blob, camera.data(), 256, 640, 255, 40);
    EXPECT_EQ(40, target.m_ucIntThresh);
    EXPECT_EQ(40, target.m_nSize);
}

TEST(CorvexRegionOpsTest, ABlobFarLargerThanTheTargetOrApartFromItIsNotMerged)
{
    const struct {
        const char* name;
        CRegion blob;
    } cases[] = {
        {"49 pixels against 4", BoxRegion(10, 10, 16, 16, 80)},
        {"disjoint", BoxRegion(20, 20, 21, 21, 80)},
    };
    for (const auto& c : cases) {
        CRegion target = BoxRegion(10, 10, 11, 11, 80);
        CRegion blob = c.blob;
        const ByteImage camera = Camera(200);
        CRegionOperations::CalRegionUnion(target, blob, camera.data(), 256, 640, 255, 40);
        EXPECT_EQ((std::vector<int>{10, 10, 11, 11}), Box(target)) << c.name;
        EXPECT_EQ(4, target.m_nSize) << c.name;
        EXPECT_EQ(0, blob.m_bMerged) << c.name;
    }
    // Ten times the target's box is still merged.
    CRegion target = BoxRegion(10, 10, 11, 11, 80);
    CRegion blob = BoxRegion(10, 10, 14, 17, 80);
    const ByteImage camera = Camera(200);
    CRegionOperations::CalRegionUnion(target, blob, camera.data(), 256, 640, 255, 40);
    EXPECT_EQ(1, blob.m_bMerged);
}

// The centre search as the two passes describe it, window by window.
void CentreReference(int16_t& cx, int16_t& cy, const ByteImage& mask, const ByteImage& image,
                     const CTestImage<int8_t>& diff)
{
    cx = cy = 0;
    auto search = [&](int radius, long& best) {
        for (int y = radius; y < mask.rows - radius; ++y)
            for (int x = radius; x < mask.columns - radius; ++x) {
                if (!mask.at(x, y))
                    continue;
                long s = 0;
                for (int v = -radius; v <= radius; ++v)
                    for (int u = -radius; u <= radius; ++u)
                        s += diff.at(x + u, y + v) + image.at(x + u, y + v);
                if (2 * s > best)
                    best = 2 * s, cx = static_cast<int16_t>(x), cy = static_cast<int16_t>(y);
            }
    };
    long best = 0;
    search(1, best);
    if (best == 0)
        return;
    int column = 0, row = 0;
    for (int y = 0; y < mask.rows; ++y)
        column += mask.at(cx, y);
    for (int x = 0; x < mask.columns; ++x)
        row += mask.at(x, cy);
    const int radius = std::max(std::min(column / 2, row / 2) / 2 - 1, 1);
    best = 0;
    search(radius, best);
}

TEST(CorvexRegionOpsTest, TheCentreIsTheBestWindowOverTheMask)
{
    ByteImage mask(20, 20), image(20, 20);
    CTestImage<int8_t> diff(20, 20);
    int16_t cx = -1, cy = -1;
    CRegionOperations::CalRegionCentroid(cx, cy, mask.data(), image.data(), diff.data(), 20, 20);
    EXPECT_EQ(0, cx);
    EXPECT_EQ(0, cy);

    // A flat 9 x 9 square: the 7 x 7 window first lies wholly inside at (8, 8).
    mask.Box(5, 5, 13, 13, 2);
    image.Box(5, 5, 13, 13, 100);
    CRegionOperations::CalRegionCentroid(cx, cy, mask.data(), image.data(), diff.data(), 20, 20);
    EXPECT_EQ(8, cx);
    EXPECT_EQ(8, cy);

    std::mt19937 random(7);
    for (int round = 0; round < 30; ++round) {
        const int rows = 8 + static_cast<int>(random() % 30), columns = 8 + static_cast<int>(random() % 40);
        ByteImage m(rows, columns), img(rows, columns);
        CTestImage<int8_t> d(rows, columns);
        const int left = static_cast<int>(random() % (columns / 2)), top = static_cast<int>(random() % (rows / 2));
        m.Box(left, top, left + static_cast<int>(random() % (columns - left)),
              top + static_cast<int>(random() % (rows - top)), 2);
        for (size_t i = 0; i < img.pixels.size(); ++i) {
            img.pixels[i] = static_cast<uint8_t>(random() % 256);
            d.pixels[i] = static_cast<int8_t>(static_cast<int>(random() % 255) - 127);
        }
        int16_t ex, ey;
        CentreReference(ex, ey, m, img, d);
        CRegionOperations::CalRegionCentroid(cx, cy, m.data(), img.data(), d.data(), static_cast<int16_t>(rows),
                                             static_cast<int16_t>(columns));
        EXPECT_EQ(ex, cx) << "round " << round;
        EXPECT_EQ(ey, cy) << "round " << round;
    }
}

}  // namespace
