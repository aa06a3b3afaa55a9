#include <gtest/gtest.h>

#include "CZentaGeometry.h"

namespace {

void Fill(CAtlArray<PointF>& array, std::initializer_list<PointF> points)
{
    for (const PointF& p : points)
        array.Add(p);
}

}  // namespace

TEST(Geometry, SideOfALine)
{
    const struct {
        PointF a, b, p;
        bool left;
    } cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, true},  {{0, 0}, {10, 10}, {10, 0}, false},
        {{0, 0}, {10, 10}, {5, 5}, true},   {{0, 0}, {0, 10}, {-1, 3}, true},
        {{0, 0}, {0, 10}, {1, 3}, false},   {{0, 0}, {10, 0}, {3, 1}, true},
        {{10, 0}, {0, 0}, {3, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CZentaGeometry::IsToTheLeft(c.a, c.b, c.p), c.left) << c.p.X << "," << c.p.Y;
}

TEST(Geometry, PointOnAStroke)
{
    EXPECT_TRUE(CZentaGeometry::PointOnLine({5, 5.4f}, {0, 5}, {10, 5}, 1));
    EXPECT_FALSE(CZentaGeometry::PointOnLine({10.5f, 5}, {0, 5}, {10, 5}, 1));  // right limit exclusive
    EXPECT_TRUE(CZentaGeometry::PointOnLine({5, 5}, {0, 0}, {10, 10}, 2));
    EXPECT_FALSE(CZentaGeometry::PointOnLine({5, 8}, {0, 0}, {10, 10}, 2));
}

TEST(Geometry, NearestPointOfASegment)
{
    const struct {
        PointF p, a, b, expected;
    } cases[] = {
        {{5, 10}, {0, 0}, {10, 20}, {5, 10}}, {{20, 0}, {0, 0}, {10, 20}, {4, 8}},
        {{-5, -5}, {0, 0}, {10, 20}, {0, 0}}, {{3, 30}, {2, 0}, {2, 10}, {2, 10}},
        {{5, 7}, {10, 1}, {0, 1}, {5, 1}},
    };
    for (const auto& c : cases) {
        const PointF r = CZentaGeometry::ConstrainPointToLineSegment(c.p, c.a, c.b);
        EXPECT_NEAR(r.X, c.expected.X, 1e-4);
        EXPECT_NEAR(r.Y, c.expected.Y, 1e-4);
    }
}

TEST(Geometry, ClockwiseTestOfPolygons)
{
    CAtlArray<PointF> clockwise, reverse, two;
    Fill(clockwise, {{0, 0}, {10, 0}, {10, 10}});
    Fill(reverse, {{10, 10}, {10, 0}, {0, 0}});
    Fill(two, {{0, 0}, {1, 1}});
    EXPECT_TRUE(CZentaGeometry::IsPolygonClockwise(&clockwise));
    EXPECT_FALSE(CZentaGeometry::IsPolygonClockwise(&reverse));
    EXPECT_TRUE(CZentaGeometry::IsPolygonClockwise(&two));
    EXPECT_FALSE(CZentaGeometry::IsPolygonClockwise(nullptr));
}

