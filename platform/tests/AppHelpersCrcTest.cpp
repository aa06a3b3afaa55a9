#include "Crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CrcCase {
    std::string bytes;
    uint32_t crc;
};

TEST(Crc32, KnownValues)
{
    const CrcCase cases[] = {
        {"", 0x00000000u},
        {"abc", 0x2C17398Cu},
        {"a", 0xA864DB20u},
        {"123456789", 0x89A1897Fu},
        {std::string("\0\0\0", 3), 0x00000000u},  // zeros keep a zero register
    };
    for (const CrcCase& c : cases)
        EXPECT_EQ(c.crc, CalculateCRC32(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                        c.bytes.size()))
            << '"' << c.bytes << '"';
}

}  // namespace
