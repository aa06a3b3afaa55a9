#pragma once
// The pulsing frame drawn around linked and chosen annotations.
#include "SDHandles.h"
#include "SDTypes.h"
#include "WinDefs.h"

class CAnnotationDrawingHelper {
public:
    // The frame of the moment GetTickCount() - startTick: swells and shrinks twice in 2.5 s.
    static HRESULT DrawAnimation(const SDGraphicsContextPtr& ctx, Color colour, float scale,
                                 unsigned long startTick, RectF r);
    // The rectangle DrawAnimation fills after `elapsed` milliseconds.
    static RectF AnimatedRect(unsigned long elapsed, RectF r);
    static PointF GetRectFCenter(const RectF& r)
    {
        return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
    }
};
