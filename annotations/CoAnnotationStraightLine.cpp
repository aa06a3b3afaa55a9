#include "CoAnnotationStraightLine.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

#include "AnnotationFloat.h"
#include "CAnnProp.h"
#include "DocumentNumbers.h"
#include "CZentaFilePath.h"
#include "CZentaGeometry.h"
#include "IZENTAXMLWriter.h"
#include "PathHelpers.h"
#include "SDCustomLineCap.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDSolidBrush.h"
#include "SnapAngle.h"

namespace {
const float ICON_SIZE = 18;
const float HANDLE_SIZE = 14;
const float LINE_STAMP_SIZE = 15;
const float MIN_HIT_WIDTH = 15;

bool HasMarkerKind(eSDLineCap cap)
{
    return cap == eSDLineCapArrowAnchor || cap == eSDLineCapDiamondAnchor || cap == eSDLineCapSquareAnchor;
}
}  // namespace

CoAnnotationStraightLine::CoAnnotationStraightLine(ITempFileManager* manager) : CAnnotationLinebased(manager) {}

CoAnnotationStraightLine::~CoAnnotationStraightLine() = default;

// Geometry.

int CoAnnotationStraightLine::CalculateStraightLineEndProperty(PointF start, PointF end)
{
    const float dx = end.X - start.X, dy = end.Y - start.Y;
    if (dx >= 0 && dy >= 0)
        return 1;
    if (dx <= 0 && dy >= 0)
        return 2;
    if (dx >= 0 && dy <= 0)
        return 3;
    return 4;
}

namespace {
RectF LineBoxOfEnds(PointF a, PointF b)
{
    return RectF(std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y));
}

PointF LineWrittenEnd(PointF p)
{
    return PointF(WrittenFloat(p.X, 2), WrittenFloat(p.Y, 2));
}
}  // namespace

void CoAnnotationStraightLine::RegenerateBoundingRect()
{
    m_rawRect = LineBoxOfEnds(m_startPoint, m_endPoint);
}

RectF CoAnnotationStraightLine::GetWrittenRawRect() const
{
    return LineBoxOfEnds(LineWrittenEnd(m_startPoint), LineWrittenEnd(m_endPoint));
}

PointF CoAnnotationStraightLine::GetPoint(bool start, bool transform) const
{
    PointF p = start ? m_startPoint : m_endPoint;
    if (transform) {
        MirrorPointIfNeeded(p);
        Transform2DCoordinate(p);
    }
    return p;
}

HRESULT CoAnnotationStraightLine::GetAnnotationAsVectorList(bool transform, CAtlArray<tagPenPointF>& list, bool)
{
    for (bool start : {true, false}) {
        const PointF p = GetPoint(start, transform);
        tagPenPointF q;
        q.x = p.X, q.y = p.Y, q.connected = start;
        list.Add(q);
    }
    return S_OK;
}

PointF CoAnnotationStraightLine::FindNearestAngleAndReturnPoint(bool snap45, PointF anchor, float x, float y)
{
    const float dx = x - anchor.X, dy = y - anchor.Y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d == 0)
        return anchor;
    float a = std::asin(dx / d) * 180 / 3.1415927f;
    if (dy > 0)
        a = 180 - a;
    if (a < 0)
        a += 360;
    int w;
    if (snap45) {
        const int whole = int(std::floor(a));
        w = 45 * (whole % 45 > 22 ? whole / 45 + 1 : whole / 45);
    } else {
        const float snapped = SnapAngle(a);
        if (snapped == a)
            return PointF(x, y);
        w = int(snapped);
    }
    switch (w) {
    case 0:
    case 180:
    case 360: return PointF(anchor.X, y);
    case 90:
    case 270: return PointF(x, anchor.Y);
    case -999: return PointF(x, y);
    default: {
        const float e = dx >= 0 ? (dx + std::fabs(dy)) / 2 : (dx - std::fabs(dy)) / 2;
        if (w == 135 || w == 315)
            return PointF(anchor.X + e, anchor.Y + e);
        return PointF(anchor.X + e, anchor.Y - e);
    }
    }
}

void CoAnnotationStraightLine::CreateEndPointBasedOnContraint(float x, float y)
{
    m_endPoint = FindNearestAngleAndReturnPoint(m_snap45, m_startPoint, x, y);
}

float CoAnnotationStraightLine::GetMarkerInflation() const
{
    const float half = float(m_lineWidth) / 2;
    return (m_startCapShape || m_endCapShape) ? 4 * half : half;
}

HRESULT CoAnnotationStraightLine::put_RawPosition(float left, float top, float right, float bottom)
{
    HRESULT hr = CAnnotationLinebased::put_RawPosition(left, top, right, bottom);
    CLongProp direction(34);
    GetProperty(&direction);
    PutProperty(direction);
    return hr;
}

