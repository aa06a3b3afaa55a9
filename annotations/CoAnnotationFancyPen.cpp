#include "CoAnnotationFancyPen.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

#include "AnnotationFloat.h"
#include "CAnnProp.h"
#include "CAtlStringA.h"
#include "CMatrixRestore.h"
#include "CPenInk.h"
#include "CRect.h"
#include "CZentaGeometry.h"
#include "DocumentNumbers.h"
#include "IZENTAXMLWriter.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDRegion.h"
#include "SDTextureBrush.h"

int iInkCounter_g = 0;

namespace {

bool FancyPenRefuses(tag_PROPERTYID id)
{
    return id == 0 || id == 3 || id == 19 || id == 20 || id == 21;
}
}  // namespace

CoAnnotationFancyPen::CoAnnotationFancyPen(ITempFileManager* manager) : CAnnotationInkbased(manager)
{
    m_lineWidth = 3;
    m_fixedRatio = false;
}

CoAnnotationFancyPen::~CoAnnotationFancyPen()
{
    for (unsigned i = 0; i < m_inks.GetCount(); ++i)
        m_inks[i]->Release();
}

HRESULT CoAnnotationFancyPen::PutProperty(const CAnnProp& p)
{
    if (FancyPenRefuses(p.m_id))
        return E_NOTIMPL;
    HRESULT hr = CAnnotationInkbased::PutProperty(p);
    if (SUCCEEDED(hr))
        UpdateCachedPen();
    return hr;
}

HRESULT CoAnnotationFancyPen::GetProperty(CAnnProp* p)
{
    return FancyPenRefuses(p->m_id) ? E_NOTIMPL : CAnnotationInkbased::GetProperty(p);
}

bool CoAnnotationFancyPen::NeedsLegacySave(XSAVE mode) const
{
    return mode == XSAVE_LEGACY2 || CAnnotationInkbased::NeedsLegacySave(mode);
}

HRESULT CoAnnotationFancyPen::LoadFromXML(TiXmlElement* e)
{
    // The stroke's failures are overlooked, but for its numbers.
    const HRESULT stroke = CAnnotationInkbased::LoadFromXML(e);
    if (FAILED(stroke) && (!e || e->Attribute("stroke-width")))
        return stroke;
    const char* type = e->Attribute("pentype");
    if (!type)
        return E_INVALIDARG;
    if (!*type)
        return E_FAIL;
    m_penType = atoi(type);
    m_imageSize = 0;
    ReadPageIntegerAttribute(e, "image_size", m_imageSize);
    m_cachedPenWidth = float(m_lineWidth);
    for (TiXmlElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
        CPenInk* ink = new CPenInk;
        if (SUCCEEDED(ink->LoadFromXML(child)))
            m_inks.Add(ink);
        else
            ink->Release();
    }
    return S_OK;
}

HRESULT CoAnnotationFancyPen::SaveToXML(XSAVE mode, IZENTAXMLWriter* w, long page)
{
    if (NeedsLegacySave(mode))
        return SaveLegacyAnnotation(w);
    const int width = int(GetAdjustedPenWidth());
    if (mode == XSAVE_EXPORT) {
        WriteStartLinkTagIfNeeded(mode, w, page);
        CAtlArray<PointF> points;
        points.SetCount(m_points.GetCount());
        for (unsigned i = 0; i < m_points.GetCount(); ++i)
            points[i] = GetPoint(i, true, false);
        for (unsigned i = 0; i < m_inks.GetCount(); ++i)
            m_inks[i]->SaveToXML(mode, w, iInkCounter_g++, &points, width);
        return WriteEndLinkTagIfNeeded(mode, w, page);
    }
    w->startElement("g");
    w->WriteTextAttribute("class", "fancypen");
    w->WriteLongAttribute("pentype", m_penType);
    if (m_imageSize)
        w->WriteLongAttribute("image_size", m_imageSize);
    AddAttributes(mode, w);
    if (float(m_lineWidth) != GetAdjustedPenWidth())
        w->WriteBOOLAttribute("need_regen", true);
    w->WriteTextAttribute("points", StrokePointsText());
    HRESULT result = S_OK;
    for (unsigned i = 0; i < m_inks.GetCount(); ++i) {
        HRESULT hr = m_inks[i]->SaveToXML(mode, w, int(i), nullptr, width);
        if (FAILED(hr) && SUCCEEDED(result))
            result = hr;
    }
    // The element is closed whatever an ink reported; the first failure is the save's.
    w->endElement("g");
    return result;
}

