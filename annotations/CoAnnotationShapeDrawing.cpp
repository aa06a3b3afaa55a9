// Drawing, hit testing and redraw rectangles of shapes.
#include <algorithm>
#include <cmath>

#include "CMatrixRestore.h"
#include "CZentaGeometry.h"
#include "CoAnnotationShape.h"
#include "SDGraphicsContext.h"
#include "SDGraphicsPath.h"
#include "SDHatchBrush.h"
#include "SDPen.h"
#include "SDSolidBrush.h"

namespace {
const float SHAPE_MITER_LIMIT = 10.0f;
const uint32_t ANNOTATION_HATCHCOLOR1 = 0xFF000000u;
const uint32_t ANNOTATION_HATCHCOLOR2 = 0xFFD3D3D3u;
const eSDLineJoin MITER_CLIPPED = static_cast<eSDLineJoin>(3);
const eSDHatchStyle FORWARD_DIAGONAL = 2;
}  // namespace

HRESULT CoAnnotationShape::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float)
{
    if (!ctx)
        return E_POINTER;
    if (SkipsRedraw(clip, emphasis))
        return S_OK;
    float width = float(m_lineWidth);
    if (emphasis)
        width = std::max(width, 15.0f);
    SDPen pen(StrokeColor(m_alpha), width);
    if (m_dashStyle != eSDDashStyleSolid)
        pen.SetDashStyle(m_dashStyle);
    pen.SetStartCap(eSDLineCapRound);
    pen.SetEndCap(eSDLineCapRound);
    pen.SetLineJoin(MITER_CLIPPED);
    pen.SetMiterLimit(SHAPE_MITER_LIMIT);
    SDBrushPtr brush;
    if (m_hatched) {
        const Color back = GetLegacyFillColor();
        const bool black = (back.GetValue() & 0xFFFFFF) == 0;
        brush.reset(new SDHatchBrush(FORWARD_DIAGONAL, Color(black ? ANNOTATION_HATCHCOLOR2 : ANNOTATION_HATCHCOLOR1),
                                     back));
    } else {
        PrepareBrush();
        brush = m_fill.GetBrush(BYTE(m_alpha), ctx->NeedHandleFlip());
    }
    if (!brush)
        brush.reset(new SDSolidBrush(Color(0xFFFFFFFFu)));
    const SDSolidBrush background(Color(uint8_t(m_alpha), 0xFF, 0xFF, 0xFF));
    CMatrixRestore restore(ctx);
    ApplyInteriorDrawingMatrix(ctx, nullptr);
    switch (m_kind) {
    case KIND_ELLIPSE: DrawEllipse(ctx, brush.get(), &background, pen); break;
    case KIND_ARC: DrawArc(ctx, pen); break;
    default: DrawPath(ctx, brush.get(), &background, pen); break;
    }
    return S_OK;
}

void CoAnnotationShape::DrawPath(const SDGraphicsContextPtr& ctx, SDBrush* brush, const SDBrush* background,
                                 const SDPen& pen)
{
    const bool pattern = HasPatternFill();
    if (m_polygons.size() == 1) {
        CAtlArray<PointF> points;
        MappedPoints(0, points);
        if (IsFilled() && !points.IsEmpty()) {
            brush->TranslateTransform(points[0].X, points[0].Y);
            const CAtlArray<PointF>* area = &points;
            if (m_alpha != 255 || m_dashStyle != eSDDashStyleSolid) {
                CAtlArray<PointF>& inner = m_polygons[0]->inner;
                CalculateInnerPolygon(0, inner);
                area = inner.GetCount() > 2 ? &inner : nullptr;
            }
            if (area) {
                if (pattern)
                    ctx->FillPolygon(background, area->GetData(), int(area->GetCount()), eSDFillModeWinding);
                ctx->FillPolygon(brush, area->GetData(), int(area->GetCount()), eSDFillModeWinding);
            }
        }
        ctx->DrawPolygon(&pen, points.GetData(), int(points.GetCount()));
        return;
    }
    SDGraphicsPath path;
    CAtlArray<PointF> points;
    for (unsigned k = 0; k < m_polygons.size(); ++k) {
        MappedPoints(k, points);
        path.AddPolygon(points.GetData(), int(points.GetCount()));
    }
    if (pattern)
        ctx->FillPath(background, &path);
    if (m_lineWidth != 0)
        ctx->DrawPath(&pen, &path);
    if (IsFilled())
        ctx->FillPath(brush, &path);
}

