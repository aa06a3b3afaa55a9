// The bezel pen finder on full 640 x 256 frame pairs: cropping windows, the column and row edge
// searches, and a box-shaped pen found, kept while it stands still and lost outside the window.

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "CBezelPTFinding.h"
#include "CCommonIP.h"
#include "CImPData.h"
#include "CTarget.h"

namespace corvexbezelpenfindertest {

constexpr int kW = 640;
constexpr int kH = 256;

struct WindowCase {
    const char* name;
    uint16_t left, top, width, height;
    int keptLeft, keptTop, keptRight, keptBottom;  // kept box, right and bottom exclusive
};

TEST(CorvexBezelPenFinderTest, CroppingWindowZeroesEverythingOutsideIt)
{
    const WindowCase cases[] = {
        {"whole image", 0, 0, 640, 256, 0, 0, 640, 256},
        {"full size at an offset", 10, 10, 640, 256, 0, 0, 640, 256},
        {"inner window", 100, 50, 200, 100, 100, 50, 300, 150},
        {"window reaching past the right and bottom", 600, 200, 100, 100, 600, 200, 640, 256},
        {"window past the right edge", 700, 0, 10, 10, 0, 0, 0, 0},
        {"window below the image", 0, 300, 640, 10, 0, 0, 0, 0},
        {"empty window", 20, 20, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<int16_t> image(kW * kH, 9);
        CBezelPTFinding::SpatialFilter(image.data(), kH, kW, c.left, c.top, c.width, c.height);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool kept = x >= c.keptLeft && x < c.keptRight && y >= c.keptTop && y < c.keptBottom;
                wrong += image[y * kW + x] != (kept ? 9 : 0);
            }
        EXPECT_EQ(0, wrong) << c.name;
    }
}

TEST(CorvexBezelPenFinderTest, RowSearchColumnsWidenTheColumnEdgesByThreeInsideTheImage)
{
    const struct {
        float left, right;
        uint16_t x0, x1;
    } cases[] = {
        {1.5f, 20.7f, 0, 23}, {636.2f, 639.0f, 633, 640}, {2.9f, 30.0f, 0, 33},
        {3.0f, 30.0f, 0, 33}, {300.5f, 320.5f, 297, 323}, {100.0f, 637.0f, 97, 640},
    };
    for (const auto& c : cases) {
        CTarget target;
        target.m_fLeft = c.left;
        target.m_fRight = c.right;
        uint16_t x0 = 999, x1 = 999;
        CBezelPTFinding::RowSearchColumns(target, kW, x0, x1);
        EXPECT_EQ(c.x0, x0) << c.left << ".." << c.right;
        EXPECT_EQ(c.x1, x1) << c.left << ".." << c.right;
    }
}

// A 40-column difference image of 4 rows, brightening by 100 from column 10 on in rows 1 and 2.
std::vector<int16_t> RisingOnlyImage()
{
    std::vector<int16_t> image(40 * 4, 0);
    for (int y = 1; y < 3; ++y)
        for (int x = 10; x < 40; ++x) image[y * 40 + x] = 100;
    return image;
}

TEST(CorvexBezelPenFinderTest, ColumnSearchNeedsARisingAndThenAFallingEdge)
{
    auto image = RisingOnlyImage();
    std::vector<uint8_t> map(40, 1);
    std::vector<int32_t> gradient(40, 0);
    CTarget target;
    int32_t strength = -1;
    EXPECT_FALSE(CBezelPTFinding::ColumnFinder(gradient.data(), &target, strength, 0, map.data(), image.data(), 0, 20,
                                               0, 4, 40, 4, 100));
    EXPECT_EQ(0, strength);
    EXPECT_NEAR(9.5f, target.m_fLeft, 0.01f);  // the rising edge was found
    EXPECT_EQ(0.0f, target.m_fRight);

    // Over the whole row the bright part ends at column 39: a falling edge, and the pair counts.
    std::fill(gradient.begin(), gradient.end(), 0);
    target = CTarget();
    EXPECT_TRUE(CBezelPTFinding::ColumnFinder(gradient.data(), &target, strength, 0, map.data(), image.data(), 0, 40, 0,
                                              4, 40, 4, 100));
    EXPECT_NEAR(9.5f, target.m_fLeft, 0.01f);
    EXPECT_GT(target.m_fRight, 30.0f);
    EXPECT_EQ(target.m_lLeftStrength + target.m_lRightStrength, strength);
}

TEST(CorvexBezelPenFinderTest, ColumnSearchSumsGradientsOnlyWhereTheMapHasMotion)
{
    auto image = RisingOnlyImage();
    std::vector<uint8_t> map(40, 0);
    for (int x = 30; x < 36; ++x) map[x] = 1;  // motion far from the edge
    std::vector<int32_t> gradient(40, 0);
    CTarget target;
    int32_t strength = -1;
    EXPECT_FALSE(CBezelPTFinding::ColumnFinder(gradient.data(), &target, strength, 0, map.data(), image.data(), 0, 40,
                                               0, 4, 40, 4, 100));
    for (int x = 0; x < 40; ++x) EXPECT_EQ(0, gradient[x]) << "column " << x;
}

TEST(CorvexBezelPenFinderTest, RowSearchWidensEachRunByTenRowsInsideTheImage)
{
    // A ramp of 10 per row: every computed row of 8 columns gives 8 * 120 / 3 = 320.
    const int w = 8, h = 40;
    std::vector<int16_t> image(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image[y * w + x] = static_cast<int16_t>(10 * y);
    const struct {
        const char* name;
        int runFrom, runTo;                    // [from, to) of the row map
        int firstWritten, zeroTo, computedTo;  // rows [first, zeroTo) 0, [zeroTo, computedTo) 320, rest untouched
    } cases[] = {
        {"middle run", 20, 25, 10, 10, 32},
        {"run near the top", 3, 6, 0, 3, 13},
        {"run near the bottom", 33, 38, 23, 23, 37},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> map(h, 0);
        for (int y = c.runFrom; y < c.runTo; ++y) map[y] = 1;
        std::vector<int32_t> gradient(h, 1);
        CTarget target;
        int32_t strength = -1;
        CBezelPTFinding::RowFinder(gradient.data(), &target, strength, 0, map.data(), image.data(), 0, w, 0, h, w, h,
                                   100);
        for (int y = 0; y < h; ++y) {
            int expected = 1;
            if (y >= c.firstWritten && y < c.zeroTo) expected = 0;
            if (y >= c.zeroTo && y < c.computedTo) expected = 320;
            EXPECT_EQ(expected, gradient[y]) << c.name << ", row " << y;
        }
    }
}

// Two cameras' records of 640 x 256 and the frames shown to them.
class CorvexBezelPenFinderPairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto& camera : cameras) {
            camera = std::make_unique<CImPData>();
            ASSERT_TRUE(camera->Initialize(kW, kH));
        }
        CCommonIP::usConsecutiveOrientTargets[0] = CCommonIP::usConsecutiveOrientTargets[1] = 0;
    }
    void TearDown() override
    {
        CCommonIP::usConsecutiveOrientTargets[0] = CCommonIP::usConsecutiveOrientTargets[1] = 0;
    }

    // Dark bezel (20) with a bright pen box (200) over [left, left + width) x [top, top + height).
    void Show(int camera, int left, int width, int top, int height)
    {
        uint8_t* image = cameras[camera]->m_pucImage;
        std::memset(image, 20, kW * kH);
        for (int y = top; y < top + height; ++y) std::memset(image + y * kW + left, 200, width);
    }
    void ShowEmpty(int camera) { std::memset(cameras[camera]->m_pucImage, 20, kW * kH); }
    // A lit bezel band (110) over rows [100, 160) on the dark image, every pixel with noise of up
    // to +-6 that differs from frame to frame, and optionally a bright pen box (235) on the band.
    void ShowNoisyBand(int camera, uint32_t frame, bool pen)
    {
        uint8_t* image = cameras[camera]->m_pucImage;
        uint32_t state = 2654435761u * (frame + 1) + camera;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                int level = y >= 100 && y < 160 ? 110 : 20;
                if (pen && y >= 110 && y < 150 && x >= 400 && x < 412) level = 235;
                state = state * 1664525u + 1013904223u;
                image[y * kW + x] = static_cast<uint8_t>(level + int(state >> 28) % 13 - 6);
            }
    }

    bool Pair(bool reset)
    {
        CImPData* data[2] = {cameras[0].get(), cameras[1].get()};
        return CBezelPTFinding::FindPen(data, reset, windows, 30);
    }
    const CTarget& TargetOf(int camera) const { return cameras[camera]->m_stTarget; }

    std::unique_ptr<CImPData> cameras[2];
    tagCROP_WINDOW_DATA windows[2];
};

