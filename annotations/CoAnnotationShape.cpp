#include "CoAnnotationShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>
#include <tinyxml.h>

#include "AnnotationFloat.h"
#include "CAnnProp.h"
#include "CBrushProperties.h"
#include "CXMLAnnotationHelper.h"
#include "CXMLElementReader.h"
#include "CZentaGeometry.h"
#include "CZentaFilePath.h"
#include "DocumentNumbers.h"
#include "IZENTAXMLWriter.h"
#include "NumberText.h"
#include "SDBrushHelper.h"

namespace {
const float SHAPE_STAMP_SIZE = 20;

bool Same(PointF a, PointF b)
{
    return std::fabs(a.X - b.X) < TOLERANCE && std::fabs(a.Y - b.Y) < TOLERANCE;
}

// The attributes as floats, in order; the reader's failure for the first that cannot be read.
HRESULT ReadFloats(TiXmlElement* e, std::initializer_list<const char*> names, float* out)
{
    for (const char* name : names) {
        HRESULT hr = ReadPageNumberAttribute(e, name, *out++);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}
}  // namespace

void CMyPolygon::RemoveDuplicates()
{
    for (unsigned i = 0; i + 1 < points.GetCount(); ++i)
        if (Same(points[i + 1], points[i]))
            points.RemoveAt(i + 1);
    const unsigned n = points.GetCount();
    if (n >= 2 && Same(points[n - 1], points[0]))
        points.RemoveAt(n - 1);
}

CoAnnotationShape::CoAnnotationShape(ITempFileManager* manager) : CAnnotationLinebased(manager)
{
    m_fill.solid.colour = Color(NO_COLOUR);
}

CoAnnotationShape::~CoAnnotationShape() = default;

// Fill colours.

unsigned long CoAnnotationShape::GetLegacyFillCOLORREF() const
{
    if (m_fill.GetActiveBrushType() != eSDBrushTypeSolid)
        return NO_COLOUR;
    const Color c = m_fill.solid.colour;
    if (c.GetValue() == NO_COLOUR && m_alpha == 0)
        return NO_COLOUR;
    return c.ToCOLORREF();
}

Color CoAnnotationShape::GetLegacyFillColor() const
{
    Color c(NO_COLOUR);
    switch (m_fill.GetActiveBrushType()) {
    case eSDBrushTypeSolid: c = m_fill.solid.colour; break;
    case eSDBrushTypeLinearGradient: c = m_fill.gradient.first; break;
    case eSDBrushTypeHatch: c = m_fill.hatch.fore; break;
    default: break;
    }
    return Color(uint8_t(m_alpha), c.GetR(), c.GetG(), c.GetB());
}

void CoAnnotationShape::SetLegacyFillColor(unsigned long colour)
{
    const uint32_t value = uint32_t(colour);
    if (value == NO_COLOUR) {
        m_fill.SetActiveBrushType(eSDBrushTypeTransparent);
        return;
    }
    if (m_fill.GetActiveBrushType() != eSDBrushTypeSolid || m_fill.solid.colour.ToCOLORREF() != value)
        m_fill.ResetID();
    m_fill.SetActiveBrushType(eSDBrushTypeSolid);
    const Color c = Color::FromCOLORREF(value);
    m_fill.solid.colour = Color(uint8_t(m_alpha), c.GetR(), c.GetG(), c.GetB());
}

bool CoAnnotationShape::IsFilled() const
{
    const int kind = m_fill.GetActiveBrushType();
    return GetLegacyFillCOLORREF() != NO_COLOUR || kind == eSDBrushTypeTexture ||
           kind == eSDBrushTypeLinearGradient || kind == eSDBrushTypeHatch;
}

bool CoAnnotationShape::HasPatternFill() const
{
    const int kind = m_fill.GetActiveBrushType();
    return kind == eSDBrushTypeTexture || kind == eSDBrushTypeHatch;
}

// Points.

PointF CoAnnotationShape::GetUnrotatedPolygonPoint(unsigned polygon, unsigned index) const
{
    const PointF p = m_polygons.at(polygon)->points[index];
    const float bw = m_nativeBounds.GetWidth(), bh = m_nativeBounds.GetHeight();
    const float dx = p.X - m_nativeBounds.GetMinX(), dy = p.Y - m_nativeBounds.GetMinY();
    return PointF(m_rawRect.X + (bw != 0 ? dx * m_rawRect.Width / bw : dx),
                  m_rawRect.Y + (bh != 0 ? dy * m_rawRect.Height / bh : dy));
}

PointF CoAnnotationShape::GetPoint(unsigned polygon, unsigned index, bool transform, bool native) const
{
    PointF p = native ? m_polygons.at(polygon)->points[index] : GetUnrotatedPolygonPoint(polygon, index);
    if (transform) {
        MirrorPointIfNeeded(p);
        Transform2DCoordinate(p);
    }
    return p;
}

void CoAnnotationShape::MappedPoints(unsigned polygon, CAtlArray<PointF>& out) const
{
    out.RemoveAll();
    const unsigned n = m_polygons.at(polygon)->points.GetCount();
    for (unsigned i = 0; i < n; ++i)
        out.Add(GetUnrotatedPolygonPoint(polygon, i));
}

HRESULT CoAnnotationShape::GetAnnotationAsVectorList(bool transform, CAtlArray<tagPenPointF>& list, bool native)
{
    // Polygons read before an ellipse or arc element stay, but are not its outline.
    if (m_kind != KIND_PATH)
        return S_OK;
    for (unsigned k = 0; k < m_polygons.size(); ++k)
        for (unsigned i = 0; i < m_polygons[k]->points.GetCount(); ++i) {
            const PointF p = GetPoint(k, i, transform, native);
            tagPenPointF q;
            q.x = p.X, q.y = p.Y;
            list.Add(q);
        }
    return S_OK;
}

void CoAnnotationShape::CheckAndSetClockwisePolygonPoints(CAtlArray<PointF>& points)
{
    if (points.IsEmpty() || CZentaGeometry::IsPolygonClockwise(&points))
        return;
    for (unsigned i = 0, j = points.GetCount() - 1; i < j; ++i, --j)
        std::swap(points[i], points[j]);
}

HRESULT CoAnnotationShape::ParsePolyPolygon(const char* text)
{
    if (!text || CXMLAnnotationHelper::CountPathPoints(text, kMaxPointsPerStroke) > kMaxPointsPerStroke)
        return E_INVALIDARG;
    // Pieces between single blanks, taken in pairs: a command letter with x, then y. An "M" starts
    // a polygon; each polygon's points are gathered first, so that its array is sized once.
    const char* const last = text + std::strlen(text);
    const auto piece = [last](const char*& at) {
        const char* start = at;
        const char* blank = static_cast<const char*>(std::memchr(at, ' ', size_t(last - at)));
        at = blank ? blank + 1 : nullptr;
        return std::make_pair(start, blank ? blank : last);
    };
    const size_t first = m_polygons.size();
    std::vector<PointF> gathered;
    const auto close = [&] {
        if (m_polygons.size() == first)
            return true;
        CAtlArray<PointF>& points = m_polygons.back()->points;
        if (!points.SetCount(unsigned(gathered.size())))
            return false;
        if (!gathered.empty())
            std::copy(gathered.begin(), gathered.end(), &points[0]);
        gathered.clear();
        return true;
    };
    for (const char* at = text; at;) {
        const auto command = piece(at);
        if (!at)
            break;
        const auto y = piece(at);
        if (command.second > command.first && *command.first == 'M') {
            if (!close())
                return E_FAIL;
            m_polygons.emplace_back(new CMyPolygon);
        }
        if (m_polygons.size() == first)
            return E_INVALIDARG;
        PointF p;
        if (!ReadPageNumber(std::min(command.first + 1, command.second), command.second, p.X) ||
            !ReadPageNumber(y.first, y.second, p.Y))
            return E_REFUSED_NUMBER;
        gathered.push_back(p);
    }
    if (!close())
        return E_FAIL;
    for (size_t k = first; k < m_polygons.size(); ++k) {
        m_polygons[k]->RemoveDuplicates();
        CheckAndSetClockwisePolygonPoints(m_polygons[k]->points);
    }
    return m_polygons.size() > first ? S_OK : E_INVALIDARG;
}

// Document.

void CoAnnotationShape::ReadFill(TiXmlElement* e)
{
    if (e->Attribute("fill")) {
        unsigned long colour = NO_COLOUR;
        CXMLElementReader::GetColorAttributeFromNode(e, "fill", &colour);
        if (uint32_t(colour) == NO_COLOUR) {
            m_fill.SetActiveBrushType(eSDBrushTypeTransparent);
            m_fill.solid.colour = Color(NO_COLOUR);
            m_alpha = 255;
        } else {
            m_fill.SetActiveBrushType(eSDBrushTypeSolid);
            m_fill.solid.colour = Color::FromCOLORREF(uint32_t(colour));
        }
        const char* id = e->Attribute("st_id");
        const long n = id ? std::strtol(id, nullptr, 10) : 0;
        if (n >= 1) {
            m_fill.SetID(int(n));
            SDBrushHelper::m_IDCounter = std::max(SDBrushHelper::m_IDCounter, int(n));
        } else {
            m_fill.SetID(SDBrushHelper::GetNextAvailableID(false));
        }
        return;
    }
    const char* style = e->Attribute("style");
    if (style) {
        const CAtlString id = SDBrushHelper::GetSVGFillStyleID(CAtlString(style));
        SDBrushConfigure found;
        if (!id.IsEmpty() && SDBrushHelper::QueryBrush(id, found)) {
            m_fill = found;
            return;
        }
        m_fill.SetActiveBrushType(eSDBrushTypeSolid);
        m_fill.solid.colour = Color(NO_COLOUR);
    } else {
        m_fill.SetActiveBrushType(eSDBrushTypeTransparent);
        m_fill.solid.colour = Color(NO_COLOUR);
    }
    m_fill.SetID(SDBrushHelper::GetNextAvailableID(false));
}

HRESULT CoAnnotationShape::ReadFigure(TiXmlElement* e)
{
    const CAtlStringA name(e->Value());
    float v[6];
    HRESULT hr = S_OK;
    if (name == "rect") {
        if (FAILED(hr = ReadFloats(e, {"x", "y", "width", "height"}, v)))
            return hr;
        const float w = v[2] > 0 ? v[2] : 1, h = v[3] > 0 ? v[3] : 1;
        m_kind = KIND_PATH;
        m_polygons.emplace_back(new CMyPolygon);
        CAtlArray<PointF>& p = m_polygons.back()->points;
        p.Add(PointF(v[0], v[1]));
        p.Add(PointF(v[0] + w, v[1]));
        p.Add(PointF(v[0] + w, v[1] + h));
        p.Add(PointF(v[0], v[1] + h));
        m_nativeBounds.Empty();
        m_nativeBounds.AddPoints(p);
        return put_RawPosition(v[0], v[1], v[0] + w, v[1] + h);
    }
    if (name == "ellipse") {
        if (FAILED(hr = ReadFloats(e, {"cx", "cy", "rx", "ry"}, v)))
            return hr;
        m_kind = KIND_ELLIPSE;
        return put_RawPosition(v[0] - v[2], v[1] - v[3], v[0] + v[2], v[1] + v[3]);
    }
    if (name == "polygon") {
        std::unique_ptr<CMyPolygon> polygon(new CMyPolygon);
        if (FAILED(hr = CXMLAnnotationHelper::GetPointsAttributeFromNode(e, polygon->points)))
            return hr;
        CheckAndSetClockwisePolygonPoints(polygon->points);
        polygon->RemoveDuplicates();
        m_kind = KIND_PATH;
        m_nativeBounds.Empty();
        m_nativeBounds.AddPoints(polygon->points);
        m_polygons.push_back(std::move(polygon));
        return put_RawPosition(m_nativeBounds.GetRectF());
    }
    if (name == "arc") {
        if (FAILED(hr = ReadFloats(e, {"pointx", "pointy", "width", "height", "start-angle", "sweep-angle"}, v)))
            return hr;
        m_kind = KIND_ARC;
        m_startAngle = v[4];
        m_sweepAngle = v[5];
        return put_RawPosition(v[0], v[1], v[0] + v[2], v[1] + v[3] / 2);
    }
    if (name == "path") {
        if (FAILED(hr = ParsePolyPolygon(e->Attribute("d"))))
            return hr;
        m_kind = KIND_PATH;
        m_nativeBounds.Empty();
        for (const auto& polygon : m_polygons)
            m_nativeBounds.AddPoints(polygon->points);
        return put_RawPosition(m_nativeBounds.GetRectF());
    }
    return put_RawPosition(0, 0, 0, 0);
}

HRESULT CoAnnotationShape::LoadFromXML(TiXmlElement* e)
{
    if (!e || !e->Value())
        return E_INVALIDARG;
    // Of the line-based reader's failures only a missing stroke width is overlooked.
    const HRESULT lines = CAnnotationLinebased::LoadFromXML(e);
    if (FAILED(lines) && e->Attribute("stroke-width"))
        return lines;
    ReadFill(e);
    const char* picture = e->Attribute("PicFill");
    m_pictureFillRegion = picture && std::strtol(picture, nullptr, 10) != 0;
    if (m_colour == 0xFFFFFFFE) {
        m_lineWidth = 0;
        m_colour = GetLegacyFillCOLORREF();
    }
    HRESULT hr = ReadFigure(e);
    if (FAILED(hr))
        return hr;
    m_fill.alpha = BYTE(m_alpha);
    return S_OK;
}

RectF CoAnnotationShape::GetWrittenRawRect() const
{
    const RectF& b = m_rawRect;
    // As put_RawPosition (left, top, right, bottom) makes it.
    auto box = [](float left, float top, float right, float bottom) {
        return RectF(left, top, right - left, bottom - top);
    };
    switch (m_kind) {
    case KIND_ELLIPSE: {
        const float cx = WrittenFloat(b.X + b.Width / 2, 2), cy = WrittenFloat(b.Y + b.Height / 2, 2);
        const float rx = WrittenFloat(b.Width / 2, 2), ry = WrittenFloat(b.Height / 2, 2);
        return box(cx - rx, cy - ry, cx + rx, cy + ry);
    }
    case KIND_ARC: {
        const float x = WrittenFloat(b.X, 2), y = WrittenFloat(b.Y, 2);
        return box(x, y, x + WrittenFloat(b.Width, 2), y + WrittenFloat(2 * b.Height, 2) / 2);
    }
    default: {
        CPointBounds bounds;
        for (unsigned k = 0; k < m_polygons.size(); ++k)
            for (unsigned i = 0; i < m_polygons[k]->points.GetCount(); ++i) {
                const PointF p = GetUnrotatedPolygonPoint(k, i);
                bounds.AddPoint(WrittenFloat(p.X, 2), WrittenFloat(p.Y, 2));
            }
        if (bounds.IsEmpty())
            return b;
        const RectF r = bounds.GetRectF();
        return box(r.X, r.Y, r.GetRight(), r.GetBottom());
    }
    }
}

void CoAnnotationShape::WriteFigure(IZENTAXMLWriter* w)
{
    const RectF& b = m_rawRect;
    switch (m_kind) {
    case KIND_ELLIPSE:
        w->WriteFloatAttribute("cx", b.X + b.Width / 2);
        w->WriteFloatAttribute("cy", b.Y + b.Height / 2);
        w->WriteFloatAttribute("rx", b.Width / 2);
        w->WriteFloatAttribute("ry", b.Height / 2);
        break;
    case KIND_ARC:
        w->WriteFloatAttribute("pointx", b.X);
        w->WriteFloatAttribute("pointy", b.Y);
        w->WriteFloatAttribute("width", b.Width);
        w->WriteFloatAttribute("height", 2 * b.Height);
        w->WriteFloatAttribute("start-angle", m_startAngle);
        w->WriteFloatAttribute("sweep-angle", m_sweepAngle);
        break;
    default: {
        w->WriteTextAttribute("fill-rule", "evenodd");
        CAtlStringA d;
        for (unsigned k = 0; k < m_polygons.size(); ++k)
            for (unsigned i = 0; i < m_polygons[k]->points.GetCount(); ++i) {
                const PointF p = GetUnrotatedPolygonPoint(k, i);
                d += i == 0 ? 'M' : 'L';
                AppendFixedNumber(d, p.X, 2);
                d += ' ';
                AppendFixedNumber(d, p.Y, 2);
                d += ' ';
            }
        d += "z";
        w->WriteTextAttribute("d", d);
        break;
    }
    }
}

void CoAnnotationShape::WriteFill(IZENTAXMLWriter* w)
{
    const int kind = m_fill.GetActiveBrushType();
    if (kind == eSDBrushTypeSolid || kind == eSDBrushTypeTransparent) {
        const unsigned long legacy = kind == eSDBrushTypeSolid ? GetLegacyFillCOLORREF() : NO_COLOUR;
        if (legacy != NO_COLOUR)
            w->WriteColorAttribute("fill", legacy);
        else
            w->WriteTextAttribute("fill", "none");
        CAtlStringA id;
        id.Format("%u", unsigned(m_fill.GetID()));
        w->WriteTextAttribute("st_id", id);
        return;
    }
    CAtlStringA style;
    style.Format("fill:url(#%s)", m_fill.GetAlias().GetString());
    w->WriteTextAttribute("style", style);
}

HRESULT CoAnnotationShape::SaveToXML(XSAVE mode, IZENTAXMLWriter* w, long page)
{
    if (!w)
        return E_POINTER;
    if (NeedsLegacySave(mode))
        return SaveLegacyAnnotation(w);
    const int kind = m_fill.GetActiveBrushType();
    if ((kind == eSDBrushTypeTexture || kind == eSDBrushTypeLinearGradient || kind == eSDBrushTypeHatch) &&
        !SDBrushHelper::IsBrushSaved(m_fill.GetID())) {
        m_fill.GenerateSVG(w);
        SDBrushHelper::AddSavedBrush(m_fill.GetID());
    }
    HRESULT hr = WriteStartLinkTagIfNeeded(mode, w, page);
    if (FAILED(hr))
        return hr;
    static const char* const names[] = {"ellipse", "path", "arc"};
    const char* name = names[m_kind >= KIND_ELLIPSE && m_kind <= KIND_ARC ? m_kind : KIND_PATH];
    w->startElement(name);
    WriteFigure(w);
    if (m_storeHatchedOnSave)
        m_pictureFillRegion = m_hatched;
    if (m_pictureFillRegion)
        w->WriteLongAttribute("PicFill", 1);
    WriteFill(w);
    AddAttributes(mode, w);
    w->endElement(name);
    return WriteEndLinkTagIfNeeded(mode, w, page);
}

// Properties.

HRESULT CoAnnotationShape::PutProperty(const CAnnProp& p)
{
    switch (p.m_id) {
    case 1: SetLegacyFillColor(static_cast<const CColorProp&>(p).m_value); break;
    case 3: {
        HRESULT hr = CAnnotationLinebased::PutProperty(p);
        m_fill.alpha = BYTE(m_alpha);
        return hr;
    }
    case 35: m_pictureFillRegion = static_cast<const CBoolProp&>(p).m_value; break;
    case 52: m_picked = static_cast<const CBoolProp&>(p).m_value; break;
    case 53: m_hatched = true; break;
    case 54: m_hatched = m_pictureFillRegion; break;
    case 55: m_hatched = GetLegacyFillCOLORREF() == static_cast<const CColorProp&>(p).m_value; break;
    case 56: m_hatched = m_picked; break;
    case 58: m_storeHatchedOnSave = true; break;
    case 79: {
        const SDBrushConfigure& given = static_cast<const CBrushProperties&>(p).m_setting;
        bool same = false;
        if (!m_fill.IsSameSettingWithID(given, same)) {
            const int id = m_fill.GetID();
            m_fill = given;
            m_fill.SetID(id);
        } else if (!same) {
            m_fill = given;
            m_fill.ResetID();
        }
        if (m_fill.alpha != BYTE(m_alpha))
            m_fill.alpha = BYTE(m_alpha);
        break;
    }
    default: return CAnnotationLinebased::PutProperty(p);
    }
    return S_OK;
}

HRESULT CoAnnotationShape::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    switch (p->m_id) {
    case 1: {
        const int kind = m_fill.GetActiveBrushType();
        if (kind != eSDBrushTypeSolid && kind != eSDBrushTypeTransparent)
            return E_NOTIMPL;
        static_cast<CColorProp*>(p)->m_value = GetLegacyFillCOLORREF();
        break;
    }
    case 3:
        m_alpha = m_fill.alpha;
        return CAnnotationLinebased::GetProperty(p);
    case 19:
    case 20: return E_NOTIMPL;
    case 35: static_cast<CBoolProp*>(p)->m_value = m_pictureFillRegion; break;
    case 49: static_cast<CLongProp*>(p)->m_value = m_kind; break;
    case 52: static_cast<CBoolProp*>(p)->m_value = m_picked; break;
    case 79: static_cast<CBrushProperties*>(p)->m_setting = m_fill; break;
    case 80:
        if (m_fill.GetActiveBrushType() != eSDBrushTypeTexture)
            return E_NOTIMPL;
        static_cast<CStringProp*>(p)->m_value = m_fill.texture.GetPathToTempFile().GetFilePathString();
        break;
    default: return CAnnotationLinebased::GetProperty(p);
    }
    return S_OK;
}

