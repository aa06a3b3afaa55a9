#pragma once
// The outline of a rectangle with rounded corners (the bottom ones optionally square), kept one
// unit inside the rectangle it is made from, that draws or fills itself through a context.

#include "SDGraphicsPath.h"
#include "SDHandles.h"

class SDRoundRect : public SDGraphicsPath {
public:
    // Builds the fill outline.
    SDRoundRect(const RectF& rect, int radius, bool roundBottom);
    ~SDRoundRect() override;

    void CreatePath();
    // The same walk with the corner arcs one unit further in.
    void CreateFramePath();
    // Draws the current outline; the flag is not looked at.
    void FrameIt(const SDGraphicsContextPtr& context, const SDPenPtr& pen, bool flag);
    void FillIt(const SDGraphicsContextPtr& context, const SDBrushPtr& brush);
    // The frame brush as a ring about 2 units wide around the inner brush.
    void FillAndFrameIt(const SDGraphicsContextPtr& context, const SDBrushPtr& frame, const SDBrushPtr& inner);

    const RectF& GetRect() const { return m_rect; }

private:
    void Walk(int inset, float rightSweep);

    int m_radius;
    int m_bottomRadius;
    bool m_roundBottom;
    RectF m_rect;
};
