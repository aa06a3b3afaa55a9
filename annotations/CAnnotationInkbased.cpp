#include "CAnnotationInkbased.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tinyxml.h>

#include "AnnotationFloat.h"
#include "CAnnProp.h"
#include "CGraphicsPathCommand.h"
#include "CPointBounds.h"
#include "CRect.h"
#include "CWhittlePointFilter.h"
#include "CXMLAnnotationHelper.h"
#include "CAtlStringA.h"
#include "CZentaGeometry.h"
#include "SDGraphicsContext.h"
#include "IZENTAXMLWriter.h"
#include "DocumentNumbers.h"
#include "NumberText.h"
#include "SettingsStore.h"

namespace {

// Room for "x,y " of a point on a page, so the points text of a stroke seldom grows.
constexpr int kTypicalPointText = 14;

// A box of the points with width and height at least 1.
RectF PointBox(const CAtlArray<tagPenPointF>& points)
{
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (unsigned i = 1; i < points.GetCount(); ++i) {
        minX = std::min(minX, points[i].x), maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
    }
    return RectF(minX, minY, std::max(maxX - minX, 1.0f), std::max(maxY - minY, 1.0f));
}
}  // namespace

// One decimal, as AppendStrokePoint writes them.
constexpr int kStrokePointDecimals = 1;

void AppendStrokePoint(CAtlStringA& text, float x, float y)
{
    char buffer[2 * kFixedNumberRoom + 2];
    char* const end = buffer + sizeof buffer;
    char* at = WriteFixedNumber(buffer, end, double(x), kStrokePointDecimals);
    *at++ = ',';
    at = WriteFixedNumber(at, end, double(y), kStrokePointDecimals);
    *at++ = ' ';
    text.Append(buffer, int(at - buffer));
}

CAnnotationInkbased::CAnnotationInkbased(ITempFileManager* manager) : CAnnotationLinebased(manager) {}

CAnnotationInkbased::~CAnnotationInkbased() = default;

CAtlStringA CAnnotationInkbased::StrokePointsText() const
{
    CAtlStringA text;
    text.GetBuffer(int(m_points.GetCount()) * kTypicalPointText);
    for (unsigned i = 0; i < m_points.GetCount(); ++i) {
        const PointF p = GetPoint(i, false, false);
        AppendStrokePoint(text, p.X, p.Y);
    }
    return text;
}

RectF CAnnotationInkbased::GetWrittenRawRect() const
{
    if (!m_points.GetCount())
        return RectF(0, 0, 0, 0);
    // Rounding keeps the order, so the extremes of the written points are the written extremes.
    const PointF first = GetPoint(0, false, false);
    float minX = first.X, maxX = minX, minY = first.Y, maxY = minY;
    for (unsigned i = 1; i < m_points.GetCount(); ++i) {
        const PointF p = GetPoint(i, false, false);
        minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    }
    const float x = WrittenFloat(minX, kStrokePointDecimals), y = WrittenFloat(minY, kStrokePointDecimals);
    return RectF(x, y, std::max(WrittenFloat(maxX, kStrokePointDecimals) - x, 1.0f),
                 std::max(WrittenFloat(maxY, kStrokePointDecimals) - y, 1.0f));
}

PointF CAnnotationInkbased::GetPoint(unsigned index, bool transformed, bool virtualCoordinates) const
{
    PointF p(m_points[index].x, m_points[index].y);
    if (!virtualCoordinates) {
        const RectF& v = m_virtualRect;
        const RectF& r = m_rawRect;
        // A flat box maps without stretching: no division by zero reaches a point.
        p.X = v.Width > 0 ? (p.X - v.X) * r.Width / v.Width + r.X : p.X - v.X + r.X;
        p.Y = v.Height > 0 ? (p.Y - v.Y) * r.Height / v.Height + r.Y : p.Y - v.Y + r.Y;
    }
    if (transformed) {
        MirrorPointIfNeeded(p);
        Transform2DCoordinate(p);
    }
    return p;
}

void CAnnotationInkbased::MoveToVirtualRect(PointF& p) const
{
    const RectF& v = m_virtualRect;
    const RectF& r = m_rawRect;
    p.X = r.Width > 0 ? (p.X - r.X) * v.Width / r.Width + v.X : p.X - r.X + v.X;
    p.Y = r.Height > 0 ? (p.Y - r.Y) * v.Height / r.Height + v.Y : p.Y - r.Y + v.Y;
}

PointF CAnnotationInkbased::PageToVirtual(PointF p) const
{
    Untransform2DCoordinate(p);
    MirrorPointIfNeeded(p);
    MoveToVirtualRect(p);
    return p;
}

