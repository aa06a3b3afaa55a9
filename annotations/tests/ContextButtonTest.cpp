#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "DrawContextButton.h"
#include "GoldenImage.h"
#include "SDGraphicsContext.h"

namespace context_button_test {

// The button drawn without anti-aliasing on a transparent picture.
QImage Button(Color colour, PointF at, int size, bool arrow, int side = 40)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
        ctx->SetSmoothingMode(eSDSmoothingModeNone);
        DrawContextButton(ctx, colour, at, size, arrow);
    }
    return image;
}

QRgb Opaque(int r, int g, int b) { return qRgba(r, g, b, 255); }

TEST(ContextButton, EdgesTakeTheShadesOfTheBaseColour)
{
    const struct {
        uint32_t base;
        QRgb dark, half, third;
    } cases[] = {
            {0xFF808080u, Opaque(76, 76, 76), Opaque(64, 64, 64), Opaque(42, 42, 42)},
            // A see-through base still gives opaque shades.
            {0x80C86432u, Opaque(120, 60, 30), Opaque(100, 50, 25), Opaque(66, 33, 16)},
            {0xFF000000u, Opaque(0, 0, 0), Opaque(0, 0, 0), Opaque(0, 0, 0)},
    };
    for (const auto& c : cases) {
        const QImage image = Button(Color(c.base), PointF(10, 20), 16, false);
        SCOPED_TRACE(testing::Message() << std::hex << c.base);
        EXPECT_EQ(c.dark, image.pixel(10, 28)) << "outer left";
        EXPECT_EQ(c.dark, image.pixel(18, 20)) << "outer top";
        EXPECT_EQ(Opaque(255, 255, 255), image.pixel(11, 28)) << "inner left";
        EXPECT_EQ(Opaque(255, 255, 255), image.pixel(18, 21)) << "inner top";
        EXPECT_EQ(c.half, image.pixel(25, 28)) << "inner right";
        EXPECT_EQ(c.half, image.pixel(18, 35)) << "inner bottom";
        EXPECT_EQ(c.third, image.pixel(26, 28)) << "outer right";
        EXPECT_EQ(c.third, image.pixel(18, 36)) << "outer bottom";
    }
}

TEST(ContextButton, CoversSizePlusOneAndLeavesTheCornersUnpainted)
{
    const QImage image = Button(Color(0xFFC0C0C0u), PointF(10, 20), 16, false);
    for (const QPoint corner : {QPoint(10, 20), QPoint(26, 20), QPoint(10, 36), QPoint(26, 36)})
        EXPECT_EQ(0, qAlpha(image.pixel(corner))) << corner.x() << "," << corner.y();
    for (const QPoint outside : {QPoint(9, 28), QPoint(27, 28), QPoint(18, 19), QPoint(18, 37)})
        EXPECT_EQ(0, qAlpha(image.pixel(outside))) << outside.x() << "," << outside.y();
}

TEST(ContextButton, FaceRunsFromTheBaseColourDownToTheDarkShade)
{
    // The gradient's top keeps the base alpha; its bottom is the opaque dark shade.
    const QImage image = Button(Color(0x80C86432u), PointF(10, 20), 16, false);
    const QRgb top = image.pixel(18, 22), bottom = image.pixel(18, 34);
    EXPECT_LT(qAlpha(top), 170);
    EXPECT_GT(qAlpha(bottom), 230);
    EXPECT_NEAR(120, qRed(bottom), 12);
    EXPECT_NEAR(60, qGreen(bottom), 8);
}

// The box of the black pixels inside the button.
QRect BlackBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == Opaque(0, 0, 0))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(ContextButton, ArrowPointsDownFromTheHalfSizeCentre)
{
    const struct {
        PointF at;
        int size;
        int centreX, centreY;  // x + size / 2 truncated
    } cases[] = {{PointF(10, 20), 16, 18, 28}, {PointF(0, 0), 15, 7, 7}, {PointF(3, 4), 20, 13, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_TRUE(BlackBox(Button(Color(0xFFC0C0C0u), c.at, c.size, false)).isNull());
        const QImage image = Button(Color(0xFFC0C0C0u), c.at, c.size, true);
        const QRect box = BlackBox(image);
        // The triangle (cx, cy + 3), (cx + 4, cy - 2), (cx - 4, cy - 2).
        EXPECT_NEAR(c.centreX - 4, box.left(), 1);
        EXPECT_NEAR(c.centreX + 4, box.right() + 1, 1);
        EXPECT_NEAR(c.centreY - 2, box.top(), 1);
        EXPECT_NEAR(c.centreY + 3, box.bottom() + 1, 1);
        // Wide at the top, a point at the bottom.
        auto rowWidth = [&](int y) {
            int n = 0;
            for (int x = box.left(); x <= box.right(); ++x)
                n += image.pixel(x, y) == Opaque(0, 0, 0);
            return n;
        };
        EXPECT_GT(rowWidth(box.top()), rowWidth(box.bottom()));
    }
}

TEST(ContextButton, LooksAsItAlwaysDid)
{
    const struct {
        bool arrow;
        const char* golden;
    } cases[] = {{false, "context-button-16"}, {true, "context-button-16-arrow"}};
    for (const auto& c : cases) {
        QImage image(24, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
            DrawContextButton(ctx, Color(0xFFD4D0C8u), PointF(3, 3), 16, c.arrow);
        }
        EXPECT_TRUE(zbtest::MatchesGolden(image, c.golden, {24, 0.02})) << c.golden;
    }
}

}  // namespace context_button_test
