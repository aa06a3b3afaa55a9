// One settings write of the store into a file the size of the service's (about 300 values): a new
// value, and the same value written again (as the command strips write back what they read).
// Each against its floor in the same run, the ratios printed at the end: for a new value, the
// same file's bytes written with one write and made durable with fsync; for an unchanged value,
// one stat of the file (what noticing another writer's change needs). The settings root is a
// fresh folder under the temporary folder, or under the first argument that is not a benchmark
// flag.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include "RatioReporter.h"
#include "SettingsStore.h"

namespace {

const SettingsNames kNames{QStringLiteral("ZENTA Technologies"), QString()};
constexpr int kMachine = 0;
constexpr int kFillValues = 300;
const CAtlString kKey(L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Machine\\Board1\\CustomStrip");

void Fill()
{
    SettingsBatch batch;
    for (int i = 0; i < kFillValues; ++i) {
        CAtlString name;
        name.Format(L"Button%d_XMLProperties", i);
        WritePreferenceString(kNames, kMachine, kKey, name, L"<properties tool=\"pen\" width=\"3\"/>");
    }
}

// The file the store writes, encoded for the system calls.
QByteArray StoreFile()
{
    return QFile::encodeName(SettingsStore(kMachine, kNames).fileName());
}

void NewValue(benchmark::State& state)
{
    Fill();
    int i = 0;
    for (auto _ : state) {
        CAtlString value;
        value.Format(L"WB_PEN_%d", ++i);
        if (WritePreferenceString(kNames, kMachine, kKey, L"Button0", value) != kSettingsOk)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(NewValue)->Name("NewValue/store")->Unit(benchmark::kMicrosecond);

void NewValueFloor(benchmark::State& state)
{
    Fill();
    WritePreferenceString(kNames, kMachine, kKey, L"Button0", L"WB_PEN_0");
    const QByteArray path = StoreFile();
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no settings file");
        return;
    }
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        const int fd = open(path.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        const bool written = fd >= 0 && write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size() &&
                             fsync(fd) == 0;
        if (fd >= 0)
            close(fd);
        if (!written)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(NewValueFloor)->Name("NewValue/floor")->Unit(benchmark::kMicrosecond);

void SameValue(benchmark::State& state)
{
    Fill();
    WritePreferenceString(kNames, kMachine, kKey, L"Button0", L"WB_PEN");
    for (auto _ : state)
        if (WritePreferenceString(kNames, kMachine, kKey, L"Button0", L"WB_PEN") != kSettingsOk)
            state.SkipWithError("write failed");
}
BENCHMARK(SameValue)->Name("SameValue/store")->Unit(benchmark::kMicrosecond);

void SameValueFloor(benchmark::State& state)
{
    Fill();
    WritePreferenceString(kNames, kMachine, kKey, L"Button0", L"WB_PEN");
    const QByteArray path = StoreFile();
    for (auto _ : state) {
        struct stat status {};
        if (stat(path.constData(), &status) != 0)
            state.SkipWithError("no settings file");
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(SameValueFloor)->Name("SameValue/floor")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<QTemporaryDir> scratch;
    QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (root.isEmpty()) {
        scratch = std::make_unique<QTemporaryDir>();
        root = scratch->path();
    }
    QDir().mkpath(root);
    setenv(kSettingsRootEnvironment, QFile::encodeName(root).constData(), 1);
    RatioReporter reporter("store", "floor", "Store time / floor time, each repetition:");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
