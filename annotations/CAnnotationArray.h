#pragma once
// The ordered list of annotations the engine passes around; one reference per element.
#include "CAtlArray.h"
#include "CComPtr.h"
#include "CRect.h"
#include "SDTypes.h"

class IAnnotation4Base;

enum AnnotationsBoundsEnum : int {
    BOUNDS_REDRAW_WITH_BUTTONS = 0,
    BOUNDS_REDRAW = 1,
    BOUNDS_RAW = 2,
};

class CAnnotationArray : public CAtlArray<CComPtr<IAnnotation4Base>> {
public:
    CAnnotationArray();
    ~CAnnotationArray();

    CRect GetAnnotationBounds(IAnnotation4Base* a, AnnotationsBoundsEnum kind, float scale) const;
    CRect GetArrayBoundingRect(AnnotationsBoundsEnum kind, float scale) const;
    CRect GetArrayBoundingRect(float scale) const;
    CRect GetArrayBoundingRect() const { return GetArrayBoundingRect(1.0f); }
    CRect GetTightArrayBoundingRect() const;
    RectF GetTightArrayBoundingRectF() const;
};
