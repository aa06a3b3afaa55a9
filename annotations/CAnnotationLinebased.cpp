#include "CAnnotationLinebased.h"

#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

#include "CAnnProp.h"
#include "CXMLAnnotationHelper.h"
#include "DocumentNumbers.h"
#include "IZENTAXMLWriter.h"
#include "SDCustomLineCap.h"

namespace {
const eSDLineCap NO_MARKER = static_cast<eSDLineCap>(16);

// Square, circle, diamond, arrows at the start, arrows at the end.
int gMarkerCounters[5];

boost::shared_ptr<SDCustomLineCap> MakeCap(eSDLineCap cap)
{
    return boost::shared_ptr<SDCustomLineCap>(CreateLineCap(cap));
}
}  // namespace

CAnnotationLinebased::CAnnotationLinebased(ITempFileManager* manager)
    : CAnnotationBase(manager), m_startCap(NO_MARKER), m_endCap(NO_MARKER)
{
}

CAnnotationLinebased::~CAnnotationLinebased() = default;

HRESULT CAnnotationLinebased::PutProperty(const CAnnProp& p)
{
    switch (p.m_id) {
    case 2: m_lineWidth = static_cast<const CLongProp&>(p).m_value; break;
    case 19:
        m_startCap = static_cast<const CLineCapProp&>(p).m_value;
        m_startCapShape = MakeCap(m_startCap);
        break;
    case 20:
        m_endCap = static_cast<const CLineCapProp&>(p).m_value;
        m_endCapShape = MakeCap(m_endCap);
        break;
    case 21: m_dashStyle = static_cast<const CDashStyleProp&>(p).m_value; break;
    case 89: m_glintPen = static_cast<const CBoolProp&>(p).m_value; break;
    case 90: m_shapeRecognition = static_cast<const CBoolProp&>(p).m_value; break;
    default: return CAnnotationBase::PutProperty(p);
    }
    return S_OK;
}

HRESULT CAnnotationLinebased::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    switch (p->m_id) {
    case 2: static_cast<CLongProp*>(p)->m_value = m_lineWidth; break;
    case 19: static_cast<CLineCapProp*>(p)->m_value = m_startCap; break;
    case 20: static_cast<CLineCapProp*>(p)->m_value = m_endCap; break;
    case 21: static_cast<CDashStyleProp*>(p)->m_value = m_dashStyle; break;
    case 89: static_cast<CBoolProp*>(p)->m_value = m_glintPen; break;
    case 90: static_cast<CBoolProp*>(p)->m_value = m_shapeRecognition; break;
    default: return CAnnotationBase::GetProperty(p);
    }
    return S_OK;
}

HRESULT CAnnotationLinebased::LoadFromISF(long*, int, long colour, float width, long transparency)
{
    m_lineWidth = long(width / 30);
    m_colour = static_cast<unsigned long>(colour);
    m_alpha = 255 - transparency;
    return S_OK;
}

void CAnnotationLinebased::AddAttributes(XSAVE mode, IZENTAXMLWriter* w)
{
    w->WriteColorAttribute("stroke", m_colour);
    w->WriteLongAttribute("stroke-width", m_lineWidth);
    if (m_fixedRatio)
        w->WriteLongAttribute("fixedratio", 1);
    if (m_dashStyle != eSDDashStyleSolid)
        CXMLAnnotationHelper::WriteDashStyleAttribute(w, "stroke-dasharray", m_dashStyle, int(m_lineWidth));
    if (m_startCap != NO_MARKER)
        WriteMarkerAttribute(w, "marker-start", m_startCap, m_startMarkerId);
    if (m_endCap != NO_MARKER)
        WriteMarkerAttribute(w, "marker-end", m_endCap, m_endMarkerId);
    if (m_glintPen)
        w->WriteLongAttribute("glintpen", 1);
    if (m_shapeRecognition)
        w->WriteLongAttribute("shaperecognition", 1);
    CAnnotationBase::AddAttributes(mode, w);
}

namespace {
// "#rrggbb" into 0x00BBGGRR; "none" into 0xFFFFFFFF.
bool ReadColour(const char* text, unsigned long& colour)
{
    if (!std::strcmp(text, "none")) {
        colour = 0xFFFFFFFF;
        return true;
    }
    if (text[0] != '#' || std::strlen(text) != 7)
        return false;
    unsigned long rgb = std::strtoul(text + 1, nullptr, 16);
    colour = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    return true;
}
}  // namespace

HRESULT CAnnotationLinebased::LoadFromXML(TiXmlElement* e)
{
    if (!e)
        return E_INVALIDARG;
    const char* width = e->Attribute("stroke-width");
    if (!width)
        return E_INVALIDARG;
    m_lineWidth = ClampToPage(std::strtol(width, nullptr, 10));
    if (const char* stroke = e->Attribute("stroke"))
        ReadColour(stroke, m_colour);
    if (const char* fixed = e->Attribute("fixedratio"))
        m_fixedRatio = std::strtol(fixed, nullptr, 10) != 0;
    CXMLAnnotationHelper::GetDashStyleAttributeFromElement(e, "stroke-dasharray", &m_dashStyle);
    if (CXMLAnnotationHelper::GetLineCapFromNode(e, "marker-start", &m_startCap) == S_OK)
        m_startCapShape = MakeCap(m_startCap);
    if (CXMLAnnotationHelper::GetLineCapFromNode(e, "marker-end", &m_endCap) == S_OK)
        m_endCapShape = MakeCap(m_endCap);
    if (const char* glint = e->Attribute("glintpen"))
        m_glintPen = std::strtol(glint, nullptr, 10) != 0;
    if (const char* recognition = e->Attribute("shaperecognition"))
        m_shapeRecognition = std::strtol(recognition, nullptr, 10) != 0;
    return CAnnotationBase::LoadFromXML(e);
}

