#include "ConvertUTF.h"

#include <cstdint>

const char trailingBytesForUTF8[256] = {
    // 0x00 - 0xBF: single bytes and continuation bytes
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xC0 - 0xDF
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    // 0xE0 - 0xEF, 0xF0 - 0xF7, 0xF8 - 0xFB, 0xFC - 0xFF
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

const UTF32 offsetsFromUTF8[6] = {0x00000000, 0x00003080, 0x000E2080,
                                  0x03C82080, static_cast<UTF32>(0xFA082080u), static_cast<UTF32>(0x82082080u)};

const UTF8 firstByteMark[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

namespace {

typedef uint32_t Value;

constexpr Value kHalfShift = 10;
constexpr Value kHalfBase = 0x10000;
constexpr Value kHalfMask = 0x3FF;
constexpr Value kMaxBmp = 0xFFFF;
constexpr Value kMaxFourBytes = 0x1FFFFF;

// What a writer did with one value.
enum class Step { stored, skipped, exhausted, illegal };

bool IsSurrogate(Value v)
{
    return v >= UNI_SUR_HIGH_START && v <= UNI_SUR_LOW_END;
}

bool IsHighSurrogate(Value v)
{
    return v >= UNI_SUR_HIGH_START && v <= UNI_SUR_HIGH_END;
}

bool IsLowSurrogate(Value v)
{
    return v >= UNI_SUR_LOW_START && v <= UNI_SUR_LOW_END;
}

// Readers: one character at source, its value and the units it spans, or the failure.

ConversionResult ReadUTF8(const UTF8* source, const UTF8* sourceEnd, ConversionFlags, Value& value, int& length)
{
    const int extra = trailingBytesForUTF8[*source];
    if (extra >= sourceEnd - source)
        return sourceExhausted;
    if (!isLegalUTF8(source, extra + 1))
        return sourceIllegal;
    Value v = 0;
    for (int i = 0; i <= extra; ++i)
        v = (v << 6) + source[i];
    value = v - static_cast<Value>(offsetsFromUTF8[extra]);
    length = extra + 1;
    return conversionOK;
}

ConversionResult ReadUTF16(const UTF16* source, const UTF16* sourceEnd, ConversionFlags flags, Value& value,
                           int& length)
{
    value = source[0];
    length = 1;
    if (IsHighSurrogate(value) && source + 1 < sourceEnd) {
        const Value low = source[1];
        if (IsLowSurrogate(low)) {
            value = ((value - UNI_SUR_HIGH_START) << kHalfShift) + (low - UNI_SUR_LOW_START) + kHalfBase;
            length = 2;
        } else if (flags == strictConversion) {
            return sourceIllegal;
        }
    } else if (IsLowSurrogate(value) && flags == strictConversion) {
        return sourceIllegal;
    }
    return conversionOK;
}

ConversionResult ReadUTF32(const UTF32* source, const UTF32*, ConversionFlags flags, Value& value, int& length)
{
    value = static_cast<Value>(*source);
    length = 1;
    return flags == strictConversion && IsSurrogate(value) ? sourceIllegal : conversionOK;
}

// Writers: append one value to the target.

Step WriteUTF32(Value v, UTF32*& target, UTF32* targetEnd, ConversionFlags)
{
    if (target >= targetEnd)
        return Step::exhausted;
    *target++ = static_cast<UTF32>(v & 0x80000000u ? static_cast<Value>(UNI_REPLACEMENT_CHAR) : v);
    return Step::stored;
}

Step WriteUTF16(Value v, UTF16*& target, UTF16* targetEnd, ConversionFlags flags)
{
    if (target >= targetEnd)
        return Step::exhausted;
    if (v <= kMaxBmp) {
        if (IsSurrogate(v) && flags == strictConversion)
            return Step::illegal;
        *target++ = static_cast<UTF16>(v);
    } else if (v > static_cast<Value>(UNI_MAX_LEGAL_UTF32)) {
        if (flags == strictConversion)
            return Step::skipped;
        *target++ = static_cast<UTF16>(UNI_REPLACEMENT_CHAR);
    } else {
        if (targetEnd - target < 2)
            return Step::exhausted;
        v -= kHalfBase;
        *target++ = static_cast<UTF16>((v >> kHalfShift) + UNI_SUR_HIGH_START);
        *target++ = static_cast<UTF16>((v & kHalfMask) + UNI_SUR_LOW_START);
    }
    return Step::stored;
}

// 1 to 4 bytes; values above U+1FFFFF become U+FFFD.
Step WriteUTF8(Value v, UTF8*& target, UTF8* targetEnd, ConversionFlags)
{
    int size = 4;
    if (v < 0x80)
        size = 1;
    else if (v < 0x800)
        size = 2;
    else if (v < 0x10000)
        size = 3;
    else if (v > kMaxFourBytes) {
        size = 3;
        v = UNI_REPLACEMENT_CHAR;
    }
    if (size > targetEnd - target)
        return Step::exhausted;
    for (int i = size - 1; i > 0; --i) {
        target[i] = static_cast<UTF8>((v & 0x3F) | 0x80);
        v >>= 6;
    }
    target[0] = static_cast<UTF8>(v | firstByteMark[size]);
    target += size;
    return Step::stored;
}

// Reads and writes character by character until the source ends or a step fails.
// kRoomFirst: a full target stops the run before the next character is judged.
template <bool kRoomFirst, typename S, typename T, typename Reader, typename Writer>
ConversionResult Run(const S** sourceStart, const S* sourceEnd, T** targetStart, T* targetEnd,
                     ConversionFlags flags, Reader read, Writer write)
{
    ConversionResult result = conversionOK;
    const S* source = *sourceStart;
    T* target = *targetStart;
    while (source < sourceEnd) {
        if (kRoomFirst && target >= targetEnd) {
            result = targetExhausted;
            break;
        }
        Value v = 0;
        int length = 0;
        const ConversionResult input = read(source, sourceEnd, flags, v, length);
        if (input != conversionOK) {
            result = input;
            break;
        }
        const Step step = write(v, target, targetEnd, flags);
        if (step == Step::exhausted || step == Step::illegal) {
            result = step == Step::exhausted ? targetExhausted : sourceIllegal;
            break;
        }
        if (step == Step::skipped)
            result = sourceIllegal;  // recorded; the run goes on
        source += length;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

}  // namespace

Boolean isLegalUTF8(const UTF8* source, int length)
{
    if (length < 1 || length > 4)
        return false;
    const UTF8 lead = source[0];
    if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4)
        return false;
    if (length == 1)
        return true;
    for (int i = 2; i < length; ++i)
        if (source[i] < 0x80 || source[i] > 0xBF)
            return false;
    const UTF8 second = source[1];
    if (second > 0xBF)
        return false;
    switch (lead) {
    case 0xE0:
        return second >= 0xA0;
    case 0xF0:
        return second >= 0x90;
    case 0xF4:
        return second >= 0x80 && second <= 0x8F;
    default:
        return second >= 0x80;
    }
}

Boolean isLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd)
{
    const int length = trailingBytesForUTF8[*source] + 1;
    if (length > sourceEnd - source)
        return false;
    return isLegalUTF8(source, length);
}

ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags)
{
    return Run<false>(sourceStart, sourceEnd, targetStart, targetEnd, flags, ReadUTF8, WriteUTF32);
}

ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF16** targetStart, UTF16* targetEnd, ConversionFlags flags)
{
    return Run<false>(sourceStart, sourceEnd, targetStart, targetEnd, flags, ReadUTF8, WriteUTF16);
}

ConversionResult ConvertUTF16toUTF32(const UTF16** sourceStart, const UTF16* sourceEnd,
                                     UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags)
{
    return Run<false>(sourceStart, sourceEnd, targetStart, targetEnd, flags, ReadUTF16, WriteUTF32);
}

ConversionResult ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd,
                                    UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags)
{
    return Run<false>(sourceStart, sourceEnd, targetStart, targetEnd, flags, ReadUTF16, WriteUTF8);
}

ConversionResult ConvertUTF32toUTF16(const UTF32** sourceStart, const UTF32* sourceEnd,
                                     UTF16** targetStart, UTF16* targetEnd, ConversionFlags flags)
{
    return Run<true>(sourceStart, sourceEnd, targetStart, targetEnd, flags, ReadUTF32, WriteUTF16);
}

ConversionResult ConvertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd,
                                    UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags)
{
    return Run<false>(sourceStart, sourceEnd, targetStart, targetEnd, flags, ReadUTF32, WriteUTF8);
}
