#include "DrawingTestSupport.h"
#include "GoldenImage.h"

#include "SDHatchBrush.h"
#include "SDLinearGradientBrush.h"
#include "SDImage.h"
#include "SDSolidBrush.h"
#include "SDTextureBrush.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

TEST(HatchTable, StylesMapToTheirPattern)
{
    const struct {
        int style, compatible, index;
    } cases[] = {{0, 0, 0},    {4, 4, 4},    {5, 18, 12},  {6, 6, 5},   {7, 6, 5},  {15, 14, 9},
                 {16, 16, 10}, {17, 17, 11}, {18, 18, 12}, {52, 18, 12}, {53, 53, 13}, {54, 53, -1},
                 {60, 53, -1}, {-1, 53, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(SDHatchBrush::GetCompatibleStyle(c.style), c.compatible) << c.style;
        EXPECT_EQ(SDHatchBrush::GetCompatibleStyleIndex(c.style), c.index) << c.style;
    }
    const int picker[] = {0, 1, 2, 3, 4, 6, 8, 10, 12, 14, 16, 17, 18, 53};
    ASSERT_EQ(SDHatchBrush::GetSupportPatterns(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(SDHatchBrush::GetStyle(i), picker[i]) << i;
    EXPECT_EQ(SDHatchBrush::GetStyle(14), 53);
    EXPECT_EQ(SDHatchBrush::GetStyle(-1), 53);
}

TEST(Brushes, OnlySolidBrushesChangeColour)
{
    SDSolidBrush solid(Color(0xFF00FF00u));
    EXPECT_EQ(solid.GetBrushType(), eSDBrushTypeSolid);
    EXPECT_EQ(solid.SetColor(Color(0x80FF0000u)), S_OK);
    EXPECT_EQ(solid.GetRawBrush()->color(), QColor(255, 0, 0, 128));
    EXPECT_EQ(solid.TranslateTransform(1, 1), S_FALSE);
    EXPECT_EQ(solid.GetID(), -1);

    SDLinearGradientBrush gradient(RectF(0, 0, 10, 10), Color(0xFFFF0000u), Color(0xFF0000FFu),
                                   eSDLinearGradientModeHorizontal);
    const QBrush before = *gradient.GetRawBrush();
    EXPECT_EQ(gradient.SetColor(Color(0xFF00FF00u)), E_FAIL);
    EXPECT_EQ(*gradient.GetRawBrush(), before);
    EXPECT_EQ(gradient.GetBrushType(), eSDBrushTypeLinearGradient);

    SDHatchBrush hatch(3, Color(0xFF000000u), Color(0xFFFFFFFFu));
    EXPECT_EQ(hatch.SetColor(Color(0xFF00FF00u)), E_FAIL);
    EXPECT_EQ(hatch.GetRawBrush()->style(), Qt::BDiagPattern);
    EXPECT_EQ(hatch.GetBrushType(), eSDBrushTypeHatch);
}

TEST(Brushes, GradientModesPickTheirLine)
{
    const RectF r(10, 20, 100, 50);
    const struct {
        int mode;
        QPointF start, end;
    } cases[] = {{0, {10, 20}, {110, 20}}, {1, {10, 20}, {10, 70}}, {2, {10, 20}, {110, 70}},
                 {3, {110, 20}, {10, 70}}, {7, {10, 20}, {110, 70}}};
    for (const auto& c : cases) {
        SDLinearGradientBrush brush(r, Color(0xFFFF0000u), Color(0xFF0000FFu), eSDLinearGradientMode(c.mode));
        const auto* gradient = static_cast<const QLinearGradient*>(brush.GetRawBrush()->gradient());
        ASSERT_NE(gradient, nullptr);
        EXPECT_EQ(gradient->start(), c.start) << c.mode;
        EXPECT_EQ(gradient->finalStop(), c.end) << c.mode;
        EXPECT_EQ(gradient->spread(), QGradient::PadSpread);
    }
}

class BrushPictures : public DrawingTest {};

TEST_F(BrushPictures, HatchBrushOutsideTheTablePaintsNothing)
{
    QImage image = WhiteImage(20, 20);
    QPainter painter(&image);
    SDHatchBrush none(54, Color(0xFF000000u), Color(0xFFFF0000u));
    painter.fillRect(image.rect(), *none.GetRawBrush());
    painter.end();
    EXPECT_EQ(InkedPixels(image, image.rect()), 0);
}

TEST_F(BrushPictures, EveryHatchStyle)
{
    // Styles 0..54 in cells of 16 pixels, 11 a row; the back colour never shows.
    QImage image = WhiteImage(11 * 16, 5 * 16);
    QPainter painter(&image);
    for (int style = 0; style <= 54; ++style) {
        SDHatchBrush brush(style, Color(0xFF202080u), Color(0xFFFF0000u));
        painter.fillRect(QRect(style % 11 * 16 + 1, style / 11 * 16 + 1, 14, 14), *brush.GetRawBrush());
    }
    painter.end();
    EXPECT_TRUE(zbtest::MatchesGolden(image, "hatch-styles"));
}

TEST_F(BrushPictures, Gradients)
{
    QImage image = WhiteImage(4 * 40 + 40, 32);
    QPainter painter(&image);
    for (int mode = 0; mode < 4; ++mode) {
        const RectF r(mode * 40 + 2, 2, 36, 28);
        SDLinearGradientBrush brush(r, Color(0xFFFF0000u), Color(0x400000FFu), eSDLinearGradientMode(mode));
        painter.fillRect(QRectF(r.X, r.Y, r.Width, r.Height), *brush.GetRawBrush());
    }
    SDLinearGradientBrush points(PointF(170, 2), PointF(190, 30), Color(0xFF00A000u), Color(0xFFFFFF00u));
    painter.fillRect(QRectF(162, 2, 36, 28), *points.GetRawBrush());
    painter.end();
    // Gradients are interpolated: a step of one in a channel is not a difference.
    EXPECT_TRUE(zbtest::MatchesGolden(image, "gradients", {1, 0}));
}

TEST_F(BrushPictures, TexturesAreMirroredOnceAndTiled)
{
    QImage tile(2, 1, QImage::Format_ARGB32);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    tile.setPixel(1, 0, qRgb(0, 0, 255));
    SDImagePtr image(new SDImage(QPixmap::fromImage(tile)));
    const struct {
        int wrap;
        QRgb first;
    } cases[] = {{0, qRgb(255, 0, 0)}, {1, qRgb(0, 0, 255)}, {2, qRgb(255, 0, 0)}, {3, qRgb(0, 0, 255)},
                 {4, qRgb(255, 0, 0)}};
    for (const auto& c : cases) {
        SDTextureBrush brush(image, eSDWrapMode(c.wrap));
        EXPECT_EQ(brush.GetBrushType(), eSDBrushTypeTexture);
        EXPECT_EQ(brush.TranslateTransform(3, 3), S_OK);
        EXPECT_EQ(brush.ResetTransform(), E_NOTIMPL);
        QImage target = WhiteImage(6, 1);
        QPainter painter(&target);
        painter.fillRect(target.rect(), *brush.GetRawBrush());
        painter.end();
        EXPECT_EQ(target.pixel(0, 0), c.first) << c.wrap;
        EXPECT_EQ(target.pixel(2, 0), c.first) << c.wrap;  // the tiles repeat unmirrored
        EXPECT_EQ(target.pixel(4, 0), c.first) << c.wrap;
    }
    SDTextureBrush empty(NULL_SDImagePtr, eSDWrapModeTile);
    EXPECT_EQ(empty.GetRawBrush()->style(), Qt::NoBrush);
    SDTextureBrush blank(SDImagePtr(new SDImage), eSDWrapModeTile);
    EXPECT_EQ(blank.GetRawBrush()->style(), Qt::NoBrush);
}
