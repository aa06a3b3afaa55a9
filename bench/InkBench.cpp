// Ink strokes on the road of a fast pen, each against a baseline measured in the same run:
//   Moves:  10 000 pointer moves of a pen drawing into a 1920 x 1080 picture as it is captured,
//           against QPainter::drawLine of the segments it adds, once each with the stroke's pen.
//           At most 4.
//   Reduce: the collinear reduction of 100 000 points, against 10 000 points. At most 12 (linear).
//   Erase:  an eraser circle swept across 100 strokes of 1 000 points that touches one of them,
//           against the same sweep over that stroke alone. At most 3.
#include <benchmark/benchmark.h>

#include "CAnnotationArray.h"
#include "CRect.h"
#include "CoAnnotationPen.h"
#include "RatioReporter.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr const char* kMine = "Ink";
constexpr const char* kBaseline = "Baseline";

PointF Wave(int i, float y0)
{
    return PointF(float(10 + (i % 1900)), y0 + 400 * std::sin(i * 0.01f));
}

struct PenRef {
    PenRef() : p(new CoAnnotationPen(nullptr)) {}
    ~PenRef() { p->Release(); }
    CoAnnotationPen* p;
};

// The pointer moves of one stroke, captured into the pen (drawing into the context when given).
void Capture(CoAnnotationPen* pen, const SDGraphicsContextPtr& ctx)
{
    tagRECT dirty;
    pen->OnCreateButtonDown(ctx, 10, 540, 0, 1);
    for (int i = 1; i <= 10000; ++i) {
        PointF p = Wave(i, 540);
        pen->OnCreateMouseMove(ctx, p.X, p.Y, 0, 1, &dirty);
    }
}

void MovesInk(benchmark::State& state)
{
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SDGraphicsContextPtr ctx(new SDGraphicsContext(QPainterPtr(new QPainter(&image))));
    for (auto _ : state) {
        PenRef pen;
        Capture(pen.p, ctx);
    }
}

// The segments the capture adds, each drawn once with the stroke's pen.
void MovesBaseline(benchmark::State& state)
{
    PenRef captured;
    Capture(captured.p, SDGraphicsContextPtr());
    std::vector<QPointF> points;
    for (int i = 0; i < captured.p->GetNumberOfPoints(); ++i) {
        PointF p = captured.p->GetPoint(i, false, false);
        points.emplace_back(p.X, p.Y);
    }
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    SDPen pen(Color(0xFF000000u), 2);
    pen.SetStartCap(eSDLineCapRound);
    pen.SetEndCap(eSDLineCapRound);
    painter.setPen(*pen.GetRawPen());
    for (auto _ : state) {
        for (size_t i = 1; i < points.size(); ++i)
            painter.drawLine(points[i - 1], points[i]);
    }
}

void Reduce(benchmark::State& state, int count)
{
    CAtlArray<PointF> points;
    for (int i = 0; i < count; ++i)
        points.Add(PointF(float(i % 5000), float(i / 5000 * 10) + std::sin(i * 0.05f) * 3));
    for (auto _ : state) {
        state.PauseTiming();
        PenRef pen;
        pen.p->InitializeAnnotationFromVectorList(points);
        state.ResumeTiming();
        pen.p->CollinearPointReduction();
    }
}

void Erase(benchmark::State& state, int strokes)
{
    std::vector<std::unique_ptr<PenRef>> pens;
    for (int s = 0; s < strokes; ++s) {
        CAtlArray<PointF> points;
        // The touched stroke runs along y = 500; the others lie below it, apart.
        const float y = s == 0 ? 500 : 600 + 4 * s;
        for (int i = 0; i < 1000; ++i)
            points.Add(PointF(float(i), y + (i % 2)));
        pens.emplace_back(new PenRef);
        pens.back()->p->InitializeAnnotationFromVectorList(points);
    }
    for (auto _ : state) {
        for (int x = 0; x < 1000; x += 20) {
            CRect rect;
            for (auto& pen : pens)
                pen->p->EraseCircle(tagPOINT{x, 500}, 8, &rect);
        }
        state.PauseTiming();
        for (auto& pen : pens) {
            bool restored = false;
            CAnnotationArray pieces;
            pen->p->RestoreFromErasing(&restored, pieces);
        }
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    benchmark::RegisterBenchmark("Moves/Ink", MovesInk)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Moves/Baseline", MovesBaseline)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Reduce/Ink", Reduce, 100000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Reduce/Baseline", Reduce, 10000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Erase/Ink", Erase, 100)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Erase/Baseline", Erase, 1)->Unit(benchmark::kMicrosecond);
    RatioReporter reporter(kMine, kBaseline,
                           "Ink time / baseline time (Moves at most 4, Reduce at most 12, Erase at most 3)");
    return RunWithRatios(argc, argv, reporter);
}