HRESULT CoAnnotationStraightLine::OffsetBoundingRect(float dx, float dy)
{
    m_startPoint = PointF(m_startPoint.X + dx, m_startPoint.Y + dy);
    m_endPoint = PointF(m_endPoint.X + dx, m_endPoint.Y + dy);
    return CAnnotationLinebased::OffsetBoundingRect(dx, dy);
}

HRESULT CoAnnotationStraightLine::put_Rotation(float degrees)
{
    if (degrees == 0)
        return S_OK;
    CAnnotationLinebased::put_Rotation(degrees);
    const PointF centre = GetCenter();
    TransformAroundPoint(m_endPoint, centre);
    TransformAroundPoint(m_startPoint, centre);
    m_rotation = 0;
    RegenerateBoundingRect();
    // The ends may now sit in other corners; moving the box later must keep them.
    m_direction = CalculateStraightLineEndProperty(m_startPoint, m_endPoint);
    return S_OK;
}

// Document.

HRESULT CoAnnotationStraightLine::LoadFromXML(TiXmlElement* e)
{
    if (!e)
        return E_INVALIDARG;
    // The coordinates read before a missing one are kept.
    const char* const names[] = {"x1", "y1", "x2", "y2"};
    float* const into[] = {&m_startPoint.X, &m_startPoint.Y, &m_endPoint.X, &m_endPoint.Y};
    for (int i = 0; i < 4; ++i) {
        HRESULT hr = ReadPageNumberAttribute(e, names[i], *into[i]);
        if (FAILED(hr))
            return hr;
    }
    RegenerateBoundingRect();
    m_direction = CalculateStraightLineEndProperty(m_startPoint, m_endPoint);
    // Of the line-based reader's failures only a missing stroke width is overlooked.
    const HRESULT lines = CAnnotationLinebased::LoadFromXML(e);
    return FAILED(lines) && e->Attribute("stroke-width") ? lines : S_OK;
}

HRESULT CoAnnotationStraightLine::SaveToXML(XSAVE mode, IZENTAXMLWriter* w, long page)
{
    if (!w)
        return E_POINTER;
    if (NeedsLegacySave(mode))
        return SaveLegacyAnnotation(w);
    HRESULT hr = WriteStartLinkTagIfNeeded(mode, w, page);
    if (FAILED(hr))
        return hr;
    w->startElement("line");
    w->WriteFloatAttribute("x1", m_startPoint.X);
    w->WriteFloatAttribute("y1", m_startPoint.Y);
    w->WriteFloatAttribute("x2", m_endPoint.X);
    w->WriteFloatAttribute("y2", m_endPoint.Y);
    w->WriteTextAttribute("stroke-linecap", m_dashStyle != eSDDashStyleSolid ? "butt" : "round");
    AddAttributes(mode, w);
    w->endElement("line");
    if (FAILED(hr = WriteMarkersIfNeeded(mode, w)))
        return hr;
    return WriteEndLinkTagIfNeeded(mode, w, page);
}

// Properties.

HRESULT CoAnnotationStraightLine::PutProperty(const CAnnProp& p)
{
    switch (p.m_id) {
    case 34: {
        m_direction = int(static_cast<const CLongProp&>(p).m_value);
        const RectF& b = m_rawRect;
        const float l = b.X, t = b.Y, r = b.GetRight(), bottom = b.GetBottom();
        switch (m_direction) {
        case 1: m_startPoint = PointF(l, t), m_endPoint = PointF(r, bottom); break;
        case 2: m_startPoint = PointF(r, t), m_endPoint = PointF(l, bottom); break;
        case 3: m_startPoint = PointF(l, bottom), m_endPoint = PointF(r, t); break;
        case 4: m_startPoint = PointF(r, bottom), m_endPoint = PointF(l, t); break;
        default: return E_NOTIMPL;
        }
        return S_OK;
    }
    case 18: return E_NOTIMPL;
    case 50:
        if (static_cast<const CBoolProp&>(p).m_value)
            std::swap(m_startPoint.X, m_endPoint.X);
        return S_OK;
    case 51:
        if (static_cast<const CBoolProp&>(p).m_value)
            std::swap(m_startPoint.Y, m_endPoint.Y);
        return S_OK;
    default: return CAnnotationLinebased::PutProperty(p);
    }
}

HRESULT CoAnnotationStraightLine::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    switch (p->m_id) {
    case 34: static_cast<CLongProp*>(p)->m_value = m_direction; return S_OK;
    case 18: static_cast<CFloatProp*>(p)->m_value = GetMarkerInflation(); return S_OK;
    default: return CAnnotationLinebased::GetProperty(p);
    }
}

// Interactive creation and handles.