void CoAnnotationShape::DrawEllipse(const SDGraphicsContextPtr& ctx, SDBrush* brush, const SDBrush* background,
                                    const SDPen& pen)
{
    const RectF& b = m_rawRect;
    const float d = float(m_lineWidth) / 2;
    const int kind = m_fill.GetActiveBrushType();
    const bool pattern = kind == eSDBrushTypeTexture || kind == eSDBrushTypeLinearGradient || kind == eSDBrushTypeHatch;
    RectF outer = b;
    outer.Inflate(d, d);
    if (m_colour == GetLegacyFillCOLORREF() && !pattern) {
        ctx->FillEllipse(brush, outer);
        return;
    }
    if (float(m_lineWidth) > b.Width || float(m_lineWidth) > b.Height) {
        const SDSolidBrush blob(StrokeColor(m_alpha));
        ctx->FillEllipse(&blob, outer);
        return;
    }
    if (IsFilled()) {
        RectF inner = b;
        inner.Inflate(-d, -d);
        brush->TranslateTransform(b.X, b.Y);
        if (HasPatternFill())
            ctx->FillEllipse(background, inner);
        ctx->FillEllipse(brush, inner);
    }
    if (m_colour != NO_COLOUR)
        ctx->DrawEllipse(&pen, b);
}

void CoAnnotationShape::DrawArc(const SDGraphicsContextPtr& ctx, const SDPen& pen)
{
    if (m_sweepAngle != 180)
        return;
    const RectF& b = m_rawRect;
    RectF arc;
    if (m_startAngle == 180)
        arc = RectF(b.X, b.Y, b.Width, 2 * b.Height);
    else if (m_startAngle == 0)
        arc = RectF(b.X, b.Y - b.Height, b.Width, 2 * b.Height);
    else if (m_startAngle == 90)
        arc = RectF(b.X, b.Y, 2 * b.Width, b.Height);
    else if (m_startAngle == 270)
        arc = RectF(b.X - b.Width, b.Y, 2 * b.Width, b.Height);
    else
        return;
    ctx->DrawArc(&pen, arc.X, arc.Y, arc.Width, arc.Height, m_startAngle, m_sweepAngle);
}

void CoAnnotationShape::CalculateInnerPolygon(unsigned index, CAtlArray<PointF>& out) const
{
    out.RemoveAll();
    CAtlArray<PointF> p;
    MappedPoints(index, p);
    if (m_lineWidth < 2) {
        out.Copy(p);
        return;
    }
    const unsigned n = p.GetCount();
    if (n <= 2)
        return;
    const float d = float(m_lineWidth) / 2;
    const float s = m_rawRect.Width > 0 ? 1.0f : -1.0f;
    // The edge from a to b moved sideways by d; false for an edge without length.
    auto offset = [&](PointF a, PointF b, SizeF& direction, PointF& through) {
        const float dx = b.X - a.X, dy = b.Y - a.Y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length < CZentaGeometry::kEpsilon)
            return false;
        direction = SizeF(dx, dy);
        through = PointF(b.X - s * d * dy / length, b.Y + s * d * dx / length);
        return true;
    };
    for (unsigned k = 0; k < n; ++k) {
        const PointF before = p[(k + n - 1) % n], at = p[k], after = p[(k + 1) % n];
        SizeF d1, d2;
        PointF p1, p2, vertex = at;
        if (offset(before, at, d1, p1) && offset(at, after, d2, p2) &&
            !CZentaGeometry::PointOfLineIntersection(d1, p1, d2, p2, vertex))
            continue;
        if (CZentaGeometry::IsPointInPolygon(&p, vertex, false))
            out.Add(vertex);
    }
}

// Hit tests.

HITTEST CoAnnotationShape::ATSelectAnnotationIfHit(PointF point)
{
    const HITTEST h = HitTestBody(point, 0, HT_BODY);
    if (h == HT_BODY)
        m_picked = !m_picked;
    return h;
}

HITTEST CoAnnotationShape::HitTestBody(PointF q, float scale, unsigned long flags)
{
    return m_kind == KIND_PATH ? HitTestPath(q, scale, flags) : HitTestEllipse(q, scale, flags);
}

