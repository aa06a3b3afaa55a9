#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "MovieHeaders.h"
#include "PathTestSupport.h"

namespace {

using pathtest::TestDir;
using pathtest::W;
using pathtest::WriteText;

// Appends values most significant bit first, as the SWF rectangle stores them.
class BitWriter {
public:
    void Put(uint32_t value, unsigned bits)
    {
        for (unsigned i = bits; i-- > 0;) {
            if (m_used % 8 == 0)
                m_bytes.push_back('\0');
            if (value >> i & 1)
                m_bytes.back() = static_cast<char>(m_bytes.back() | 0x80 >> (m_used % 8));
            ++m_used;
        }
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    unsigned m_used = 0;
};

std::string LittleEndian(uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// A tag record: short header, or long header when the length does not fit 6 bits.
std::string Tag(unsigned code, const std::string& body, bool longForm = false)
{
    if (longForm || body.size() >= 0x3F)
        return LittleEndian(code << 6 | 0x3F, 2) + LittleEndian(body.size(), 4) + body;
    return LittleEndian(code << 6 | static_cast<unsigned>(body.size()), 2) + body;
}

const std::string kFileAttributes = Tag(69, std::string("\x08\0\0\0", 4));
const std::string kOrange = Tag(9, std::string("\xFF\x80\x00", 3));  // background 0xFF8000
const std::string kEnd = Tag(0, "");

// The movie after its 8-byte header: rectangle of n-bit fields, frame rate, frame count, tags.
std::string MovieBody(unsigned n, uint32_t xMax, uint32_t yMax, const std::string& tags)
{
    BitWriter rectangle;
    rectangle.Put(n, 5);
    for (uint32_t field : {0u, xMax, 0u, yMax})
        rectangle.Put(field, n);
    return rectangle.Bytes() + std::string("\x00\x18\x01\x00", 4) + tags;
}

std::string Uncompressed(const std::string& body)
{
    return "FWS\x0A" + LittleEndian(static_cast<uint32_t>(8 + body.size()), 4) + body;
}

// lengthField: the value of the length field; 0 gives the true length.
std::string Compressed(const std::string& body, uint32_t lengthField = 0)
{
    uLongf size = compressBound(body.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(body.data()), body.size());
    packed.resize(size);
    const uint32_t length = lengthField ? lengthField : static_cast<uint32_t>(8 + body.size());
    return "CWS\x0A" + LittleEndian(length, 4) + packed;
}

std::string MovieFile(const std::string& name, const std::string& bytes)
{
    const std::string path = TestDir() + "/" + name;
    WriteText(path, bytes);
    return path;
}

const std::string kStandardBody =
    MovieBody(15, 11000, 8000, kFileAttributes + kOrange + Tag(1, "") + kEnd);

TEST(MovieHeader, FrameSizeComesFromTheRectangleInPixels)
{
    const struct
    {
        const char* name;
        std::string bytes;
        int cx;
        int cy;
    } cases[] = {
        {"plain.swf", Uncompressed(kStandardBody), 550, 400},
        {"packed.swf", Compressed(kStandardBody), 550, 400},
        {"odd.swf", Uncompressed(MovieBody(16, 11019, 39, kEnd)), 550, 1},  // truncated
        {"wide.swf", Compressed(MovieBody(31, 0x7FFFFFFF, 20, kEnd)), 0x7FFFFFFF / 20, 1},
        {"zero.swf", Uncompressed(MovieBody(0, 0, 0, kEnd)), 0, 0},
        {"missing.swf", "", 0, 0},
    };
    for (const auto& c : cases) {
        const std::string path =
            c.bytes.empty() ? TestDir() + "/" + c.name : MovieFile(c.name, c.bytes);
        const CSize size = CalculateSizeOfFlashMovie(W(path));
        EXPECT_EQ(size.cx, c.cx) << c.name;
        EXPECT_EQ(size.cy, c.cy) << c.name;
    }
}

TEST(MovieHeader, BackgroundColourIsFoundByWalkingTheTags)
{
    const struct
    {
        const char* name;
        std::string bytes;
        uint32_t colour;
    } cases[] = {
        {"after-attributes.swf", Uncompressed(kStandardBody), 0xFF8000},
        {"packed.swf", Compressed(kStandardBody), 0xFF8000},
        {"first.swf", Uncompressed(MovieBody(15, 11000, 8000, kOrange + kEnd)), 0xFF8000},
        {"long-header.swf",
         Uncompressed(MovieBody(5, 20, 20, Tag(77, "ab", true) + Tag(9, "\x01\x02\x03"))),
         0x010203},
        {"none.swf", Uncompressed(MovieBody(15, 11000, 8000, Tag(1, "") + kEnd)), 0xFFFFFF},
        {"after-end.swf", Uncompressed(MovieBody(15, 11000, 8000, kEnd + kOrange)), 0xFFFFFF},
        {"beyond-header.swf",
         Uncompressed(MovieBody(15, 11000, 8000, Tag(77, "metadata") + kOrange)), 0xFFFFFF},
        {"missing.swf", "", 0xFFFFFF},
    };
    for (const auto& c : cases) {
        const std::string path =
            c.bytes.empty() ? TestDir() + "/" + c.name : MovieFile(c.name, c.bytes);
        EXPECT_EQ(findBKColorOfFlashMovie(W(path)), c.colour) << c.name;
    }
}

TEST(MovieHeader, TagBytesOutsideTagRecordsAreNotTaken)
{
    // The length field 0x0243 holds the bytes 0x43 0x02 of a background-colour tag header.
    std::string body = MovieBody(15, 11000, 8000, Tag(1, "") + kEnd);
    body += std::string(0x0243 - 8 - body.size(), '\0');
    const std::string movie = Uncompressed(body);
    ASSERT_EQ(movie.substr(4, 2), "\x43\x02");
    EXPECT_EQ(findBKColorOfFlashMovie(W(MovieFile("decoy.swf", movie))), 0xFFFFFFu);
}

TEST(MovieHeader, CompressedMoviesAreReadOnlyAsFarAsNeeded)
{
    // Far more data than the header needs, and a length field no allocation could honour.
    const std::string large = MovieBody(15, 11000, 8000, kFileAttributes + kOrange +
                                                             Tag(2, std::string(4 << 20, 'x')));
    const std::string movie = Compressed(large, 0xFFFFFFFF);
    const std::string path = MovieFile("huge-length.swf", movie);
    EXPECT_EQ(CalculateSizeOfFlashMovie(W(path)).cx, 550);
    EXPECT_EQ(findBKColorOfFlashMovie(W(path)), 0xFF8000u);

    BYTE header[kFlashHeaderSize];
    ASSERT_TRUE(ReadFlashFileHeader(W(path), header));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 8), movie.substr(0, 8));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 8, 24), large.substr(0, 24));
}

