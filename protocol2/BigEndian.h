#pragma once
// Big-endian (most significant byte first) numbers in protocol-2 frames. The caller makes sure
// the bytes are there.

#include <cstdint>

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

}  // namespace protocol2
