// Redrawing the slate underlay: CUnderlayBitmap::InvalidateUnderlay of the model-64 sheet with a
// strip of 11 pen tools (each with its ink sample) and a 1000 x 1000 picture stretched over the
// writing area, against QPainter filling the same rectangles and drawing the same pixmaps (the
// picture already decoded) in the same run. The ratio should stay at most 3.
#include <benchmark/benchmark.h>

#include "CBoardIconStrip.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "CUnderlayBitmap.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

constexpr const char* kMine = "InvalidateUnderlay";
constexpr const char* kBaseline = "QPainter";
constexpr int kTools = 11;
constexpr int kPenImage = 123;

QString g_picture;

CBoardIconStripPtr PenStrip()
{
    CBoardIconStripPtr strip(new CBoardIconStrip(ZB_ICON_STRIP_PENTRAY, L"Tool Strip"));
    strip->setServiceTitle(L"PenTrayStrip");
    strip->setPosition(CRect(3821, 1, 4096, 4095));
    for (int i = 0; i < kTools; ++i) {
        // Each its own colour, so that no two neighbours merge into one button.
        const CAtlString xml(
            QString::asprintf("<polyline points=\"0,0 9,9 \" stroke=\"#%02x0000\" stroke-width=\"2\"/>", 20 * i));
        strip->getToolsList()->Add(
            boost::shared_ptr<CIconStripTool>(new CIconStripTool(L"WB_PEN", L"Pen", kPenImage, ZB_BOARD_ICON_TOOL, xml)));
    }
    return strip;
}

void Mine(benchmark::State& state)
{
    CUnderlayBitmap sheet(PenStrip());
    sheet.SetBorderColor(QColor(190, 193, 192));
    sheet.SetCenterColor(QColor(219, 221, 221));
    sheet.SetIconStripColor(QColor(176, 179, 178));
    sheet.SetImage(g_picture);
    sheet.SetImagePosition(true);
    for (auto _ : state) {
        sheet.InvalidateUnderlay();
        benchmark::DoNotOptimize(sheet.GetPixmap());
    }
}

void Baseline(benchmark::State& state)
{
    QPixmap sheet(1988, 1536);
    const QPixmap picture(g_picture);
    const QPixmap icon(CResourceManager::LoadImageFromID(kPenImage));
    for (auto _ : state) {
        QPainter painter(&sheet);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.fillRect(0, 0, 1988, 1536, QColor(190, 193, 192));
        painter.fillRect(204, 186, 1578, 1140, QColor(219, 221, 221));
        painter.drawPixmap(QRect(204, 186, 1472, 1140), picture);
        painter.fillRect(1676, 186, 106, 1140, QColor(176, 179, 178));
        for (int i = 0; i < kTools; ++i)
            painter.drawPixmap(QRect(1692, 186 + 103 * i + 14, 75, 75), icon);
        painter.end();
        benchmark::DoNotOptimize(&sheet);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    InitSettingsResources();
    QTemporaryDir folder;
    QImage picture(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    g_picture = folder.filePath("picture.png");
    if (!picture.save(g_picture))
        return 1;
    benchmark::RegisterBenchmark("Model64/InvalidateUnderlay", Mine)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Model64/QPainter", Baseline)->Unit(benchmark::kMillisecond);
    RatioReporter reporter(kMine, kBaseline, "InvalidateUnderlay time / QPainter time (at most 3)");
    return RunWithRatios(argc, argv, reporter);
}
