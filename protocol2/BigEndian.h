#pragma once
// Multi-byte numbers of protocol-2 frames: big-endian (most significant byte first), floats as
// IEEE 754. Callers check that the bytes are there.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace protocol2 {

inline uint16_t ReadU16(const unsigned char* bytes)
{
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

inline uint32_t ReadU32(const unsigned char* bytes)
{
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

inline float ReadFloat(const unsigned char* bytes)
{
    const uint32_t bits = ReadU32(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double ReadDouble(const unsigned char* bytes)
{
    const uint64_t bits = (static_cast<uint64_t>(ReadU32(bytes)) << 32) | ReadU32(bytes + 4);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void WriteFloat(unsigned char* bytes, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (24 - 8 * i));
}

// value * scale truncated toward zero into a signed 16-bit number; false, `out` unchanged, when
// the value is not finite or the result does not fit. The one way a device float becomes an
// integer.
inline bool ScaleToInt16(double value, double scale, int16_t& out)
{
    const double scaled = std::trunc(value * scale);
    if (!std::isfinite(scaled) || scaled < std::numeric_limits<int16_t>::min() ||
        scaled > std::numeric_limits<int16_t>::max())
        return false;
    out = static_cast<int16_t>(scaled);
    return true;
}

}  // namespace protocol2
