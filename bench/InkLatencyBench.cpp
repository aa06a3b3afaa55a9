// Latency of ink as a teacher sees it, on a private Xvfb: a pen stroke of 1 000 moves that the
// controller simulator writes on its pty, one move at a time, to the real board service's
// protocol-2 board (projected, pen lifted from its tray), which hands the contacts to the real
// Marker's full-screen ink layer; each move is timed from the simulator's write of its frame to
// the X server's damage report on the ink layer that covers the move's point. The floor, in the
// same run: a plain pty reader (a socket notifier in a Qt program's GUI thread) that draws the
// same segment with QPainter into a plain full-screen window, timed the same way from the write of
// a frame on a pty of its own. Prints p50 and p99 of both and the ratio of the p50s, with the
// goals (p50 8 ms, p99 17 ms, p50 within 1.5x the floor's); they are the benchmarks' counters too.
//
// The bench runs itself again inside network, process-id and IPC namespaces of its own, where the
// service and Marker meet no other instance; its settings and the programs' logs are in a sandbox
// folder (ZB_KEEP_SANDBOX keeps it).

#include <benchmark/benchmark.h>
#include <signal.h>

#include <QApplication>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
#include "PtyLine.h"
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

// The stroke: a wave that sweeps the screen back and forth in 8-pixel steps, further apart than a
// pen's width and the layered display's point filter, so that each move's damage is its own.
struct Stroke {
    std::vector<std::pair<int, int>> raw;   // the controller's positions
    std::vector<std::pair<int, int>> pixel;  // where the service's default correction puts them
};

int RawOf(int pixel, int size)
{
    return 100 + static_cast<int>(std::lround((pixel + 0.5) * 3896.0 / size));
}

const Stroke& TheStroke()
{
    static const Stroke stroke = [] {
        Stroke made;
        const int span = kWidth - 160;
        for (int i = 0; i <= kMoves; ++i) {
            const int sweep = (i * 8) % (2 * span);
            const int x = 80 + (sweep < span ? sweep : 2 * span - sweep);
            const int y = kHeight / 2 + static_cast<int>(std::lround((kHeight / 2 - 120) * std::sin(i * 0.013)));
            const std::pair<int, int> raw{RawOf(x, kWidth), RawOf(y, kHeight)};
            made.raw.push_back(raw);
            made.pixel.push_back(shelltest::DefaultCorrectionPixel(raw.first, raw.second, kWidth, kHeight));
        }
        return made;
    }();
    return stroke;
}

double MsBetween(int64_t writtenUs, Clock::time_point heard)
{
    const int64_t heardUs =
        std::chrono::duration_cast<std::chrono::microseconds>(heard.time_since_epoch()).count();
    return static_cast<double>(heardUs - writtenUs) / 1000.0;
}

int64_t UsOf(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
}

struct Figures {
    std::vector<double> ms;
    int missed = 0;
};

// Counters of a road: its percentiles and missed moves.
void Count(benchmark::State& state, const Figures& figures)
{
    state.counters["p50_ms"] = Percentile(figures.ms, 0.50);
    state.counters["p99_ms"] = Percentile(figures.ms, 0.99);
    state.counters["missed"] = figures.missed;
}

// --- the floor ---

// A plain full-screen window that reads frames from a pty in its GUI thread and draws, for the
// tag a frame carries, the stroke's segment that ends at that move.
class FloorWindow : public QWidget {
public:
    explicit FloorWindow(int device) : m_notifier(device, QSocketNotifier::Read)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(0, 0, kWidth, kHeight);
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this, device] { Read(device); });
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        if (!m_painted) {
            painter.fillRect(rect(), Qt::white);
            m_painted = true;
        }
        if (m_move < 0)
            return;
        const Stroke& stroke = TheStroke();
        const auto& from = stroke.pixel[m_move > 0 ? m_move - 1 : 0];
        const auto& to = stroke.pixel[m_move];
        painter.setClipRect(event->rect());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(from.first, from.second, to.first, to.second);
    }

private:
    void Read(int device)
    {
        const int64_t tag = PtyLine::ReadTag(device, 0);
        if (tag < 0 || tag > kMoves)
            return;
        m_move = static_cast<int>(tag);
        const Stroke& stroke = TheStroke();
        const auto& from = stroke.pixel[m_move > 0 ? m_move - 1 : 0];
        const auto& to = stroke.pixel[m_move];
        const QRect segment = QRect(QPoint(from.first, from.second), QPoint(to.first, to.second)).normalized();
        repaint(segment.adjusted(-kPenWidth, -kPenWidth, kPenWidth, kPenWidth));
    }

    QSocketNotifier m_notifier;
    bool m_painted = false;
    int m_move = -1;
};

