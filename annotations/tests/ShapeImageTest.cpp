#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CAnnProp.h"
#include "CBrushProperties.h"
#include "CComPtr.h"
#include "CXMLAnnotationHelper.h"
#include "GoldenImage.h"
#include "OffscreenApplication.h"
#include "SDBrushHelper.h"
#include "SDGraphicsContext.h"

namespace shape_image_test {

const int WIDTH = 120, HEIGHT = 90;

CComPtr<IAnnotation4Base> Read(const std::string& text)
{
    IAnnotation4Base* a = nullptr;
    CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &a);
    CComPtr<IAnnotation4Base> held;
    held.Attach(a);
    return held;
}

// The annotations drawn on white at scale 1, in order.
QImage Render(const std::vector<CComPtr<IAnnotation4Base>>& annotations)
{
    QImage image(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
    ctx->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    for (const auto& a : annotations)
        a->DrawAnnotation(ctx, RectF(0, 0, WIDTH, HEIGHT), false, 1.0f);
    return image;
}

SDBrushConfigure Pattern(int kind)
{
    SDBrushConfigure s(SDBrushHelper::GetNextAvailableID(false), CAtlString());
    s.SetActiveBrushType(kind);
    s.gradient.first = Color(0xFFFF0000u);
    s.gradient.second = Color(0xFF0000FFu);
    s.hatch.fore = Color(0xFF008000u);
    s.hatch.style = 4;
    return s;
}

const char RECT[] = "<rect x=\"20\" y=\"15\" width=\"80\" height=\"60\" stroke=\"#2040c0\" stroke-width=\"20\" ";
const char TRIANGLE[] = "<polygon points=\"10,80 60,10 110,80\" stroke=\"#000000\" stroke-width=\"3\" ";

TEST(ShapeImages, FilledShapesAndLinesDrawAsTheirGoldens)
{
    offscreen_application::EnsureApplication();
    SDBrushHelper::BeginDocument();
    const struct {
        const char* golden;
        std::vector<std::string> texts;
        std::function<void(IAnnotation4Base*)> setup;
    } cases[] = {
        {"shape-rect-opaque", {std::string(RECT) + "fill=\"#e02020\"/>"}, nullptr},
        {"shape-rect-translucent", {std::string(RECT) + "fill=\"#e02020\" opacity=\"0.50\"/>"}, nullptr},
        {"shape-ellipses",
         {"<ellipse cx=\"35\" cy=\"45\" rx=\"25\" ry=\"35\" stroke=\"#208020\" stroke-width=\"6\" fill=\"#f0d000\"/>",
          "<ellipse cx=\"85\" cy=\"30\" rx=\"25\" ry=\"20\" stroke=\"#f0d000\" stroke-width=\"10\" fill=\"#f0d000\"/>",
          "<ellipse cx=\"85\" cy=\"72\" rx=\"5\" ry=\"10\" stroke=\"#2040c0\" stroke-width=\"12\" fill=\"#f0d000\"/>"},
         nullptr},
        {"shape-gradient", {std::string(TRIANGLE) + "/>"},
         [](IAnnotation4Base* a) { a->PutProperty(CBrushProperties(Pattern(eSDBrushTypeLinearGradient))); }},
        {"shape-hatch", {std::string(TRIANGLE) + "/>"},
         [](IAnnotation4Base* a) { a->PutProperty(CBrushProperties(Pattern(eSDBrushTypeHatch))); }},
        {"shape-two-polygons",
         {"<path d=\"M10.00 10.00 L50.00 10.00 L50.00 80.00 L10.00 80.00 M70.00 20.00 L110.00 20.00 L90.00 70.00 z\" "
          "stroke=\"#800080\" stroke-width=\"4\" fill=\"#80c0ff\"/>"},
         nullptr},
        {"shape-arcs",
         {"<arc pointx=\"10\" pointy=\"10\" width=\"100\" height=\"60\" start-angle=\"180\" sweep-angle=\"180\" "
          "stroke=\"#c04000\" stroke-width=\"4\" fill=\"#00ff00\"/>",
          "<arc pointx=\"10\" pointy=\"60\" width=\"100\" height=\"40\" start-angle=\"0\" sweep-angle=\"180\" "
          "stroke=\"#0040c0\" stroke-width=\"4\"/>"},
         nullptr},
        {"line-markers",
         {"<line x1=\"15\" y1=\"20\" x2=\"105\" y2=\"20\" stroke=\"#2040c0\" stroke-width=\"4\" "
          "marker-start=\"url(#Circle0)\" marker-end=\"url(#ArrowEnd0)\"/>",
          "<line x1=\"15\" y1=\"75\" x2=\"105\" y2=\"45\" stroke=\"#c02020\" stroke-width=\"3\" stroke-dasharray=\"9,3\" "
          "marker-start=\"url(#Square0)\" marker-end=\"url(#Diamond0)\"/>"},
         nullptr},
    };
    for (const auto& c : cases) {
        std::vector<CComPtr<IAnnotation4Base>> annotations;
        for (const std::string& text : c.texts) {
            annotations.push_back(Read(text));
            ASSERT_TRUE(annotations.back()) << text;
            if (c.setup)
                c.setup(annotations.back());
        }
        EXPECT_TRUE(zbtest::MatchesGolden(Render(annotations), c.golden, {16, 0.01})) << c.golden;
    }
}

// The share of pixels that are not white.
double Inked(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != 0xFFFFFFFFu;
    return double(count) / (image.width() * image.height());
}

TEST(ShapeImages, ArcsOtherThanTheFourHalvesDrawNothing)
{
    offscreen_application::EnsureApplication();
    for (const char* angles : {"start-angle=\"45\" sweep-angle=\"180\"", "start-angle=\"0\" sweep-angle=\"90\""}) {
        const QImage image = Render({Read(std::string("<arc pointx=\"10\" pointy=\"10\" width=\"100\" height=\"60\" ") +
                                         angles + " stroke=\"#000000\" stroke-width=\"4\"/>")});
        EXPECT_EQ(0, Inked(image)) << angles;
    }
    // Start 0: the lower half of the ellipse whose upper edge is y - h, so nothing above y.
    const QImage lower = Render({Read("<arc pointx=\"10\" pointy=\"40\" width=\"100\" height=\"60\" start-angle=\"0\" "
                                      "sweep-angle=\"180\" stroke=\"#000000\" stroke-width=\"2\"/>")});
    EXPECT_EQ(0, Inked(lower.copy(0, 0, WIDTH, 37)));
    EXPECT_NE(0xFFFFFFFFu, lower.pixel(60, 70));
}

TEST(ShapeImages, EachHalfArcStaysInItsBox)
{
    offscreen_application::EnsureApplication();
    const struct {
        int start;
        QPoint mark;  // on the half drawn
    } cases[] = {{180, {50, 21}}, {0, {50, 49}}, {90, {31, 35}}, {270, {69, 35}}};
    for (const auto& c : cases) {
        const QImage image = Render({Read("<arc pointx=\"30\" pointy=\"20\" width=\"40\" height=\"60\" start-angle=\"" +
                                          std::to_string(c.start) +
                                          "\" sweep-angle=\"180\" stroke=\"#000000\" stroke-width=\"4\"/>")});
        QImage outside = image;
        for (int y = 17; y < 54; ++y)
            for (int x = 27; x < 74; ++x)
                outside.setPixel(x, y, 0xFFFFFFFFu);
        EXPECT_EQ(0, Inked(outside)) << c.start;
        EXPECT_LT(qRed(image.pixel(c.mark)), 0x80) << c.start;
    }
}

// What the drawing gives on white.
QImage Drawn(const std::function<void(const SDGraphicsContextPtr&)>& draw)
{
    QImage image(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
    ctx->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    draw(ctx);
    return image;
}

TEST(ShapeImages, LineHighlightAndHandles)
{
    offscreen_application::EnsureApplication();
    CComPtr<IAnnotation4Base> line =
        Read("<line x1=\"20\" y1=\"45\" x2=\"100\" y2=\"45\" stroke=\"#000000\" stroke-width=\"2\"/>");
    ASSERT_TRUE(line);
    // The widest rim is the stroke width and 7: blue four pixels off the line, nothing at six.
    const QImage rims = Drawn([&](const SDGraphicsContextPtr& ctx) { line->DrawAnnotationHighlight(ctx, 1); });
    EXPECT_GT(qBlue(rims.pixel(60, 41)), qRed(rims.pixel(60, 41)) + 8);
    EXPECT_EQ(0xFFFFFFFFu, rims.pixel(60, 39));
    // A white disc 14 across with a black rim covers each end.
    const QImage handles = Drawn([&](const SDGraphicsContextPtr& ctx) {
        line->DrawAnnotation(ctx, RectF(0, 0, WIDTH, HEIGHT), false, 1);
        line->DrawAnnotationSelectionStuff(ctx, 1, 16, false);
    });
    for (int x : {20, 100}) {
        EXPECT_EQ(0xFFFFFFFFu, handles.pixel(x + 3, 45)) << x;
        EXPECT_LT(qRed(handles.pixel(x, 38)), 0xC0) << x;
    }
    EXPECT_LT(qRed(handles.pixel(60, 45)), 0x40);
}

TEST(ShapeImages, EmphasisDrawsAtLeastFifteenWide)
{
    offscreen_application::EnsureApplication();
    const struct {
        const char* text;
        QPoint near;  // six units off the outline
    } cases[] = {
        {"<line x1=\"20\" y1=\"45\" x2=\"100\" y2=\"45\" stroke=\"#000000\" stroke-width=\"2\"/>", {60, 39}},
        {"<rect x=\"10\" y=\"10\" width=\"100\" height=\"70\" stroke=\"#000000\" stroke-width=\"2\" fill=\"none\"/>",
         {60, 4}},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> a = Read(c.text);
        ASSERT_TRUE(a);
        for (bool emphasis : {false, true}) {
            const QImage image = Drawn([&](const SDGraphicsContextPtr& ctx) {
                a->DrawAnnotation(ctx, RectF(0, 0, WIDTH, HEIGHT), emphasis, 1);
            });
            EXPECT_EQ(emphasis, qRed(image.pixel(c.near)) < 0x40) << c.text << " " << emphasis;
        }
    }
}

// The darkest channel value and the count of pixels of the colour inside the rectangle.
void Survey(const QImage& image, QRect area, QRgb colour, int& darkest, int& matching)
{
    darkest = 255, matching = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            darkest = std::min({darkest, qRed(p), qGreen(p), qBlue(p)});
            matching += (p & 0xFFFFFF) == (colour & 0xFFFFFF);
        }
}

TEST(ShapeImages, HatchedShapesShowTheHatchInsteadOfTheFill)
{
    offscreen_application::EnsureApplication();
    const struct {
        const char* fill;
        QRgb colour;
        int darkestAtLeast, darkestBelow;
    } cases[] = {
        {"#ff0000", 0xFF0000, 0, 0x40},     // black lines
        {"#000000", 0x000000, 0xB0, 256},  // light grey lines on black
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> a = Read(std::string("<rect x=\"10\" y=\"10\" width=\"100\" height=\"70\" "
                                                       "stroke=\"#ffffff\" stroke-width=\"1\" fill=\"") +
                                           c.fill + "\"/>");
        ASSERT_TRUE(a);
        a->PutProperty(CBoolProp(53, true));
        int darkest = 0, matching = 0;
        Survey(Render({a}), QRect(30, 30, 60, 30), c.colour, darkest, matching);
        EXPECT_EQ(0, matching) << c.fill;
        EXPECT_GE(darkest, c.darkestAtLeast) << c.fill;
        EXPECT_LT(darkest, c.darkestBelow) << c.fill;
    }
}

}  // namespace shape_image_test
