#pragma once
// The protocol-2 analyser's receive road as the device read drives it: the input handed over in
// 64-byte packets, each followed by ProcessDataSP2.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Sp2CompleteAnalyzer.h"

constexpr size_t kPacketBytes = 64;

inline void FeedPackets(Sp2CompleteAnalyzer& analyzer, const std::vector<unsigned char>& input)
{
    for (size_t offset = 0; offset < input.size(); offset += kPacketBytes) {
        const size_t count = std::min(kPacketBytes, input.size() - offset);
        analyzer.DataIn(const_cast<unsigned char*>(input.data() + offset), static_cast<unsigned int>(count));
        benchmark::DoNotOptimize(analyzer.ProcessDataSP2());
    }
}
