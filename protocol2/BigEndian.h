#pragma once
// Big-endian (most significant byte first) numbers in protocol-2 frames, floats as IEEE 754. The
// caller makes sure the bytes are there.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace protocol2 {

// The `size` bytes (1 to 8) at `in` as one unsigned number.
inline uint64_t LoadBigEndian(const unsigned char* in, int size)
{
    uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | in[i];
    return value;
}

// The low `size` bytes (1 to 8) of `value` at `out`, most significant first.
inline void StoreBigEndian(unsigned char* out, uint64_t value, int size)
{
    for (int i = size - 1; i >= 0; --i) {
        out[i] = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
}

inline uint16_t ReadUInt16(const unsigned char* in)
{
    return static_cast<uint16_t>(LoadBigEndian(in, 2));
}

// Two's complement.
inline int16_t ReadInt16(const unsigned char* in)
{
    const uint16_t bits = ReadUInt16(in);
    return static_cast<int16_t>(bits >= 0x8000 ? static_cast<int32_t>(bits) - 0x10000 : bits);
}

inline uint32_t ReadUInt32(const unsigned char* in)
{
    return static_cast<uint32_t>(LoadBigEndian(in, 4));
}

inline void WriteUInt16(unsigned char* out, uint16_t value)
{
    StoreBigEndian(out, value, 2);
}

inline void WriteUInt32(unsigned char* out, uint32_t value)
{
    StoreBigEndian(out, value, 4);
}

inline float ReadFloat(const unsigned char* in)
{
    const uint32_t bits = ReadUInt32(in);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double ReadDouble(const unsigned char* in)
{
    const uint64_t bits = LoadBigEndian(in, 8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void WriteFloat(unsigned char* out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteUInt32(out, bits);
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

// The high and low byte of a 16-bit value.
inline unsigned char HighByte(int value)
{
    return static_cast<unsigned char>((value >> 8) & 0xFF);
}

inline unsigned char LowByte(int value)
{
    return static_cast<unsigned char>(value & 0xFF);
}

}  // namespace protocol2
