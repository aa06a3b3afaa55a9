#pragma once
// The freehand pen stroke; an opaque stroke gets a translucent rim for smooth edges.
#include "CAnnotationInkbased.h"

class CoAnnotationPen : public CAnnotationInkbased {
public:
    explicit CoAnnotationPen(ITempFileManager* manager) : CAnnotationInkbased(manager) {}

    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_PEN; }
    void IntermediateDraw(const SDGraphicsContextPtr& ctx, float scale) override;
    IAnnotation4Base* CreateMatchingSegment(CAtlArray<PointF>& points, bool keepStart, bool keepEnd) override;
};
