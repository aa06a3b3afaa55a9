// The target grid: where every precision places its targets, the touch checks in their order,
// the hand-over in the service's units and the bounds of its reads and moves.

#include <gtest/gtest.h>

#include <QPoint>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "OrientPoints.h"

namespace orient_points_test {

using Target = std::pair<int, int>;

constexpr int kWidth = 1000;
constexpr int kHeight = 800;

std::vector<Target> Targets(const COrientPoints& grid)
{
    std::vector<Target> targets;
    int x = 0;
    int y = 0;
    for (int i = 0; grid.GetPointToDraw(i, x, y); ++i)
        targets.emplace_back(x, y);
    return targets;
}

// Column by column, top to bottom.
std::vector<Target> ColumnOrder(const std::vector<int>& xs, const std::vector<int>& ys)
{
    std::vector<Target> targets;
    for (int x : xs)
        for (int y : ys)
            targets.emplace_back(x, y);
    return targets;
}

struct Placement {
    int precision;
    int columns;
    int rows;
    std::vector<Target> targets;
};

std::vector<Target> Without(std::vector<Target> targets, Target left)
{
    targets.erase(std::find(targets.begin(), targets.end(), left));
    return targets;
}

std::vector<Target> After(Target first, std::vector<Target> targets)
{
    targets.insert(targets.begin(), first);
    return targets;
}

const std::vector<int> kThreeX{100, 500, 900};
const std::vector<int> kThreeY{80, 400, 720};

const Placement kPlacements[] = {
    {0, 1, 2, {{100, 80}, {100, 720}}},
    {1, 2, 2, ColumnOrder({100, 900}, {80, 720})},
    {2, 3, 2, ColumnOrder(kThreeX, {80, 720})},
    {3, 3, 3, Without(ColumnOrder(kThreeX, kThreeY), {500, 400})},
    {4, 3, 3, ColumnOrder(kThreeX, kThreeY)},
    {5, 4, 3, ColumnOrder({100, 366, 633, 900}, kThreeY)},
    {6, 5, 3, ColumnOrder({100, 300, 500, 700, 900}, kThreeY)},
    {7, 5, 4, ColumnOrder({50, 275, 500, 725, 950}, {40, 280, 520, 760})},
    {8, 10, 8,
     ColumnOrder({33, 136, 240, 344, 448, 551, 655, 759, 863, 967}, {26, 132, 239, 346, 453, 560, 667, 774})},
    {9, 6, 4, After({58, 400}, ColumnOrder({58, 234, 411, 588, 765, 942}, {88, 296, 504, 712}))},
};

class GridPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(GridPlacement, PlacesTheTargetsColumnByColumnInsideTheMargins)
{
    const Placement& expected = GetParam();
    COrientPoints grid;
    grid.InitializePoints(static_cast<CO_PRECISION>(expected.precision), kWidth, kHeight);
    EXPECT_EQ(grid.GetTotalPoints(), static_cast<int>(expected.targets.size()));
    EXPECT_EQ(grid.GetHorizontalPoints(), expected.columns);
    EXPECT_EQ(grid.GetVerticalPoints(), expected.rows);
    EXPECT_EQ(Targets(grid), expected.targets);
}

INSTANTIATE_TEST_SUITE_P(EveryPrecision, GridPlacement, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) {
                             return "Precision" + std::to_string(info.param.precision);
                         });

