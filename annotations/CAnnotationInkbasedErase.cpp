// Cutting ink strokes with the eraser, and turning the cut stroke into pieces.
#include <algorithm>
#include <cmath>

#include "AnnotationFloat.h"
#include "CAnnotationArray.h"
#include "CAnnotationInkbased.h"
#include "CRect.h"
#include "CZentaGeometry.h"
#include "SDRegion.h"

namespace {

bool Overlaps(float aLow, float aHigh, float bLow, float bHigh)
{
    return std::min(aHigh, bHigh) - std::max(aLow, bLow) > EPSILON;
}

CRect PointRect(PointF p)
{
    return CRect(int(p.X), int(p.Y), int(p.X), int(p.Y));
}

void Unite(CRect* rect, const CRect& r)
{
    if (rect->IsRectEmpty())
        *rect = r;
    else
        rect->UnionRect(rect, &r);
}

tagPenPointF Pen(PointF p, bool connected)
{
    tagPenPointF q;
    q.x = p.X, q.y = p.Y, q.connected = connected;
    return q;
}
}  // namespace

RectF CAnnotationInkbased::CornersToVirtual(const PointF* q, PointF (&v)[4]) const
{
    for (int k = 0; k < 4; ++k)
        v[k] = PageToVirtual(q[k]);
    float left = v[0].X, right = v[0].X, top = v[0].Y, bottom = v[0].Y;
    for (int k = 1; k < 4; ++k) {
        left = std::min(left, v[k].X), right = std::max(right, v[k].X);
        top = std::min(top, v[k].Y), bottom = std::max(bottom, v[k].Y);
    }
    return RectF(left, top, right - left, bottom - top);
}

bool CAnnotationInkbased::EraserMeetsStroke(const RectF& box) const
{
    const RectF& v = m_virtualRect;
    return Overlaps(v.X, v.X + v.Width, box.X, box.GetRight()) && Overlaps(v.Y, v.Y + v.Height, box.Y, box.GetBottom());
}

void CAnnotationInkbased::SaveOriginalStateBeforeErase()
{
    if (!m_savedPoints.GetCount())
        m_savedPoints.Copy(m_points);
}

void CAnnotationInkbased::RemoveEntireSegment(unsigned index)
{
    if (index == 0)
        m_startErased = true;
    if (index + 1 == m_points.GetCount())
        m_endErased = true;
    m_points.RemoveAt(index);
}

void CAnnotationInkbased::SplitSegment(unsigned i, PointF p1, PointF p2)
{
    m_points.InsertAt(i + 1, Pen(p1, false));
    m_points.InsertAt(i + 2, Pen(p2, true));
}

void CAnnotationInkbased::ReplaceSegmentEnd(unsigned i, PointF p)
{
    m_points.InsertAt(i, Pen(p, false));
}

void CAnnotationInkbased::ReplaceSegmentStart(unsigned i, PointF p)
{
    m_points[i] = Pen(p, true);
    if (i == 0)
        m_startErased = true;
    else
        m_points[i - 1].connected = false;
}

bool CAnnotationInkbased::AddEraserRedrawRect(unsigned i, CRect* rect) const
{
    CRect r = PointRect(GetPoint(i, true, false));
    const bool last = i + 1 == m_points.GetCount() || m_points.GetCount() == 1;
    const int m = last && m_endCapShape ? 7 : 1;
    const int grow = m * (int(GetAdjustedPenWidth()) / 2 + 6);
    r.InflateRect(grow, grow);
    Unite(rect, r);
    return true;
}

void CAnnotationInkbased::PurgeEraserStrokes()
{
    while (m_points.GetCount() && !m_points[0].connected)
        m_points.RemoveAt(0);
    for (unsigned i = 1; i < m_points.GetCount();) {
        if (!m_points[i - 1].connected && !m_points[i].connected)
            m_points.RemoveAt(i);
        else
            ++i;
    }
    if (m_points.GetCount() == 1)
        m_points.RemoveAll();
}

