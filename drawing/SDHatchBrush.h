#pragma once
// Hatch brushes: the classic style numbers 0-53 drawn with Qt's 14 patterns (many numbers share
// one), in the fore colour; the gaps stay unpainted.

#include "SDBrush.h"

class SDHatchBrush : public SDBrush {
public:
    SDHatchBrush(eSDHatchStyle style, const Color& fore, const Color& back);
    explicit SDHatchBrush(const QBrush& brush);

    HRESULT SetColor(const Color&) override { return E_FAIL; }
    HRESULT TranslateTransform(float, float) override { return S_FALSE; }
    int GetBrushType() const override { return eSDBrushTypeHatch; }

    // The patterns a hatch can draw: 14.
    static int GetSupportPatterns();
    // The style number that stands for the style's pattern.
    static eSDHatchStyle GetCompatibleStyle(eSDHatchStyle style);
    // The pattern's place in the picker, 0..13; -1 for a style without a pattern.
    static int GetCompatibleStyleIndex(eSDHatchStyle style);
    // The style of a picker place; 53 (solid) outside 0..13.
    static eSDHatchStyle GetStyle(int index);
};