HRESULT CoAnnotationStraightLine::OnCreateButtonDown(const SDGraphicsContextPtr&, float x, float y, unsigned int,
                                                     float)
{
    m_startPoint = PointF(x, y);
    m_endPoint = PointF(x + 1, y + 1);
    m_snap45 = false;
    m_createTick = CurrentTick();
    RegenerateBoundingRect();
    return S_OK;
}

HRESULT CoAnnotationStraightLine::OnCreateMouseMove(const SDGraphicsContextPtr&, float x, float y,
                                                    unsigned int keys, float, tagRECT* invalid)
{
    if (!invalid)
        return E_INVALIDARG;
    *invalid = tagRECT{LONG(std::min({m_startPoint.X, m_endPoint.X, x})), LONG(std::min({m_startPoint.Y, m_endPoint.Y, y})),
                       LONG(std::max({m_startPoint.X, m_endPoint.X, x})), LONG(std::max({m_startPoint.Y, m_endPoint.Y, y}))};
    InflateRect(invalid, int(6 * m_lineWidth), int(6 * m_lineWidth));
    m_snap45 = (keys & 4) != 0;
    CreateEndPointBasedOnContraint(x, y);
    RegenerateBoundingRect();
    m_direction = CalculateStraightLineEndProperty(m_startPoint, m_endPoint);
    return S_OK;
}

HRESULT CoAnnotationStraightLine::OnCreateButtonUp(const SDGraphicsContextPtr&, float x, float y, float)
{
    CreateEndPointBasedOnContraint(x, y);
    m_direction = CalculateStraightLineEndProperty(m_startPoint, m_endPoint);
    const HRESULT hr = StampAnnotationOrUpdateBoundingRect(m_startPoint, m_endPoint, LINE_STAMP_SIZE);
    // A stamp moves the end to the bottom right of the box, which may have begun left of the start.
    RegenerateBoundingRect();
    m_direction = CalculateStraightLineEndProperty(m_startPoint, m_endPoint);
    return hr;
}

bool CoAnnotationStraightLine::InSquare(PointF p, PointF c, float side)
{
    return p.X >= c.X - side / 2 && p.X < c.X + side / 2 && p.Y >= c.Y - side / 2 && p.Y < c.Y + side / 2;
}

HITTEST CoAnnotationStraightLine::HitTestResizeHandles(PointF q, float scale, unsigned long flags)
{
    if (!(flags & HT_RESIZE))
        return HT_NOTHING;
    const float side = (IsBigEnoughForClickFunnel(scale) ? 2 * HANDLE_SIZE : HANDLE_SIZE) / scale;
    if (InSquare(m_startPoint, q, side)) {
        m_grabbedStart = true;
        return HT_RESIZE;
    }
    if (InSquare(m_endPoint, q, side)) {
        m_grabbedStart = false;
        return HT_RESIZE;
    }
    return HT_NOTHING;
}

HRESULT CoAnnotationStraightLine::PositionHandle(HITTEST handle, float, int x, int y, bool snap, float* out)
{
    if (handle == HT_ROTATE)
        return S_OK;
    PointF& moved = m_grabbedStart ? m_startPoint : m_endPoint;
    const PointF anchor = m_grabbedStart ? m_endPoint : m_startPoint;
    moved = FindNearestAngleAndReturnPoint(snap, anchor, float(x), float(y));
    RegenerateBoundingRect();
    m_direction = CalculateStraightLineEndProperty(m_startPoint, m_endPoint);
    if (out)
        *out = 0;
    return S_OK;
}

HITTEST CoAnnotationStraightLine::HitTestBody(PointF q, float, unsigned long)
{
    const float t = std::max(float(m_lineWidth), MIN_HIT_WIDTH);
    return CZentaGeometry::PointOnLine(q, m_startPoint, m_endPoint, t) ? HT_BODY : HT_NOTHING;
}

void CoAnnotationStraightLine::AdjustBoundingRectToSelectionRect(RectF& r, float)
{
    const float d = GetMarkerInflation() + m_selectionMargin;
    r = RectF(r.X - d, r.Y - d, r.Width + 2 * d, r.Height + 2 * d);
}

void CoAnnotationStraightLine::AdjustSelectionRectToBoundingRect(RectF& r, float)
{
    const float d = GetMarkerInflation() + m_selectionMargin;
    r = RectF(r.X + d, r.Y + d, r.Width - 2 * d, r.Height - 2 * d);
}

// Link and sound icons.

bool CoAnnotationStraightLine::IsLinkIconShown() const
{
    return !m_shortcut.IsEmpty() && m_linkLaunch != 1;
}

bool CoAnnotationStraightLine::IsSoundIconShown() const
{
    return !m_soundToken.IsEmpty() && m_soundLaunch != 1;
}

RectF CoAnnotationStraightLine::GetSoundLocation(float scale)
{
    const float side = ICON_SIZE / scale;
    const PointF c = GetCenter();
    return RectF(c.X - side / 2, c.Y - side / 2, side, side);
}