TEST(GridSpiral, RunsClockwiseOutwardFromTheCentreOneStepAtATime)
{
    COrientPoints grid;
    grid.InitializePoints(CO_PRECISION_36_POINTS_SPIRAL, kWidth, kHeight);
    ASSERT_EQ(grid.GetTotalPoints(), 36);
    EXPECT_EQ(grid.GetHorizontalPoints(), 6);
    EXPECT_EQ(grid.GetVerticalPoints(), 6);
    const std::vector<int> xs{20, 212, 404, 596, 788, 980};
    const std::vector<int> ys{16, 169, 323, 476, 630, 784};
    const std::vector<Target> targets = Targets(grid);
    ASSERT_EQ(targets.size(), 36u);
    // The centre's upper left, then right, down, left, left, up, up, ...
    EXPECT_EQ(targets[0], Target(xs[2], ys[2]));
    EXPECT_EQ(targets[1], Target(xs[3], ys[2]));
    EXPECT_EQ(targets[2], Target(xs[3], ys[3]));
    EXPECT_EQ(targets[3], Target(xs[2], ys[3]));
    EXPECT_EQ(targets[5], Target(xs[1], ys[2]));
    EXPECT_EQ(targets[20], Target(xs[0], ys[0]));
    EXPECT_EQ(targets[25], Target(xs[5], ys[0]));
    EXPECT_EQ(targets[30], Target(xs[5], ys[5]));
    EXPECT_EQ(targets[35], Target(xs[0], ys[5]));
    std::set<Target> seen;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const int column = std::find(xs.begin(), xs.end(), targets[i].first) - xs.begin();
        const int row = std::find(ys.begin(), ys.end(), targets[i].second) - ys.begin();
        ASSERT_LT(column, 6) << i;
        ASSERT_LT(row, 6) << i;
        EXPECT_TRUE(seen.insert(targets[i]).second) << "target " << i << " repeats a place";
        if (i == 0)
            continue;
        const int prevColumn = std::find(xs.begin(), xs.end(), targets[i - 1].first) - xs.begin();
        const int prevRow = std::find(ys.begin(), ys.end(), targets[i - 1].second) - ys.begin();
        EXPECT_EQ(std::abs(column - prevColumn) + std::abs(row - prevRow), 1) << "step to target " << i;
    }
    // Grid positions go column by column; the first is the top-left target.
    int x = 0;
    int y = 0;
    ASSERT_TRUE(grid.GetRowCoordinates(0, x, y));
    EXPECT_EQ(Target(x, y), targets[20]);
    ASSERT_TRUE(grid.GetRowCoordinates(1, x, y));
    EXPECT_EQ(Target(x, y), Target(xs[0], ys[1]));
    ASSERT_TRUE(grid.GetRowCoordinates(14, x, y));
    EXPECT_EQ(Target(x, y), targets[0]);
    EXPECT_FALSE(grid.GetRowCoordinates(36, x, y));
}

TEST(GridPrecision, OutsideTheTablesBuildsTheFourPointGrid)
{
    COrientPoints reference;
    reference.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    for (int precision : {11, 12, 1000, -1}) {
        COrientPoints grid;
        grid.InitializePoints(CO_PRECISION_80_POINTS, kWidth, kHeight);
        grid.InitializePoints(static_cast<CO_PRECISION>(precision), kWidth, kHeight);
        EXPECT_EQ(grid.GetTotalPoints(), 4) << precision;
        EXPECT_EQ(Targets(grid), Targets(reference)) << precision;
    }
}

TEST(GridPrecision, ABorderOverrideWidensTheDivisorsAtTheNextPlacement)
{
    COrientPoints grid;
    grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    grid.SetBorderOverride(10, 10);
    EXPECT_EQ(Targets(grid), ColumnOrder({100, 900}, {80, 720}));
    grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    EXPECT_EQ(Targets(grid), ColumnOrder({50, 950}, {40, 760}));
    grid.SetBorderOverride(0, 30);
    grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    EXPECT_EQ(Targets(grid), ColumnOrder({100, 900}, {20, 780}));
}

