#include "Crc32.h"

namespace {

constexpr uint32_t kPolynomial = 0x04C11DB7u;

uint32_t g_table[256];
bool g_tableBuilt = false;

}  // namespace

void gen_crc_table()
{
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ kPolynomial : value << 1;
        g_table[i] = value;
    }
    g_tableBuilt = true;
}

uint32_t CalculateCRC32(const unsigned char* data, size_t length)
{
    if (!g_tableBuilt)
        gen_crc_table();
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i)
        crc = g_table[(data[i] ^ (crc >> 24)) & 0xFFu] ^ (crc << 8);
    return crc;
}
