// Latency of the single-pointer road to the X pointer, on a private Xvfb, to the pointer at its
// pixel as the bench's own X connection sees it: from a position handed to the board (as its
// analyser does), and from a position frame the controller simulator writes on its pty to a
// protocol-2 board on line on that line (its data thread reading, decoding and correcting it);
// against a bare XTest move + XSync seen the same way, in the same run. Prints p50, p99 and their
// ratios. Runs in a private sandbox folder, so no settings of the machine are touched.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CZBConnection.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "IMouse.h"
#include "LastMouseEventInfo.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"

// After Qt: Xlib's macros would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

typedef std::chrono::steady_clock Clock;

// A square of 50-unit steps: no spike, no colinear run, every point a new pixel.
const long kSquare[4][2] = {{1000, 1000}, {1050, 1000}, {1050, 1050}, {1000, 1050}};

struct Bench {
    std::unique_ptr<zbtest::TestSandbox> sandbox;
    std::unique_ptr<zbtest::XvfbServer> xvfb;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<IMouse> mouse;
    std::unique_ptr<CZENTABoard> board;
    // The board on line on the simulator's pty.
    std::unique_ptr<zbtest::CControllerSimulator> simulator;
    int lineBoard = 0;
    Display* display = nullptr;
    int width = 0;
    int height = 0;
    std::vector<double> roadUs;
    std::vector<double> floorUs;
    std::vector<double> lineUs;
};

Bench* g_bench = nullptr;
int g_argc = 1;
char g_name[] = "PointerBench";
char* g_argv[] = {g_name, nullptr};

std::pair<int, int> Pointer(Display* display)
{
    Window root = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &wx, &wy, &mask);
    return {x, y};
}

std::pair<int, int> Pixel(const Bench& b, long x, long y)
{
    return {static_cast<int>((x * b.width) >> 12), static_cast<int>((y * b.height) >> 12)};
}

// Waits until the bench's connection sees the pointer at `pixel`, running the main thread's loop
// (where the injector performs); false after a second.
bool SeenAt(Bench& b, std::pair<int, int> pixel, bool pump)
{
    const auto giveUp = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < giveUp) {
        if (pump)
            QCoreApplication::processEvents();
        if (Pointer(b.display) == pixel)
            return true;
    }
    return false;
}

// A single-pointer protocol-2 controller that answers at whatever rate the host sets.
zbtest::Protocol2Profile LineController()
{
    zbtest::Protocol2Profile profile = zbtest::StandardProtocol2Profile();
    profile.baud = 0;
    profile.contactFormat = 0;
    profile.statusIntervalMs = 200;
    profile.statusReplyPauseMs = 5;
    return profile;
}

bool IsPosition(const zbtest::LoggedFrame& frame)
{
    static const int command = LineController().deviceDataCommand;
    return frame.IsTo(command);
}

// The board of `path` as the in-process one is set up: projected on the whole screen.
int AddBoardRecord(const Bench& b, const wchar_t* path)
{
    CServiceSettings& s = theApp_G.m_serviceSettings;
    const int number =
        s.FoundZENTABoard(path, false, false, false, path, BOARD_STATUS_CLOSED, 0, 0x0001, CAtlString(), ZB_FAMILY_LEGACY);
    s.SetBoardIsProjected(number, true);
    s.SetBoardDisplayRectangle(number, {0, 0, b.width, b.height}, 0);
    return number;
}

// Brings a protocol-2 board on line on the simulator's line and starts a contact on it.
bool SetUpLineBoard(Bench& b)
{
    b.simulator = std::make_unique<zbtest::CControllerSimulator>(LineController(), std::getenv("TMPDIR"));
    CServiceSettings& s = theApp_G.m_serviceSettings;
    const CAtlString link(b.simulator->LinkPath().c_str());
    b.lineBoard = AddBoardRecord(b, link.GetString());
    tagZBCONNECTIONINFO info;
    info.m_nPortType = ZB_PORT_SERIAL;
    info.m_strDevicePath = link;
    info.m_strFriendlyPortName = link;
    s.SetBoardIZBConnectionPtr(b.lineBoard, new CZBConnection(info));
    s.SetBoardIsSerialProtocol2(b.lineBoard, true);
    s.SetBoardIsDoAutoDetectCommStateNextOpen(b.lineBoard, false);
    theApp_G.m_boardRouter.BringBoardOnline(b.lineBoard);
    if (!zbtest::Eventually([&] { return s.GetBoardStatus(b.lineBoard) == BOARD_STATUS_OPEN; }, 20000)) {
        std::fprintf(stderr, "PointerBench: the board on the pty did not open\n%s", b.simulator->Log().Text().c_str());
        return false;
    }
    b.simulator->Down(0, kSquare[0][0], kSquare[0][1]);
    for (int i = 1; i < 4; ++i)
        b.simulator->Move(0, kSquare[i][0], kSquare[i][1]);
    if (!SeenAt(b, Pixel(b, kSquare[2][0], kSquare[2][1]), true)) {
        std::fprintf(stderr, "PointerBench: the pty board's contact did not reach the pointer\n");
        return false;
    }
    return true;
}

