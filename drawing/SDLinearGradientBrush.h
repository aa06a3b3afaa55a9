#pragma once

#include "SDBrush.h"

class SDLinearGradientBrush : public SDBrush {
public:
    // Along the rectangle: 0 left to right, 1 top to bottom, 3 top-right to bottom-left, 2 and
    // any other mode top-left to bottom-right. Padded beyond the ends.
    SDLinearGradientBrush(const RectF& rect, const Color& first, const Color& second, eSDLinearGradientMode mode);
    SDLinearGradientBrush(const PointF& start, const PointF& end, const Color& first, const Color& second);
    explicit SDLinearGradientBrush(const QBrush& brush);

    HRESULT SetColor(const Color&) override { return E_FAIL; }
    HRESULT TranslateTransform(float, float) override { return S_FALSE; }
    int GetBrushType() const override { return eSDBrushTypeLinearGradient; }
    // Blends are not kept: the gradient stays linear between its two colours.
    virtual HRESULT SetBlend(const float* factors, const float* positions, int count);
};
