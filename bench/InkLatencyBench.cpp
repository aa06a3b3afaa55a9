// Latency of ink as a teacher sees it, on a private Xvfb: a pen stroke of 1 000 moves that the
// controller simulator writes on its pty to the real board service's protocol-2 board (projected,
// its pen lifted from the tray), which hands the contacts to the real Marker's full-screen ink
// layer; each move is timed from the simulator's write of its frame to the X server's damage
// report on the ink layer. The floor, in the same run and timed the same way: a plain pty reader
// (a socket notifier in the GUI thread of the bench's own Qt program) that draws the same segment
// with QPainter into a plain full-screen window on a second, alike Xvfb, fed on a pty of its own.
//   Paced: move by move, the floor's and then the road's, one at a time, each timed to the first
//          report that meets its segment: the frame the move brings about, whatever the ink
//          engine draws for it.
//   Streamed: both strokes at once at a pen's report rate (kPenInterval), each move timed to the
//             first report that covers its point: what the pen's tip waits for. An ink engine
//             that averages points draws behind the pen, so that a point waits for the next move,
//             and cuts the turns of the sweep, whose points it never covers (counted as missed).
// Prints p50 and p99 of each and the ratio of the road's p50 to its floor's, with the goals (p50
// 8 ms, p99 17 ms, p50 within 1.5x the floor's); they are the benchmarks' counters too.
//
// The bench runs itself again inside network, process-id and IPC namespaces of its own, where the
// service and Marker meet no other instance; its settings and the programs' logs are in a sandbox
// folder (ZB_KEEP_SANDBOX keeps it).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "Percentiles.h"
#include "PtyPair.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "SimulatorPositions.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"

// Last: Xlib's macros would clash with Qt's names.
#include "DamageWatcher.h"

namespace {

typedef DamageWatcher::Clock Clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kMoves = 1000;
// The streamed stroke's pace: a pen reporting 200 positions a second.
constexpr std::chrono::microseconds kPenInterval(5000);
// A move whose damage is not heard by then is counted as missed.
constexpr int kMoveCeilingMs = 250;
constexpr int kStartCeilingMs = 30000;
constexpr int kRunCeilingMs = 30 * 60 * 1000;
constexpr int kPen = 0;
// The pen of the standard controller's tray.
constexpr uint8_t kPenLifted = 0x02;
// Goals of the ink road.
constexpr double kGoalP50Ms = 8;
constexpr double kGoalP99Ms = 17;
constexpr double kGoalFloorRatio = 1.5;
// The floor's pen.
constexpr int kPenWidth = 4;

// --- the stroke ---

// A wave that sweeps the screen back and forth in 12-pixel steps, further apart than the ink
// engine's padding of a segment and its point filter, so that no move's point is covered before
// the ink reaches it: the down point, the timed moves and one more (an ink engine that draws behind
// the pen covers the last timed point with it).
struct Stroke {
    std::vector<std::pair<int, int>> raw;    // the controller's positions
    std::vector<std::pair<int, int>> pixel;  // where the service's default correction puts them
};

int RawOf(int pixel, int size)
{
    return 100 + static_cast<int>(std::lround((pixel + 0.5) * 3896.0 / size));
}

std::pair<int, int> PixelOf(int x, int y)
{
    return shelltest::DefaultCorrectionPixel(RawOf(x, kWidth), RawOf(y, kHeight), kWidth, kHeight);
}

const Stroke& TheStroke()
{
    static const Stroke stroke = [] {
        Stroke made;
        const int span = kWidth - 160;
        for (int i = 0; i <= kMoves + 1; ++i) {
            const int sweep = (i * 12) % (2 * span);
            const int x = 80 + (sweep < span ? sweep : 2 * span - sweep);
            const int y = kHeight / 2 + static_cast<int>(std::lround((kHeight / 2 - 120) * std::sin(i * 0.013)));
            made.raw.emplace_back(RawOf(x, kWidth), RawOf(y, kHeight));
            made.pixel.push_back(PixelOf(x, y));
        }
        return made;
    }();
    return stroke;
}

// The target of a streamed move: its point.
size_t ExpectPoint(DamageWatcher& watcher, int move)
{
    const auto& point = TheStroke().pixel[move];
    return watcher.Expect(point.first, point.second, point.first, point.second);
}

// The target of a paced move: its segment, as wide as the pen.
size_t ExpectSegment(DamageWatcher& watcher, int move)
{
    const auto& from = TheStroke().pixel[move > 0 ? move - 1 : 0];
    const auto& to = TheStroke().pixel[move];
    const int r = kPenWidth / 2;
    return watcher.Expect(std::min(from.first, to.first) - r, std::min(from.second, to.second) - r,
                          std::max(from.first, to.first) + r, std::max(from.second, to.second) + r);
}

int64_t UsOf(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
}

// --- figures ---

struct Figures {
    std::vector<double> ms;
    int missed = 0;

