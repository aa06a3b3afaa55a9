// Where the sight lines of each family lie: end points from the camera tables, bounces, no-data
// angles and lines whose ends are not finite.

#include <gtest/gtest.h>

#include <cmath>

#include "TrackerFamilies.h"
#include "TrackerGeometry.h"

namespace trackergeometrytest {

using trackergeometry::HalcyraSightLine;
using trackergeometry::StraightSightLine;

void ExpectNear(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << "y";
}

struct StraightCase {
    int camera;
    double angle;
    QPointF from;
    QPointF to;
};

TEST(TrackerGeometryTest, KavioLinesRunFromTheCameraCorner)
{
    const StraightCase cases[] = {
        {0, 0, {0, 4095}, {4095, 0}},
        {2, 0, {4095, 0}, {0, 4095}},
        {1, 16384, {0, 0}, {0, 4095}},  // slope 0: along the camera's first axis
        {3, 0, {4095, 4095}, {0, 0}},
    };
    for (const StraightCase& c : cases) {
        SCOPED_TRACE(c.camera);
        const auto segments = StraightSightLine(KAVIO_MATRIX[c.camera], c.angle, 1.0);
        ASSERT_EQ(segments.size(), 1u);
        ExpectNear(segments[0].p1(), c.from);
        ExpectNear(segments[0].p2(), c.to);
    }
}

TEST(TrackerGeometryTest, SteepSlopeEndsOnTheFarEdge)
{
    // t = -1/3: s = 2, E = (2047.5, 4095) in camera 0's square.
    const auto segments = StraightSightLine(KAVIO_MATRIX[0], -16384.0 / 3, 1.0);
    ASSERT_EQ(segments.size(), 1u);
    ExpectNear(segments[0].p2(), {2047.5, 0});
}

TEST(TrackerGeometryTest, HalcyraIndexOneAddsASegmentFromTheFirstEnd)
{
    const auto single = HalcyraSightLine(HALCYRA_MATRIX[1], 0, 1.0, 1.0, false, false);
    ASSERT_EQ(single.size(), 1u);
    ExpectNear(single[0].p1(), {4095, 0});
    ExpectNear(single[0].p2(), {0, 4095});

    for (int camera : {0, 1}) {
        SCOPED_TRACE(camera);
        const auto bounced = HalcyraSightLine(HALCYRA_MATRIX[camera], 8192, 1.0, 1.0, camera == 0, true);
        ASSERT_EQ(bounced.size(), 2u);
        ExpectNear(bounced[1].p1(), bounced[0].p2());
        EXPECT_NE(bounced[1].p1(), bounced[1].p2());
    }
}

TEST(TrackerGeometryTest, HalcyraEdgeRatioLowersTheStart)
{
    // k = 0.5 moves the start to b = 2047.5 and ends where s <= k stays on the right edge.
    const auto segments = HalcyraSightLine(HALCYRA_MATRIX[0], 16384.0 / 3, 1.0, 0.5, false, false);
    ASSERT_EQ(segments.size(), 1u);
    ExpectNear(segments[0].p1(), {0, 2047.5});
    ExpectNear(segments[0].p2(), {4095 * 0.5 + 2047.5, 4095});
}

TEST(TrackerGeometryTest, LinesWithEndsNotFiniteDrawNothing)
{
    // An aspect ratio of 0 (or its inverse) with an angle of -16384 (or 16384) leaves the slope undefined.
    EXPECT_TRUE(HalcyraSightLine(HALCYRA_MATRIX[1], -16384, 0.0, 1.0, false, true).empty());
    EXPECT_TRUE(HalcyraSightLine(HALCYRA_MATRIX[0], 16384, INFINITY, 1.0, true, true).empty());
    EXPECT_TRUE(StraightSightLine(KAVIO_MATRIX[0], 16384, INFINITY).empty());
    EXPECT_TRUE(StraightSightLine(KAVIO_MATRIX[1], -16384, 0.0).empty());
    // Infinite but well-defined slopes still give a line.
    EXPECT_EQ(StraightSightLine(KAVIO_MATRIX[0], -16384, 1.0).size(), 1u);
}

TEST(TrackerGeometryTest, PellionPositionsMoveCamerasTwoAndThree)
{
    CTrackerLinePellion line(nullptr, 2);
    line.SetAspectRatio(2.0);
    line.SetKavioCameraPositions(0.25f, 0.5f, 0.125f, 0.75f);
    EXPECT_DOUBLE_EQ(line.Matrix(2)[2], 4096 * 0.5 / 2 - 1);
    EXPECT_DOUBLE_EQ(line.Matrix(2)[5], 4096 * 0.25 - 1);
    EXPECT_DOUBLE_EQ(line.Matrix(3)[2], 2 * 4096 * 0.75 - 1);
    EXPECT_DOUBLE_EQ(line.Matrix(3)[5], 4096 * 0.125 + 4094);
    EXPECT_EQ(line.Matrix(0), KAVIO_MATRIX[0]);
    EXPECT_EQ(line.Matrix(1), KAVIO_MATRIX[1]);
    line.SetAngle(0);
    const auto segments = line.Segments();
    ASSERT_EQ(segments.size(), 1u);
    ExpectNear(segments[0].p1(), {4096 * 0.5 / 2 - 1, 4096 * 0.25 - 1});
}

}  // namespace trackergeometrytest