HRESULT CAnnotationInkbased::EraseCircle(tagPOINT centre, int radius, CRect* rect)
{
    if (!m_points.GetCount())
        return S_OK;
    *rect = PointRect(PointF(float(centre.x), float(centre.y)));
    const PointF c = PageToVirtual(PointF(float(centre.x), float(centre.y)));
    const float r = m_rawRect.Width > 0 ? m_virtualRect.Width * radius / m_rawRect.Width : float(radius);
    if (!EraserMeetsStroke(RectF(c.X - r, c.Y - r, 2 * r, 2 * r)))
        return S_OK;
    if (m_points.GetCount() == 1) {
        const tagPenPointF& p = m_points[0];
        if (p.x >= c.X - r && p.x < c.X + r && p.y >= c.Y - r && p.y < c.Y + r) {
            SaveOriginalStateBeforeErase();
            m_points.RemoveAll();
            RectF s = SelectionRect();
            *rect = CRect(int(s.X), int(s.Y), int(s.X + s.Width), int(s.Y + s.Height));
            rect->InflateRect(1, 1);
        }
        return S_OK;
    }
    const int w = int(GetAdjustedPenWidth());
    for (unsigned i = 1; i < m_points.GetCount();) {
        const tagPenPointF a = m_points[i - 1], b = m_points[i];
        if (!a.connected) {
            ++i;
            continue;
        }
        if (!Overlaps(std::min(a.x, b.x) - 0.5f, std::max(a.x, b.x) + 0.5f, c.X - r, c.X + r) ||
            !Overlaps(std::min(a.y, b.y) - 0.5f, std::max(a.y, b.y) + 0.5f, c.Y - r, c.Y + r)) {
            ++i;
            continue;
        }
        const PointF da(a.x - c.X, a.y - c.Y), db(b.x - c.X, b.y - c.Y);
        const bool aInside = r * r > da.X * da.X + da.Y * da.Y;
        const bool bInside = r * r > db.X * db.X + db.Y * db.Y;
        if (aInside && bInside) {
            SaveOriginalStateBeforeErase();
            CRect around = PointRect(GetPoint(i, true, false));
            const int grow = radius + (m_startErased ? 7 : 1) * (w / 2 + 2);
            around.InflateRect(grow, grow);
            Unite(rect, around);
            RemoveEntireSegment(i - 1);
            continue;
        }
        PointF p1, p2;
        if (da.X != db.X) {
            const float s = (db.Y - da.Y) / (db.X - da.X);
            const float z = db.Y - db.X * s;
            const float A = s * s + 1;
            const float D = 4 * s * s * z * z - 4 * A * (z * z - r * r);
            if (D < 0) {
                ++i;
                continue;
            }
            const float W = std::sqrt(D);
            const float x1 = (-2 * s * z - W) / (2 * A), x2 = (W - 2 * s * z) / (2 * A);
            p1 = PointF(c.X + x1, c.Y + z + s * x1);
            p2 = PointF(c.X + x2, c.Y + z + s * x2);
        } else {
            if (r <= da.X) {
                ++i;
                continue;
            }
            const float v2 = std::sqrt(std::max(r * r - da.X * da.X, 0.01f));
            p1 = PointF(a.x, c.Y + v2);
            p2 = PointF(a.x, c.Y - v2);
        }
        SaveOriginalStateBeforeErase();
        AddEraserRedrawRect(i, rect);
        const PointF pa(a.x, a.y), pb(b.x, b.y);
        const bool x = CZentaGeometry::IsBetween(p1, pa, pb);
        const bool y = !(p1.X == p2.X && p1.Y == p2.Y) && CZentaGeometry::IsBetween(p2, pa, pb);
        if (x && y) {
            auto far = [&](PointF p) { return (p.X - b.x) * (p.X - b.x) + (p.Y - b.y) * (p.Y - b.y); };
            const bool firstFarther = far(p1) >= far(p2);
            SplitSegment(i - 1, firstFarther ? p1 : p2, firstFarther ? p2 : p1);
            i += 3;
        } else if (!x && !y) {
            ++i;
        } else {
            const PointF p = x ? p1 : p2;
            if (aInside) {
                ReplaceSegmentStart(i - 1, p);
                ++i;
            } else if (bInside) {
                ReplaceSegmentEnd(i, p);
                i += 2;
            } else {
                ++i;
            }
        }
    }
    if (!rect->IsRectEmpty())
        PurgeEraserStrokes();
    return S_OK;
}

