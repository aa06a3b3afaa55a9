#include "Protocol2Frame.h"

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

std::vector<unsigned char> BuildFrame(unsigned char command, const unsigned char* payload,
                                      int payloadLength, FrameForm form)
{
    unsigned char header[2];
    const int headerLength = WriteFrameHeader(header, payloadLength, form);
    if (headerLength == 0)
        return {};
    std::vector<unsigned char> frame(header, header + headerLength);
    frame.push_back(command);
    if (payloadLength > 0)
        frame.insert(frame.end(), payload, payload + payloadLength);
    frame.push_back(CheckByte(frame.data(), static_cast<int>(frame.size())));
    return frame;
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

}  // namespace protocol2
