#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "CCalMotionBlobs.h"
#include "CIPRegionSupport.h"
#include "CIPUtility.h"
#include "CRegion.h"

namespace {

using zbtest::CTestImage;
typedef CTestImage<uint8_t> ByteImage;

const int kRows = 256;
const int kColumns = 640;

// Two camera frames over a dark background, and the blobs found between them.
struct MotionBlobScene {
    MotionBlobScene() : previous(kRows, kColumns, 30), current(kRows, kColumns, 30) {}

    bool Detect(int y0 = 50, int y1 = 162, int x0 = 30, int x1 = 610)
    {
        positive.Deallocate();
        negative.Deallocate();
        return CCalMotionBlobs::MotionDetection(positive.m_aRegions, positive.m_sCount, negative.m_aRegions,
                                                negative.m_sCount, current.data(), previous.data(), y0, y1, x0, x1,
                                                kRows, kColumns);
    }

    ByteImage previous;
    ByteImage current;
    CRegionList positive;
    CRegionList negative;
};

std::vector<int> Box(const CRegion& region)
{
    return {region.m_sLeft, region.m_sTop, region.m_sRight, region.m_sBottom};
}

TEST(CorvexMotionBlobTest, AStaticSceneHasNoBlob)
{
    MotionBlobScene scene;
    scene.current.Box(100, 80, 120, 90, 200);
    scene.previous = scene.current;
    EXPECT_TRUE(scene.Detect());
    EXPECT_EQ(0, scene.positive.m_sCount);
    EXPECT_EQ(0, scene.negative.m_sCount);
}

TEST(CorvexMotionBlobTest, AnAppearingPenIsOnePositiveBlobWithItsBoxMaskAndLimitedDifference)
{
    MotionBlobScene scene;
    scene.current.Box(100, 80, 107, 87, 220);
    ASSERT_TRUE(scene.Detect());
    ASSERT_EQ(1, scene.positive.m_sCount);
    EXPECT_EQ(0, scene.negative.m_sCount);
    const CRegion& blob = scene.positive.m_aRegions[0];
    EXPECT_EQ((std::vector<int>{100, 80, 107, 87}), Box(blob));
    ASSERT_EQ(64, blob.m_nSize);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(2, blob.m_pucMask[i]) << i;
        EXPECT_EQ(127, blob.m_pcDiff[i]) << i;  // 190 limited
    }
    EXPECT_EQ(20, blob.m_ucDiffThresh);  // two values: Otsu gives 0, raised to the lowest
    EXPECT_EQ(40, blob.m_ucIntThresh);   // 30 raised to 40
    EXPECT_EQ(nullptr, blob.m_pucEdge);
}

TEST(CorvexMotionBlobTest, AMovingPenLeavesANegativeBlobBehind)
{
    MotionBlobScene scene;
    scene.previous.Box(200, 100, 205, 109, 220);
    scene.current.Box(300, 120, 305, 129, 220);
    ASSERT_TRUE(scene.Detect());
    ASSERT_EQ(1, scene.positive.m_sCount);
    ASSERT_EQ(1, scene.negative.m_sCount);
    EXPECT_EQ((std::vector<int>{300, 120, 305, 129}), Box(scene.positive.m_aRegions[0]));
    const CRegion& left = scene.negative.m_aRegions[0];
    EXPECT_EQ((std::vector<int>{200, 100, 205, 109}), Box(left));
    ASSERT_EQ(60, left.m_nSize);
    EXPECT_EQ(2, left.m_pucMask[0]);
    EXPECT_EQ(-127, left.m_pcDiff[0]);
}

TEST(CorvexMotionBlobTest, OnlyBrighteningPixelsOfTheBrightSegmentationArePositive)
{
    const struct {
        int difference, intensity, differenceSegment;
        int positive, negative;
    } cases[] = {
        {50, 1, 1, 50, 0},   {50, 0, 1, 0, 0},  {50, 1, 0, 0, 0},    {-50, 0, 1, 0, 50},  {-50, 1, 1, 0, 50},
        {-50, 0, 0, 0, 0},   {0, 1, 1, 0, 0},   {-127, 0, 1, 0, 127}, {127, 1, 1, 127, 0},
    };
    for (const auto& c : cases) {
        ByteImage intensity(3, 3), differenceSegment(3, 3), positive(3, 3, 9), negative(3, 3, 9);
        CTestImage<int8_t> difference(3, 3);
        intensity.at(1, 1) = static_cast<uint8_t>(c.intensity);
        differenceSegment.at(1, 1) = static_cast<uint8_t>(c.differenceSegment);
        difference.at(1, 1) = static_cast<int8_t>(c.difference);
        CCalMotionBlobs::MotionMap(positive.data(), negative.data(), intensity.data(), difference.data(),
                                   differenceSegment.data(), 1, 2, 1, 2, 3, 3);
        EXPECT_EQ(c.positive, positive.at(1, 1)) << c.difference << "/" << c.intensity << c.differenceSegment;
        EXPECT_EQ(c.negative, negative.at(1, 1)) << c.difference << "/" << c.intensity << c.differenceSegment;
        EXPECT_EQ(0, positive.at(0, 0));  // both maps are cleared first
        EXPECT_EQ(0, negative.at(2, 2));
    }
}