TEST(Geometry, PointsOnEdgesAndInsidePolygons)
{
    CAtlArray<PointF> triangle, square, empty;
    Fill(triangle, {{0, 0}, {10, 0}, {10, 10}});
    Fill(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(CZentaGeometry::IsPointOnPolygonEdge(&triangle, {10, 5}));
    EXPECT_FALSE(CZentaGeometry::IsPointOnPolygonEdge(&triangle, {3, 7}));
    EXPECT_FALSE(CZentaGeometry::IsPointInPolygon(&square, {0, 5}, false));
    EXPECT_TRUE(CZentaGeometry::IsPointInPolygon(&square, {0, 5}, true));
    EXPECT_TRUE(CZentaGeometry::IsPointInPolygon(&square, {10, 5}, false));
    EXPECT_TRUE(CZentaGeometry::IsPointInPolygon(&square, {5, 5}, false));
    EXPECT_FALSE(CZentaGeometry::IsPointInPolygon(&square, {15, 5}, true));
    EXPECT_FALSE(CZentaGeometry::IsPointInPolygon(&empty, {0, 0}, true));
    EXPECT_FALSE(CZentaGeometry::IsPointOnPolygonEdge(&empty, {0, 0}));
}

TEST(Geometry, SegmentThroughAQuadrilateral)
{
    const PointF a{0, 0}, b{10, 0}, c{10, 10}, d{0, 10};
    PointF out1{-1, -1}, out2{-1, -1};
    EXPECT_EQ(CZentaGeometry::IntersectPolygon(a, b, c, d, {2, 2}, {8, 8}, out1, out2), 3);
    EXPECT_EQ(out1.X, -1);  // nothing written
    EXPECT_EQ(CZentaGeometry::IntersectPolygon(a, b, c, d, {15, 5}, {-5, 5}, out1, out2), 4);
    EXPECT_NEAR(out1.X, 10, 1e-4);  // the crossing nearer to p1
    EXPECT_NEAR(out2.X, 0, 1e-4);
    EXPECT_EQ(CZentaGeometry::IntersectPolygon(a, b, c, d, {5, 5}, {15, 5}, out1, out2), 1);
    EXPECT_EQ(CZentaGeometry::IntersectPolygon(a, b, c, d, {20, 20}, {30, 30}, out1, out2), 0);
}

TEST(Geometry, LineIntersections)
{
    PointF out;
    EXPECT_TRUE(CZentaGeometry::PointOfLineIntersection(PointF(0, 0), PointF(10, 10), PointF(0, 10), PointF(10, 0), out));
    EXPECT_NEAR(out.X, 5, 1e-4);
    EXPECT_NEAR(out.Y, 5, 1e-4);
    EXPECT_FALSE(CZentaGeometry::PointOfLineIntersection(PointF(0, 0), PointF(10, 0), PointF(0, 5), PointF(10, 5), out));
    EXPECT_TRUE(CZentaGeometry::PointOfLineSegmentIntersection({5, -5}, {5, 5}, {0, 0}, {10, 2}, out));
    EXPECT_NEAR(out.Y, 1, 1e-4);
    EXPECT_FALSE(CZentaGeometry::PointOfLineSegmentIntersection({0, 0}, {1, 1}, {5, 0}, {6, 1}, out));
}

TEST(Geometry, RotationTurnsClockwiseOnScreen)
{
    PointF p{20, 10};
    CZentaGeometry::RotatePointAroundPoint(p, {10, 10}, 90);
    EXPECT_NEAR(p.X, 10, 1e-4);
    EXPECT_NEAR(p.Y, 20, 1e-4);
}

TEST(Geometry, EllipseCircleAndColinearity)
{
    EXPECT_TRUE(CZentaGeometry::PointInEllipse({5, 0}, 10, 4));
    EXPECT_FALSE(CZentaGeometry::PointInEllipse({0, 3}, 10, 4));
    EXPECT_TRUE(CZentaGeometry::PointInCircle({3, 4}, {0, 0}, 5));
    EXPECT_TRUE(CZentaGeometry::AreColinear({0, 0}, {10, 0}, {20, 0.5f}, 1));
    EXPECT_FALSE(CZentaGeometry::AreColinear({0, 0}, {10, 0}, {5, 0}, 1));  // not beyond b
    EXPECT_TRUE(CZentaGeometry::IsBetween({5, 0}, {0, 0}, {10, 0}));
    EXPECT_TRUE(CZentaGeometry::DoesCircleTouchHorzOrVertLineSegment({0, 0}, {0, 10}, {1, 5}, 1));
    EXPECT_FALSE(CZentaGeometry::DoesCircleTouchHorzOrVertLineSegment({0, 0}, {10, 0}, {5, 3}, 1));
}