TEST_F(CorvexBezelPenFinderPairTest, ABoxShapedPenIsFoundInBothCameras)
{
    ShowEmpty(0);
    ShowEmpty(1);
    EXPECT_FALSE(Pair(true));  // the reset pair seeds previous image and background
    Show(0, 300, 20, 100, 40);
    Show(1, 120, 16, 60, 30);
    ASSERT_TRUE(Pair(false));
    const struct {
        int camera;
        float left, right, top, bottom;
    } expected[] = {{0, 299.5f, 319.5f, 99.5f, 139.5f}, {1, 119.5f, 135.5f, 59.5f, 89.5f}};
    for (const auto& e : expected) {
        const CTarget& t = TargetOf(e.camera);
        EXPECT_EQ(1, t.m_bValid) << "camera " << e.camera;
        EXPECT_NEAR(e.left, t.m_fLeft, 0.01f) << "camera " << e.camera;
        EXPECT_NEAR(e.right, t.m_fRight, 0.01f) << "camera " << e.camera;
        EXPECT_NEAR(e.top, t.m_fTop, 0.01f) << "camera " << e.camera;
        EXPECT_NEAR(e.bottom, t.m_fBottom, 0.01f) << "camera " << e.camera;
        EXPECT_GT(t.m_lLeftStrength, 0);
        EXPECT_GT(t.m_lRightStrength, 0);
        EXPECT_GT(t.m_lTopStrength, 0);
        EXPECT_GT(t.m_lBottomStrength, 0);
        EXPECT_GT(t.m_lHalfMean, 0);
        // The frame becomes the previous image and the target the previous target.
        EXPECT_EQ(0, std::memcmp(cameras[e.camera]->m_pucImage, cameras[e.camera]->m_pucPrevImage, kW * kH));
        EXPECT_EQ(1, cameras[e.camera]->m_stPrevTarget.m_bValid);
        EXPECT_EQ(1, cameras[e.camera]->m_stMotionTarget.m_bValid);
    }
}

