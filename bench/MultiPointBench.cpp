// Latency of the multi-point road to the X pointer, on a private Xvfb: from a one-contact list
// handed to a protocol-2 board (as its analyser does) until a second X client hears the root
// window's MotionNotify (at the pixel with gesture recognition off, the first move with it on),
// against a plain client's warp and flush heard the same way, in the same run. Prints p50 and p99 and their ratios (goals: within
// 1.5 with gestures off, 2 with them on). Runs in a private sandbox folder.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CZENTABoard.h"
#include "IMouse.h"
#include "LastMouseEventInfo.h"

// Last: it brings Xlib, whose macros would clash with the names of the headers above.
#include "XPointerHarness.h"

namespace {

// A square of 50-unit steps: every point a new pixel.
const long kSquare[4][2] = {{1000, 1000}, {1050, 1000}, {1050, 1050}, {1000, 1050}};

struct Bench {
    XPointerHarness x;
    std::unique_ptr<IMouse> mouse;
    std::unique_ptr<CZENTABoard> board;
    int number = 0;
    std::vector<double> offUs, onUs, floorUs;
};

Bench* g_bench = nullptr;

std::pair<int, int> Pixel(const long* corner)
{
    return g_bench->x.Pixel(corner[0], corner[1]);
}

void Feed(const long* corner)
{
    std::vector<CContactPoint> list = {
        CContactPoint(0, 1, float(corner[0]), float(corner[1]), 0, 0, 0, 0, 0, 0, 0, 0)};
    g_bench->board->OnXYMessageList(list, nullptr);
}

void Lift()
{
    std::vector<CContactPoint> none;
    g_bench->board->OnXYMessageList(none, nullptr);
    g_bench->board->OnXYMessageList(none, nullptr);
}

bool SetUp(Bench& b)
{
    if (!b.x.Start("MultiPointBench"))
        return false;
    CServiceSettings& s = theApp_G.m_serviceSettings;
    b.number = s.FoundZENTABoard(L"/dev/bench-multipoint", false, false, false, L"bench", BOARD_STATUS_CLOSED, 0,
                                 0x0001, CAtlString(), ZB_FAMILY_LEGACY);
    s.SetBoardIsSerialProtocol2(b.number, true);
    s.SetBoardIsProjected(b.number, true);
    s.SetBoardEnableSpikeFilter(b.number, false);
    s.SetBoardDisplayRectangle(b.number, {0, 0, b.x.width, b.x.height}, 0);
    s.SetMouseMoveDelay(0);
    s.SetTouchHold(0);
    b.mouse.reset(CreateIMouse());
    theApp_G.m_mouseHandler.reset(new CMouseHandler());
    theApp_G.m_mouseHandler->SetIMouse(b.mouse.get());
    b.board = std::make_unique<CZENTABoard>(b.number);
    b.board->SetProtocol2ModelNumber(150);
    b.board->ReloadMultiPointSettings();
    return true;
}

void TearDown(Bench& b)
{
    if (b.board)
        Lift();
    b.x.Pump();
    b.board.reset();
    theApp_G.m_mouseHandler.reset();
    b.mouse.reset();
    theApp_G.m_serviceSettings.EmptyBoardList();
    LastMouseEventInfoSharedMem::Release();
    b.x.Stop();
}

// Whether the pointer leaves `before` within a second (pumping the injector's events).
bool MovedFrom(std::pair<int, int> before)
{
    const auto giveUp = XPointerHarness::Clock::now() + std::chrono::seconds(1);
    while (XPointerHarness::Clock::now() < giveUp) {
        QCoreApplication::processEvents();
        if (g_bench->x.Pointer() != before)
            return true;
    }
    return false;
}

// One contact under way, with gesture recognition as asked (read at the touch's first list);
// each iteration moves it to the square's next corner. With gesture recognition the pointer
// follows the pan's smoothed drag point, never quite at the corner: the pointer's first move
// after the list is what counts.
void Road(benchmark::State& state, bool gestures, std::vector<double>& samples)
{
    Bench& b = *g_bench;
    Lift();
    theApp_G.m_serviceSettings.SetBoardGestureRecognition(b.number, gestures);
    b.board->SetMouseGestures(gestures);
    for (int i = 0; i < 4; ++i) {
        const auto before = b.x.Pointer();
        Feed(kSquare[i]);
        MovedFrom(before);
    }
    int step = 0;
    for (auto _ : state) {
        const long* next = kSquare[step++ % 4];
        b.x.DropMotion();
        const auto start = XPointerHarness::Clock::now();
        Feed(next);
        // The gesture thread moves the pointer itself; the measuring thread only watches.
        XPointerHarness::Clock::time_point heard;
        const bool seen = gestures ? b.x.Moved(&heard) : b.x.MovedTo(Pixel(next), &heard);
        const double us = std::chrono::duration<double, std::micro>(heard - start).count();
        if (!seen) {
            state.SkipWithError("the pointer did not arrive");
            break;
        }
        samples.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
}

void BM_MultiPoint_GesturesOff(benchmark::State& state)
{
    Road(state, false, g_bench->offUs);
}

void BM_MultiPoint_GesturesOn(benchmark::State& state)
{
    Road(state, true, g_bench->onUs);
}

void BM_MultiPoint_Floor(benchmark::State& state)
{
    g_bench->x.RunFloor(state, kSquare, g_bench->floorUs);
}

BENCHMARK(BM_MultiPoint_Floor)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_MultiPoint_GesturesOff)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_MultiPoint_GesturesOn)->UseManualTime()->Iterations(2000);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench bench;
    g_bench = &bench;
    if (!SetUp(bench)) {
        TearDown(bench);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    XPointerHarness::PrintPercentiles("plain client's warp (us)", bench.floorUs, {});
    XPointerHarness::PrintPercentiles("list to pointer, gestures off", bench.offUs, bench.floorUs);
    XPointerHarness::PrintPercentiles("list to pointer, gestures on", bench.onUs, bench.floorUs);
    std::printf("goals: gestures off within 1.5, gestures on within 2\n");
    TearDown(bench);
    g_bench = nullptr;
    return 0;
}
