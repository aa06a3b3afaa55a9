#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base64.h"
#include "CAtlStringA.h"
#include "StreamTestFiles.h"

using namespace streamtest;

namespace {

struct Vector {
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

const BYTE* Bytes(const char* text)
{
    return reinterpret_cast<const BYTE*>(text);
}

std::string Encode(const std::string& plain)
{
    std::string out(4 * ((plain.size() + 2) / 3), '?');
    unsigned long length = 0;
    EXPECT_TRUE(encode64(Bytes(plain.data()), plain.size(), out.data(), out.size(), &length));
    EXPECT_EQ(length, out.size());
    return out;
}

// Decodes `length` characters of `text`; false when decode64 refuses them.
bool Decode(const char* text, unsigned long length, std::string& out)
{
    std::vector<BYTE> buffer(3 * (length / 4) + 3);
    unsigned long count = 12345;
    if (!decode64(text, length, buffer.data(), &count))
        return false;
    out.assign(reinterpret_cast<const char*>(buffer.data()), count);
    return true;
}

}  // namespace

TEST(Base64Encode, RfcVectors)
{
    for (const Vector& v : kVectors)
        EXPECT_EQ(Encode(v.plain), v.encoded) << v.plain;
}

TEST(Base64Encode, AllByteValuesRoundTrip)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    const std::string text = Encode(all);
    std::string back;
    ASSERT_TRUE(Decode(text.c_str(), text.size(), back));
    EXPECT_EQ(back, all);
}

TEST(Base64Encode, SmallBufferFailsButReportsLength)
{
    char out[3] = {'x', 'x', 'x'};
    unsigned long length = 0;
    EXPECT_FALSE(encode64(Bytes("a"), 1, out, sizeof out, &length));
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(std::string(out, 3), "xxx");
}

TEST(Base64Encode, ZeroBytesWriteNothing)
{
    char out[1] = {'x'};
    unsigned long length = 99;
    EXPECT_TRUE(encode64(Bytes(""), 0, out, 0, &length));
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(out[0], 'x');
}

TEST(Base64Decode, RfcVectors)
{
    for (const Vector& v : kVectors) {
        if (!*v.encoded)
            continue;
        std::string out;
        ASSERT_TRUE(Decode(v.encoded, strlen(v.encoded), out)) << v.encoded;
        EXPECT_EQ(out, v.plain);
    }
}

TEST(Base64Decode, Cases)
{
    struct Case {
        const char* text;
        long length;  // -1: the text's own length
        bool ok;
        const char* bytes;
    };
    const Case cases[] = {
        {"YQ==", -1, true, "a"},               // two "=" give one byte
        {"YWI=", -1, true, "ab"},              // one "=" gives two
        {"YQ==YWI=", -1, true, "aab"},         // "=" does not end the data
        {"Zm9vYmFy", 7, true, "foo"},          // partial last group ignored
        {"Zm9", -1, true, ""},                 // under four characters: no bytes
        {"", 0, false, ""},                    // empty text
        {"Zm\n9v", -1, false, ""},             // line end inside a group
        {"Zm 9v", -1, false, ""},              // space inside a group
        {"=m9v", -1, false, ""},               // "=" in the first place
        {"Z=9v", -1, false, ""},               // "=" in the second place
        {"Zm9*", -1, false, ""},               // outside the alphabet
        {"+ Zm9v", -1, true, "foo"},           // leading plus-space skipped
    };
    for (const Case& c : cases) {
        const unsigned long length = c.length < 0 ? strlen(c.text) : c.length;
        std::string out;
        EXPECT_EQ(Decode(c.text, length, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, c.bytes) << c.text;
        }
    }
}

TEST(Base64Decode, NullTextFails)
{
    BYTE out[3];
    unsigned long count = 0;
    EXPECT_FALSE(decode64(nullptr, 4, out, &count));
}

TEST(Base64Strings, RawBytesWithPrefix)
{
    EXPECT_STREQ(ConvertRawBytesIntoBase64String(Bytes("a"), 1, "data:;base64,"),
                 "data:;base64,YQ==");
    EXPECT_STREQ(ConvertRawBytesIntoBase64String(Bytes("foobar"), 6, ""), "Zm9vYmFy");
    EXPECT_STREQ(ConvertRawBytesIntoBase64String(Bytes(""), 0, "p:"), "p:");
}

TEST(Base64Strings, BinaryFile)
{
    const std::string file = Sandboxed("picture.png");
    CAtlStringA out = "old";
    EXPECT_EQ(ConvertBinaryFileToBase64String(PathOf(file), out, "data:;base64,"), E_INVALIDARG);
    EXPECT_STREQ(out, "old");

    WriteBytes(file, "");
    EXPECT_EQ(ConvertBinaryFileToBase64String(PathOf(file), out, "data:;base64,"), S_OK);
    EXPECT_STREQ(out, "data:;base64,");

    WriteBytes(file, std::string("\x89PNG\0\xff", 6));
    EXPECT_EQ(ConvertBinaryFileToBase64String(PathOf(file), out, "x"), S_OK);
    EXPECT_STREQ(out, "xiVBORwD/");
}

TEST(Base64File, DecodesAcrossBlocks)
{
    const std::string plain = NoiseBytes(10000);
    const std::string text = Encode(plain);
    const std::string file = Sandboxed("decoded.bin");
    EXPECT_EQ(decode64ToFile(PathOf(file), text.c_str(), text.size()), S_OK);
    EXPECT_EQ(ReadBytes(file), plain);

    const std::string marked = "+ " + text;
    EXPECT_EQ(decode64ToFile(PathOf(file), marked.c_str(), marked.size()), S_OK);
    EXPECT_EQ(ReadBytes(file), plain);
}

TEST(Base64File, ShortTextLeavesAnEmptyFile)
{
    const std::string file = Sandboxed("short.bin");
    WriteBytes(file, "old");
    EXPECT_EQ(decode64ToFile(PathOf(file), "Zm9", 3), S_OK);
    EXPECT_TRUE(Exists(file));
    EXPECT_EQ(ReadBytes(file), "");
}

TEST(Base64File, BadInputDeletesTheFile)
{
    const std::string file = Sandboxed("bad.bin");
    const std::string text = Encode(NoiseBytes(9000)) + "Zm\n9";
    EXPECT_EQ(decode64ToFile(PathOf(file), text.c_str(), text.size()), E_FAIL);
    EXPECT_FALSE(Exists(file));
}

TEST(Base64File, UnopenableFileIsInvalidArgument)
{
    EXPECT_EQ(decode64ToFile(PathOf(Sandboxed("no/dir/x.bin")), "Zm9v", 4), E_INVALIDARG);
}
