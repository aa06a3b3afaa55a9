#pragma once
// Single-precision values as protocol-2 frames carry them: IEEE-754, big-endian.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Protocol2Frame.h"

namespace sp2floats {

// The float at `offset` of the payload (bytes outside it read as 0).
inline float Read(const protocol2::PayloadView& payload, int offset)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits = (bits << 8) | payload.At(offset + i);
    float value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

inline void Append(std::vector<unsigned char>& bytes, double value)
{
    const float single = static_cast<float>(value);
    uint32_t bits = 0;
    std::memcpy(&bits, &single, sizeof(bits));
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>(bits >> shift));
}

// Whether the value becomes a finite single-precision float.
inline bool FitsSingle(double value)
{
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

}  // namespace sp2floats