bool CAnnotationInkbased::IsConnected(unsigned index) const
{
    return index < m_points.GetCount() && m_points[index].connected;
}

float CAnnotationInkbased::GetMinRatio() const
{
    if (m_virtualRect.Width < 0.001f || m_virtualRect.Height < 0.001f)
        return 1;
    return std::min(m_rawRect.Width / m_virtualRect.Width, m_rawRect.Height / m_virtualRect.Height);
}

float CAnnotationInkbased::GetPenInflation() const
{
    const bool capped = (m_startCapShape || m_endCapShape) && m_points.GetCount() > 1;
    return GetAdjustedPenWidth() * (capped ? 2.0f : 0.5f);
}

bool CAnnotationInkbased::InternalReallyAddPoint(PointF p)
{
    const unsigned n = m_points.GetCount();
    if (n && m_points[n - 1].x == p.X && m_points[n - 1].y == p.Y)
        return false;
    if (!n)
        m_virtualRect = RectF(p.X, p.Y, 1, 1), m_rawRect = m_virtualRect;
    tagPenPointF point;
    point.x = p.X, point.y = p.Y;
    m_points.Add(point);
    RectF& v = m_virtualRect;
    const float left = std::min(v.X, p.X), top = std::min(v.Y, p.Y);
    v.Width = std::max(std::max(v.X + v.Width, p.X) - left, 1.0f);
    v.Height = std::max(std::max(v.Y + v.Height, p.Y) - top, 1.0f);
    v.X = left, v.Y = top;
    m_rawRect = v;
    return true;
}

int CAnnotationInkbased::AddPoint(const SDGraphicsContextPtr& ctx, PointF p, bool, bool, float scale)
{
    if (InternalReallyAddPoint(p) && ctx)
        IntermediateDraw(ctx, scale);
    return 1;
}

HRESULT CAnnotationInkbased::GetAnnotationAsVectorList(bool transformed, CAtlArray<tagPenPointF>& out,
                                                       bool virtualCoordinates)
{
    for (unsigned i = 0; i < m_points.GetCount(); ++i) {
        PointF p = GetPoint(i, transformed, virtualCoordinates);
        tagPenPointF q;
        q.x = p.X, q.y = p.Y;
        q.connected = i + 1 < m_points.GetCount() && m_points[i].connected;
        out.Add(q);
    }
    return S_OK;
}

HRESULT CAnnotationInkbased::InitializeAnnotationFromVectorList(CAtlArray<PointF>& points)
{
    m_points.RemoveAll();
    for (unsigned i = 0; i < points.GetCount(); ++i)
        AddPoint(SDGraphicsContextPtr(), points[i], false, false, 1);
    return S_OK;
}

HRESULT CAnnotationInkbased::LoadFromISF(long* coordinates, int count, long colour, float width,
                                         long transparency)
{
    if (count < 1)
        return E_FAIL;
    m_points.RemoveAll();
    m_points.SetCount(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
        m_points[i].x = float(coordinates[2 * i]);
        m_points[i].y = float(coordinates[2 * i + 1]);
        m_points[i].connected = true;
    }
    m_virtualRect = PointBox(m_points);
    m_rawRect = m_virtualRect;
    return CAnnotationLinebased::LoadFromISF(coordinates, count, colour, width, transparency);
}

bool CAnnotationInkbased::IsAvgPointTurnedOn()
{
    static bool read = false;
    static bool on = true;
    if (!read) {
        unsigned long status = 0;
        on = GetPreferenceInt(1, L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\ZENTA Quillon",
                              L"PointAvg", 1, status, L"com.korvix.Registry") != 0;
        read = true;
    }
    return on;
}

HRESULT CAnnotationInkbased::OnCreateButtonDown(const SDGraphicsContextPtr& ctx, float x, float y,
                                                unsigned int, float scale)
{
    m_thicknessMultiplier = 1.0f;
    m_points.RemoveAll();
    m_virtualRect.Width = m_virtualRect.Height = 0;
    m_creating = true;
    if (IsAvgPointTurnedOn())
        m_filter.StartFilter(x, y);
    AddPoint(ctx, PointF(x, y), false, false, scale);
    return S_OK;
}

