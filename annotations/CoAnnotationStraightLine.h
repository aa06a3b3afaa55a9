#pragma once
// One straight segment between two ends, with optional end markers. A line keeps no rotation:
// rotating it moves its ends; its box is the box of the ends, and the direction class says which
// corner of the box each end sits in.
#include "CAnnotationLinebased.h"

class CoAnnotationStraightLine : public CAnnotationLinebased {
public:
    explicit CoAnnotationStraightLine(ITempFileManager* manager);
    ~CoAnnotationStraightLine() override;

    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    // The box of the ends as the element writes them.
    RectF GetWrittenRawRect() const override;
    tagRECT get_RedrawRect(bool selection, float scale) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    HRESULT GetAnnotationAsVectorList(bool transform, CAtlArray<tagPenPointF>& list, bool native) override;
    HRESULT OnCreateButtonDown(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                               float pressure) override;
    HRESULT OnCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                              float pressure, tagRECT* invalid) override;
    HRESULT OnCreateButtonUp(const SDGraphicsContextPtr& ctx, float x, float y, float pressure) override;
    HRESULT DrawAnnotationSelectionStuff(const SDGraphicsContextPtr& ctx, float scale, unsigned long flags,
                                         bool active) override;
    HRESULT DrawAnnotationHighlight(const SDGraphicsContextPtr& ctx, float scale) override;
    HRESULT PositionHandle(HITTEST handle, float scale, int x, int y, bool snap, float* out) override;
    HRESULT put_RawPosition(float left, float top, float right, float bottom) override;
    using CAnnotationBase::put_RawPosition;
    HRESULT OffsetBoundingRect(float dx, float dy) override;
    HRESULT put_Rotation(float degrees) override;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_STRAIGHTLINE; }
    HITTEST HitTestResizeHandles(PointF point, float scale, unsigned long flags) override;
    HITTEST HitTestShortcutButton(unsigned long flags, PointF point, float scale, CAtlString& out) override;
    HITTEST HitTestSoundButton(unsigned long flags, PointF point, float scale, CAtlString& out) override;
    HITTEST HitTestBody(PointF point, float scale, unsigned long flags) override;
    void AdjustSelectionRectToBoundingRect(RectF& rect, float scale) override;
    PointF GetContextButtonLocation(float scale) override;
    RectF GetLinkLocation(float scale) override;
    RectF GetSoundLocation(float scale) override;
    void AdjustBoundingRectToSelectionRect(RectF& rect, float scale) override;

    // The point to use for (x, y) on a line from the anchor: snapped to right angles when close,
    // to multiples of 45 degrees with snap45.
    static PointF FindNearestAngleAndReturnPoint(bool snap45, PointF anchor, float x, float y);
    // The direction class (1 to 4) of the segment from start to end.
    static int CalculateStraightLineEndProperty(PointF start, PointF end);
    PointF GetPoint(bool start, bool transform) const;
    void CreateEndPointBasedOnContraint(float x, float y);
    void RegenerateBoundingRect();
    float GetMarkerInflation() const;
    int GetDirection() const { return m_direction; }

private:
    bool IsLinkIconShown() const;
    bool IsSoundIconShown() const;
    void SetCaps(SDPen& pen) const;
    static bool InSquare(PointF p, PointF centre, float side);

    PointF m_startPoint{0, 0};
    PointF m_endPoint{0, 0};
    bool m_grabbedStart = false;
    bool m_snap45 = false;
    int m_direction = 1;
};
