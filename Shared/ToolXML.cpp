#include "ToolXML.h"

#include <charconv>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// Opacity with one decimal, independent of the process locale.
std::wstring OneDecimal(float value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 1);
    return std::wstring(text, result.ptr);
}

// The leading decimal integer as "%d" reads it; fallback when there is none.
int LeadingInteger(const CAtlString& text, int fallback)
{
    int value = 0;
    return swscanf(text.GetString(), L"%d", &value) == 1 ? value : fallback;
}

CAtlString ShapeXML(const wchar_t* format, const CAtlString& fill, int width, unsigned long colour, float opacity)
{
    CAtlString xml;
    const std::wstring alpha = OneDecimal(opacity);
    const auto red = static_cast<unsigned>(colour & 0xFF);
    const auto green = static_cast<unsigned>((colour >> 8) & 0xFF);
    const auto blue = static_cast<unsigned>((colour >> 16) & 0xFF);
    if (fill.IsEmpty())
        xml.Format(format, width, red, green, blue, alpha.c_str());
    else
        xml.Format(format, fill.GetString(), width, red, green, blue, alpha.c_str());
    return xml;
}

CAtlString FillText(unsigned long colour, bool filled)
{
    return filled ? ConvertColorToXMLString(colour) : CAtlString(L"none");
}

}  // namespace

double ReadXMLNumber(const CAtlString& text)
{
    std::string narrow;
    for (int i = 0; i < text.GetLength() && text[i] < 0x80; ++i)
        narrow += static_cast<char>(text[i]);
    size_t start = narrow.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return 0;
    if (narrow[start] == '+')
        ++start;
    double value = 0;
    std::from_chars(narrow.data() + start, narrow.data() + narrow.size(), value);
    return value;
}

CAtlString GetAttributeFromXMLTag(const CAtlString& name, const CAtlString& tag)
{
    const CAtlString pattern = L" " + name + L"=\"";
    const int at = tag.Find(pattern);
    if (at < 0)
        return CAtlString();
    const int start = at + pattern.GetLength();
    const int end = tag.Find(L'"', start);
    if (end < 0)
        return CAtlString();
    return tag.Mid(start, end - start);
}

CAtlString GetXMLTagName(const CAtlString& tag)
{
    CAtlString text = tag;
    text.Trim();
    text.TrimLeft(L'<');
    text.TrimLeft();
    int end = text.Find(L' ');
    if (end < 0)
        end = text.Find(L'/');
    return end < 0 ? CAtlString() : text.Left(end);
}

unsigned long ConvertXMLAttributeToColor(const CAtlString& value)
{
    unsigned int red = 0;
    unsigned int green = 0;
    unsigned int blue = 0;
    swscanf(value.GetString(), L"#%02x%02x%02x", &red, &green, &blue);
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

bool GetToolTypeFromXML(const wchar_t* xml, int& type)
{
    static const struct {
        const wchar_t* name;
        int type;
    } kTypes[] = {{L"no_tool", kToolTypeNone}, {L"polyline", kToolTypePen}, {L"g", kToolTypePen},
                  {L"eraser_tool", kToolTypeEraser}, {L"line", kToolTypeLine}, {L"ellipse", kToolTypeEllipse},
                  {L"path", kToolTypeRectangle}, {L"defs", kToolTypeRectangle}};
    CAtlString name = GetXMLTagName(CAtlString(xml));
    name.MakeLower();
    type = kToolTypeOther;
    for (const auto& entry : kTypes)
        if (name == entry.name)
            type = entry.type;
    return true;
}

CAtlString MakePenToolXML(int width, unsigned long colour, float opacity)
{
    return ShapeXML(L"<polyline fill=\"none\" stroke-width=\"%d\" stroke=\"#%.2x%.2x%.2x\" opacity=\"%ls\" />",
                    CAtlString(), width, colour, opacity);
}

CAtlString MakeLineToolXML(int width, unsigned long colour, float opacity)
{
    return ShapeXML(
        L"<line stroke-linecap=\"round\" stroke-width=\"%d\" stroke=\"#%.2x%.2x%.2x\" opacity=\"%ls\" />",
        CAtlString(), width, colour, opacity);
}

CAtlString MakeRectangleToolXML(int width, unsigned long colour, float opacity, bool filled)
{
    return ShapeXML(L"<path fill-rule=\"evenodd\" fill=\"%ls\" stroke-width=\"%d\" stroke=\"#%.2x%.2x%.2x\" "
                    L"opacity=\"%ls\" />",
                    FillText(colour, filled), width, colour, opacity);
}

CAtlString MakeEllipseToolXML(int width, unsigned long colour, float opacity, bool filled)
{
    return ShapeXML(L"<ellipse fill=\"%ls\" stroke-width=\"%d\" stroke=\"#%.2x%.2x%.2x\" opacity=\"%ls\" />",
                    FillText(colour, filled), width, colour, opacity);
}

CAtlString MakeEraserToolXML(int width, bool autoSize)
{
    CAtlString xml;
    xml.Format(L"<eraser_tool stroke-width=\"%d\" auto-size=\"%d\" />", width, autoSize ? 1 : 0);
    return xml;
}

CAtlString ConvertColorToXMLString(unsigned long colour)
{
    CAtlString text;
    text.Format(L"#%02x%02x%02x", static_cast<unsigned>(colour & 0xFF), static_cast<unsigned>((colour >> 8) & 0xFF),
                static_cast<unsigned>((colour >> 16) & 0xFF));
    return text;
}

unsigned long GetToolColorFromXML(const wchar_t* xml)
{
    const CAtlString value = GetAttributeFromXMLTag(L"stroke", CAtlString(xml));
    return value.IsEmpty() ? 0 : ConvertXMLAttributeToColor(value);
}

int GetToolWidthFromXML(const wchar_t* xml)
{
    const CAtlString value = GetAttributeFromXMLTag(L"stroke-width", CAtlString(xml));
    return value.IsEmpty() ? 3 : LeadingInteger(value, 0);
}

bool GetToolTransparentFromXML(const wchar_t* xml)
{
    const CAtlString value = GetAttributeFromXMLTag(L"opacity", CAtlString(xml));
    return !value.IsEmpty() && ReadXMLNumber(value) <= 0.5;
}

bool GetToolFilledFromXML(const wchar_t* xml)
{
    const CAtlString value = GetAttributeFromXMLTag(L"fill", CAtlString(xml));
    return !value.IsEmpty() && value.Find(L"none") < 0;
}

bool GetAutoSizeFromXML(const wchar_t* xml, bool current)
{
    const CAtlString value = GetAttributeFromXMLTag(L"auto-size", CAtlString(xml));
    return value.IsEmpty() ? current : LeadingInteger(value, 0) != 0;
}