TEST_F(CorvexBezelPenFinderPairTest, APenOnANoisyLitBandIsFoundAndNoiseAloneIsNot)
{
    ShowNoisyBand(0, 0, false);
    ShowNoisyBand(1, 0, false);
    Pair(true);
    for (uint32_t frame = 1; frame < 4; ++frame) {
        ShowNoisyBand(0, frame, false);
        ShowNoisyBand(1, frame, false);
        EXPECT_FALSE(Pair(false)) << "frame " << frame;
    }
    ShowNoisyBand(0, 4, true);
    ShowNoisyBand(1, 4, true);
    ASSERT_TRUE(Pair(false));
    for (int camera = 0; camera < 2; ++camera) {
        const CTarget& t = TargetOf(camera);
        EXPECT_NEAR(399.5f, t.m_fLeft, 0.5f) << "camera " << camera;
        EXPECT_NEAR(411.5f, t.m_fRight, 0.5f) << "camera " << camera;
        EXPECT_NEAR(109.5f, t.m_fTop, 0.5f) << "camera " << camera;
        EXPECT_NEAR(149.5f, t.m_fBottom, 0.5f) << "camera " << camera;
    }
}

TEST_F(CorvexBezelPenFinderPairTest, AStillPenIsFoundAgainFromThePreviousTarget)
{
    ShowEmpty(0);
    ShowEmpty(1);
    Pair(true);
    Show(0, 300, 20, 100, 40);
    Show(1, 120, 16, 60, 30);
    ASSERT_TRUE(Pair(false));
    // No change against the previous frame: only the previous target keeps its columns and rows.
    EXPECT_TRUE(Pair(false));
    EXPECT_NEAR(299.5f, TargetOf(0).m_fLeft, 0.01f);
    EXPECT_NEAR(139.5f, TargetOf(0).m_fBottom, 0.01f);
}

TEST_F(CorvexBezelPenFinderPairTest, NoPenMeansNoTarget)
{
    ShowEmpty(0);
    ShowEmpty(1);
    Pair(true);
    EXPECT_FALSE(Pair(false));
    EXPECT_EQ(0, TargetOf(0).m_bValid);
    EXPECT_EQ(0, TargetOf(1).m_bValid);
    EXPECT_EQ(0.0f, TargetOf(0).m_fLeft);
    EXPECT_EQ(0.0f, TargetOf(0).m_fRight);
}

