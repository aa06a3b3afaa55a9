// Flashing a 64 KiB image into the simulated controller over a pty with the flash engine, against
// the floor of any flasher on that line: one loop writing the same frames (upgrade request, file
// pointer, 274 data blocks of 240 bytes, checksum query) and reading each reply before the next.
// Both run against the same simulator in the same run; the engine's time runs from flashDevice()
// to its progress of 100 (the checksum confirmed), without the connection's set-up and release.
// Prints the engine's time over the floor's for every repetition (--benchmark_repetitions).
// The updater's automatic run through its pages in process (firmware check page to the progress
// page's outcome) is timed against its own engine alone on the same image: device hand-over,
// power override and flash. The pages' fixed waits (the check page's click, the progress page's
// start) are set to 0, so that the ratio is the pages' own cost.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CDeviceFlashEngine.h"
#include "CDeviceFlashWizardQt.h"
#include "CFirmwareCheck.h"
#include "CFirmwareObject.h"
#include "CFlashProgress.h"
#include "CZBConnection.h"
#include "ControllerSimulator.h"
#include "FlashableDevice.h"
#include "RatioReporter.h"
#include "CZBSDK2.h"
#include "Sp2Codec.h"

namespace {

constexpr unsigned kImageBytes = 64 * 1024;
constexpr unsigned kBlockBytes = 240;
constexpr int kReplyWaitMs = 5000;

std::string HexByte(unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 0xF], digits[value & 0xF]};
}

uint8_t ImageByte(unsigned address)
{
    return static_cast<uint8_t>(address * 13 + (address >> 9));
}

// Intel HEX of the image: 16 data bytes per record, an extended linear address every 64 KiB.
std::string ImageText()
{
    std::string text;
    for (unsigned address = 0; address < kImageBytes; address += 16) {
        unsigned sum = 16 + (address >> 8 & 0xFF) + (address & 0xFF);
        std::string line = ":10" + HexByte(address >> 8) + HexByte(address) + "00";
        for (unsigned i = 0; i < 16; ++i) {
            line += HexByte(ImageByte(address + i));
            sum += ImageByte(address + i);
        }
        text += line + HexByte((0x100 - (sum & 0xFF)) & 0xFF) + "\n";
    }
    return text + ":00000001FF\n";
}

struct Bench {
    QTemporaryDir folder;
    std::unique_ptr<zbtest::CControllerSimulator> simulator;
    std::shared_ptr<zbtest::CFlashableDevice> device;
    std::unique_ptr<CDeviceFlashEngine> engine;
    CFirmwareObject image;
    // The updater window with the image listed; it has an engine of its own.
    std::unique_ptr<CZBSDK2> sdk;
    std::unique_ptr<CDeviceFlashWizardQt> window;
};
Bench* g_bench = nullptr;

// The simulator's line as a serial protocol-2 connection, opened; null when it does not open.
IZBConnection* OpenLine(const Bench& bench)
{
    tagZBCONNECTIONINFO record;
    record.m_eProductFamily = ZB_FAMILY_PROTOCOL2;
    record.m_nPortType = ZB_PORT_SERIAL;
    record.m_strDevicePath = CAtlString(bench.simulator->LinkPath().c_str());
    IZBConnection* connection = CreateIZBConnection(&record);
    if (connection && connection->Open() == 0)
        return connection;
    delete connection;
    return nullptr;
}

// Events handled until `done` or the deadline; false at the deadline.
template <typename Done>
bool HandleEventsUntil(Done done, std::chrono::steady_clock::time_point deadline)
{
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void EngineFlash(benchmark::State& state)
{
    Bench& bench = *g_bench;
    bool done = false;
    bool ok = false;
    QEventLoop* waiting = nullptr;
    QObject receiver;
    std::chrono::steady_clock::time_point end;
    QObject::connect(bench.engine.get(), &CDeviceFlashEngine::flashDeviceProgress, &receiver, [&](int percent) {
        if (done || percent != 100)
            return;
        done = true;
        end = std::chrono::steady_clock::now();
    });
    // The end comes after the progress of 100 and the connection's release, or alone on a failure.
    QObject::connect(bench.engine.get(), &CDeviceFlashEngine::flashDeviceDone, &receiver, [&](bool success, int) {
        ok = success;
        if (waiting)
            waiting->quit();
    });
    for (auto _ : state) {
        IZBConnection* connection = OpenLine(bench);
        if (!connection) {
            state.SkipWithError("the simulator's line does not open");
            return;
        }
        CDeviceInformation device;
        device.m_pZBConnection = connection;
        device.m_ucDeviceType = 0x60;
        device.m_nAppID = 0;
        bench.engine->setZBConnection(device);
        done = false;
        ok = false;
        // The program's own kind of wait: an event loop, which every dispatcher wakes for its end.
        QEventLoop loop;
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        waiting = &loop;
        const auto start = std::chrono::steady_clock::now();
        bench.engine->flashDevice();
        loop.exec();
        waiting = nullptr;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!done || !ok) {
            state.SkipWithError("the flash did not end well");
            return;
        }
    }
}

