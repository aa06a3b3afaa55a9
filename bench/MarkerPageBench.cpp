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
#include "IAnnotation4Base.h"
#include "MarkerStrokes.h"
#include "RatioReporter.h"
#include "SDGraphicsContext.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kMine = "Display";
constexpr const char* kBaseline = "Baseline";
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStrokes = 1000;

// The page, its display with the border and the foreground, and the picture both draw into.
struct InkPage {
    InkPage() : image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied), controller(&model, nullptr)
    {
        image.fill(Qt::transparent);
        context.reset(new SDGraphicsContext(&image));
        display.Initialize(&controller, &model, nullptr);
        display.AddLayer(new CBorderLayer(CRect(0, 0, kWidth, kHeight)));
        display.AddLayer(new CForegroundLayer);
        AddWaveStrokes(controller, kStrokes, kWidth, kHeight);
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
