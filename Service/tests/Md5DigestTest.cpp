// The MD5 digest against the test suite of RFC 1321, in one piece and in pieces, and its misuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include "CMD5.h"

namespace {

std::string DigestHex(const char* digest)
{
    std::string text;
    char pair[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(digest[i]));
        text += pair;
    }
    return text;
}

std::string DigestOf(CMD5& md5, const std::string& message, size_t piece)
{
    if (message.empty())
        md5.AddData(message.data(), 0);
    for (size_t at = 0; at < message.size(); at += piece)
        md5.AddData(message.data() + at, static_cast<int>(std::min(piece, message.size() - at)));
    char digest[16];
    md5.FinalDigest(digest);
    return DigestHex(digest);
}

struct DigestCase {
    std::string message;
    const char* digest;
};

const DigestCase kSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5Digest, GivesTheTestSuiteDigestsWhateverThePiecesAdded)
{
    CMD5 md5;
    for (const DigestCase& c : kSuite) {
        for (size_t piece : {size_t(1), size_t(3), size_t(55), size_t(64), size_t(1000)})
            EXPECT_EQ(DigestOf(md5, c.message, piece), c.digest) << '"' << c.message << "\" in pieces of " << piece;
    }
}

TEST(Md5Digest, FinalDigestResetsForTheNextMessage)
{
    CMD5 md5;
    md5.AddData("junk", 4);
    md5.Reset();
    EXPECT_EQ(DigestOf(md5, "abc", 3), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(DigestOf(md5, "abc", 3), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5Misuse, ThrowsWithTheMessagesItsUsersExpect)
{
    CMD5 md5;
    char digest[16];
    const struct {
        const char* name;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"digest after construction", [&] { md5.FinalDigest(digest); },
         "FileDigest ERROR: in CMD5::FinalDigest(), No data Added before call!"},
        {"negative length", [&] { md5.AddData("x", -1); }, "In CMD5::AddData(), Data Length should be >= 0!"},
        {"digest after a reset", [&] { md5.AddData("x", 1); md5.Reset(); md5.FinalDigest(digest); },
         "FileDigest ERROR: in CMD5::FinalDigest(), No data Added before call!"},
        {"second digest", [&] { md5.AddData("x", 1); md5.FinalDigest(digest); md5.FinalDigest(digest); },
         "FileDigest ERROR: in CMD5::FinalDigest(), No data Added before call!"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << " did not throw";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
    }
}

}  // namespace
