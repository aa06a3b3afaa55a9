#include "CAtlMap.h"

namespace
{
// Bin counts, ending in a marker.
const unsigned kPrimeBinCounts[] = {
    17,      23,      29,      37,      41,      53,      67,      83,      103,      131,      163,      211,
    257,     331,     409,     521,     647,     821,     1031,    1291,     1627,     2053,     2591,     3251,
    4099,    5167,    6521,    8209,    10331,   13007,   16411,   20663,    26017,    32771,    41299,    52021,
    65537,   82571,   104033,  131101,  165161,  208067,  262147,  330287,   416147,   524309,   660563,   832291,
    1048583, 1321139, 1664543, 2097169, 2642257, 3329023, 4194319, 5284493,  6658049,  8388617,  10568993, 13316089,
    0xFFFFFFFFu};
} // namespace

unsigned AtlPickPrimeBinCount(unsigned estimate) noexcept
{
    const unsigned* prime = kPrimeBinCounts;
    while (*prime != 0xFFFFFFFFu && estimate > *prime)
        ++prime;
    return *prime == 0xFFFFFFFFu ? estimate : *prime;
}

unsigned AtlTruncateToUnsigned(long double value) noexcept
{
    if (!(value >= 0))
        return 0;
    if (value >= 4294967296.0L)
        return UINT32_MAX;
    return static_cast<unsigned>(value);
}
