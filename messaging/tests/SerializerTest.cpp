#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CMessageUtils.h"
#include "CSerializer.h"
#include "MessagingTestDoubles.h"

namespace {

struct Encoding {
    const char* name;
    std::function<void(char**)> write;
    unsigned long size;
    const char* hex;
};

// Writes with `write` into a buffer of `size` bytes (checked by the sanitizer) and returns the
// bytes, failing when the writer did not fill the buffer exactly.
std::string Written(const std::function<void(char**)>& write, unsigned long size)
{
    std::string bytes(size, '\x55');
    char* cursor = bytes.data();
    write(&cursor);
    EXPECT_EQ(cursor, bytes.data() + size);
    return bytes;
}

}  // namespace

TEST(CSerializer, WritesEveryPrimitiveBigEndian)
{
    const Encoding encodings[] = {
        {"int 1", [](char** c) { CSerializer::SerializeInt(c, 1); }, CSerializer::GetIntSize(), "00000001"},
        {"int -2", [](char** c) { CSerializer::SerializeInt(c, -2); }, 4, "fffffffe"},
        {"unsigned int", [](char** c) { CSerializer::SerializeUnsignedInt(c, 0xDEADBEEF); }, 4, "deadbeef"},
        {"long", [](char** c) { CSerializer::SerializeLong(c, -7); }, CSerializer::GetLongSize(), "fffffff9"},
        {"unsigned long", [](char** c) { CSerializer::SerializeUnsignedLong(c, 4000000000ul); }, 4, "ee6b2800"},
        {"primitive 32", [](char** c) { CSerializer::SerializePrimitive_Int32(c, 0x01020304); }, 4, "01020304"},
        {"short", [](char** c) { CSerializer::SerializeShort(c, 0x1234); }, CSerializer::GetShortSize(), "1234"},
        {"negative short", [](char** c) { CSerializer::SerializeShort(c, -12345); }, 2, "cfc7"},
        {"unsigned short", [](char** c) { CSerializer::SerializeUnsignedShort(c, 0xBEEF); }, 2, "beef"},
        {"primitive 16", [](char** c) { CSerializer::SerializePrimitive_Int16(c, 0xABCD); }, 2, "abcd"},
        {"narrow char", [](char** c) { CSerializer::SerializeCharA(c, '\xE9'); }, CSerializer::GetCharSize(), "00e9"},
        {"wide char", [](char** c) { CSerializer::SerializeCharW(c, L'\x1F600'); }, 2, "f600"},
        {"byte", [](char** c) { CSerializer::SerializeByte(c, -2); }, CSerializer::GetByteSize(), "fe"},
        {"unsigned byte", [](char** c) { CSerializer::SerializeUnsignedByte(c, 0xFE); }, 1, "fe"},
        {"primitive 8", [](char** c) { CSerializer::SerializePrimitive_Int8(c, 0x7F); }, 1, "7f"},
        {"true", [](char** c) { CSerializer::SerializeBoolean(c, true); }, CSerializer::GetBooleanSize(), "01"},
        {"false", [](char** c) { CSerializer::SerializeBoolean(c, false); }, 1, "00"},
        {"float 1", [](char** c) { CSerializer::SerializeFloat(c, 1.0f); }, CSerializer::GetFloatSize(), "3f800000"},
        {"double 1", [](char** c) { CSerializer::SerializeDouble(c, 1.0); }, CSerializer::GetDoubleSize(),
         "3ff0000000000000"},
        {"memory buffer", [](char** c) { CSerializer::SerializeMemoryBuffer(c, "\x01\x02\x03", 3); },
         CSerializer::GetMemoryBufferSize("\x01\x02\x03", 3), "00000003010203"},
        {"null memory buffer", [](char** c) { CSerializer::SerializeMemoryBuffer(c, nullptr, 5); },
         CSerializer::GetMemoryBufferSize(nullptr, 5), "00000000"},
        {"negative count", [](char** c) { CSerializer::SerializeMemoryBuffer(c, "x", -1); },
         CSerializer::GetMemoryBufferSize("x", -1), "00000000"},
        {"string abc", [](char** c) { CSerializer::SerializeStringW(c, L"abc"); }, CSerializer::GetStringSizeW(L"abc"),
         "0003616263"},
        {"string utf-8", [](char** c) { CSerializer::SerializeStringW(c, L"\xE9\x20AC\x1F600"); },
         CSerializer::GetStringSizeW(L"\xE9\x20AC\x1F600"), "0009c3a9e282acf09f9880"},
        {"empty string", [](char** c) { CSerializer::SerializeStringW(c, L""); }, CSerializer::GetStringSizeW(L""),
         "0000"},
        {"null string", [](char** c) { CSerializer::SerializeStringW(c, nullptr); },
         CSerializer::GetStringSizeW(nullptr), "0000"},
        {"narrow string", [](char** c) { CSerializer::SerializeStringA(c, "abc"); }, CSerializer::GetStringSizeA("abc"),
         "0003616263"},
    };
    for (const Encoding& encoding : encodings)
        EXPECT_EQ(ToHex(Written(encoding.write, encoding.size)), encoding.hex) << encoding.name;
}

