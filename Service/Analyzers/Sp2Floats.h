#pragma once
// Single-precision values as protocol-2 frames carry them: IEEE-754, big-endian.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "BigEndian.h"
#include "Protocol2Frame.h"

namespace sp2floats {

// The float at `offset` of the payload (bytes outside it read as 0).
inline float Read(const protocol2::PayloadView& payload, int offset)
{
    unsigned char bytes[4];
    protocol2::WriteUInt32(bytes, static_cast<uint32_t>(payload.BigEndianAt(offset, 4)));
    return protocol2::ReadFloat(bytes);
}

inline void Append(std::vector<unsigned char>& bytes, double value)
{
    unsigned char single[4];
    protocol2::WriteFloat(single, static_cast<float>(value));
    bytes.insert(bytes.end(), single, single + 4);
}

// Whether the value becomes a finite single-precision float.
inline bool FitsSingle(double value)
{
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

}  // namespace sp2floats
