#pragma once
// Helpers of the alignment and camera calibration tests: the frames an analyser sent, taken
// apart, and big-endian floats.

#include <cstring>
#include <vector>

#include "Sp2TestSupport.h"

namespace cameratest {

using sp2test::Bytes;

using sp2test::SentFrame;

// The whole frames among the pieces, command and payload each.
inline std::vector<SentFrame> Parse(const std::vector<Bytes>& pieces)
{
    std::vector<SentFrame> frames;
    for (const Bytes& piece : pieces) {
        protocol2::FrameLayout layout;
        if (protocol2::ReadFrameLayout(piece.data(), static_cast<int>(piece.size()), layout) &&
            layout.frameLength <= static_cast<int>(piece.size()))
            frames.push_back({layout.command, Bytes(piece.begin() + layout.payloadOffset,
                                                    piece.begin() + layout.payloadOffset + layout.payloadLength)});
    }
    return frames;
}

// How many of the frames carry the command.
inline int CountOf(const std::vector<SentFrame>& frames, unsigned char command)
{
    int count = 0;
    for (const SentFrame& frame : frames)
        count += frame.command == command;
    return count;
}

inline void AppendFloat(Bytes& bytes, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>(bits >> shift));
}

inline float FloatAt(const Bytes& bytes, size_t offset)
{
    const uint32_t bits = (uint32_t(bytes[offset]) << 24) | (uint32_t(bytes[offset + 1]) << 16) |
                          (uint32_t(bytes[offset + 2]) << 8) | bytes[offset + 3];
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

}  // namespace cameratest
