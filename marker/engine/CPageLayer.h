#pragma once
// One layer of a page's chain. Every operation a layer does not handle itself goes to the next
// layer; at the end of the chain the operation answers its neutral value (E_NOTIMPL, false, 0 or
// nothing). A layer owns its next layer, so destroying the head destroys the chain.
// GUI thread only.
#include "CAnnProp.h"
#include "CAtlArray.h"
#include "CAtlStringA.h"
#include "CRect.h"
#include "LayerTypes.h"
#include "SDHandles.h"
#include "WinDefs.h"

class IAnnotationCallbackLD;
class ILayeredDisplayUtilities;

class CPageLayer {
public:
    CPageLayer() = default;
    CPageLayer(const CPageLayer&) = delete;
    CPageLayer& operator=(const CPageLayer&) = delete;
    virtual ~CPageLayer();

    virtual void SetUtilities(ILayeredDisplayUtilities* utilities) = 0;
    virtual void EnableLayer(bool enable) = 0;
    virtual LAYERTYPE GetLayerType() = 0;
    virtual bool WantDragStart(tagPOINT point);
    virtual HRESULT OnLButtonDragStart(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                       tagPOINT point);
    // Renders the layer into the context; the layers below are rendered first.
    virtual void RefreshBackingStore(const SDGraphicsContextPtr& context, CRect rect);
    virtual HRESULT OnLButtonDown(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                  tagPOINT point, CURSORACTION& action, SPECIAL_STATE state);
    virtual HRESULT OnLButtonUp(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                tagPOINT point);
    virtual bool IsAnnotating(short pointerId);
    virtual bool IsErasing(short pointerId);
    virtual bool IsAnnotatingSimpleInk(int board);
    virtual HRESULT OnMouseMove(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                tagPOINT point);
    virtual HRESULT OnDoubleClick(tagPOINT point);
    virtual HRESULT OnRButtonDown(unsigned int flags, tagPOINT point);
    virtual HRESULT OnRButtonUp(unsigned int flags, tagPOINT point);
    virtual HRESULT RightClickHitTest(tagPOINT point, bool* hit);
    virtual HRESULT OnDragEnter(CSize size, bool copy, bool own, tagPOINT point);
    virtual HRESULT HandleDropOfMyOwnData(bool copy, tagPOINT point);
    virtual HRESULT OnDragLeave();
    virtual HRESULT OnDragOver(bool copy, bool own, tagPOINT point);
    virtual unsigned GetSelectedAnnotationCount();
    virtual bool IsLockedSelection();
    virtual HRESULT GetSelectedItemsProperty(CAnnProp* property);
    virtual HRESULT SetSelectedImageBackgroundTransparent(const CAnnProp& property);
    virtual HRESULT PutSelectedItemsProperty(const CAnnProp& property);
    virtual HRESULT PutSelectedItemsProperties(CAtlArray<CAnnProp*, CElementTraits<CAnnProp*>>& properties);
    virtual HRESULT OnDelete();
    virtual HRESULT SelectAll();
    virtual HRESULT OnKeyDown(unsigned int key, unsigned int flags);
    virtual HRESULT OnKeyUp(unsigned int key, unsigned int flags);
    virtual HRESULT OnAppActive(bool active);
    virtual HRESULT CreateFromChar(tagPOINT point, unsigned int character);
    virtual HRESULT OnOverrideUndo();
    virtual HRESULT OnOverrideRedo();
    virtual HRESULT OnOverrideCanUndo();
    virtual HRESULT OnOverrideCanRedo();
    virtual HRESULT OnSetCurrentToolXML(int board, CAtlStringA toolXml, int pointerId, bool bellagonBoard);
    virtual HRESULT InsertAnnotation(CAtlStringA xml, bool add);
    virtual HRESULT RemoveAnnotation(unsigned long id);
    virtual void SetAnnotationCallback(IAnnotationCallbackLD* callback);
    virtual bool TerminateAnnotationCreation(short pointerId);
    virtual void PrepareToolsForInputStream(int board, int pointerId);
    virtual void PrepareToolsForKavioInputStream(int board, int pointerId);

    CPageLayer* GetNextLayer() const { return m_nextLayer; }
    // The layer is owned from now on; a previous next layer is not destroyed.
    void SetNextLayer(CPageLayer* next) { m_nextLayer = next; }

protected:
    bool m_enabled = false;

private:
    CPageLayer* m_nextLayer = nullptr;
};
