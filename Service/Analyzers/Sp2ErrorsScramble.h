#pragma once
// The scrambling of the error and statistics data files: each file byte is its text byte XOR-ed
// with the mask, plus the offset (modulo 256). Shared by the service and the tool that writes the
// files at build time.

namespace sp2data {

constexpr unsigned char kScrambleOffset = 0x5B;
constexpr unsigned char kScrambleMask = 0xA7;

constexpr unsigned char ScrambleByte(unsigned char text)
{
    return static_cast<unsigned char>((text ^ kScrambleMask) + kScrambleOffset);
}

constexpr unsigned char UnscrambleByte(unsigned char stored)
{
    return static_cast<unsigned char>(static_cast<unsigned char>(stored - kScrambleOffset) ^ kScrambleMask);
}

}  // namespace sp2data
