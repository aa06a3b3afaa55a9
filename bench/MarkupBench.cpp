// Repainting one markup view among 500: ZmlWidgetView::InvalidateWidget of one child of a panel,
// then the panel rendered clipped to the rectangle that reached the native window, against
// rendering that child alone into the same context in the same run. The ratio should stay at
// most 3.
#include <benchmark/benchmark.h>

#include "IZmlNativeWindow.h"
#include "RatioReporter.h"
#include "SDClipper.h"
#include "SDGraphicsContext.h"
#include "SDMatrix.h"
#include "ZmlPanelModel.h"
#include "ZmlPanelView.h"

#include <QApplication>
#include <QImage>

#include <boost/make_shared.hpp>

#include <cstdlib>

namespace {

constexpr const char* kMine = "InvalidateWidget";
constexpr const char* kBaseline = "RenderAlone";
constexpr int kColumns = 25;
constexpr int kRows = 20;
constexpr float kCell = 24;

class BenchController : public ZmlController {
public:
    CAtlString GetStringForAlias(const CAtlString& alias) override { return alias; }
};

// Keeps the last rectangle it was asked to repaint.
class BenchNativeWindow : public IZmlNativeWindow {
public:
    void Invalidate(const RectF& r) override { dirty = r; }
    void OnInternalTrigger(ZmlWidgetView*, const boost::shared_ptr<ZmlTrigger>&,
                           const boost::shared_ptr<ZmlEvent>&) override
    {
    }
    void Initialize(const boost::shared_ptr<ZmlWidgetView>& root) override { KeepRootView(root); }
    RectF dirty;
};

// A window of 500 plain panels in a grid, and a picture to paint it into.
struct BenchScene {
    BenchScene() : image(int(kColumns * kCell), int(kRows * kCell), QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(0);
        auto model = boost::make_shared<ZmlPanelModel>();
        model->SetSize(kColumns * kCell, kRows * kCell);
        model->SetStyle(L"plain");
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                auto child = boost::make_shared<ZmlPanelModel>();
                child->SetId(CAtlString(QString::asprintf("cell.%d.%d", row, column)));
                child->SetRect(column * kCell + 2, row * kCell + 2, kCell - 4, kCell - 4);
                child->SetStyle(L"test");
                model->AddWidget(child);
            }
        }
        root = boost::make_shared<ZmlPanelView>();
        root->Initialize(model, boost::make_shared<BenchController>(), &window);
        window.Initialize(root);
        target = root->GetSubViewWithId(L"cell.10.12");
        context.reset(new SDGraphicsContext(&image));
    }

    QImage image;
    BenchNativeWindow window;
    boost::shared_ptr<ZmlPanelView> root;
    boost::shared_ptr<ZmlWidgetView> target;
    SDGraphicsContextPtr context;
};

void Mine(benchmark::State& state)
{
    BenchScene scene;
    for (auto _ : state) {
        scene.target->InvalidateWidget();
        const RectF dirty = scene.window.dirty;
        SDClipper clip(scene.context, dirty, SDCombineModeReplace);
        scene.root->RenderInto(scene.context, &dirty);
    }
    benchmark::DoNotOptimize(scene.image.constBits());
}

void Baseline(benchmark::State& state)
{
    BenchScene scene;
    const RectF own(0, 0, scene.target->GetWidth(), scene.target->GetHeight());
    const SDMatrixPtr saved(new SDMatrix());
    scene.context->GetTransform(saved);
    for (auto _ : state) {
        scene.context->MultiplyTransform(scene.target->ViewTransform());
        scene.target->RenderInto(scene.context, &own);
        scene.context->SetTransform(saved);
    }
    benchmark::DoNotOptimize(scene.image.constBits());
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::RegisterBenchmark("Panel500/InvalidateWidget", Mine)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Panel500/RenderAlone", Baseline)->Unit(benchmark::kMicrosecond);
    RatioReporter reporter(kMine, kBaseline, "InvalidateWidget and clipped render / the view alone (at most 3)");
    return RunWithRatios(argc, argv, reporter);
}
