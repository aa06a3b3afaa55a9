#include <gtest/gtest.h>

#include "SDGraphicsPath.h"
#include "SDRegion.h"

#include <QPainterPath>

TEST(Path, ArcOnAnEmptyPathStartsItsOwnFigure)
{
    SDGraphicsPath path;
    path.AddArc(0, 0, 20, 20, 0, 90);
    const QPainterPath& raw = *path.GetRawPath();
    ASSERT_GT(raw.elementCount(), 1);
    EXPECT_TRUE(raw.elementAt(0).isMoveTo());
    EXPECT_NEAR(raw.elementAt(0).x, 20, 1e-6);  // at 0 degrees: the right end
    EXPECT_NEAR(raw.elementAt(0).y, 10, 1e-6);
    // Clockwise on screen: a sweep of 90 from 0 ends at the bottom.
    EXPECT_NEAR(raw.currentPosition().x(), 10, 1e-6);
    EXPECT_NEAR(raw.currentPosition().y(), 20, 1e-6);
}

TEST(Path, ArcAfterOtherFiguresIsJoinedByALine)
{
    SDGraphicsPath path;
    path.AddLine(50, 50, 60, 60);
    path.AddArc(0, 0, 20, 20, 0, 90);
    const QPainterPath& raw = *path.GetRawPath();
    ASSERT_GT(raw.elementCount(), 3);
    EXPECT_TRUE(raw.elementAt(2).isLineTo());  // from (60, 60) to the arc's start
    EXPECT_NEAR(raw.elementAt(2).x, 20, 1e-6);
    EXPECT_NEAR(raw.elementAt(2).y, 10, 1e-6);
}

TEST(Path, PolygonCounts)
{
    SDGraphicsPath path;
    const PointF points[] = {{0, 0}, {10, 0}, {10, 10}};
    EXPECT_EQ(path.AddPolygon(points, -1), E_INVALIDARG);
    EXPECT_EQ(path.AddPolygon(nullptr, 3), E_INVALIDARG);
    EXPECT_EQ(path.AddPolygon(points, 0), S_OK);
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(path.AddPolygon(points, 3), S_OK);
    EXPECT_EQ(path.GetRawPath()->elementCount(), 3);  // left open
    path.Reset();
    EXPECT_TRUE(path.IsEmpty());
}

TEST(Region, RectangleIsTruncatedToIntegers)
{
    SDRegion region(RectF(0.9f, 0.9f, 10.9f, 10.9f));
    RectF bounds;
    ASSERT_EQ(region.GetBounds(&bounds), S_OK);
    EXPECT_EQ(bounds.X, 0);
    EXPECT_EQ(bounds.Y, 0);
    EXPECT_EQ(bounds.Width, 10);
    EXPECT_EQ(bounds.Height, 10);
    EXPECT_TRUE(region.IsVisible({9.4f, 0}));
    EXPECT_FALSE(region.IsVisible({9.5f, 0}));  // rounds to 10, outside
    EXPECT_EQ(region.GetBounds(nullptr), E_INVALIDARG);
}

TEST(Region, PathDecidesVisibilityButNotBounds)
{
    SDGraphicsPath path;
    path.AddEllipse(0, 0, 20, 20);
    SDRegion region(path);
    EXPECT_FALSE(region.IsEmpty());
    EXPECT_TRUE(region.IsVisible({10, 10}));
    EXPECT_FALSE(region.IsVisible({1, 1}));
    RectF bounds(1, 1, 1, 1);
    region.GetBounds(&bounds);
    EXPECT_EQ(bounds.Width, 0);
    EXPECT_EQ(bounds.Height, 0);
    SDRegion copy(region);
    EXPECT_TRUE(copy.IsVisible({10, 10}));
    region.MakeEmpty();
    EXPECT_TRUE(region.IsEmpty());
}