HRESULT CAnnotationInkbased::ErasePolygon(const PointF* q, CRect* rect)
{
    *rect = PointRect(q[0]);
    if (!m_points.GetCount())
        return S_OK;
    PointF v[4];
    const RectF eraser = CornersToVirtual(q, v);
    if (!EraserMeetsStroke(eraser))
        return S_OK;
    const float left = eraser.X, right = eraser.GetRight(), top = eraser.Y, bottom = eraser.GetBottom();
    if (m_points.GetCount() == 1) {
        if (CZentaGeometry::IsInPolygon(v[0], v[1], v[2], v[3], PointF(m_points[0].x, m_points[0].y), false)) {
            SaveOriginalStateBeforeErase();
            m_points.RemoveAll();
            RectF s = SelectionRect();
            *rect = CRect(int(s.X), int(s.Y), int(s.X + s.Width), int(s.Y + s.Height));
            rect->InflateRect(1, 1);
        }
        return S_OK;
    }
    for (unsigned i = 1; i < m_points.GetCount();) {
        const tagPenPointF a = m_points[i - 1], b = m_points[i];
        if (!a.connected ||
            !Overlaps(std::min(a.x, b.x) - 0.5f, std::max(a.x, b.x) + 0.5f, left, right) ||
            !Overlaps(std::min(a.y, b.y) - 0.5f, std::max(a.y, b.y) + 0.5f, top, bottom)) {
            ++i;
            continue;
        }
        PointF out1, out2;
        const int k = CZentaGeometry::IntersectPolygon(v[0], v[1], v[2], v[3], PointF(a.x, a.y),
                                                       PointF(b.x, b.y), out1, out2);
        if (k == 0) {
            ++i;
            continue;
        }
        AddEraserRedrawRect(i, rect);
        SaveOriginalStateBeforeErase();
        switch (k) {
        case 1: ReplaceSegmentStart(i - 1, out1), ++i; break;
        case 2: ReplaceSegmentEnd(i, out1), i += 2; break;
        case 3: RemoveEntireSegment(i - 1); break;
        case 4: SplitSegment(i - 1, out1, out2), i += 3; break;
        default: ++i; break;
        }
    }
    if (!rect->IsRectEmpty())
        PurgeEraserStrokes();
    return S_OK;
}

HRESULT CAnnotationInkbased::EraseRegion(SDRegion& region, CRect* rect)
{
    rect->SetRectEmpty();
    if (m_points.GetCount() == 1) {
        const PointF p = GetPoint(0, true, false);
        if (region.IsVisible(p)) {
            SaveOriginalStateBeforeErase();
            *rect = PointRect(p);
            const int grow = (m_startErased ? 7 : 1) * (int(GetAdjustedPenWidth()) / 2 + 2);
            rect->InflateRect(grow, grow);
            RemoveEntireSegment(0);
        }
        return S_OK;
    }
    for (unsigned i = 1; i < m_points.GetCount();) {
        if (!m_points[i - 1].connected) {
            ++i;
            continue;
        }
        PointF p = GetPoint(i, true, false);
        if (region.IsVisible(PointF(p.X + 0.5f, p.Y + 0.5f))) {
            SaveOriginalStateBeforeErase();
            AddEraserRedrawRect(i, rect);
            RemoveEntireSegment(i - 1);
        } else {
            ++i;
        }
    }
    if (!rect->IsRectEmpty())
        PurgeEraserStrokes();
    return S_OK;
}

HRESULT CAnnotationInkbased::RestoreFromErasing(bool* restored, CAnnotationArray& pieces)
{
    *restored = false;
    if (!m_savedPoints.GetCount()) {
        m_startErased = m_endErased = false;
        return E_FAIL;
    }
    CAtlArray<tagPenPointF> cut;
    GetAnnotationAsVectorList(true, cut, false);
    const unsigned n = cut.GetCount();
    for (unsigned start = 0; start < n;) {
        unsigned end = start;
        while (end + 1 < n && cut[end].connected)
            ++end;
        if (!(start == end && end + 1 == n)) {
            CAtlArray<PointF> run;
            run.SetCount(end - start + 1);
            for (unsigned i = start; i <= end; ++i)
                run[i - start] = PointF(cut[i].x, cut[i].y);
            CComPtr<IAnnotation4Base> piece;
            piece.Attach(CreateMatchingSegment(run, pieces.GetCount() == 0, end + 1 == n));
            pieces.Add(piece);
        }
        start = end + 1;
    }
    m_points.Copy(m_savedPoints);
    m_savedPoints.RemoveAll();
    *restored = true;
    m_startErased = m_endErased = false;
    return S_OK;
}
