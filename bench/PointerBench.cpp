// Latency of the single-pointer road to the X pointer, on a private Xvfb, until a second X client
// hears the root window's MotionNotify at the pixel: from a position handed to the board (as its
// analyser does, the injector performing on the calling thread), and from a position frame the
// controller simulator writes on its pty to a protocol-2 board on line on that line (the port's
// I/O thread and the board's data thread reading, decoding, correcting and injecting it; the
// measuring thread only watches); against a plain client's warp and flush heard the same way, in
// the same run. The pty road alternates, move by move, with its chained floor: a frame written on
// a pty of its own, a plain reader thread, one hand-off to a thread that warps and flushes, the
// same watcher; its ratios to that floor are printed with their goals (p50 1.5x, p99 2x). For
// scale, also the line alone: a frame a thread writes on a pty of its own until a plain reader's
// poll and read have it, and the pty road against the line's and the warp's percentiles added.
// Runs in a private sandbox folder, so no settings of the machine are touched.

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CZENTABoard.h"
#include "IMouse.h"
#include "LastMouseEventInfo.h"
#include "LineBoard.h"
#include "PtyLine.h"

// Last: it brings Xlib, whose macros would clash with the names of the headers above.
#include "XPointerHarness.h"

namespace {

typedef XPointerHarness::Clock Clock;

// A square of 50-unit steps: no spike, no colinear run, every point a new pixel.
const long kSquare[4][2] = {{1000, 1000}, {1050, 1000}, {1050, 1050}, {1000, 1050}};
// The chained floor's square, apart from the road's: each of the two moves the pointer.
const long kFloorSquare[4][2] = {{2000, 2000}, {2050, 2000}, {2050, 2050}, {2000, 2050}};
// Goals of the pty road against its chained floor.
constexpr double kMaxChainedP50 = 1.5;
constexpr double kMaxChainedP99 = 2.0;

// The line alone: a frame written on a pty of its own until a plain reader's poll and read have it.
double LineAloneUs(PtyLine& line)
{
    line.Send(0);
    if (PtyLine::ReadTag(line.Device(), 1000) < 0)
        return -1;
    return std::chrono::duration<double, std::micro>(Clock::now() - line.WrittenAt()).count();
}

// The pty road's floor, each link the road's unavoidable work: a frame written on a pty of its
// own, a plain reader thread that polls and reads it and hands its tag to a second thread (one
// hand-off, as the port's I/O thread hands to the board's data thread), which warps the pointer to
// a corner of `square` on its own X connection and flushes, heard by the watcher.
class ChainedFloor {
public:
    ChainedFloor(const XPointerHarness& x, const long (&square)[4][2])
        : m_x(x), m_square(square), m_display(XOpenDisplay(nullptr)), m_reader([this] { Read(); }),
          m_warper([this] { Warp(); })
    {
    }
    ~ChainedFloor()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stop = true;
        }
        m_handed.notify_one();
        m_reader.join();
        m_warper.join();
        XCloseDisplay(m_display);
    }

    // Microseconds from the frame's write until the watcher hears the pointer at the corner, or a
    // negative number when it did not within a second.
    double MoveUs(int corner)
    {
        m_x.DropMotion();
        m_line.Send(static_cast<uint32_t>(corner));
        Clock::time_point heard;
        if (!m_x.MovedTo(Pixel(corner), &heard))
            return -1;
        return std::chrono::duration<double, std::micro>(heard - m_line.WrittenAt()).count();
    }

private:
    std::pair<int, int> Pixel(int corner) const { return m_x.Pixel(m_square[corner][0], m_square[corner][1]); }

    void Read()
    {
        for (;;) {
            const int64_t tag = PtyLine::ReadTag(m_line.Device(), 100);
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_stop)
                return;
            if (tag < 0 || tag > 3)
                continue;
            m_corner = static_cast<int>(tag);
            m_handed.notify_one();
        }
    }

    void Warp()
    {
        for (;;) {
            int corner = -1;
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_handed.wait(lock, [this] { return m_stop || m_corner >= 0; });
                if (m_stop)
                    return;
                std::swap(corner, m_corner);
            }
            const std::pair<int, int> pixel = Pixel(corner);
            XWarpPointer(m_display, None, DefaultRootWindow(m_display), 0, 0, 0, 0, pixel.first, pixel.second);
            XFlush(m_display);
        }
    }

    const XPointerHarness& m_x;
    const long (&m_square)[4][2];
    Display* m_display;  // the warping thread's
    PtyLine m_line;
    std::mutex m_lock;
    std::condition_variable m_handed;
    bool m_stop = false;
    int m_corner = -1;  // handed from the reader to the warper
    std::thread m_reader;
    std::thread m_warper;  // last: the threads use the members above
};

