#include "LegacyFrame.h"

namespace LegacyFrame {

namespace {
const unsigned char kHead55 = 0x55;
const unsigned char kHeadAA = 0xAA;
}

void CalcFrameCheckSum(unsigned char* low, unsigned char c, unsigned char d1, unsigned char d2,
                       unsigned char d3, unsigned char* high)
{
    const unsigned sum = unsigned(c) + d1 + d2 + d3;
    if (low)
        *low = static_cast<unsigned char>(sum & 0xFF);
    if (high)
        *high = static_cast<unsigned char>(sum >> 8);
}

unsigned char DetermineFrameMode(const unsigned char* b)
{
    if (b[0] == kHead55 && b[1] == kHeadAA)
        return 1;
    unsigned char low = 0;
    unsigned char high = 0;
    CalcFrameCheckSum(&low, b[1], b[2], b[3], b[4], &high);
    if (b[0] == low && b[5] == high)
        return 3;
    if (b[0] == kHeadAA && b[1] == kHeadAA)
        return 4;
    if (b[0] == kHead55 && b[5] == kHeadAA)
        return 2;
    return 0;
}

int PayloadOffset(unsigned char mode)
{
    switch (mode) {
    case 1:
    case 4: return 2;
    case 2:
    case 3: return 1;
    default: return -1;
    }
}

bool Build(unsigned char mode, unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3,
           Frame& frame)
{
    switch (mode) {
    case 1: frame = {kHead55, kHeadAA, c, d1, d2, d3}; return true;
    case 2: frame = {kHead55, c, d1, d2, d3, kHeadAA}; return true;
    case 3:
        frame = {0, c, d1, d2, d3, 0};
        CalcFrameCheckSum(&frame[0], c, d1, d2, d3, &frame[5]);
        return true;
    case 4: frame = {kHeadAA, kHeadAA, c, d1, d2, d3}; return true;
    default: return false;
    }
}

} // namespace LegacyFrame
