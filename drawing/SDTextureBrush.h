#pragma once

#include "SDBrush.h"
#include "SDHandles.h"

class SDTextureBrush : public SDBrush {
public:
    // Tiles the picture, mirrored once left to right (wrap 1), top to bottom (2) or both (3); the
    // tiles do not alternate. An empty picture gives a brush that paints nothing.
    SDTextureBrush(const SDImagePtr& image, eSDWrapMode wrap);
    explicit SDTextureBrush(const QBrush& brush);

    HRESULT SetColor(const Color&) override { return E_FAIL; }
    HRESULT TranslateTransform(float, float) override { return S_OK; }
    int GetBrushType() const override { return eSDBrushTypeTexture; }
    virtual HRESULT ResetTransform() { return E_NOTIMPL; }
};
