// Drawing ink through the layered display, against a baseline measured in the same run:
//   Pen: one pen stroke of 5 000 moves through the display's press, moves and release, with the
//        creation layer over the foreground and border layers, into a 1920 x 1080 picture;
//        against a pen annotation's own creation calls with the same points on the same
//        context. At most 1.5.
//   Eraser: a 500-move eraser stroke (press, moves, release) through the layered display with the
//           window's four layers over a page of 1 000 pen strokes, against the page controller's
//           erase calls for the same segments (disc at the press, then per segment a band when it
//           is at least the radius long and a disc; the segments cut from the path by the
//           eraser's rule) and the one clean-up that ends a stroke. At most 1.3. The page is built
//           again, untimed, before every stroke.
#include <benchmark/benchmark.h>

#include "CAnnotationCreationLayer.h"
#include "CBorderLayer.h"
#include "CDrawingTool.h"
#include "CEraserContext.h"
#include "CEraserLayer.h"
#include "CForegroundLayer.h"
#include "CLayeredDisplay.h"
#include "CPageController.h"
#include "CPageModel.h"
#include "CToolManager.h"
#include "IAnnotation4Base.h"
#include "MarkerStrokes.h"
#include "RatioReporter.h"
#include "SDGraphicsContext.h"

#include <QGuiApplication>
#include <QImage>
#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kMine = "Display";
constexpr const char* kBaseline = "Baseline";
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kMoves = 5000;
constexpr short kPointer = 0x0101;
const char kPenXml[] =
    "<polyline fill=\"none\" hilighter=\"0\" stroke=\"#2040c0\" stroke-width=\"4\" opacity=\"1\" />";

// A wave that sweeps the picture back and forth; neighbours lie more than the display's filter
// distance apart, so every move reaches the layers.
const std::vector<tagPOINT>& StrokePoints()
{
    static const std::vector<tagPOINT> points = [] {
        std::vector<tagPOINT> made;
        for (int i = 0; i <= kMoves; ++i) {
            const int sweep = (i * 4) % (2 * (kWidth - 80));
            const int x = 40 + (sweep < kWidth - 80 ? sweep : 2 * (kWidth - 80) - sweep);
            const int y = kHeight / 2 + int(std::lround((kHeight / 2 - 60) * std::sin(i * 0.01)));
            made.push_back(tagPOINT{x, y});
        }
        return made;
    }();
    return points;
}

// A page as an ink layer window has it, the tool manager with a pen for the pointer, and the
// screen picture.
struct InkLayers {
    InkLayers() : image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied), controller(&model, nullptr)
    {
        image.fill(Qt::transparent);
        context.reset(new SDGraphicsContext(&image));
        tools.PutCurrentTool(kPointer, boost::make_shared<CDrawingTool>(CAtlStringA(kPenXml)));
        display.Initialize(&controller, &model, nullptr);
        display.AddLayer(new CBorderLayer(CRect(0, 0, kWidth, kHeight)));
        display.AddLayer(new CForegroundLayer);
        display.AddLayer(new CEraserLayer(&tools));
        display.AddLayer(new CAnnotationCreationLayer(&tools));
    }

    QImage image;
    SDGraphicsContextPtr context;
    CPageModel model;
    CPageController controller;
    CToolManager tools;
    CLayeredDisplay display;
};

InkLayers& Layers()
{
    static InkLayers* layers = new InkLayers;
    return *layers;
}

void PenDisplay(benchmark::State& state)
{
    InkLayers& layers = Layers();
    const std::vector<tagPOINT>& points = StrokePoints();
    for (auto _ : state) {
        CURSORACTION action = CURSORACTION_NONE;
        layers.display.OnLButtonDown(kPointer, layers.context, 0, points.front(), action, SPECIAL_STATE_NONE);
        for (size_t i = 1; i < points.size(); ++i)
            layers.display.OnMouseMove(kPointer, layers.context, 0, points[i], 0);
        layers.display.OnLButtonUp(kPointer, layers.context, 0, points.back());
        state.PauseTiming();
        if (layers.model.GetForegroundAnnotationCount() != 1)
            std::abort();
        layers.model.ClearMasterList();
        state.ResumeTiming();
    }
}

void PenBaseline(benchmark::State& state)
{
    InkLayers& layers = Layers();
    const std::vector<tagPOINT>& points = StrokePoints();
    layers.context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    layers.context->ResetClip();
    for (auto _ : state) {
        CComPtr<IAnnotation4Base> pen = layers.tools.CreateToolPrototype(kPointer);
        if (!pen)
            std::abort();
        pen->OnCreateButtonDown(layers.context, float(points.front().x), float(points.front().y), 0, 1.0f);
        for (size_t i = 1; i < points.size(); ++i) {
            tagRECT touched{0, 0, 0, 0};
            pen->OnCreateMouseMove(layers.context, float(points[i].x), float(points[i].y), 0, 1.0f, &touched);
        }
        pen->OnCreateButtonUp(layers.context, float(points.back().x), float(points.back().y), 1.0f);
    }
}

