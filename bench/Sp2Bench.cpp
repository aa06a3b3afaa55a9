// The protocol-2 analyser's receive road (DataIn, then ProcessDataSP2, per 64-byte packet) over
// 1 MB of frames of a command it ignores, and over 1 MB of junk. Each is printed as a ratio to a
// floor measured in the same run: the same packets through a std::deque, cut into the same frames
// (or bytes) and XORed frame by frame. Within 5 is the goal.

#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

#include "CSerialProtocol2StreamAnalyzer.h"
#include "Protocol2Frame.h"
#include "RatioReporter.h"
#include "Sp2Packets.h"

namespace {

typedef std::vector<unsigned char> Bytes;

constexpr size_t kInputBytes = 1 << 20;
const char* const kMine = "analyser";
const char* const kFloor = "floor";

// An analyser that sends nowhere.
typedef Sp2CompleteAnalyzer QuietAnalyzer;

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
        FeedPackets(analyzer, input);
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

}  // namespace

int main(int argc, char** argv)
{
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
    RatioReporter reporter(kMine, kFloor, "analyser time / floor time (goal: within 5)");
    return RunWithRatios(argc, argv, reporter);
}
