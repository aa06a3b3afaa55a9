// X images of each depth turned into QImages, each row read within its own stride.
#include <gtest/gtest.h>

#include <QImage>

#include "ScreenGrab.h"
#include "XImageTestSupport.h"

namespace {

TEST(XImageConversion, SixteenBitPixelsSpreadOverEightBitChannelsWithZeroLowBits)
{
    const struct {
        uint16_t pixel;
        QRgb expected;
    } cases[] = {
        {0xFFFF, qRgb(248, 252, 248)}, {0xF800, qRgb(248, 0, 0)}, {0x07E0, qRgb(0, 252, 0)},
        {0x001F, qRgb(0, 0, 248)},     {0x0821, qRgb(8, 4, 8)},   {0x0000, qRgb(0, 0, 0)},
    };
    // Three pixels a row and no padding: the rows are 6 bytes apart, not 8 as a QImage's would be.
    const int width = 3;
    HandMadeXImage x(width, static_cast<int>(std::size(cases)), 16, width * 2);
    ASSERT_TRUE(x.Ok());
    for (size_t row = 0; row < std::size(cases); ++row) {
        for (int column = 0; column < width; ++column) {
            x.Row(static_cast<int>(row))[2 * column] = cases[row].pixel & 0xFF;
            x.Row(static_cast<int>(row))[2 * column + 1] = cases[row].pixel >> 8;
        }
    }
    QImage result;
    Convert16bppTo32bpp(x.Image(), result);
    ASSERT_EQ(result.size(), QSize(width, static_cast<int>(std::size(cases))));
    EXPECT_EQ(result.format(), QImage::Format_RGB32);
    for (size_t row = 0; row < std::size(cases); ++row)
        for (int column = 0; column < width; ++column)
            EXPECT_EQ(result.pixel(column, static_cast<int>(row)), cases[row].expected) << std::hex << cases[row].pixel;
}

TEST(XImageConversion, TwentyFourAndThirtyTwoBitRowsBecomeRgbWithinTheirStride)
{
    const struct {
        const char* what;
        int bitsPerPixel;
        int bytesPerLine;  // for a width of 3
        int byteOrder;
    } cases[] = {
        {"24 bits, packed rows", 24, 9, LSBFirst},
        {"24 bits, padded rows", 24, 12, LSBFirst},
        {"24 bits, most significant byte first", 24, 9, MSBFirst},
        {"32 bits, packed rows", 32, 12, LSBFirst},
        {"32 bits, padded rows", 32, 20, LSBFirst},
    };
    const int width = 3;
    const int height = 4;
    const auto colour = [](int x, int y) { return qRgb(10 * x + 1, 20 * y + 2, 30 * x + 40 * y + 3); };
    for (const auto& c : cases) {
        HandMadeXImage x(width, height, c.bitsPerPixel, c.bytesPerLine, c.byteOrder);
        ASSERT_TRUE(x.Ok()) << c.what;
        const int bytes = c.bitsPerPixel / 8;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const QRgb value = colour(column, row) & 0xFFFFFF;
                uint8_t* at = x.Row(row) + bytes * column;
                for (int b = 0; b < 3; ++b)
                    at[c.byteOrder == LSBFirst ? b : 2 - b] = (value >> (8 * b)) & 0xFF;
            }
        }
        QImage result;
        ASSERT_TRUE(ConvertXImage(nullptr, 0, x.Image(), result)) << c.what;
        ASSERT_EQ(result.size(), QSize(width, height)) << c.what;
        EXPECT_EQ(result.format(), QImage::Format_RGB32) << c.what;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                EXPECT_EQ(reinterpret_cast<const QRgb*>(result.constScanLine(row))[column], colour(column, row))
                    << c.what << " at " << column << "," << row;
    }
}

TEST(XImageConversion, OtherDepthsLeaveTheResultAndNoImageGivesNull)
{
    HandMadeXImage x(4, 2, 1, 1);
    QImage result(2, 2, QImage::Format_RGB32);
    result.fill(Qt::red);
    EXPECT_FALSE(ConvertXImage(nullptr, 0, x.Image(), result));
    EXPECT_EQ(result.size(), QSize(2, 2));
    EXPECT_EQ(result.pixel(1, 1), qRgb(255, 0, 0));

    EXPECT_FALSE(ConvertXImage(nullptr, 0, nullptr, result));
    Convert16bppTo32bpp(nullptr, result);
    EXPECT_TRUE(result.isNull());
    result = QImage(2, 2, QImage::Format_RGB32);
    Set8bppColorTable(nullptr, 0, nullptr, result);
    EXPECT_TRUE(result.isNull());
}

}  // namespace
