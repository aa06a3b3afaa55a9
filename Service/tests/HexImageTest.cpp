// The firmware image reader: a valid image gives its data records at their linear addresses;
// any broken rule refuses the whole image, whichever line breaks it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "HexImage.h"
#include "TestSandbox.h"

namespace {

typedef std::vector<unsigned char> RecordData;

const char kEnd[] = ":00000001FF\n";

TEST(HexImageTest, ValidImageGivesRecordsAtTheirLinearAddresses)
{
    HexImage image;
    const std::string text =
        ":0401000001020304F1\n"  // data at 0x0100
        ":020000040001F9\r\n"    // upper address 0x0001, a carriage return
        "\n"                     // an empty line
        ":02FFFE00a0b0b1\n"      // lower-case digits, at 0x1FFFE
        ":0000000000\n"          // no data: dropped
        ":00000001FF\n"
        "anything after the end record\n";
    ASSERT_EQ(HexImage::Result::kOk, image.Parse(text)) << image.Problem();
    ASSERT_EQ(2u, image.Records().size());
    EXPECT_EQ(0x0100u, image.Records()[0].address);
    EXPECT_EQ((RecordData{1, 2, 3, 4}), image.Records()[0].data);
    EXPECT_EQ(0x1FFFEu, image.Records()[1].address);
    EXPECT_EQ((RecordData{0xA0, 0xB0}), image.Records()[1].data);
    EXPECT_TRUE(image.Problem().empty());
}

TEST(HexImageTest, RecordEndingAtTheTopOfTheAddressRangeIsKept)
{
    HexImage image;
    ASSERT_EQ(HexImage::Result::kOk, image.Parse(std::string(":02000004FFFFFC\n:02FFFE000102FE\n") + kEnd))
        << image.Problem();
    ASSERT_EQ(1u, image.Records().size());
    EXPECT_EQ(0xFFFFFFFEu, image.Records()[0].address);
}

TEST(HexImageTest, BrokenRuleRefusesTheWholeImage)
{
    const struct {
        const char* name;
        std::string text;
        int line;  // 0: a fault of the whole image
    } cases[] = {
        {"bad checksum", std::string(":0401000001020304F2\n") + kEnd, 1},
        {"not a hex digit", std::string(":0401000001020G04F1\n") + kEnd, 1},
        {"count longer than the line", std::string(":0801000001020304ED\n") + kEnd, 1},
        {"count shorter than the line", std::string(":0201000001020304F3\n") + kEnd, 1},
        {"odd number of digits", std::string(":0401000001020304F\n") + kEnd, 1},
        {"no start code", std::string("0401000001020304F1\n") + kEnd, 1},
        {"too short for a record", std::string(":0000\n") + kEnd, 1},
        {"record type 2", std::string(":020000021000EC\n") + kEnd, 1},
        {"record type 3", std::string(":0400000300003800C1\n") + kEnd, 1},
        {"record type 5", std::string(":04000005000000CD2A\n") + kEnd, 1},
        {"extended address of one byte", std::string(":01000004FFFC\n") + kEnd, 1},
        {"end record with data", ":0100000100FE\n", 1},
        {"no end record", ":0401000001020304F1\n", 0},
        {"empty text", "", 0},
        {"data wrapping past 32 bits", std::string(":02000004FFFFFC\n:04FFFE0001020304F5\n") + kEnd, 2},
        {"overlapping records", std::string(":0401000001020304F1\n:02010200AABB96\n") + kEnd, 0},
        {"fault after good lines", std::string(":0401000001020304F1\n:0401040001020304ED\n:0001\n") + kEnd, 3},
    };
    for (const auto& c : cases) {
        HexImage image;
        EXPECT_EQ(HexImage::Result::kInvalid, image.Parse(c.text)) << c.name;
        EXPECT_TRUE(image.Records().empty()) << c.name;
        EXPECT_EQ(c.line, image.ProblemLine()) << c.name << ": " << image.Problem();
        EXPECT_FALSE(image.Problem().empty()) << c.name;
    }
}

TEST(HexImageTest, LoadReadsFilesAndTellsUnreadableOnesApart)
{
    const std::string good = zbtest::SandboxPath("good.hex");
    std::ofstream(good) << ":0401000001020304F1\n" << kEnd;
    const std::string bad = zbtest::SandboxPath("bad.hex");
    std::ofstream(bad) << ":0401000001020304F2\n" << kEnd;
    const std::string empty = zbtest::SandboxPath("empty.hex");
    std::ofstream{empty};

    HexImage image;
    EXPECT_EQ(HexImage::Result::kOk, image.Load(good));
    EXPECT_EQ(1u, image.Records().size());
    EXPECT_EQ(HexImage::Result::kInvalid, image.Load(bad));
    EXPECT_TRUE(image.Records().empty()) << "a failed read leaves nothing of the image before";
    EXPECT_EQ(HexImage::Result::kInvalid, image.Load(empty));
    EXPECT_EQ(HexImage::Result::kCannotOpen, image.Load(zbtest::SandboxPath("missing.hex")));
    EXPECT_EQ(HexImage::Result::kCannotOpen, image.Load(zbtest::SandboxPath("")));  // a folder
}

TEST(HexImageTest, AClientFileOverOneMebibyteIsRefusedUnread)
{
    const std::string image = std::string(":0401000001020304F1\n") + kEnd;
    const size_t cap = 1u << 20;
    for (size_t size : {cap, cap + 1}) {
        SCOPED_TRACE(size);
        // Text after the end record is never looked at: only the size can refuse the file.
        const std::string path = zbtest::SandboxPath("client.hex");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << image << std::string(size - image.size(), '\n');
        HexImage loaded;
        const HexImage::Result result = loaded.LoadClientFile(CAtlString(std::wstring(path.begin(), path.end()).c_str()));
        if (size == cap) {
            EXPECT_EQ(HexImage::Result::kOk, result) << loaded.Problem();
            EXPECT_EQ(1u, loaded.Records().size());
        } else {
            EXPECT_EQ(HexImage::Result::kCannotOpen, result);
            EXPECT_EQ("cannot read the file: file too large", loaded.Problem());
            EXPECT_TRUE(loaded.Records().empty());
        }
    }
}

}  // namespace
