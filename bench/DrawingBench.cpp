// Clipped stroking of a long polyline: SDGraphicsContext::DrawLines of a 10 000-point stroke into a
// 1920 x 1080 picture, against QPainter::drawPolyline with the same pen in the same run.
//   Clip100: a 100 x 100 clip; the baseline draws only the visible runs of points (what a caller
//            that knew them beforehand would draw). The ratio should stay at most 3.
//   Full:    the whole picture as the clip; the baseline draws all points. At most 1.5.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "SDClipping.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kPoints = 10000;
constexpr const char* kMine = "DrawLines";
constexpr const char* kBaseline = "drawPolyline";

std::vector<PointF> Stroke()
{
    std::vector<PointF> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double t = 2 * M_PI * i / kPoints;
        points.emplace_back(float(960 + 900 * std::sin(3 * t)), float(540 + 500 * std::sin(4 * t + 0.3)));
    }
    return points;
}

// The runs of consecutive points whose segments reach into the box.
std::vector<std::vector<QPointF>> VisibleRuns(const std::vector<PointF>& points, const QRectF& box)
{
    std::vector<std::vector<QPointF>> runs;
    std::vector<QPointF> run;
    for (size_t i = 1; i < points.size(); ++i) {
        PointF a, b;
        if (SDClipLine(float(box.left()), float(box.top()), float(box.right()), float(box.bottom()), &points[i - 1],
                       &points[i], &a, &b)) {
            if (run.empty())
                run.emplace_back(points[i - 1].X, points[i - 1].Y);
            run.emplace_back(points[i].X, points[i].Y);
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    if (!run.empty())
        runs.push_back(run);
    return runs;
}

struct Scene {
    QImage image{1920, 1080, QImage::Format_ARGB32_Premultiplied};
    std::vector<PointF> stroke = Stroke();
    SDPen pen{Color(0xFF2050D0u), 3};
};

void Mine(benchmark::State& state, QRectF clip)
{
    Scene scene;
    QPainterPtr painter(new QPainter(&scene.image));
    SDGraphicsContext context(painter);
    context.SetSmoothingMode(eSDSmoothingModeAntiAlias);
    context.SetClip(RectF(float(clip.x()), float(clip.y()), float(clip.width()), float(clip.height())));
    for (auto _ : state)
        context.DrawLines(&scene.pen, scene.stroke.data(), kPoints);
}

void Baseline(benchmark::State& state, QRectF clip, bool visibleOnly)
{
    Scene scene;
    std::vector<std::vector<QPointF>> runs;
    if (visibleOnly) {
        runs = VisibleRuns(scene.stroke, clip);
    } else {
        runs.emplace_back();
        for (const PointF& p : scene.stroke)
            runs.back().emplace_back(p.X, p.Y);
    }
    QPainter painter(&scene.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(clip);
    painter.setPen(*scene.pen.GetRawPen());
    for (auto _ : state) {
        for (const auto& run : runs)
            painter.drawPolyline(run.data(), int(run.size()));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    const QRectF small(910, 638, 100, 100), full(0, 0, 1920, 1080);  // the small clip where the stroke passes
    benchmark::RegisterBenchmark("Clip100/DrawLines", Mine, small)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Clip100/drawPolyline", Baseline, small, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Full/DrawLines", Mine, full)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Full/drawPolyline", Baseline, full, false)->Unit(benchmark::kMicrosecond);
    RatioReporter reporter(kMine, kBaseline,
                           "DrawLines time / drawPolyline time (Clip100 at most 3, Full at most 1.5)");
    return RunWithRatios(argc, argv, reporter);
}
