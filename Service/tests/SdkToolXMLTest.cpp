// The SDK side of tool XML: metadata removed from a tool, pen kinds, point lists and the first
// point of an annotation.
#include <gtest/gtest.h>

#include <vector>

#include "ToolXMLAnnotation.h"

namespace {

const wchar_t kPenPolyline[] = L"<polyline fill=\"none\" stroke-width=\"3\" stroke=\"#ff0000\" opacity=\"1.0\" />";

TEST(SdkToolXMLTest, MetadataIsCutOffAndReadForPointerAndMode)
{
    const struct {
        const wchar_t* meta;
        int pointer;
        _TOOL_MODE mode;
    } cases[] = {
        {L" <tool_meta_data source=\"pen tray\" mode=\"pen\" pointer_id=\"515\" />", 515, TM_PEN},
        {L" <tool_meta_data mode=\"FINGER\" />", -4, TM_FINGER},
        {L" <tool_meta_data mode=\"Eraser\" pointer_id=\"x\" />", -4, TM_ERASER},
        {L" <tool_meta_data source=\"software\" auto=\"yes\" />", -4, TM_UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.meta));
        int pointer = -4;
        _TOOL_MODE mode = TM_ERASER;
        const CAtlString xml = CAtlString(kPenPolyline) + c.meta;
        EXPECT_EQ(ParseAndRemoveToolMetaDataTag(xml.GetString(), pointer, mode), CAtlString(kPenPolyline));
        EXPECT_EQ(pointer, c.pointer);
        EXPECT_EQ(mode, c.mode);
    }
    int pointer = 9;
    _TOOL_MODE mode = TM_PEN;
    EXPECT_EQ(ParseAndRemoveToolMetaDataTag(kPenPolyline, pointer, mode), CAtlString(kPenPolyline));
    EXPECT_EQ(pointer, 9);
    EXPECT_EQ(mode, TM_PEN);
}

TEST(SdkToolXMLTest, PenKindsAndToolTypes)
{
    const struct {
        const wchar_t* xml;
        bool flourish, glint, shape;
        int type;
    } cases[] = {
        {L"<g class=\"fancypen\" />", true, false, false, 10},
        {L"<polyline glintpen=\"1\" />", false, true, false, 10},
        {L"<polyline shaperecognition=\"1\" glintpen=\"0\" />", false, false, true, 10},
        {L"<line glintpen=\"1\" shaperecognition=\"1\" />", false, false, false, 11},
        {L"<no_tool />", false, false, false, 0},
        {L"<text />", false, false, false, 16},
        {L"", false, false, false, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.xml));
        EXPECT_EQ(IsFlourishPen(c.xml), c.flourish);
        EXPECT_EQ(IsGlintPen(c.xml), c.glint);
        EXPECT_EQ(IsShapePen(c.xml), c.shape);
        EXPECT_EQ(GetToolTypeFromXML(c.xml), c.type);
    }
}

TEST(SdkToolXMLTest, TagTextsAndPointLists)
{
    EXPECT_EQ(TrimXMLTag(L"<polyline a=\"1\"/>"), CAtlString(L"polyline a=\"1\"/"));
    EXPECT_EQ(TrimXMLTag(L"no closing"), CAtlString());
    EXPECT_EQ(GetXMLTagText(L"<text x=\"1\">Hello</text>"), CAtlString(L"Hello"));
    EXPECT_EQ(GetXMLTagText(L"<text>Hello"), CAtlString());
    EXPECT_EQ(GetAttributeFromXMLTag(L"stroke", L"<line stroke-width=\"3\" />"), CAtlString());

    const struct {
        const wchar_t* points;
        std::vector<float> read;
    } cases[] = {
        {L"10,20  30,40", {10, 20, 30, 40}},
        {L"10", {}},
        {L"1.5,x 7,8", {1.5f, 0, 7, 8}},
        {L"", {}},
        {L"nan,1 2,inf -inf,3 1e40,4 5,6", {5, 6}},
        {L"1e30,-1e30", {1e30f, -1e30f}},
    };
    for (const auto& c : cases) {
        std::vector<float> read{-1};
        ReadXMLPointPairs(c.points, read);
        read.erase(read.begin());
        EXPECT_EQ(read, c.read) << CAtlStringToAscii(c.points);
    }
}

TEST(SdkToolXMLTest, FirstPointOfAnAnnotation)
{
    const struct {
        const wchar_t* xml;
        long x, y;
    } cases[] = {
        {L"<polyline points=\"10.9,20.2 30,40\" />", 10, 20},
        {L"<erase points=\"-3.7,5 1,1\" />", -3, 5},
        {L"<g class=\"fancypen\" points=\"7,8\" />", 7, 8},
        {L"<g class=\"plain\" points=\"7,8\" />", 0, 0},
        {L"<rect x=\"11\" y=\"12\" width=\"5\" />", 11, 12},
        {L"<ellipse cx=\"13\" cy=\"14\" />", 13, 14},
        {L"<line x1=\"15\" y1=\"z\" />", 15, 0},
        {L"<polyline points=\"5\" />", 0, 0},
        {L"<text x=\"1\" y=\"2\" />", 0, 0},
        {L"<polyline points=\"1e30,-1e30\" />", 2147483647, -2147483648L},
        {L"<polyline points=\"nan,5 9,10\" />", 9, 10},
        {L"<erase points=\"inf,inf\" />", 0, 0},
        {L"<rect x=\"99999999999999\" y=\"-99999999999999\" />", 2147483647, -2147483648L},
    };
    for (const auto& c : cases) {
        const tagPOINT point = GetFirstPointFromXMLAnnotation(c.xml);
        EXPECT_EQ(point.x, c.x) << CAtlStringToAscii(c.xml);
        EXPECT_EQ(point.y, c.y) << CAtlStringToAscii(c.xml);
    }
}

}  // namespace
