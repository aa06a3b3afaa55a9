#pragma once
// The window that shows a page: asked by the page and its display to repaint.
#include "CRect.h"

class IPageParent {
public:
    virtual ~IPageParent() = default;
    // A rectangle of the layer changed.
    virtual void RedrawLayer(CRect rect) = 0;
    // Repaint the rectangle, or the whole page for none; fast: the page picture already shows the
    // change, so the layers need not be rendered again.
    virtual void OnPageCallbackRefreshScreen(CRect* rect, bool fast) = 0;
};
