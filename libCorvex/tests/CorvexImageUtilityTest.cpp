#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "CIPRegionSupport.h"
#include "CIPUtility.h"

namespace {

using zbtest::CTestImage;
typedef CTestImage<uint8_t> ByteImage;
typedef CTestImage<int8_t> SignedImage;
typedef CTestImage<uint16_t> LabelImage;

TEST(CorvexImageUtilityTest, SignedOverlayAddsWithSaturation)
{
    const struct {
        int source, destination, expected;
    } cases[] = {
        {100, 100, 127}, {-100, -100, -127}, {-128, 0, -127}, {127, 1, 127},
        {127, -127, 0},  {50, -20, 30},      {0, -127, -127}, {-1, -127, -127},
    };
    for (const auto& c : cases) {
        SignedImage destination(3, 4, 9);
        destination.at(2, 1) = static_cast<int8_t>(c.destination);
        const int8_t source = static_cast<int8_t>(c.source);
        CIPUtility::OverlapImage(destination.data(), 1, 2, 3, 4, &source, 1, 1);
        EXPECT_EQ(c.expected, destination.at(2, 1)) << c.source << " + " << c.destination;
        EXPECT_EQ(9, destination.at(1, 1));
        EXPECT_EQ(9, destination.at(2, 0));
    }
}

TEST(CorvexImageUtilityTest, MaskOverlayKeepsMemberPixels)
{
    const struct {
        int source, destination, expected;
    } cases[] = {
        {1, 2, 2}, {1, 1, 1}, {2, 1, 2}, {0, 0, 0}, {2, 0, 2}, {0, 1, 1}, {2, 2, 2},
    };
    for (const auto& c : cases) {
        uint8_t destination = static_cast<uint8_t>(c.destination);
        const uint8_t source = static_cast<uint8_t>(c.source);
        CIPUtility::OverlapImage(&destination, 0, 0, 1, 1, &source, 1, 1);
        EXPECT_EQ(c.expected, destination) << c.source << " over " << c.destination;
    }
}

TEST(CorvexImageUtilityTest, CropClearsAndCopiesTheBlockFillPastesItBack)
{
    ByteImage source(6, 8);
    for (int i = 0; i < 48; ++i)
        source.pixels[i] = static_cast<uint8_t>(i + 1);
    ByteImage block(2, 3, 0xEE);
    CIPUtility::CropImage(block.data(), 2, 3, source.data(), 3, 4, 6, 8);
    EXPECT_EQ((std::vector<uint8_t>{source.at(4, 3), source.at(5, 3), source.at(6, 3), source.at(4, 4),
                                    source.at(5, 4), source.at(6, 4)}),
              block.pixels);

    ByteImage pasted(6, 8, 0);
    CIPUtility::FillImage(pasted.data(), 3, 4, 6, 8, block.data(), 2, 3);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 4 && x <= 6 && y >= 3 && y <= 4;
            EXPECT_EQ(inside ? source.at(x, y) : 0, pasted.at(x, y)) << x << "," << y;
        }

    // An empty source pastes nothing.
    ByteImage untouched(6, 8, 7);
    CIPUtility::FillImage(untouched.data(), 0, 0, 6, 8, block.data(), 0, 3);
    EXPECT_EQ(std::vector<uint8_t>(48, 7), untouched.pixels);
}

TEST(CorvexImageUtilityTest, SignedCropAndFillKeepSigns)
{
    SignedImage source(4, 4);
    source.Box(1, 1, 2, 2, -128);
    source.at(2, 2) = 127;
    SignedImage block(2, 2, 5);
    CIPUtility::CropImage(block.data(), 2, 2, source.data(), 1, 1, 4, 4);
    EXPECT_EQ((std::vector<int8_t>{-128, -128, -128, 127}), block.pixels);
    SignedImage pasted(3, 3);
    CIPUtility::FillImage(pasted.data(), 1, 1, 3, 3, block.data(), 2, 2);
    EXPECT_EQ((std::vector<int8_t>{0, 0, 0, 0, -128, -128, 0, -128, 127}), pasted.pixels);
}

