#include "GenUUID.h"

#include <uuid/uuid.h>

namespace {

constexpr int kDigits = 25;
constexpr int kBitsPerDigit = 5;
const wchar_t kUuidDigits[] = L"0123456789ABCDEFGHIJKLMNOPQRSTUV";

int BitAt(const unsigned char (&bytes)[16], int index)
{
    return (bytes[index / 8] >> (7 - index % 8)) & 1;
}

}  // namespace

CAtlString GenUUID::Encode(const unsigned char (&uuid)[16])
{
    wchar_t text[kDigits + 1];
    for (int digit = 0; digit < kDigits; ++digit) {
        int value = 0;
        for (int bit = 0; bit < kBitsPerDigit; ++bit)
            value = (value << 1) | BitAt(uuid, digit * kBitsPerDigit + bit);
        text[digit] = kUuidDigits[value];
    }
    text[kDigits] = L'\0';
    return CAtlString(text);
}

CAtlString GenUUID::NewId(const CAtlString& prefix)
{
    uuid_t uuid;
    uuid_generate(uuid);
    return prefix + Encode(uuid);
}
