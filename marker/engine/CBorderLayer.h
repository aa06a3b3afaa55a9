#pragma once
// The grey frame around an ink layer, with its shadow and the tab at the top right that leaves
// room for the on-screen buttons. Drawn over the layers below it while enabled. GUI thread only.
#include "CPageLayer.h"

class CBorderLayer : public CPageLayer {
public:
    // The ink layer window's rectangle in layer coordinates.
    explicit CBorderLayer(CRect layerRect);
    ~CBorderLayer() override;

    void SetUtilities(ILayeredDisplayUtilities* utilities) override;
    void EnableLayer(bool enable) override;
    LAYERTYPE GetLayerType() override;
    void RefreshBackingStore(const SDGraphicsContextPtr& context, CRect rect) override;

    // Paints the frame; nothing without a context.
    void AddBorderToContext(const SDGraphicsContextPtr& context);

private:
    CRect m_layerRect;
};
