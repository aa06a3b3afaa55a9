#pragma once
// The translucent highlighter stroke: its width does not follow resizing.
#include "CAnnotationInkbased.h"

class CoAnnotationHilighter : public CAnnotationInkbased {
public:
    explicit CoAnnotationHilighter(ITempFileManager* manager);

    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_HILIGHTER; }
    void IntermediateDraw(const SDGraphicsContextPtr& ctx, float scale) override;
    IAnnotation4Base* CreateMatchingSegment(CAtlArray<PointF>& points, bool keepStart, bool keepEnd) override;
};
