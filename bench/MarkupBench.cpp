// Markup documents: ZmlDocumentModel::InitializeFromFile then SaveToFile of a generated file,
// against TinyXML parsing and printing the same file alone, in the same run.
//   Toolbars/<n>/Zml over Toolbars/<n>/TinyXML: at most 4 (n = 20 000 elements).
//   Toolbars/20000/Zml over Toolbars/2000/Zml: at most 15 (10 times the elements; linear).
// Each case of kMarkupCases is one generated document, measured at every size it lists; add a
// case there to measure another kind of document.
// Repainting one view among 500: ZmlWidgetView::InvalidateWidget of one child of a panel, then
// the panel rendered clipped to the rectangle that reached the native window, over rendering
// that child alone into the same context in the same run:
//   Panel500/InvalidateWidget over Panel500/RenderAlone: at most 3.
// A toolbar view of 200 tools flowing down, shrunk and grown in 1-pixel steps through its whole
// length, against one layout of the same tools, in the same run:
//   ToolbarResize/200/Step over ToolbarResize/200/Repack: at most 3 (per step, per layout).
// The window mask of a floating toolbar of 60 tools in its host widget, against one full paint
// of the same window, in the same run (offscreen):
//   FloatingMask/60/Mask over FloatingMask/60/Paint: at most 3.
#include <benchmark/benchmark.h>

#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CZentaFilePath.h"
#include "IZmlNativeWindow.h"
#include "RatioReporter.h"
#include "SDClipper.h"
#include "SDGraphicsContext.h"
#include "SDMatrix.h"
#include "ZmlButtonModel.h"
#include "ZmlController.h"
#include "ZmlDocumentModel.h"
#include "ZmlPanelModel.h"
#include "ZmlPanelView.h"
#include "ZmlQtWidget.h"
#include "ZmlToolbarModel.h"
#include "ZmlToolbarView.h"
#include "ZmlWindowModel.h"
#include "ZmlWindowView.h"

#include <QApplication>
#include <QImage>

#include <boost/make_shared.hpp>

namespace {

constexpr const char* kMine = "Zml";
constexpr const char* kBaseline = "TinyXML";

// Toolbars of ten buttons, each with an image, a text and a trigger (41 elements a toolbar),
// in windows of up to ten toolbars; fills up with single buttons to the exact element count.
std::string ToolbarsDocument(int elements)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ZMLDocument version=\"2.0\" info=\"bench\">\n";
    int left = elements;
    int n = 0;
    auto button = [&](const std::string& indent) {
        const std::string id = std::to_string(n++);
        xml += indent + "<Button id=\"b" + id + "\" fWidth=\"36\" fHeight=\"36\" normal=\"i" + id + "\">\n";
        xml += indent + "    <Trigger type=\"button.click\" target=\"com.korvix.hoverdeck\" command=\"pen " + id +
               "\" />\n";
        xml += indent + "    <Image id=\"i" + id + "\" source=\"pen.png\" />\n";
        xml += indent + "    <Text font=\"Arial\" iSize=\"9\">Pen " + id + "</Text>\n";
        xml += indent + "</Button>\n";
        left -= 4;
    };
    while (left > 0) {
        xml += "    <Window id=\"w" + std::to_string(n) + "\" bTopMost=\"true\">\n";
        --left;
        for (int t = 0; t < 10 && left >= 41; ++t) {
            xml += "        <Toolbar id=\"t" + std::to_string(n) + "\" direction=\"down\" fSpacing=\"2\">\n";
            --left;
            for (int b = 0; b < 10; ++b)
                button("            ");
            xml += "        </Toolbar>\n";
        }
        while (left >= 4 && left < 42)
            button("        ");
        for (; left > 0; --left)
            xml += "        <Separator />\n";
        xml += "    </Window>\n";
    }
    return xml + "</ZMLDocument>\n";
}

struct MarkupCase {
    const char* name;
    std::string (*document)(int elements);
    std::vector<int> sizes;
};

const MarkupCase kMarkupCases[] = {
    {"Toolbars", ToolbarsDocument, {2000, 20000}},
};

// A private folder for the run's files, removed at the end.
class MarkupBenchFolder {
public:
    MarkupBenchFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/markupbench.XXXXXX";
        if (mkdtemp(&pattern[0]))
            m_path = pattern;
    }
    ~MarkupBenchFolder()
    {
        for (const std::string& file : m_files)
            std::remove(file.c_str());
        if (!m_path.empty())
            rmdir(m_path.c_str());
    }
    std::string File(const std::string& name)
    {
        m_files.push_back(m_path + "/" + name);
        return m_files.back();
    }
    bool Ok() const { return !m_path.empty(); }

private:
    std::string m_path;
    std::vector<std::string> m_files;
};

MarkupBenchFolder& Folder()
{
    static MarkupBenchFolder folder;
    return folder;
}

struct MarkupFiles {
    std::string input;
    std::string output;
};

