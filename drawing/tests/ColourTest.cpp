#include <gtest/gtest.h>

#include "SDHSL.h"

TEST(Colour, RgbToHsl)
{
    const struct {
        uint8_t r, g, b;
        double hue, saturation, lightness;
    } cases[] = {
        {128, 128, 128, 0, 0, 128 / 255.0}, {255, 0, 0, 0, 1, 0.5}, {0, 0, 255, 2 / 3.0, 1, 0.5},
        {0, 255, 0, 1 / 3.0, 1, 0.5},       {255, 0, 255, 5 / 6.0, 1, 0.5}, {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SDHSL hsl;
        RGBtoHSL(c.r, c.g, c.b, hsl);
        EXPECT_NEAR(hsl.hue, c.hue, 1e-9) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_NEAR(hsl.saturation, c.saturation, 1e-9);
        EXPECT_NEAR(hsl.lightness, c.lightness, 1e-9);
    }
}

TEST(Colour, HslToRgbTruncates)
{
    const struct {
        double h, s, l;
        uint8_t r, g, b;
    } cases[] = {
        {0, 0, 1, 255, 255, 255}, {0, 0, 0.5, 127, 127, 127}, {0, 1, 0.5, 255, 0, 0},
        {2 / 3.0, 1, 0.5, 0, 0, 255}, {0.5, 1, 0.25, 0, 127, 127},
    };
    for (const auto& c : cases) {
        uint8_t r, g, b;
        HSLtoRGB(c.h, c.s, c.l, r, g, b);
        EXPECT_EQ(r, c.r) << c.h << "," << c.s << "," << c.l;
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
}

TEST(Colour, RoundTripDropsAlphaAndMayLoseOne)
{
    EXPECT_EQ(SDHSL(Color(0xFFFF0000u)).GetColor().GetValue(), 0x00FF0000u);
    SDHSL hsl;
    hsl = Color(0xFF336699u);
    const uint32_t back = hsl.GetColor().GetValue();
    EXPECT_EQ(back >> 24, 0u);
    EXPECT_NEAR(int(back >> 16 & 0xFF), 0x33, 1);
    EXPECT_NEAR(int(back >> 8 & 0xFF), 0x66, 1);
    EXPECT_NEAR(int(back & 0xFF), 0x99, 1);
}