HRESULT CAnnotationInkbased::OnCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y,
                                               unsigned int, float scale, tagRECT* dirty)
{
    if (!dirty)
        return E_INVALIDARG;
    if (IsAvgPointTurnedOn()) {
        m_filter.MoveFilter(x, y);
        AddPoint(ctx, PointF(m_filter.ox0, m_filter.oy0), false, false, scale);
        AddPoint(ctx, PointF(m_filter.ox1, m_filter.oy1), false, false, scale);
        AddPoint(ctx, PointF(m_filter.ox2, m_filter.oy2), false, false, scale);
    } else {
        AddPoint(ctx, PointF(x, y), false, false, scale);
    }
    CRect r(10000, 10000, -10000, -10000);
    const unsigned n = m_points.GetCount();
    for (unsigned i = n > 4 ? n - 4 : 0; i < n; ++i) {
        const int px = int(m_points[i].x), py = int(m_points[i].y);
        r.left = std::min<int>(r.left, px), r.right = std::max<int>(r.right, px);
        r.top = std::min<int>(r.top, py), r.bottom = std::max<int>(r.bottom, py);
    }
    const int grow = m_startCap == NO_CAP ? int(m_lineWidth + 2) : int(m_lineWidth * 6);
    r.InflateRect(grow, grow);
    *dirty = r;
    return S_OK;
}

HRESULT CAnnotationInkbased::OnCreateButtonUp(const SDGraphicsContextPtr& ctx, float x, float y, float scale)
{
    AddPoint(ctx, PointF(x, y), false, false, scale);
    if (IsAvgPointTurnedOn())
        CollinearPointReduction();
    m_creating = false;
    if (m_points.GetCount() == 1) {
        m_dashStyle = eSDDashStyleSolid;
        m_startCap = m_endCap = NO_CAP;
    }
    return S_OK;
}

HRESULT CAnnotationInkbased::CollinearPointReduction()
{
    const unsigned n = m_points.GetCount();
    if (!n)
        return S_OK;
    CAtlArray<CGraphicsPathCommand> path, filtered;
    path.SetCount(n);
    for (unsigned i = 0; i < n; ++i)
        path[i] = CGraphicsPathCommand(i ? 'L' : 'M', m_points[i].x, m_points[i].y);
    CWhittlePointFilter filter;
    HRESULT hr = filter.FilterPath(path, filtered, SizeF(0, 0),
                                   CWhittlePointFilter::DEFAULT_COS_THETA_THRESHOLD, 0.03125f);
    if (FAILED(hr))
        return hr;
    m_points.SetCount(filtered.GetCount());
    for (unsigned i = 0; i < filtered.GetCount(); ++i) {
        PointF p;
        filtered[i].GetPoint(p);
        m_points[i].x = p.X, m_points[i].y = p.Y, m_points[i].connected = true;
    }
    return S_OK;
}

void CAnnotationInkbased::AdjustBoundingRectToSelectionRect(RectF& r, float)
{
    float d = GetPenInflation();
    if (m_points.GetCount() > 1)
        d += m_selectionMargin;
    r = RectF(r.X - d, r.Y - d, r.Width + 2 * d, r.Height + 2 * d);
}

void CAnnotationInkbased::AdjustSelectionRectToBoundingRect(RectF& r, float)
{
    const float k = (m_startCapShape || m_endCapShape) ? 4.0f : 1.0f;
    const float s = k * m_lineWidth * m_thicknessMultiplier;
    const float W = r.Width, H = r.Height;
    const RectF& v = m_virtualRect;
    auto inflation = [&](float side, float total) {
        // A flat side has no inflation to solve for.
        return side > 0 && s + side != 0
                   ? 0.5f * k * m_thicknessMultiplier * m_lineWidth * (side * total / (s + side)) / side
                   : 0.0f;
    };
    float d = std::min(inflation(v.Width, W), inflation(v.Height, H));
    if (m_points.GetCount() > 1)
        d += m_selectionMargin;
    r = RectF(m_rawRect.X, m_rawRect.Y, W - 2 * d, H - 2 * d);
}

RectF CAnnotationInkbased::SelectionRect()
{
    RectF r = m_rawRect;
    AdjustBoundingRectToSelectionRect(r, 0);
    return r;
}

tagRECT CAnnotationInkbased::get_RedrawRect(bool withHandles, float scale)
{
    if (!m_points.GetCount())
        return tagRECT{0, 0, 0, 0};
    return CAnnotationBase::get_RedrawRect(withHandles, scale);
}

RectF CAnnotationInkbased::get_RedrawRectF()
{
    if (!m_points.GetCount())
        return RectF(0, 0, 0, 0);
    CPointBounds bounds;
    for (unsigned i = 0; i < m_points.GetCount(); ++i)
        bounds.AddPoint(GetPoint(i, true, false));
    const float w = float(m_lineWidth);
    return RectF(bounds.GetMinX() - w / 2, bounds.GetMinY() - w / 2, bounds.GetWidth() + w,
                 bounds.GetHeight() + w);
}

