#pragma once
// Percentiles of a benchmark's samples.

#include <algorithm>
#include <vector>

// The sample below which the share `p` (0..1) of `samples` lies; 0 without samples.
inline double Percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, static_cast<size_t>(p * samples.size()))];
}