bool SetUp(Bench& b)
{
    b.sandbox = std::make_unique<zbtest::TestSandbox>();
    b.xvfb = std::make_unique<zbtest::XvfbServer>();
    if (!b.xvfb->Running()) {
        std::fprintf(stderr, "PointerBench: no Xvfb: %s\n", b.xvfb->Error().c_str());
        return false;
    }
    setenv("DISPLAY", b.xvfb->Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    b.application = std::make_unique<QApplication>(g_argc, g_argv);
    b.display = XOpenDisplay(nullptr);
    b.width = DisplayWidth(b.display, DefaultScreen(b.display));
    b.height = DisplayHeight(b.display, DefaultScreen(b.display));

    CServiceSettings& s = theApp_G.m_serviceSettings;
    const int number = AddBoardRecord(b, L"/dev/bench-board");
    s.SetMouseMoveDelay(0);
    b.mouse.reset(CreateIMouse());
    theApp_G.m_mouseHandler.reset(new CMouseHandler());
    theApp_G.m_mouseHandler->SetIMouse(b.mouse.get());
    b.board = std::make_unique<CZENTABoard>(number);
    // A contact under way: the moves below are moves of it.
    b.board->OnContactDown();
    for (int i = 0; i < 4; ++i)
        b.board->OnXYMessage(0, kSquare[i][0], kSquare[i][1], 0);
    SeenAt(b, Pixel(b, kSquare[2][0], kSquare[2][1]), true);
    return true;
}

void TearDown(Bench& b)
{
    if (b.board)
        b.board->OnContactUp();
    if (b.simulator)
        b.simulator->Up(0);
    if (b.lineBoard)
        theApp_G.m_boardRouter.TakeBoardOffline(b.lineBoard, BOARD_STATUS_CLOSED);
    b.simulator.reset();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    b.board.reset();
    theApp_G.m_mouseHandler.reset();
    b.mouse.reset();
    theApp_G.m_serviceSettings.EmptyBoardList();
    LastMouseEventInfoSharedMem::Release();
    if (b.display)
        XCloseDisplay(b.display);
    b.application.reset();
    b.xvfb.reset();
    b.sandbox.reset();
}

double Percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, static_cast<size_t>(p * samples.size()))];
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
        const auto start = Clock::now();
        b.board->OnXYMessage(0, next[0], next[1], 0);
        const bool seen = SeenAt(b, Pixel(b, shown[0], shown[1]), true);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (!seen) {
            state.SkipWithError("the pointer did not arrive");
            break;
        }
        b.roadUs.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
}

void BM_Pointer_FromPty(benchmark::State& state)
{
    Bench& b = *g_bench;
    // One contact holds the pointer at a time: the in-process one ends first.
    if (!b.simulator) {
        b.board->OnContactUp();
        if (!SetUpLineBoard(b)) {
            state.SkipWithError("no board on the pty");
            return;
        }
    }
    const zbtest::CFrameLog& log = b.simulator->Log();
    long step = 4;
    for (auto _ : state) {
        const long* next = kSquare[step % 4];
        const long* shown = kSquare[(step + 3) % 4];
        ++step;
        const size_t written = log.Count(IsPosition);
        b.simulator->Move(0, next[0], next[1]);
        const bool seen = SeenAt(b, Pixel(b, shown[0], shown[1]), true);
        const auto seenAt = Clock::now();
        if (!seen || !log.WaitForCount(IsPosition, written + 1, 1000)) {
            state.SkipWithError("the pointer did not arrive");
            break;
        }
        // From the moment the simulator wrote the frame (same monotonic clock).
        int64_t writtenUs = 0;
        for (const zbtest::LoggedFrame& frame : log.Entries())
            if (IsPosition(frame))
                writtenUs = frame.timeUs;
        const double us = static_cast<double>(
            std::chrono::duration_cast<std::chrono::microseconds>(seenAt.time_since_epoch()).count() - writtenUs);
        b.lineUs.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
}

void BM_Pointer_Floor(benchmark::State& state)
{
    Bench& b = *g_bench;
    int step = 0;
    for (auto _ : state) {
        const long* corner = kSquare[step++ % 4];
        const std::pair<int, int> pixel = Pixel(b, corner[0], corner[1]);
        const auto start = Clock::now();
        XTestFakeMotionEvent(b.display, DefaultScreen(b.display), pixel.first, pixel.second, 0);
        XSync(b.display, False);
        const bool seen = SeenAt(b, pixel, false);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (!seen) {
            state.SkipWithError("the pointer did not arrive");
            break;
        }
        b.floorUs.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
}

BENCHMARK(BM_Pointer_Floor)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_Pointer_Road)->UseManualTime()->Iterations(2000);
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
    const double roadP50 = Percentile(bench.roadUs, 0.50);
    const double roadP99 = Percentile(bench.roadUs, 0.99);
    const double floorP50 = Percentile(bench.floorUs, 0.50);
    const double floorP99 = Percentile(bench.floorUs, 0.99);
    const double lineP50 = Percentile(bench.lineUs, 0.50);
    const double lineP99 = Percentile(bench.lineUs, 0.99);
    std::printf("\nposition to pointer (us)     p50 %8.1f   p99 %8.1f\n", roadP50, roadP99);
    std::printf("pty frame to pointer (us)    p50 %8.1f   p99 %8.1f\n", lineP50, lineP99);
    std::printf("bare XTest move + XSync (us) p50 %8.1f   p99 %8.1f\n", floorP50, floorP99);
    if (floorP50 > 0 && floorP99 > 0) {
        std::printf("ratio position / floor       p50 %8.2f   p99 %8.2f\n", roadP50 / floorP50, roadP99 / floorP99);
        std::printf("ratio pty frame / floor      p50 %8.2f   p99 %8.2f\n", lineP50 / floorP50, lineP99 / floorP99);
    }
    TearDown(bench);
    g_bench = nullptr;
    return 0;
}
