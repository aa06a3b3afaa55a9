#pragma once
// The ink layer window's view of the engine of one page: input in, pictures out.
#include "CAtlStringA.h"
#include "CRect.h"
#include "LayerTypes.h"
#include "SDHandles.h"
#include "WinDefs.h"

class CPageLayer;
class IAnnotationCallbackLD;
class IPageController;
class IPageModel;
class IPageParent;

class ILayeredDisplay {
public:
    virtual ~ILayeredDisplay() = default;
    // Renders the layers into the context, clipped to the rectangle.
    virtual void DrawLayer(const SDGraphicsContextPtr& context, CRect rect) = 0;
    // Destroys the display with its layers.
    virtual void Delete() = 0;
    // lagMs: how late the move arrives (0 for the mouse); a move the point filter drops answers 0.
    virtual HRESULT OnMouseMove(short pointerId, const SDGraphicsContextPtr& context, unsigned flags, tagPOINT point,
                                unsigned long lagMs) = 0;
    // None of the three is owned. 0.
    virtual HRESULT Initialize(IPageController* controller, IPageModel* model, IPageParent* parent) = 0;
    virtual void SetAnnotationCallback(IAnnotationCallbackLD* callback) = 0;
    virtual HRESULT OnLButtonDown(short pointerId, const SDGraphicsContextPtr& context, unsigned flags, tagPOINT point,
                                  CURSORACTION& action, SPECIAL_STATE state) = 0;
    virtual HRESULT OnLButtonUp(short pointerId, const SDGraphicsContextPtr& context, unsigned flags,
                                tagPOINT point) = 0;
    virtual bool IsAnnotatingSimpleInk(int board) = 0;
    virtual bool IsAnnotating(short pointerId) = 0;
    virtual bool IsErasing(short pointerId) = 0;
    virtual HRESULT OnRButtonDown(unsigned flags, tagPOINT point) = 0;
    virtual HRESULT OnRButtonUp(unsigned flags, tagPOINT point) = 0;
    virtual HRESULT SetCurrentToolXML(int board, CAtlStringA toolXml, int pointerId, bool bellagonBoard) = 0;
    // Puts the layer (owned from now on) at the head of the chain; null is ignored.
    virtual void AddLayer(CPageLayer* layer) = 0;
    // 0 when a layer of the type was found, E_FAIL otherwise.
    virtual HRESULT EnableLayer(LAYERTYPE type, bool enable) = 0;
    virtual bool DidBitmapChange() = 0;
    // The union of the rectangles reported as changed; the caller may empty it.
    virtual CRect* GetRedrawRect() = 0;
    virtual void BitmapChanged(bool changed, CRect* rect) = 0;
    // E_FAIL without layers.
    virtual HRESULT InsertAnnotation(CAtlStringA xml, bool add) = 0;
    virtual HRESULT RemoveAnnotation(unsigned long id) = 0;
    virtual bool TerminateAnnotationCreation(short pointerId) = 0;
    virtual void PrepareToolsForInputStream(int board, int pointerId) = 0;
    virtual void PrepareToolsForKavioInputStream(int board, int pointerId) = 0;
    virtual void SetPageParent(IPageParent* parent) = 0;
};

// A new display, destroyed with Delete.
ILayeredDisplay* CreateLayeredDisplay();