float CoAnnotationFancyPen::Spacing() const
{
    const float g = GetAdjustedPenWidth() + float(m_imageSize);
    return g > 1 ? g : 1;
}

void CoAnnotationFancyPen::InterpolateControlPoints(float x, float y, float)
{
    m_cachedPenWidth = float(m_imageSize + m_lineWidth);
    SDGraphicsContextPtr none;
    if (!m_points.GetCount()) {
        AddPoint(none, PointF(x, y), false, false, 1);
        m_points[m_points.GetCount() - 1].connected = false;
        return;
    }
    const float g = Spacing();
    const tagPenPointF last = m_points[m_points.GetCount() - 1];
    const float dx = x - last.x, dy = y - last.y;
    float D = std::sqrt(std::max(dx * dx + dy * dy, 1e-6f));
    if (D < g)
        return;
    PointF step;
    if (dx != 0) {
        const float theta = std::atan(dy / dx);
        step = PointF((dx < 0 ? -1 : 1) * std::fabs(std::cos(theta)) * g,
                      (dy < 0 ? -1 : 1) * std::fabs(std::sin(theta)) * g);
    } else {
        step = PointF(0, (dy < 0 ? -1 : 1) * g);
    }
    PointF at(last.x, last.y);
    while (D >= g) {
        at = PointF(at.X + step.X, at.Y + step.Y);
        const unsigned before = m_points.GetCount();
        m_points[before - 1].connected = true;
        AddPoint(none, at, false, false, 1);
        m_points[m_points.GetCount() - 1].connected = false;
        D -= g;
    }
}

void CoAnnotationFancyPen::RegenerateControlPoints(float scale)
{
    CAtlArray<tagPenPointF> old;
    old.Copy(m_points);
    m_points.RemoveAll();
    for (unsigned i = 0; i < old.GetCount(); ++i)
        InterpolateControlPoints(old[i].x, old[i].y, scale);
}

HRESULT CoAnnotationFancyPen::InitializeAnnotationFromVectorList(CAtlArray<PointF>& points)
{
    CAnnotationInkbased::InitializeAnnotationFromVectorList(points);
    if (m_points.GetCount())
        m_points[m_points.GetCount() - 1].connected = false;
    return S_OK;
}

HRESULT CoAnnotationFancyPen::OnCreateButtonDown(const SDGraphicsContextPtr& ctx, float x, float y,
                                                 unsigned int keys, float scale)
{
    if (!IsStampMode())
        return CAnnotationInkbased::OnCreateButtonDown(ctx, x, y, keys, scale);
    m_thicknessMultiplier = 1.0f;
    m_points.RemoveAll();
    m_virtualRect.Width = m_virtualRect.Height = 0;
    m_creating = true;
    m_filter.StartFilter(x, y);
    AddPoint(ctx, PointF(x, y), false, false, scale);
    m_points[0].connected = false;
    return S_OK;
}

HRESULT CoAnnotationFancyPen::OnCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y,
                                                unsigned int keys, float scale, tagRECT* dirty)
{
    if (!IsStampMode())
        return CAnnotationInkbased::OnCreateMouseMove(ctx, x, y, keys, scale, dirty);
    if (!dirty)
        return E_INVALIDARG;
    m_filter.MoveFilter(x, y);
    CRect r;
    if (m_points.GetCount()) {
        const tagPenPointF& last = m_points[m_points.GetCount() - 1];
        r = CRect(int(last.x), int(last.y), int(last.x), int(last.y));
    } else {
        r = CRect(int(x), int(y), int(x), int(y));
    }
    const PointF outputs[3] = {{m_filter.ox0, m_filter.oy0}, {m_filter.ox1, m_filter.oy1},
                               {m_filter.ox2, m_filter.oy2}};
    for (const PointF& p : outputs) {
        InterpolateControlPoints(p.X, p.Y, scale);
        r.left = std::min<int>(r.left, int(p.X)), r.right = std::max<int>(r.right, int(p.X));
        r.top = std::min<int>(r.top, int(p.Y)), r.bottom = std::max<int>(r.bottom, int(p.Y));
    }
    const int grow = m_startCap == eSDLineCap(16) ? int(m_lineWidth + 2) : int(m_lineWidth * 6);
    r.InflateRect(grow, grow);
    *dirty = r;
    return S_OK;
}

