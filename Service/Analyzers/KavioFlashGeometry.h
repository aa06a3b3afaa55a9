#pragma once
// The camera bar's firmware layout and the codes the flash wizard sends: shared by its files.

#include <cstdint>

namespace kavioflash {

// Where a sector lies in the 64 KiB image.
struct SectorSpan {
    uint32_t start = 0;
    uint32_t length = 0;  // 0 for a sector the procedure lacks
};

const uint32_t kImageBytes = 0x10000;
const int kVersion1ImageBytes = 16380;
const int kSectorBufferBytes = 32640;
const int kBlockFrames = 170;
const int kBlockBytes = kBlockFrames * 3;
const int kRetries = 3;
const int kMaxBlockResends = 5;
const unsigned char kController = 8;
const unsigned char kAllCameras = 4;
const unsigned char kNormalBaud = 4;
const unsigned char kFastBaud = 7;
const unsigned char kResetCommand = 0xB0;
const unsigned char kReady = 0;

// Version 1: 16380 bytes from 0 (sector 0, boot) or 16384 (sector 1, user).
inline SectorSpan Version1Span(unsigned char sector)
{
    switch (sector) {
    case 0: return {0x0000, kVersion1ImageBytes};
    case 1: return {0x4000, kVersion1ImageBytes};
    default: return {};
    }
}

inline int Version1Start(unsigned char sector)
{
    return static_cast<int>(Version1Span(sector).start);
}

// Version 2: sectors 1 to 3.
inline SectorSpan Version2Span(unsigned char sector)
{
    switch (sector) {
    case 1: return {0x0080, 8064};
    case 2: return {0x4000, 32640};
    case 3: return {0xE080, 8064};
    default: return {};
    }
}

}  // namespace kavioflash