// Writes one frame and reads until a whole reply frame came; false on a line failure or time-out.
bool Exchange(int fd, const std::vector<uint8_t>& frame, zbtest::Sp2Decoder& decoder)
{
    for (size_t written = 0; written < frame.size();) {
        const ssize_t n = write(fd, frame.data() + written, frame.size() - written);
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    uint8_t buffer[512];
    for (;;) {
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, kReplyWaitMs) <= 0)
            return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        for (const auto& piece : decoder.Feed(std::vector<uint8_t>(buffer, buffer + n)))
            if (piece.kind == zbtest::Sp2Decoder::Kind::kFrame)
                return true;
    }
}

void FloorLoop(benchmark::State& state)
{
    Bench& bench = *g_bench;
    const int fd = open(bench.simulator->LinkPath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        state.SkipWithError("the simulator's line does not open");
        return;
    }
    termios mode{};
    tcgetattr(fd, &mode);
    cfmakeraw(&mode);
    cfsetspeed(&mode, B19200);
    tcsetattr(fd, TCSANOW, &mode);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        zbtest::Sp2Decoder decoder;
        bool ok = Exchange(fd, zbtest::EncodeSp2(0xF0, {0x60, 0, 2, 1}), decoder) &&
                  Exchange(fd, zbtest::EncodeSp2(0xF1, {0x60, 0, 0, 0, 0, 0}), decoder);
        for (unsigned at = 0; ok && at < kImageBytes; at += kBlockBytes) {
            std::vector<uint8_t> payload{0x60, 0};
            for (unsigned i = at; i < at + kBlockBytes && i < kImageBytes; ++i)
                payload.push_back(ImageByte(i));
            ok = Exchange(fd, zbtest::EncodeSp2(0xF2, payload), decoder);
        }
        ok = ok && Exchange(fd, zbtest::EncodeSp2(0xF3, {0x60, 0, 2}), decoder);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!ok) {
            state.SkipWithError("a reply did not come");
            break;
        }
    }
    close(fd);
}

// One automatic run: `start` hands the device over; the time runs to the flash's outcome. The
// connection is released after the outcome, outside the time.
template <typename Start>
void TimedRun(benchmark::State& state, Start start)
{
    Bench& bench = *g_bench;
    CDeviceFlashEngine* engine = bench.window->m_pFlashEngine;
    bool ended = false;
    bool ok = false;
    std::chrono::steady_clock::time_point end;
    QObject receiver;
    QObject::connect(engine, &CDeviceFlashEngine::flashDeviceDone, &receiver, [&](bool success, int) {
        ended = true;
        ok = success;
        end = std::chrono::steady_clock::now();
    });
    for (auto _ : state) {
        IZBConnection* connection = OpenLine(bench);
        if (!connection) {
            state.SkipWithError("the simulator's line does not open");
            return;
        }
        CDeviceInformation device;
        device.m_pZBConnection = connection;
        device.m_ucDeviceType = 0x60;
        device.m_nAppID = 0;
        ended = false;
        ok = false;
        const auto begin = std::chrono::steady_clock::now();
        const auto deadline = begin + std::chrono::seconds(60);
        start(device);
        HandleEventsUntil([&] { return ended; }, deadline);
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        HandleEventsUntil([&] { return engine->currentConnection() == nullptr; }, deadline + std::chrono::seconds(5));
        if (!ended || !ok) {
            state.SkipWithError("the flash did not end well");
            return;
        }
    }
}

void PagesRun(benchmark::State& state)
{
    CDeviceFlashWizardQt& window = *g_bench->window;
    TimedRun(state, [&](const CDeviceInformation& device) {
        // Automatic mode: the check page clicks its own Next.
        window.addPage(new CFirmwareCheck(&window, device, window.m_firmwareList.value(0), 0, {}, nullptr));
    });
}

