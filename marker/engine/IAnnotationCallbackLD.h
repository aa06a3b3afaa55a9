#pragma once
// Told by the page layers about ink they add to the page and about eraser strokes. The marker sets
// none; the layers only store it, pass it down the chain and call it when one is set.
#include "CAtlArray.h"
#include "SDTypes.h"
#include "WinGeometry.h"

class IAnnotation4Base;

class IAnnotationCallbackLD {
public:
    virtual ~IAnnotationCallbackLD() = default;
    // An annotation entered the page: its redraw rectangle, the annotation (not kept beyond the
    // call), whether it came as annotation text rather than from a pen stroke, and its object id.
    virtual void OnAnnotationAdded(const tagRECT& redrawRect, IAnnotation4Base* annotation, bool inserted,
                                   unsigned long id) = 0;
    // An eraser stroke ended: its path, the eraser's radius, whether a tap erased a closed loop,
    // and flags (0).
    virtual void OnErasePath(const CAtlArray<PointF>& path, int radius, bool erasedLoop, unsigned long flags) = 0;
};
