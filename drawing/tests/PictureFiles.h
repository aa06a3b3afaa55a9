#pragma once
// Picture files written by the tests: GIF animations (Qt reads GIF but cannot write it) and PNG
// headers that claim a size.

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace picturefiles {

inline void Le16(std::string& out, int v)
{
    out += char(v & 0xFF);
    out += char(v >> 8 & 0xFF);
}

// Codes of 3 bits, packed from the low bit: the table is cleared every two pixels so that the
// code size never grows.
inline std::string LzwPixels(const std::vector<int>& pixels)
{
    std::vector<int> codes;
    const int clear = 4, end = 5;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(clear);
        codes.push_back(pixels[i]);
    }
    codes.push_back(end);
    std::string bytes;
    uint32_t buffer = 0;
    int bits = 0;
    for (int code : codes) {
        buffer |= uint32_t(code) << bits;
        bits += 3;
        while (bits >= 8) {
            bytes += char(buffer & 0xFF);
            buffer >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        bytes += char(buffer & 0xFF);
    std::string blocks;
    for (size_t i = 0; i < bytes.size(); i += 255) {
        const std::string chunk = bytes.substr(i, 255);
        blocks += char(chunk.size());
        blocks += chunk;
    }
    blocks += char(0);
    return blocks;
}

// An animation of width x height whose frame i is filled with colour index i % 4 (black, red,
// green, blue), with the delays in hundredths of a second.
inline std::string Gif(int width, int height, const std::vector<int>& delays)
{
    std::string gif = "GIF89a";
    Le16(gif, width);
    Le16(gif, height);
    gif += char(0x81);  // global colour table of 4 entries
    gif += char(0);
    gif += char(0);
    const unsigned char palette[] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    gif.append(reinterpret_cast<const char*>(palette), sizeof palette);
    for (size_t frame = 0; frame < delays.size(); ++frame) {
        gif += "\x21\xF9\x04";
        gif += char(0);
        Le16(gif, delays[frame]);
        gif += char(0);
        gif += char(0);
        gif += char(0x2C);
        Le16(gif, 0);
        Le16(gif, 0);
        Le16(gif, width);
        Le16(gif, height);
        gif += char(0);
        gif += char(2);  // minimum code size
        gif += LzwPixels(std::vector<int>(size_t(width * height), int(frame % 4)));
    }
    gif += char(0x3B);
    return gif;
}

inline void Be32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(v >> shift & 0xFF);
}

inline void Chunk(std::string& png, const char* type, const std::string& data)
{
    Be32(png, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    Be32(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A PNG whose header claims the size but that holds no pixel data.
inline std::string PngHeaderOnly(uint32_t width, uint32_t height)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    Be32(header, width);
    Be32(header, height);
    header += "\x08\x06";  // 8 bits, RGBA
    header += std::string(3, '\0');
    Chunk(png, "IHDR", header);
    Chunk(png, "IEND", "");
    return png;
}

inline bool Write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out);
}

}  // namespace picturefiles
