#pragma once
// The legacy controllers' 6-byte frames: one 4-byte payload (command code, three data bytes) wrapped
// in one of four frame modes. Pure functions, any thread.

#include <array>
#include <cstdint>

namespace LegacyFrame {

const int kFrameSize = 6;
typedef std::array<unsigned char, kFrameSize> Frame;

// The mode-3 sum c + d1 + d2 + d3, split in its low and high byte (either out may be null).
void CalcFrameCheckSum(unsigned char* low, unsigned char c, unsigned char d1, unsigned char d2,
                       unsigned char d3, unsigned char* high);

// The mode of the frame in bytes[0..5], tested in the order 1, 3, 4, 2; 0 when none fits.
unsigned char DetermineFrameMode(const unsigned char* bytes);

// Index of the payload's command byte in a frame of `mode` (1 to 4); -1 for another mode.
int PayloadOffset(unsigned char mode);

// The frame of one payload in `mode`; false (frame untouched) for a mode outside 1 to 4.
bool Build(unsigned char mode, unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3,
           Frame& frame);

} // namespace LegacyFrame