TEST(CorvexMotionBlobTest, DifferencesAreLimited)
{
    const struct {
        int a, b, limit, expected;
    } cases[] = {{255, 0, 127, 127}, {0, 255, 127, -127}, {10, 5, 127, 5}, {100, 0, 50, 50}, {0, 100, 50, -50}};
    for (const auto& c : cases) {
        const uint8_t a = static_cast<uint8_t>(c.a), b = static_cast<uint8_t>(c.b);
        int8_t out = 0;
        CCalMotionBlobs::DiffImage(&out, &a, &b, 0, 1, 0, 1, 1, 1, static_cast<int16_t>(c.limit));
        EXPECT_EQ(c.expected, out) << c.a << " - " << c.b;
    }
}

TEST(CorvexMotionBlobTest, SortingKeepsTheFiveHeaviestInDecreasingWeight)
{
    const struct {
        std::vector<int32_t> weights;
        std::vector<uint16_t> expected;
        int kept;
    } cases[] = {
        {{10, 50, 30, 70, 50, 20, 60}, {4, 7, 2, 5, 3, 0, 0}, 5},
        {{5, 5, 5}, {1, 2, 3}, 3},
        {{1, 9}, {2, 1}, 2},
        {{}, {}, 0},
        {{8, 7, 6, 5, 4, 3}, {1, 2, 3, 4, 5, 0}, 5},
    };
    for (const auto& c : cases) {
        std::vector<uint16_t> labels;
        for (size_t i = 0; i < c.weights.size(); ++i)
            labels.push_back(static_cast<uint16_t>(i + 1));
        int16_t kept = -1;
        CCalMotionBlobs::ROISorting(labels.data(), kept, static_cast<int32_t>(labels.size()), c.weights.data());
        EXPECT_EQ(c.kept, kept);
        EXPECT_EQ(c.expected, labels);
    }
}

// Runs ROIFinding over a 640 x 256 map and gives the blobs' left columns in list order.
std::vector<int> RankedLefts(const ByteImage& map, CRegionList& blobs)
{
    EXPECT_TRUE(CCalMotionBlobs::ROIFinding(blobs.m_aRegions, blobs.m_sCount, map.data(), 0, kRows, 0, kColumns,
                                            kRows, kColumns));
    std::vector<int> lefts;
    for (int i = 0; i < blobs.m_sCount; ++i)
        lefts.push_back(blobs.m_aRegions[i].m_sLeft);
    return lefts;
}

TEST(CorvexMotionBlobTest, ComponentsAreRankedByMeanMagnitudeWithSmallOnesCountedAsFive)
{
    ByteImage seven(kRows, kColumns);
    const int values[7] = {10, 50, 30, 70, 50, 20, 60};
    for (int i = 0; i < 7; ++i)
        seven.Box(10 + 20 * i, 10, 12 + 20 * i, 12, static_cast<uint8_t>(values[i]));
    CRegionList blobs;
    EXPECT_EQ((std::vector<int>{70, 130, 30, 90, 50}), RankedLefts(seven, blobs));
    const CRegion& heaviest = blobs.m_aRegions[0];
    EXPECT_EQ((std::vector<int>{70, 10, 72, 12}), Box(heaviest));
    ASSERT_EQ(9, heaviest.m_nSize);
    EXPECT_EQ(2, heaviest.m_pucMask[4]);

    // Three pixels of 90 weigh 270 / 5 = 54, below five pixels of 60 and above five of 50.
    ByteImage small(kRows, kColumns);
    small.Box(10, 10, 12, 10, 90);
    small.Box(30, 10, 34, 10, 60);
    small.Box(50, 10, 54, 10, 50);
    CRegionList ranked;
    EXPECT_EQ((std::vector<int>{30, 10, 50}), RankedLefts(small, ranked));
}

