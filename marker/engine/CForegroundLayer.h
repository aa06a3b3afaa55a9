#pragma once
// The layer of the page's stored annotations: draws them over the layers below and inserts and
// removes annotations. Input goes on down the chain. GUI thread only.
#include "CPageLayer.h"

class CForegroundLayer : public CPageLayer {
public:
    CForegroundLayer();
    ~CForegroundLayer() override;

    void SetUtilities(ILayeredDisplayUtilities* utilities) override;
    // Stored only: the annotations are always drawn.
    void EnableLayer(bool enable) override;
    LAYERTYPE GetLayerType() override;
    void RefreshBackingStore(const SDGraphicsContextPtr& context, CRect rect) override;
    HRESULT OnLButtonDown(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags, tagPOINT point,
                          CURSORACTION& action, SPECIAL_STATE state) override;
    HRESULT OnLButtonUp(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                        tagPOINT point) override;
    bool IsAnnotating(short pointerId) override;
    bool IsErasing(short pointerId) override;
    HRESULT OnMouseMove(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                        tagPOINT point) override;
    HRESULT OnRButtonDown(unsigned int flags, tagPOINT point) override;
    HRESULT OnRButtonUp(unsigned int flags, tagPOINT point) override;
    // Builds the annotation of the text; with add, puts it on the page and asks for a whole-page
    // render. 0 also for text that makes no annotation; E_FAIL without a page controller.
    HRESULT InsertAnnotation(CAtlStringA xml, bool add) override;
    // 0 also for an unknown id; E_FAIL without a page controller or model.
    HRESULT RemoveAnnotation(unsigned long id) override;
    void SetAnnotationCallback(IAnnotationCallbackLD* callback) override;

private:
    IAnnotationCallbackLD* m_annotationCallback = nullptr;
    ILayeredDisplayUtilities* m_utilities = nullptr;
};