TEST(CorvexImageUtilityTest, DilationMarksTheCrossOfInteriorPixels)
{
    ByteImage input(5, 5);
    input.at(2, 2) = 2;
    ByteImage output(5, 5);
    CIPUtility::ImageDilation(output.data(), input.data(), 5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool cross = (x == 2 && std::abs(y - 2) <= 1) || (y == 2 && std::abs(x - 2) <= 1);
            EXPECT_EQ(cross ? 2 : 0, output.at(x, y)) << x << "," << y;
        }

    // A border member is never an output pixel itself; only its interior neighbour is marked, and
    // what the caller left on the border stays.
    ByteImage edge(4, 4);
    edge.at(0, 1) = 1;
    ByteImage prepared(4, 4, 0);
    prepared.at(3, 3) = 9;
    CIPUtility::ImageDilation(prepared.data(), edge.data(), 4, 4);
    EXPECT_EQ(0, prepared.at(0, 1));
    EXPECT_EQ(2, prepared.at(1, 1));
    EXPECT_EQ(9, prepared.at(3, 3));

    // Two rows have no interior pixel.
    ByteImage flat(2, 5, 1), flatOut(2, 5, 0);
    CIPUtility::ImageDilation(flatOut.data(), flat.data(), 2, 5);
    EXPECT_EQ(std::vector<uint8_t>(10, 0), flatOut.pixels);
}

TEST(CorvexImageUtilityTest, MedianRemovesSpecklesAndKeepsLinesAndBorder)
{
    ByteImage speck(5, 5, 10);
    speck.at(2, 2) = 250;
    speck.at(0, 0) = 250;
    CIPUtility::MedianFilter(speck.data(), 5, 5);
    EXPECT_EQ(10, speck.at(2, 2));
    EXPECT_EQ(250, speck.at(0, 0));

    // A bright line three pixels thick keeps its middle row: three of the five cross values are bright.
    ByteImage line(7, 7, 0);
    line.Box(0, 2, 6, 4, 200);
    CIPUtility::MedianFilter(line.data(), 7, 7);
    for (int x = 1; x < 6; ++x) {
        EXPECT_EQ(200, line.at(x, 3)) << x;
        EXPECT_EQ(200, line.at(x, 2)) << x;
        EXPECT_EQ(0, line.at(x, 1)) << x;
    }
}

TEST(CorvexImageUtilityTest, AbsoluteImageCoversOnlyTheRectangle)
{
    SignedImage input(2, 4);
    input.pixels = {-128, -5, 7, 0, -1, 127, -127, -9};
    ByteImage output(2, 4, 0xAA);
    CIPUtility::ABSImage(output.data(), input.data(), 0, 2, 0, 3, 2, 4);
    EXPECT_EQ((std::vector<uint8_t>{128, 5, 7, 0xAA, 1, 127, 127, 0xAA}), output.pixels);
}

TEST(CorvexImageUtilityTest, BoundingBoxOfNonZeroPixels)
{
    int16_t minRow, maxRow, minColumn, maxColumn;
    int32_t count;
    ByteImage empty(4, 6);
    CIPUtility::SearchMBX(empty.data(), 4, 6, minRow, maxRow, minColumn, maxColumn, count);
    EXPECT_EQ((std::vector<int>{4, 0, 6, 0, 0}), (std::vector<int>{minRow, maxRow, minColumn, maxColumn, count}));

    ByteImage some(4, 6);
    some.at(1, 2) = 1;
    some.at(4, 1) = 2;
    some.at(3, 3) = 255;
    CIPUtility::SearchMBX(some.data(), 4, 6, minRow, maxRow, minColumn, maxColumn, count);
    EXPECT_EQ((std::vector<int>{1, 3, 1, 4, 3}), (std::vector<int>{minRow, maxRow, minColumn, maxColumn, count}));
}