TEST(GridPrecision, OptimalPointsReplaceTheTargetsOnlyOfTheGridsPrecision)
{
    COrientPoints grid;
    grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    QPoint points[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    grid.SetupOptimalPoints(CO_PRECISION_6_POINTS, points);
    EXPECT_EQ(Targets(grid), ColumnOrder({100, 900}, {80, 720}));
    grid.SetupOptimalPoints(CO_PRECISION_4_POINTS, points);
    EXPECT_EQ(Targets(grid), (std::vector<Target>{{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
}

// Frame positions in full-scale units replace the grid's own, except on a one-column or one-row
// grid's single axis; targets beyond the positions given keep the grid's places.
TEST(GridFramePositions, ScaleToTheRectangleInTargetOrder)
{
    COrientPointsCalvenneHelper frame;
    EXPECT_EQ(frame.m_nFullScale, 32767);
    float points[4][2] = {{0, 0}, {0, 32767}, {16383.5f, 0}, {32767, 32767}};
    frame.SetPointsForCalibration(4, points);
    COrientPoints grid;
    grid.SetCalvennePointHelper(&frame);
    grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    EXPECT_EQ(Targets(grid), (std::vector<Target>{{0, 0}, {0, 800}, {500, 0}, {1000, 800}}));

    grid.InitializePoints(CO_PRECISION_2_POINTS, kWidth, kHeight);
    EXPECT_EQ(Targets(grid), (std::vector<Target>{{100, 0}, {100, 800}}));

    grid.InitializePoints(CO_PRECISION_6_POINTS, kWidth, kHeight);
    EXPECT_EQ(Targets(grid),
              (std::vector<Target>{{0, 0}, {0, 800}, {500, 0}, {1000, 800}, {900, 80}, {900, 720}}));

    grid.SetCalvennePointHelper(nullptr);
    grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    EXPECT_EQ(Targets(grid), ColumnOrder({100, 900}, {80, 720}));
}

TEST(GridFramePositions, MoreThanSixteenAreRefused)
{
    COrientPointsCalvenneHelper frame;
    float points[17][2] = {};
    points[0][0] = 100;
    frame.SetPointsForCalibration(2, points);
    EXPECT_EQ(frame.m_nCount, 2);
    points[0][0] = 200;
    frame.SetPointsForCalibration(17, points);
    EXPECT_EQ(frame.m_nCount, 2);
    EXPECT_EQ(frame.m_fPoints[0][0], 100);
    frame.SetPointsForCalibration(16, points);
    EXPECT_EQ(frame.m_nCount, 16);
    EXPECT_EQ(frame.m_fPoints[0][0], 200);
}

TEST(GridCorners, EachAxisTakesItsOwnExtreme)
{
    COrientPoints grid;
    int x = -1;
    int y = -1;
    EXPECT_TRUE(grid.GetCornerPoint(true, true, x, y));
    EXPECT_EQ(Target(x, y), Target(-1, -1));
    grid.InitializePoints(CO_PRECISION_25_POINTS, kWidth, kHeight);
    grid.GetCornerPoint(true, true, x, y);
    EXPECT_EQ(Target(x, y), Target(942, 712));
    grid.GetCornerPoint(false, false, x, y);
    EXPECT_EQ(Target(x, y), Target(58, 88));
    grid.GetCornerPoint(true, false, x, y);
    EXPECT_EQ(Target(x, y), Target(58, 712));
    grid.GetCornerPoint(false, true, x, y);
    EXPECT_EQ(Target(x, y), Target(942, 88));
}

TEST(GridBounds, ReadsPastTheTargetsOrWithoutAGridLeaveTheOutputs)
{
    COrientPoints grid;
    int x = -7;
    int y = -9;
    EXPECT_FALSE(grid.GetPointToDraw(0, x, y));
    EXPECT_FALSE(grid.GetRowCoordinates(0, x, y));
    grid.InitializePoints(CO_PRECISION_9_POINTS, kWidth, kHeight);
    EXPECT_FALSE(grid.GetPointToDraw(9, x, y));
    EXPECT_FALSE(grid.GetPointToDraw(-1, x, y));
    EXPECT_FALSE(grid.GetRowCoordinates(9, x, y));
    EXPECT_EQ(Target(x, y), Target(-7, -9));
    EXPECT_TRUE(grid.GetPointToDraw(8, x, y));
    EXPECT_EQ(Target(x, y), Target(900, 720));
}

TEST(GridBounds, TheCurrentPointStaysBetweenZeroAndTheTotal)
{
    COrientPoints grid;
    grid.InitializePoints(CO_PRECISION_6_POINTS, kWidth, kHeight);
    EXPECT_EQ(grid.MoveCurrentPoint(2), 2);
    EXPECT_EQ(grid.MoveCurrentPoint(-5), 0);
    EXPECT_EQ(grid.MoveCurrentPoint(5), 5);
    EXPECT_EQ(grid.MoveCurrentPoint(1), 6);
    EXPECT_EQ(grid.MoveCurrentPoint(1), 6);
    EXPECT_EQ(grid.MoveCurrentPoint(0), 6);
    grid.InitializePoints(CO_PRECISION_6_POINTS, kWidth, kHeight);
    EXPECT_EQ(grid.MoveCurrentPoint(0), 0);
    grid.MoveCurrentPoint(3);
    grid.ClearPoints();
    EXPECT_EQ(grid.MoveCurrentPoint(0), 0);
    int x = -1;
    int y = -1;
    ASSERT_TRUE(grid.GetPointToDraw(5, x, y));
    EXPECT_EQ(Target(x, y), Target(0, 0));
}

TEST(GridTransform, ScalesAfterShifting)
{
    COrientPoints grid;
    int x = 3;
    int y = -4;
    grid.TransformPt(x, y, 2, 10, 5, -3);
    EXPECT_EQ(Target(x, y), Target(25, -18));
}

// ---- the hand-over in the service's units

std::vector<tagZBSDK_ORIENT_PTS> Handed(COrientPoints& grid, int count, int room)
{
    std::vector<tagZBSDK_ORIENT_PTS> out(room, tagZBSDK_ORIENT_PTS{-1, -1, -1, -1});
    if (count < 0)
        grid.GetPointsInBoardCoordinates(out.data());
    else
        grid.GetPointsInBoardCoordinates(out.data(), count);
    return out;
}

TEST(GridHandOver, NormalisesTargetsTo4096AndKeepsTheTouches)
{
    COrientPoints grid;
    grid.setDevicePointRange(4096, 4096);
    grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    ASSERT_EQ(grid.AddPoint(1, 1200, 700, false), 1);
    const std::vector<tagZBSDK_ORIENT_PTS> out = Handed(grid, -1, 5);
    const int expected[4][2] = {{409, 409}, {409, 3686}, {3686, 409}, {3686, 3686}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i].X, expected[i][0]) << i;
        EXPECT_EQ(out[i].Y, expected[i][1]) << i;
    }
    EXPECT_EQ(out[0].RX, 1200);
    EXPECT_EQ(out[0].RY, 700);
    EXPECT_EQ(out[1].RX, 0);
    EXPECT_EQ(out[4].X, -1) << "written past the grid";
    // The grid itself keeps its pixels.
    int x = 0;
    int y = 0;
    grid.GetPointToDraw(3, x, y);
    EXPECT_EQ(Target(x, y), Target(900, 720));
}

TEST(GridHandOver, CopiesOnlyTheCountAskedAndNeverMoreThanTheGridHas)
{
    COrientPoints grid;
    grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    std::vector<tagZBSDK_ORIENT_PTS> out = Handed(grid, 2, 6);
    EXPECT_EQ(out[1].X, 409);
    EXPECT_EQ(out[2].X, -1);
    out = Handed(grid, 6, 6);
    EXPECT_EQ(out[3].X, 3686);
    EXPECT_EQ(out[4].X, -1);
    grid.GetPointsInBoardCoordinates(nullptr);
    grid.GetPointsInBoardCoordinates(nullptr, 2);
}

struct Bound {
    CO_PRECISION precision;
    int full;
};

class GridNormalisation : public ::testing::TestWithParam<Bound> {};

TEST_P(GridNormalisation, TheRectangleMapsIntoTheFullRangeWithoutReachingIt)
{
    COrientPoints grid;
    grid.InitializePoints(GetParam().precision, kWidth, kHeight);
    std::vector<QPoint> points(grid.GetTotalPoints(), QPoint(kWidth / 2, kHeight / 2));
    points[0] = QPoint(0, 0);
    points[1] = QPoint(kWidth - 1, kHeight - 1);
    grid.SetupOptimalPoints(GetParam().precision, points.data());
    const std::vector<tagZBSDK_ORIENT_PTS> out = Handed(grid, -1, grid.GetTotalPoints());
    EXPECT_EQ(out[0].X, 0);
    EXPECT_EQ(out[0].Y, 0);
    EXPECT_LT(out[1].X, GetParam().full);
    EXPECT_LT(out[1].Y, GetParam().full);
    EXPECT_GT(out[1].X, GetParam().full - GetParam().full / 100);
    EXPECT_GT(out[1].Y, GetParam().full - GetParam().full / 100);
    EXPECT_EQ(out[2].X, GetParam().full / 2);
    EXPECT_EQ(out[2].Y, GetParam().full / 2);
}

INSTANTIATE_TEST_SUITE_P(Range, GridNormalisation,
                         ::testing::Values(Bound{CO_PRECISION_4_POINTS, 4096}, Bound{CO_PRECISION_80_POINTS, 4096},
                                           Bound{CO_PRECISION_36_POINTS_SPIRAL, 16384}));

TEST(GridHandOver, AnEmptyRectangleGivesZeroTargetsInsteadOfDividingByZero)
{
    COrientPoints grid;
    grid.InitializePoints(CO_PRECISION_4_POINTS, 0, 0);
    const std::vector<tagZBSDK_ORIENT_PTS> out = Handed(grid, -1, 4);
    for (const tagZBSDK_ORIENT_PTS& point : out) {
        EXPECT_EQ(point.X, 0);
        EXPECT_EQ(point.Y, 0);
    }
}

// ---- the touch checks

struct Touch {
    int board;
    int x;
    int y;
};

struct AddCase {
    const char* name;
    CO_PRECISION precision;
    bool skip;
    std::vector<Touch> before;  // accepted touches on the targets before
    Touch touch;
    int code;
};

const AddCase kAddCases[] = {
    // the board
    {"SecondBoardOnTheTarget", CO_PRECISION_4_POINTS, false, {{1, 500, 500}}, {2, 500, 3500}, 4},
    {"SecondBoardEvenWithoutChecks", CO_PRECISION_4_POINTS, true, {{1, 500, 500}}, {2, 500, 3500}, 4},
    {"FirstTouchOfAnyBoard", CO_PRECISION_4_POINTS, false, {}, {7, 500, 500}, 1},
    // flush mount
    {"FirstTouchRightOfTheBoard", CO_PRECISION_4_POINTS, false, {}, {1, 3001, 500}, 5},
    {"FirstTouchAtTheRightLimit", CO_PRECISION_4_POINTS, false, {}, {1, 3000, 500}, 1},
    {"FirstTouchRightWithoutChecks", CO_PRECISION_4_POINTS, true, {}, {1, 3001, 500}, 1},
    {"OneColumnFirstTouchLeft", CO_PRECISION_2_POINTS, false, {}, {1, 999, 500}, 5},
    {"OneColumnFirstTouchPastTheLeft", CO_PRECISION_2_POINTS, false, {}, {1, 1000, 500}, 1},
    {"OneColumnFirstTouchRight", CO_PRECISION_2_POINTS, false, {}, {1, 3001, 500}, 5},
    {"SpiralNeverChecksFlushMount", CO_PRECISION_36_POINTS_SPIRAL, false, {}, {1, 8000, 8000}, 1},
    {"LaterTouchRightOfTheBoard", CO_PRECISION_4_POINTS, false, {{1, 500, 500}, {1, 500, 3500}}, {1, 3500, 500}, 1},
    // first point inside the device range
    {"FirstTouchBelowTheRange", CO_PRECISION_4_POINTS, false, {}, {1, 500, 4097}, 3},
    {"FirstTouchAtTheRange", CO_PRECISION_4_POINTS, false, {}, {1, 500, 4096}, 1},
    {"FirstTouchBelowTheRangeWithoutChecks", CO_PRECISION_4_POINTS, true, {}, {1, 500, 4097}, 1},
    {"SpiralFirstTouchPastTheRange", CO_PRECISION_36_POINTS_SPIRAL, false, {}, {1, 16384, 8000}, 3},
    {"FlushMountBeforeTheRange", CO_PRECISION_4_POINTS, false, {}, {1, 5000, 5000}, 5},
    // the same place twice
    {"WithinFortyNineUnits", CO_PRECISION_4_POINTS, false, {{1, 1000, 2000}}, {1, 1049, 2049}, 3},
    {"FiftyUnitsLower", CO_PRECISION_4_POINTS, false, {{1, 1000, 2000}}, {1, 1000, 2050}, 1},
    {"RepeatedEvenWithoutChecks", CO_PRECISION_4_POINTS, true, {{1, 1000, 2000}}, {1, 1000, 2040}, 3},
    {"SpiralWithin299Units", CO_PRECISION_36_POINTS_SPIRAL, false, {{1, 8000, 8000}}, {1, 7701, 8299}, 3},
    {"SpiralAt300Units", CO_PRECISION_36_POINTS_SPIRAL, false, {{1, 8000, 8000}}, {1, 7700, 8000}, 1},
    // down a column
    {"AboveThePrevious", CO_PRECISION_4_POINTS, false, {{1, 1000, 2000}}, {1, 1000, 1900}, 6},
    {"TenUnitsLower", CO_PRECISION_4_POINTS, false, {{1, 1000, 2000}}, {1, 1060, 2010}, 6},
    {"LowerThanThePrevious", CO_PRECISION_4_POINTS, false, {{1, 1000, 2000}}, {1, 1000, 2100}, 1},
    // a new column
    {"NewColumnNotHigher", CO_PRECISION_4_POINTS, false, {{1, 500, 500}, {1, 500, 3500}}, {1, 3500, 3450}, 6},
    {"NewColumnHigher", CO_PRECISION_4_POINTS, false, {{1, 500, 500}, {1, 500, 3500}}, {1, 3500, 3449}, 1},
    {"NewColumnNotRight", CO_PRECISION_4_POINTS, false, {{1, 500, 500}, {1, 500, 3500}}, {1, 510, 400}, 6},
    {"NewColumnRight", CO_PRECISION_4_POINTS, false, {{1, 500, 500}, {1, 500, 3500}}, {1, 511, 400}, 1},
    // the last target
    {"LastTarget", CO_PRECISION_4_POINTS, false, {{1, 500, 500}, {1, 500, 3500}, {1, 3500, 500}}, {1, 3500, 3500},
     2},
    {"OneColumnLastTarget", CO_PRECISION_2_POINTS, false, {{1, 1500, 500}}, {1, 1500, 3500}, 2},
    // the spiral's steps: 1 right, 2 down, 3 left, 5 up (a step right lowers the board's x)
    {"SpiralRightRaisesX", CO_PRECISION_36_POINTS_SPIRAL, false, {{1, 8000, 8000}}, {1, 9000, 8000}, 6},
    {"SpiralRightLowersX", CO_PRECISION_36_POINTS_SPIRAL, false, {{1, 8000, 8000}}, {1, 7000, 8000}, 1},
    {"SpiralRightByTen", CO_PRECISION_36_POINTS_SPIRAL, false, {{1, 8000, 8000}}, {1, 7990, 7000}, 6},
    {"SpiralDownRaisesY", CO_PRECISION_36_POINTS_SPIRAL, false, {{1, 8000, 8000}, {1, 7000, 8000}},
     {1, 7000, 9000}, 1},
    {"SpiralDownLowersY", CO_PRECISION_36_POINTS_SPIRAL, false, {{1, 8000, 8000}, {1, 7000, 8000}},
     {1, 7000, 7000}, 6},
    {"SpiralLeftRaisesX", CO_PRECISION_36_POINTS_SPIRAL, false,
     {{1, 8000, 8000}, {1, 7000, 8000}, {1, 7000, 9000}}, {1, 8000, 9000}, 1},
    {"SpiralLeftLowersX", CO_PRECISION_36_POINTS_SPIRAL, false,
     {{1, 8000, 8000}, {1, 7000, 8000}, {1, 7000, 9000}}, {1, 6000, 9000}, 6},
    {"SpiralUpLowersY", CO_PRECISION_36_POINTS_SPIRAL, false,
     {{1, 8000, 8000}, {1, 7000, 8000}, {1, 7000, 9000}, {1, 8000, 9000}, {1, 9000, 9000}}, {1, 9000, 8000}, 1},
    {"SpiralUpRaisesY", CO_PRECISION_36_POINTS_SPIRAL, false,
     {{1, 8000, 8000}, {1, 7000, 8000}, {1, 7000, 9000}, {1, 8000, 9000}, {1, 9000, 9000}}, {1, 9000, 10000}, 6},
};

class AddPointCase : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddPointCase, GivesTheCodeOfTheFirstFailedCheck)
{
    const AddCase& c = GetParam();
    COrientPoints grid;
    const int range = c.precision == CO_PRECISION_36_POINTS_SPIRAL ? 16383 : 4096;
    grid.setDevicePointRange(range, range);
    grid.InitializePoints(c.precision, kWidth, kHeight);
    for (const Touch& touch : c.before) {
        const int code = grid.AddPoint(touch.board, touch.x, touch.y, c.skip);
        ASSERT_EQ(code, 1) << "touch before, at point " << grid.MoveCurrentPoint(0);
        grid.MoveCurrentPoint(1);
    }
    EXPECT_EQ(grid.AddPoint(c.touch.board, c.touch.x, c.touch.y, c.skip), c.code);
    EXPECT_EQ(grid.MoveCurrentPoint(0), static_cast<int>(c.before.size())) << "AddPoint moved the current point";
    const std::vector<tagZBSDK_ORIENT_PTS> out = Handed(grid, -1, grid.GetTotalPoints());
    const tagZBSDK_ORIENT_PTS& stored = out[c.before.size()];
    if (c.code == 1 || c.code == 2) {
        EXPECT_EQ(stored.RX, c.touch.x);
        EXPECT_EQ(stored.RY, c.touch.y);
    } else {
        EXPECT_EQ(stored.RX, 0) << "a rejected touch was stored";
        EXPECT_EQ(stored.RY, 0) << "a rejected touch was stored";
    }
}

INSTANTIATE_TEST_SUITE_P(Checks, AddPointCase, ::testing::ValuesIn(kAddCases),
                         [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// A grid on a board of 4096 x 4096 units.
class AddPointOrder : public ::testing::Test {
protected:
    void SetUp() override { m_grid.setDevicePointRange(4096, 4096); }
    // Enters a touch that must give `code` and moves on to the next target.
    void Enter(int board, int x, int y, int code = 1)
    {
        ASSERT_EQ(m_grid.AddPoint(board, x, y, false), code) << "at point " << m_grid.MoveCurrentPoint(0);
        m_grid.MoveCurrentPoint(1);
    }

    COrientPoints m_grid;
};

TEST_F(AddPointOrder, NoGridGivesZero)
{
    EXPECT_EQ(m_grid.AddPoint(1, 500, 500, false), 0);
}

TEST_F(AddPointOrder, ANewPlacementForgetsTheFirstBoardAndTheTouches)
{
    m_grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    Enter(1, 500, 500);
    m_grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    EXPECT_EQ(m_grid.MoveCurrentPoint(0), 0);
    Enter(2, 500, 500);
    Enter(2, 500, 3500);
}

TEST_F(AddPointOrder, StepsBackAndRetakesAPoint)
{
    m_grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    Enter(1, 500, 500);
    Enter(1, 500, 3500);
    m_grid.MoveCurrentPoint(-2);
    EXPECT_EQ(m_grid.AddPoint(1, 600, 400, false), 1);
    const std::vector<tagZBSDK_ORIENT_PTS> out = Handed(m_grid, -1, 4);
    EXPECT_EQ(out[0].RX, 600);
    EXPECT_EQ(out[1].RY, 3500);
}

TEST_F(AddPointOrder, ATouchPastTheLastTargetIsNotStored)
{
    m_grid.InitializePoints(CO_PRECISION_2_POINTS, kWidth, kHeight);
    Enter(1, 1500, 500);
    Enter(1, 1500, 3500, 2);
    ASSERT_EQ(m_grid.MoveCurrentPoint(0), 2);
    EXPECT_EQ(m_grid.AddPoint(1, 3000, 3000, false), 1);
    const std::vector<tagZBSDK_ORIENT_PTS> out = Handed(m_grid, -1, 3);
    EXPECT_EQ(out[1].RX, 1500);
    EXPECT_EQ(out[1].RY, 3500);
    EXPECT_EQ(out[2].RX, -1) << "written past the grid";
}

// A user who touches every target where a board, mapped straight onto the screen, reports it
// finishes every grid: the 8-point grid's left-out centre and the 25-point grid's extra first
// point keep the column rules in step.
class TouchingEveryTarget : public ::testing::TestWithParam<int> {};

TEST_P(TouchingEveryTarget, FinishesTheGrid)
{
    const auto precision = static_cast<CO_PRECISION>(GetParam());
    const bool spiral = precision == CO_PRECISION_36_POINTS_SPIRAL;
    COrientPoints grid;
    grid.setDevicePointRange(spiral ? 16383 : 4096, spiral ? 16383 : 4096);
    grid.InitializePoints(precision, kWidth, kHeight);
    const std::vector<Target> targets = Targets(grid);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // The projector's x runs against the screen's.
        const int x = spiral ? 16000 - targets[i].first * 16 : 1000 + targets[i].first * 2;
        const int y = spiral ? targets[i].second * 20 : targets[i].second * 5;
        const int code = grid.AddPoint(3, x, y, false);
        ASSERT_EQ(code, i + 1 == targets.size() ? 2 : 1) << "target " << i;
        grid.MoveCurrentPoint(1);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPrecision, TouchingEveryTarget, ::testing::Range(0, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Precision" + std::to_string(info.param);
                         });

TEST(GridTolerance, TheFirstGridOfTheProcessSetsItForGood)
{
    COrientPoints grid;
    grid.setDevicePointRange(4096, 4096);
    grid.InitializePoints(CO_PRECISION_4_POINTS, kWidth, kHeight);
    // Two columns and two rows: 2048 either way of the target (100, 80).
    EXPECT_TRUE(grid.CheckCurrentPointPosition(100 + 2047, 80));
    EXPECT_FALSE(grid.CheckCurrentPointPosition(100 + 2048, 80));
    EXPECT_TRUE(grid.CheckCurrentPointPosition(100, 80 + 2047));
    EXPECT_FALSE(grid.CheckCurrentPointPosition(100, 80 + 2048));

    COrientPoints small;
    small.setDevicePointRange(40, 40);
    small.InitializePoints(CO_PRECISION_80_POINTS, kWidth, kHeight);
    EXPECT_TRUE(small.CheckCurrentPointPosition(33 + 2047, 26));

    small.MoveCurrentPoint(80);
    EXPECT_FALSE(small.CheckCurrentPointPosition(33, 26)) << "no target past the last";
}

}  // namespace orient_points_test