HRESULT CoAnnotationFancyPen::OnCreateButtonUp(const SDGraphicsContextPtr& ctx, float x, float y, float scale)
{
    if (!IsStampMode())
        return CAnnotationInkbased::OnCreateButtonUp(ctx, x, y, scale);
    m_filter.EndFilter(x, y);
    InterpolateControlPoints(x, y, scale);
    m_creating = false;
    return S_OK;
}

void CoAnnotationFancyPen::CleanUpPoints()
{
    unsigned run = 0;
    for (unsigned i = 0; i < m_points.GetCount(); ++i) {
        if (m_points[i].connected) {
            ++run;
            continue;
        }
        if (run == 0) {
            tagPenPointF copy = m_points[i];
            copy.connected = true;
            m_points.InsertAt(i, copy);
            ++i;
        }
        run = 0;
    }
}

template <class Inside>
void CoAnnotationFancyPen::EraseStamps(Inside inside, CRect* rect)
{
    for (unsigned i = 0; i < m_points.GetCount();) {
        if (!inside(i)) {
            ++i;
            continue;
        }
        if (i > 0)
            m_points[i - 1].connected = false;
        AddEraserRedrawRect(i, rect);
        m_points.RemoveAt(i);
    }
}

HRESULT CoAnnotationFancyPen::EraseCircle(tagPOINT centre, int radius, CRect* rect)
{
    if (!IsStampMode())
        return CAnnotationInkbased::EraseCircle(centre, radius, rect);
    if (!m_points.GetCount()) {
        rect->SetRectEmpty();
        return S_OK;
    }
    *rect = CRect(centre.x, centre.y, centre.x, centre.y);
    const PointF c = PageToVirtual(PointF(float(centre.x), float(centre.y)));
    const float r = m_rawRect.Width > 0 ? m_virtualRect.Width * radius / m_rawRect.Width : float(radius);
    if (!EraserMeetsStroke(RectF(c.X - r, c.Y - r, 2 * r, 2 * r)))
        return S_OK;
    SaveOriginalStateBeforeErase();
    EraseStamps([&](unsigned i) {
        const tagPenPointF& p = m_points[i];
        return p.x >= c.X - r && p.x < c.X + r && p.y >= c.Y - r && p.y < c.Y + r;
    }, rect);
    CleanUpPoints();
    if (!rect->IsRectEmpty()) {
        rect->InflateRect(2 * m_imageSize, 2 * m_imageSize);
        rect->InflateRect(40, 40);
    }
    return S_OK;
}

HRESULT CoAnnotationFancyPen::ErasePolygon(const PointF* q, CRect* rect)
{
    if (!IsStampMode())
        return CAnnotationInkbased::ErasePolygon(q, rect);
    *rect = CRect(int(q[0].X), int(q[0].Y), int(q[0].X), int(q[0].Y));
    if (!m_points.GetCount())
        return S_OK;
    PointF v[4];
    if (!EraserMeetsStroke(CornersToVirtual(q, v)))
        return S_OK;
    SaveOriginalStateBeforeErase();
    EraseStamps([&](unsigned i) {
        return CZentaGeometry::IsInPolygon(v[0], v[1], v[2], v[3], PointF(m_points[i].x, m_points[i].y), false);
    }, rect);
    CleanUpPoints();
    if (!rect->IsRectEmpty()) {
        const int grow = 2 * int(GetAdjustedPenWidth());
        rect->InflateRect(grow, grow);
    }
    return S_OK;
}

HRESULT CoAnnotationFancyPen::EraseRegion(SDRegion& region, CRect* rect)
{
    if (!IsStampMode())
        return CAnnotationInkbased::EraseRegion(region, rect);
    rect->SetRectEmpty();
    SaveOriginalStateBeforeErase();
    EraseStamps([&](unsigned i) { return region.IsVisible(GetPoint(i, false, false)); }, rect);
    if (!rect->IsRectEmpty()) {
        PurgeEraserStrokes();
        rect->InflateRect(2 * m_imageSize, 2 * m_imageSize);
    }
    return S_OK;
}