    // A move written at `writtenUs` and heard at `heard` when `seen`.
    void Add(bool seen, int64_t writtenUs, Clock::time_point heard)
    {
        const double latency = static_cast<double>(UsOf(heard) - writtenUs) / 1000.0;
        if (seen && writtenUs >= 0 && latency >= 0)
            ms.push_back(latency);
        else
            ++missed;
    }
    double P50() const { return Percentile(ms, 0.50); }
    double P99() const { return Percentile(ms, 0.99); }
};

// A road's figures and its floor's, moved alike in the same run.
struct RoadAndFloor {
    Figures road;
    Figures floor;
};

RoadAndFloor g_paced;
RoadAndFloor g_streamed;

// The counters of a benchmark: the percentiles and missed moves of the road and of its floor,
// and the ratio of their p50s.
void Count(benchmark::State& state, const RoadAndFloor& figures)
{
    state.counters["p50_ms"] = figures.road.P50();
    state.counters["p99_ms"] = figures.road.P99();
    state.counters["missed"] = figures.road.missed;
    state.counters["floor_p50_ms"] = figures.floor.P50();
    state.counters["floor_p99_ms"] = figures.floor.P99();
    state.counters["floor_missed"] = figures.floor.missed;
    if (figures.floor.P50() > 0 && !figures.road.ms.empty())
        state.counters["p50_over_floor"] = figures.road.P50() / figures.floor.P50();
}

// --- the floor ---

// A pty of its own whose far side writes frames of a position frame's length carrying a move's
// number, each stamped just before its write. Write from any thread.
class FloorLine {
public:
    static constexpr size_t kFrameSize = 7;

