#include "ToolXMLAnnotation.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>

namespace {

// Whether the number is finite and within a float's range.
bool FitsFloat(double value)
{
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

bool PolylineFlag(const wchar_t* xml, const wchar_t* attribute)
{
    const CAtlString tag(xml ? xml : L"");
    if (GetXMLTagName(tag) != L"polyline")
        return false;
    return GetAttributeFromXMLTag(attribute, tag).CompareNoCase(L"1") == 0;
}

// A decimal integer as _wtoi reads it: 0 when missing or not a number, held within 32 bits.
int IntAttribute(const wchar_t* name, const CAtlString& tag)
{
    const long long value = std::wcstoll(GetAttributeFromXMLTag(name, tag).GetString(), nullptr, 10);
    return static_cast<int>(ClampedXMLCoordinate(value));
}

}  // namespace

int GetToolTypeFromXML(const wchar_t* xml)
{
    int type = kToolTypeNone;
    GetToolTypeFromXML(xml, type);
    return type;
}

CAtlString ParseAndRemoveToolMetaDataTag(const wchar_t* xml, int& pointerId, _TOOL_MODE& mode)
{
    const CAtlString text(xml ? xml : L"");
    const int at = text.Find(L"tool_meta_data");
    if (at < 0)
        return text;
    CAtlString head = text.Left(at);
    head.TrimRight(L" <");
    const CAtlString tail = text.Mid(at);
    int pointer = 0;
    if (swscanf(GetAttributeFromXMLTag(L"pointer_id", tail).GetString(), L"%d", &pointer) == 1)
        pointerId = pointer;
    CAtlString name = GetAttributeFromXMLTag(L"mode", tail);
    name.MakeLower();
    mode = name == L"finger" ? TM_FINGER : name == L"pen" ? TM_PEN : name == L"eraser" ? TM_ERASER : TM_UNKNOWN;
    return head;
}

bool IsFlourishPen(const wchar_t* xml)
{
    return GetXMLTagName(CAtlString(xml ? xml : L"")) == L"g";
}

bool IsGlintPen(const wchar_t* xml)
{
    return PolylineFlag(xml, L"glintpen");
}

bool IsShapePen(const wchar_t* xml)
{
    return PolylineFlag(xml, L"shaperecognition");
}

CAtlString GetXMLTagText(const CAtlString& tag)
{
    const int open = tag.Find(L'>');
    if (open < 0)
        return CAtlString();
    const int close = tag.Find(L"</", open + 1);
    return close < 0 ? CAtlString() : tag.Mid(open + 1, close - open - 1);
}

CAtlString TrimXMLTag(const CAtlString& tag)
{
    const int close = tag.Find(L'>');
    if (close < 0)
        return CAtlString();
    const CAtlString before = tag.Left(close);
    const int open = before.Find(L'<');
    return open < 0 ? before : before.Mid(open + 1);
}

void ReadXMLPointPairs(const CAtlString& points, std::vector<float>& out)
{
    const CAtlString text = points + L" ";
    int at = 0;
    for (int space = text.Find(L' ', at); space >= 0; space = text.Find(L' ', at)) {
        const CAtlString token = text.Mid(at, space - at);
        at = space + 1;
        const int comma = token.Find(L',');
        if (comma < 0)
            continue;
        const double x = ReadXMLNumber(token.Left(comma));
        const double y = ReadXMLNumber(token.Mid(comma + 1));
        if (!FitsFloat(x) || !FitsFloat(y))
            continue;
        out.push_back(static_cast<float>(x));
        out.push_back(static_cast<float>(y));
    }
}

long XMLCoordinate(float value)
{
    return ClampedXMLCoordinate(static_cast<int64_t>(
        std::trunc(std::clamp(static_cast<double>(value), static_cast<double>(std::numeric_limits<int32_t>::min()),
                              static_cast<double>(std::numeric_limits<int32_t>::max())))));
}

long ClampedXMLCoordinate(int64_t value)
{
    return static_cast<long>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

tagPOINT GetFirstPointFromXMLAnnotation(const wchar_t* xml)
{
    tagPOINT point = {0, 0};
    const CAtlString tag(xml ? xml : L"");
    const CAtlString name = GetXMLTagName(tag);
    const bool fancyPen = name == L"g" && GetAttributeFromXMLTag(L"class", tag) == L"fancypen";
    if (fancyPen || name == L"polyline" || name == L"erase") {
        std::vector<float> coordinates;
        ReadXMLPointPairs(GetAttributeFromXMLTag(L"points", tag), coordinates);
        if (coordinates.size() >= 2) {
            point.x = XMLCoordinate(coordinates[0]);
            point.y = XMLCoordinate(coordinates[1]);
        }
        return point;
    }
    static const struct {
        const wchar_t* tag;
        const wchar_t* x;
        const wchar_t* y;
    } kCorners[] = {{L"rect", L"x", L"y"}, {L"ellipse", L"cx", L"cy"}, {L"line", L"x1", L"y1"}};
    for (const auto& corner : kCorners)
        if (name == corner.tag) {
            point.x = IntAttribute(corner.x, tag);
            point.y = IntAttribute(corner.y, tag);
        }
    return point;
}