MarkupFiles WriteCase(const MarkupCase& c, int elements)
{
    const std::string stem = std::string(c.name) + "-" + std::to_string(elements);
    MarkupFiles files{Folder().File(stem + ".xml"), Folder().File(stem + "-out.xml")};
    const std::string xml = c.document(elements);
    if (FILE* out = std::fopen(files.input.c_str(), "wb")) {
        std::fwrite(xml.data(), 1, xml.size(), out);
        std::fclose(out);
    }
    return files;
}

void Mine(benchmark::State& state, MarkupFiles files)
{
    const CZentaFilePath input(CAtlString(files.input.c_str()));
    const CZentaFilePath output(CAtlString(files.output.c_str()));
    for (auto _ : state) {
        ZmlDocumentModel document;
        if (!document.InitializeFromFile(input) || !document.SaveToFile(output)) {
            state.SkipWithError("the document did not load or save");
            return;
        }
        benchmark::DoNotOptimize(document.Objects()->size());
    }
}

void Baseline(benchmark::State& state, MarkupFiles files)
{
    for (auto _ : state) {
        TiXmlDocument document;
        if (!document.LoadFile(files.input.c_str(), TIXML_ENCODING_UTF8) || !document.SaveFile(files.output.c_str())) {
            state.SkipWithError("TinyXML did not load or save");
            return;
        }
        benchmark::DoNotOptimize(document.FirstChild());
    }
}

constexpr const char* kRepaintMine = "Panel500/InvalidateWidget";
constexpr const char* kRepaintBaseline = "Panel500/RenderAlone";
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

void RepaintMine(benchmark::State& state)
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

void RepaintBaseline(benchmark::State& state)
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

constexpr int kResizeTools = 200;
constexpr float kResizeToolSize = 36;
constexpr float kResizeMargin = 3;
constexpr const char* kResizeStep = "Step";
constexpr const char* kResizeRepack = "Repack";

// A toolbar of that many tools 36 high, flowing down from a margin of 3, of that length.
boost::shared_ptr<ZmlToolbarModel> BenchToolbarModel(int tools, float length)
{
    auto model = boost::make_shared<ZmlToolbarModel>();
    model->SetId(L"toolbar");
    model->SetDirection(DIR_DOWN);
    model->SetMargin(kResizeMargin);
    model->SetSize(42, length);
    for (int i = 0; i < tools; ++i) {
        auto tool = boost::make_shared<ZmlButtonModel>();
        tool->SetId(CAtlString(("tool " + std::to_string(i)).c_str()));
        tool->SetSize(kResizeToolSize, kResizeToolSize);
        tool->SetStyle(L"emberon.scratchpad.toolbar");
        model->AddWidget(tool);
    }
    return model;
}

// A toolbar of tools 36 high, flowing down from a margin of 3, at its full length.
struct ResizeBenchToolbar {
    ResizeBenchToolbar()
    {
        view->Initialize(BenchToolbarModel(kResizeTools, float(Length())), controller, window.get());
        window->Initialize(view);
    }
    static int Length() { return int(kResizeMargin + kResizeTools * kResizeToolSize); }

    boost::shared_ptr<ZmlController> controller = boost::make_shared<BenchController>();
    boost::shared_ptr<BenchNativeWindow> window = boost::make_shared<BenchNativeWindow>();
    boost::shared_ptr<ZmlToolbarView> view = boost::make_shared<ZmlToolbarView>();
};

// One iteration is one step of the cycle full length, ..., 1, ..., full length.
void ResizeStep(benchmark::State& state)
{
    ResizeBenchToolbar toolbar;
    const int length = ResizeBenchToolbar::Length();
    int height = length;
    int step = -1;
    for (auto _ : state) {
        height += step;
        if (height <= 1 || height >= length)
            step = -step;
        toolbar.view->SetSize(42, float(height));
    }
    benchmark::DoNotOptimize(toolbar.window->dirty);
}

void ResizeRepack(benchmark::State& state)
{
    ResizeBenchToolbar toolbar;
    for (auto _ : state)
        toolbar.view->RepackLayout();
    benchmark::DoNotOptimize(toolbar.window->dirty);
}

void RegisterResizeCases()
{
    const std::string name = "ToolbarResize/" + std::to_string(kResizeTools) + "/";
    // Three whole cycles of shrinking and growing.
    const int steps = 3 * 2 * (ResizeBenchToolbar::Length() - 1);
    benchmark::RegisterBenchmark((name + kResizeStep).c_str(), ResizeStep)
        ->Iterations(steps)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + kResizeRepack).c_str(), ResizeRepack)->Unit(benchmark::kMicrosecond);
}

constexpr int kMaskTools = 60;
constexpr const char* kMaskUpdate = "Mask";
constexpr const char* kMaskPaint = "Paint";

