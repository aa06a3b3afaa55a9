#pragma once

#include "SDBrush.h"

class SDSolidBrush : public SDBrush {
public:
    // A solid pattern of the colour, alpha included.
    explicit SDSolidBrush(const Color& color);
    explicit SDSolidBrush(const QBrush& brush);

    HRESULT SetColor(const Color& color) override;
    HRESULT TranslateTransform(float, float) override { return S_FALSE; }
    int GetBrushType() const override { return eSDBrushTypeSolid; }
};
