#pragma once
// Intel HEX text for the flash tests.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One HEX record line with its checksum.
inline std::string HexRecord(uint16_t address, const std::vector<unsigned char>& data, unsigned char type = 0)
{
    std::string line = ":";
    char digits[3];
    unsigned sum = 0;
    auto put = [&](unsigned char byte) {
        std::snprintf(digits, sizeof(digits), "%02X", byte);
        line += digits;
        sum += byte;
    };
    put(static_cast<unsigned char>(data.size()));
    put(static_cast<unsigned char>(address >> 8));
    put(static_cast<unsigned char>(address & 0xFF));
    put(type);
    for (unsigned char byte : data)
        put(byte);
    put(static_cast<unsigned char>(-static_cast<int>(sum & 0xFF)));
    return line + "\n";
}
