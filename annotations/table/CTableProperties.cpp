#include "CTableProperties.h"

#include <cmath>
#include <tinyxml.h>

#include "CAtlStringA.h"
#include "CXMLAnnotationHelper.h"
#include "CXMLElementReader.h"
#include "IZENTAXMLWriter.h"
#include "NumberText.h"
#include "SDBrushHelper.h"

namespace {
const unsigned long RGB_NONE = 0xFFFFFFFFul;
const float POINTS_PER_PIXEL_CELL = 72.0f / 96.0f;
const float PIXELS_PER_POINT_CELL = 96.0f / 72.0f;

// 0x00BBGGRR to 0xAARRGGBB with the alpha.
uint32_t ArgbFromRgb(unsigned long rgb, unsigned char alpha)
{
    const uint32_t r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    return (uint32_t(alpha) << 24) | (r << 16) | (g << 8) | b;
}

// 0xAARRGGBB to 0x00BBGGRR, alpha dropped.
unsigned long RgbFromArgb(uint32_t argb)
{
    const unsigned long r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r | (g << 8) | (b << 16);
}

bool IsDefinitionFill(int kind)
{
    return kind == eSDBrushTypeTexture || kind == eSDBrushTypeLinearGradient || kind == eSDBrushTypeHatch;
}

bool IsWhite(const SDBrushConfigure& fill)
{
    return (fill.solid.colour.GetValue() & 0x00FFFFFFu) == 0x00FFFFFFu;
}

// The opacity byte of "opacity": value x 255 truncated, low 8 bits; 255 for an unusable number.
unsigned char OpacityByte(float value)
{
    const double scaled = static_cast<double>(value) * 255.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e15)
        return 255;
    return static_cast<unsigned char>(static_cast<long long>(scaled) & 0xFF);
}

bool AttributeEqualsNoCase(TiXmlElement* e, const char* name, const char* value)
{
    const char* text = e->Attribute(name);
    return text && CAtlStringA(text).CompareNoCase(value) == 0;
}
}  // namespace

// ---- line record

CBasicLineProperty::CBasicLineProperty() = default;

CBasicLineProperty::CBasicLineProperty(const CBasicLineProperty& other)
    : m_nLineThickness(other.m_nLineThickness), m_DashStyle(other.m_DashStyle), m_LineCap(other.m_LineCap),
      m_Color(other.m_Color)
{
    CheckLineCap();
}

CBasicLineProperty& CBasicLineProperty::operator=(const CBasicLineProperty& other)
{
    m_nLineThickness = other.m_nLineThickness;
    m_DashStyle = other.m_DashStyle;
    m_LineCap = other.m_LineCap;
    m_Color = other.m_Color;
    CheckLineCap();
    return *this;
}

void CBasicLineProperty::SetLineCap(eSDLineCap cap)
{
    m_LineCap = cap;
    CheckLineCap();
}

void CBasicLineProperty::CheckLineCap()
{
    m_pStartCap.reset(CreateLineCap(m_LineCap));
    m_pEndCap.reset(CreateLineCap(m_LineCap));
}

bool CBasicLineProperty::operator==(const CBasicLineProperty& other) const
{
    return m_nLineThickness == other.m_nLineThickness && m_DashStyle == other.m_DashStyle &&
           m_LineCap == other.m_LineCap && m_Color == other.m_Color;
}

int CBasicLineProperty::LoadFromXML(TiXmlElement* element)
{
    if (!element)
        return 0;
    CXMLElementReader::GetColorAttributeFromNode(element, "stroke", &m_Color);
    CXMLElementReader::GetLongAttributeFromNode(element, "stroke-width", &m_nLineThickness);
    if (const char* cap = element->Attribute("stroke-linecap"))
        m_LineCap = CAtlStringA(cap) == "butt" ? TABLE_LINE_CAP_NONE : eSDLineCapRound;
    CXMLAnnotationHelper::GetDashStyleAttributeFromElement(element, "stroke-dasharray", &m_DashStyle);
    return 0;
}

