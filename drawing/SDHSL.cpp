#include "SDHSL.h"

#include <algorithm>

SDHSL::SDHSL(const Color& color)
{
    ColortoHSL(color, *this);
}

SDHSL& SDHSL::operator=(const Color& color)
{
    ColortoHSL(color, *this);
    return *this;
}

Color SDHSL::GetColor() const
{
    Color color;
    HSLtoColor(*this, color);
    return color;
}

void RGBtoHSL(uint8_t r, uint8_t g, uint8_t b, double& hue, double& saturation, double& lightness)
{
    const double red = r / 255.0, green = g / 255.0, blue = b / 255.0;
    const double high = std::max({red, green, blue}), low = std::min({red, green, blue});
    lightness = (high + low) * 0.5;
    if (high == low) {
        hue = saturation = 0;
        return;
    }
    const double d = high - low;
    saturation = lightness < 0.5 ? d / (high + low) : d / (2 - high - low);
    if (red == high)
        hue = (green - blue) / d;
    else if (green == high)
        hue = (blue - red) / d + 2;
    else
        hue = (red - green) / d + 4;
    hue /= 6;
    if (hue < 0)
        hue += 1;
}

void RGBtoHSL(uint8_t red, uint8_t green, uint8_t blue, SDHSL& hsl)
{
    RGBtoHSL(red, green, blue, hsl.hue, hsl.saturation, hsl.lightness);
}

void ColortoHSL(const Color& color, SDHSL& hsl)
{
    RGBtoHSL(color.GetR(), color.GetG(), color.GetB(), hsl);
}

double HuetoColorValue(double m1, double m2, double h)
{
    if (h < 0)
        h += 1;
    if (h > 1)
        h -= 1;
    if (6 * h < 1)
        return m1 + (m2 - m1) * 6 * h;
    if (2 * h < 1)
        return m2;
    if (3 * h < 2)
        return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
    return m1;
}

void HSLtoRGB(double h, double s, double l, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    double r = l, g = l, b = l;
    if (s != 0) {
        const double m2 = l <= 0.5 ? l * (1 + s) : (l + s) - s * l;
        const double m1 = 2 * l - m2;
        r = HuetoColorValue(m1, m2, h + 1.0 / 3);
        g = HuetoColorValue(m1, m2, h);
        b = HuetoColorValue(m1, m2, h - 1.0 / 3);
    }
    red = uint8_t(r * 255);
    green = uint8_t(g * 255);
    blue = uint8_t(b * 255);
}

void HSLtoRGB(const SDHSL& hsl, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    HSLtoRGB(hsl.hue, hsl.saturation, hsl.lightness, red, green, blue);
}

void HSLtoColor(double h, double s, double l, Color& color)
{
    uint8_t r, g, b;
    HSLtoRGB(h, s, l, r, g, b);
    color.SetValue(uint32_t(r) << 16 | uint32_t(g) << 8 | b);
}

void HSLtoColor(const SDHSL& hsl, Color& color)
{
    HSLtoColor(hsl.hue, hsl.saturation, hsl.lightness, color);
}
