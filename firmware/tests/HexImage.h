#pragma once
// Intel HEX text and image files for the firmware image tests.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "TestSandbox.h"

namespace hex_image {

using Bytes = std::vector<unsigned char>;

inline std::string hexByte(unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 0xF], digits[value & 0xF]};
}

// One record line with its correct checksum (over count, address, type and data).
inline std::string record(unsigned type, unsigned address, const Bytes& data)
{
    unsigned sum = unsigned(data.size()) + (address >> 8) + (address & 0xFF) + type;
    std::string line = ":" + hexByte(unsigned(data.size())) + hexByte(address >> 8) + hexByte(address) + hexByte(type);
    for (unsigned char b : data) {
        line += hexByte(b);
        sum += b;
    }
    return line + hexByte((0x100 - (sum & 0xFF)) & 0xFF) + "\n";
}

inline std::string dataRecord(unsigned address, const Bytes& data) { return record(0, address, data); }
inline std::string endRecord() { return ":00000001FF\n"; }
inline std::string linearBase(unsigned upper) { return record(4, 0, {Bytes::value_type(upper >> 8), Bytes::value_type(upper)}); }
inline std::string segmentBase(unsigned paragraph)
{
    return record(2, 0, {Bytes::value_type(paragraph >> 8), Bytes::value_type(paragraph)});
}

// `count` bytes whose values follow from their byte address.
inline Bytes pattern(unsigned address, unsigned count)
{
    Bytes bytes;
    for (unsigned i = 0; i < count; ++i)
        bytes.push_back(static_cast<unsigned char>((address + i) * 7 + ((address + i) >> 8)));
    return bytes;
}

// Data records of 16 bytes covering [from, from + count) with the pattern's bytes.
inline std::string dataRun(unsigned from, unsigned count)
{
    std::string text;
    for (unsigned at = from; at < from + count; at += 16) {
        const unsigned n = std::min(16u, from + count - at);
        text += dataRecord(at & 0xFFFF, pattern(at, n));
    }
    return text;
}

// Data runs (start, byte count) of the test pattern: as an image's text, and as the bytes a
// flash holds after writing them, by address.
using Runs = std::vector<std::pair<unsigned, unsigned>>;
inline std::string hexRuns(const Runs& runs)
{
    std::string text;
    for (const auto& [start, count] : runs)
        text += dataRun(start, count);
    return text + endRecord();
}
inline std::map<uint32_t, uint8_t> runBytes(const Runs& runs)
{
    std::map<uint32_t, uint8_t> bytes;
    for (const auto& [start, count] : runs) {
        const Bytes data = pattern(start, count);
        for (unsigned i = 0; i < count; ++i)
            bytes[start + i] = data[i];
    }
    return bytes;
}

inline QByteArray toQt(const Bytes& bytes) { return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())); }

// Writes `content` as the sandbox file `name` and returns its path.
inline QString writeImage(const std::string& name, const std::string& content)
{
    const std::string path = zbtest::SandboxPath("images/" + name);
    if (!zbtest::WriteText(path, content))
        return QString();
    return QString::fromStdString(path);
}

}  // namespace hex_image
