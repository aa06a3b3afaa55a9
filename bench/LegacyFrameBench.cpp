// Times the legacy analyser over 1 MB of mode-3 XY frames, handed over a few frames per read as a
// serial line delivers them (DataIn, then ProcessData, for each read), against a floor measured in
// the same run: the same reads through a std::deque, six bytes at a time, with the mode-3 sum
// check. Prints ProcessData's time as a ratio of the floor's, for every repetition.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "CZENTABoardStreamAnalyzer.h"
#include "LegacyFrame.h"
#include "RatioReporter.h"

namespace {

const size_t kStreamBytes = 1 << 20;
// The bytes of one read: three frames.
const size_t kReadBytes = 3 * LegacyFrame::kFrameSize;
const char* const kMine = "ProcessData";
const char* const kFloor = "deque floor";

std::vector<unsigned char> XYStream()
{
    std::vector<unsigned char> stream;
    for (unsigned i = 0; stream.size() + LegacyFrame::kFrameSize <= kStreamBytes; ++i) {
        LegacyFrame::Frame frame;
        LegacyFrame::Build(3, 0x11, static_cast<unsigned char>(i), static_cast<unsigned char>(i >> 3),
                           static_cast<unsigned char>(i >> 5), frame);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

void ProcessData(benchmark::State& state, const std::vector<unsigned char>& stream)
{
    CZENTABoardStreamAnalyzer analyzer;
    std::vector<unsigned char> bytes = stream;
    for (auto _ : state) {
        for (size_t at = 0; at < bytes.size(); at += kReadBytes) {
            analyzer.DataIn(bytes.data() + at, static_cast<unsigned>(std::min(kReadBytes, bytes.size() - at)));
            benchmark::DoNotOptimize(analyzer.ProcessData());
        }
    }
    state.SetBytesProcessed(state.iterations() * int64_t(stream.size()));
}

void DequeFloor(benchmark::State& state, const std::vector<unsigned char>& stream)
{
    std::deque<unsigned char> queue;
    for (auto _ : state) {
        unsigned frames = 0;
        for (size_t at = 0; at < stream.size(); at += kReadBytes) {
            const auto read = stream.begin() + static_cast<long>(at);
            queue.insert(queue.end(), read, read + static_cast<long>(std::min(kReadBytes, stream.size() - at)));
            while (queue.size() >= 6) {
                unsigned char b[6];
                std::copy_n(queue.begin(), 6, b);
                const unsigned sum = unsigned(b[1]) + b[2] + b[3] + b[4];
                if (b[0] == (sum & 0xFF) && b[5] == (sum >> 8)) {
                    ++frames;
                    queue.erase(queue.begin(), queue.begin() + 6);
                } else {
                    queue.pop_front();
                }
            }
        }
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(stream.size()));
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<unsigned char> stream = XYStream();
    benchmark::RegisterBenchmark((std::string("mode-3 XY/") + kMine).c_str(), ProcessData, stream)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("mode-3 XY/") + kFloor).c_str(), DequeFloor, stream)->Unit(benchmark::kMillisecond);
    RatioReporter reporter(kMine, kFloor, "ProcessData time / deque floor time per repetition (target: within 5)");
    return RunWithRatios(argc, argv, reporter);
}
