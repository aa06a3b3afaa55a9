#include "CMD5.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

// The four auxiliary functions of the rounds.
inline uint32_t F1(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
inline uint32_t F2(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
inline uint32_t F3(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t F4(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

inline uint32_t RotateLeft(uint32_t value, unsigned count)
{
    return (value << count) | (value >> (32 - count));
}

// a = b + ((a + f(b, c, d) + word + constant) <<< shift)
template <uint32_t (*F)(uint32_t, uint32_t, uint32_t)>
inline void MD5STEP(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t word, uint32_t constant,
                    unsigned shift)
{
    a = b + RotateLeft(a + F(b, c, d) + word + constant, shift);
}

// The sine table: entry i is the integer part of 2^32 x |sin(i + 1)|.
struct SineTable {
    uint32_t value[64];
    SineTable()
    {
        for (int i = 0; i < 64; ++i)
            value[i] = static_cast<uint32_t>(std::floor(4294967296.0 * std::fabs(std::sin(i + 1.0))));
    }
};
const SineTable kSine;

const unsigned kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

inline uint32_t ReadLittleEndian(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

inline void WriteLittleEndian(uint32_t value, unsigned char* bytes)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// One round of 16 steps; step k takes word (multiplier x k + offset) mod 16 and changes the
// registers a, d, c, b in turn.
template <uint32_t (*F)(uint32_t, uint32_t, uint32_t)>
void RunRound(uint32_t (&v)[4], const uint32_t (&x)[16], int round, int multiplier, int offset)
{
    for (int k = 0; k < 16; ++k) {
        const int t = (4 - k) & 3;
        MD5STEP<F>(v[t], v[(t + 1) & 3], v[(t + 2) & 3], v[(t + 3) & 3], x[(multiplier * k + offset) % 16],
                   kSine.value[16 * round + k], kShifts[round][k & 3]);
    }
}

}  // namespace

CMD5::CMD5()
{
    Reset();
}

void CMD5::Reset()
{
    m_dataAdded = false;
    m_a = 0x67452301;
    m_b = 0xefcdab89;
    m_c = 0x98badcfe;
    m_d = 0x10325476;
    m_bitsLow = 0;
    m_bitsHigh = 0;
    std::memset(m_block, 0, sizeof m_block);
}

void CMD5::AddData(const char* data, int length)
{
    if (length < 0)
        throw std::runtime_error("In CMD5::AddData(), Data Length should be >= 0!");
    m_dataAdded = true;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    unsigned used = (m_bitsLow >> 3) & 63;
    const uint32_t bits = static_cast<uint32_t>(length) << 3;
    m_bitsLow += bits;
    if (m_bitsLow < bits)
        ++m_bitsHigh;
    m_bitsHigh += static_cast<uint32_t>(length) >> 29;

    size_t left = static_cast<size_t>(length);
    while (left > 0) {
        const size_t take = std::min<size_t>(64 - used, left);
        std::memcpy(m_block + used, bytes, take);
        used += static_cast<unsigned>(take);
        bytes += take;
        left -= take;
        if (used == 64) {
            Transform();
            used = 0;
        }
    }
}

void CMD5::FinalDigest(char* out)
{
    if (!m_dataAdded)
        throw std::runtime_error("FileDigest ERROR: in CMD5::FinalDigest(), No data Added before call!");
    unsigned char length[8];
    WriteLittleEndian(m_bitsLow, length);
    WriteLittleEndian(m_bitsHigh, length + 4);

    // One 0x80 byte, zeros up to 56 bytes into a block, then the length in bits.
    static const unsigned char kPadding[64] = {0x80};
    const unsigned used = (m_bitsLow >> 3) & 63;
    const unsigned padding = used < 56 ? 56 - used : 120 - used;
    AddData(reinterpret_cast<const char*>(kPadding), static_cast<int>(padding));
    AddData(reinterpret_cast<const char*>(length), 8);

    unsigned char* digest = reinterpret_cast<unsigned char*>(out);
    WriteLittleEndian(m_a, digest);
    WriteLittleEndian(m_b, digest + 4);
    WriteLittleEndian(m_c, digest + 8);
    WriteLittleEndian(m_d, digest + 12);
    Reset();
}

void CMD5::Transform()
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = ReadLittleEndian(m_block + 4 * i);

    uint32_t state[4] = {m_a, m_b, m_c, m_d};
    RunRound<F1>(state, x, 0, 1, 0);
    RunRound<F2>(state, x, 1, 5, 1);
    RunRound<F3>(state, x, 2, 3, 5);
    RunRound<F4>(state, x, 3, 7, 0);
    m_a += state[0];
    m_b += state[1];
    m_c += state[2];
    m_d += state[3];
}
