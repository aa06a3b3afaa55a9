// The UTF legality rules and the six conversion routines, including where they stop.
#include <gtest/gtest.h>

#include "ConvertUTF.h"

#include <string>
#include <vector>

namespace {

typedef std::vector<UTF8> Bytes;
typedef std::vector<UTF16> Units;

struct Legality {
    Bytes bytes;
    bool legal;
};

TEST(ConvertUTF, LegalityFollowsTheSequenceRules)
{
    const Legality cases[] = {
        {{0x41}, true},
        {{0xC3, 0xA9}, true},
        {{0xC0, 0x80}, false},              // overlong
        {{0xC1, 0xBF}, false},              // overlong
        {{0x80}, false},                    // lone continuation byte
        {{0xC3}, false},                    // lone lead byte at the end of the buffer
        {{0xC3, 0x41}, false},              // second byte no continuation
        {{0xC3, 0xC3}, false},
        {{0xE0, 0x80, 0x80}, false},        // overlong three-byte form
        {{0xE0, 0xA0, 0x80}, true},
        {{0xE2, 0x82, 0xAC}, true},
        {{0xE2, 0x82, 0x41}, false},        // third byte no continuation
        {{0xED, 0xA0, 0x80}, true},         // the surrogate forms pass
        {{0xEF, 0xBF, 0xBF}, true},
        {{0xF0, 0x80, 0x80, 0x80}, false},  // overlong four-byte form
        {{0xF0, 0x90, 0x80, 0x80}, true},
        {{0xF0, 0x9F, 0x98, 0x80}, true},
        {{0xF4, 0x8F, 0xBF, 0xBF}, true},
        {{0xF4, 0x90, 0x80, 0x80}, false},  // above U+10FFFF
        {{0xF4, 0x41, 0x80, 0x80}, false},  // second byte no continuation
        {{0xF5, 0x80, 0x80, 0x80}, false},
        {{0xF8, 0x88, 0x80, 0x80, 0x80}, false},        // five-byte form
        {{0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}, false},  // six-byte form
        {{0xFF}, false},
        {{0xF0, 0x9F, 0x98}, false},        // truncated
    };
    for (const Legality& c : cases) {
        const UTF8* begin = c.bytes.data();
        EXPECT_EQ(isLegalUTF8Sequence(begin, begin + c.bytes.size()), c.legal)
            << "sequence starting 0x" << std::hex << int(c.bytes[0]) << " of " << c.bytes.size();
    }
    const UTF8 six[] = {0xFC, 0x84, 0x80, 0x80, 0x80, 0x80};
    EXPECT_FALSE(isLegalUTF8(six, 6));
    EXPECT_FALSE(isLegalUTF8(six, 0));
}

TEST(ConvertUTF, TablesDescribeTheSequenceForms)
{
    EXPECT_EQ(trailingBytesForUTF8[0x7F], 0);
    EXPECT_EQ(trailingBytesForUTF8[0xBF], 0);
    EXPECT_EQ(trailingBytesForUTF8[0xC0], 1);
    EXPECT_EQ(trailingBytesForUTF8[0xE0], 2);
    EXPECT_EQ(trailingBytesForUTF8[0xF0], 3);
    EXPECT_EQ(trailingBytesForUTF8[0xF8], 4);
    EXPECT_EQ(trailingBytesForUTF8[0xFF], 5);
    EXPECT_EQ(firstByteMark[1], 0x00);
    EXPECT_EQ(firstByteMark[2], 0xC0);
    EXPECT_EQ(firstByteMark[6], 0xFC);
    // Summing the bytes of U+00E9 with 6-bit shifts and removing the offset gives the value.
    EXPECT_EQ((0xC3 << 6) + 0xA9 - offsetsFromUTF8[1], 0xE9);
    EXPECT_EQ((((0xE2 << 6) + 0x82) << 6) + 0xAC - offsetsFromUTF8[2], 0x20AC);
}

struct Utf8Decoding {
    Bytes bytes;
    std::wstring chars;
    ConversionResult result;
    size_t consumed;
};

TEST(ConvertUTF, DecodingUtf8StopsBeforeTheFailingCharacter)
{
    const Utf8Decoding cases[] = {
        {{0x61, 0xC3, 0xA9}, L"a\u00E9", conversionOK, 3},
        {{0x61, 0xC3}, L"a", sourceExhausted, 1},
        {{0x61, 0xC0, 0x80, 0x62}, L"a", sourceIllegal, 1},
        {{0x61, 0xFF, 0x62}, L"a", sourceExhausted, 1},
        {{0xF0, 0x9F, 0x98, 0x80}, L"\U0001F600", conversionOK, 4},
        {{0xED, 0xA0, 0x80}, std::wstring(1, wchar_t(0xD800)), conversionOK, 3},
    };
    for (const Utf8Decoding& c : cases) {
        for (ConversionFlags flags : {strictConversion, lenientConversion}) {
            std::wstring out(8, L'\0');
            const UTF8* source = c.bytes.data();
            UTF32* target = out.data();
            EXPECT_EQ(ConvertUTF8toUTF32(&source, source + c.bytes.size(), &target, target + out.size(), flags), c.result);
            EXPECT_EQ(size_t(source - c.bytes.data()), c.consumed);
            out.resize(target - out.data());
            EXPECT_EQ(out, c.chars);
        }
    }
}

TEST(ConvertUTF, DecodingIntoAFullTargetLeavesTheCursorAtTheLeadByte)
{
    const UTF8 bytes[] = {0x61, 0xC3, 0xA9};
    UTF32 one[1];
    const UTF8* source = bytes;
    UTF32* target = one;
    EXPECT_EQ(ConvertUTF8toUTF32(&source, bytes + 3, &target, one + 1, strictConversion), targetExhausted);
    EXPECT_EQ(source, bytes + 1);
    EXPECT_EQ(target, one + 1);

    const UTF8 emoji[] = {0xF0, 0x9F, 0x98, 0x80};
    UTF16 unit[1];
    const UTF8* from = emoji;
    UTF16* to = unit;
    EXPECT_EQ(ConvertUTF8toUTF16(&from, emoji + 4, &to, unit + 1, strictConversion), targetExhausted);
    EXPECT_EQ(from, emoji);
    EXPECT_EQ(to, unit) << "nothing of a pair that does not fit is written";
}

TEST(ConvertUTF, DecodingUtf8ToUtf16RejectsSurrogatesWhenStrict)
{
    const UTF8 bytes[] = {0x41, 0xED, 0xA0, 0x80, 0xF0, 0x9F, 0x98, 0x80};
    UTF16 out[8];
    const UTF8* source = bytes;
    UTF16* target = out;
    EXPECT_EQ(ConvertUTF8toUTF16(&source, bytes + 8, &target, out + 8, strictConversion), sourceIllegal);
    EXPECT_EQ(source, bytes + 1);
    EXPECT_EQ(target - out, 1);

    source = bytes;
    target = out;
    EXPECT_EQ(ConvertUTF8toUTF16(&source, bytes + 8, &target, out + 8, lenientConversion), conversionOK);
    EXPECT_EQ(Units(out, target), (Units{0x41, 0xD800, 0xD83D, 0xDE00}));
}

struct Utf16Reading {
    Units units;
    ConversionFlags flags;
    std::wstring chars;
    ConversionResult result;
    size_t consumed;
};

TEST(ConvertUTF, ReadingUtf16CombinesPairsAndJudgesLoneSurrogates)
{
    const Utf16Reading cases[] = {
        {{0xD83D, 0xDE00}, strictConversion, L"\U0001F600", conversionOK, 2},
        {{0x41, 0xD83D}, strictConversion, std::wstring(L"A") + wchar_t(0xD83D), conversionOK, 2},
        {{0xD83D}, lenientConversion, std::wstring(1, wchar_t(0xD83D)), conversionOK, 1},
        {{0xDE00}, strictConversion, L"", sourceIllegal, 0},
        {{0xDE00}, lenientConversion, std::wstring(1, wchar_t(0xDE00)), conversionOK, 1},
        {{0x41, 0xD83D, 0x42}, strictConversion, L"A", sourceIllegal, 1},
        {{0xD83D, 0x42}, lenientConversion, std::wstring(1, wchar_t(0xD83D)) + L"B", conversionOK, 2},
    };
    for (const Utf16Reading& c : cases) {
        std::wstring out(8, L'\0');
        const UTF16* source = c.units.data();
        UTF32* target = out.data();
        EXPECT_EQ(ConvertUTF16toUTF32(&source, source + c.units.size(), &target, target + out.size(), c.flags), c.result);
        EXPECT_EQ(size_t(source - c.units.data()), c.consumed);
        out.resize(target - out.data());
        EXPECT_EQ(out, c.chars);

        std::vector<UTF8> bytes(16);
        const UTF16* from = c.units.data();
        UTF8* to = bytes.data();
        EXPECT_EQ(ConvertUTF16toUTF8(&from, from + c.units.size(), &to, to + bytes.size(), c.flags), c.result);
        EXPECT_EQ(size_t(from - c.units.data()), c.consumed);
    }
}

TEST(ConvertUTF, Utf16ToUtf8WritesWholeCharactersOnly)
{
    const UTF16 units[] = {0x41, 0x20AC};
    UTF8 out[3];
    const UTF16* source = units;
    UTF8* target = out;
    EXPECT_EQ(ConvertUTF16toUTF8(&source, units + 2, &target, out + 3, strictConversion), targetExhausted);
    EXPECT_EQ(source, units + 1);
    EXPECT_EQ(target, out + 1);
}

struct Utf32Encoding {
    UTF32 value;
    Bytes bytes;
};

TEST(ConvertUTF, EncodingUtf8CoversValuesUpTo21Bits)
{
    const Utf32Encoding cases[] = {
        {0x41, {0x41}},
        {0xE9, {0xC3, 0xA9}},
        {0x7FF, {0xDF, 0xBF}},
        {0x20AC, {0xE2, 0x82, 0xAC}},
        {0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
        {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
        {0x150000, {0xF5, 0x90, 0x80, 0x80}},
        {3 << 20, {0xEF, 0xBF, 0xBD}},
        {-1, {0xEF, 0xBF, 0xBD}},
    };
    for (const Utf32Encoding& c : cases) {
        UTF8 out[4];
        const UTF32* source = &c.value;
        UTF8* target = out;
        EXPECT_EQ(ConvertUTF32toUTF8(&source, &c.value + 1, &target, out + 4, strictConversion), conversionOK);
        EXPECT_EQ(Bytes(out, target), c.bytes) << std::hex << c.value;
    }
}

TEST(ConvertUTF, EncodingUtf8StopsAtSurrogatesWhenStrict)
{
    const UTF32 chars[] = {0x41, 0xDC00, 0x42};
    UTF8 out[8];
    const UTF32* source = chars;
    UTF8* target = out;
    EXPECT_EQ(ConvertUTF32toUTF8(&source, chars + 3, &target, out + 8, strictConversion), sourceIllegal);
    EXPECT_EQ(source, chars + 1);
    EXPECT_EQ(target - out, 1);

    source = chars;
    target = out;
    EXPECT_EQ(ConvertUTF32toUTF8(&source, chars + 3, &target, out + 8, lenientConversion), conversionOK);
    EXPECT_EQ(Bytes(out, target), (Bytes{0x41, 0xED, 0xB0, 0x80, 0x42}));

    const UTF32 euro = 0x20AC;
    source = &euro;
    target = out;
    EXPECT_EQ(ConvertUTF32toUTF8(&source, &euro + 1, &target, out + 2, strictConversion), targetExhausted);
    EXPECT_EQ(source, &euro);
    EXPECT_EQ(target, out);
}

TEST(ConvertUTF, EncodingUtf16SkipsValuesAboveTheRangeWhenStrict)
{
    const UTF32 chars[] = {0x41, 0x110000, 0x1F600, 0x42};
    UTF16 out[8];
    const UTF32* source = chars;
    UTF16* target = out;
    EXPECT_EQ(ConvertUTF32toUTF16(&source, chars + 4, &target, out + 8, strictConversion), sourceIllegal);
    EXPECT_EQ(source, chars + 4) << "the run goes on after the value";
    EXPECT_EQ(Units(out, target), (Units{0x41, 0xD83D, 0xDE00, 0x42}));

    source = chars;
    target = out;
    EXPECT_EQ(ConvertUTF32toUTF16(&source, chars + 4, &target, out + 8, lenientConversion), conversionOK);
    EXPECT_EQ(Units(out, target), (Units{0x41, 0xFFFD, 0xD83D, 0xDE00, 0x42}));

    const UTF32 surrogate[] = {0x41, 0xD800};
    source = surrogate;
    target = out;
    EXPECT_EQ(ConvertUTF32toUTF16(&source, surrogate + 2, &target, out + 8, strictConversion), sourceIllegal);
    EXPECT_EQ(source, surrogate + 1);

    source = chars + 2;
    target = out;
    EXPECT_EQ(ConvertUTF32toUTF16(&source, chars + 4, &target, out + 1, strictConversion), targetExhausted);
    EXPECT_EQ(source, chars + 2);
    EXPECT_EQ(target, out);
}

}  // namespace
