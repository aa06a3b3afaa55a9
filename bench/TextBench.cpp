// Re-wrapping a rich-text model of 2 000 words to a new width (CTextHelper::Rewrap: the model
// written into an off-screen edit control, laid out there and read back run by run), against
// laying the same text out in a bare QTextEdit at that width in the same run.
//   Words2000: the ratio should stay at most 2.
#include <benchmark/benchmark.h>

#include "CTextHelper.h"
#include "CTextProperties.h"
#include "RatioReporter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kWords = 2000;
constexpr int kWidth = 600;
constexpr const char* kMine = "Rewrap";
constexpr const char* kBaseline = "QTextEdit";

CAtlString Words()
{
    static const wchar_t* const vocabulary[] = {L"board", L"pen", L"annotation", L"a", L"text", L"wraps",
                                                L"onto", L"lines", L"of", L"different", L"length", L"here"};
    CAtlString text;
    for (int i = 0; i < kWords; ++i) {
        if (i)
            text += L" ";
        text += vocabulary[(i * 7 + i / 5) % 12];
    }
    return text;
}

CFontInfo Font() { return CFontInfo(L"Liberation Sans", 0, 12, false, false, false, 0x202020); }

// One paragraph of one line holding the whole text as a single run.
std::unique_ptr<CTextProperties> Model()
{
    std::unique_ptr<CTSpan> span(new CTSpan);
    span->text = Words();
    span->fontInfo = Font();
    std::unique_ptr<CSpanLines> line(new CSpanLines);
    line->spans.push_back(std::move(span));
    std::unique_ptr<CParagraph> paragraph(new CParagraph);
    paragraph->lines.push_back(std::move(line));
    std::unique_ptr<CTextProperties> model(new CTextProperties);
    model->paragraphs.push_back(std::move(paragraph));
    return model;
}

void Mine(benchmark::State& state)
{
    const std::unique_ptr<CTextProperties> model = Model();
    for (auto _ : state) {
        std::unique_ptr<CTextProperties> wrapped(CTextHelper::Rewrap(model.get(), float(kWidth)));
        benchmark::DoNotOptimize(wrapped->paragraphs.size());
    }
}

void Baseline(benchmark::State& state)
{
    const QString text = Words();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(12);
    for (auto _ : state) {
        QTextEdit edit;
        edit.setFrameStyle(QFrame::NoFrame);
        edit.document()->setDocumentMargin(0);
        edit.resize(kWidth, 400);
        edit.setFont(font);
        edit.setPlainText(text);
        edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
        edit.setLineWrapColumnOrWidth(kWidth);
        benchmark::DoNotOptimize(edit.document()->documentLayout()->documentSize().height());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RegisterBenchmark("Words2000/Rewrap", Mine)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Words2000/QTextEdit", Baseline)->Unit(benchmark::kMillisecond);
    RatioReporter reporter(kMine, kBaseline, "Rewrap time / QTextEdit layout time (at most 2)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
