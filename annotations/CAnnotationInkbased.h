#pragma once
// The base of freehand strokes: points in their own rectangle mapped onto the raw position,
// capture with optional smoothing and reduction, hit tests, erasing and the stroke attributes.
#include "CAnnotationLinebased.h"
#include "CMovingExpAverageFilter.h"

class SDPen;

class CAnnotationInkbased : public CAnnotationLinebased {
public:
    explicit CAnnotationInkbased(ITempFileManager* manager);
    ~CAnnotationInkbased() override;

    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT LoadFromISF(long* points, int count, long colour, float width, long transparency) override;
    tagRECT get_RedrawRect(bool withHandles, float scale) override;
    RectF get_RedrawRectF() override;
    HRESULT EraseCircle(tagPOINT centre, int radius, CRect* changed) override;
    HRESULT EraseRegion(SDRegion& region, CRect* changed) override;
    HRESULT ErasePolygon(const PointF* corners, CRect* changed) override;
    HRESULT GetAnnotationAsVectorList(bool transformed, CAtlArray<tagPenPointF>& points,
                                      bool virtualCoordinates) override;
    HRESULT InitializeAnnotationFromVectorList(CAtlArray<PointF>& points) override;
    HRESULT OnCreateButtonDown(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                               float scale) override;
    HRESULT OnCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                              float scale, tagRECT* dirty) override;
    HRESULT OnCreateButtonUp(const SDGraphicsContextPtr& ctx, float x, float y, float scale) override;
    HRESULT RestoreFromErasing(bool* restored, CAnnotationArray& pieces) override;
    HITTEST HitTestBody(PointF q, float scale, unsigned long flags) override;
    void AdjustSelectionRectToBoundingRect(RectF& r, float scale) override;
    void AdjustBoundingRectToSelectionRect(RectF& r, float scale) override;

    // Added by the ink classes, in slot order.
    virtual void IntermediateDraw(const SDGraphicsContextPtr&, float) {}
    virtual IAnnotation4Base* CreateMatchingSegment(CAtlArray<PointF>& points, bool keepStart,
                                                    bool keepEnd) = 0;

    int AddPoint(const SDGraphicsContextPtr& ctx, PointF p, bool, bool, float scale);
    bool InternalReallyAddPoint(PointF p);
    PointF GetPoint(unsigned index, bool transformed, bool virtualCoordinates) const;
    // The points in page coordinates as a document's "points" attribute writes them.
    CAtlStringA StrokePointsText() const;
    // The box of those points as a reader gets them back.
    RectF GetWrittenRawRect() const override;
    int GetNumberOfPoints() const { return static_cast<int>(m_points.GetCount()); }
    bool IsConnected(unsigned index) const;
    void MoveToVirtualRect(PointF& p) const;
    float GetMinRatio() const;
    float GetAdjustedPenWidth() const { return GetMinRatio() * m_lineWidth * m_thicknessMultiplier; }
    float GetPenInflation() const;
    HRESULT CollinearPointReduction();
    static bool IsAvgPointTurnedOn();
    void AddAttributes(XSAVE mode, IZENTAXMLWriter* writer);
    HRESULT Reset();
    bool AreAllLineSegmentsDeleted() const { return m_points.GetCount() != 0; }
    bool IsHorizontal() const;
    bool IsVertical() const;
    const RectF& GetVirtualRect() const { return m_virtualRect; }
    bool IsCreating() const { return m_creating; }

    // Erasing.
    void SaveOriginalStateBeforeErase();
    void RemoveEntireSegment(unsigned index);
    void SplitSegment(unsigned index, PointF p1, PointF p2);
    void ReplaceSegmentEnd(unsigned index, PointF p);
    void ReplaceSegmentStart(unsigned index, PointF p);
    bool AddEraserRedrawRect(unsigned index, CRect* rect) const;
    void PurgeEraserStrokes();
    bool IsStartErased() const { return m_startErased; }
    bool IsEndErased() const { return m_endErased; }

protected:
    // Virtual coordinates of a page point, undoing rotation and mirroring.
    PointF PageToVirtual(PointF p) const;
    // The corners in virtual coordinates, and their bounding box.
    RectF CornersToVirtual(const PointF* corners, PointF (&out)[4]) const;
    // Whether an eraser box in virtual coordinates overlaps the stroke's rectangle.
    bool EraserMeetsStroke(const RectF& box) const;
    // The selection rectangle of the raw position.
    RectF SelectionRect();
    // Ends of each drawn run: a run ends at an unconnected point or at the last point.
    unsigned RunEnd(unsigned from) const;
    // Each run of the points with the pen; runs of one point draw nothing.
    void DrawRuns(const SDGraphicsContextPtr& ctx, const SDPen* pen, const CAtlArray<PointF>& points) const;
    // All points, untransformed page coordinates.
    void PagePoints(CAtlArray<PointF>& out) const;
    // The circle of a one-point stroke: the selection rectangle made square at its top left.
    RectF DotRect();
    // The polyline element (with "hilighter" for the highlighter, markers for the pen), or the
    // ellipse of a one-point stroke in export, inside the link tags.
    HRESULT SaveStroke(XSAVE mode, IZENTAXMLWriter* writer, long page, bool hilighter);

    bool m_fixedWidth = false;
    float m_thicknessMultiplier = 1.0f;
    CMovingExpAverageFilter m_filter;
    CAtlArray<tagPenPointF> m_points;
    CAtlArray<tagPenPointF> m_savedPoints;
    RectF m_virtualRect{0, 0, 0, 0};
    bool m_startErased = false;
    bool m_endErased = false;
    bool m_creating = false;
};

// Appends "x,y " with one decimal each, the text "%.1f,%.1f " gives in the C locale.
void AppendStrokePoint(CAtlStringA& text, float x, float y);
