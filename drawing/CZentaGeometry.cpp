#include "CZentaGeometry.h"

#include <cmath>
#include <utility>

namespace {

constexpr float kEps = CZentaGeometry::kEpsilon;

float Square(float v)
{
    return v * v;
}

float DistanceSquared(PointF a, PointF b)
{
    return Square(a.X - b.X) + Square(a.Y - b.Y);
}

// The closed outline of `count` points, starting with the edge from the last point to the first.
bool PointOnOutline(const PointF* points, unsigned count, PointF p)
{
    if (count < 2)
        return false;
    for (unsigned i = 0; i < count; ++i) {
        const PointF& from = points[i == 0 ? count - 1 : i - 1];
        if (CZentaGeometry::PointOnLine(p, from, points[i], 1))
            return true;
    }
    return false;
}

}  // namespace

bool CZentaGeometry::PointInEllipse(PointF p, float width, float height)
{
    const float a2 = Square(width / 2);
    const float b2 = Square(height / 2);
    return a2 * Square(p.Y) + b2 * Square(p.X) - a2 * b2 <= 0;
}

bool CZentaGeometry::PointInCircle(PointF p, PointF centre, float radius)
{
    return DistanceSquared(p, centre) <= Square(radius);
}

bool CZentaGeometry::DoesCircleTouchHorzOrVertLineSegment(PointF a, PointF b, PointF c, float r)
{
    const float r2 = Square(r);
    if (DistanceSquared(c, a) < r2 || DistanceSquared(c, b) < r2)
        return true;
    if (std::fabs(a.X - b.X) < kEps)
        return std::fabs(c.X - a.X) <= r && a.Y <= c.Y && c.Y <= b.Y;
    return std::fabs(c.Y - a.Y) <= r && a.X <= c.X && c.X <= b.X;
}

bool CZentaGeometry::IsToTheLeft(PointF a, PointF b, PointF p)
{
    if (std::fabs(a.X - b.X) < kEps)
        return b.Y > a.Y ? p.X <= a.X : p.X >= a.X;
    const float m = (b.Y - a.Y) / (b.X - a.X);
    if (std::fabs(m) < kEps)
        return a.X < b.X ? p.Y >= a.Y : p.Y <= a.Y;
    const float x = (p.Y - (a.Y - a.X * m)) / m;
    if ((b.X > a.X && m >= 0) || (b.X <= a.X && m < 0))
        return p.X <= x;
    return p.X >= x;
}

bool CZentaGeometry::IsBetween(PointF p, PointF a, PointF b)
{
    const float ab = DistanceSquared(a, b);
    return DistanceSquared(p, a) <= ab && DistanceSquared(p, b) <= ab;
}

bool CZentaGeometry::AreColinear(PointF a, PointF b, PointF p, float t)
{
    float d;
    if (std::fabs(a.X - b.X) <= std::fabs(a.Y - b.Y)) {
        if ((b.Y < a.Y && p.Y > b.Y) || (b.Y > a.Y && p.Y < b.Y))
            return false;
        // Steeper than 45 degrees, so b.Y != a.Y here.
        d = p.X - (b.X + (p.Y - b.Y) * (b.X - a.X) / (b.Y - a.Y));
    } else {
        if ((b.X < a.X && p.X > b.X) || (b.X > a.X && p.X < b.X))
            return false;
        d = p.Y - (b.Y + (p.X - b.X) * (b.Y - a.Y) / (b.X - a.X));
    }
    return -t <= d && d < t;
}

bool CZentaGeometry::PointOnLine(PointF p, PointF a, PointF b, float width)
{
    const float h = width / 2;
    const float x0 = std::min(a.X, b.X), x1 = std::max(a.X, b.X);
    const float y0 = std::min(a.Y, b.Y), y1 = std::max(a.Y, b.Y);
    if (!(x0 - h <= p.X && p.X < x1 + h && y0 - h <= p.Y && p.Y < y1 + h))
        return false;
    if (std::fabs(a.X - b.X) < kEps || std::fabs(a.Y - b.Y) < kEps)
        return true;
    const float m = (b.Y - a.Y) / (b.X - a.X);
    const float q = a.Y - a.X * m;
    const float d = p.Y - m * p.X;
    const float band = h / std::sin(std::atan((x1 - x0) / (y1 - y0)));
    return q - band <= d && d <= q + band;
}

