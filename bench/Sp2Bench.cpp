// The protocol-2 analyser's receive road (DataIn, then ProcessDataSP2, per 64-byte packet) over
// 1 MB of frames of a command it ignores, and over 1 MB of junk. Each is printed as a ratio to a
// floor measured in the same run: the same packets through a std::deque, cut into the same frames
// (or bytes) and XORed frame by frame. Within 5 is the goal.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "CSerialProtocol2StreamAnalyzer.h"
#include "Protocol2Frame.h"

namespace {

typedef std::vector<unsigned char> Bytes;

constexpr size_t kInputBytes = 1 << 20;
constexpr size_t kPacketBytes = 64;
const char* const kMine = "analyser";
const char* const kFloor = "floor";

// An analyser that sends nowhere.
class QuietAnalyzer : public CSerialProtocol2StreamAnalyzer {
public:
    ~QuietAnalyzer() override { StopStartUpTests(); }
    void OnPenTrayExists(bool) override {}
    void OnXMinusVoltage(float) override {}
    void OnYMinusVoltage(float, bool) override {}
    void OnYPlusVoltage(float, bool) override {}
    void OnXPlusVoltage(float) override {}
    void OnUSBPower(float) override {}
    void OnPwrIn(float) override {}
    void OnVDD(float) override {}
    void OnResistanceX(double) override {}
    void OnResistanceY(double, bool) override {}
    void OnBoardAspectRatio(int) override {}
    void OnBoardSizeInches(int) override {}
    void OnHalcyraTestResult(unsigned char, unsigned char, unsigned char, unsigned char) override {}
    void OnBellagonCalibrationDone() override {}
};

// Frames of command 0x42 (routed nowhere) with 10 payload bytes, back to back.
Bytes IgnoredFrames()
{
    Bytes bytes;
    const unsigned char payload[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    while (bytes.size() < kInputBytes) {
        const Bytes frame = protocol2::BuildFrame(0x42, payload, 10, protocol2::FRAME_BY_LENGTH);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

// Bytes that never begin a frame.
Bytes Junk()
{
    return Bytes(kInputBytes, 0x00);
}

void Analyser(benchmark::State& state, const Bytes& input)
{
    for (auto _ : state) {
        QuietAnalyzer analyzer;
        for (size_t offset = 0; offset < input.size(); offset += kPacketBytes) {
            const size_t count = std::min(kPacketBytes, input.size() - offset);
            analyzer.DataIn(const_cast<unsigned char*>(input.data() + offset), static_cast<unsigned int>(count));
            benchmark::DoNotOptimize(analyzer.ProcessDataSP2());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

// The packets through a deque; each frame (a byte when none begins there) XORed and dropped.
void Floor(benchmark::State& state, const Bytes& input)
{
    for (auto _ : state) {
        std::deque<unsigned char> queue;
        unsigned char sum = 0;
        for (size_t offset = 0; offset < input.size(); offset += kPacketBytes) {
            const size_t count = std::min(kPacketBytes, input.size() - offset);
            queue.insert(queue.end(), input.begin() + offset, input.begin() + offset + count);
            while (!queue.empty()) {
                const unsigned char header = queue.front();
                const size_t length = ((header >> 4) ^ (header & 0x0F)) == 0x0F ? (header & 0x0F) + 3u : 1u;
                if (queue.size() < length)
                    break;
                unsigned char check = 0;
                for (size_t i = 0; i < length; ++i)
                    check ^= queue[i];
                sum ^= check;
                queue.erase(queue.begin(), queue.begin() + length);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

// The console output, then one line per input: analyser time / floor time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\nanalyser time / floor time (goal: within 5)\n";
        for (const auto& entry : m_times) {
            const std::string& name = entry.first;
            const size_t slash = name.rfind('/');
            if (name.compare(slash + 1, std::string::npos, kMine) != 0)
                continue;
            const auto floor = m_times.find(name.substr(0, slash + 1) + kFloor);
            if (floor == m_times.end() || floor->second <= 0)
                continue;
            char line[80];
            std::snprintf(line, sizeof line, "  %-20s %6.2f\n", name.substr(0, slash).c_str(),
                          entry.second / floor->second);
            out << line;
        }
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const Bytes ignored = IgnoredFrames();
    const Bytes junk = Junk();
    benchmark::RegisterBenchmark((std::string("ignored frames/") + kMine).c_str(), Analyser, ignored)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("ignored frames/") + kFloor).c_str(), Floor, ignored)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("junk/") + kMine).c_str(), Analyser, junk)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("junk/") + kFloor).c_str(), Floor, junk)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
