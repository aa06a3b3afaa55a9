// Ink through the marker's layers, against a baseline measured in the same run:
//   Eraser: a 500-move eraser stroke (press, moves, release) through the layered display with the
//           window's four layers over a page of 1 000 pen strokes, against the page controller's
//           erase calls for the same segments (disc at the press, then per segment a band when it
//           is at least the radius long and a disc; the segments cut from the path by the
//           eraser's rule)
//           and the one clean-up that ends a stroke. At most 1.3.
// The page is built again, untimed, before every stroke.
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
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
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
constexpr int kStrokes = 1000;
constexpr int kPointsPerStroke = 24;
constexpr int kEraserMoves = 500;
constexpr int kEraserWidth = 40;
constexpr short kPointer = 0x0101;

// Stroke s: a short wave somewhere on the picture.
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
    return "<polyline points=\"" + points + "\" stroke=\"#2040c0\" stroke-width=\"4\"/>";
}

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
        for (int s = 0; s < kStrokes; ++s) {
            CComPtr<IAnnotation4Base> stroke;
            CXMLAnnotationHelper::CreateAnnotationFromXMLText(StrokeText(s).c_str(), nullptr, &stroke);
            if (!stroke)
                std::abort();
            controller.AddToMasterList(stroke);
        }
    }

    CPageModel model;
    CPageController controller;
    CToolManager tools;
    CLayeredDisplay display;
};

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
        state.PauseTiming();
        page.reset();
        page.reset(new InkPage);
        state.ResumeTiming();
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
        state.PauseTiming();
        page.reset();
        page.reset(new InkPage);
        state.ResumeTiming();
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
    benchmark::RegisterBenchmark("Eraser/Display", EraserDisplay)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Eraser/Baseline", EraserBaseline)->Unit(benchmark::kMillisecond);
    RatioReporter reporter(kMine, kBaseline, "Display time / baseline time (Eraser at most 1.3)");
    return RunWithRatios(argc, argv, reporter);
}