TEST(MovieHeader, DamagedCompressedMoviesGiveTheNeutralResults)
{
    const std::string packed = Compressed(kStandardBody);
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short-length.swf", Compressed(kStandardBody, 10)},  // data beyond the length field
        {"garbage.swf", "CWS\x0A" + LittleEndian(100, 4) + std::string(40, 'g')},
        {"cut.swf", packed.substr(0, 12)},
        {"signature-only.swf", "CWS"},
    };
    for (const auto& c : cases) {
        const std::string path = MovieFile(c.name, c.bytes);
        BYTE header[kFlashHeaderSize];
        EXPECT_FALSE(ReadFlashFileHeader(W(path), header)) << c.name;
        const CSize size = CalculateSizeOfFlashMovie(W(path));
        EXPECT_EQ(size.cx, 0) << c.name;
        EXPECT_EQ(size.cy, 0) << c.name;
        EXPECT_EQ(findBKColorOfFlashMovie(W(path)), 0xFFFFFFu) << c.name;
    }
    BYTE header[kFlashHeaderSize];
    EXPECT_LT(uncompressSWFFile(INVALID_HANDLE_VALUE, header), 0);
}

TEST(MovieHeader, ShortMoviesLeaveTheMissingHeaderBytesZero)
{
    const struct
    {
        const char* name;
        std::string bytes;
        size_t supplied;
    } cases[] = {
        {"short-plain.swf", "FWS\x0A\x10\0\0\0\x50", 9},
        {"short-packed.swf", Compressed(std::string("\x50\x01\x02", 3)), 11},
        {"not-a-movie.txt", "hello", 5},
    };
    for (const auto& c : cases) {
        BYTE header[kFlashHeaderSize];
        std::fill(header, header + kFlashHeaderSize, BYTE(0xEE));
        ASSERT_TRUE(ReadFlashFileHeader(W(MovieFile(c.name, c.bytes)), header)) << c.name;
        for (size_t i = c.supplied; i < kFlashHeaderSize; ++i)
            EXPECT_EQ(header[i], 0) << c.name << " byte " << i;
    }
}

TEST(MovieHeader, VideoHasAFixedSize)
{
    for (const std::string& path : {TestDir() + "/missing.flv", MovieFile("real.flv", "FLV\x01")}) {
        const CSize size = CalculateSizeOfFLV(W(path));
        EXPECT_EQ(size.cx, 300);
        EXPECT_EQ(size.cy, 225);
    }
}

TEST(MovieHeader, BitsAreReadMostSignificantFirstAcrossBytes)
{
    const BYTE data[] = {0xA5, 0x01};
    const int expected[] = {1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
    int bit = 1;
    int byte = 0;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(GetNextBit(data, bit, byte), expected[i]) << i;
        EXPECT_EQ(bit, (i + 1) % 8 + 1);
        EXPECT_EQ(byte, (i + 1) / 8);
    }
}

}  // namespace
