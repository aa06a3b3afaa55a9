#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SyntheticScene.h"
#include "TouchInfoTestSupport.h"

namespace TouchInfoTestNs {

using namespace touchinfotest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

bool IsNone(const _POINTD& p)
{
    return p.x == -1.0 && p.y == -1.0;
}

class TouchInfoPlain : public ::testing::Test {
protected:
    void SetUp() override { MakePlain(info); }
    TouchInfo info;
};

TEST(TouchInfoGeometry, DefaultCamerasTriangulateSceneFingersToBoardUnits)
{
    // The scene's cameras, lens taken out: ideal projections go in, grid positions come back.
    scenetest::SceneCameras cameras;
    TouchInfo info;
    const double aspect = 1110.0 / 640.0;
    for (int k = 0; k < 2; ++k) {
        info.SetCamIntrinsicParameters(k, Vector({400.0}), Vector({300.0}), Vector({0.0, 0.0, 0.0}));
        info.SetCamExtrinsicParameters(k, cameras.Projection(k));
    }
    info.SetBoardParameters(111.0, 64.0);
    info.SetScaleFactorAndAspectRatio(aspect, 4095, 4095);
    const mt::cartesian points[] = {{1000, 1000}, {2048, 2048}, {3500, 600}, {400, 3600}};
    for (const auto& p : points) {
        const _POINTD seen = info.Triangulation(cameras.Project(0, p), cameras.Project(1, p), cameras.Projection(0),
                                                cameras.Projection(1));
        EXPECT_NEAR(seen.x, p.x / 4095.0 * aspect, 1e-6) << p.x << "," << p.y;
        EXPECT_NEAR(seen.y, p.y / 4095.0, 1e-6) << p.x << "," << p.y;
    }
}

TEST(TouchInfoGeometry, LensCalibrationAppliesTheRadialModel)
{
    TouchInfo info;
    const numerics::VecDoub k = Vector({0.3, 0.2, 0.1});
    struct Row {
        double u, f, c;
    } rows[] = {{400.0, 432.0, 400.0}, {600.0, 432.0, 397.0}, {100.0, 438.5, 369.0}};
    for (const auto& row : rows) {
        double u = row.u;
        info.LensCalibration(u, row.f, row.c, k);
        const double x = (row.u - row.c) / row.f;
        const double r = x * x;
        EXPECT_DOUBLE_EQ(u, row.f * x * (1 + 0.3 * r + 0.2 * r * r + 0.1 * r * r * r) + row.c) << row.u;
    }
}

TEST(TouchInfoGeometry, ParallelViewsGiveNoPosition)
{
    TouchInfo info;
    const numerics::MatDoub P = Matrix({1, 0, 0, 0, 0, 1});
    const numerics::MatDoub almost = Matrix({1, 1e-14, 0, 0, 0, 1});
    const numerics::MatDoub tooSmall = Matrix({1, 0}, 1, 2);
    EXPECT_TRUE(IsNone(info.Triangulation(10.0, 20.0, P, P)));
    EXPECT_TRUE(IsNone(info.Triangulation(10.0, 20.0, P, almost)));
    EXPECT_TRUE(IsNone(info.Triangulation(10.0, 20.0, P, tooSmall)));
    EXPECT_TRUE(IsNone(info.Triangulation(kNaN, 20.0, P, Matrix({0, 1, 0, 0, 0, 1}))));
    const _POINTD crossing = info.Triangulation(10.0, 20.0, P, Matrix({0, 1, 0, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(crossing.x, 10.0);
    EXPECT_DOUBLE_EQ(crossing.y, 20.0);
}

TEST(TouchInfoGeometry, PolygonAreaAndLargestSize)
{
    TouchInfo info;
    _POINTD square[5] = {{0, 0}, {2, 0}, {2, 3}, {0, 3}, {0, 0}};
    EXPECT_DOUBLE_EQ(info.CalPolygonArea(square, 4), 6.0);
    _POINTD clockwise[5] = {{0, 0}, {0, 3}, {2, 3}, {2, 0}, {0, 0}};
    EXPECT_DOUBLE_EQ(info.CalPolygonArea(clockwise, 4), 6.0);
    double sizes[] = {4.0, 9.0, 2.0};
    EXPECT_DOUBLE_EQ(info.CalMaxTouchSize(sizes, 3), 9.0);
    EXPECT_DOUBLE_EQ(info.CalMaxTouchSize(sizes, 0), 4.0);
    EXPECT_DOUBLE_EQ(info.CalDistance({0, 0}, {3, 4}), 5.0);
}

TEST_F(TouchInfoPlain, OneCameraEmptyReportsNothingAndForgetsTheHeldFinger)
{
    SeeFrame(info, {{10, 14}}, {{20, 24}});
    const _GESTTOUCH touch = SeeFrame(info, {{10, 14}}, {});
    EXPECT_EQ(touch.nTouchCount, 0);
    EXPECT_EQ(touch.dFirstTouchArea, 0.0);
    EXPECT_FALSE(touch.bLargeTargets || touch.bMergedTargets || touch.bAlternativePairs || touch.bTargetOrderSwapped);
    EXPECT_EQ(info.PrevCase(), 0);
    // Without a new one-by-one frame a two-by-two and a two-by-one frame cannot predict a split.
    SeeFrame(info, {{10, 14}, {30, 34}}, {{20, 24}, {40, 44}});
    EXPECT_FALSE(SeeFrame(info, {{10, 14}, {30, 34}}, {{20, 44}}).bAlternativePairs);
    EXPECT_FALSE(info.SplitExpected());
}

TEST_F(TouchInfoPlain, OneByOneGivesThePositionAndTheQuadAreaInBoardUnits)
{
    const _GESTTOUCH touch = SeeFrame(info, {{10, 14}}, {{20, 25}});
    ASSERT_EQ(touch.nTouchCount, 1);
    EXPECT_NEAR(touch.ptTouch[0].x, 12.0, 1e-9);
    EXPECT_NEAR(touch.ptTouch[0].y, 22.5, 1e-9);
    EXPECT_NEAR(touch.dFirstTouchArea, 4.0 * 5.0, 1e-9);
    EXPECT_NEAR(touch.ptCentroid.x, 12.0, 1e-9);
    EXPECT_EQ(info.PrevCase(), 1);
}

TEST_F(TouchInfoPlain, TwoByTwoPairsOnTheBoardFirst)
{
    struct Row {
        const char* name;
        double firstMid0;  // camera 0's first blob: on the board or left of it
        _POINTD expected0, expected1;
    } rows[] = {
        {"straight pairing on the board", 10.0, {10, 20}, {30, 40}},
        {"first pairing leaves the board", -5.0, {-5, 40}, {30, 20}},
    };
    for (const auto& row : rows) {
        TouchInfo fresh;
        MakePlain(fresh);
        const _GESTTOUCH touch =
            SeeFrame(fresh, {{row.firstMid0 - 1, row.firstMid0 + 1}, {29, 31}}, {{19, 21}, {39, 41}});
        ASSERT_EQ(touch.nTouchCount, 2) << row.name;
        EXPECT_NEAR(touch.ptTouch[0].x, row.expected0.x, 1e-9) << row.name;
        EXPECT_NEAR(touch.ptTouch[0].y, row.expected0.y, 1e-9) << row.name;
        EXPECT_NEAR(touch.ptTouch[1].x, row.expected1.x, 1e-9) << row.name;
        EXPECT_NEAR(touch.ptTouch[1].y, row.expected1.y, 1e-9) << row.name;
        EXPECT_NEAR(touch.ptCentroid.x, (row.firstMid0 + 30) / 2, 1e-9) << row.name;
        EXPECT_NEAR(touch.dFirstTouchArea, 4.0, 1e-9) << row.name;  // blob 0 with blob 0 whatever the pairing
        EXPECT_FALSE(touch.bMergedTargets) << row.name;
    }
}

TEST_F(TouchInfoPlain, ElevenBlobsUseTheFirstTen)
{
    Blobs many;
    for (int i = 0; i < 11; ++i)
        many.push_back({2.0 * i, 2.0 * i + 1});
    TouchInfo lensed;
    MakePlain(lensed);
    lensed.SetCamIntrinsicParameters(0, Vector({10.0}), Vector({0.0}), Vector({0.1, 0.0, 0.0}));
    TouchInfo::Observations observations{many, {{20, 24}}};
    const _GESTTOUCH touch = lensed.GetTouchDataForGestureRecognition(observations);
    EXPECT_EQ(touch.nTouchCount, 10);
    EXPECT_EQ(touch.dFirstTouchArea, 0.0);
    EXPECT_NE(observations[0][9].first, many[9].first);  // corrected
    EXPECT_EQ(observations[0][10], many[10]);            // the eleventh stays as seen
    EXPECT_EQ(lensed.ManyTouchFrames(), 1);
}

TEST(TouchInfoLargeTargets, CloseTouchesAreLargeBySizeOrAfterManyTouchFrames)
{
    // Two by one: camera 0's blobs 5 wide, the merged blob of camera 1 `merged` wide.
    struct Row {
        const char* name;
        double apart;
        double merged;
        int manyTouchFramesBefore;
        bool large;
    } rows[] = {
        {"small and close", 19.9, 5.0, 0, false},
        {"25 is large after three many-touch frames", 19.9, 5.0, 3, true},
        {"25 is not large after two", 19.9, 5.0, 2, false},
        {"31 is large at once", 19.9, 6.2, 0, true},
        {"20 apart is never large", 20.0, 6.2, 3, false},
    };
    for (const auto& row : rows) {
        TouchInfo info;
        MakePlain(info);
        for (int i = 0; i < row.manyTouchFramesBefore; ++i)
            SeeFrame(info, {{1, 2}, {5, 6}, {9, 10}}, {{20, 21}});
        const _GESTTOUCH touch = SeeFrame(info, {{10, 15}, {10 + row.apart, 15 + row.apart}}, {{20, 20 + row.merged}});
        ASSERT_EQ(touch.nTouchCount, 2) << row.name;
        EXPECT_TRUE(touch.bMergedTargets) << row.name;
        EXPECT_EQ(touch.bLargeTargets, row.large) << row.name;
    }
}

TEST_F(TouchInfoPlain, GarbageObservationsNeverGiveNonFinitePositions)
{
    const Blobs garbage[] = {
        {{kNaN, 3}, {10, 14}},
        {{kInf, -kInf}},
        {{1e300, 1e301}, {-1e308, 1e308}},
        {{10, 14}, {10, 14}, {10, 14}, {1e200, 1e200}},
    };
    for (const auto& blobs : garbage) {
        for (const auto& other : garbage) {
            const _GESTTOUCH touch = SeeFrame(info, blobs, other);
            ASSERT_GE(touch.nTouchCount, 0);
            ASSERT_LE(touch.nTouchCount, 100);
            for (int k = 0; k < std::max(touch.nTouchCount, 6); ++k) {
                EXPECT_TRUE(std::isfinite(touch.ptTouch[k].x) && std::isfinite(touch.ptTouch[k].y)) << k;
            }
            EXPECT_TRUE(std::isfinite(touch.ptCentroid.x) && std::isfinite(touch.ptCentroid.y));
            EXPECT_TRUE(std::isfinite(touch.dFirstTouchArea));
        }
    }
    // A blob with a NaN edge is not seen: one finite blob per camera is one touch.
    EXPECT_EQ(SeeFrame(info, {{kNaN, 3}, {10, 14}}, {{20, 24}}).nTouchCount, 1);
}

TEST_F(TouchInfoPlain, ACameraWithoutLensValuesIsTakenUncorrected)
{
    info.SetCamIntrinsicParameters(1, numerics::VecDoub(), numerics::VecDoub(), numerics::VecDoub());
    TouchInfo::Observations observations{{{10, 14}}, {{20, 24}}};
    const _GESTTOUCH touch = info.GetTouchDataForGestureRecognition(observations);
    ASSERT_EQ(touch.nTouchCount, 1);
    EXPECT_NEAR(touch.ptTouch[0].y, 22.0, 1e-9);
    EXPECT_EQ(observations[1][0], (std::pair<double, double>(20, 24)));
}

TEST_F(TouchInfoPlain, ParallelViewsInAFrameGiveNoPositionAndNoArea)
{
    info.SetCamExtrinsicParameters(1, Matrix({1, 0, 0, 0, 0, 1}));
    const _GESTTOUCH touch = SeeFrame(info, {{10, 14}}, {{20, 24}});
    ASSERT_EQ(touch.nTouchCount, 1);
    EXPECT_TRUE(IsNone(touch.ptTouch[0]));
    EXPECT_TRUE(IsNone(touch.ptCentroid));
    EXPECT_EQ(touch.dFirstTouchArea, 0.0);
}

// Camera 1 reads X / (Y + 1): its view at 0 runs parallel to camera 0's, others cross it.
TEST_F(TouchInfoPlain, TheCentroidOfManyTouchesAveragesTheCandidatesWithAPosition)
{
    info.SetCamExtrinsicParameters(1, Matrix({1, 0, 0, 0, 1, 1}));
    const _GESTTOUCH touch = SeeFrame(info, {{9, 11}, {19, 21}, {29, 31}}, {{-0.5, 0.5}, {0.4, 0.6}});
    ASSERT_EQ(touch.nTouchCount, 6);
    int positioned = 0;
    for (int k = 0; k < 6; ++k)
        positioned += !IsNone(touch.ptTouch[k]);
    ASSERT_EQ(positioned, 3) << "the parallel view gives none";
    // (10, 19), (20, 39) and (30, 59); the three without a position do not pull it to (-1, -1).
    EXPECT_NEAR(touch.ptCentroid.x, 20.0, 1e-9);
    EXPECT_NEAR(touch.ptCentroid.y, 39.0, 1e-9);
}

}  // namespace TouchInfoTestNs
