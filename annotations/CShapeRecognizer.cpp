#include "CShapeRecognizer.h"

#include <algorithm>
#include <cmath>

#include "CPointBounds.h"
#include "SDPen.h"

namespace {

// The indices of the first points to reach each extreme, in stroke order.
struct Extremes {
    explicit Extremes(const CAtlArray<PointF>& p)
    {
        for (unsigned i = 1; i < p.GetCount(); ++i) {
            if (p[i].Y < p[top].Y) top = i;
            if (p[i].Y > p[bottom].Y) bottom = i;
            if (p[i].X < p[left].X) left = i;
            if (p[i].X > p[right].X) right = i;
        }
    }
    unsigned top = 0, bottom = 0, left = 0, right = 0;
};

bool Between(unsigned middle, unsigned a, unsigned b)
{
    return (a < middle && middle < b) || (b < middle && middle < a);
}

bool Inside(float v, float low, float high) { return low < v && v < high; }

class IGesture {
public:
    explicit IGesture(CShapeRecognizer& owner) : m_owner(owner) {}
    virtual ~IGesture() = default;
    virtual bool Recognize(const CAtlArray<PointF>& points) = 0;

protected:
    CShapeRecognizer& m_owner;
};

// The gestures judged by the stroke's extreme points; they need two points at least.
class CExtremeGesture : public IGesture {
public:
    using IGesture::IGesture;
    bool Recognize(const CAtlArray<PointF>& p) override { return p.GetCount() >= 2 && Test(p, Extremes(p)); }
    virtual bool Test(const CAtlArray<PointF>& p, const Extremes& e) = 0;
};

class CGestureCircle : public IGesture {
public:
    using IGesture::IGesture;
    bool Recognize(const CAtlArray<PointF>&) override { return m_owner.RadiusTest(); }
};

class CGestureSquare : public IGesture {
public:
    using IGesture::IGesture;
    bool Recognize(const CAtlArray<PointF>&) override { return m_owner.ShrinkTest(); }
};

class CGestureLine : public IGesture {
public:
    using IGesture::IGesture;
    bool Recognize(const CAtlArray<PointF>&) override { return m_owner.LineTest(); }
};

class CGestureTriangle : public CExtremeGesture {
public:
    using CExtremeGesture::CExtremeGesture;
    bool Test(const CAtlArray<PointF>& p, const Extremes& e) override
    {
        return Inside(p[e.top].X, 0.3f, 0.7f) && p[e.left].Y > 0.5f && p[e.right].Y > 0.5f;
    }
};

class CGestureTriangleInverse : public CExtremeGesture {
public:
    using CExtremeGesture::CExtremeGesture;
    bool Test(const CAtlArray<PointF>& p, const Extremes& e) override
    {
        return Inside(p[e.bottom].X, 0.3f, 0.7f) && p[e.left].Y < 0.5f && p[e.right].Y < 0.5f;
    }
};

class CGestureArcConvex : public CExtremeGesture {
public:
    using CExtremeGesture::CExtremeGesture;
    bool Test(const CAtlArray<PointF>& p, const Extremes& e) override
    {
        return Between(e.top, e.left, e.right) && Inside(p[e.top].X, 0.3f, 0.7f) && p[e.left].Y > 0.5f && p[e.right].Y > 0.5f;
    }
};

class CGestureArcConcave : public CExtremeGesture {
public:
    using CExtremeGesture::CExtremeGesture;
    bool Test(const CAtlArray<PointF>& p, const Extremes& e) override
    {
        return Between(e.bottom, e.left, e.right) && Inside(p[e.bottom].X, 0.3f, 0.7f) && p[e.left].Y < 0.5f && p[e.right].Y < 0.5f;
    }
};

class CGestureArcRight : public CExtremeGesture {
public:
    using CExtremeGesture::CExtremeGesture;
    bool Test(const CAtlArray<PointF>& p, const Extremes& e) override
    {
        return e.top < e.right && e.right < e.bottom && Inside(p[e.right].Y, 0.3f, 0.7f) && p[e.top].X < 0.5f && p[e.bottom].X < 0.5f;
    }
};

class CGestureArcLeft : public CExtremeGesture {
public:
    using CExtremeGesture::CExtremeGesture;
    bool Test(const CAtlArray<PointF>& p, const Extremes& e) override
    {
        return e.top < e.left && e.left < e.bottom && Inside(p[e.left].Y, 0.3f, 0.7f) && p[e.top].X > 0.5f && p[e.bottom].X > 0.5f;
    }
};

} // namespace

CShapeRecognizer::CShapeRecognizer(const CAtlArray<tagPenPointF>& points)
{
    m_points.SetCount(points.GetCount());
    for (unsigned i = 0; i < points.GetCount(); ++i)
        m_points[i] = PointF(points[i].x, points[i].y);
    Close();
    m_rawSize = CalculateSize();
    Unitize();
}

RectF CShapeRecognizer::CalculateSize() const
{
    if (!m_points.GetCount())
        return RectF(0, 0, 0, 0);
    CPointBounds bounds;
    bounds.AddPoints(m_points);
    return bounds.GetRectF();
}

float CShapeRecognizer::Distance(PointF a, PointF b)
{
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y));
}

float CShapeRecognizer::IsLeft(PointF p0, PointF p1, PointF p2)
{
    return (p1.X - p0.X) * (p2.Y - p0.Y) - (p2.X - p0.X) * (p1.Y - p0.Y);
}

