#pragma once
// Colours as hue, saturation and lightness, each 0..1 (hue 0 and 1 are both red). Alpha is not
// kept: colours made from HSL values have an alpha byte of 0.

#include "SDTypes.h"

class SDHSL {
public:
    SDHSL() = default;
    SDHSL(const Color& color);
    SDHSL& operator=(const Color& color);

    // (red << 16) | (green << 8) | blue, alpha byte 0.
    Color GetColor() const;

    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};

void RGBtoHSL(uint8_t red, uint8_t green, uint8_t blue, double& hue, double& saturation, double& lightness);
void RGBtoHSL(uint8_t red, uint8_t green, uint8_t blue, SDHSL& hsl);
void ColortoHSL(const Color& color, SDHSL& hsl);
// Each channel is its value times 255, truncated.
void HSLtoRGB(double hue, double saturation, double lightness, uint8_t& red, uint8_t& green, uint8_t& blue);
void HSLtoRGB(const SDHSL& hsl, uint8_t& red, uint8_t& green, uint8_t& blue);
void HSLtoColor(double hue, double saturation, double lightness, Color& color);
void HSLtoColor(const SDHSL& hsl, Color& color);
double HuetoColorValue(double m1, double m2, double hue);