// Runs the GUI thread's events until the watcher has heard its armed report, or `ceilingMs`.
bool PumpUntilCovered(DamageWatcher& watcher, int ceilingMs, Clock::time_point* heard)
{
    QTimer ceiling;
    bool over = false;
    ceiling.setSingleShot(true);
    QObject::connect(&ceiling, &QTimer::timeout, [&over] { over = true; });
    ceiling.start(ceilingMs);
    while (!watcher.Covered(heard)) {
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

Figures g_floor;
Figures g_marker;

void BM_Ink_Floor(benchmark::State& state)
{
    PtyLine line;
    FloorWindow window(line.Device());
    window.show();
    DamageWatcher watcher(qgetenv("DISPLAY").toStdString(), window.winId(), WakeGuiThread);
    Clock::time_point heard;
    watcher.ArmAny();
    if (!watcher.Open() || !PumpUntilCovered(watcher, kStartCeilingMs, &heard)) {
        state.SkipWithError("the floor's window was not drawn (no damage extension?)");
        return;
    }
    const Stroke& stroke = TheStroke();
    watcher.Arm(stroke.pixel[0].first, stroke.pixel[0].second);
    line.Send(0);
    PumpUntilCovered(watcher, kMoveCeilingMs, &heard);
    int move = 1;
    for (auto _ : state) {
        watcher.Arm(stroke.pixel[move].first, stroke.pixel[move].second);
        line.Send(static_cast<uint32_t>(move));
        const bool seen = PumpUntilCovered(watcher, kMoveCeilingMs, &heard);
        const double ms = MsBetween(UsOf(line.WrittenAt()), heard);
        if (seen)
            g_floor.ms.push_back(ms);
        else
            ++g_floor.missed;
        state.SetIterationTime(seen ? ms / 1000.0 : kMoveCeilingMs / 1000.0);
        move = move % kMoves + 1;
    }
    Count(state, g_floor);
}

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
// server of `display`.
class InkRoad {
public:
    explicit InkRoad(const std::string& display) : m_display(display) {}

    // Starts both programs and waits until the board is open; false, said on stderr, when not.
    bool Start()
    {
        m_log = zbtest::PrepareDriversFolder();
        const zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile();
        m_positionCommand = profile.deviceDataCommand;
        m_board = std::make_unique<zbtest::CControllerSimulator>(profile, std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_board->LinkPath(), true);
        shelltest::WriteServiceInt("Board1", "IsProjected", 1);
        m_service = std::make_unique<zbtest::ServiceProcess>(std::vector<std::string>{}, m_display);
        if (!m_service->Started() ||
            !zbtest::Eventually(
                [&] { return zbtest::ReadFile(m_log).find("to BOARD_OPEN") != std::string::npos; },
                kStartCeilingMs)) {
            std::fprintf(stderr, "InkLatencyBench: the service's board did not open (%s)\n", m_log.c_str());
            return false;
        }
        m_marker = std::make_unique<zbtest::ServiceProcess>(ZB_MARKER_PROGRAM, std::vector<std::string>{}, m_display);
        return m_marker->Started();
    }

    // Lifts the pen until an ink layer covers the screen (Marker registers with the service some
    // time after its start); the layer, or 0.
    Window LiftPen(Display* display)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            m_board->SetTray(kPenLifted);
            if (const Window layer = FullScreenWindow(display, 5000))
                return layer;
            m_board->SetTray(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        std::fprintf(stderr, "InkLatencyBench: no ink layer came up (log %s)\n%s", m_log.c_str(),
                     m_marker->Output().c_str());
        return 0;
    }

    zbtest::CControllerSimulator& Board() { return *m_board; }

    // When the simulator wrote its last position frame after the log's first `from` entries.
    int64_t PositionWrittenAfter(size_t from) const
    {
        return simulator_positions::WrittenAfter(m_board->Log(), m_positionCommand, from, kMoveCeilingMs);
    }
    size_t LogSize() const { return simulator_positions::LogSize(m_board->Log()); }

private:
    std::string m_display;
    std::string m_log;
    int m_positionCommand = 0;
    std::unique_ptr<zbtest::CControllerSimulator> m_board;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<zbtest::ServiceProcess> m_marker;
};

InkRoad* g_road = nullptr;

// A short stroke along the top until the layer draws (the tool change follows the bring-up); whether
// it did within the ceiling.
bool LayerDraws(InkRoad& road, DamageWatcher& watcher)
{
    zbtest::CControllerSimulator& board = road.Board();
    const auto start = Clock::now();
    for (int x = 100; Clock::now() - start < std::chrono::milliseconds(kStartCeilingMs); x += 8) {
        const int px = 100 + x % (kWidth - 200);
        if (x == 100)
            board.Down(kPen, RawOf(px, kWidth), RawOf(40, kHeight));
        const std::pair<int, int> pixel =
            shelltest::DefaultCorrectionPixel(RawOf(px, kWidth), RawOf(40, kHeight), kWidth, kHeight);
        watcher.Arm(pixel.first, pixel.second);
        board.Move(kPen, RawOf(px, kWidth), RawOf(40, kHeight));
        Clock::time_point heard;
        if (watcher.WaitCovered(kMoveCeilingMs, &heard)) {
            board.Up(kPen);
            return true;
        }
    }
    board.Up(kPen);
    return false;
}

void BM_Ink_Marker(benchmark::State& state)
{
    const std::string display = qgetenv("DISPLAY").toStdString();
    std::unique_ptr<Display, int (*)(Display*)> x(XOpenDisplay(display.c_str()), XCloseDisplay);
    const Window layer = g_road && x ? g_road->LiftPen(x.get()) : 0;
    if (!layer) {
        state.SkipWithError("no ink layer");
        return;
    }
    DamageWatcher watcher(display, layer);
    if (!watcher.Open() || !LayerDraws(*g_road, watcher)) {
        state.SkipWithError("the ink layer does not draw");
        return;
    }
    zbtest::CControllerSimulator& board = g_road->Board();
    const Stroke& stroke = TheStroke();
    Clock::time_point heard;
    watcher.Arm(stroke.pixel[0].first, stroke.pixel[0].second);
    board.Down(kPen, stroke.raw[0].first, stroke.raw[0].second);
    watcher.WaitCovered(kMoveCeilingMs, &heard);
    int move = 1;
    for (auto _ : state) {
        const size_t logged = g_road->LogSize();
        watcher.Arm(stroke.pixel[move].first, stroke.pixel[move].second);
        board.Move(kPen, stroke.raw[move].first, stroke.raw[move].second);
        const bool seen = watcher.WaitCovered(kMoveCeilingMs, &heard);
        const int64_t writtenUs = g_road->PositionWrittenAfter(logged);
        const double ms = MsBetween(writtenUs, heard);
        if (seen && writtenUs >= 0)
            g_marker.ms.push_back(ms);
        else
            ++g_marker.missed;
        state.SetIterationTime(seen ? ms / 1000.0 : kMoveCeilingMs / 1000.0);
        move = move % kMoves + 1;
    }
    board.Up(kPen);
    Count(state, g_marker);
    const double floor = Percentile(g_floor.ms, 0.50);
    if (floor > 0)
        state.counters["p50_over_floor"] = Percentile(g_marker.ms, 0.50) / floor;
}

BENCHMARK(BM_Ink_Floor)->UseManualTime()->Iterations(kMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ink_Marker)->UseManualTime()->Iterations(kMoves)->Unit(benchmark::kMillisecond);

void Print(const char* what, const Figures& figures)
{
    std::printf("%-30s p50 %7.2f ms   p99 %7.2f ms   moves %zu   missed %d\n", what, Percentile(figures.ms, 0.50),
                Percentile(figures.ms, 0.99), figures.ms.size(), figures.missed);
}

const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

void PrintGoals()
{
    const double p50 = Percentile(g_marker.ms, 0.50);
    const double p99 = Percentile(g_marker.ms, 0.99);
    const double floor = Percentile(g_floor.ms, 0.50);
    if (g_marker.ms.empty() || floor <= 0) {
        std::printf("ink road: no figures\n");
        return;
    }
    std::printf("ink road p50 %.2f ms (goal %.0f %s), p99 %.2f ms (goal %.0f %s), p50 / floor p50 %.2f (goal %.1f %s)\n",
                p50, kGoalP50Ms, Verdict(p50 <= kGoalP50Ms), p99, kGoalP99Ms, Verdict(p99 <= kGoalP99Ms), p50 / floor,
                kGoalFloorRatio, Verdict(p50 / floor <= kGoalFloorRatio));
}

// The X requests about windows that are gone meanwhile fail as calls (Xlib's default ends the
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
    zbtest::XvfbServer xvfb(zbtest::XvfbScreens{{std::to_string(kWidth) + "x" + std::to_string(kHeight)}, false});
    if (!xvfb.Running()) {
        std::fprintf(stderr, "InkLatencyBench: no X server: %s\n", xvfb.Error().c_str());
        return 1;
    }
    setenv("DISPLAY", xvfb.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    XSetErrorHandler(IgnoreXError);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    InkRoad road(xvfb.Display());
    if (road.Start())
        g_road = &road;
    std::printf("InkLatencyBench: %d moves, from the simulator's write to the damage on the window (sandbox %s)\n",
                kMoves, sandbox.Root().c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    Print("floor: pty reader + QPainter", g_floor);
    Print("pty -> service -> Marker layer", g_marker);
    PrintGoals();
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
