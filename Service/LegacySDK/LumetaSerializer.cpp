#include "LumetaSerializer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "CArchive.h"

namespace LumetaSerializer {

namespace {
constexpr uint32_t kLengthFromWindowIds[] = {1145, 1198};
constexpr float kFractionScale = 32000.0f;
constexpr size_t kSkipChunk = 256;
}  // namespace

void CSerializer::PutByte(uint8_t value)
{
    WriteBytes(&value, 1);
}

void CSerializer::PutWord(uint16_t value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    WriteBytes(bytes, sizeof bytes);
}

void CSerializer::PutDWord(uint32_t value)
{
    PutWord(static_cast<uint16_t>(value >> 16));
    PutWord(static_cast<uint16_t>(value));
}

void CSerializer::PutRect(const tagRECT& rect)
{
    for (LONG side : {rect.left, rect.top, rect.right, rect.bottom})
        PutWord(static_cast<uint16_t>(side));
}

void CSerializer::PutPoint(const tagPOINT& point)
{
    PutWord(static_cast<uint16_t>(point.x));
    PutWord(static_cast<uint16_t>(point.y));
}

void CSerializer::PutFloat(float value)
{
    const float whole = std::trunc(value);
    PutWord(static_cast<uint16_t>(static_cast<int16_t>(whole)));
    PutWord(static_cast<uint16_t>(static_cast<int16_t>((value - whole) * kFractionScale)));
}

void CSerializer::PutString(const std::string& text, uint32_t messageId, uint32_t length)
{
    const bool lengthGiven = std::find(std::begin(kLengthFromWindowIds), std::end(kLengthFromWindowIds),
                                       messageId) != std::end(kLengthFromWindowIds);
    size_t count = lengthGiven ? std::min<size_t>(length, text.size()) : text.size();
    count = std::min(count, MAX_STRING_LENGTH);
    PutWord(static_cast<uint16_t>(count));
    if (count)
        WriteBytes(text.data(), count);
}

void CSerializer::ReadCounted(void* buffer, size_t count)
{
    const size_t read = ReadBytes(buffer, count);
    if (read < count) {
        std::memset(static_cast<uint8_t*>(buffer) + read, 0, count - read);
        ++m_errorCount;
    } else {
        m_errorCount = 0;
    }
}

uint8_t CSerializer::GetByte()
{
    uint8_t value = 0;
    ReadCounted(&value, 1);
    return value;
}

uint16_t CSerializer::GetWord()
{
    uint8_t bytes[2];
    ReadCounted(bytes, sizeof bytes);
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

uint32_t CSerializer::GetDWord()
{
    const uint32_t high = GetWord();
    return high << 16 | GetWord();
}

tagRECT CSerializer::GetRect()
{
    tagRECT rect;
    for (LONG* side : {&rect.left, &rect.top, &rect.right, &rect.bottom})
        *side = static_cast<int16_t>(GetWord());
    return rect;
}

tagPOINT CSerializer::GetPoint()
{
    tagPOINT point;
    point.x = static_cast<int16_t>(GetWord());
    point.y = static_cast<int16_t>(GetWord());
    return point;
}

float CSerializer::GetFloat()
{
    const auto whole = static_cast<int16_t>(GetWord());
    const auto fraction = static_cast<int16_t>(GetWord());
    return static_cast<float>(whole) + static_cast<float>(fraction) / kFractionScale;
}

std::string CSerializer::GetString()
{
    const size_t length = GetWord();
    std::string text(std::min(length, BytesLeft()), '\0');
    if (!text.empty())
        ReadCounted(&text[0], text.size());
    if (text.size() < length)
        ++m_errorCount;
    return text;
}

std::string CSerializer::GetString(size_t room)
{
    constexpr size_t kLengthBytes = 2;
    if (room < kLengthBytes) {
        Skip(static_cast<uint32_t>(room));
        return std::string();
    }
    const size_t length = GetWord();
    const size_t fits = std::min({length, room - kLengthBytes, BytesLeft()});
    std::string text(fits, '\0');
    if (!text.empty())
        ReadCounted(&text[0], text.size());
    if (fits < length)
        ++m_errorCount;
    Skip(static_cast<uint32_t>(room - kLengthBytes - fits));
    return text;
}

void CSerializer::Skip(uint32_t count)
{
    uint8_t chunk[kSkipChunk];
    while (count) {
        const size_t step = std::min<size_t>(count, sizeof chunk);
        ReadCounted(chunk, step);
        count -= static_cast<uint32_t>(step);
    }
}

void CArchiveSerializer::WriteBytes(const void* buffer, size_t count)
{
    m_archive.Write(buffer, count);
}

size_t CArchiveSerializer::ReadBytes(void* buffer, size_t count)
{
    return m_archive.Read(buffer, count);
}

size_t CArchiveSerializer::BytesLeft() const
{
    return m_archive.IsLoading() ? m_archive.GetBytesLeft() : 0;
}

}  // namespace LumetaSerializer
