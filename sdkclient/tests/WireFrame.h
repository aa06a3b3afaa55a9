#pragma once
// Messages as bytes, built field by field as the wire has them (big-endian), independently of
// the message classes: what the tests feed to the client and expect from it.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace sdkclienttest {

// The bytes of an asynchronous message: id, kind 1, then the fields as appended.
class Frame {
public:
    explicit Frame(int id) { I32(id).U8(1); }
    Frame& I32(int32_t value) { return Big(static_cast<uint32_t>(value), 4); }
    Frame& U32(uint32_t value) { return Big(value, 4); }
    Frame& U8(uint8_t value) { return Big(value, 1); }
    Frame& F32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return Big(bits, 4);
    }
    Frame& F64(double value)
    {
        uint64_t bits;
        std::memcpy(&bits, &value, 8);
        return Big(bits, 8);
    }
    // UTF-8 with a 16-bit length.
    Frame& Text(const std::string& text)
    {
        Big(text.size(), 2);
        m_bytes += text;
        return *this;
    }
    // A byte buffer: its 32-bit length, the bytes, then the count again as an int32.
    Frame& Bytes(const std::string& data)
    {
        U32(static_cast<uint32_t>(data.size()));
        m_bytes += data;
        return I32(static_cast<int32_t>(data.size()));
    }
    // A typed list: the count, then per item its size, its tag and its value.
    Frame& List(const std::vector<std::pair<uint8_t, std::string>>& items)
    {
        I32(static_cast<int32_t>(items.size()));
        for (const auto& [tag, value] : items) {
            U32(static_cast<uint32_t>(1 + value.size()));
            U8(tag);
            m_bytes += value;
        }
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }
    // The fields alone, without the id and the kind.
    std::string Content() const { return m_bytes.substr(5); }

private:
    Frame& Big(uint64_t value, int size)
    {
        for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
            m_bytes += static_cast<char>((value >> shift) & 0xFF);
        return *this;
    }
    std::string m_bytes;
};

// Typed-list items.
constexpr uint8_t kBoolean = 2, kUint32 = 5, kFloat = 6, kDouble = 7, kNarrow = 8, kBuffer = 9, kWide = 10;
inline std::pair<uint8_t, std::string> Item(uint8_t tag, const Frame& value)
{
    return {tag, value.Bytes().substr(5)};  // the value's bytes without a frame header
}
inline std::pair<uint8_t, std::string> U32Item(uint32_t v) { return Item(kUint32, Frame(0).U32(v)); }
inline std::pair<uint8_t, std::string> F32Item(float v) { return Item(kFloat, Frame(0).F32(v)); }
inline std::pair<uint8_t, std::string> F64Item(double v) { return Item(kDouble, Frame(0).F64(v)); }
inline std::pair<uint8_t, std::string> TextItem(const std::string& v, uint8_t tag = kNarrow)
{
    return Item(tag, Frame(0).Text(v));
}
inline std::pair<uint8_t, std::string> BoolItem(bool v) { return Item(kBoolean, Frame(0).U8(v ? 1 : 0)); }

}  // namespace sdkclienttest