// Interactive creation.

void CoAnnotationShape::CreateSecondPointBasedOnContraint(float x, float y)
{
    if (!m_constrained) {
        m_endPoint = PointF(x, y);
        return;
    }
    const float side = std::fabs(m_startPoint.X - x);
    m_endPoint = PointF(x, y > m_startPoint.Y ? m_startPoint.Y + side : m_startPoint.Y - side);
}

HRESULT CoAnnotationShape::OnCreateButtonDown(const SDGraphicsContextPtr&, float x, float y, unsigned int, float)
{
    m_startPoint = PointF(x, y);
    m_endPoint = PointF(x + 1, y + 1);
    m_rawRect = RectF(x, y, 1, 1);
    m_createTick = CurrentTick();
    return S_OK;
}

HRESULT CoAnnotationShape::OnCreateMouseMove(const SDGraphicsContextPtr&, float x, float y, unsigned int keys,
                                             float, tagRECT* invalid)
{
    if (!invalid)
        return E_INVALIDARG;
    const float left = std::min({m_startPoint.X, m_endPoint.X, x});
    const float top = std::min({m_startPoint.Y, m_endPoint.Y, y});
    const float right = std::max({m_startPoint.X, m_endPoint.X, x});
    const float bottom = std::max({m_startPoint.Y, m_endPoint.Y, y});
    *invalid = tagRECT{LONG(left), LONG(top), LONG(right), LONG(bottom)};
    const long grow = (m_kind == KIND_PATH || m_dashStyle != eSDDashStyleSolid) ? 5 * m_lineWidth : m_lineWidth + 4;
    InflateRect(invalid, int(grow), int(grow));
    m_constrained = (keys & 4) != 0;
    CreateSecondPointBasedOnContraint(x, y);
    m_rawRect = RectF(std::min(m_startPoint.X, m_endPoint.X), std::min(m_startPoint.Y, m_endPoint.Y),
                      std::fabs(m_endPoint.X - m_startPoint.X), std::fabs(m_endPoint.Y - m_startPoint.Y));
    return S_OK;
}

HRESULT CoAnnotationShape::OnCreateButtonUp(const SDGraphicsContextPtr&, float x, float y, float)
{
    CreateSecondPointBasedOnContraint(x, y);
    return StampAnnotationOrUpdateBoundingRect(m_startPoint, m_endPoint, SHAPE_STAMP_SIZE);
}

// Selection geometry.

void CoAnnotationShape::AdjustBoundingRectToSelectionRect(RectF& r, float)
{
    const float d = float(m_lineWidth) / 2 + m_selectionMargin;
    r.Inflate(d, d);
}

void CoAnnotationShape::AdjustSelectionRectToBoundingRect(RectF& r, float)
{
    const float d = float(m_lineWidth) / 2 + m_selectionMargin;
    r.Inflate(-d, -d);
}

void CoAnnotationShape::PrepareBrush()
{
    if (m_fill.GetActiveBrushType() == eSDBrushTypeLinearGradient)
        m_fill.SetBoundingBox(m_rawRect);
    else if (m_fill.GetActiveBrushType() == eSDBrushTypeTexture && !m_fill.texture.picture)
        m_fill.texture.Flush();
}