    FloorLine() : m_device(open(m_pair.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {}
    ~FloorLine() { close(m_device); }
    FloorLine(const FloorLine&) = delete;
    FloorLine& operator=(const FloorLine&) = delete;

    int Device() const { return m_device; }

    // Writes move `move`'s frame; when (microseconds of the monotonic clock).
    int64_t Write(int move)
    {
        unsigned char frame[kFrameSize] = {0xB4, 0, 0, 0, 0, 0xE8, 0x03};
        const uint32_t tag = static_cast<uint32_t>(move);
        std::memcpy(frame + 1, &tag, sizeof tag);
        const int64_t writtenUs = UsOf(Clock::now());
        (void)!write(m_pair.ControllerFd(), frame, sizeof frame);
        return writtenUs;
    }

private:
    zbtest::PtyPair m_pair;
    int m_device;
};

// A plain full-screen window that reads the frames of a FloorLine in its GUI thread and draws,
// for each, the stroke's segment that ends at that move.
class FloorWindow : public QWidget {
public:
    explicit FloorWindow(int device) : m_device(device), m_notifier(device, QSocketNotifier::Read)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(0, 0, kWidth, kHeight);
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { Read(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (!m_painted) {
            painter.fillRect(rect(), Qt::white);
            m_painted = true;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const Stroke& stroke = TheStroke();
        for (const int move : m_moves) {
            const auto& from = stroke.pixel[move > 0 ? move - 1 : 0];
            const auto& to = stroke.pixel[move];
            painter.drawLine(from.first, from.second, to.first, to.second);
        }
        m_moves.clear();
    }

private:
    void Read()
    {
        unsigned char bytes[4096];
        const ssize_t got = read(m_device, bytes, sizeof bytes);
        if (got <= 0)
            return;
        m_pending.insert(m_pending.end(), bytes, bytes + got);
        QRect touched;
        size_t used = 0;
        for (; used + FloorLine::kFrameSize <= m_pending.size(); used += FloorLine::kFrameSize) {
            uint32_t move = 0;
            std::memcpy(&move, &m_pending[used + 1], sizeof move);
            if (move > static_cast<uint32_t>(kMoves + 1))
                continue;
            m_moves.push_back(static_cast<int>(move));
            touched |= SegmentRect(static_cast<int>(move));
        }
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(used));
        if (!touched.isEmpty())
            repaint(touched);
    }

    static QRect SegmentRect(int move)
    {
        const auto& from = TheStroke().pixel[move > 0 ? move - 1 : 0];
        const auto& to = TheStroke().pixel[move];
        return QRect(QPoint(from.first, from.second), QPoint(to.first, to.second))
            .normalized()
            .adjusted(-kPenWidth, -kPenWidth, kPenWidth, kPenWidth);
    }

    int m_device;
    QSocketNotifier m_notifier;
    std::vector<unsigned char> m_pending;  // bytes of a frame not read whole yet
    std::vector<int> m_moves;              // read, to be drawn
    bool m_painted = false;
};

// Runs the GUI thread's events until `done` holds, or `ceilingMs`; whether it held.
bool PumpUntil(const std::function<bool()>& done, int ceilingMs)
{
    QTimer ceiling;
    bool over = false;
    ceiling.setSingleShot(true);
    QObject::connect(&ceiling, &QTimer::timeout, [&over] { over = true; });
    ceiling.start(ceilingMs);
    while (!done()) {
        if (over)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Wakes the GUI thread's event loop from the watcher's thread.
void WakeGuiThread()
{
    QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);
}

// The floor's line, window and watcher, the window drawn once and the stroke's first point down.
struct Floor {
    FloorLine line;
    FloorWindow window{line.Device()};
    std::unique_ptr<DamageWatcher> watcher;

    // Whether it is; else the benchmark is skipped.
    bool Ready(benchmark::State& state)
    {
        window.show();
        watcher = std::make_unique<DamageWatcher>(qgetenv("DISPLAY").toStdString(), window.winId(), WakeGuiThread);
        Clock::time_point heard;
        const size_t shown = watcher->ExpectAny();
        if (!watcher->Open() || !PumpUntil([&] { return watcher->Met(shown, &heard); }, kStartCeilingMs)) {
            state.SkipWithError("the floor's window was not drawn (no damage extension?)");
            return false;
        }
        watcher->Clear();
        line.Write(0);
        PumpUntil([] { return false; }, 50);
        return true;
    }
};

// --- the road through the service and Marker ---

// The ink layer: the first top-level window on view that covers the screen, within `ceilingMs`;
// 0 when none came.
Window FullScreenWindow(Display* display, int ceilingMs)
{
    Window found = 0;
    zbtest::Eventually(
        [&] {
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
                return false;
            for (unsigned int i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                    attributes.x <= 0 && attributes.y <= 0 && attributes.width >= kWidth &&
                    attributes.height >= kHeight)
                    found = children[i];
            }
            if (children)
                XFree(children);
            return found != 0;
        },
        ceilingMs);
    return found;
}

// The service with Board1 projected on the controller simulator's pty, and Marker, on the X
// server of `display`; the ink layer once the pen is lifted. Threads: the bench's.
class InkRoad {
public:
    explicit InkRoad(const std::string& display)
        : m_displayName(display), m_display(XOpenDisplay(display.c_str()), XCloseDisplay)
    {
    }

    // Starts both programs and waits until the board is open; false, said on stderr, when not.
    bool Start()
    {
        m_log = zbtest::PrepareDriversFolder();
        const zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile();
        m_positionCommand = profile.deviceDataCommand;
        m_board = std::make_unique<zbtest::CControllerSimulator>(profile, std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_board->LinkPath(), true);
        shelltest::WriteServiceInt("Board1", "IsProjected", 1);
        m_service = std::make_unique<zbtest::ServiceProcess>(std::vector<std::string>{}, m_displayName);
        if (!m_display || !m_service->Started() ||
            !zbtest::Eventually([&] { return zbtest::ReadFile(m_log).find("to BOARD_OPEN") != std::string::npos; },
                                kStartCeilingMs)) {
            std::fprintf(stderr, "InkLatencyBench: the service's board did not open (%s)\n", m_log.c_str());
            return false;
        }
        m_marker =
            std::make_unique<zbtest::ServiceProcess>(ZB_MARKER_PROGRAM, std::vector<std::string>{}, m_displayName);
        return m_marker->Started();
    }

    // The watcher of the ink layer once it draws: the pen is lifted (again, while Marker is not
    // registered yet) until a layer covers the screen; null, said on stderr, when none did.
    DamageWatcher* Layer()
    {
        if (m_watcher)
            return m_watcher.get();
        for (int attempt = 0; attempt < 5 && !m_watcher; ++attempt) {
            m_board->SetTray(kPenLifted);
            if (const Window layer = FullScreenWindow(m_display.get(), 5000))
                m_watcher = std::make_unique<DamageWatcher>(m_displayName, layer);
            else
                m_board->SetTray(0);
        }
        if (!m_watcher || !m_watcher->Open() || !Draws()) {
            std::fprintf(stderr, "InkLatencyBench: no ink layer drew (log %s)\n%s", m_log.c_str(),
                         m_marker->Output().c_str());
            m_watcher.reset();
        }
        return m_watcher.get();
    }

    zbtest::CControllerSimulator& Board() { return *m_board; }
    size_t LogSize() const { return simulator_positions::LogSize(m_board->Log()); }
    // When the simulator wrote the position frames after the log's first `from` entries.
    std::vector<int64_t> PositionsWrittenAfter(size_t from, size_t count) const
    {
        return simulator_positions::AllWrittenAfter(m_board->Log(), m_positionCommand, from, count, kMoveCeilingMs);
    }

private:
    // A stroke along the top until the layer draws on it (its tool change follows the bring-up);
    // whether it did before the stroke reached the screen's right.
    bool Draws()
    {
        constexpr int kTop = 40;
        m_board->Down(kPen, RawOf(100, kWidth), RawOf(kTop, kHeight));
        bool drawn = false;
        for (int x = 112; !drawn && x < kWidth - 100; x += 12) {
            m_watcher->Clear();
            const int from = PixelOf(x - 12, kTop).first;
            const std::pair<int, int> to = PixelOf(x, kTop);
            const size_t target = m_watcher->Expect(from, to.second - kPenWidth, to.first, to.second + kPenWidth);
            m_board->Move(kPen, RawOf(x, kWidth), RawOf(kTop, kHeight));
            Clock::time_point heard;
            drawn = m_watcher->WaitMet(target, kMoveCeilingMs, &heard);
        }
        m_board->Up(kPen);
        m_watcher->Clear();
        return drawn;
    }

    std::string m_displayName;
    std::unique_ptr<Display, int (*)(Display*)> m_display;
    std::string m_log;
    int m_positionCommand = 0;
    std::unique_ptr<zbtest::CControllerSimulator> m_board;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<zbtest::ServiceProcess> m_marker;
    std::unique_ptr<DamageWatcher> m_watcher;
};

InkRoad* g_road = nullptr;

// The ink layer's watcher with the pen down at the stroke's first point; null when no layer draws
// (the floor then runs alone).
DamageWatcher* PenDown()
{
    DamageWatcher* watcher = g_road ? g_road->Layer() : nullptr;
    if (!watcher)
        return nullptr;
    const auto& first = TheStroke().raw[0];
    g_road->Board().Down(kPen, first.first, first.second);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    watcher->Clear();
    return watcher;
}

double Seconds(bool seen, int64_t writtenUs, Clock::time_point heard)
{
    return seen ? static_cast<double>(UsOf(heard) - writtenUs) / 1e6 : kMoveCeilingMs / 1e3;
}

// Move by move, the floor's and then the road's, each timed to the first damage on its segment.
void BM_Ink_Paced(benchmark::State& state)
{
    Floor floor;
    if (!floor.Ready(state))
        return;
    DamageWatcher* layer = PenDown();
    const Stroke& stroke = TheStroke();
    int move = 1;
    for (auto _ : state) {
        floor.watcher->Clear();
        size_t target = ExpectSegment(*floor.watcher, move);
        int64_t writtenUs = floor.line.Write(move);
        Clock::time_point heard;
        bool seen = PumpUntil([&] { return floor.watcher->Met(target, &heard); }, kMoveCeilingMs);
        g_paced.floor.Add(seen, writtenUs, heard);
        if (layer) {
            const size_t logged = g_road->LogSize();
            layer->Clear();
            target = ExpectSegment(*layer, move);
            g_road->Board().Move(kPen, stroke.raw[move].first, stroke.raw[move].second);
            seen = layer->WaitMet(target, kMoveCeilingMs, &heard);
            const std::vector<int64_t> written = g_road->PositionsWrittenAfter(logged, 1);
            writtenUs = written.empty() ? -1 : written[0];
            g_paced.road.Add(seen, writtenUs, heard);
        }
        state.SetIterationTime(Seconds(seen, writtenUs, heard));
        move = move % kMoves + 1;
    }
    if (layer)
        g_road->Board().Up(kPen);
    Count(state, g_paced);
}

// The floor's and the road's strokes at once, at the pen's pace, each move timed to the first
// damage covering its point.
void BM_Ink_Streamed(benchmark::State& state)
{
    Floor floor;
    if (!floor.Ready(state))
        return;
    DamageWatcher* layer = PenDown();
    const Stroke& stroke = TheStroke();
    for (auto _ : state) {
        floor.watcher->Clear();
        const size_t logged = layer ? g_road->LogSize() : 0;
        std::vector<int64_t> floorWrittenUs(kMoves + 2, -1);
        std::atomic<bool> written{false};
        std::thread pen([&] {
            const auto start = Clock::now();
            for (int move = 1; move <= kMoves + 1; ++move) {
                std::this_thread::sleep_until(start + move * kPenInterval);
                ExpectPoint(*floor.watcher, move);
                floorWrittenUs[move] = floor.line.Write(move);
                if (layer) {
                    ExpectPoint(*layer, move);
                    g_road->Board().Move(kPen, stroke.raw[move].first, stroke.raw[move].second);
                }
            }
            written = true;
            WakeGuiThread();
        });
        Clock::time_point heard;
        PumpUntil([&] { return written && floor.watcher->Met(kMoves, &heard); },
                  kStartCeilingMs + (kMoves + 1) * static_cast<int>(kPenInterval.count() / 1000));
        pen.join();
        for (int move = 1; move <= kMoves; ++move)
            g_streamed.floor.Add(floor.watcher->Met(move - 1, &heard), floorWrittenUs[move], heard);
        if (layer) {
            layer->WaitMet(kMoves - 1, kMoveCeilingMs, &heard);
            const std::vector<int64_t> roadWrittenUs = g_road->PositionsWrittenAfter(logged, kMoves + 1);
            for (int move = 1; move <= kMoves; ++move)
                g_streamed.road.Add(layer->Met(move - 1, &heard),
                                    move <= static_cast<int>(roadWrittenUs.size()) ? roadWrittenUs[move - 1] : -1,
                                    heard);
        }
        state.SetIterationTime((layer ? g_streamed.road : g_streamed.floor).P50() / 1e3);
    }
    if (layer)
        g_road->Board().Up(kPen);
    Count(state, g_streamed);
}

BENCHMARK(BM_Ink_Paced)->UseManualTime()->Iterations(kMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ink_Streamed)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// --- the summary ---

void Print(const char* what, const Figures& figures, const Figures* floor = nullptr)
{
    std::printf("  %-32s p50 %7.2f ms   p99 %7.2f ms   moves %4zu   missed %4d", what, figures.P50(), figures.P99(),
                figures.ms.size(), figures.missed);
    if (floor && floor->P50() > 0 && !figures.ms.empty())
        std::printf("   p50 / floor p50 %6.2f", figures.P50() / floor->P50());
    std::printf("\n");
}

const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

void PrintGoals(const Figures& road, const Figures& floor)
{
    if (road.ms.empty() || floor.P50() <= 0) {
        std::printf("  goals: no figures\n");
        return;
    }
    const double ratio = road.P50() / floor.P50();
    std::printf("  goals: p50 <= %.0f ms %s, p99 <= %.0f ms %s, p50 / floor p50 <= %.1f %s\n", kGoalP50Ms,
                Verdict(road.P50() <= kGoalP50Ms), kGoalP99Ms, Verdict(road.P99() <= kGoalP99Ms), kGoalFloorRatio,
                Verdict(ratio <= kGoalFloorRatio));
}

void PrintSummary()
{
    std::printf("\nstreamed, a move every %.1f ms, each to the first damage covering its point:\n",
                static_cast<double>(kPenInterval.count()) / 1000.0);
    Print("floor: pty reader + QPainter", g_streamed.floor);
    Print("pty -> service -> Marker's layer", g_streamed.road, &g_streamed.floor);
    PrintGoals(g_streamed.road, g_streamed.floor);
    std::printf("paced, one move at a time, each to the first damage on its segment:\n");
    Print("floor: pty reader + QPainter", g_paced.floor);
    Print("pty -> service -> Marker's layer", g_paced.road, &g_paced.floor);
    PrintGoals(g_paced.road, g_paced.floor);
}

// X requests about windows that are gone meanwhile fail as calls (Xlib's default would end the
// process).
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

int RunInsideNamespaces(int argc, char** argv)
{
    if (!NetNamespace::PrepareLoopback("10.9.9.9/32")) {
        std::fprintf(stderr, "InkLatencyBench: the loopback of its network could not be set up\n");
        return 1;
    }
    zbtest::TestSandbox sandbox;
    // The road's X server and the floor's, alike: the bench's own Qt program is on the floor's.
    const zbtest::XvfbScreens screen{{std::to_string(kWidth) + "x" + std::to_string(kHeight)}, false};
    zbtest::XvfbServer inkX(screen);
    zbtest::XvfbServer floorX(screen);
    if (!inkX.Running() || !floorX.Running()) {
        std::fprintf(stderr, "InkLatencyBench: no X server: %s%s\n", inkX.Error().c_str(), floorX.Error().c_str());
        return 1;
    }
    setenv("DISPLAY", floorX.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    XSetErrorHandler(IgnoreXError);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    InkRoad road(inkX.Display());
    if (road.Start())
        g_road = &road;
    std::printf("InkLatencyBench: strokes of %d moves, from the write of a move's frame to the X server's damage "
                "report (sandbox %s)\n",
                kMoves, sandbox.Root().c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    g_road = nullptr;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (NetNamespace::Inside())
        return RunInsideNamespaces(argc, argv);
    std::vector<std::string> command{NetNamespace::SelfPath()};
    command.insert(command.end(), argv + 1, argv + argc);
    const int status = NetNamespace::RunInside(command, kRunCeilingMs, NetNamespace::Scope::Programs);
    if (status == NetNamespace::kNotPermitted)
        std::fprintf(stderr, "InkLatencyBench: %s\n", NetNamespace::NotPermittedReason(NetNamespace::Scope::Programs));
    return status == 0 ? 0 : 1;
}