int CBasicLineProperty::SavePropertyToXML(IZENTAXMLWriter* writer) const
{
    if (!writer)
        return 0;
    writer->WriteColorAttribute("stroke", m_Color);
    writer->WriteLongAttribute("stroke-width", m_nLineThickness);
    const bool dashed = m_DashStyle != eSDDashStyleSolid;
    writer->WriteTextAttribute("stroke-linecap", dashed ? "round" : "butt");
    if (dashed)
        CXMLAnnotationHelper::WriteDashStyleAttribute(writer, "stroke-dasharray", m_DashStyle,
                                                      static_cast<int>(m_nLineThickness));
    return 0;
}

// ---- cell record

const CFontInfo& CBasicCellProperty::DefaultFont()
{
    static const CFontInfo font(L"Times New Roman", 2, 20.0f, false, false, false, 0);
    return font;
}

CBasicCellProperty::CBasicCellProperty() : m_Font(DefaultFont())
{
    m_BkBrush.SetActiveBrushType(eSDBrushTypeSolid);
    m_BkBrush.solid.colour = Color(0xFFFFFFFFu);
    m_BkBrush.alpha = 255;
    m_BkBrush.ResetID();
}

CBasicCellProperty::CBasicCellProperty(const CFontInfo& font, const SDBrushConfigure& fill)
    : m_Font(font), m_BkBrush(fill)
{
}

CBasicCellProperty::CBasicCellProperty(const CBasicCellProperty& other)
    : m_Font(other.m_Font), m_BkBrush(other.m_BkBrush)
{
}

CBasicCellProperty::~CBasicCellProperty() = default;

void CBasicCellProperty::SetBkBrush(const SDBrushConfigure& fill)
{
    if (&fill != &m_BkBrush)
        m_BkBrush = fill;
}

void CBasicCellProperty::QueryBrushProperty(const SDBrushConfigure** out) const
{
    if (out)
        *out = &m_BkBrush;
}

void CBasicCellProperty::SetSolidFillBackground(unsigned long rgb)
{
    if (m_BkBrush.GetActiveBrushType() != eSDBrushTypeSolid ||
        RgbFromArgb(m_BkBrush.solid.colour.GetValue()) != (rgb & 0x00FFFFFFul))
        m_BkBrush.ResetID();
    m_BkBrush.SetActiveBrushType(eSDBrushTypeSolid);
    m_BkBrush.solid.colour = Color(ArgbFromRgb(rgb, m_BkBrush.alpha));
}

bool CBasicCellProperty::operator==(const CBasicCellProperty& other) const
{
    return m_Font == other.m_Font && m_BkBrush == other.m_BkBrush;
}

CBasicCellProperty& CBasicCellProperty::operator=(const CBasicCellProperty& other)
{
    if (this != &other) {
        m_Font = other.m_Font;
        m_BkBrush = other.m_BkBrush;
    }
    return *this;
}

void CBasicCellProperty::Set(const CBasicCellProperty& other)
{
    if (this == &other)
        return;
    m_Font = other.m_Font;
    bool sameSettings = false;
    if (!m_BkBrush.IsSameSettingWithID(other.m_BkBrush, sameSettings)) {
        m_BkBrush = other.m_BkBrush;
    } else if (!sameSettings) {
        m_BkBrush = other.m_BkBrush;
        m_BkBrush.ResetID();
    }
}

int CBasicCellProperty::LoadFromXML(TiXmlElement* element)
{
    LoadBrushFromXML(element);
    LoadFontFromXML(element);
    return 0;
}

int CBasicCellProperty::SavePropertyToXML(IZENTAXMLWriter* writer) const
{
    SaveBackroundFillToXML(writer, false);
    SaveFontToXML(writer);
    return 0;
}

