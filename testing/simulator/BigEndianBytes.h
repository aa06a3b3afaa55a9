#pragma once
// Big-endian (most significant byte first) numbers in the simulated controllers' frames, floats
// and doubles as IEEE 754. The caller makes sure the bytes are there.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zbtest {

inline void PutBigEndianFloat(std::vector<uint8_t>& bytes, size_t offset, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
}

inline void AppendBigEndianFloat(std::vector<uint8_t>& bytes, float value)
{
    bytes.resize(bytes.size() + 4);
    PutBigEndianFloat(bytes, bytes.size() - 4, value);
}

inline double ReadBigEndianDouble(const uint8_t* bytes)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | bytes[i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace zbtest
