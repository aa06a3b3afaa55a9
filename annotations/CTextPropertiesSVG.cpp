// The model's nested tspan elements inside a text element.
#include <tinyxml.h>

#include "CAtlStringA.h"
#include "CTextProperties.h"
#include "CXMLElementReader.h"
#include "DocumentNumbers.h"
#include "PathHelpers.h"
#include "IZENTAXMLWriter.h"

namespace {
const float PIXELS_PER_POINT = 96.0f / 72.0f;
const float POINTS_PER_PIXEL = 72.0f / 96.0f;

// The direct children named tspan.
template <class Read>
HRESULT ForEachTspan(TiXmlElement* element, Read read)
{
    for (TiXmlElement* child = element->FirstChildElement("tspan"); child;
         child = child->NextSiblingElement("tspan")) {
        HRESULT hr = read(child);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// An optional number: true when it was read.
bool ReadFloat(TiXmlElement* e, const char* name, float& into, bool& refused)
{
    const HRESULT hr = ReadPageNumberAttribute(e, name, into);
    refused = refused || RefusesElement(hr);
    return SUCCEEDED(hr);
}

bool ReadBool(TiXmlElement* e, const char* name, bool& into)
{
    return SUCCEEDED(CXMLElementReader::GetBOOLAttributeFromNode(e, name, &into));
}

bool AttributeIs(TiXmlElement* e, const char* name, const char* value)
{
    const char* text = e->Attribute(name);
    return text && CAtlStringA(text).CompareNoCase(value) == 0;
}
}  // namespace

HRESULT CTSpan::FromXML(TiXmlElement* e, bool vertical)
{
    bool refused = false;
    ReadFloat(e, "x", x, refused);
    ReadFloat(e, "y", y, refused);
    ReadFloat(e, "textLength", vertical ? height : width, refused);
    CXMLElementReader::GetTextAttributeFromNodeW(e, "font-family", fontInfo.faceName);
    float pixels = 0;
    ReadFloat(e, "font-size", pixels, refused);
    fontInfo.size = adjustFontHeight(pixels * POINTS_PER_PIXEL);
    float original = 0;
    if (ReadFloat(e, "supersuboriginalfont", original, refused)) {
        fontInfo.scriptSize = fontInfo.size;
        fontInfo.size = original * POINTS_PER_PIXEL;
    }
    float shift = 0;
    ReadFloat(e, "baseline-shift", shift, refused);
    fontInfo.superscript = shift > 0;
    fontInfo.subscript = shift < 0;
    fontInfo.baselineOffset = -shift;
    fontInfo.reservedOffset = 0;
    fontInfo.underline = AttributeIs(e, "text-decoration", "underline");
    fontInfo.bold = AttributeIs(e, "font-weight", "bold");
    fontInfo.italic = AttributeIs(e, "font-style", "italic");
    CXMLElementReader::GetColorAttributeFromNode(e, "fill", &fontInfo.color);
    CXMLElementReader::GetElementValueW(e, text);
    fontInfo.mask = CFontInfo::MASK_ALL;
    return refused ? E_REFUSED_NUMBER : S_OK;
}

void CTSpan::GenerateSVG(IZENTAXMLWriter* w, const CTSpan*, bool writePosition, bool vertical) const
{
    w->startElement("tspan");
    if (writePosition) {
        w->WriteFloatAttribute("x", x);
        w->WriteFloatAttribute("y", y);
    }
    w->WriteFloatAttribute("textLength", vertical ? height : width);
    w->WriteTextAttributeW("font-family", fontInfo.faceName);
    const bool script = fontInfo.superscript || fontInfo.subscript;
    if (script) {
        w->WriteFloatAttribute("supersuboriginalfont", fontInfo.size * PIXELS_PER_POINT);
        w->WriteFloatAttribute("baseline-shift", -fontInfo.baselineOffset);
    }
    w->WriteFloatAttribute("font-size", (script ? fontInfo.scriptSize : fontInfo.size) * 1.3333334f);
    if (fontInfo.bold)
        w->WriteTextAttribute("font-weight", "bold");
    if (fontInfo.italic)
        w->WriteTextAttribute("font-style", "italic");
    if (fontInfo.underline)
        w->WriteTextAttribute("text-decoration", "underline");
    w->WriteColorAttribute("fill", fontInfo.color);
    w->WriteEscapedElementContents(MakeUTF8StringFromUnicodeString(text));
    w->endElement("tspan");
}

HRESULT CSpanLines::FromXML(TiXmlElement* e, bool vertical)
{
    return ForEachTspan(e, [&](TiXmlElement* child) {
        std::unique_ptr<CTSpan> span(new CTSpan);
        HRESULT hr = span->FromXML(child, vertical);
        if (FAILED(hr))
            return hr;
        if (!spans.empty() && span->x == 0 && span->y == 0) {
            const CTSpan& previous = *spans.back();
            span->x = vertical ? previous.x : previous.x + previous.width;
            span->y = vertical ? previous.y + previous.height : previous.y;
        }
        spans.push_back(std::move(span));
        return S_OK;
    });
}

void CSpanLines::GenerateSVG(IZENTAXMLWriter* w, bool vertical) const
{
    w->startElement("tspan");
    const bool everyPosition = HasOutOfOrderSpans();
    for (size_t i = 0; i < spans.size(); ++i) {
        const CTSpan* previous = i ? spans[i - 1].get() : nullptr;
        const bool position = everyPosition || !previous || previous->IsAllTabs() || previous->IsBulletChar();
        spans[i]->GenerateSVG(w, previous, position, vertical);
    }
    w->endElement("tspan");
}

HRESULT CParagraph::FromXML(TiXmlElement* e, bool vertical)
{
    static const struct {
        const char* name;
        tag_LINEJUSTIFICATION value;
    } names[] = {{"right", JUSTIFY_RIGHT}, {"center", JUSTIFY_CENTER}, {"full", JUSTIFY_FULL}};
    justification = JUSTIFY_LEFT;
    for (const auto& n : names)
        if (AttributeIs(e, "justification", n.name))
            justification = n.value;
    ReadBool(e, "bullet", bullet);
    return ForEachTspan(e, [&](TiXmlElement* child) {
        std::unique_ptr<CSpanLines> line(new CSpanLines);
        HRESULT hr = line->FromXML(child, vertical);
        lines.push_back(std::move(line));
        return hr;
    });
}

void CParagraph::GenerateSVG(IZENTAXMLWriter* w, bool vertical) const
{
    static const char* const NAMES[] = {"left", "right", "center", "full"};
    w->startElement("tspan");
    w->WriteTextAttribute("justification", NAMES[justification & 3]);
    w->WriteBOOLAttribute("bullet", bullet);
    for (const auto& line : lines)
        line->GenerateSVG(w, vertical);
    w->endElement("tspan");
}

HRESULT CTextProperties::LoadFromSVG(TiXmlElement* e)
{
    bool refused = false;
    ReadFloat(e, "editheight", controlHeight, refused);
    ReadBool(e, "forcewidth", widthForced);
    ReadBool(e, "textdirection", verticalText);
    HRESULT hr = ReadPageNumberAttribute(e, "editwidth", controlWidth);
    if (FAILED(hr) || refused)
        return refused ? E_REFUSED_NUMBER : hr;
    hr = ForEachTspan(e, [&](TiXmlElement* child) {
        std::unique_ptr<CParagraph> paragraph(new CParagraph);
        HRESULT read = paragraph->FromXML(child, verticalText);
        if (SUCCEEDED(read))
            paragraphs.push_back(std::move(paragraph));
        return read;
    });
    if (FAILED(hr))
        return hr;
    if (controlWidth == 0 || controlHeight == 0) {
        controlWidth = 800;
        TrimControlWidth();
        CalculateControlHeight();
    }
    GenerateCachedFontInfo();
    return S_OK;
}

HRESULT CTextProperties::GenerateSVG(IZENTAXMLWriter* w) const
{
    w->WriteFloatAttribute("editwidth", controlWidth);
    w->WriteFloatAttribute("editheight", controlHeight);
    w->WriteBOOLAttribute("forcewidth", widthForced);
    w->WriteBOOLAttribute("textdirection", verticalText);
    for (const auto& p : paragraphs)
        p->GenerateSVG(w, verticalText);
    return S_OK;
}
