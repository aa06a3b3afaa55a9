#pragma once
// The freehand pen stroke; an opaque stroke gets a translucent rim for smooth edges.
#include <memory>

#include "CAnnotationInkbased.h"

class CoAnnotationPen : public CAnnotationInkbased {
public:
    explicit CoAnnotationPen(ITempFileManager* manager);
    ~CoAnnotationPen() override;

    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_PEN; }
    void IntermediateDraw(const SDGraphicsContextPtr& ctx, float scale) override;
    IAnnotation4Base* CreateMatchingSegment(CAtlArray<PointF>& points, bool keepStart, bool keepEnd) override;

private:
    // The rim and stroke pens of capture, built once for their colour, alpha, width and scale.
    std::unique_ptr<SDPen> m_wide, m_narrow;
    float m_captureKey[4] = {-1, -1, -1, -1};
};