TEST_F(CorvexBezelPenFinderPairTest, OneCameraWithoutAPenFailsThePair)
{
    ShowEmpty(0);
    ShowEmpty(1);
    Pair(true);
    Show(0, 300, 20, 100, 40);
    EXPECT_FALSE(Pair(false));
    EXPECT_EQ(1, TargetOf(0).m_bValid);
    EXPECT_EQ(0, TargetOf(1).m_bValid);
}

TEST_F(CorvexBezelPenFinderPairTest, APenOutsideTheCroppingWindowIsNotSeen)
{
    const struct {
        const char* name;
        tagCROP_WINDOW_DATA window;
        bool found;
    } cases[] = {
        {"window around the pen", {250, 50, 150, 150}, true},
        {"window left of the pen", {0, 0, 200, 256}, false},
        {"window above the pen", {0, 0, 640, 80}, false},
        {"window reaching past the image", {280, 80, 400, 200}, true},
    };
    for (const auto& c : cases) {
        SetUp();
        windows[0] = c.window;
        ShowEmpty(0);
        ShowEmpty(1);
        Pair(true);
        Show(0, 300, 20, 100, 40);
        Show(1, 120, 16, 60, 30);
        Pair(false);
        EXPECT_EQ(c.found ? 1 : 0, TargetOf(0).m_bValid) << c.name;
        EXPECT_EQ(1, TargetOf(1).m_bValid) << c.name;
    }
}

TEST_F(CorvexBezelPenFinderPairTest, AUniformBrighteningHasNoEdgesAndGivesNoTarget)
{
    // The whole frame brightens: motion in every column, but no edge anywhere.
    ShowEmpty(0);
    ShowEmpty(1);
    Pair(true);
    std::memset(cameras[0]->m_pucImage, 60, kW * kH);
    std::memset(cameras[1]->m_pucImage, 60, kW * kH);
    EXPECT_FALSE(Pair(false));
    EXPECT_EQ(0, TargetOf(0).m_bValid);
    EXPECT_EQ(0, TargetOf(1).m_bValid);
}

TEST_F(CorvexBezelPenFinderPairTest, APreviousTargetOutsideTheImageMarksOnlyMapEntries)
{
    // The previous target's span is marked in the maps; one reaching past them must stop at their
    // ends and leave the record's other tables alone.
    ShowEmpty(0);
    ShowEmpty(1);
    Pair(true);
    for (auto& camera : cameras) {
        CTarget& previous = camera->m_stPrevTarget;
        previous.m_bValid = 1;
        previous.m_fLeft = -50.0f;
        previous.m_fRight = 5000.0f;
        previous.m_fTop = -7.0f;
        previous.m_fBottom = 9999.0f;
        std::fill(std::begin(camera->m_sStripMidLine), std::end(camera->m_sStripMidLine), int16_t(77));
        std::memset(camera->m_ucBezelStrip, 0x5A, sizeof camera->m_ucBezelStrip);
    }
    Show(0, 300, 20, 100, 40);
    Show(1, 120, 16, 60, 30);
    Pair(false);
    for (auto& camera : cameras) {
        for (int16_t row : camera->m_sStripMidLine) ASSERT_EQ(77, row);
        for (uint8_t byte : camera->m_ucBezelStrip) ASSERT_EQ(0x5A, byte);
    }
}

TEST_F(CorvexBezelPenFinderPairTest, ARisingColumnEdgeWithoutAFallingOneSkipsTheRowSearch)
{
    // A low bright band that fades out slowly to the right: a sharp rising column edge, but no
    // falling run strong enough for the edge threshold.
    ShowEmpty(0);
    ShowEmpty(1);
    Pair(true);
    ShowEmpty(0);
    uint8_t* image = cameras[0]->m_pucImage;
    for (int y = 100; y < 104; ++y)
        for (int x = 300; x < 460; ++x) image[y * kW + x] = static_cast<uint8_t>(std::max(20, 200 - (x - 300)));
    Show(1, 120, 16, 60, 30);
    std::memset(cameras[0]->m_ucRowMap, 0x33, sizeof cameras[0]->m_ucRowMap);
    std::fill(std::begin(cameras[0]->m_nRowGradient), std::end(cameras[0]->m_nRowGradient), 4242);
    EXPECT_FALSE(Pair(false));
    EXPECT_EQ(0, TargetOf(0).m_bValid);
    EXPECT_EQ(1, TargetOf(1).m_bValid);
    EXPECT_NEAR(299.5f, TargetOf(0).m_fLeft, 2.0f) << "the rising edge was found";
    EXPECT_GT(TargetOf(0).m_lLeftStrength, 0);
    EXPECT_EQ(0, TargetOf(0).m_lRightStrength);
    EXPECT_EQ(0, TargetOf(0).m_lHalfMean) << "a span that does not run left to right has no brightness";
    for (uint8_t byte : cameras[0]->m_ucRowMap) ASSERT_EQ(0x33, byte) << "row map touched";
    for (int32_t value : cameras[0]->m_nRowGradient) ASSERT_EQ(4242, value) << "row gradient touched";
}