TEST(CSerializer, ReadsBackWhatItWrote)
{
    std::string bytes = FromHex("fffffff9 cfc7 00e9 f600 fe 02 3f800000 3ff0000000000000 ee6b2800");
    char* cursor = bytes.data();
    EXPECT_EQ(CSerializer::DeserializeLong(&cursor), -7);
    EXPECT_EQ(CSerializer::DeserializeShort(&cursor), -12345);
    EXPECT_EQ(CSerializer::DeserializeCharA(&cursor), '\xE9');
    EXPECT_EQ(CSerializer::DeserializeCharW(&cursor), L'\xF600');
    EXPECT_EQ(CSerializer::DeserializeByte(&cursor), -2);
    EXPECT_TRUE(CSerializer::DeserializeBoolean(&cursor));
    EXPECT_EQ(CSerializer::DeserializeFloat(&cursor), 1.0f);
    EXPECT_EQ(CSerializer::DeserializeDouble(&cursor), 1.0);
    EXPECT_EQ(CSerializer::DeserializeUnsignedLong(&cursor), 4000000000ul);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
}

TEST(CSerializer, EmptyStringsArriveAsNull)
{
    std::string bytes = FromHex("0000 0003616263");
    char* cursor = bytes.data();
    const char* end = bytes.data() + bytes.size();
    wchar_t* text = reinterpret_cast<wchar_t*>(1);
    ASSERT_TRUE(CSerializer::DeserializeStringW(&cursor, end, &text));
    EXPECT_EQ(text, nullptr);
    ASSERT_TRUE(CSerializer::DeserializeStringW(&cursor, end, &text));
    EXPECT_STREQ(text, L"abc");
    delete[] text;
}

TEST(CSerializer, CountsLargerThanTheBytesLeftAreRefused)
{
    struct Case {
        const char* name;
        const char* hex;
    };
    const Case cases[] = {
        {"memory buffer of 1000 bytes, 3 present", "000003e8 010203"},
        {"memory buffer of 2^31-1 bytes", "7fffffff"},
        {"memory buffer count cut short", "0000"},
        {"string of 10 bytes, 2 present", "000a 6162"},
        {"string length cut short", "00"},
    };
    for (const Case& c : cases) {
        std::string bytes = FromHex(c.hex);
        char* cursor = bytes.data();
        const char* end = bytes.data() + bytes.size();
        bool isString = std::string(c.name).rfind("string", 0) == 0;
        bool read;
        if (isString) {
            char* text = nullptr;
            read = CSerializer::DeserializeStringA(&cursor, end, &text);
            EXPECT_EQ(text, nullptr) << c.name;
        } else {
            char* data = nullptr;
            long count = -1;
            read = CSerializer::DeserializeMemoryBuffer(&cursor, end, &data, &count);
            EXPECT_EQ(data, nullptr) << c.name;
        }
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(cursor, bytes.data()) << c.name;
    }
}

TEST(CSerializer, MemoryBufferReadsACopy)
{
    std::string bytes = FromHex("00000003 0a0b0c 00000000");
    char* cursor = bytes.data();
    const char* end = bytes.data() + bytes.size();
    char* data = nullptr;
    long count = 0;
    ASSERT_TRUE(CSerializer::DeserializeMemoryBuffer(&cursor, end, &data, &count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::string(data, 3), FromHex("0a0b0c"));
    delete[] data;
    ASSERT_TRUE(CSerializer::DeserializeMemoryBuffer(&cursor, end, &data, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(cursor, end);
}

TEST(CSerializer, OverlongStringsAreCutBeforeTheFirstCharacterThatDoesNotFit)
{
    // 1 + 21845 * 3 = 65536 UTF-8 bytes: one too many, and the limit falls inside a character.
    std::wstring text = L"a" + std::wstring(21845, L'\x20AC');
    const unsigned long size = CSerializer::GetStringSizeW(text.c_str());
    EXPECT_EQ(size, 2u + 1u + 21844u * 3u);
    std::string bytes = Written([&](char** c) { CSerializer::SerializeStringW(c, text.c_str()); }, size);
    EXPECT_EQ(ToHex(bytes.substr(0, 4)), "fffd61e2");  // length 65533, then "a" and the first euro sign

    char* cursor = bytes.data();
    wchar_t* read = nullptr;
    ASSERT_TRUE(CSerializer::DeserializeStringW(&cursor, bytes.data() + bytes.size(), &read));
    EXPECT_EQ(std::wstring(read), text.substr(0, 21845));
    delete[] read;

    std::wstring fits(21845, L'\x20AC');  // exactly 65535 bytes
    EXPECT_EQ(CSerializer::GetStringSizeW(fits.c_str()), 2u + 65535u);
}

TEST(CMessageUtils, DecodesHeadersAndDefaultsForShortBuffers)
{
    struct Case {
        const char* name;
        const char* hex;
        int id;
        unsigned char kind;
        unsigned long blockingID;
    };
    const Case cases[] = {
        {"empty", "", 0, 1, 0},
        {"id only", "00000007", 7, 1, 0},
        {"async", "0000000701", 7, 1, 0},
        {"request", "00000007020000002a", 7, 2, 0},
        {"response", "00000008030000002a", 8, 3, 42},
        {"response cut short", "000000080300", 8, 3, 0},
    };
    for (const Case& c : cases) {
        CSmartPointer<MessageBufferIntf> buffer = BufferOf(FromHex(c.hex));
        EXPECT_EQ(CMessageUtils::DecodeMessageID(buffer), c.id) << c.name;
        EXPECT_EQ(CMessageUtils::DecodeMessageType(buffer), c.kind) << c.name;
        EXPECT_EQ(CMessageUtils::DecodeBlockingID(buffer), c.blockingID) << c.name;
    }
}