void EngineRun(benchmark::State& state)
{
    CDeviceFlashWizardQt& window = *g_bench->window;
    CDeviceFlashEngine* engine = window.m_pFlashEngine;
    bool overridden = false;
    QObject receiver;
    QObject::connect(engine, &CDeviceFlashEngine::sendPowerOverrideDone, &receiver, [&] { overridden = true; });
    TimedRun(state, [&](const CDeviceInformation& device) {
        overridden = false;
        engine->setZBConnection(device);
        engine->setFirmwareObject(window.m_firmwareList.value(0));
        engine->setAttachedFirmwareObject(nullptr);
        engine->setCameraIDs(0);
        engine->sendPowerOverride();
        HandleEventsUntil([&] { return overridden; }, std::chrono::steady_clock::now() + std::chrono::seconds(10));
        engine->flashDevice();
    });
}

// The ratio of each repetition's engine time to its floor time; the runs' names carry the
// iteration count and the manual-time mark after "engine" and "floor".
class FlashRatioReporter : public RatioReporter {
public:
    FlashRatioReporter() : RatioReporter("engine", "floor", "") {}

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\nFlash engine time over the write-and-read loop, each repetition (goal: at most 1.5):\n";
        const std::string suffix = "/iterations:5/manual_time";
        const auto engine = Times().find("Flash64KiB/engine" + suffix);
        const auto floor = Times().find("Flash64KiB/floor" + suffix);
        if (engine != Times().end() && floor != Times().end())
            PrintRatios(out, "Flash64KiB", engine->second, floor->second);
        out << "\nAutomatic run through the pages over the engine alone, each repetition (goal: at most 1.2):\n";
        const auto pages = Times().find("Updater64KiB/pages" + suffix);
        const auto alone = Times().find("Updater64KiB/engine" + suffix);
        if (pages != Times().end() && alone != Times().end())
            PrintRatios(out, "Updater64KiB", pages->second, alone->second);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // The window is drawn nowhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Bench bench;
    if (!bench.folder.isValid())
        return 1;
    const QString path = bench.folder.filePath(QStringLiteral("60-1.0.0.1-APP.hex"));
    {
        QFile file(path);
        const std::string text = ImageText();
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
            return 1;
    }
    if (!bench.image.parse(path))
        return 1;
    zbtest::Protocol2Profile profile;
    profile.deviceType = 0x60;
    profile.baud = 0;
    bench.simulator = std::make_unique<zbtest::CControllerSimulator>(profile, bench.folder.path().toStdString(), "ttyS0");
    bench.simulator->PauseHeartbeat(true);
    zbtest::CFlashableDevice::Options device;
    device.deviceType = 0x60;
    device.inBootLoader = true;
    bench.device = zbtest::CFlashableDevice::Install(*bench.simulator, device);
    bench.engine = std::make_unique<CDeviceFlashEngine>();
    bench.engine->setFirmwareObject(&bench.image);
    bench.engine->start(QThread::InheritPriority);
    while (!bench.engine->channelReady())
        QThread::msleep(1);
    // The window finds the image in its own folder; its engine is the one timed below.
    CDeviceFlashWizardQt::m_sProgramFolder = bench.folder.path();
    CFirmwareCheck::m_nAutoClickMs = 0;
    CFlashProgress::m_nStartDelayMs = 0;
    bench.sdk = std::make_unique<CZBSDK2>();
    bench.window = std::make_unique<CDeviceFlashWizardQt>(nullptr, nullptr, nullptr, false, false);
    bench.window->m_bAutoMode = true;
    if (!bench.window->m_pFlashEngine || bench.window->m_firmwareList.isEmpty())
        return 1;
    while (!bench.window->m_pFlashEngine->channelReady())
        QThread::msleep(1);
    g_bench = &bench;

    benchmark::RegisterBenchmark("Flash64KiB/engine", EngineFlash)->UseManualTime()->Iterations(5)->Unit(
        benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Flash64KiB/floor", FloorLoop)->UseManualTime()->Iterations(5)->Unit(
        benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Updater64KiB/pages", PagesRun)->UseManualTime()->Iterations(5)->Unit(
        benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Updater64KiB/engine", EngineRun)->UseManualTime()->Iterations(5)->Unit(
        benchmark::kMillisecond);
    FlashRatioReporter reporter;
    const int result = RunWithRatios(argc, argv, reporter);
    g_bench = nullptr;
    bench.window.reset();
    bench.sdk.reset();
    bench.engine.reset();
    return result;
}