// A shown host widget holding a window with one floating toolbar of tools flowing down.
struct MaskBenchWindow {
    MaskBenchWindow()
    {
        auto window = boost::make_shared<ZmlWindowModel>();
        window->SetId(L"window");
        window->SetSize(42, Length());
        auto toolbar = BenchToolbarModel(kMaskTools, float(Length()));
        toolbar->SetStyle(L"emberon.floating.toolbar");
        window->AddWidget(toolbar);
        view->Initialize(window, controller, &host);
        host.Initialize(view);
        host.setGeometry(0, 0, 42, Length());
        host.show();
        QCoreApplication::processEvents();
    }
    static int Length() { return int(2 * kResizeMargin + kMaskTools * kResizeToolSize); }

    boost::shared_ptr<ZmlController> controller = boost::make_shared<BenchController>();
    ZmlQtWidget host;
    boost::shared_ptr<ZmlWindowView> view = boost::make_shared<ZmlWindowView>();
};

void MaskUpdate(benchmark::State& state)
{
    MaskBenchWindow window;
    for (auto _ : state)
        window.host.UpdateMask();
    benchmark::DoNotOptimize(window.host.MaskImage().cacheKey());
}

void MaskPaint(benchmark::State& state)
{
    MaskBenchWindow window;
    for (auto _ : state)
        window.host.repaint();
}

void RegisterMaskCases()
{
    const std::string name = "FloatingMask/" + std::to_string(kMaskTools) + "/";
    benchmark::RegisterBenchmark((name + kMaskUpdate).c_str(), MaskUpdate)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + kMaskPaint).c_str(), MaskPaint)->Unit(benchmark::kMicrosecond);
}

// Names end in the implementation ("Toolbars/20000/Zml"), as the ratio reporter pairs them.
void RegisterCases()
{
    for (const MarkupCase& c : kMarkupCases) {
        for (int elements : c.sizes) {
            const MarkupFiles files = WriteCase(c, elements);
            const std::string name = std::string(c.name) + "/" + std::to_string(elements) + "/";
            benchmark::RegisterBenchmark((name + kMine).c_str(), Mine, files)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((name + kBaseline).c_str(), Baseline, files)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

// The ratios of each repetition, then each case's growth from its smallest to its largest size.
class MarkupReporter : public RatioReporter {
public:
    MarkupReporter()
        : RatioReporter(kMine, kBaseline, "Markup load and save time / TinyXML parse and print time (at most 4):")
    {
    }

    void Finalize() override
    {
        RatioReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\nLargest over smallest size, load and save time, each repetition (at most 15 for 10 times):\n";
        for (const MarkupCase& c : kMarkupCases) {
            const std::string name = std::string(c.name) + "/";
            const auto small = Times().find(name + std::to_string(c.sizes.front()) + "/" + kMine);
            const auto large = Times().find(name + std::to_string(c.sizes.back()) + "/" + kMine);
            if (small == Times().end() || large == Times().end())
                continue;
            PrintRatios(out, c.name, large->second, small->second);
        }
        ReportResize(out);
        ReportMask(out);
        const auto repaint = Times().find(kRepaintMine);
        const auto alone = Times().find(kRepaintBaseline);
        if (repaint == Times().end() || alone == Times().end())
            return;
        out << "\nOne view's repaint among 500 / that view rendered alone, each repetition (at most 3):\n";
        PrintRatios(out, "Panel500", repaint->second, alone->second);
    }

private:
    void ReportMask(std::ostream& out)
    {
        const std::string name = "FloatingMask/" + std::to_string(kMaskTools) + "/";
        const auto mask = Times().find(name + kMaskUpdate);
        const auto paint = Times().find(name + kMaskPaint);
        if (mask == Times().end() || paint == Times().end())
            return;
        out << "\nWindow mask / one full paint of the same floating toolbar, each repetition (at most 3):\n";
        PrintRatios(out, name.substr(0, name.size() - 1), mask->second, paint->second);
    }

    void ReportResize(std::ostream& out)
    {
        const std::string name = "ToolbarResize/" + std::to_string(kResizeTools) + "/";
        // The step's name carries its fixed iteration count after it.
        const std::string stepName = name + kResizeStep;
        const auto step = Times().lower_bound(stepName);
        const auto repack = Times().find(name + kResizeRepack);
        if (step == Times().end() || step->first.compare(0, stepName.size(), stepName) != 0 ||
            repack == Times().end())
            return;
        out << "\nToolbar resize step / one layout of the same tools, each repetition (at most 3):\n";
        PrintRatios(out, name.substr(0, name.size() - 1), step->second, repack->second);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (!Folder().Ok()) {
        std::fprintf(stderr, "MarkupBench: no private folder for the documents\n");
        return 1;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    RegisterCases();
    RegisterResizeCases();
    RegisterMaskCases();
    benchmark::RegisterBenchmark(kRepaintMine, RepaintMine)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kRepaintBaseline, RepaintBaseline)->Unit(benchmark::kMicrosecond);
    MarkupReporter reporter;
    return RunWithRatios(argc, argv, reporter);
}
