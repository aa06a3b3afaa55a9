#include "Protocol2Frame.h"

#include <cstring>

namespace protocol2 {

unsigned char ShortFrameHeader(int payloadLength)
{
    const unsigned n = static_cast<unsigned>(payloadLength) & 0x0F;
    return static_cast<unsigned char>(n | ((~n & 0x0F) << 4));
}

unsigned char CheckByte(const unsigned char* bytes, int count)
{
    unsigned char check = 0;
    for (int i = 0; i < count; ++i)
        check ^= bytes[i];
    return check;
}

namespace {

// The form a frame of n payload bytes takes, or -1 when it cannot be framed so.
int ResolveForm(int payloadLength, FrameForm form)
{
    if (payloadLength < 0)
        return -1;
    switch (form) {
    case FRAME_SHORT:
        return payloadLength <= kMaxShortPayload ? FRAME_SHORT : -1;
    case FRAME_LONG:
        return payloadLength <= kMaxLongPayload ? FRAME_LONG : -1;
    case FRAME_BY_LENGTH:
        if (payloadLength <= kMaxShortPayload)
            return FRAME_SHORT;
        return payloadLength <= kMaxLongPayload ? FRAME_LONG : -1;
    }
    return -1;
}

}  // namespace

int WriteFrameHeader(unsigned char* frame, int payloadLength, FrameForm form)
{
    switch (ResolveForm(payloadLength, form)) {
    case FRAME_SHORT:
        frame[0] = ShortFrameHeader(payloadLength);
        return 1;
    case FRAME_LONG:
        frame[0] = kLongFrameMarker;
        frame[1] = static_cast<unsigned char>(payloadLength);
        return 2;
    default:
        return 0;
    }
}

int WriteFrame(unsigned char* frame, int capacity, unsigned char command, const unsigned char* payload,
               int payloadLength, FrameForm form)
{
    if (payloadLength > 0 && !payload)
        return 0;
    unsigned char header[2];
    const int headerLength = WriteFrameHeader(header, payloadLength, form);
    const int frameLength = headerLength + 1 + payloadLength + 1;
    if (headerLength == 0 || !frame || frameLength > capacity)
        return 0;
    std::memcpy(frame, header, headerLength);
    frame[headerLength] = command;
    if (payloadLength > 0)
        std::memcpy(frame + headerLength + 1, payload, payloadLength);
    frame[frameLength - 1] = CheckByte(frame, frameLength - 1);
    return frameLength;
}

std::vector<unsigned char> BuildFrame(unsigned char command, const unsigned char* payload,
                                      int payloadLength, FrameForm form)
{
    unsigned char frame[kMaxLongPayload + 4];
    const int length = WriteFrame(frame, sizeof frame, command, payload, payloadLength, form);
    return std::vector<unsigned char>(frame, frame + length);
}

bool ReadFrameLayout(const unsigned char* frame, int count, FrameLayout& layout)
{
    if (!frame || count < 2)
        return false;
    if (frame[0] == kLongFrameMarker) {
        if (count < 3)
            return false;
        layout.isLong = true;
        layout.payloadLength = frame[1];
        layout.command = frame[2];
        layout.payloadOffset = 3;
    } else {
        layout.isLong = false;
        layout.payloadLength = frame[0] & 0x0F;
        layout.command = frame[1];
        layout.payloadOffset = 2;
    }
    layout.frameLength = layout.payloadOffset + layout.payloadLength + 1;
    return true;
}

PayloadView FramePayload(const unsigned char* frame, int count)
{
    FrameLayout layout;
    if (!ReadFrameLayout(frame, count, layout))
        return PayloadView();
    // The payload ends before the check byte, and within the bytes there are.
    const int available = count - layout.payloadOffset - 1;
    const int length = layout.payloadLength < available ? layout.payloadLength : available;
    return PayloadView(frame + layout.payloadOffset, length);
}

}  // namespace protocol2
