// Rendering an ink page, against a baseline measured in the same run:
//   Page: the layered display's DrawLayer of a page of 1 000 pen strokes under the border into a
//         1920 x 1080 picture, against the same strokes' own DrawAnnotation calls on the same
//         context. At most 1.3.
#include <benchmark/benchmark.h>

#include "CBorderLayer.h"
#include "CForegroundLayer.h"
#include "CLayeredDisplay.h"
#include "CPageController.h"
#include "CPageModel.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "RatioReporter.h"
#include "SDGraphicsContext.h"

#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr const char* kMine = "Display";
constexpr const char* kBaseline = "Baseline";
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStrokes = 1000;
constexpr int kPointsPerStroke = 24;

// Stroke s: a short wave somewhere on the picture, in one of a few colours.
std::string StrokeText(int s)
{
    const float x0 = float(40 + (s * 137) % (kWidth - 300));
    const float y0 = float(60 + (s * 71) % (kHeight - 140));
    std::string points;
    for (int i = 0; i < kPointsPerStroke; ++i) {
        char point[48];
        std::snprintf(point, sizeof point, "%.1f,%.1f ", x0 + 10 * i, y0 + 30 * std::sin(0.4f * i + s));
        points += point;
    }
    static const char* const colours[] = {"#2040c0", "#c02040", "#208020", "#202020"};
    return "<polyline points=\"" + points + "\" stroke=\"" + colours[s % 4] + "\" stroke-width=\"4\"/>";
}

// The page, its display with the border and the foreground, and the picture both draw into.
struct InkPage {
    InkPage() : image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied), controller(&model, nullptr)
    {
        image.fill(Qt::transparent);
        context.reset(new SDGraphicsContext(&image));
        display.Initialize(&controller, &model, nullptr);
        display.AddLayer(new CBorderLayer(CRect(0, 0, kWidth, kHeight)));
        display.AddLayer(new CForegroundLayer);
        for (int s = 0; s < kStrokes; ++s) {
            CComPtr<IAnnotation4Base> stroke;
            CXMLAnnotationHelper::CreateAnnotationFromXMLText(StrokeText(s).c_str(), nullptr, &stroke);
            if (!stroke)
                std::abort();
            controller.AddToMasterList(stroke);
        }
    }

    QImage image;
    SDGraphicsContextPtr context;
    CPageModel model;
    CPageController controller;
    CLayeredDisplay display;
};

InkPage& Page()
{
    static InkPage* page = new InkPage;
    return *page;
}

void PageDisplay(benchmark::State& state)
{
    InkPage& page = Page();
    for (auto _ : state)
        page.display.DrawLayer(page.context, CRect(0, 0, kWidth, kHeight));
}

void PageBaseline(benchmark::State& state)
{
    InkPage& page = Page();
    CRect all(0, 0, kWidth, kHeight);
    page.context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    page.context->ResetClip();
    for (auto _ : state) {
        for (unsigned i = 0; i < page.model.GetForegroundAnnotationCount(); ++i)
            page.model.GetForegroundAnnotationByIndex(i)->DrawAnnotation(page.context, static_cast<tagRECT*>(all),
                                                                         false, 1.0f);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    benchmark::RegisterBenchmark("Page/Display", PageDisplay)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Page/Baseline", PageBaseline)->Unit(benchmark::kMillisecond);
    RatioReporter reporter(kMine, kBaseline, "Display time / baseline time (Page at most 1.3)");
    return RunWithRatios(argc, argv, reporter);
}
