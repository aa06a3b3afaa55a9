#pragma once
// What the page layers reach of their layered display.
#include "CRect.h"

class IPageController;
class IPageModel;

class ILayeredDisplayUtilities {
public:
    virtual ~ILayeredDisplayUtilities() = default;
    virtual float GetRawZoom() = 0;
    virtual IPageController* GetPageController() = 0;
    virtual IPageModel* GetPageModel() = 0;
    // Repaints the rectangle (the whole page for none) through the page parent, or keeps it for
    // later while redraws are locked.
    virtual void RequestPageRedraw(CRect* rect, bool fast) = 0;
    // Sets the changed flag; a given rectangle widens the redraw rectangle.
    virtual void BitmapChanged(bool changed, CRect* rect) = 0;
    // Nested: only the unlock that ends the outermost lock repaints what was asked meanwhile.
    // Lock answers the new depth.
    virtual int LockPageRedraw() = 0;
    virtual void UnlockPageRedraw() = 0;
};
