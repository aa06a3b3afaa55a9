#pragma once
// A closed outline that may be filled: an ellipse, a path of closed polygons, or half an ellipse.
// Polygons keep their own coordinates and are mapped into the box whenever they are used.
#include <memory>
#include <vector>

#include "CAnnotationLinebased.h"
#include "CPointBounds.h"
#include "SDBrushConfigure.h"

// A closed outline and the inner outline computed for drawing.
struct CMyPolygon {
    CAtlArray<PointF> points;
    CAtlArray<PointF> inner;
    // Drops a point equal to the one before it, and a last point equal to the first.
    void RemoveDuplicates();
};

// The colour value of no fill or no line.
constexpr uint32_t NO_COLOUR = 0xFFFFFFFFu;

class CoAnnotationShape : public CAnnotationLinebased {
public:
    enum Kind { KIND_ELLIPSE = 0, KIND_PATH = 1, KIND_ARC = 2 };

    explicit CoAnnotationShape(ITempFileManager* manager);
    ~CoAnnotationShape() override;

    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    // The box a reader rebuilds from the figure as WriteFigure writes it.
    RectF GetWrittenRawRect() const override;
    tagRECT get_RedrawRect(bool selection, float scale) override;
    RectF get_RedrawRectF() override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    HRESULT GetAnnotationAsVectorList(bool transform, CAtlArray<tagPenPointF>& list, bool native) override;
    HRESULT OnCreateButtonDown(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                               float pressure) override;
    HRESULT OnCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                              float pressure, tagRECT* invalid) override;
    HRESULT OnCreateButtonUp(const SDGraphicsContextPtr& ctx, float x, float y, float pressure) override;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_SHAPE; }
    HITTEST ATSelectAnnotationIfHit(PointF point) override;
    HITTEST HitTestBody(PointF point, float scale, unsigned long flags) override;
    void AdjustSelectionRectToBoundingRect(RectF& rect, float scale) override;
    void AdjustBoundingRectToSelectionRect(RectF& rect, float scale) override;

    // Sets the end point from (x, y), squared when the last move was constrained.
    void CreateSecondPointBasedOnContraint(float x, float y);
    static void CheckAndSetClockwisePolygonPoints(CAtlArray<PointF>& points);
    // Appends the closed polygons of path data; E_INVALIDARG when it gives none.
    HRESULT ParsePolyPolygon(const char* text);

    unsigned long GetLegacyFillCOLORREF() const;
    Color GetLegacyFillColor() const;
    void SetLegacyFillColor(unsigned long colour);
    bool IsFilled() const;
    PointF GetPoint(unsigned polygon, unsigned index, bool transform, bool native) const;
    PointF GetUnrotatedPolygonPoint(unsigned polygon, unsigned index) const;
    // The polygon's mapped outline moved inward by half the stroke width.
    void CalculateInnerPolygon(unsigned index, CAtlArray<PointF>& out) const;
    void PrepareBrush();

    int GetKind() const { return m_kind; }
    unsigned GetPolygonCount() const { return unsigned(m_polygons.size()); }
    const CMyPolygon& GetPolygon(unsigned index) const { return *m_polygons.at(index); }
    const SDBrushConfigure& GetFill() const { return m_fill; }
    float GetStartAngle() const { return m_startAngle; }
    float GetSweepAngle() const { return m_sweepAngle; }
    bool IsHatched() const { return m_hatched; }
    bool IsPicked() const { return m_picked; }

private:
    void ReadFill(TiXmlElement* e);
    HRESULT ReadFigure(TiXmlElement* e);
    void WriteFigure(IZENTAXMLWriter* w);
    void WriteFill(IZENTAXMLWriter* w);
    void MappedPoints(unsigned polygon, CAtlArray<PointF>& out) const;
    HITTEST HitTestPath(PointF q, float scale, unsigned long flags);
    HITTEST HitTestEllipse(PointF q, float scale, unsigned long flags);
    void DrawPath(const SDGraphicsContextPtr& ctx, SDBrush* brush, const SDBrush* background, const SDPen& pen);
    void DrawEllipse(const SDGraphicsContextPtr& ctx, SDBrush* brush, const SDBrush* background, const SDPen& pen);
    void DrawArc(const SDGraphicsContextPtr& ctx, const SDPen& pen);
    bool HasPatternFill() const;

    PointF m_startPoint{0, 0};
    PointF m_endPoint{0, 0};
    bool m_constrained = false;
    bool m_pictureFillRegion = false;
    int m_kind = KIND_PATH;
    std::vector<std::unique_ptr<CMyPolygon>> m_polygons;
    CPointBounds m_nativeBounds;
    float m_startAngle = 0;
    float m_sweepAngle = 0;
    bool m_hatched = false;
    bool m_picked = false;
    bool m_storeHatchedOnSave = false;
    SDBrushConfigure m_fill;
};