TEST(CorvexImageUtilityTest, MotionEnergyIsTheTruncatedMeanOverTheMask)
{
    const struct {
        std::vector<uint8_t> mask;
        std::vector<int8_t> diff;
        int expected;
    } cases[] = {
        {{2, 2, 0, 0}, {50, 41, 100, 100}, 45},
        {{2, 0, 2, 0}, {-4, 90, -3, 90}, -3},  // -7 / 2 truncates toward zero
        {{0, 0, 0, 0}, {9, 9, 9, 9}, 0},       // no member pixel
        {{2, 2, 2, 2}, {-128, -128, -128, -128}, -128},
    };
    for (const auto& c : cases) {
        CRegion region;
        region.m_sRight = 1;
        region.m_sBottom = 1;
        region.m_nSize = 4;
        region.m_pucMask = new uint8_t[4];
        region.m_pcDiff = new int8_t[4];
        std::copy(c.mask.begin(), c.mask.end(), region.m_pucMask);
        std::copy(c.diff.begin(), c.diff.end(), region.m_pcDiff);
        EXPECT_EQ(c.expected, CIPUtility::CalMotionEnergy(region));
    }
    EXPECT_EQ(0, CIPUtility::CalMotionEnergy(CRegion()));

    // A size beyond the box reads only the box's bytes.
    CRegion oversized = zbtest::BoxRegion(0, 0, 1, 1, 12);
    oversized.m_nSize = 400;
    EXPECT_EQ(12, CIPUtility::CalMotionEnergy(oversized));
}

// Builds a binary image from rows of '#' and '.'.
ByteImage ImageOf(const std::vector<const char*>& rows)
{
    ByteImage image(static_cast<int>(rows.size()), static_cast<int>(std::string(rows[0]).size()));
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.columns; ++x)
            image.at(x, y) = rows[y][x] == '#' ? 1 : 0;
    return image;
}

// Reference labelling: flood fill, components numbered in the order of their first pixel.
std::vector<uint16_t> FloodLabels(const ByteImage& image, int& count)
{
    std::vector<uint16_t> labels(image.pixels.size(), 0);
    count = 0;
    for (int start = 0; start < static_cast<int>(labels.size()); ++start) {
        if (!image.pixels[start] || labels[start])
            continue;
        ++count;
        std::deque<int> open{start};
        labels[start] = static_cast<uint16_t>(count);
        while (!open.empty()) {
            const int p = open.front();
            open.pop_front();
            const int x = p % image.columns, y = p / image.columns;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= image.columns || n[1] >= image.rows)
                    continue;
                const int q = n[1] * image.columns + n[0];
                if (image.pixels[q] && !labels[q]) {
                    labels[q] = static_cast<uint16_t>(count);
                    open.push_back(q);
                }
            }
        }
    }
    return labels;
}

int16_t Rows(const ByteImage& image)
{
    return static_cast<int16_t>(image.rows);
}

int16_t Columns(const ByteImage& image)
{
    return static_cast<int16_t>(image.columns);
}

TEST(CorvexImageUtilityTest, LabellingJoinsFourConnectedShapes)
{
    const struct {
        const char* name;
        std::vector<const char*> rows;
        int expectedCount;
    } cases[] = {
        {"U shape: two arms joined at the bottom", {"#...#", "#...#", "#####"}, 1},
        {"diagonal touch is two components", {"#.", ".#"}, 2},
        {"comb joined at the bottom", {"#.#.#.#", "#.#.#.#", "#######"}, 1},
        {"spiral", {"#####", "....#", "###.#", "#...#", "#####"}, 1},
        {"a later label joins two roots", {"..#.#", "#.#.#", "#.###", "#####"}, 1},
        {"arm cut off by a gap row", {"#.#.#", "#.#.#", "###.#", "....#", "#####"}, 2},
        {"separate blobs", {"##..#", "##..#", ".....", "#.#.#"}, 5},
        {"empty", {"....", "...."}, 0},
    };
    for (const auto& c : cases) {
        const ByteImage image = ImageOf(c.rows);
        LabelImage labels(image.rows, image.columns, 0xBEEF);
        int32_t count = -1;
        EXPECT_TRUE(CIPUtility::LabelRegions(labels.data(), count, image.data(), 0, Rows(image), 0, Columns(image),
                                             Rows(image), Columns(image)))
            << c.name;
        EXPECT_EQ(c.expectedCount, count) << c.name;
        int expectedCount = 0;
        EXPECT_EQ(FloodLabels(image, expectedCount), labels.pixels) << c.name;
    }
}

