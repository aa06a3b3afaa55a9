#pragma once
// What the layers change on a page: adding, removing and erasing annotations.
#include "AnnotationTypes.h"
#include "CRect.h"
#include "SDTypes.h"
#include "WinDefs.h"

class IAnnotation4Base;
class IPageParent;
class SDRegion;

class IPageController {
public:
    virtual ~IPageController() = default;
    // Does nothing; 0.
    virtual HRESULT AddToForeground(tagANNOTATION_ID id, unsigned int index) = 0;
    // Marks what lies under the shape as erased; the page list stays as it is until
    // CleanupEraserMess. The out rectangle (may be null) receives the whole redraw rectangle of a
    // broken-line stroke that was hit and is otherwise left alone. 0.
    virtual HRESULT DoEraseCircleInForegroundList(PointF centre, float radius, CRect* out) = 0;
    virtual HRESULT DoErasePolygonInForegroundList(PointF* corners, CRect* out) = 0;
    virtual HRESULT DoEraseRegionInForegroundList(SDRegion& region, CRect* out) = 0;
    // Replaces every erased annotation by what remains of it. The zoom is not used.
    virtual HRESULT CleanupEraserMess(float zoom) = 0;
    // Appends the annotation (null: only an id is used up) and answers its new object id.
    virtual tagANNOTATION_ID AddToMasterList(IAnnotation4Base* annotation) = 0;
    virtual void RemoveFromMasterList(unsigned long id) = 0;
    virtual void RequestRedraw(CRect rect) = 0;
    virtual void SetPageParent(IPageParent* parent) = 0;
};
