// Times the hand-off of a frame of contacts to a gesture controller in multi-input mode, until the
// model's OnGestureUpdateRecognizers runs on the gesture thread, against a bare hand-off of the
// same frame between two threads through a condition variable (the baseline, same run). Frames
// come every 2 ms, as a board sends them. Prints p50, p99 and their ratios (goal: 2 at most), and
// the wake-ups per second of an idle controller and post-processor (goal: none).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CGSPostProcessor.h"
#include "CGestureController.h"
#include "CGestureRecognizer.h"
#include "MonotonicClock.h"

namespace {

const int kFrames = 2000;
const auto kFrameGap = std::chrono::microseconds(2000);

struct Figure {
    double p50 = 0, p99 = 0;  // ns
};
std::map<std::string, Figure> g_figures;
double g_idleControllerWakeups = -1;
double g_idlePostProcessorWakeups = -1;

void Record(benchmark::State& state, const char* name, std::vector<uint64_t>& samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    Figure& figure = g_figures[name];
    figure.p50 = double(samples[samples.size() / 2]);
    figure.p99 = double(samples[std::min(samples.size() - 1, samples.size() * 99 / 100)]);
    state.counters["p50_us"] = figure.p50 / 1e3;
    state.counters["p99_us"] = figure.p99 / 1e3;
}

// Arrival of a frame on the far thread: its time, and a count the sender waits on.
class Arrival {
public:
    void Arrived()
    {
        const uint64_t now = MonotonicClock::Nanoseconds();
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_time = now;
            ++m_count;
        }
        m_changed.notify_all();
    }
    // Waits for arrival number `count`; its time.
    uint64_t WaitFor(uint64_t count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [&] { return m_count >= count; });
        return m_time;
    }

private:
    std::mutex m_lock;  // guards m_time and m_count
    std::condition_variable m_changed;
    uint64_t m_time = 0;
    uint64_t m_count = 0;
};

class Object : public IGestureObject {
public:
    void OnGestureRecognizerEvent(const IGestureOutputStream&) override {}
    bool OnGestureHitTestObjectBounds(const GSPoint2&) override { return true; }
    bool OnGestureHitTestObjectContent(const GSPoint2&) override { return true; }
};

class Model : public IGestureModel {
public:
    explicit Model(Arrival& arrival) : m_arrival(arrival) {}
    void OnGestureUpdateRecognizers(IGestureInputStream& stream) override
    {
        m_arrival.Arrived();
        IGestureRecognizer::Get(&object)->UpdateState(stream);
    }
    void OnGestureRecognizerEvent(const IGestureOutputStream&) override {}

    Object object;

private:
    Arrival& m_arrival;
};

void FillFrame(IGestureInputStream& stream, int i)
{
    for (int pointer = 1; pointer <= 2; ++pointer) {
        IGSContact::Data data;
        data.state = i == 0 ? 1 : 2;
        data.pointerId = pointer;
        data.deviceId = 1;
        data.time = static_cast<uint32_t>(i * 2);
        data.x = 100.0f * pointer + static_cast<float>(i % 100);
        data.y = 300;
        stream.AddContact(data);
    }
}

void ControllerHandOff(benchmark::State& state)
{
    Arrival arrival;
    std::unique_ptr<CGestureController> controller(static_cast<CGestureController*>(IGestureController::Create()));
    {
        Model model(arrival);
        IGestureRecognizer::Get(&model.object)->AddBaseGesture(GS_DRAG);
        controller->SetGestureModel(&model);
        controller->SetMultiInputMode(true);
        std::vector<uint64_t> samples;
        uint64_t count = 0;
        for (auto _ : state) {
            IGestureInputStream& stream = controller->GetCurrentInputStream();
            FillFrame(stream, static_cast<int>(count));
            const uint64_t start = MonotonicClock::Nanoseconds();
            controller->OnZBMultiPointContact(stream);
            samples.push_back(arrival.WaitFor(++count) - start);
            std::this_thread::sleep_for(kFrameGap);
        }
        Record(state, "controller", samples);

        // Idle: no frames, no inertia.
        const uint64_t controllerBefore = controller->ThreadEventCount();
        const uint64_t postBefore = CGSPostProcessor::Get()->EventCount();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        g_idleControllerWakeups = double(controller->ThreadEventCount() - controllerBefore);
        g_idlePostProcessorWakeups = double(CGSPostProcessor::Get()->EventCount() - postBefore);
        controller.reset();  // the thread stops before the model goes
    }
}

void BareHandOff(benchmark::State& state)
{
    Arrival arrival;
    std::mutex lock;  // guards slot, full and running
    std::condition_variable changed;
    CGestureInputStream slot;
    bool full = false;
    bool running = true;
    std::thread consumer([&] {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            changed.wait(guard, [&] { return full || !running; });
            if (!running)
                return;
            CGestureInputStream frame = slot;
            full = false;
            arrival.Arrived();
        }
    });
    CGestureInputStream stream;
    std::vector<uint64_t> samples;
    uint64_t count = 0;
    for (auto _ : state) {
        stream.Reset(0);
        FillFrame(stream, static_cast<int>(count));
        const uint64_t start = MonotonicClock::Nanoseconds();
        {
            std::lock_guard<std::mutex> guard(lock);
            slot = stream;
            full = true;
        }
        changed.notify_one();
        samples.push_back(arrival.WaitFor(++count) - start);
        std::this_thread::sleep_for(kFrameGap);
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        running = false;
    }
    changed.notify_one();
    consumer.join();
    Record(state, "bare", samples);
}

}  // namespace

BENCHMARK(BareHandOff)->UseRealTime()->Iterations(kFrames);
BENCHMARK(ControllerHandOff)->UseRealTime()->Iterations(kFrames);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Figure& ours = g_figures["controller"];
    const Figure& bare = g_figures["bare"];
    if (ours.p50 > 0 && bare.p50 > 0)
        std::printf("Frame to the model on the gesture thread: p50 %.1f us (bare hand-off %.1f us, ratio %.2f), "
                    "p99 %.1f us (bare %.1f us, ratio %.2f); goal 2 at most\n",
                    ours.p50 / 1e3, bare.p50 / 1e3, ours.p50 / bare.p50, ours.p99 / 1e3, bare.p99 / 1e3,
                    ours.p99 / bare.p99);
    if (g_idleControllerWakeups >= 0)
        std::printf("Idle wake-ups per second: controller %.0f, post-processor %.0f; goal 0\n",
                    g_idleControllerWakeups, g_idlePostProcessorWakeups);
    return 0;
}