struct Bench {
    XPointerHarness x;
    std::unique_ptr<IMouse> mouse;
    std::unique_ptr<CZENTABoard> board;
    LineBoard line;  // on line on the simulator's pty once the pty road runs
    std::vector<double> roadUs;
    std::vector<double> floorUs;
    std::vector<double> lineUs;
    std::vector<double> chainedUs;
    std::vector<double> lineAloneUs;
};

Bench* g_bench = nullptr;

// Brings a protocol-2 board on line on the simulator's line and starts a contact on it.
bool SetUpLineBoard(Bench& b)
{
    if (!b.line.Start(b.x.width, b.x.height, false))
        return false;
    zbtest::CControllerSimulator& simulator = *b.line.simulator;
    simulator.Down(0, kSquare[0][0], kSquare[0][1]);
    for (int i = 1; i < 4; ++i)
        simulator.Move(0, kSquare[i][0], kSquare[i][1]);
    // No spike filter holds a position back on this road: the pointer shows the last one.
    if (!b.x.SeenAt(b.x.Pixel(kSquare[3][0], kSquare[3][1]), true)) {
        std::fprintf(stderr, "PointerBench: the pty board's contact did not reach the pointer\n");
        return false;
    }
    return true;
}

bool SetUp(Bench& b)
{
    if (!b.x.Start("PointerBench"))
        return false;

    CServiceSettings& s = theApp_G.m_serviceSettings;
    const int number = LineBoard::AddRecord(L"/dev/bench-board", b.x.width, b.x.height);
    s.SetMouseMoveDelay(0);
    b.mouse.reset(CreateIMouse());
    theApp_G.m_mouseHandler.reset(new CMouseHandler());
    theApp_G.m_mouseHandler->SetIMouse(b.mouse.get());
    b.board = std::make_unique<CZENTABoard>(number);
    // A contact under way: the moves below are moves of it.
    b.board->OnContactDown();
    for (int i = 0; i < 4; ++i)
        b.board->OnXYMessage(0, kSquare[i][0], kSquare[i][1], 0);
    b.x.SeenAt(b.x.Pixel(kSquare[2][0], kSquare[2][1]), true);
    return true;
}

void TearDown(Bench& b)
{
    if (b.board)
        b.board->OnContactUp();
    b.line.Stop();
    b.x.Pump();
    b.board.reset();
    theApp_G.m_mouseHandler.reset();
    b.mouse.reset();
    theApp_G.m_serviceSettings.EmptyBoardList();
    LastMouseEventInfoSharedMem::Release();
    b.x.Stop();
}


