// The camera multi-touch engine's frame: CBellagonMultiTouch::NextFrame over the frames of a
// two-finger crossing scene (one finger comes down, a second sweeps past it across both cameras'
// lines of sight, both lift), one frame per iteration, against a floor of copying that frame's
// observation vectors and building two queues of one empty CTouch each. The ratio should stay
// under 20.
#include <benchmark/benchmark.h>

#include <queue>
#include <vector>

#include "CBellagonMultiTouch.h"
#include "RatioReporter.h"
#include "SyntheticScene.h"

namespace {

constexpr const char* kMine = "engine";
constexpr const char* kBaseline = "floor";

const std::vector<scenetest::SceneFrame>& Frames()
{
    static const std::vector<scenetest::SceneFrame> frames = [] {
        const scenetest::SceneCameras cameras;
        const mt::cartesian resting(2000.0, 1500.0);
        std::vector<scenetest::SceneFrame> scene;
        for (int i = 0; i < 10; ++i)
            scene.push_back(cameras.See({resting}));
        for (const mt::cartesian& p : scenetest::Path({1000.0, 2600.0}, {3000.0, 2600.0}, 40))
            scene.push_back(cameras.See({resting, p}));
        for (int i = 0; i < 3; ++i)
            scene.push_back(cameras.See({}));
        return scene;
    }();
    return frames;
}

void Engine(benchmark::State& state)
{
    CBellagonMultiTouch front(2);
    if (front.Initialize() != 0) {
        state.SkipWithError("the engine did not initialise");
        return;
    }
    const auto& frames = Frames();
    size_t k = 0;
    for (auto _ : state) {
        std::vector<std::queue<CTouch>> queues;
        benchmark::DoNotOptimize(front.NextFrame(queues, frames[k], false));
        benchmark::DoNotOptimize(queues.data());
        k = (k + 1) % frames.size();
    }
}

void Floor(benchmark::State& state)
{
    const auto& frames = Frames();
    size_t k = 0;
    for (auto _ : state) {
        scenetest::SceneFrame copy = frames[k];
        benchmark::DoNotOptimize(copy.data());
        std::vector<std::queue<CTouch>> queues(2);
        queues[0].push(CTouch());
        queues[1].push(CTouch());
        benchmark::DoNotOptimize(queues.data());
        k = (k + 1) % frames.size();
    }
}

} // namespace

BENCHMARK(Engine)->Name("Frame/engine");
BENCHMARK(Floor)->Name("Frame/floor");

int main(int argc, char** argv)
{
    RatioReporter reporter(kMine, kBaseline, "engine / floor per frame (under 20):");
    return RunWithRatios(argc, argv, reporter);
}
