// Following a 10 MB service log that grows by 100 lines per tick: the diagnostics main window's
// update (CZBDiagnosticsQt::updateLogWindow: open, size, seek, read, decode, trim, append, scroll,
// close), against a plain seek, read and QTextEdit::append of the same bytes in the same run.
// The window learns the log's path from a stand-in service in this process.
//   Follow100Lines: the ratio should stay at most 1.5.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CStringResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBDiagWorkbench.h"
#include "CZBDiagnosticsQt.h"
#include "RatioReporter.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"

namespace {

constexpr size_t kLogBytes = 10 * 1000 * 1000;
constexpr int kLinesPerTick = 100;
constexpr int kTicks = 200;
constexpr qint64 kFirstFillBytes = 102400;
constexpr const char* kMine = "updateLogWindow";
constexpr const char* kBaseline = "QTextEdit";

// A service log line of about 100 bytes.
std::string Line(long number)
{
    char line[160];
    std::snprintf(line, sizeof line, "%ld: (12/28 18:00:00.000) - ZBSDK: board 1 status %ld, data packet %08lx seen\r\n",
                  number, number % 14, number * 2654435761UL);
    return line;
}

std::string Lines(long first, int count)
{
    std::string lines;
    for (long number = first; number < first + count; ++number)
        lines += Line(number);
    return lines;
}

// A fresh 10 MB log in its own folder; the next line's number.
long WriteLog(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    std::string block;
    long number = 1;
    for (size_t written = 0; written < kLogBytes; written += block.size()) {
        block = Lines(number, 1000);
        number += 1000;
        file.write(block.data(), qint64(block.size()));
    }
    return number;
}

void Append(const QString& path, const std::string& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Append);
    file.write(bytes.data(), qint64(bytes.size()));
}

// The stand-in answers the questions the window asks at its start: the trace flags and the log.
class StandIn {
public:
    explicit StandIn(const QString& logPath) : m_path(logPath.toStdWString())
    {
        m_server.SetBoardList({});
        m_server.SetReply(ZBSDKMsg::GET_TRACE_FLAGS, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_TRACE_FLAGS + 1, blocking, 1, 1);
        });
        m_server.SetReply(ZBSDKMsg::GET_LOG_FILE_PATH, [this](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_LOG_FILE_PATH + 1, blocking, m_path.c_str());
        });
        m_server.Start();
    }
    ~StandIn() { m_server.Stop(); }

private:
    std::wstring m_path;
    RecordingSdkServer m_server;
};

void Mine(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ZENTABoardService.log"));
    long next = WriteLog(path);
    StandIn service(path);
    CZBDiagnosticsQt window;
    QTextEdit* view = window.workbench()->logEditor();
    if (view->document()->isEmpty()) {
        state.SkipWithError("the window did not find the stand-in's log (another board service answered?)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Append(path, Lines(next, kLinesPerTick));
        next += kLinesPerTick;
        state.ResumeTiming();
        window.updateLogWindow();
    }
    benchmark::DoNotOptimize(view->document()->blockCount());
}

void Baseline(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plain.log"));
    long next = WriteLog(path);
    QTextEdit view;
    view.setLineWrapMode(QTextEdit::NoWrap);
    view.setReadOnly(true);
    view.setUndoRedoEnabled(false);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    qint64 last = file.size();
    file.seek(last - kFirstFillBytes);
    view.append(QString::fromUtf8(file.readAll()));
    for (auto _ : state) {
        state.PauseTiming();
        Append(path, Lines(next, kLinesPerTick));
        next += kLinesPerTick;
        state.ResumeTiming();
        file.seek(last);
        const QByteArray bytes = file.readAll();
        last += bytes.size();
        view.append(QString::fromUtf8(bytes));
    }
    benchmark::DoNotOptimize(view.document()->blockCount());
}

// The ratios by the benchmarks' own names, without the fixed iterations and repetitions that
// Google Benchmark adds to them.
class FollowReporter : public RatioReporter {
public:
    using RatioReporter::RatioReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> named(runs);
        for (Run& run : named) {
            run.run_name.iterations.clear();
            run.run_name.repetitions.clear();
        }
        RatioReporter::ReportRuns(named);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The same number of ticks on both sides, so that both views grow alike.
    benchmark::RegisterBenchmark("Follow100Lines/updateLogWindow", Mine)
        ->Iterations(kTicks)
        ->Repetitions(3)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Follow100Lines/QTextEdit", Baseline)
        ->Iterations(kTicks)
        ->Repetitions(3)
        ->Unit(benchmark::kMicrosecond);
    FollowReporter reporter(kMine, kBaseline, "updateLogWindow time / seek, read and append time (at most 1.5)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