HITTEST CoAnnotationShape::HitTestPath(PointF q, float scale, unsigned long flags)
{
    const float t = std::max(float(m_lineWidth), 10.0f);
    CAtlArray<PointF> p;
    MappedPoints(0, p);
    const unsigned n = p.GetCount();
    for (unsigned i = 0; i < n; ++i)
        if (CZentaGeometry::PointOnLine(q, p[i], p[i == 0 ? n - 1 : i - 1], t))
            return HT_BODY;
    const RectF& b = m_rawRect;
    for (unsigned i = 0; i < n; ++i) {
        if (std::fabs(b.Width) >= CZentaGeometry::kEpsilon)
            p[i].X = b.X + (p[i].X - b.X) * (t / b.Width + 1) - t / 2;
        if (std::fabs(b.Height) >= CZentaGeometry::kEpsilon)
            p[i].Y = b.Y + (p[i].Y - b.Y) * (t / b.Height + 1) - t / 2;
    }
    if (CZentaGeometry::IsPointInPolygon(&p, q, true)) {
        if (IsFilled())
            return HT_BODY;
        if (flags & HT_INTERIOR)
            return HT_INTERIOR;
    }
    return CAnnotationLinebased::HitTestBody(q, scale, flags);
}

HITTEST CoAnnotationShape::HitTestEllipse(PointF q, float scale, unsigned long flags)
{
    const PointF c = GetCenter();
    const PointF r(q.X - c.X, q.Y - c.Y);
    const float w = m_rawRect.Width, h = m_rawRect.Height, stroke = float(m_lineWidth);
    if (!CZentaGeometry::PointInEllipse(r, w + 2 * stroke, h + 2 * stroke))
        return CAnnotationLinebased::HitTestBody(q, scale, flags);
    if (IsFilled())
        return HT_BODY;
    const float m = std::max(stroke, 15.0f);
    if (w - m < 0.1f || h - m < 0.1f || !CZentaGeometry::PointInEllipse(r, w - m, h - m))
        return HT_BODY;
    if (flags & HT_INTERIOR)
        return HT_INTERIOR;
    return CAnnotationLinebased::HitTestBody(q, scale, flags);
}

// Redraw rectangles.

tagRECT CoAnnotationShape::get_RedrawRect(bool selection, float scale)
{
    if (m_kind != KIND_PATH && m_dashStyle == eSDDashStyleSolid)
        return CAnnotationLinebased::get_RedrawRect(selection, scale);
    RectF r = m_rawRect;
    if (selection) {
        AdjustBoundingRectToSelectionRect(r, scale);
        if (r.Width < 8) {
            r.X -= 9 / scale;
            r.Width += 9 / scale;
        }
        r.Y -= 32 / scale;
        r.Height += 32 / scale + 14 / scale;
        r.Width += 14 / scale;
    }
    const float reach = float(m_lineWidth) * 10 * 0.5f;
    RectF stroke = m_rawRect;
    stroke.Inflate(reach, reach);
    const float l = std::min(r.X, stroke.X), t = std::min(r.Y, stroke.Y);
    r = RectF(l, t, std::max(r.GetRight(), stroke.GetRight()) - l, std::max(r.GetBottom(), stroke.GetBottom()) - t);
    const RectF page = PageBoundsOf(r);
    return tagRECT{LONG(page.X), LONG(page.Y), LONG(page.GetRight()) + 2, LONG(page.GetBottom()) + 2};
}

RectF CoAnnotationShape::get_RedrawRectF()
{
    const long w = m_lineWidth;
    if (m_kind != KIND_PATH) {
        const double a = m_rawRect.Width / 2, b = m_rawRect.Height / 2;
        const double theta = m_rotation * 3.14159265359 / 180, c = std::cos(theta), s = std::sin(theta);
        const float ex = float(std::sqrt(c * c * a * a + s * s * b * b));
        const float ey = float(std::sqrt(s * s * a * a + c * c * b * b));
        const PointF centre = GetCenter();
        const float half = float(w / 2);
        return RectF(centre.X - (ex + half), centre.Y - (ey + half), 2 * ex + float(w), 2 * ey + float(w));
    }
    const unsigned n = m_polygons.at(0)->points.GetCount();
    float left = 0, right = 0, top = 0, bottom = 0;
    for (unsigned i = 0; i < n; ++i) {
        const PointF p = GetPoint(0, i, true, false);
        left = i ? std::min(left, p.X) : p.X;
        right = i ? std::max(right, p.X) : p.X;
        top = i ? std::min(top, p.Y) : p.Y;
        bottom = i ? std::max(bottom, p.Y) : p.Y;
    }
    const float half = float(w) / 2;
    return RectF(left - half, top - half, right - left + float(w), bottom - top + float(w));
}
