#pragma once
// Classifies one ink stroke as a circle, square, triangle, line or arc.
#include "AnnotationTypes.h"
#include "CAtlArray.h"
#include "SDTypes.h"
#include "SDGraphicsContext.h"

class CShapeRecognizer {
public:
    enum Shape {
        None = 0, Circle = 1, Square = 2, Line = 3, OtherClosed = 4, Triangle = 5,
        TriangleInverse = 6, ArcConvex = 7, ArcConcave = 8, ArcRight = 9, ArcLeft = 10,
    };

    explicit CShapeRecognizer(const CAtlArray<tagPenPointF>& points);

    int Recognize();
    RectF GetRawSize() const { return m_rawSize; }
    RectF CalculateSize() const;
    bool IsEnclosed() const;
    bool IsMinuscule() const { return m_rawSize.Width * m_rawSize.Height <= 20; }
    CShapeRecognizer& ReturnShape() { return *this; }

    static float Distance(PointF a, PointF b);
    static float IsLeft(PointF p0, PointF p1, PointF p2);

    // The scaled points in ascending x (then y), and their convex hull.
    void Sort();
    int ConvexHull();
    const CAtlArray<const PointF*>& Hull() const { return m_hull; }
    // The hull's edges, closed, in opaque yellow.
    void DrawHull(const SDGraphicsContextPtr& ctx) const;

    bool RadiusTest() const;
    bool ShrinkTest() const;
    bool LineTest() const;
    const CAtlArray<PointF>& Points() const { return m_points; }

private:
    void Close();
    void Unitize();

    CAtlArray<PointF> m_points;
    CAtlArray<const PointF*> m_sorted;
    CAtlArray<const PointF*> m_hull;
    RectF m_rawSize;
};
