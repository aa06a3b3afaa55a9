#include "CSerializer.h"

#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

#include "TextConversion.h"

namespace {

// The characters of `text` that go on the wire: all of them, or those whose UTF-8 form fits in
// MAX_STRING_BYTES. Sets *bytes to their UTF-8 length.
int WireCharacters(const wchar_t* text, unsigned long* bytes)
{
    *bytes = 0;
    if (!text)
        return 0;
    const int length = static_cast<int>(std::wcslen(text));
    unsigned long total = static_cast<unsigned long>(Utf8Text::EncodedLength(text, length));
    if (total <= CSerializer::MAX_STRING_BYTES) {
        *bytes = total;
        return length;
    }
    int characters = 0;
    for (; characters < length; ++characters) {
        unsigned long next = static_cast<unsigned long>(Utf8Text::EncodedLength(text + characters, 1));
        if (*bytes + next > CSerializer::MAX_STRING_BYTES)
            break;
        *bytes += next;
    }
    return characters;
}

std::unique_ptr<wchar_t[]> LocaleToWide(const char* text)
{
    wchar_t* wide = nullptr;
    MultiByteToUnicode(text, &wide);
    return std::unique_ptr<wchar_t[]>(wide);
}

}  // namespace

unsigned long CSerializer::GetMemoryBufferSize(const char* data, long count)
{
    return data && count > 0 ? 4 + static_cast<unsigned long>(count) : 4;
}

unsigned long CSerializer::GetStringSizeW(const wchar_t* text)
{
    unsigned long bytes;
    WireCharacters(text, &bytes);
    return 2 + bytes;
}

unsigned long CSerializer::GetStringSizeA(const char* text)
{
    return GetStringSizeW(LocaleToWide(text).get());
}

bool CSerializer::CanRead(const char* cursor, const char* end, unsigned long size)
{
    return cursor && end && cursor <= end && static_cast<unsigned long>(end - cursor) >= size;
}

void CSerializer::SerializeFloat(char** cursor, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put<uint32_t>(cursor, bits);
}

void CSerializer::SerializeDouble(char** cursor, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put<uint64_t>(cursor, bits);
}

void CSerializer::SerializeMemoryBuffer(char** cursor, const char* data, long count)
{
    const uint32_t n = data && count > 0 ? static_cast<uint32_t>(count) : 0;
    Put<uint32_t>(cursor, n);
    if (n) {
        std::memcpy(*cursor, data, n);
        *cursor += n;
    }
}

void CSerializer::SerializeStringW(char** cursor, const wchar_t* text)
{
    unsigned long bytes;
    const int characters = WireCharacters(text, &bytes);
    Put<uint16_t>(cursor, static_cast<uint16_t>(bytes));
    if (characters)
        *cursor += Utf8Text::Encode(text, characters, *cursor);
}

void CSerializer::SerializeStringA(char** cursor, const char* text)
{
    SerializeStringW(cursor, LocaleToWide(text).get());
}

float CSerializer::DeserializeFloat(char** cursor)
{
    uint32_t bits = Get<uint32_t>(cursor);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double CSerializer::DeserializeDouble(char** cursor)
{
    uint64_t bits = Get<uint64_t>(cursor);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool CSerializer::DeserializeMemoryBuffer(char** cursor, const char* end, char** out, long* count)
{
    *out = nullptr;
    *count = 0;
    if (!CanRead(*cursor, end, 4))
        return false;
    char* at = *cursor;
    const long n = static_cast<int32_t>(Get<uint32_t>(&at));
    if (n > 0 && !CanRead(at, end, static_cast<unsigned long>(n)))
        return false;
    if (n > 0) {
        *out = new char[n];
        std::memcpy(*out, at, static_cast<size_t>(n));
        at += n;
    }
    *count = n;
    *cursor = at;
    return true;
}

bool CSerializer::DeserializeStringW(char** cursor, const char* end, wchar_t** out)
{
    *out = nullptr;
    if (!CanRead(*cursor, end, 2))
        return false;
    char* at = *cursor;
    const uint16_t n = Get<uint16_t>(&at);
    if (!CanRead(at, end, n))
        return false;
    if (n) {
        const std::string utf8(at, n);  // zero-terminated copy
        UTF8ToUnicode(utf8.c_str(), out);
        at += n;
    }
    *cursor = at;
    return true;
}

bool CSerializer::DeserializeStringA(char** cursor, const char* end, char** out)
{
    *out = nullptr;
    wchar_t* wide = nullptr;
    if (!DeserializeStringW(cursor, end, &wide))
        return false;
    UnicodeToMultiByte(wide, out);
    delete[] wide;
    return true;
}
