// Tool descriptions: the exact texts built from tool values and the values read back.
#include <gtest/gtest.h>

#include <clocale>

#include "ToolXML.h"

namespace {

std::string Narrow(const CAtlString& text)
{
    return CAtlStringToAscii(text);
}

TEST(ToolXMLTest, BuildersWriteTheExactTexts)
{
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // the opacity never takes a decimal comma
    EXPECT_EQ(Narrow(MakePenToolXML(3, 0x0000FF, 1.0f)),
              "<polyline fill=\"none\" stroke-width=\"3\" stroke=\"#ff0000\" opacity=\"1.0\" />");
    EXPECT_EQ(Narrow(MakeLineToolXML(5, 0x563412, 0.5f)),
              "<line stroke-linecap=\"round\" stroke-width=\"5\" stroke=\"#123456\" opacity=\"0.5\" />");
    EXPECT_EQ(Narrow(MakeRectangleToolXML(3, 0x009300, 0.5f, true)),
              "<path fill-rule=\"evenodd\" fill=\"#009300\" stroke-width=\"3\" stroke=\"#009300\" opacity=\"0.5\" />");
    EXPECT_EQ(Narrow(MakeEllipseToolXML(2, 0xFF0000, 1.0f, false)),
              "<ellipse fill=\"none\" stroke-width=\"2\" stroke=\"#0000ff\" opacity=\"1.0\" />");
    EXPECT_EQ(Narrow(MakeEraserToolXML(50, false)), "<eraser_tool stroke-width=\"50\" auto-size=\"0\" />");
    EXPECT_EQ(Narrow(ConvertColorToXMLString(0x0A0B0C)), "#0c0b0a");
    std::setlocale(LC_NUMERIC, "C");
}

TEST(ToolXMLTest, TagNamesGiveTheToolTypes)
{
    const struct {
        const wchar_t* xml;
        int type;
    } cases[] = {
        {L"<no_tool />", 0}, {L"<POLYLINE stroke=\"#000000\" />", 10}, {L"<g />", 10},
        {L"<eraser_tool stroke-width=\"3\" />", 15}, {L"<line />", 11}, {L"<path />", 12}, {L"<defs />", 12},
        {L"<ellipse />", 13}, {L"<text />", 16}, {L"", 16}, {L"<g>", 16},
    };
    for (const auto& c : cases) {
        int type = -5;
        EXPECT_TRUE(GetToolTypeFromXML(c.xml, type));
        EXPECT_EQ(type, c.type) << CAtlStringToAscii(c.xml);
    }
}

TEST(ToolXMLTest, ReadersTakeTheAttributesOrTheirDefaults)
{
    const wchar_t* pen = L"<polyline fill=\"none\" stroke-width=\"7\" stroke=\"#ff8000\" opacity=\"0.5\" />";
    EXPECT_EQ(GetToolColorFromXML(pen), 0x0080FFul);
    EXPECT_EQ(GetToolWidthFromXML(pen), 7);
    EXPECT_TRUE(GetToolTransparentFromXML(pen));
    EXPECT_FALSE(GetToolFilledFromXML(pen));
    EXPECT_FALSE(GetToolTransparentFromXML(L"<x opacity=\"0.6\" />"));
    EXPECT_TRUE(GetToolFilledFromXML(L"<x fill=\"#00ff00\" />"));
    EXPECT_FALSE(GetToolFilledFromXML(L"<x fill=\"nonesuch\" />"));

    EXPECT_EQ(GetToolWidthFromXML(L"<no_tool />"), 3);
    EXPECT_EQ(GetToolColorFromXML(L"<no_tool />"), 0ul);
    EXPECT_EQ(GetToolWidthFromXML(L"<x stroke-width=\"wide\" />"), 0);
    EXPECT_TRUE(GetAutoSizeFromXML(L"<no_tool />", true));
    EXPECT_FALSE(GetAutoSizeFromXML(L"<eraser_tool auto-size=\"0\" />", true));
    // "stroke" is not found inside "stroke-width", nor at the very start of the text.
    EXPECT_EQ(Narrow(GetAttributeFromXMLTag(L"stroke", L"<line stroke-width=\"3\" />")), "");
    EXPECT_EQ(Narrow(GetAttributeFromXMLTag(L"a", L"a=\"1\"")), "");
}

}  // namespace
