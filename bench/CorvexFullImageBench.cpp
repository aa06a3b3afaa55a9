// The full-image engines in calibration mode: one frame pair (2 x 640 x 256 grey) through the
// infrared-pen chain (the advanced engine: motion blobs, candidates, tracking, upkeep) and through
// the standard engine (bezel pen finder), with 0, 1 and 5 pens that move from pair to pair,
// against a floor of one plain pass over both frames' bytes (a byte sum). Goal: at most 10 ms a
// pair and a ratio of at most 30.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CBandScene.h"
#include "CCorvexBoard.h"
#include "CKVBCFullImPEngine.h"
#include "CUMBCFullImPEngine.h"
#include "RatioReporter.h"

namespace {

constexpr const char* kMine = "engine";
constexpr const char* kBaseline = "floor";
const unsigned short kWidth = 640;
const unsigned short kHeight = 256;

class CNoResults : public ICorvexDataCallBack {
public:
    void OnData(CCallBackData*) override {}
    void OnData(CImP_CFG**) override {}
    void OnFullRawData(unsigned char**, unsigned short*, unsigned short*) override {}
    void OnFullModeDiagnosticData(CImP_CFG**) override {}
};

// Two pairs that alternate, so that every pair brings motion. The engine's run includes
// restoring the pair (the standard engine clears the stamps in place).
struct CBenchPairs {
    explicit CBenchPairs(int pens)
    {
        for (int k = 0; k < 2; ++k)
            for (int c = 0; c < 2; ++c)
                frames[k][c] = BandScene(c, pens, k);
    }
    // The k-th pair afresh (the standard engine clears the stamps in place).
    unsigned char** Pair(int k, uint64_t stamp)
    {
        for (int c = 0; c < 2; ++c) {
            work[c] = frames[k][c];
            const uint64_t stamped = stamp + c;
            std::memcpy(work[c].data(), &stamped, sizeof stamped);
            pointers[c] = work[c].data();
        }
        return pointers;
    }
    std::vector<unsigned char> frames[2][2];
    std::vector<unsigned char> work[2];
    unsigned char* pointers[2] = {};
    unsigned short widths[2] = {kWidth, kWidth};
    unsigned short heights[2] = {kHeight, kHeight};
};

uint32_t PlainPass(const std::vector<unsigned char>& bytes)
{
    uint32_t sum = 0;
    for (unsigned char byte : bytes)
        sum += byte;
    return sum;
}

// One pass over both frames' bytes.
void Floor(benchmark::State& state, int pens)
{
    CBenchPairs pairs(pens);
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        benchmark::DoNotOptimize(PlainPass(pairs.frames[k][0]) + PlainPass(pairs.frames[k][1]));
        benchmark::ClobberMemory();
    }
}

template <class Engine>
void Run(benchmark::State& state, int pens)
{
    CNoResults results;
    Engine engine;
    engine.SetCallbackInterface(&results);
    for (unsigned char c = 0; c < 2; ++c)
        engine.ResetImageProcessingState(c, kWidth, kHeight, CCorvexBoard::OPERATING_MODE_CALIBRATION);
    CBenchPairs pairs(pens);
    uint64_t stamp = 1;
    int k = 0;
    engine.EngineProcessing(pairs.Pair(k, stamp), pairs.widths, pairs.heights);  // the reset pair
    for (auto _ : state) {
        engine.EngineProcessing(pairs.Pair(k ^= 1, stamp += 33333), pairs.widths, pairs.heights);
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    for (int pens : {0, 1, 5}) {
        const std::string count = std::to_string(pens) + "pens";
        benchmark::RegisterBenchmark(("irpen-" + count + "/" + kMine).c_str(), Run<CKVBCFullImPEngine>, pens)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("irpen-" + count + "/" + kBaseline).c_str(), Floor, pens)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("standard-" + count + "/" + kMine).c_str(), Run<CUMBCFullImPEngine>, pens)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("standard-" + count + "/" + kBaseline).c_str(), Floor, pens)
            ->Unit(benchmark::kMicrosecond);
    }
    RatioReporter reporter(kMine, kBaseline, "frame pair time / plain pass over both frames (goal: at most 30)");
    return RunWithRatios(argc, argv, reporter);
}
