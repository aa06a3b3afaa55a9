#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>

#include "CoAnnotationFancyPen.h"
#include "GoldenImage.h"
#include "InkTestSupport.h"
#include "OffscreenApplication.h"
#include "StrokeTestSupport.h"

namespace {

const char* const POINTS = "points=\"10,60 40,15 70,55 110,20 \"";

std::string FancyOf(int style, const char* inkAttributes, const char* inner)
{
    return std::string("<g class=\"fancypen\" pentype=\"") + (style == 3 ? "3" : "0") +
           "\" stroke-width=\"8\" " + POINTS + "><g class=\"penink\" inkstyle=\"" + std::to_string(style) +
           "\" " + inkAttributes + ">" + inner + "</g></g>";
}

const char* const RED_PEN = "<polyline points=\"0,0 10,10 \" stroke=\"#ff0000\" stroke-width=\"2\"/>";
const char* const STAMP = "<g class=\"imageink\" anno_num=\"0\"><polyline points=\"0,0 10,10 0,10 \" "
                          "stroke=\"#008000\" stroke-width=\"2\"/></g>";

// Every kind of stroke drawn on white at scale 1.
TEST(InkImages, EachKindDrawsAsItsGolden)
{
    offscreen_application::EnsureApplication();
    const struct {
        const char* golden;
        std::string text;
    } cases[] = {
        {"ink-pen", std::string("<polyline ") + POINTS + " stroke=\"#2040c0\" stroke-width=\"6\"/>"},
        {"ink-dashed", std::string("<polyline ") + POINTS + " stroke=\"#2040c0\" stroke-width=\"4\" stroke-dasharray=\"12,4\"/>"},
        {"ink-highlighter", std::string("<polyline hilighter=\"1\" ") + POINTS + " stroke=\"#e0c000\" stroke-width=\"16\"/>"},
        {"ink-fancy-pen", FancyOf(1, "", RED_PEN)},
        {"ink-fancy-tile", FancyOf(2, "tiled_size=\"6\"", RED_PEN)},
        {"ink-fancy-stamp", FancyOf(3, "", STAMP)},
    };
    for (const auto& c : cases) {
        IAnnotation4Base* a = nullptr;
        ASSERT_EQ(S_OK, CXMLAnnotationHelper::CreateAnnotationFromXMLText(c.text.c_str(), nullptr, &a)) << c.golden;
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
            ctx->SetSmoothingMode(eSDSmoothingModeAntiAlias);
            a->DrawAnnotation(ctx, RectF(0, 0, 120, 80), false, 1.0f);
        }
        a->Release();
        EXPECT_TRUE(zbtest::MatchesGolden(image, c.golden, {16, 0.01})) << c.golden;
    }
}

}  // namespace
