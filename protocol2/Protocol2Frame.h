#pragma once
// Serial protocol 2 frames.
//   short form: header, command, n payload bytes, check byte (n at most 14); the header holds n
//               in its low nibble and the complement of n in its high nibble.
//   long form:  0x0F, n, command, n payload bytes, check byte (n at most 255).
// The check byte is the XOR of every byte before it, so a whole frame XORs to 0.

#include <cstdint>
#include <vector>

namespace protocol2 {

constexpr unsigned char kLongFrameMarker = 0x0F;
constexpr int kMaxShortPayload = 14;
constexpr int kMaxLongPayload = 255;

// Which form a frame builder writes.
enum FrameForm {
    FRAME_SHORT = 0,
    FRAME_LONG = 1,
    FRAME_BY_LENGTH = 2,  // short up to kMaxShortPayload payload bytes, long above
};

// The short-form header of a payload of n bytes (only the low nibble of n is used).
unsigned char ShortFrameHeader(int payloadLength);

// XOR of `count` bytes (0 for none).
unsigned char CheckByte(const unsigned char* bytes, int count);

// Writes the header of a frame with n payload bytes at `frame` (1 byte short, 2 bytes long) and
// returns its length; 0, writing nothing, for an unknown form or a length the form cannot carry.
int WriteFrameHeader(unsigned char* frame, int payloadLength, FrameForm form);

// Writes the whole frame for a command and its payload at `frame` (room for `capacity` bytes) and
// returns its length; 0, writing nothing, for an unknown form, a length the form cannot carry, a
// missing payload or too little room.
int WriteFrame(unsigned char* frame, int capacity, unsigned char command, const unsigned char* payload,
               int payloadLength, FrameForm form);

// The whole frame for a command and its payload; empty where WriteFrame writes nothing.
std::vector<unsigned char> BuildFrame(unsigned char command, const unsigned char* payload,
                                      int payloadLength, FrameForm form);

// Where the parts of a received frame lie, counted from its first byte.
struct FrameLayout {
    bool isLong = false;
    unsigned char command = 0;
    int payloadOffset = 0;
    int payloadLength = 0;  // as the header states it
    int frameLength = 0;    // header, command, payload and check byte
};

// Reads the form, lengths and command of the `count` bytes at `frame`: long when the first byte is
// 0x0F, else short with the length from the header's low nibble. False when the bytes do not hold
// the header and the command. Neither the header's high nibble nor the check byte is verified,
// and the payload need not be present: compare frameLength with the bytes you have.
bool ReadFrameLayout(const unsigned char* frame, int count, FrameLayout& layout);

// The payload bytes of a received frame, bounded: reads past its end yield the fallback, never
// bytes of another frame.
class PayloadView {
public:
    PayloadView() = default;
    PayloadView(const unsigned char* bytes, int length) : m_bytes(bytes), m_length(bytes && length > 0 ? length : 0) {}

    int Size() const { return m_length; }
    bool Has(int count) const { return count <= m_length; }
    const unsigned char* Data() const { return m_bytes; }
    // Byte i of the payload; `fallback` when i lies outside it.
    unsigned char At(int i, unsigned char fallback = 0) const
    {
        return i >= 0 && i < m_length ? m_bytes[i] : fallback;
    }
    // The `size` bytes (1 to 8) at `at` as one big-endian number; bytes outside the payload read
    // as 0.
    uint64_t BigEndianAt(int at, int size) const
    {
        uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | At(at + i);
        return value;
    }

private:
    const unsigned char* m_bytes = nullptr;
    int m_length = 0;
};

// The payload of the `count` bytes of a received frame at `frame`, as far as they hold it.
PayloadView FramePayload(const unsigned char* frame, int count);

}  // namespace protocol2