void BM_Pointer_Road(benchmark::State& state)
{
    Bench& b = *g_bench;
    long step = 4;
    for (auto _ : state) {
        // The board reports the square's next corner; the spike filter releases the one before.
        const long* next = kSquare[step % 4];
        const long* shown = kSquare[(step + 3) % 4];
        ++step;
        b.x.DropMotion();
        const auto start = Clock::now();
        b.board->OnXYMessage(0, next[0], next[1], 0);
        Clock::time_point heard;
        const bool seen = b.x.MovedTo(b.x.Pixel(shown[0], shown[1]), &heard);
        const double us = std::chrono::duration<double, std::micro>(heard - start).count();
        if (!seen) {
            state.SkipWithError("the pointer did not arrive");
            break;
        }
        b.roadUs.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
}

// Alternates the pty road with its chained floor, one move of each an iteration.
void BM_Pointer_FromPty(benchmark::State& state)
{
    Bench& b = *g_bench;
    // One contact holds the pointer at a time: the in-process one ends first.
    if (!b.line.simulator) {
        b.board->OnContactUp();
        if (!SetUpLineBoard(b)) {
            state.SkipWithError("no board on the pty");
            return;
        }
    }
    ChainedFloor floor(b.x, kFloorSquare);
    long step = 4;
    for (auto _ : state) {
        const long* next = kSquare[step % 4];
        ++step;
        const size_t logged = b.line.LogSize();
        b.x.DropMotion();
        b.line.simulator->Move(0, next[0], next[1]);
        Clock::time_point seenAt;
        const bool seen = b.x.MovedTo(b.x.Pixel(next[0], next[1]), &seenAt);
        // From the moment the simulator wrote the frame (same monotonic clock).
        const int64_t writtenUs = seen ? b.line.PositionWrittenAfter(logged, 1000) : -1;
        const double floorUs = floor.MoveUs(static_cast<int>(step % 4));
        if (writtenUs < 0 || floorUs < 0) {
            state.SkipWithError("the pointer did not arrive");
            break;
        }
        const double us = static_cast<double>(
            std::chrono::duration_cast<std::chrono::microseconds>(seenAt.time_since_epoch()).count() - writtenUs);
        b.lineUs.push_back(us);
        b.chainedUs.push_back(floorUs);
        state.SetIterationTime(us / 1e6);
    }
}

void BM_Pointer_LineAlone(benchmark::State& state)
{
    PtyLine line;
    for (auto _ : state) {
        const double us = LineAloneUs(line);
        if (us < 0) {
            state.SkipWithError("the frame did not arrive");
            break;
        }
        g_bench->lineAloneUs.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
}

// The pty road against its chained floor, with the goals.
void PrintAgainstChainedFloor(const Bench& b)
{
    const double floor50 = XPointerHarness::Percentile(b.chainedUs, 0.50);
    const double floor99 = XPointerHarness::Percentile(b.chainedUs, 0.99);
    if (b.lineUs.empty() || floor50 <= 0 || floor99 <= 0)
        return;
    const double r50 = XPointerHarness::Percentile(b.lineUs, 0.50) / floor50;
    const double r99 = XPointerHarness::Percentile(b.lineUs, 0.99) / floor99;
    std::printf("%-32s ratio p50 %5.2f (goal %.1f %s)   p99 %5.2f (goal %.1f %s)\n", "pty road / chained floor", r50,
                kMaxChainedP50, r50 <= kMaxChainedP50 ? "met" : "MISSED", r99, kMaxChainedP99,
                r99 <= kMaxChainedP99 ? "met" : "MISSED");
}

// The pty road's percentiles against the line's and the warp's added.
void PrintAgainstLineAndWarp(const Bench& b)
{
    const double line50 = XPointerHarness::Percentile(b.lineAloneUs, 0.50);
    const double line99 = XPointerHarness::Percentile(b.lineAloneUs, 0.99);
    const double floor50 = XPointerHarness::Percentile(b.floorUs, 0.50);
    const double floor99 = XPointerHarness::Percentile(b.floorUs, 0.99);
    if (b.lineUs.empty() || line50 <= 0 || floor50 <= 0)
        return;
    std::printf("%-32s ratio p50 %5.2f   p99 %5.2f\n", "pty road / (line + warp)",
                XPointerHarness::Percentile(b.lineUs, 0.50) / (line50 + floor50),
                XPointerHarness::Percentile(b.lineUs, 0.99) / (line99 + floor99));
}

void BM_Pointer_Floor(benchmark::State& state)
{
    g_bench->x.RunFloor(state, kSquare, g_bench->floorUs);
}

BENCHMARK(BM_Pointer_Floor)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_Pointer_Road)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_Pointer_LineAlone)->UseManualTime()->Iterations(1000);
BENCHMARK(BM_Pointer_FromPty)->UseManualTime()->Iterations(1000);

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
    XPointerHarness::PrintPercentiles("position to pointer (us)", bench.roadUs, bench.floorUs);
    XPointerHarness::PrintPercentiles("pty frame to pointer (us)", bench.lineUs, bench.floorUs);
    XPointerHarness::PrintPercentiles("pty frame to a plain reader (us)", bench.lineAloneUs, bench.floorUs);
    XPointerHarness::PrintPercentiles("chained floor (us)", bench.chainedUs, bench.floorUs);
    PrintAgainstLineAndWarp(bench);
    PrintAgainstChainedFloor(bench);
    TearDown(bench);
    g_bench = nullptr;
    return 0;
}