int CBasicCellProperty::LoadBrushFromXML(TiXmlElement* element)
{
    if (!element)
        return 0;
    unsigned long colour = 0;
    if (SUCCEEDED(CXMLElementReader::GetColorAttributeFromNode(element, "st_cellfill", &colour))) {
        m_BkBrush.SetActiveBrushType(eSDBrushTypeSolid);
        m_BkBrush.solid.colour = Color(colour == RGB_NONE ? 0xFFFFFFFFu : ArgbFromRgb(colour, 255));
        long id = 0;
        if (FAILED(CXMLElementReader::GetLongAttributeFromNode(element, "st_id", &id)) || id < 1 ||
            id > 0x7FFFFFFFL) {
            m_BkBrush.ResetID();
        } else {
            m_BkBrush.SetID(static_cast<int>(id));
            if (SDBrushHelper::m_IDCounter < id)
                SDBrushHelper::m_IDCounter = static_cast<int>(id);
        }
    } else {
        CAtlString style;
        SDBrushConfigure found;
        bool known = false;
        if (SUCCEEDED(CXMLElementReader::GetTextAttributeFromNodeW(element, "style", style))) {
            const CAtlString id = SDBrushHelper::GetSVGFillStyleID(style);
            known = !id.IsEmpty() && SDBrushHelper::QueryBrush(id, found);
        }
        if (known) {
            m_BkBrush = found;
        } else {
            m_BkBrush.SetActiveBrushType(eSDBrushTypeSolid);
            m_BkBrush.solid.colour = Color(0xFFFFFFFFu);
            m_BkBrush.ResetID();
        }
    }
    float opacity = 0;
    m_BkBrush.alpha = SUCCEEDED(CXMLElementReader::GetFloatAttributeFromNode(element, "opacity", &opacity))
                          ? OpacityByte(opacity)
                          : 255;
    return 0;
}

int CBasicCellProperty::LoadFontFromXML(TiXmlElement* element)
{
    if (!element)
        return 0;
    CXMLElementReader::GetTextAttributeFromNodeW(element, "font-family", m_Font.faceName);
    // The leading number, read in the C locale's form whatever LC_NUMERIC says.
    const char* sizeText = element->Attribute("font-size");
    const float pixels = sizeText ? static_cast<float>(ParseNumber(sizeText)) : 0.0f;
    m_Font.size = adjustFontHeight(pixels * POINTS_PER_PIXEL_CELL);
    float original = 0;
    if (SUCCEEDED(CXMLElementReader::GetFloatAttributeFromNode(element, "supersuboriginalfont", &original))) {
        m_Font.scriptSize = m_Font.size;
        m_Font.size = original * POINTS_PER_PIXEL_CELL;
    }
    float shift = 0;
    CXMLElementReader::GetFloatAttributeFromNode(element, "baseline-shift", &shift);
    if (shift > 0)
        m_Font.superscript = 1;
    if (shift < 0)
        m_Font.subscript = 1;
    m_Font.baselineOffset = -shift;
    m_Font.reservedOffset = 0;
    if (AttributeEqualsNoCase(element, "text-decoration", "underline"))
        m_Font.underline = 1;
    if (AttributeEqualsNoCase(element, "font-weight", "bold"))
        m_Font.bold = 1;
    if (AttributeEqualsNoCase(element, "font-style", "italic"))
        m_Font.italic = 1;
    CXMLElementReader::GetColorAttributeFromNode(element, "fill", &m_Font.color);
    return 0;
}

int CBasicCellProperty::SaveBackroundFillToXML(IZENTAXMLWriter* writer, bool asFill) const
{
    if (!writer)
        return 0;
    const char* colourName = asFill ? "fill" : "st_cellfill";
    CAtlStringA id;
    id.Format("%u", static_cast<unsigned>(m_BkBrush.GetID()));
    const int kind = m_BkBrush.GetActiveBrushType();
    if (IsDefinitionFill(kind)) {
        CAtlStringA style;
        style.Format("fill:url(#%s)", m_BkBrush.GetAlias().GetString());
        writer->WriteTextAttribute("style", style);
    } else {
        const bool none = kind != eSDBrushTypeSolid || IsWhite(m_BkBrush);
        if (none)
            writer->WriteTextAttribute(colourName, "none");
        else
            writer->WriteColorAttribute(colourName, RgbFromArgb(m_BkBrush.solid.colour.GetValue()));
        writer->WriteTextAttribute("st_id", id);
    }
    if (m_BkBrush.alpha != 255)
        writer->WriteFloatAttribute("opacity", m_BkBrush.alpha / 255.0f);
    return 0;
}