// --- eraser ---

constexpr int kStrokes = 1000;
constexpr int kEraserMoves = 500;
constexpr int kEraserWidth = 40;

// The press point, the moves and the release point (where the last move ended): a wave across
// the page, every point far enough from the one before to pass the display's point filter.
std::vector<tagPOINT> EraserPath()
{
    std::vector<tagPOINT> path;
    for (int i = 0; i <= kEraserMoves + 1; ++i) {
        const int i0 = i > kEraserMoves ? kEraserMoves : i;
        path.push_back(tagPOINT{60 + 36 * i0 / 10, int(540 + 380 * std::sin(i0 / 25.0))});
    }
    return path;
}

// A page of strokes with its display built as the ink layer window builds it.
struct InkPage {
    InkPage() : controller(&model, nullptr)
    {
        display.Initialize(&controller, &model, nullptr);
        display.AddLayer(new CBorderLayer(CRect(0, 0, kWidth, kHeight)));
        display.AddLayer(new CForegroundLayer);
        display.AddLayer(new CEraserLayer(&tools));
        display.AddLayer(new CAnnotationCreationLayer(&tools));
        const std::string eraser = "<eraser_tool stroke-width=\"" + std::to_string(kEraserWidth) + "\"/>";
        tools.PutCurrentTool(kPointer, boost::make_shared<CDrawingTool>(CAtlStringA(eraser.c_str())));
        AddWaveStrokes(controller, kStrokes, kWidth, kHeight);
    }

    CPageModel model;
    CPageController controller;
    CToolManager tools;
    CLayeredDisplay display;
};

// Builds the page again, untimed.
void FreshPage(benchmark::State& state, std::unique_ptr<InkPage>& page)
{
    state.PauseTiming();
    page.reset();
    page.reset(new InkPage);
    state.ResumeTiming();
}

struct Picture {
    Picture() : image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::transparent);
        context.reset(new SDGraphicsContext(&image));
    }
    QImage image;
    SDGraphicsContextPtr context;
};

void EraserDisplay(benchmark::State& state)
{
    Picture picture;
    const std::vector<tagPOINT> path = EraserPath();
    std::unique_ptr<InkPage> page;
    for (auto _ : state) {
        FreshPage(state, page);
        CURSORACTION action = CURSORACTION_NONE;
        page->display.OnLButtonDown(kPointer, picture.context, 0, path.front(), action, SPECIAL_STATE_NONE);
        for (size_t i = 1; i + 1 < path.size(); ++i)
            page->display.OnMouseMove(kPointer, picture.context, 0, path[i], 0);
        page->display.OnLButtonUp(kPointer, picture.context, 0, path.back());
    }
}

PointF AsPointF(tagPOINT p)
{
    return PointF(float(p.x), float(p.y));
}

struct Segment {
    PointF a, b;
};

// The segments the eraser makes of the path, cut by the eraser's own rule.
std::vector<Segment> EraserSegments()
{
    const std::vector<tagPOINT> path = EraserPath();
    std::vector<Segment> segments;
    CEraserContext cut;
    cut.StartEraserPoint(kEraserWidth, 0, AsPointF(path.front()));
    for (size_t i = 1; i < path.size(); ++i) {
        Segment s;
        if (cut.AddEraserPoint(AsPointF(path[i]), 0, s.a, s.b))
            segments.push_back(s);
    }
    return segments;
}

void EraserBaseline(benchmark::State& state)
{
    const std::vector<Segment> segments = EraserSegments();
    const float r = 0.5f * kEraserWidth;
    std::unique_ptr<InkPage> page;
    for (auto _ : state) {
        FreshPage(state, page);
        CPageController& controller = page->controller;
        CRect dirty(0, 0, 0, 0);
        controller.DoEraseCircleInForegroundList(segments.front().a, r, &dirty);
        for (const Segment& s : segments) {
            // The eraser bands only segments at least r long; shorter ones lie within the discs.
            const float dx = s.a.X - s.b.X, dy = s.a.Y - s.b.Y;
            if (dx * dx + dy * dy > 0 && dx * dx + dy * dy >= r * r) {
                PointF corners[4];
                CEraserLayer::FindAreaToErase(s.a, s.b, r, corners);
                controller.DoErasePolygonInForegroundList(corners, &dirty);
            }
            controller.DoEraseCircleInForegroundList(s.b, r, &dirty);
        }
        controller.CleanupEraserMess(1.0f);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    benchmark::RegisterBenchmark("Pen/Display", PenDisplay)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Pen/Baseline", PenBaseline)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Eraser/Display", EraserDisplay)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Eraser/Baseline", EraserBaseline)->Unit(benchmark::kMillisecond);
    RatioReporter reporter(kMine, kBaseline,
                           "Display time / baseline time (Pen at most 1.5, Eraser at most 1.3)");
    return RunWithRatios(argc, argv, reporter);
}