HITTEST CAnnotationInkbased::HitTestBody(PointF p, float scale, unsigned long flags)
{
    const unsigned n = m_points.GetCount();
    if (!n)
        return CAnnotationBase::HitTestBody(p, scale, flags);
    RectF s = SelectionRect();
    if (p.X >= s.X && p.X < s.GetRight() && p.Y >= s.Y && p.Y < s.GetBottom()) {
        if (n == 1) {
            PointF c = GetCenter();
            if (CZentaGeometry::PointInEllipse(PointF(p.X - c.X, p.Y - c.Y), s.Width, s.Height))
                return HT_BODY;
        } else {
            const int adjusted = int(GetAdjustedPenWidth());
            const float w = adjusted > 29 ? float(adjusted / 2) : 15.0f;
            for (unsigned i = 1; i < n; ++i)
                if (m_points[i - 1].connected &&
                    CZentaGeometry::PointOnLine(p, GetPoint(i, false, false), GetPoint(i - 1, false, false), w))
                    return HT_BODY;
        }
    }
    return CAnnotationBase::HitTestBody(p, scale, flags);
}

void CAnnotationInkbased::AddAttributes(XSAVE mode, IZENTAXMLWriter* w)
{
    // The drawn width follows the multiplier as written, which a reader takes as the whole ratio:
    // one that reads back as 1 (or as nothing, which a reader takes as 1) is not written.
    const float effective = WrittenFloat(GetMinRatio() * m_thicknessMultiplier, 2);
    if (effective == 1 || effective <= 0) {
        CAnnotationLinebased::AddAttributes(mode, w);
        return;
    }
    w->WriteLongAttribute("OrigWidth", m_lineWidth);
    w->WriteFloatAttribute("thicknessMultiplier", effective);
    const long stored = m_lineWidth;
    m_lineWidth = std::max(1L, long(std::floor(float(m_lineWidth) * effective + 0.5f)));
    CAnnotationLinebased::AddAttributes(mode, w);
    m_lineWidth = stored;
}

namespace {
// The thickness multiplier within the page range once it multiplies the pen width.
float DrawnWidthMultiplier(double multiplier, long width)
{
    const double most = kMaxPageCoordinate / double(std::max(1L, std::labs(width)));
    return float(std::clamp(multiplier, -most, most));
}
}  // namespace

HRESULT CAnnotationInkbased::LoadFromXML(TiXmlElement* e)
{
    // Of the line-based reader's failures only a missing stroke width is overlooked.
    const HRESULT lines = CAnnotationLinebased::LoadFromXML(e);
    if (FAILED(lines) && (!e || e->Attribute("stroke-width")))
        return lines;
    CAtlArray<PointF> points;
    const HRESULT read = CXMLAnnotationHelper::GetPointsAttributeFromNode(e, points);
    if (FAILED(read) && e->Attribute("points"))
        return read;
    double original = 0;
    const HRESULT hasOriginal = ScanPageNumberAttribute(e, "OrigWidth", original);
    if (RefusesElement(hasOriginal))
        return hasOriginal;
    if (SUCCEEDED(hasOriginal)) {
        double multiplier = 0;
        const HRESULT hasMultiplier = ScanPageNumberAttribute(e, "thicknessMultiplier", multiplier);
        if (RefusesElement(hasMultiplier))
            return hasMultiplier;
        if (FAILED(hasMultiplier))
            multiplier = original != 0 ? double(m_lineWidth) / original : 1.0;
        m_lineWidth = long(original);
        m_thicknessMultiplier = DrawnWidthMultiplier(multiplier, m_lineWidth);
    }
    if (!(m_thicknessMultiplier > 0))
        m_thicknessMultiplier = 1.0f;
    m_points.RemoveAll();
    if (!points.GetCount()) {
        m_virtualRect = m_rawRect = RectF(0, 0, 0, 0);
        return S_OK;
    }
    m_points.SetCount(points.GetCount());
    for (unsigned i = 0; i < points.GetCount(); ++i)
        m_points[i].x = points[i].X, m_points[i].y = points[i].Y, m_points[i].connected = true;
    m_virtualRect = PointBox(m_points);
    m_rawRect = m_virtualRect;
    return S_OK;
}

HRESULT CAnnotationInkbased::PutProperty(const CAnnProp& p)
{
    switch (p.m_id) {
    case 17: m_fixedWidth = static_cast<const CBoolProp&>(p).m_value; return S_OK;
    case 18: return E_NOTIMPL;
    case 22: m_thicknessMultiplier = static_cast<const CFloatProp&>(p).m_value; return S_OK;
    default: return CAnnotationLinebased::PutProperty(p);
    }
}

