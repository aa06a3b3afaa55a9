#pragma once
// Handle geometry of a selection rectangle, and the pulsing frame drawn around linked and chosen
// annotations.
#include "SDHandles.h"
#include "SDTypes.h"
#include "WinDefs.h"

// The point that stands for a button that is not shown.
extern const PointF NO_BUTTON_LOCATION;

// Four corners: top-left, top-right, bottom-left, bottom-right.
class CFloatBox {
public:
    void RotateAroundArbitraryCenter(float degrees, PointF centre);
    PointF points[4];
};

class CAnnotationDrawingHelper {
public:
    // The frame of the moment GetTickCount() - startTick: swells and shrinks twice in 2.5 s.
    static HRESULT DrawAnimation(const SDGraphicsContextPtr& ctx, Color colour, float scale,
                                 unsigned long startTick, RectF r);
    // The rectangle DrawAnimation fills after `elapsed` milliseconds.
    static RectF AnimatedRect(unsigned long elapsed, RectF r);
    // Fills the rectangle with a vertical gradient from top to bottom (ARGB words).
    static void FillVerticalGradient(const SDGraphicsContextPtr& ctx, const RectF& r, uint32_t top, uint32_t bottom);
    // Grows (shrinks) the rectangle by 3.5 screen pixels on every side.
    static void AdjustSelectionRectToResizeHandleRect(RectF& r, float scale);
    static void AdjustResizeHandleRectToSelectionRect(RectF& r, float scale);
    // The resize handle at the grown rectangle's bottom-right corner, the selection rectangle,
    // and the rotate handle 16 pixels above the middle of its top edge.
    static void MakeResizeHandles(const RectF& selection, float scale, PointF& resize, RectF& out,
                                  PointF& rotate);
    // The base's decorations with the annotation's state given: a button at p (none at the
    // no-button location), and the selection frame, handles and buttons of the selection
    // rectangle. A button location of NO_BUTTON_LOCATION is not drawn; `rotatable` already
    // includes the lock and type rules, `resizable` the lock rule.
    static void DrawButton(const SDGraphicsContextPtr& ctx, float scale, PointF p, bool move,
                           long lockFlags, bool cloner);
    static HRESULT DrawAnnotationSelectionStuff(const SDGraphicsContextPtr& ctx, float scale,
                                                unsigned long flags, bool active,
                                                const RectF& selection, long lockFlags,
                                                bool cloner, bool information, bool resizable,
                                                bool rotatable, PointF contextButton,
                                                PointF moveButton);
    static PointF GetRectFCenter(const RectF& r)
    {
        return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
    }
};
