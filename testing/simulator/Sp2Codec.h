#pragma once
// Frames of serial protocol 2 as a controller writes and reads them. A frame is a header, a
// command, the payload and a check byte (the XOR of every byte before it):
//   short form, payload 0..14 bytes:  (15 - n) << 4 | n, command, payload, check
//   long form,  payload 0..255 bytes: 0x0F, n, command, payload, check
// A header byte is valid when its two nibbles XOR to 0x0F; 0x0F always opens the long form.
// No threads: each codec object belongs to its caller.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zbtest {

enum class Sp2Form { kAuto, kShort, kLong };

struct Sp2Frame {
    bool longForm = false;
    uint8_t command = 0;
    std::vector<uint8_t> payload;
};

// The frame bytes; kAuto takes the long form for 15 payload bytes or more. Throws
// std::invalid_argument for a payload that the form cannot carry.
std::vector<uint8_t> EncodeSp2(uint8_t command, const std::vector<uint8_t>& payload, Sp2Form form = Sp2Form::kAuto);

// Whether `byte` can open a frame.
bool IsSp2Header(uint8_t byte);

// Cuts frames out of a byte stream fed in pieces of any size.
class Sp2Decoder {
public:
    enum class Kind {
        kFrame,        // a checked frame
        kJunk,         // bytes that cannot open a frame, dropped together
        kBadChecksum,  // a would-be frame whose check failed; only its first byte is dropped
    };
    struct Piece {
        Kind kind = Kind::kFrame;
        Sp2Frame frame;              // kFrame and kBadChecksum (as read)
        std::vector<uint8_t> bytes;  // the bytes concerned
    };

    // Appends `bytes` and returns what they complete, in stream order. A frame still arriving
    // stays buffered for the next call.
    std::vector<Piece> Feed(const std::vector<uint8_t>& bytes);
    // Bytes buffered for a frame not yet complete.
    size_t Pending() const { return m_buffer.size(); }

private:
    void FlushJunk(std::vector<Piece>* pieces);

    std::vector<uint8_t> m_buffer;
    std::vector<uint8_t> m_junk;
};

}  // namespace zbtest
