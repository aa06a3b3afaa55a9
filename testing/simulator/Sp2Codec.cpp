#include "Sp2Codec.h"

#include <stdexcept>

namespace zbtest {

namespace {

constexpr uint8_t kLongMarker = 0x0F;
constexpr size_t kShortMaxPayload = 14;
constexpr size_t kLongMaxPayload = 255;

uint8_t XorOf(const uint8_t* bytes, size_t count)
{
    uint8_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum ^= bytes[i];
    return sum;
}

Sp2Frame FrameOf(const uint8_t* bytes, size_t length)
{
    Sp2Frame frame;
    frame.longForm = bytes[0] == kLongMarker;
    const size_t start = frame.longForm ? 3 : 2;
    frame.command = bytes[start - 1];
    frame.payload.assign(bytes + start, bytes + length - 1);
    return frame;
}

}  // namespace

std::vector<uint8_t> EncodeSp2(uint8_t command, const std::vector<uint8_t>& payload, Sp2Form form)
{
    const size_t n = payload.size();
    if (form == Sp2Form::kAuto)
        form = n > kShortMaxPayload ? Sp2Form::kLong : Sp2Form::kShort;
    if (n > (form == Sp2Form::kLong ? kLongMaxPayload : kShortMaxPayload))
        throw std::invalid_argument("sp2: payload too long for the frame form");
    std::vector<uint8_t> frame;
    if (form == Sp2Form::kLong) {
        frame = {kLongMarker, static_cast<uint8_t>(n), command};
    } else {
        frame = {static_cast<uint8_t>(((15 - n) << 4) | n), command};
    }
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(XorOf(frame.data(), frame.size()));
    return frame;
}

bool IsSp2Header(uint8_t byte)
{
    return ((byte >> 4) ^ (byte & 0x0F)) == 0x0F;
}

std::vector<Sp2Decoder::Piece> Sp2Decoder::Feed(const std::vector<uint8_t>& bytes)
{
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
    std::vector<Piece> pieces;
    size_t at = 0;
    while (at < m_buffer.size()) {
        const uint8_t header = m_buffer[at];
        if (!IsSp2Header(header)) {
            m_junk.push_back(header);
            ++at;
            continue;
        }
        const size_t left = m_buffer.size() - at;
        if (header == kLongMarker && left < 2)
            break;
        const size_t length = header == kLongMarker ? m_buffer[at + 1] + 4u : (header & 0x0F) + 3u;
        if (left < length)
            break;
        FlushJunk(&pieces);
        Piece piece;
        piece.bytes.assign(m_buffer.begin() + at, m_buffer.begin() + at + length);
        piece.frame = FrameOf(piece.bytes.data(), length);
        if (XorOf(piece.bytes.data(), length) != 0) {
            piece.kind = Kind::kBadChecksum;
            ++at;
        } else {
            at += length;
        }
        pieces.push_back(std::move(piece));
    }
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + at);
    FlushJunk(&pieces);
    return pieces;
}

void Sp2Decoder::FlushJunk(std::vector<Piece>* pieces)
{
    if (m_junk.empty())
        return;
    Piece piece;
    piece.kind = Kind::kJunk;
    piece.bytes.swap(m_junk);
    pieces->push_back(std::move(piece));
}

}  // namespace zbtest