TEST(CorvexImageUtilityTest, LabellingMatchesFloodFillOnRandomImages)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 40; ++round) {
        const int rows = 3 + static_cast<int>(random() % 40), columns = 3 + static_cast<int>(random() % 60);
        const unsigned density = 30 + random() % 40;
        ByteImage image(rows, columns);
        for (auto& p : image.pixels)
            p = random() % 100 < density ? 1 : 0;
        LabelImage labels(rows, columns);
        int32_t count = 0;
        ASSERT_TRUE(CIPUtility::LabelRegions(labels.data(), count, image.data(), 0, Rows(image), 0, Columns(image),
                                             Rows(image), Columns(image)));
        int expectedCount = 0;
        const std::vector<uint16_t> expected = FloodLabels(image, expectedCount);
        EXPECT_EQ(expectedCount, count) << "round " << round;
        EXPECT_EQ(expected, labels.pixels) << "round " << round;
    }
}

TEST(CorvexImageUtilityTest, LabellingKeepsToTheRectangleAndClearsTheWholeLabelImage)
{
    const ByteImage image = ImageOf({"#####", "#####", "#####", "#####"});
    LabelImage labels(4, 5, 0xBEEF);
    int32_t count = 0;
    ASSERT_TRUE(CIPUtility::LabelRegions(labels.data(), count, image.data(), 1, 3, 2, 4, 4, 5));
    EXPECT_EQ(1, count);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(y >= 1 && y < 3 && x >= 2 && x < 4 ? 1 : 0, labels.at(x, y)) << x << "," << y;
}

// A 640 x 256 image with `specks` isolated pixels on the even squares of a checkerboard.
ByteImage SpeckleImage(int specks)
{
    ByteImage image(256, 640);
    int placed = 0;
    for (int y = 0; y < 256 && placed < specks; ++y)
        for (int x = y % 2; x < 640 && placed < specks; x += 2, ++placed)
            image.at(x, y) = 1;
    return image;
}

TEST(CorvexImageUtilityTest, LabelCountsPastSixteenBitsEndWithNoLabelInsteadOfWrapping)
{
    const struct {
        int specks;
        bool labelled;
    } cases[] = {
        {65535, true},
        {65536, false},
        {81920, false},  // the full checkerboard
    };
    for (const auto& c : cases) {
        const ByteImage image = SpeckleImage(c.specks);
        LabelImage labels(256, 640, 0xBEEF);
        int32_t count = -1;
        CIPUtility::BeginFrame();
        EXPECT_EQ(c.labelled, CIPUtility::LabelRegions(labels.data(), count, image.data(), 0, 256, 0, 640, 256, 640))
            << c.specks;
        EXPECT_EQ(!c.labelled, CIPUtility::FrameOverflowed()) << c.specks;
        if (c.labelled) {
            EXPECT_EQ(c.specks, count);
            EXPECT_EQ(c.specks, labels.pixels[std::find(image.pixels.rbegin(), image.pixels.rend(), 1).base() -
                                              image.pixels.begin() - 1]);
        } else {
            EXPECT_EQ(0, count);
            EXPECT_EQ(std::vector<uint16_t>(labels.pixels.size(), 0), labels.pixels) << c.specks;
        }
    }
    CIPUtility::BeginFrame();
    EXPECT_FALSE(CIPUtility::FrameOverflowed());
}

TEST(CorvexImageUtilityTest, AlternatingGappedRowsJustFitTheEquivalenceTable)
{
    // Rows alternate "one gap, then members" and "all members": every member of a full row under a
    // gapped row records a pair, 639 a row, 81 792 in all (just under the table's capacity), and
    // everything is one component.
    ByteImage image(256, 640, 1);
    for (int y = 0; y < 256; y += 2)
        image.at(0, y) = 0;
    LabelImage labels(256, 640);
    int32_t count = 0;
    CIPUtility::BeginFrame();
    ASSERT_TRUE(CIPUtility::LabelRegions(labels.data(), count, image.data(), 0, 256, 0, 640, 256, 640));
    EXPECT_EQ(1, count);
    EXPECT_FALSE(CIPUtility::FrameOverflowed());
    EXPECT_EQ(1, labels.at(639, 255));
}

