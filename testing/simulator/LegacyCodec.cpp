#include "LegacyCodec.h"

namespace zbtest {

namespace {

constexpr size_t kFrameSize = 6;

unsigned SumOf(const uint8_t* bytes)
{
    return bytes[0] + bytes[1] + bytes[2] + bytes[3];
}

}  // namespace

std::vector<uint8_t> EncodeLegacy(int mode, const LegacyPayload& p)
{
    const unsigned sum = SumOf(p.data());
    switch (mode) {
    case 1: return {0x55, 0xAA, p[0], p[1], p[2], p[3]};
    case 2: return {0x55, p[0], p[1], p[2], p[3], 0xAA};
    case 3: return {static_cast<uint8_t>(sum & 0xFF), p[0], p[1], p[2], p[3], static_cast<uint8_t>(sum >> 8)};
    case 4: return {0xAA, 0xAA, p[0], p[1], p[2], p[3]};
    default: return {};
    }
}

int LegacyFrameMode(const uint8_t* b)
{
    if (b[0] == 0x55 && b[1] == 0xAA)
        return 1;
    const unsigned sum = SumOf(b + 1);
    if (b[0] == (sum & 0xFF) && b[5] == (sum >> 8))
        return 3;
    if (b[0] == 0xAA && b[1] == 0xAA)
        return 4;
    if (b[0] == 0x55 && b[5] == 0xAA)
        return 2;
    return 0;
}

LegacyPayload LegacyPayloadOf(const uint8_t* frame, int mode)
{
    const uint8_t* p = (mode == 1 || mode == 4) ? frame + 2 : frame + 1;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<LegacyDecoder::Piece> LegacyDecoder::Feed(const std::vector<uint8_t>& bytes)
{
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
    std::vector<Piece> pieces;
    Piece junk;
    junk.junk = true;
    size_t at = 0;
    for (; m_buffer.size() - at >= kFrameSize; ) {
        const uint8_t* frame = m_buffer.data() + at;
        const int mode = LegacyFrameMode(frame);
        if (mode == 0) {
            junk.bytes.push_back(frame[0]);
            ++at;
            continue;
        }
        if (!junk.bytes.empty()) {
            pieces.push_back(junk);
            junk.bytes.clear();
        }
        Piece piece;
        piece.mode = mode;
        piece.payload = LegacyPayloadOf(frame, mode);
        piece.bytes.assign(frame, frame + kFrameSize);
        pieces.push_back(std::move(piece));
        at += kFrameSize;
    }
    if (!junk.bytes.empty())
        pieces.push_back(junk);
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + at);
    return pieces;
}

}  // namespace zbtest
