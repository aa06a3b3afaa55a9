#include "MovieHeaders.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "WinEvent.h"
#include "WinFile.h"

namespace {

constexpr DWORD kReadAccess = 19;
constexpr int kSizeFieldOffset = 4;
constexpr int kRectangleOffset = 8;
constexpr int kCompressedPart = kFlashHeaderSize - kRectangleOffset;  // 24
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr unsigned kTagEnd = 0;
constexpr unsigned kTagSetBackgroundColor = 9;

// The failing call's error as an HRESULT (E_FAIL when it left none).
HRESULT LastErrorResult()
{
    return errno > 0 ? HRESULT_FROM_WIN32(errno) : E_FAIL;
}

uint32_t LittleEndian32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// count bits, most significant first.
uint32_t ReadBits(const BYTE* data, int& bit, int& byte, unsigned count)
{
    uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i)
        value = value << 1 | static_cast<uint32_t>(GetNextBit(data, bit, byte));
    return value;
}

// Inflates the zlib data read from file until out is full or the data ends; returns the bytes
// produced, -1 when the data is damaged, cut short or cannot be read.
int InflateStart(HANDLE file, BYTE* out, int outSize)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return -1;
    BYTE input[4096];
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(outSize);
    int status = Z_OK;
    while (status == Z_OK && stream.avail_out > 0) {
        if (stream.avail_in == 0) {
            DWORD got = 0;
            if (!ReadFile(file, input, sizeof input, &got, nullptr) || got == 0) {
                status = Z_DATA_ERROR;
                break;
            }
            stream.next_in = input;
            stream.avail_in = got;
        }
        status = inflate(&stream, Z_NO_FLUSH);
    }
    const int produced = outSize - static_cast<int>(stream.avail_out);
    inflateEnd(&stream);
    return status == Z_OK || status == Z_STREAM_END ? produced : -1;
}

}  // namespace

int GetNextBit(const BYTE* data, int& bit, int& byte)
{
    const int value = (data[byte] >> (8 - bit)) & 1;
    if (++bit > 8) {
        bit = 1;
        ++byte;
    }
    return value;
}

HRESULT uncompressSWFFile(HANDLE file, BYTE* header)
{
    DWORD done = 0;
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !ReadFile(file, header, kRectangleOffset, &done, nullptr) ||
        SetFilePointer(file, kRectangleOffset, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return LastErrorResult();
    BYTE start[kCompressedPart] = {};
    const int produced = InflateStart(file, start, kCompressedPart);
    // The length field sizes the data; more than that is damage.
    if (produced < 0 || static_cast<uint32_t>(produced) > LittleEndian32(header + kSizeFieldOffset))
        return E_UNEXPECTED;
    std::memcpy(header + kRectangleOffset, start, kCompressedPart);
    return S_OK;
}

bool ReadFlashFileHeader(const wchar_t* path, BYTE* header)
{
    std::memset(header, 0, kFlashHeaderSize);
    HANDLE file = CreateFile(path, kReadAccess, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE || !file)
        return false;
    DWORD done = 0;
    bool read = ReadFile(file, header, 3, &done, nullptr) != FALSE;
    if (read && done == 3 && std::memcmp(header, "CWS", 3) == 0) {
        read = SUCCEEDED(uncompressSWFFile(file, header));
    } else if (read) {
        read = SetFilePointer(file, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
               ReadFile(file, header, kFlashHeaderSize, &done, nullptr);
    }
    CloseHandle(file);
    return read;
}

CSize CalculateSizeOfFlashMovie(const CZentaFilePath& path)
{
    BYTE header[kFlashHeaderSize];
    if (!ReadFlashFileHeader(path.GetFilePathString(), header))
        return CSize(0, 0);
    int bit = 1;
    int byte = kRectangleOffset;
    const unsigned width = ReadBits(header, bit, byte, 5);
    ReadBits(header, bit, byte, width);  // x minimum
    const uint32_t xMax = ReadBits(header, bit, byte, width);
    ReadBits(header, bit, byte, width);  // y minimum
    const uint32_t yMax = ReadBits(header, bit, byte, width);
    return CSize(static_cast<int>(xMax / 20), static_cast<int>(yMax / 20));
}

uint32_t findBKColorOfFlashMovie(const CZentaFilePath& path)
{
    BYTE header[kFlashHeaderSize];
    if (!ReadFlashFileHeader(path.GetFilePathString(), header))
        return kWhite;
    // The first tag follows the rectangle (5 + 4n bits, whole bytes), frame rate and count.
    const unsigned width = header[kRectangleOffset] >> 3;
    int at = kRectangleOffset + static_cast<int>((5 + 4 * width + 7) / 8) + 4;
    while (at + 2 <= kFlashHeaderSize) {
        const unsigned record = header[at] | header[at + 1] << 8;
        const unsigned code = record >> 6;
        uint32_t length = record & 0x3F;
        at += 2;
        if (length == 0x3F) {
            if (at + 4 > kFlashHeaderSize)
                break;
            length = LittleEndian32(header + at);
            at += 4;
        }
        if (code == kTagEnd)
            break;
        if (code == kTagSetBackgroundColor)
            return length >= 3 && at + 3 <= kFlashHeaderSize
                       ? uint32_t(header[at]) << 16 | uint32_t(header[at + 1]) << 8 | header[at + 2]
                       : kWhite;
        if (length > static_cast<uint32_t>(kFlashHeaderSize - at))
            break;
        at += static_cast<int>(length);
    }
    return kWhite;
}

CSize CalculateSizeOfFLV(const CZentaFilePath&)
{
    return CSize(300, 225);
}
