#pragma once
// A stroke drawn by a stack of inks; pen type 3 lays stamps at a fixed spacing.
#include "CAnnotationInkbased.h"

class CPenInk;

class CoAnnotationFancyPen : public CAnnotationInkbased {
public:
    explicit CoAnnotationFancyPen(ITempFileManager* manager);
    ~CoAnnotationFancyPen() override;

    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    HRESULT EraseCircle(tagPOINT centre, int radius, CRect* changed) override;
    HRESULT EraseRegion(SDRegion& region, CRect* changed) override;
    HRESULT ErasePolygon(const PointF* corners, CRect* changed) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    HRESULT InitializeAnnotationFromVectorList(CAtlArray<PointF>& points) override;
    HRESULT OnCreateButtonDown(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                               float scale) override;
    HRESULT OnCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                              float scale, tagRECT* dirty) override;
    HRESULT OnCreateButtonUp(const SDGraphicsContextPtr& ctx, float x, float y, float scale) override;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_FANCYPEN; }
    bool NeedsLegacySave(XSAVE mode) const override;
    void AdjustSelectionRectToBoundingRect(RectF& r, float scale) override;
    void IntermediateDraw(const SDGraphicsContextPtr& ctx, float scale) override;
    IAnnotation4Base* CreateMatchingSegment(CAtlArray<PointF>& points, bool keepStart, bool keepEnd) override;

    void InterpolateControlPoints(float x, float y, float scale);
    void RegenerateControlPoints(float scale);
    void CleanUpPoints();
    void UpdateCachedPen();
    HRESULT Reset();

    bool IsStampMode() const { return m_penType == 3; }
    unsigned GetInkCount() const { return m_inks.GetCount(); }
    CPenInk* GetInk(unsigned i) const { return m_inks[i]; }
    const tagPenPointF& PointAt(unsigned i) const { return m_points[i]; }

private:
    float Spacing() const;
    // Removes the points the test selects, cutting the stroke before each.
    template <class Inside>
    void EraseStamps(Inside inside, CRect* rect);

    CAtlArray<CPenInk*> m_inks;
    float m_cachedPenWidth = 0;
    int m_penType = 0;
    int m_imageSize = 0;
};

// The order number of the next ink written in export.
extern int iInkCounter_g;
