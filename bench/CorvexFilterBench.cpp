// The camera capture's filters: CYUY2ToGrayscale on a 640 x 256 and a 640 x 80 YUY2 frame, and
// both cameras' frames through converter and full synchronising filter into an engine that does
// nothing, each against a floor of one plain pass over the same frame's bytes (a byte sum). The
// ratio should stay at most 2.
#include <benchmark/benchmark.h>

#include "CCorvexBoard.h"
#include "CCorvexEngineBase.h"
#include "CSyncFilterBase.h"
#include "CYUY2ToGrayscale.h"
#include "RatioReporter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* kMine = "filter";
constexpr const char* kBaseline = "floor";

struct Frame {
    Frame(unsigned width, unsigned height) : bytes(width * height * 2)
    {
        for (size_t b = 0; b < bytes.size(); ++b)
            bytes[b] = static_cast<unsigned char>(b * 7);
        frame.width = width;
        frame.height = height;
        frame.data = bytes.data();
        Reset();
    }
    // As the camera hands the frame over.
    void Reset()
    {
        frame.format = VideoFrame::FORMAT_YUY2;
        frame.bytesUsed = frame.bufferLength = static_cast<uint32_t>(bytes.size());
    }
    std::vector<unsigned char> bytes;
    VideoFrame frame;
};

uint32_t PlainPass(const std::vector<unsigned char>& bytes)
{
    uint32_t sum = 0;
    for (unsigned char byte : bytes)
        sum += byte;
    return sum;
}

void Floor(benchmark::State& state, unsigned height, int frames)
{
    Frame frame(640, height);
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i)
            benchmark::DoNotOptimize(PlainPass(frame.bytes));
        benchmark::ClobberMemory();
    }
}

void Convert(benchmark::State& state, unsigned height)
{
    Frame frame(640, height);
    CYUY2ToGrayscale converter(0);
    for (auto _ : state) {
        frame.Reset();
        converter.OnFrame(&frame.frame);
        benchmark::ClobberMemory();
    }
}

// A full synchronising filter whose engine is one that processes nothing.
class CNoOpEngineSync : public CFullImpSyncFilter {
public:
    using CFullImpSyncFilter::CFullImpSyncFilter;

protected:
    CCorvexEngineBase* GetEngine() override { return &m_engine; }

private:
    CCorvexEngineBase m_engine;
};

// One frame of each camera per iteration: the first waits (copied), the second makes the pair.
void ThroughFilters(benchmark::State& state)
{
    CCorvexBoard board;
    board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT);
    CNoOpEngineSync sync(&board);
    CYUY2ToGrayscale converters[2] = {CYUY2ToGrayscale(0), CYUY2ToGrayscale(1)};
    Frame frames[2] = {Frame(640, 256), Frame(640, 256)};
    for (auto& converter : converters)
        converter.AttachFilter(&sync);
    for (auto _ : state) {
        for (int camera = 0; camera < 2; ++camera) {
            frames[camera].Reset();
            converters[camera].OnFrame(&frames[camera].frame);
        }
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    for (unsigned height : {256u, 80u}) {
        const std::string size = "640x" + std::to_string(height);
        benchmark::RegisterBenchmark((size + "/" + kMine).c_str(), Convert, height);
        benchmark::RegisterBenchmark((size + "/" + kBaseline).c_str(), Floor, height, 1);
    }
    benchmark::RegisterBenchmark((std::string("pair/") + kMine).c_str(), ThroughFilters);
    benchmark::RegisterBenchmark((std::string("pair/") + kBaseline).c_str(), Floor, 256u, 2);
    RatioReporter reporter(kMine, kBaseline, "filter time / plain pass over the bytes (goal: at most 2)");
    return RunWithRatios(argc, argv, reporter);
}
