// The five layouts the keyboard ships and its numbered button pictures, read from the library's
// resources as the keyboard reads them: copied into a file first.

#include "LayoutTestSupport.h"

#include "KeyboardResources.h"

#include <QFile>

#include <sstream>
#include <vector>

namespace {

// Items of one row: a number is a key code of width 28; "/n" another width; "+S" Shift;
// "f7" font size 7; "gap n" a gap of that width.
struct ShippedLayout {
    const char* resource;
    std::vector<const char*> rows;
};

const char* const kSimpleRow1 = "38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58, 60, 22/58";
const char* const kSimpleRow2 = "57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52, 59, 36/58";
const char* const kClassicRow1 =
    "9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22/48, gap 10, 107/30f7, 78/30f7, 127/30f7";
const char* const kClassicRow2 =
    "23/48, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 51, gap 10, 118/30f7, 110/30f7, 112/30f7";
const char* const kClassicRow3 =
    "66/48, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 36/56, gap 10, 119/30f7, 115/30f7, 117/30f7";
// Right Ctrl is key code 105.
const char* const kClassicRow5 = "254, 37/46, 133, 64/46, 65/116, 108/46, 134, 135, 105/46, gap 8, 113/30, 116/30, 114/30";

const ShippedLayout kShipped[] = {
    {":/KeyboardSimple", {kSimpleRow1, kSimpleRow2, "19, 10, 11, 12, 13, 14, 15, 16, 17, 18, 65/112, 66/58"}},
    {":/KeyboardSimpleCaps",
     {"38+S, 56+S, 54+S, 40+S, 26+S, 41+S, 42+S, 43+S, 31+S, 44+S, 45+S, 46+S, 58+S, 60, 22/58",
      "57+S, 32+S, 33+S, 24+S, 27+S, 39+S, 28+S, 30+S, 55+S, 25+S, 53+S, 29+S, 52+S, 59, 36/58",
      "19, 10, 11, 12, 13, 14, 15, 16, 17, 18, 65/112, 62/58"}},
    {":/KeyboardClassic101",
     {kClassicRow1, kClassicRow2, kClassicRow3,
      "50/52, 52, 53, 54, 55, 56, 57, 58, 59, 60, 49, 61, 62/52, gap 10, gap 30, 111/30, gap 28", kClassicRow5}},
    // The key after the left Shift is key code 94.
    {":/KeyboardClassic102",
     {kClassicRow1, kClassicRow2, kClassicRow3,
      "50/52, 94/52, 52, 53, 54, 55, 56, 57, 58, 59, 60, 49, 61, 62/52, gap 10, gap 30, 111/30, gap 28",
      kClassicRow5}},
    {":/KeyboardNumpad",
     {"16, 17, 18, 21+S, 18+S, 19+S, 16+S, 51+S, 22/48", "13, 14, 15, 20, 34, 35, 14+S, 10+S, 23/48",
      "10, 11, 12, 17+S, 34+S, 35+S, 59+S, 15+S, 36/48", "19, 60, 21, 61, 59+S, 60+S, 59, 13+S, 65/48"}},
};

// The row in the notation of DescribeLevel: "K<code>/<width>[+S][f7]" and "_<width>".
std::string ExpectedLevel(const char* row)
{
    std::string level = "L28{";
    std::stringstream items(row);
    std::string item;
    bool first = true;
    while (std::getline(items, item, ',')) {
        item.erase(0, item.find_first_not_of(' '));
        level += first ? "" : " ";
        first = false;
        if (item.rfind("gap ", 0) == 0) {
            level += "_" + item.substr(4);
            continue;
        }
        const bool shift = item.size() > 2 && item.compare(item.size() - 2, 2, "+S") == 0;
        if (shift)
            item.resize(item.size() - 2);
        const bool small = item.size() > 2 && item.compare(item.size() - 2, 2, "f7") == 0;
        if (small)
            item.resize(item.size() - 2);
        const size_t slash = item.find('/');
        const std::string width = slash == std::string::npos ? "28" : item.substr(slash + 1);
        level += "K" + item.substr(0, slash) + "/" + width + (shift ? "+S" : "") + (small ? "f7" : "");
    }
    return level + "}";
}

std::unique_ptr<CLayoutModel> ReadShipped(const char* resource)
{
    InitKeyboardResources();
    const std::string path = kbtest::NewSandboxFile("shipped");
    EXPECT_TRUE(QFile::copy(QString::fromLatin1(resource), QString::fromStdString(path))) << resource;
    return kbtest::ReadLayoutFile(path);
}

class ShippedLayouts : public ::testing::TestWithParam<ShippedLayout> {};

TEST_P(ShippedLayouts, ReadToTheirRows)
{
    const auto layout = ReadShipped(GetParam().resource);
    ASSERT_NE(layout, nullptr);
    std::string expected =
        "name= edit=1 opacity=255 version=1.3 C(V close=1/22 min=1/22 coll=0/0 rect=0,0,0,0) P(row 0,0 main)[";
    for (size_t i = 0; i < GetParam().rows.size(); ++i)
        expected += (i ? " " : "") + ExpectedLevel(GetParam().rows[i]);
    EXPECT_EQ(kbtest::DescribeLayout(layout.get()), expected + "]");
}

TEST_P(ShippedLayouts, WriteBackAndReadAgainIdentically)
{
    const auto layout = ReadShipped(GetParam().resource);
    ASSERT_NE(layout, nullptr);
    const std::string written = kbtest::SerializedBytes(*layout);
    const auto reread = kbtest::ReadLayoutText(written);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(kbtest::SerializedBytes(*reread), written);
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedLayouts, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<ShippedLayout>& info) {
                             return std::string(info.param.resource + 2);
                         });

TEST(ShippedPictures, EveryNumberedPictureIsAPng)
{
    InitKeyboardResources();
    const int numbers[] = {9,   22,  23,  36,  37,  50,  62,  64,  65,  66,  105, 108, 109, 110, 111,
                           112, 113, 114, 115, 116, 117, 118, 119, 133, 134, 135, 200, 512, 2108};
    for (int number : numbers) {
        QFile picture(QStringLiteral(":") + QString::number(number));
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << number;
        EXPECT_EQ(picture.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8)) << number;
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral(":1")));
}

}  // namespace