HRESULT CoAnnotationFancyPen::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis,
                                             float scale)
{
    if (SkipsRedraw(clip, emphasis))
        return S_OK;
    CMatrixRestore restore(ctx);
    ApplyInteriorDrawingMatrix(ctx, nullptr);
    CAtlArray<PointF> points;
    PagePoints(points);
    const unsigned n = points.GetCount();
    const float m = GetAdjustedPenWidth();
    for (unsigned k = 0; k < m_inks.GetCount(); ++k) {
        CPenInk* ink = m_inks[k];
        const int style = ink->GetInkStyle();
        if ((style == 1 || style == 2) && n) {
            SDPen* pen = ink->GetPen(m);
            if (!pen)
                continue;
            if (style == 2) {
                auto* brush = dynamic_cast<SDTextureBrush*>(pen->GetBrush());
                if (!brush)
                    continue;
                brush->TranslateTransform(points[0].X, points[0].Y);
                pen->SetBrush(brush);
            }
            if (n == 1) {
                const float e = 0.01f / std::max(scale, 1.0f);
                if (FAILED(ctx->DrawLine(pen, points[0], PointF(points[0].X + e, points[0].Y + e))) &&
                    pen->GetBrush())
                    ctx->FillEllipse(pen->GetBrush(), DotRect());
            } else {
                DrawRuns(ctx, pen, points);
            }
            ink->ResetTransform();
        } else if (style == 3 && n == 1) {
            RectF s = DotRect();
            const float d = s.Width;
            ink->SizeInk(0, std::max(d, 1.0f));
            ink->DrawAnnoAt(0, s.X + d / 2, s.Y + d / 2, 1.0f, ctx, false);
        } else if (style == 3 && n > 1) {
            ink->SizeInk(0, Spacing());
            for (unsigned i = 0; i < n; ++i) {
                if (i && points[i].X == points[i - 1].X && points[i].Y == points[i - 1].Y)
                    continue;
                const float left = float(int(points[i].X)) - m / 2, top = float(int(points[i].Y)) - m / 2;
                if (std::min(left + m, clip.X + clip.Width) - std::max(left, clip.X) > EPSILON &&
                    std::min(top + m, clip.Y + clip.Height) - std::max(top, clip.Y) > EPSILON)
                    ink->DrawAnnoAt(0, points[i].X, points[i].Y, 1.0f, ctx, emphasis);
            }
        }
    }
    return S_OK;
}

void CoAnnotationFancyPen::IntermediateDraw(const SDGraphicsContextPtr& ctx, float)
{
    const unsigned n = m_points.GetCount();
    if (!ctx || !n)
        return;
    const PointF b = GetPoint(n - 1, false, false);
    const PointF a = n == 1 ? b : GetPoint(n - 2, false, false);
    if (n > 1 && a.X == b.X && a.Y == b.Y)
        return;
    const float w = GetAdjustedPenWidth();
    for (unsigned k = 0; k < m_inks.GetCount(); ++k) {
        const int style = m_inks[k]->GetInkStyle();
        if (style == 1 || style == 2)
            if (SDPen* pen = m_inks[k]->GetPen(w))
                ctx->DrawLine(pen, a, b);
    }
    m_cachedPenWidth = w;
}

void CoAnnotationFancyPen::UpdateCachedPen()
{
    const float w = GetAdjustedPenWidth();
    if (w == m_cachedPenWidth)
        return;
    for (unsigned k = 0; k < m_inks.GetCount(); ++k)
        m_inks[k]->UpdatePen(w);
    m_cachedPenWidth = w;
}

void CoAnnotationFancyPen::AdjustSelectionRectToBoundingRect(RectF& r, float scale)
{
    CAnnotationInkbased::AdjustSelectionRectToBoundingRect(r, scale);
    UpdateCachedPen();
}

IAnnotation4Base* CoAnnotationFancyPen::CreateMatchingSegment(CAtlArray<PointF>& points, bool, bool)
{
    auto* made = new CoAnnotationFancyPen(m_tempFileManager);
    made->m_penType = m_penType;
    made->m_lineWidth = m_lineWidth;
    made->m_imageSize = m_imageSize;
    made->m_cachedPenWidth = m_cachedPenWidth;
    for (unsigned i = 0; i < m_inks.GetCount(); ++i)
        made->m_inks.Add(m_inks[i]->AddRef());
    made->InitializeAnnotationFromVectorList(points);
    made->m_thicknessMultiplier = GetMinRatio() * m_thicknessMultiplier;
    return made;
}

HRESULT CoAnnotationFancyPen::Reset()
{
    m_lineWidth = 3;
    m_thicknessMultiplier = 1.0f;
    m_points.RemoveAll();
    m_virtualRect.Width = m_virtualRect.Height = 0;
    return S_OK;
}