void CShapeRecognizer::Close()
{
    const unsigned n = m_points.GetCount();
    if (n < 3)
        return;
    RectF size = CalculateSize();
    const float tail = 0.175f * std::max(size.Width, size.Height);
    const PointF first = m_points[0], last = m_points[n - 1];
    unsigned best = n - 1;
    float bestDistance = Distance(first, last);
    for (unsigned i = n - 2;; --i) {
        float d = Distance(first, m_points[i]);
        if (d <= bestDistance)
            bestDistance = d, best = i;
        if (i == 1 || Distance(m_points[i - 1], last) > tail)
            break;
    }
    m_points.SetCount(best + 1);
}

void CShapeRecognizer::Unitize()
{
    const float w = m_rawSize.Width == 0 ? 1 : m_rawSize.Width;
    const float h = m_rawSize.Height == 0 ? 1 : m_rawSize.Height;
    for (unsigned i = 0; i < m_points.GetCount(); ++i)
        m_points[i] = PointF((m_points[i].X - m_rawSize.X) / w, (m_points[i].Y - m_rawSize.Y) / h);
}

bool CShapeRecognizer::IsEnclosed() const
{
    const unsigned n = m_points.GetCount();
    return n && Distance(m_points[0], m_points[n - 1]) <= 0.8f;
}

bool CShapeRecognizer::RadiusTest() const
{
    for (unsigned i = 0; i < m_points.GetCount(); ++i)
        if (std::fabs(Distance(m_points[i], PointF(0.5f, 0.5f)) - 0.5f) > 0.15f)
            return false;
    return true;
}

bool CShapeRecognizer::ShrinkTest() const
{
    for (unsigned i = 0; i < m_points.GetCount(); ++i) {
        const PointF& p = m_points[i];
        if (p.X >= 0.175f && p.X < 0.825f && p.Y >= 0.175f && p.Y < 0.825f)
            return false;
    }
    return true;
}

bool CShapeRecognizer::LineTest() const
{
    if (!m_points.GetCount())
        return true;
    const bool falling = m_points[0].X != m_points[0].Y;
    for (unsigned i = 0; i < m_points.GetCount(); ++i) {
        const PointF& p = m_points[i];
        if (falling ? std::fabs(1 - p.X - p.Y) > 0.3f
                    : std::fabs(p.X - p.Y) > 0.3f && std::fabs(p.X - p.Y) != p.X)
            return false;
    }
    return true;
}

int CShapeRecognizer::Recognize()
{
    if (!m_points.GetCount())
        return None;
    if (IsEnclosed()) {
        if (IsMinuscule())
            return None;
        if (CGestureCircle(*this).Recognize(m_points)) return Circle;
        if (CGestureSquare(*this).Recognize(m_points)) return Square;
        if (CGestureTriangle(*this).Recognize(m_points)) return Triangle;
        if (CGestureTriangleInverse(*this).Recognize(m_points)) return TriangleInverse;
        return OtherClosed;
    }
    if (CGestureLine(*this).Recognize(m_points) || m_rawSize.Height < 20 || m_rawSize.Width < 20)
        return Line;
    if (CGestureArcConvex(*this).Recognize(m_points)) return ArcConvex;
    if (CGestureArcConcave(*this).Recognize(m_points)) return ArcConcave;
    if (CGestureArcLeft(*this).Recognize(m_points)) return ArcLeft;
    if (CGestureArcRight(*this).Recognize(m_points)) return ArcRight;
    return None;
}

void CShapeRecognizer::Sort()
{
    if (!m_points.GetCount())
        return;
    CAtlArray<const PointF*> list;
    list.Add(&m_points[0]);
    for (unsigned i = 1; i < m_points.GetCount(); ++i) {
        const PointF& p = m_points[i];
        unsigned at = 0;
        while (at < list.GetCount() &&
               !(list[at]->X > p.X || (list[at]->X == p.X && list[at]->Y >= p.Y)))
            ++at;
        list.InsertAt(at, &p);
    }
    for (unsigned i = 0; i < list.GetCount(); ++i)
        m_sorted.Add(list[i]);
}

int CShapeRecognizer::ConvexHull()
{
    const unsigned n = m_sorted.GetCount();
    m_hull.RemoveAll();
    if (n < 3) {
        for (unsigned i = 0; i < n; ++i)
            m_hull.Add(m_sorted[i]);
        return static_cast<int>(m_hull.GetCount());
    }
    // Lower chain, then upper chain; the last point of each is the first of the other.
    for (unsigned i = 0; i < n; ++i) {
        while (m_hull.GetCount() >= 2 &&
               IsLeft(*m_hull[m_hull.GetCount() - 2], *m_hull[m_hull.GetCount() - 1], *m_sorted[i]) <= 0)
            m_hull.RemoveAt(m_hull.GetCount() - 1);
        m_hull.Add(m_sorted[i]);
    }
    const unsigned lower = m_hull.GetCount() + 1;
    for (unsigned i = n - 1; i-- > 0;) {
        while (m_hull.GetCount() >= lower &&
               IsLeft(*m_hull[m_hull.GetCount() - 2], *m_hull[m_hull.GetCount() - 1], *m_sorted[i]) <= 0)
            m_hull.RemoveAt(m_hull.GetCount() - 1);
        m_hull.Add(m_sorted[i]);
    }
    m_hull.RemoveAt(m_hull.GetCount() - 1);
    return static_cast<int>(m_hull.GetCount());
}

void CShapeRecognizer::DrawHull(const SDGraphicsContextPtr& ctx) const
{
    const unsigned n = m_hull.GetCount();
    if (!n)
        return;
    SDPen pen(Color(0xFFFFFF00), 3);
    for (unsigned i = 0; i < n; ++i)
        ctx->DrawLine(&pen, *m_hull[i], *m_hull[(i + 1) % n]);
}
