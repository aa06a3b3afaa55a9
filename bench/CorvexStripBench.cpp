// The normal mode's road of one strip frame: a 640 x 80 YUY2 frame of a moving pen (the camera
// scene, cameras alternating) through the grey converter, the normal synchronising filter and the
// frame-pairing engine into a callback that does nothing, against a floor of one plain pass over
// the same frame's bytes (a byte sum). Goal: at most 40 times the floor and 2 ms a frame.
#include <benchmark/benchmark.h>

#include "CCameraScene.h"
#include "CCorvexBoard.h"
#include "CFramePairingImPEngine.h"
#include "CSyncFilterBase.h"
#include "CYUY2ToGrayscale.h"
#include "RatioReporter.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kMine = "engine";
constexpr const char* kBaseline = "floor";
constexpr unsigned short kWidth = CCameraScene::kWidth;
constexpr unsigned short kHeight = CCameraScene::kStripHeight;
constexpr size_t kFrameBytes = size_t(kWidth) * kHeight * 2;
constexpr int kPathFrames = 120;           // per sweep, both cameras counted
constexpr int64_t kPeriodMicroseconds = 8333;

// The scene's frames of one back-and-forth sweep of the pen, YUY2, frame k from camera k % 2.
const std::vector<std::vector<unsigned char>>& SweepFrames()
{
    static const std::vector<std::vector<unsigned char>> frames = [] {
        CCameraScene scene;
        std::vector<std::vector<unsigned char>> made;
        const std::vector<CScenePoint> out = CCameraScene::Line({800, 1200}, {3200, 3000}, kPathFrames / 2);
        std::vector<unsigned char> grey(size_t(kWidth) * kHeight);
        for (int k = 0; k < kPathFrames; ++k) {
            const int step = k < kPathFrames / 2 ? k : kPathFrames - 1 - k;
            scene.StripFrame(static_cast<unsigned char>(k % 2), &out[step], kWidth, kHeight, grey.data(), k);
            std::vector<unsigned char> yuyv(kFrameBytes);
            CCameraScene::ToYUYV(grey.data(), grey.size(), yuyv.data());
            made.push_back(yuyv);
        }
        return made;
    }();
    return frames;
}

class CNoOpCallback : public ICorvexDataCallBack {
public:
    void OnData(CCallBackData* result) override { points += result->m_fBoardX > 0.0f; }
    void OnData(CImP_CFG**) override {}
    void OnFullRawData(unsigned char**, unsigned short*, unsigned short*) override {}
    void OnFullModeDiagnosticData(CImP_CFG**) override {}
    long points = 0;
};

// A normal synchronising filter on the bench's own engine.
class CBenchStripSync : public CNormalImPSyncFilter {
public:
    CBenchStripSync(CCorvexBoard* board, CCorvexEngineBase* engine) : CNormalImPSyncFilter(board), m_engine(engine) {}

protected:
    CCorvexEngineBase* GetEngine() override { return m_engine; }

private:
    CCorvexEngineBase* m_engine;
};

// One strip frame per iteration, as the camera hands it over: the scene's bytes laid into the
// mapped buffer (a copy of 100 KiB, counted), stamped, converted, paired.
void ThroughEngine(benchmark::State& state)
{
    const std::vector<std::vector<unsigned char>>& sweep = SweepFrames();
    CCameraScene scene;
    CCorvexBoard board;
    board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL);
    CFramePairingImPEngine engine;
    CNoOpCallback callback;
    engine.SetCallbackInterface(&callback);
    for (unsigned char c = 0; c < 2; ++c)
        engine.ResetImageProcessingState(c, kWidth, 7, scene.Parameters(c));
    CBenchStripSync sync(&board, &engine);
    CYUY2ToGrayscale converters[2] = {CYUY2ToGrayscale(0), CYUY2ToGrayscale(1)};
    for (auto& converter : converters)
        converter.AttachFilter(&sync);
    std::vector<unsigned char> buffer(kFrameBytes);
    VideoFrame frame;
    frame.width = kWidth;
    frame.height = kHeight;
    frame.data = buffer.data();
    long k = 0;
    const auto deliver = [&] {
        const int camera = static_cast<int>(k % 2);
        std::memcpy(buffer.data(), sweep[k % sweep.size()].data(), kFrameBytes);
        SetFrameTimeStamp(buffer.data(), 1000000 + k * kPeriodMicroseconds);
        frame.format = VideoFrame::FORMAT_YUY2;
        frame.bytesUsed = frame.bufferLength = static_cast<uint32_t>(kFrameBytes);
        converters[camera].OnFrame(&frame);
        ++k;
    };
    // The filter's warm-up and the frames that seed the background, without a pen in view.
    for (int i = 0; i < CNormalImPSyncFilter::kWarmUpFrames + 2; ++i) {
        const int camera = static_cast<int>(k % 2);
        std::vector<unsigned char> grey(size_t(kWidth) * kHeight);
        scene.StripFrame(static_cast<unsigned char>(camera), nullptr, kWidth, kHeight, grey.data());
        CCameraScene::ToYUYV(grey.data(), grey.size(), buffer.data());
        SetFrameTimeStamp(buffer.data(), 1000000 + k * kPeriodMicroseconds);
        frame.format = VideoFrame::FORMAT_YUY2;
        frame.bytesUsed = frame.bufferLength = static_cast<uint32_t>(kFrameBytes);
        converters[camera].OnFrame(&frame);
        ++k;
    }
    const long before = callback.points;
    for (auto _ : state) {
        deliver();
        benchmark::ClobberMemory();
    }
    state.counters["points/frame"] =
        state.iterations() ? double(callback.points - before) / double(state.iterations()) : 0.0;
}

uint32_t PlainPass(const std::vector<unsigned char>& bytes)
{
    uint32_t sum = 0;
    for (unsigned char byte : bytes)
        sum += byte;
    return sum;
}

void Floor(benchmark::State& state)
{
    const std::vector<unsigned char>& bytes = SweepFrames()[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainPass(bytes));
        benchmark::ClobberMemory();
    }
}

// The ratio lines, then each repetition's time a frame against the frame budget.
class CStripBenchReporter : public RatioReporter {
public:
    CStripBenchReporter()
        : RatioReporter(kMine, kBaseline,
                        "strip frame through converter, filter and pairing engine / plain pass (goal: at most 40)")
    {
    }

    void Finalize() override
    {
        RatioReporter::Finalize();
        const auto engine = Times().find(std::string("strip640x80/") + kMine);
        if (engine == Times().end())
            return;
        std::ostream& out = GetOutputStream();
        out << "\nstrip frame through converter, filter and pairing engine, microseconds a frame (goal: at most "
            << kFrameBudgetMicroseconds << ")\n";
        for (size_t i = 0; i < engine->second.size(); ++i) {
            char line[80];
            std::snprintf(line, sizeof line, "  %-20s #%-3zu %8.1f\n", "strip640x80", i + 1,
                          engine->second[i] / 1000.0);  // nanoseconds, the benchmarks' unit
            out << line;
        }
    }

private:
    static constexpr double kFrameBudgetMicroseconds = 2000.0;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark((std::string("strip640x80/") + kMine).c_str(), ThroughEngine);
    benchmark::RegisterBenchmark((std::string("strip640x80/") + kBaseline).c_str(), Floor);
    CStripBenchReporter reporter;
    return RunWithRatios(argc, argv, reporter);
}
