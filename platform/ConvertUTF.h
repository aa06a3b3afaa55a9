#pragma once
// Conversions between UTF-8, UTF-16 and UTF-32 (wide characters), and the UTF-8 legality test.
// Every routine advances both cursors over what it consumed and wrote; on a failure the source
// cursor points at the first unit of the character that was not converted and nothing of that
// character is written.

typedef wchar_t UTF32;
typedef unsigned short UTF16;
typedef unsigned char UTF8;
typedef bool Boolean;

enum ConversionResult {
    conversionOK = 0,     // everything converted
    sourceExhausted = 1,  // the source ends inside a UTF-8 sequence
    targetExhausted = 2,  // no room for the next character
    sourceIllegal = 3     // the source holds an illegal value
};

enum ConversionFlags {
    strictConversion = 0,
    lenientConversion = 1
};

constexpr UTF32 UNI_REPLACEMENT_CHAR = 0xFFFD;
constexpr UTF32 UNI_MAX_LEGAL_UTF32 = 0x10FFFF;
constexpr UTF32 UNI_SUR_HIGH_START = 0xD800;
constexpr UTF32 UNI_SUR_HIGH_END = 0xDBFF;
constexpr UTF32 UNI_SUR_LOW_START = 0xDC00;
constexpr UTF32 UNI_SUR_LOW_END = 0xDFFF;

// Trailing bytes (0 to 5) by lead byte.
extern const char trailingBytesForUTF8[256];
// By number of trailing bytes: removes the marker bits from the shifted sum of a sequence.
extern const UTF32 offsetsFromUTF8[6];
// By sequence length (1 to 6): the marker or-ed into the first byte.
extern const UTF8 firstByteMark[7];

// The flags are accepted and not used; decoded surrogate values are stored.
ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF16** targetStart, UTF16* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF16toUTF32(const UTF16** sourceStart, const UTF16* sourceEnd,
                                     UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd,
                                    UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF32toUTF16(const UTF32** sourceStart, const UTF32* sourceEnd,
                                     UTF16** targetStart, UTF16* targetEnd, ConversionFlags flags);
// Values above U+1FFFFF are written as U+FFFD without a failure result.
ConversionResult ConvertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd,
                                    UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags);

// Whether the length bytes form one legal sequence of 1 to 4 bytes.
Boolean isLegalUTF8(const UTF8* source, int length);
// Whether a legal sequence starts at source and ends before sourceEnd.
Boolean isLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd);