// Frames no camera should send: every pixel random, thousands of speckles, all white, all black,
// stripes, and a flicker between white and black from pair to pair.
enum class CorvexBezelHostileFrame { Noise, Speckles, White, Black, Stripes, Flicker };

TEST_F(CorvexBezelPenFinderPairTest, HostileFramesGiveOnlyBoxesInsideTheImage)
{
    const struct {
        const char* name;
        CorvexBezelHostileFrame frame;
        tagCROP_WINDOW_DATA window;
        int32_t threshold;
    } cases[] = {
        {"noise", CorvexBezelHostileFrame::Noise, {0, 0, 640, 256}, 30},
        {"noise, negative threshold", CorvexBezelHostileFrame::Noise, {0, 0, 640, 256}, -300},
        {"speckles", CorvexBezelHostileFrame::Speckles, {0, 0, 640, 256}, 0},
        {"speckles in a window past the image", CorvexBezelHostileFrame::Speckles, {500, 200, 400, 400}, 30},
        {"white", CorvexBezelHostileFrame::White, {0, 0, 640, 256}, 30},
        {"black", CorvexBezelHostileFrame::Black, {0, 0, 640, 256}, -30},
        {"stripes", CorvexBezelHostileFrame::Stripes, {3, 0, 630, 256}, 10},
        {"flicker", CorvexBezelHostileFrame::Flicker, {0, 0, 640, 256}, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        windows[0] = windows[1] = c.window;
        uint32_t state = 12345;
        for (int pair = 0; pair < 6; ++pair) {
            for (int camera = 0; camera < 2; ++camera) {
                uint8_t* image = cameras[camera]->m_pucImage;
                for (int i = 0; i < kW * kH; ++i) {
                    state = state * 1664525u + 1013904223u;
                    const int x = i % kW;
                    switch (c.frame) {
                    case CorvexBezelHostileFrame::Noise: image[i] = static_cast<uint8_t>(state >> 24); break;
                    case CorvexBezelHostileFrame::Speckles: image[i] = (state >> 22) % 97 == 0 ? 255 : 0; break;
                    case CorvexBezelHostileFrame::White: image[i] = 255; break;
                    case CorvexBezelHostileFrame::Black: image[i] = 0; break;
                    case CorvexBezelHostileFrame::Stripes: image[i] = (x / 4 + pair) % 2 ? 255 : 0; break;
                    case CorvexBezelHostileFrame::Flicker: image[i] = pair % 2 ? 255 : 0; break;
                    }
                }
            }
            CImPData* data[2] = {cameras[0].get(), cameras[1].get()};
            CBezelPTFinding::FindPen(data, pair == 0, windows, c.threshold);
            for (int camera = 0; camera < 2; ++camera) {
                const CTarget& t = TargetOf(camera);
                if (!t.m_bValid) continue;
                EXPECT_TRUE(t.m_fLeft >= 0 && t.m_fLeft < t.m_fRight && t.m_fRight < kW)
                    << c.name << ", pair " << pair << ": columns " << t.m_fLeft << ".." << t.m_fRight;
                EXPECT_TRUE(t.m_fTop >= 0 && t.m_fTop < t.m_fBottom && t.m_fBottom < kH)
                    << c.name << ", pair " << pair << ": rows " << t.m_fTop << ".." << t.m_fBottom;
            }
        }
    }
}

TEST_F(CorvexBezelPenFinderPairTest, MissingRecordsOrBuffersFindNothing)
{
    CImPData empty;
    CImPData* data[2] = {cameras[0].get(), &empty};
    EXPECT_FALSE(CBezelPTFinding::FindPen(data, true, windows, 30));
    EXPECT_FALSE(CBezelPTFinding::PenFinder(nullptr, windows, 30));
    CImPData* none[2] = {nullptr, nullptr};
    EXPECT_FALSE(CBezelPTFinding::FindPen(none, false, windows, 30));
}

}  // namespace corvexbezelpenfindertest