RectF CoAnnotationStraightLine::GetLinkLocation(float scale)
{
    RectF r = GetSoundLocation(scale);
    if (IsSoundIconShown())
        r.X -= ICON_SIZE / scale;
    return r;
}

PointF CoAnnotationStraightLine::GetContextButtonLocation(float scale)
{
    PointF c = GetCenter();
    if (IsLinkIconShown() || IsSoundIconShown())
        c.X += 16 / scale;
    return c;
}

namespace {
bool InRect(PointF p, const RectF& r)
{
    return p.X >= r.X && p.X < r.GetRight() && p.Y >= r.Y && p.Y < r.GetBottom();
}
}  // namespace

HITTEST CoAnnotationStraightLine::HitTestSoundButton(unsigned long, PointF q, float scale, CAtlString& out)
{
    if (!IsSoundIconShown() || !InRect(q, GetSoundLocation(scale)))
        return HT_NOTHING;
    out = GetPathToSoundFile().GetFilePathString();
    return HT_SOUND;
}

HITTEST CoAnnotationStraightLine::HitTestShortcutButton(unsigned long, PointF q, float scale, CAtlString& out)
{
    if (!IsLinkIconShown() || !InRect(q, GetLinkLocation(scale)))
        return HT_NOTHING;
    out = CAtlString(MakeUTF8StringFromUnicodeString(m_shortcut).GetString());
    return HT_LINK;
}

// Drawing.

void CoAnnotationStraightLine::SetCaps(SDPen& pen) const
{
    if (m_startCapShape)
        pen.SetCustomStartCap(m_startCapShape.get());
    else
        pen.SetStartCap(eSDLineCapRound);
    if (m_endCapShape)
        pen.SetCustomEndCap(m_endCapShape.get());
    else
        pen.SetEndCap(eSDLineCapRound);
}

HRESULT CoAnnotationStraightLine::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float)
{
    if (!ctx)
        return E_POINTER;
    if (SkipsRedraw(clip, emphasis))
        return S_OK;
    float width = float(m_lineWidth);
    if (emphasis)
        width = std::max(width, MIN_HIT_WIDTH);
    SDPen pen(StrokeColor(m_alpha), width);
    SetCaps(pen);
    pen.SetDashStyle(m_dashStyle);
    ctx->DrawLine(&pen, m_startPoint, m_endPoint);
    return S_OK;
}

HRESULT CoAnnotationStraightLine::DrawAnnotationHighlight(const SDGraphicsContextPtr& ctx, float)
{
    if (!ctx)
        return E_POINTER;
    static const struct {
        uint32_t colour;
        float extra;
    } rims[] = {{0x1E0000FFu, 7}, {0x320000FFu, 3}, {0x460000FFu, 1}};
    for (const auto& rim : rims) {
        SDPen pen(Color(rim.colour), float(m_lineWidth) + rim.extra);
        SetCaps(pen);
        ctx->DrawLine(&pen, m_startPoint, m_endPoint);
    }
    return S_OK;
}

HRESULT CoAnnotationStraightLine::DrawAnnotationSelectionStuff(const SDGraphicsContextPtr& ctx, float scale,
                                                               unsigned long flags, bool)
{
    if (!ctx)
        return E_POINTER;
    if (flags & HT_RESIZE) {
        const float d = HANDLE_SIZE / scale;
        const SDSolidBrush white(Color(0xFFFFFFFFu));
        const SDPen outline(Color(0xFF000000u), 1 / scale);
        for (bool start : {true, false}) {
            const PointF p = GetPoint(start, true);
            const RectF circle(p.X - d / 2, p.Y - d / 2, d, d);
            ctx->FillEllipse(&white, circle);
            ctx->DrawEllipse(&outline, circle);
        }
    }
    if ((flags & HT_CONTEXT) && IsBigEnoughForRecognition(scale))
        DrawButton(ctx, scale, GetContextButtonLocation(scale), false);
    return S_OK;
}

tagRECT CoAnnotationStraightLine::get_RedrawRect(bool selection, float scale)
{
    const bool markers = HasMarkerKind(m_startCap) || HasMarkerKind(m_endCap);
    if (!markers && !IsLinkIconShown() && !IsSoundIconShown())
        return CAnnotationLinebased::get_RedrawRect(selection, scale);
    float e = (m_shortcut.IsEmpty() ? 0 : ICON_SIZE) + (m_soundToken.IsEmpty() ? 0 : ICON_SIZE);
    e = std::max(e, float(m_lineWidth));
    const RectF kept = m_rawRect;
    m_rawRect = RectF(kept.X - e, kept.Y - e, kept.Width + 2 * e, kept.Height + 2 * e);
    const tagRECT r = CAnnotationLinebased::get_RedrawRect(selection, scale);
    m_rawRect = kept;
    return r;
}