PointF CZentaGeometry::ConstrainPointToLineSegment(PointF p, PointF a, PointF b)
{
    if (std::fabs(a.X - b.X) < kEps) {
        if (a.Y > b.Y)
            std::swap(a, b);
        if (p.Y < a.Y)
            return a;
        if (p.Y > b.Y)
            return b;
        return PointF(a.X, p.Y);
    }
    if (a.X > b.X)
        std::swap(a, b);
    if (std::fabs(b.Y - a.Y) < kEps) {
        if (p.X < a.X)
            return a;
        if (p.X > b.X)
            return b;
        return PointF(p.X, b.Y);
    }
    const float m = (b.Y - a.Y) / (b.X - a.X);
    const float q = b.Y - m * b.X;
    const float x = (p.Y + p.X / m - q) / (m + 1 / m);
    if (x < a.X)
        return a;
    if (x > b.X)
        return b;
    return PointF(x, m * x + q);
}

bool CZentaGeometry::PointOfLineIntersection(SizeF d1, PointF p1, SizeF d2, PointF p2, PointF& out)
{
    const float a1 = -d1.Height, b1 = d1.Width, a2 = -d2.Height, b2 = d2.Width;
    const float det = a1 * b2 - b1 * a2;
    if (std::fabs(det) < kEps)
        return false;
    const float c1 = a1 * p1.X + b1 * p1.Y;
    const float c2 = a2 * p2.X + b2 * p2.Y;
    out = PointF((b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det);
    return true;
}

bool CZentaGeometry::PointOfLineIntersection(PointF a1, PointF a2, PointF b1, PointF b2, PointF& out)
{
    return PointOfLineIntersection(SizeF(a2.X - a1.X, a2.Y - a1.Y), a1, SizeF(b2.X - b1.X, b2.Y - b1.Y),
                                   b1, out);
}

bool CZentaGeometry::PointOfLineSegmentIntersection(PointF a1, PointF a2, PointF b1, PointF b2, PointF& out)
{
    if (a1.X > a2.X)
        std::swap(a1, a2);
    if (b1.X > b2.X)
        std::swap(b1, b2);
    if (a2.X < b1.X || b2.X < a1.X || std::max(a1.Y, a2.Y) < std::min(b1.Y, b2.Y) ||
        std::max(b1.Y, b2.Y) < std::min(a1.Y, a2.Y))
        return false;
    const bool aVertical = std::fabs(a1.X - a2.X) < kEps;
    const bool bVertical = std::fabs(b1.X - b2.X) < kEps;
    if (aVertical != bVertical) {
        if (bVertical) {
            std::swap(a1, b1);
            std::swap(a2, b2);
        }
    } else if (aVertical) {
        if (std::fabs(a1.X - b1.X) >= kEps)
            return false;
        std::swap(a1, b1);
        std::swap(a2, b2);
    }
    if (std::fabs(a1.Y - a2.Y) < kEps) {
        if (std::fabs(b1.Y - a1.Y) < kEps) {
            out = b1;
            return true;
        }
        if (std::fabs(b2.Y - a1.Y) < kEps) {
            out = b2;
            return true;
        }
    }
    if (std::fabs(b1.X - b2.X) < kEps)
        return false;
    const float mb = (b2.Y - b1.Y) / (b2.X - b1.X);
    const float qb = b1.Y - b1.X * mb;
    if (a1.X == a2.X) {
        const float y = mb * a1.X + qb;
        out = PointF(a1.X, y);
        return std::min(a1.Y, a2.Y) <= y && y <= std::max(a1.Y, a2.Y);
    }
    const float ma = (a2.Y - a1.Y) / (a2.X - a1.X);
    const float qa = a1.Y - a1.X * ma;
    if (std::fabs(ma - mb) < kEps)
        return false;
    const float x = (qb - qa) / (ma - mb);
    if (a1.X <= x && x <= a2.X && b1.X <= x && x <= b2.X) {
        out = PointF(x, ma * x + qa);
        return true;
    }
    return false;
}

void CZentaGeometry::CalculateCosAndSin(float angle, float& cosine, float& sine)
{
    const float radians = angle * 3.1415927f / 180.0f;
    cosine = std::cos(radians);
    sine = std::sin(radians);
}

void CZentaGeometry::RotatePointAroundPoint(PointF& p, PointF centre, float cosine, float sine)
{
    const float dx = p.X - centre.X, dy = p.Y - centre.Y;
    p = PointF(centre.X + (dx * cosine - dy * sine), centre.Y + (dx * sine + dy * cosine));
}

void CZentaGeometry::RotatePointAroundPoint(PointF& p, PointF centre, float angle)
{
    float cosine, sine;
    CalculateCosAndSin(angle, cosine, sine);
    RotatePointAroundPoint(p, centre, cosine, sine);
}

void CZentaGeometry::RotatePointsAroundPoint(CAtlArray<PointF>& points, PointF centre, float angle)
{
    float cosine, sine;
    CalculateCosAndSin(angle, cosine, sine);
    for (unsigned i = 0; i < points.GetCount(); ++i)
        RotatePointAroundPoint(points[i], centre, cosine, sine);
}

bool CZentaGeometry::IsPolygonClockwise(const CAtlArray<PointF>* polygon)
{
    if (!polygon)
        return false;
    const unsigned n = polygon->GetCount();
    if (n < 3)
        return true;
    const PointF* pt = polygon->GetData();
    float sum = 0;
    for (unsigned i = 0; i < n; ++i) {
        const PointF& a = pt[i];
        const PointF& b = pt[(i + 1) % n];
        sum += (a.Y + b.Y) * (a.X - b.X);
    }
    return sum >= 0;
}

bool CZentaGeometry::IsPointOnPolygonEdge(const CAtlArray<PointF>* polygon, PointF p)
{
    return polygon && PointOnOutline(polygon->GetData(), polygon->GetCount(), p);
}

bool CZentaGeometry::IsPointInPolygon(const CAtlArray<PointF>* polygon, PointF p, bool countEdge)
{
    if (!polygon || polygon->IsEmpty())
        return false;
    const unsigned n = polygon->GetCount();
    const PointF* pt = polygon->GetData();
    int winding = 0;
    for (unsigned i = 0; i < n; ++i) {
        const PointF& from = pt[i == 0 ? n - 1 : i - 1];
        const PointF& to = pt[i];
        if ((p.Y <= from.Y) == (p.Y <= to.Y))
            continue;
        const bool leftOfFrom = p.X <= from.X, leftOfTo = p.X <= to.X;
        bool right;
        if (leftOfFrom && leftOfTo)
            right = true;
        else if (!leftOfFrom && !leftOfTo)
            right = false;
        else  // the edge crosses p's height, so from.Y != to.Y
            right = p.X <= to.X - (from.X - to.X) * (to.Y - p.Y) / (from.Y - to.Y);
        if (right)
            winding += p.Y <= from.Y ? -1 : 1;
    }
    if (winding != 0)
        return true;
    return countEdge && PointOnOutline(pt, n, p);
}

bool CZentaGeometry::IsInPolygon(PointF a, PointF b, PointF c, PointF d, PointF p, bool countEdge)
{
    const bool ab = IsToTheLeft(a, b, p), bc = IsToTheLeft(b, c, p), cd = IsToTheLeft(c, d, p),
               da = IsToTheLeft(d, a, p);
    if ((ab && bc && cd && da) || (!ab && !bc && !cd && !da))
        return true;
    if (!countEdge)
        return false;
    const PointF outline[] = {a, b, c, d};
    return PointOnOutline(outline, 4, p);
}

int CZentaGeometry::IntersectPolygon(PointF a, PointF b, PointF c, PointF d, PointF p1, PointF p2,
                                     PointF& out1, PointF& out2)
{
    const bool in1 = IsInPolygon(a, b, c, d, p1, false);
    const bool in2 = IsInPolygon(a, b, c, d, p2, false);
    if (in1 && in2)
        return 3;
    const PointF corners[] = {a, b, c, d};
    int found = 0;
    for (int i = 0; i < 4 && found < 2; ++i) {
        PointF crossing;
        if (PointOfLineSegmentIntersection(corners[i], corners[(i + 1) % 4], p1, p2, crossing))
            (found == 0 ? out1 : out2) = crossing, ++found;
    }
    if (in1 || in2)
        return found == 0 ? 0 : (in1 ? 1 : 2);
    if (found == 0)
        return 0;
    if (found == 1)
        return 2;
    if (DistanceSquared(out1, p1) > DistanceSquared(out2, p1))
        std::swap(out1, out2);
    return 4;
}