// A 640 x 256 diagonal hatch: runs of 20 members, each row's one-pixel gaps one column left of the
// row above's. A run then starts under a gap (a new label) and its other members lie under one
// run of the row above, so each of them records a pair: about 145 000 pairs in a full frame.
// Members are set in raster order until `pairs` pairs are recorded; the pixel that would record
// one more and everything after it stay 0.
ByteImage HatchImage(int pairs)
{
    ByteImage image(256, 640);
    int recorded = 0;
    for (int y = 0; y < 256; ++y) {
        int runStart = -1;
        for (int x = 0; x < 640; ++x) {
            if ((x + y) % 21 == 0) {
                runStart = -1;
                continue;
            }
            if (runStart < 0)
                runStart = x;
            const bool records = y > 0 && x > runStart && !image.at(runStart, y - 1) && image.at(x, y - 1);
            if (records && recorded == pairs)
                return image;
            recorded += records ? 1 : 0;
            image.at(x, y) = 1;
        }
    }
    return image;
}

TEST(CorvexImageUtilityTest, AFullFrameCanFillTheEquivalenceTable)
{
    // The whole hatch needs far more pairs than the table holds, with few labels.
    const ByteImage hatch = HatchImage(1 << 30);
    LabelImage labels(256, 640, 0xBEEF);
    int32_t count = -1;
    CIPUtility::BeginFrame();
    EXPECT_FALSE(CIPUtility::LabelRegions(labels.data(), count, hatch.data(), 0, 256, 0, 640, 256, 640));
    EXPECT_TRUE(CIPUtility::FrameOverflowed());
    EXPECT_EQ(0, count);
    EXPECT_EQ(std::vector<uint16_t>(labels.pixels.size(), 0), labels.pixels);
    CIPUtility::BeginFrame();
}

TEST(CorvexImageUtilityTest, AnExactlyFullEquivalenceTableStillLabelsOneMorePairDoesNot)
{
    const struct {
        int pairs;
        bool labelled;
    } cases[] = {
        {CIPUtility::kMaxEquivalences - 1, true},
        {CIPUtility::kMaxEquivalences, true},
        {CIPUtility::kMaxEquivalences + 1, false},
    };
    for (const auto& c : cases) {
        const ByteImage image = HatchImage(c.pairs);
        LabelImage labels(256, 640, 0xBEEF);
        int32_t count = -1;
        CIPUtility::BeginFrame();
        EXPECT_EQ(c.labelled, CIPUtility::LabelRegions(labels.data(), count, image.data(), 0, 256, 0, 640, 256, 640))
            << c.pairs;
        EXPECT_EQ(!c.labelled, CIPUtility::FrameOverflowed()) << c.pairs;
        if (c.labelled) {
            // Every recorded pair is resolved: the labels are those of a flood fill.
            int expectedCount = 0;
            const std::vector<uint16_t> expected = FloodLabels(image, expectedCount);
            EXPECT_EQ(expectedCount, count) << c.pairs;
            EXPECT_EQ(expected, labels.pixels) << c.pairs;
        } else {
            EXPECT_EQ(0, count);
            EXPECT_EQ(std::vector<uint16_t>(labels.pixels.size(), 0), labels.pixels) << c.pairs;
        }
    }
    CIPUtility::BeginFrame();
}

TEST(CorvexImageUtilityTest, LabellingRefusesImagesLargerThanItsTables)
{
    std::vector<uint8_t> image(2, 1);
    std::vector<uint16_t> labels(2, 0);
    int32_t count = -1;
    CIPUtility::BeginFrame();
    EXPECT_FALSE(CIPUtility::LabelRegions(labels.data(), count, image.data(), 0, 1, 0, 1, 257, 640));
    EXPECT_EQ(0, count);
    EXPECT_FALSE(CIPUtility::LabelRegions(labels.data(), count, image.data(), 0, 1, 0, 1, 0, 640));
    EXPECT_TRUE(CIPUtility::FrameOverflowed());
    CIPUtility::BeginFrame();
}

