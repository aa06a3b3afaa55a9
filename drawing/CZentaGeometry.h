#pragma once
// Float geometry on screen coordinates (y grows downwards) for hit testing, erasing and
// rotation. Most tests compare against the tolerance 0.0001. Polygons are arrays of points;
// a null or empty polygon answers false.

#include "CAtlArray.h"
#include "SDTypes.h"

class CZentaGeometry {
public:
    static constexpr float kEpsilon = 0.0001f;

    // p measured from the ellipse's centre lies inside or on the ellipse of the full width and height.
    static bool PointInEllipse(PointF p, float width, float height);
    static bool PointInCircle(PointF p, PointF centre, float radius);
    // a has the smaller coordinate of a horizontal or vertical segment; true when the circle
    // reaches either end (distance below the radius) or the segment's span.
    static bool DoesCircleTouchHorzOrVertLineSegment(PointF a, PointF b, PointF centre, float radius);
    // p lies on the positive side of the line a->b, the line itself included.
    static bool IsToTheLeft(PointF a, PointF b, PointF p);
    static bool IsBetween(PointF p, PointF a, PointF b);
    // p continues the line from a through b, within the tolerance.
    static bool AreColinear(PointF a, PointF b, PointF p, float tolerance);
    // p lies on the stroke of the given width along the segment a-b.
    static bool PointOnLine(PointF p, PointF a, PointF b, float width);
    static PointF ConstrainPointToLineSegment(PointF p, PointF a, PointF b);
    // False for (nearly) parallel lines, out untouched.
    static bool PointOfLineIntersection(SizeF d1, PointF p1, SizeF d2, PointF p2, PointF& out);
    static bool PointOfLineIntersection(PointF a1, PointF a2, PointF b1, PointF b2, PointF& out);
    static bool PointOfLineSegmentIntersection(PointF a1, PointF a2, PointF b1, PointF b2, PointF& out);
    // Degrees, in single precision.
    static void CalculateCosAndSin(float angle, float& cosine, float& sine);
    // A positive angle turns clockwise on screen.
    static void RotatePointAroundPoint(PointF& p, PointF centre, float cosine, float sine);
    static void RotatePointAroundPoint(PointF& p, PointF centre, float angle);
    static void RotatePointsAroundPoint(CAtlArray<PointF>& points, PointF centre, float angle);
    // Null: false; fewer than 3 points: true.
    static bool IsPolygonClockwise(const CAtlArray<PointF>* polygon);
    static bool IsPointOnPolygonEdge(const CAtlArray<PointF>* polygon, PointF p);
    // Winding count of a ray to the right; with countEdge a point on the outline is inside.
    static bool IsPointInPolygon(const CAtlArray<PointF>* polygon, PointF p, bool countEdge);
    // The convex quadrilateral a-b-c-d in either winding.
    static bool IsInPolygon(PointF a, PointF b, PointF c, PointF d, PointF p, bool countEdge);
    // Crossings of p1-p2 with the quadrilateral: 3 both ends inside; one end inside: 0 no
    // crossing, 1 p1 inside, 2 p2 inside; both outside: 0, 2 for one crossing, 4 for two (out1
    // the nearer to p1).
    static int IntersectPolygon(PointF a, PointF b, PointF c, PointF d, PointF p1, PointF p2,
                                PointF& out1, PointF& out2);
};
