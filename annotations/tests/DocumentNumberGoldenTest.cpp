#include <gtest/gtest.h>

#include <clocale>
#include <regex>
#include <string>

#include "CXMLAnnotationHelper.h"
#include "SDBrushHelper.h"
#include "TextTestSupport.h"

namespace document_number_golden_test {

// Documents of numbers that round on a tie, a negative zero and a cut exponent, with the text the
// printf and sscanf writers and readers gave them, byte for byte (identities left out); rotation
// centres are those of the values as written.
const struct {
    const char* source;
    const char* written;
} kGoldens[] = {
        {"<polyline points=\"2.675,20.3 30.7,2.675 50.2,60.9 \" stroke=\"#ff0000\" stroke-width=\"3\" opacity=\"2.675\" transform=\"rotate(2.675,30.35,40.60)\"/>",
         "<polyline fill=\"none\" points=\"2.7,20.3 30.7,2.7 50.2,60.9 \" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke=\"#ff0000\" stroke-width=\"3\" transform=\"rotate(2.67,26.45,31.80)\" opacity=\"2.67\"/>"},
        {"<polyline points=\"-0,20.3 30.7,-0 50.2,60.9 \" stroke=\"#ff0000\" stroke-width=\"3\" opacity=\"-0\" transform=\"rotate(-0,30.35,40.60)\"/>",
         "<polyline fill=\"none\" points=\"0.0,20.3 30.7,0.0 50.2,60.9 \" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke=\"#ff0000\" stroke-width=\"3\" transform=\"rotate(-0.00,25.10,30.45)\" opacity=\"0.00\"/>"},
        {"<rect x=\"2.675\" y=\"5.75\" width=\"70.5\" height=\"40.25\" stroke=\"#00ff00\" stroke-width=\"3\" transform=\"rotate(33.75,2.675,25.88)\"/>",
         "<path fill-rule=\"evenodd\" d=\"M2.67 5.75 L73.18 5.75 L73.18 46.00 L2.67 46.00 z\" fill=\"none\" stroke=\"#00ff00\" stroke-width=\"3\" transform=\"rotate(33.75,37.93,25.88)\"/>"},
        {"<ellipse cx=\"100.25\" cy=\"2.675\" rx=\"20.75\" ry=\"10.5\" stroke=\"#000000\" stroke-width=\"2\"/>",
         "<ellipse cx=\"100.25\" cy=\"2.68\" rx=\"20.75\" ry=\"10.50\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\" transform=\"rotate(0.00,100.25,2.68)\"/>"},
        {"<path fill-rule=\"evenodd\" d=\"M0.125 2.50 L30.75 0.125 L30.75 20.25 z\" stroke=\"#000000\" stroke-width=\"2\"/>",
         "<path fill-rule=\"evenodd\" d=\"M0.12 2.50 L30.75 0.12 L30.75 20.25 z\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\" transform=\"rotate(0.00,15.43,10.18)\"/>"},
        {"<arc pointx=\"2.675\" pointy=\"10.25\" width=\"100.75\" height=\"60.5\" start-angle=\"45\" sweep-angle=\"180\" stroke=\"#000000\" stroke-width=\"2\"/>",
         "<arc pointx=\"2.67\" pointy=\"10.25\" width=\"100.75\" height=\"60.50\" start-angle=\"45.00\" sweep-angle=\"180.00\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\" transform=\"rotate(0.00,53.04,25.38)\"/>"},
        {"<line x1=\"1.5\" y1=\"2.675\" x2=\"70.75\" y2=\"40.5\" stroke=\"#0000ff\" stroke-width=\"3\" transform=\"rotate(-7.25,36.13,21.38)\"/>",
         "<line x1=\"-0.61\" y1=\"7.20\" x2=\"72.86\" y2=\"35.98\" stroke-linecap=\"round\" stroke=\"#0000ff\" stroke-width=\"3\" transform=\"rotate(0.00,36.12,21.59)\"/>"},
        {"<text transform=\"translate(1e,3) rotate(1e,50,10) scale(-1.000,1e)\" width=\"100\" editwidth=\"100.00\" editheight=\"20.00\"/>",
         "<text transform=\"translate(201,3) rotate(1,-50,10) scale(-1.000,1.000)\" theme_anno_style=\"0\" width=\"100.00\" editwidth=\"100.00\" editheight=\"20.00\" forcewidth=\"0\" textdirection=\"0\"/>"},
        {"<text transform=\"translate(-0,3) rotate(-0,50,10) scale(-1.000,-0)\" width=\"100\" editwidth=\"100.00\" editheight=\"20.00\"/>",
         "<text transform=\"translate(200,3) rotate(-0,-50,10) scale(-1.000,1.000)\" theme_anno_style=\"0\" width=\"100.00\" editwidth=\"100.00\" editheight=\"20.00\" forcewidth=\"0\" textdirection=\"0\"/>"},
        {"<text transform=\"translate(2.675,3) rotate(2.675,50,10) scale(-1.000,2.675)\" width=\"100\" editwidth=\"100.00\" editheight=\"20.00\"/>",
         "<text transform=\"translate(203,3) rotate(3,-50,10) scale(-1.000,1.000)\" theme_anno_style=\"0\" width=\"100.00\" editwidth=\"100.00\" editheight=\"20.00\" forcewidth=\"0\" textdirection=\"0\"/>"},
        {"<polyline hilighter=\"1\" points=\"1.3,2.0 3.0,2.675 \" stroke=\"#00ff00\" stroke-width=\"2\" OrigWidth=\"2.675\" thicknessMultiplier=\"2.675\"/>",
         "<polyline fill=\"none\" points=\"1.3,2.0 3.0,2.7 \" stroke-linecap=\"round\" stroke-linejoin=\"round\" hilighter=\"1\" OrigWidth=\"2\" thicknessMultiplier=\"2.67\" stroke=\"#00ff00\" stroke-width=\"5\" transform=\"rotate(0.00,2.15,2.50)\" opacity=\"0.50\"/>"},
};

std::string Written(const char* source)
{
    IAnnotation4Base* read = nullptr;
    if (CXMLAnnotationHelper::CreateAnnotationFromXMLText(source, nullptr, &read) != S_OK)
        return "<not read>";
    CComPtr<IAnnotation4Base> held;
    held.Attach(read);
    CAtlStringA text;
    CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(held, text, XSAVE_NORMAL);
    static const std::regex identities(" (xml:id|st_id)=\"[^\"]*\"");
    return std::regex_replace(text.GetString(), identities, "");
}

TEST(DocumentNumberGolden, WritesTheTextItAlwaysWrote)
{
    text_test_support::EnsureApplication();
    std::setlocale(LC_NUMERIC, "C");
    for (const auto& golden : kGoldens)
        EXPECT_EQ(golden.written, Written(golden.source)) << golden.source;
}

TEST(DocumentNumberGolden, GradientOpacityKeepsSixDecimals)
{
    const struct {
        unsigned alpha;
        const char* opacity;
    } cases[] = {{0, "stop-opacity:0.000000"}, {1, "stop-opacity:0.003922"}, {128, "stop-opacity:0.501961"},
                 {255, "stop-opacity:1.000000"}};
    for (const auto& c : cases) {
        SDBrushHelper::BeginDocument();
        SDBrushConfigure brush(SDBrushHelper::GetNextAvailableID(false), CAtlString());
        brush.SetActiveBrushType(eSDBrushTypeLinearGradient);
        brush.gradient.first = Color((c.alpha << 24) | 0x102030u);
        const std::string svg = brush.GetSVGString().GetString();
        EXPECT_NE(svg.find(c.opacity), std::string::npos) << svg;
    }
}

}  // namespace document_number_golden_test
