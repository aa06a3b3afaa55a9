// The protocol-2 analyser's receive road for multi-contact boards: 1 MB of two-contact tagged
// device-data frames (DataIn, then ProcessDataSP2, per 64-byte packet) to a board that does
// nothing with them, printed as a ratio to the same frames with their command renumbered to one
// the analyser ignores, measured in the same run. Within 4 is the goal.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CSerialProtocol2StreamAnalyzer.h"
#include "Protocol2Frame.h"
#include "RatioReporter.h"
#include "Sp2Packets.h"

namespace {

typedef std::vector<unsigned char> Bytes;

constexpr size_t kInputBytes = 1 << 20;
constexpr unsigned char kDeviceData = 0x04;
constexpr unsigned char kIgnored = 0x42;
const char* const kMine = "contacts";
const char* const kFloor = "framed only";

// Two contacts touching, each with pointer state, pressure and a 16-bit position, moving along.
Bytes Frames(unsigned char command)
{
    Bytes bytes;
    for (unsigned int step = 0; bytes.size() < kInputBytes; ++step) {
        const unsigned char x = static_cast<unsigned char>(step);
        const Bytes payload = {0xFE, 0x00, 0x00, 0x40, 0x03, 0x80, 0x02, 0x10, x, 0x20, x,
                               0xFE, 0x01, 0x00, 0x40, 0x03, 0x70, 0x02, 0x30, x, 0x40, x};
        const Bytes frame = protocol2::BuildFrame(command, payload.data(), static_cast<int>(payload.size()),
                                                  protocol2::FRAME_BY_LENGTH);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

void Stream(benchmark::State& state, const Bytes& input)
{
    for (auto _ : state) {
        Sp2CompleteAnalyzer analyzer;  // its board does nothing with the lists
        analyzer.SetProtocol2ModelNumber(150);
        FeedPackets(analyzer, input);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    const Bytes contacts = Frames(kDeviceData);
    const Bytes ignored = Frames(kIgnored);
    benchmark::RegisterBenchmark((std::string("two contacts/") + kMine).c_str(), Stream, contacts)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("two contacts/") + kFloor).c_str(), Stream, ignored)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter(kMine, kFloor, "contact frames time / framed-only time (goal: within 4)");
    return RunWithRatios(argc, argv, reporter);
}