bool CAnnotationLinebased::SkipsRedraw(const RectF& clip, bool emphasis)
{
    if (emphasis)
        return false;
    tagRECT r{int(clip.X), int(clip.Y), int(clip.X + clip.Width), int(clip.Y + clip.Height)};
    return HitTestAnnotationAgainstRedrawRect(r) == HT_NOTHING;
}

Color CAnnotationLinebased::StrokeColor(long alpha) const
{
    return Color(uint8_t(alpha), uint8_t(m_colour & 0xFF), uint8_t(m_colour >> 8 & 0xFF),
                 uint8_t(m_colour >> 16 & 0xFF));
}

HRESULT CAnnotationLinebased::WriteMarkersIfNeeded(XSAVE mode, IZENTAXMLWriter* w)
{
    if (mode != XSAVE_EXPORT)
        return S_OK;
    if (!m_startMarkerId.IsEmpty() && m_startCap != NO_MARKER)
        WriteMarkerElement(w, m_startMarkerId, m_startCap, m_colour);
    if (!m_endMarkerId.IsEmpty() && m_endCap != NO_MARKER)
        WriteMarkerElement(w, m_endMarkerId, m_endCap, m_colour);
    return S_OK;
}

int MarkerCounter(const char* attribute, eSDLineCap kind)
{
    int index = -1;
    if (kind >= eSDLineCapSquareAnchor && kind <= eSDLineCapDiamondAnchor)
        index = kind - eSDLineCapSquareAnchor;
    else if (kind == eSDLineCapArrowAnchor && !std::strcmp(attribute, "marker-start"))
        index = 3;
    else if (kind == eSDLineCapArrowAnchor && !std::strcmp(attribute, "marker-end"))
        index = 4;
    return index < 0 ? 0 : gMarkerCounters[index]++;
}

void WriteMarkerAttribute(IZENTAXMLWriter* w, const char* attribute, eSDLineCap kind, CAtlStringA& id)
{
    const char* name = nullptr;
    switch (kind) {
    case eSDLineCapSquareAnchor: name = "Square"; break;
    case eSDLineCapRoundAnchor: name = "Circle"; break;
    case eSDLineCapDiamondAnchor: name = "Diamond"; break;
    case eSDLineCapArrowAnchor:
        if (!std::strcmp(attribute, "marker-start"))
            name = "ArrowStart";
        else if (!std::strcmp(attribute, "marker-end"))
            name = "ArrowEnd";
        break;
    default: break;
    }
    if (name)
        id.Format("%s%d", name, MarkerCounter(attribute, kind));
    CAtlStringA reference;
    reference.Format("url(#%s)", id.GetString());
    w->WriteTextAttribute(attribute, reference);
}

bool WriteMarkerElement(IZENTAXMLWriter* w, const char* id, eSDLineCap kind, unsigned long colour)
{
    if (kind < eSDLineCapSquareAnchor || kind > eSDLineCapArrowAnchor)
        return true;
    w->startElement("marker");
    w->WriteTextAttribute("id", id);
    const bool diamond = kind == eSDLineCapDiamondAnchor;
    if (diamond) {
        w->WriteFloatAttribute("refX", 2.5f);
        w->WriteFloatAttribute("refY", 2.5f);
    } else {
        w->WriteLongAttribute("refX", 2);
        w->WriteLongAttribute("refY", 2);
    }
    w->WriteLongAttribute("markerWidth", diamond ? 5 : 4);
    w->WriteLongAttribute("markerHeight", diamond ? 5 : 4);
    w->WriteTextAttribute("markerUnits", "strokeWidth");
    w->WriteTextAttribute("orient", "auto");
    const char* shape = kind == eSDLineCapRoundAnchor ? "ellipse" : "path";
    w->startElement(shape);
    if (kind == eSDLineCapSquareAnchor)
        w->WriteTextAttribute("d", "M 0 0 L 4 0 L 4 4 L 0 4 z");
    else if (kind == eSDLineCapRoundAnchor) {
        w->WriteLongAttribute("cx", 2);
        w->WriteLongAttribute("cy", 2);
        w->WriteLongAttribute("rx", 2);
        w->WriteLongAttribute("ry", 2);
    } else if (diamond)
        w->WriteTextAttribute("d", "M 2.5 0 L 5.0 2.5 L 2.5 5.0 L 0 2.5 z");
    else {
        const bool forward = std::strlen(id) >= 8 && CAtlStringA(id + 5, 3).CompareNoCase("End") == 0;
        w->WriteTextAttribute("d", forward ? "M 0 0 L 4 2 L 0 4 z" : "M 4 0 L 0 2 L 4 4 z");
    }
    w->WriteColorAttribute("fill", colour);
    w->endElement(shape);
    w->endElement("marker");
    return false;
}
