#pragma once
// The layer that erases ink. A pointer whose current tool is the eraser erases the page's ink
// along its stroke as a band of the eraser's width with round ends, and sees a ring where the
// eraser is. A moved stroke of more than 8 path points leaves a loop; a tap inside it within
// 999 ms erases everything inside. Inserted "erase" elements are replayed as strokes; other
// inserted XML and the input of other tools go down the chain.
// GUI thread only; nothing is locked.
#include "CAtlMap.h"
#include "CPageLayer.h"
#include "SDRegion.h"
#include "SDTypes.h"
#include "WinDefs.h"

class CEraserContext;
class IPageController;
class IToolManager;

class CEraserLayer : public CPageLayer {
public:
    // The tool manager is not owned and outlives the layer. Times are read from the marker's clock.
    explicit CEraserLayer(IToolManager* toolManager);
    // Deletes the remaining contexts, then the layers below.
    ~CEraserLayer() override;

    void SetUtilities(ILayeredDisplayUtilities* utilities) override;
    void EnableLayer(bool enable) override;
    LAYERTYPE GetLayerType() override;
    // The layers below first, then a ring around every eraser.
    void RefreshBackingStore(const SDGraphicsContextPtr& context, CRect rect) override;
    HRESULT OnLButtonDown(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags, tagPOINT point,
                          CURSORACTION& action, SPECIAL_STATE state) override;
    HRESULT OnLButtonUp(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                        tagPOINT point) override;
    bool IsAnnotating(short pointerId) override;
    // The pointer's eraser has moved.
    bool IsErasing(short pointerId) override;
    HRESULT OnMouseMove(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                        tagPOINT point) override;
    // An "erase" element is applied here; other XML goes down. E_FAIL for text that does not parse.
    HRESULT InsertAnnotation(CAtlStringA xml, bool add) override;
    void SetAnnotationCallback(IAnnotationCallbackLD* callback) override;

    void EnableCircleAndTap(bool enable);
    // Null when the pointer has no stroke.
    CEraserContext* GetEraserContext(int pointerId);
    // Erases the band from a to b of half width r with round ends, and a disc at a when asked;
    // the redraws are collected under one redraw lock.
    void EraseBetweenPoints(PointF a, PointF b, float r, bool circleAtStart);
    // The four corners of the band: the rectangle of half width r along a-b. a and b must differ.
    static void FindAreaToErase(PointF a, PointF b, float r, PointF* corners);
    void CreateCircleAndTapRegion(CEraserContext* context, unsigned count);
    void DeleteCircleAndTapRegion();
    static float CalculateDistanceSquared(PointF& a, PointF& b);

private:
    float Zoom() const;
    IPageController* Controller() const;
    // Redraws the dirty rectangle below when it is not empty, and empties it.
    void RedrawDirty(CRect& dirty);
    void MarkBitmapChanged();
    // Erases the loop when the tap lies inside it and came in time; empties the loop in any case.
    bool TapLoop(const CEraserContext& context, PointF at);
    void ForgetContext(short pointerId);

    IAnnotationCallbackLD* m_pAnnotationCallback = nullptr;
    ILayeredDisplayUtilities* m_pUtilities = nullptr;
    IToolManager* m_pToolManager;
    CAtlMap<short, CEraserContext*> m_mapEraserContexts;
    DWORD m_dwRegionTick = 0;
    SDRegion m_regionCircleAndTap;
    bool m_bErasing = false;
    PointF m_ptLoopFirst;
    PointF m_ptLoopLast;
    bool m_bCircleAndTap = true;
};