int CBasicCellProperty::SaveFontToXML(IZENTAXMLWriter* writer) const
{
    if (!writer)
        return 0;
    writer->WriteTextAttributeW("font-family", m_Font.faceName);
    const bool script = m_Font.superscript || m_Font.subscript;
    if (script) {
        writer->WriteFloatAttribute("supersuboriginalfont", m_Font.size * PIXELS_PER_POINT_CELL);
        writer->WriteFloatAttribute("baseline-shift", -m_Font.baselineOffset);
    }
    writer->WriteFloatAttribute("font-size", (script ? m_Font.scriptSize : m_Font.size) * 1.3333334f);
    if (m_Font.bold)
        writer->WriteTextAttribute("font-weight", "bold");
    if (m_Font.italic)
        writer->WriteTextAttribute("font-style", "italic");
    if (m_Font.underline)
        writer->WriteTextAttribute("text-decoration", "underline");
    writer->WriteColorAttribute("fill", m_Font.color);
    return 0;
}

int CBasicCellProperty::SaveBrushToXML(IZENTAXMLWriter* writer) const
{
    if (!writer || !IsDefinitionFill(m_BkBrush.GetActiveBrushType()) || SDBrushHelper::IsBrushSaved(m_BkBrush.GetID()))
        return 0;
    m_BkBrush.GenerateSVG(writer);
    SDBrushHelper::AddSavedBrush(m_BkBrush.GetID());
    return 0;
}

// ---- table record

bool CBasicTableProperty::operator==(const CBasicTableProperty& other) const
{
    return m_CellProperty == other.m_CellProperty && m_OutLineProperty == other.m_OutLineProperty;
}

void CBasicTableProperty::Set(const CBasicTableProperty& other)
{
    m_CellProperty.Set(other.m_CellProperty);
    m_OutLineProperty = other.m_OutLineProperty;
}

int CBasicTableProperty::LoadFromXML(TiXmlElement* element)
{
    m_OutLineProperty.LoadFromXML(element);
    m_CellProperty.LoadFromXML(element);
    return 0;
}

int CBasicTableProperty::SavePropertyToXML(IZENTAXMLWriter* writer) const
{
    m_OutLineProperty.SavePropertyToXML(writer);
    m_CellProperty.SavePropertyToXML(writer);
    return 0;
}

// ---- property 81

CTableBasicProperties::CTableBasicProperties() : CAnnProp(81) {}

CTableBasicProperties::~CTableBasicProperties() = default;

void CTableBasicProperties::Add(const CBasicCellProperty& property)
{
    m_CellList.emplace_back(property.Clone());
}

CAnnProp* CTableBasicProperties::Clone() const
{
    CTableBasicProperties* copy = new CTableBasicProperties;
    copy->m_DefaultCellProperty = m_DefaultCellProperty;
    for (const std::unique_ptr<CBasicCellProperty>& record : m_CellList)
        copy->Add(*record);
    return copy;
}

bool CTableBasicProperties::IsEqual(const CAnnProp& other) const
{
    if (other.GetID() != 81)
        return false;
    const CTableBasicProperties& o = static_cast<const CTableBasicProperties&>(other);
    if (m_DefaultCellProperty != o.m_DefaultCellProperty || m_CellList.size() != o.m_CellList.size())
        return false;
    for (size_t i = 0; i < m_CellList.size(); ++i)
        if (*m_CellList[i] != *o.m_CellList[i])
            return false;
    return true;
}

void CTableBasicProperties::CopyFrom(const CAnnProp& other)
{
    if (other.GetID() != 81 || &other == this)
        return;
    const CTableBasicProperties& o = static_cast<const CTableBasicProperties&>(other);
    Clear();
    m_DefaultCellProperty = o.m_DefaultCellProperty;
    for (const std::unique_ptr<CBasicCellProperty>& record : o.m_CellList)
        Add(*record);
}

// ---- property 86

CAnnProp* CTableShadeProp::Clone() const
{
    CTableShadeProp* copy = new CTableShadeProp;
    copy->m_ShowFlags = m_ShowFlags;
    return copy;
}

bool CTableShadeProp::IsEqual(const CAnnProp& other) const
{
    return other.GetID() == 86 && static_cast<const CTableShadeProp&>(other).m_ShowFlags == m_ShowFlags;
}

void CTableShadeProp::CopyFrom(const CAnnProp& other)
{
    if (&other == this)
        return;
    m_ShowFlags.clear();
    if (other.GetID() == 86)
        m_ShowFlags = static_cast<const CTableShadeProp&>(other).m_ShowFlags;
}