// Reference Otsu: the split with the strictly largest between-class variance, from its definition.
int OtsuReference(const ByteImage& image, int highest)
{
    std::vector<double> histogram(highest + 1, 0);
    for (uint8_t v : image.pixels)
        if (v <= highest)
            ++histogram[v];
    const double total = static_cast<double>(image.pixels.size());
    int best = 0;
    double bestValue = -1;
    for (int i = 0; i <= highest; ++i) {
        double n0 = 0, s0 = 0, n1 = 0, s1 = 0;
        for (int k = 0; k <= highest; ++k)
            (k <= i ? n0 : n1) += histogram[k], (k <= i ? s0 : s1) += k * histogram[k];
        n1 = total - n0;
        const double mean0 = n0 ? s0 / n0 : 0, mean1 = n1 ? s1 / n1 : 0;
        const double value = n0 * n1 * (mean1 - mean0) * (mean1 - mean0);
        if (value > bestValue * (1 + 1e-12) + 1e-9) {
            bestValue = value;
            best = i;
        }
    }
    return best;
}

TEST(CorvexImageUtilityTest, OtsuThresholdIsTheLastLevelOfTheLowerClass)
{
    const struct {
        int low, high, highest;
    } twoValues[] = {{10, 200, 255}, {0, 1, 255}, {40, 41, 127}, {3, 120, 127}, {0, 255, 255}};
    for (const auto& c : twoValues) {
        ByteImage image(4, 4, static_cast<uint8_t>(c.low));
        image.Box(0, 0, 3, 1, static_cast<uint8_t>(c.high));
        EXPECT_EQ(c.low, CIPUtility::CalVarThresh(image.data(), 4, 0, 4, 0, 4, static_cast<uint8_t>(c.highest)))
            << c.low << "/" << c.high;
    }
    ByteImage flat(3, 3, 77);
    EXPECT_EQ(0, CIPUtility::CalVarThresh(flat.data(), 3, 0, 3, 0, 3, 255));
    EXPECT_EQ(0, CIPUtility::CalVarThresh(flat.data(), 3, 0, 3, 0, 3, 0));

    std::mt19937 random(99);
    for (int round = 0; round < 20; ++round) {
        ByteImage image(16, 24);
        for (auto& p : image.pixels)
            p = static_cast<uint8_t>(random() % 2 ? 30 + random() % 40 : 150 + random() % 80);
        EXPECT_EQ(OtsuReference(image, 255), CIPUtility::CalVarThresh(image.data(), 24, 0, 16, 0, 24, 255))
            << "round " << round;
    }
}

TEST(CorvexImageUtilityTest, OtsuCountsOnlyTheRectangle)
{
    ByteImage image(4, 8, 250);
    image.Box(0, 0, 3, 3, 20);
    image.Box(2, 0, 3, 3, 90);
    EXPECT_EQ(20, CIPUtility::CalVarThresh(image.data(), 8, 0, 4, 0, 4, 255));
}

TEST(CorvexImageUtilityTest, SegmentationRaisesTheThresholdToTheLowest)
{
    const struct {
        int lowest;
        int expectedThreshold;
        int expectedLow, expectedHigh;
    } cases[] = {{0, 10, 1, 1}, {10, 10, 1, 1}, {11, 11, 0, 1}, {200, 200, 0, 1}, {201, 201, 0, 0}};
    for (const auto& c : cases) {
        ByteImage image(2, 2, 10);
        image.at(1, 1) = 200;
        ByteImage output(2, 2, 9);
        uint8_t threshold = 0;
        CIPUtility::ImageSegmentation(output.data(), threshold, image.data(), 0, 2, 0, 2, 2, 2, 255,
                                      static_cast<uint8_t>(c.lowest));
        EXPECT_EQ(c.expectedThreshold, threshold) << c.lowest;
        EXPECT_EQ(c.expectedLow, output.at(0, 0)) << c.lowest;
        EXPECT_EQ(c.expectedHigh, output.at(1, 1)) << c.lowest;
    }
}

}  // namespace