TEST(CorvexMotionBlobTest, ABlobMaskHoldsOnlyItsOwnComponent)
{
    // An L-shaped component whose box holds a pixel of another component.
    ByteImage map(kRows, kColumns);
    map.Box(10, 10, 14, 10, 100);
    map.Box(10, 10, 10, 14, 100);
    map.at(13, 13) = 5;
    CRegionList blobs;
    RankedLefts(map, blobs);
    ASSERT_EQ(2, blobs.m_sCount);
    const CRegion& l = blobs.m_aRegions[0];
    EXPECT_EQ((std::vector<int>{10, 10, 14, 14}), Box(l));
    EXPECT_EQ(0, l.m_pucMask[3 * 5 + 3]);
    EXPECT_EQ(2, l.m_pucMask[4 * 5 + 0]);
    EXPECT_EQ(0, l.m_pucMask[1 * 5 + 1]);
}

TEST(CorvexMotionBlobTest, AtMostFiveBlobsOfEachSignRankedByDifference)
{
    MotionBlobScene scene;
    for (int i = 0; i < 7; ++i) {
        const int d = 40 + 10 * i;
        scene.current.Box(40 + 30 * i, 60, 45 + 30 * i, 65, 200);
        scene.previous.Box(40 + 30 * i, 60, 45 + 30 * i, 65, static_cast<uint8_t>(200 - d));
        scene.previous.Box(40 + 30 * i, 120, 45 + 30 * i, 125, 200);
        scene.current.Box(40 + 30 * i, 120, 45 + 30 * i, 125, static_cast<uint8_t>(200 - d));
    }
    ASSERT_TRUE(scene.Detect());
    ASSERT_EQ(5, scene.positive.m_sCount);
    ASSERT_EQ(5, scene.negative.m_sCount);
    for (int k = 0; k < 5; ++k) {
        const int i = 6 - k;
        EXPECT_EQ(40 + 30 * i, scene.positive.m_aRegions[k].m_sLeft) << k;
        EXPECT_EQ(40 + 10 * i, scene.positive.m_aRegions[k].m_pcDiff[0]) << k;
        EXPECT_EQ(40 + 30 * i, scene.negative.m_aRegions[k].m_sLeft) << k;
        EXPECT_EQ(-(40 + 10 * i), scene.negative.m_aRegions[k].m_pcDiff[0]) << k;
    }
    for (int k = 5; k < 10; ++k)
        EXPECT_EQ(nullptr, scene.positive.m_aRegions[k].m_pucMask) << k;
}

TEST(CorvexMotionBlobTest, BlobsOnTheTopBottomOrRightBorderAreDropped)
{
    const struct {
        const char* name;
        int left, top, right, bottom;
        bool kept;
    } cases[] = {
        {"inside", 100, 100, 105, 105, true},   {"top row", 100, 0, 105, 5, false},
        {"bottom row", 100, 250, 105, 255, false}, {"right column", 634, 100, 639, 105, false},
        {"left column", 0, 100, 5, 105, true},
    };
    for (const auto& c : cases) {
        MotionBlobScene scene;
        scene.current.Box(c.left, c.top, c.right, c.bottom, 220);
        ASSERT_TRUE(scene.Detect(0, kRows, 0, kColumns)) << c.name;
        EXPECT_EQ(c.kept ? 1 : 0, scene.positive.m_sCount) << c.name;
    }
}

TEST(CorvexMotionBlobTest, EliminationShiftsTheLaterBlobsDown)
{
    CRegion blobs[6];
    blobs[0] = zbtest::BoxRegion(10, 10, 12, 12, 50);
    blobs[1] = zbtest::BoxRegion(20, 0, 22, 2, 50);  // top row
    blobs[2] = CRegion();                            // empty
    blobs[2].m_sLeft = 30;
    blobs[3] = zbtest::BoxRegion(40, 10, 639, 12, 50);  // right column
    blobs[4] = zbtest::BoxRegion(0, 10, 2, 12, 50);     // left column stays
    blobs[5] = zbtest::BoxRegion(60, 253, 62, 255, 50);  // bottom row
    int16_t count = 6;
    CCalMotionBlobs::EliminateEmptyMotionBlob(blobs, count);
    ASSERT_EQ(2, count);
    EXPECT_EQ(10, blobs[0].m_sLeft);
    EXPECT_EQ(0, blobs[1].m_sLeft);
    ASSERT_NE(nullptr, blobs[1].m_pucMask);
    EXPECT_EQ(2, blobs[1].m_pucMask[8]);
    for (int i = 2; i < 6; ++i) {
        EXPECT_EQ(0, blobs[i].m_nSize) << i;
        EXPECT_EQ(nullptr, blobs[i].m_pucMask) << i;
        EXPECT_EQ(0, blobs[i].m_sRight) << i;
    }
}

