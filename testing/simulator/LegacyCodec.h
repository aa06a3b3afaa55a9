#pragma once
// Frames of the legacy 6-byte protocol. Every frame carries a command code and three data bytes
// (c, d1, d2, d3), wrapped in one of four modes:
//   mode 1: 55 AA c d1 d2 d3        mode 2: 55 c d1 d2 d3 AA
//   mode 3: lo c d1 d2 d3 hi        mode 4: AA AA c d1 d2 d3
// where lo/hi are the bytes of the 16-bit sum c + d1 + d2 + d3. A frame that fits several
// modes is read in the first that fits of the order 1, 3, 4, 2.
// No threads: each codec object belongs to its caller.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zbtest {

using LegacyPayload = std::array<uint8_t, 4>;  // c, d1, d2, d3

// The 6 frame bytes; empty for a mode outside 1..4.
std::vector<uint8_t> EncodeLegacy(int mode, const LegacyPayload& payload);
// The mode of the 6 bytes at `frame`, 0 when none fits.
int LegacyFrameMode(const uint8_t* frame);
// The payload of a frame read in `mode` (1..4).
LegacyPayload LegacyPayloadOf(const uint8_t* frame, int mode);

// Cuts frames out of a byte stream fed in pieces of any size.
class LegacyDecoder {
public:
    struct Piece {
        bool junk = false;           // bytes that begin no frame, dropped together
        int mode = 0;                // frame: its mode
        LegacyPayload payload{};     // frame: its payload
        std::vector<uint8_t> bytes;  // the bytes concerned
    };

    // Appends `bytes` and returns what they complete, in stream order; fewer than 6 bytes stay
    // buffered for the next call.
    std::vector<Piece> Feed(const std::vector<uint8_t>& bytes);

private:
    std::vector<uint8_t> m_buffer;
};

}  // namespace zbtest
