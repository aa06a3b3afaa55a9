// One settings write of the store into a file the size of the service's (about 300 values): a new
// value, and the same value written again (as the command strips write back what they read).
// The settings root is a fresh folder under the temporary folder, or under the first argument
// that is not a benchmark flag.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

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
BENCHMARK(NewValue)->Unit(benchmark::kMicrosecond);

void SameValue(benchmark::State& state)
{
    Fill();
    WritePreferenceString(kNames, kMachine, kKey, L"Button0", L"WB_PEN");
    for (auto _ : state)
        if (WritePreferenceString(kNames, kMachine, kKey, L"Button0", L"WB_PEN") != kSettingsOk)
            state.SkipWithError("write failed");
}
BENCHMARK(SameValue)->Unit(benchmark::kMicrosecond);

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
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