TEST(CorvexMotionBlobTest, ASpeckleFrameOverflowingTheLabelsGivesNoBlobs)
{
    MotionBlobScene scene;
    for (int y = 0; y < kRows; ++y)
        for (int x = y % 2; x < kColumns; x += 2)
            scene.current.at(x, y) = 230;
    scene.current.Box(300, 100, 320, 110, 230);  // a pen among the speckles
    EXPECT_FALSE(scene.Detect(0, kRows, 0, kColumns));
    EXPECT_EQ(0, scene.positive.m_sCount);
    EXPECT_EQ(0, scene.negative.m_sCount);
    EXPECT_EQ(nullptr, scene.positive.m_aRegions[0].m_pucMask);
    EXPECT_TRUE(CIPUtility::FrameOverflowed());

    // The next frame starts clean.
    scene.previous = scene.current;
    EXPECT_TRUE(scene.Detect(0, kRows, 0, kColumns));
    EXPECT_FALSE(CIPUtility::FrameOverflowed());
}

TEST(CorvexMotionBlobTest, AHatchedFrameOverflowingTheEquivalencesGivesNoBlobs)
{
    // Diagonal stripes 20 pixels wide with one-pixel gaps: few labels, but every stripe run joins
    // the run above pixel by pixel, far more pairs than the equivalence table holds.
    MotionBlobScene scene;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if ((x + y) % 21 != 0)
                scene.current.at(x, y) = 230;
    EXPECT_FALSE(scene.Detect(0, kRows, 0, kColumns));
    EXPECT_EQ(0, scene.positive.m_sCount);
    EXPECT_EQ(0, scene.negative.m_sCount);
    EXPECT_EQ(nullptr, scene.positive.m_aRegions[0].m_pucMask);
    EXPECT_TRUE(CIPUtility::FrameOverflowed());

    // Inside a small window the same stripes are labelled: one blob a stripe, five kept.
    EXPECT_TRUE(scene.Detect(100, 140, 100, 160));
    EXPECT_FALSE(CIPUtility::FrameOverflowed());
    EXPECT_EQ(5, scene.positive.m_sCount);
}

TEST(CorvexMotionBlobTest, HostileFramesGiveAtMostFiveBlobsInsideTheWindow)
{
    std::mt19937 random(5);
    const struct {
        const char* name;
        int kind;
    } cases[] = {{"noise against noise", 0}, {"all white after all black", 1}, {"all black after all white", 2},
                 {"thousands of speckles", 3}};
    for (const auto& c : cases) {
        MotionBlobScene scene;
        for (size_t i = 0; i < scene.current.pixels.size(); ++i) {
            switch (c.kind) {
            case 0:
                scene.current.pixels[i] = static_cast<uint8_t>(random());
                scene.previous.pixels[i] = static_cast<uint8_t>(random());
                break;
            case 1:
                scene.current.pixels[i] = 255, scene.previous.pixels[i] = 0;
                break;
            case 2:
                scene.current.pixels[i] = 0, scene.previous.pixels[i] = 255;
                break;
            default:
                scene.current.pixels[i] = random() % 50 == 0 ? 255 : 30;
            }
        }
        scene.Detect();
        for (const CRegionList* list : {&scene.positive, &scene.negative}) {
            EXPECT_LE(list->m_sCount, 5) << c.name;
            for (int i = 0; i < list->m_sCount; ++i) {
                const CRegion& blob = list->m_aRegions[i];
                EXPECT_GE(blob.m_sLeft, 30) << c.name;
                EXPECT_LT(blob.m_sRight, 610) << c.name;
                EXPECT_GE(blob.m_sTop, 50) << c.name;
                EXPECT_LT(blob.m_sBottom, 162) << c.name;
                EXPECT_EQ((blob.m_sRight - blob.m_sLeft + 1) * (blob.m_sBottom - blob.m_sTop + 1), blob.m_nSize)
                    << c.name;
            }
        }
    }
}

}  // namespace