HRESULT CAnnotationInkbased::GetProperty(CAnnProp* p)
{
    switch (p->m_id) {
    case 17: static_cast<CBoolProp*>(p)->m_value = m_fixedWidth; return S_OK;
    case 18: static_cast<CFloatProp*>(p)->m_value = GetPenInflation(); return S_OK;
    case 19:
        if (!m_startErased)
            break;
        static_cast<CLineCapProp*>(p)->m_value = NO_CAP;
        return S_OK;
    case 20:
        if (!m_endErased)
            break;
        static_cast<CLineCapProp*>(p)->m_value = NO_CAP;
        return S_OK;
    case 22: static_cast<CFloatProp*>(p)->m_value = GetMinRatio() * m_thicknessMultiplier; return S_OK;
    default: break;
    }
    return CAnnotationLinebased::GetProperty(p);
}

HRESULT CAnnotationInkbased::Reset()
{
    m_lineWidth = 3;
    m_thicknessMultiplier = 1.0f;
    m_points.RemoveAll();
    m_virtualRect.Width = m_virtualRect.Height = 0;
    m_dashStyle = eSDDashStyleSolid;
    m_startCap = m_endCap = NO_CAP;
    m_startCapShape.reset();
    m_endCapShape.reset();
    return S_OK;
}

bool CAnnotationInkbased::IsHorizontal() const
{
    if (m_points.GetCount() < 2)
        return false;
    for (unsigned i = 1; i < m_points.GetCount(); ++i)
        if (int(m_points[i].y) != int(m_points[0].y))
            return true;
    return false;
}

bool CAnnotationInkbased::IsVertical() const
{
    if (m_points.GetCount() < 2)
        return false;
    for (unsigned i = 1; i < m_points.GetCount(); ++i)
        if (int(m_points[i].x) != int(m_points[0].x))
            return true;
    return false;
}

unsigned CAnnotationInkbased::RunEnd(unsigned from) const
{
    unsigned i = from;
    while (i + 1 < m_points.GetCount() && m_points[i].connected)
        ++i;
    return i;
}

void CAnnotationInkbased::PagePoints(CAtlArray<PointF>& out) const
{
    out.SetCount(m_points.GetCount());
    for (unsigned i = 0; i < m_points.GetCount(); ++i)
        out[i] = GetPoint(i, false, false);
}

RectF CAnnotationInkbased::DotRect()
{
    RectF r = SelectionRect();
    r.Width = r.Height = std::min(r.Width, r.Height);
    return r;
}

HRESULT CAnnotationInkbased::SaveStroke(XSAVE mode, IZENTAXMLWriter* w, long page, bool hilighter)
{
    if (NeedsLegacySave(mode))
        return SaveLegacyAnnotation(w);
    WriteStartLinkTagIfNeeded(mode, w, page);
    if (mode == XSAVE_EXPORT && m_points.GetCount() == 1) {
        const RectF r = DotRect();
        w->startElement("ellipse");
        w->WriteFloatAttribute("cx", r.X + r.Width / 2);
        w->WriteFloatAttribute("cy", r.Y + r.Width / 2);
        w->WriteFloatAttribute("rx", r.Width / 2);
        w->WriteFloatAttribute("ry", r.Width / 2);
        w->WriteColorAttribute("fill", m_colour);
        CAnnotationLinebased::AddAttributes(mode, w);
        w->endElement("ellipse");
    } else {
        w->startElement("polyline");
        w->WriteTextAttribute("fill", "none");
        w->WriteTextAttribute("points", StrokePointsText());
        if (hilighter || m_dashStyle == eSDDashStyleSolid) {
            w->WriteTextAttribute("stroke-linecap", "round");
            w->WriteTextAttribute("stroke-linejoin", "round");
        }
        if (hilighter)
            w->WriteLongAttribute("hilighter", 1);
        AddAttributes(mode, w);
        w->endElement("polyline");
    }
    if (!hilighter) {
        HRESULT hr = WriteMarkersIfNeeded(mode, w);
        if (FAILED(hr))
            return hr;
    }
    return WriteEndLinkTagIfNeeded(mode, w, page);
}

void CAnnotationInkbased::DrawRuns(const SDGraphicsContextPtr& ctx, const SDPen* pen,
                                   const CAtlArray<PointF>& points) const
{
    for (unsigned start = 0; start < points.GetCount();) {
        const unsigned end = RunEnd(start);
        if (end > start)
            ctx->DrawLines(pen, &points[start], int(end - start + 1));
        start = end + 1;
    }
}
