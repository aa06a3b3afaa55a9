// The camera gesture front end's frame: CBellagonGesture::ProcessFrameCheckForGestures over the
// frames of a two-finger pinch (two fingers come down apart and close in, then lift), one frame per
// iteration, against a floor of copying that frame's observations. The front end uses the scene's
// cameras; events go to a stage that counts them. The ratio should stay under 20.
#include <benchmark/benchmark.h>

#include <vector>

#include "CBellagonGesture.h"
#include "RatioReporter.h"
#include "SyntheticScene.h"

namespace {

constexpr const char* kMine = "front end";
constexpr const char* kBaseline = "floor";

class CountingStage : public CZentaGestureStage {
public:
    int GestureBegin(_GESTURE_EVENT&) override { return ++events; }
    int GestureMove(_GESTURE_EVENT&) override { return ++events; }
    int GestureEnd(_GESTURE_EVENT&) override { return ++events; }
    int events = 0;
};

const std::vector<scenetest::SceneFrame>& Frames()
{
    static const std::vector<scenetest::SceneFrame> frames = [] {
        const scenetest::SceneCameras cameras;
        std::vector<scenetest::SceneFrame> scene;
        const auto left = scenetest::Path({1200.0, 2000.0}, {1800.0, 2000.0}, 30);
        const auto right = scenetest::Path({3000.0, 2200.0}, {2400.0, 2200.0}, 30);
        for (size_t i = 0; i < left.size(); ++i)
            scene.push_back(cameras.See({left[i], right[i]}));
        for (int i = 0; i < 3; ++i)
            scene.push_back(cameras.See({}));
        return scene;
    }();
    return frames;
}

void UseSceneCameras(CBellagonGesture& front)
{
    const scenetest::SceneCameras cameras;
    for (int k = 0; k < 2; ++k) {
        const numerics::MatDoub& p = cameras.Projection(k);
        std::vector<std::vector<double>> rows(2, std::vector<double>(3));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                rows[r][c] = p[r][c];
        front.SetCamExtrinsicParameters(k, rows);
        front.SetCamUndistCoeff(k, {0.0, 0.0, 0.0});
    }
}

void FrontEnd(benchmark::State& state)
{
    CountingStage sink;
    CBellagonGesture front;
    front.Initialize(&sink, nullptr, 4096, 4096, 111.0f, 64.0f, 1110.0f / 640.0f);
    UseSceneCameras(front);
    const auto& frames = Frames();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(front.ProcessFrameCheckForGestures(frames[k]));
        k = (k + 1) % frames.size();
    }
    state.counters["events"] = sink.events;
}

void Floor(benchmark::State& state)
{
    const auto& frames = Frames();
    size_t k = 0;
    for (auto _ : state) {
        scenetest::SceneFrame copy = frames[k];
        benchmark::DoNotOptimize(copy.data());
        k = (k + 1) % frames.size();
    }
}

} // namespace

BENCHMARK(FrontEnd)->Name("Frame/front end");
BENCHMARK(Floor)->Name("Frame/floor");

int main(int argc, char** argv)
{
    RatioReporter reporter(kMine, kBaseline, "front end / floor per frame (under 20):");
    return RunWithRatios(argc, argv, reporter);
}
