#pragma once
// The base of every markup view: its model and the subscriptions to the model's two change
// signals, its parent (a plain back-pointer; containers own their children), its controller,
// its location in the parent with the transform and inverse that follow, a hover flag and its
// own copy of the style name. Sizes, id and enabled state are the model's. The default input
// handlers fire the model's triggers, which PassTrigger routes by target up the tree or to the
// controller. GUI thread only; model signals call the view synchronously.

#include "ZmlController.h"
#include "ZmlDndDropEvent.h"
#include "ZmlEvent.h"
#include "ZmlMouseEvent.h"
#include "ZmlWidgetModel.h"

#include "CAtlString.h"
#include "SDHandles.h"
#include "SDTypes.h"

#include <boost/shared_ptr.hpp>

class SDGraphicsContext;
class SDMatrix;
class ZmlObjectModel;
class ZmlTrigger;

class ZmlWidgetView {
public:
    ZmlWidgetView();
    ZmlWidgetView(const ZmlWidgetView&) = delete;
    ZmlWidgetView& operator=(const ZmlWidgetView&) = delete;

    // Binds the view to the model, the parent and the controller, copies the model's style and
    // places the view at the model's position. Nothing without a controller, a model or the
    // model's trigger list.
    virtual void Initialize(const boost::shared_ptr<ZmlWidgetModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual ~ZmlWidgetView();
    // Rebinds to another model: the old model's subscriptions are dropped first. Nothing for an
    // empty model or the current one.
    virtual void SetWidgetModel(boost::shared_ptr<ZmlWidgetModel> model);
    virtual boost::shared_ptr<ZmlWidgetModel> GetWidgetModel();
    virtual ZmlWidgetView* Parent() const;
    virtual void SetParent(ZmlWidgetView* parent);
    // The nearest ancestor whose id equals id (case-sensitive); null when none.
    virtual ZmlWidgetView* GetParentWithId(const CAtlString& id) const;
    // The model's id; empty without a model.
    virtual CAtlString GetId() const;
    virtual bool IsId(CAtlString id) const;
    virtual void SetId(CAtlString id);
    // The view's own style name; setting it touches neither the model nor the screen.
    virtual CAtlString GetStyle() const;
    virtual void SetStyle(const CAtlString& style);
    virtual bool IsEnabled() const;
    // Sets the model's state and repaints when it changes.
    virtual void SetEnabled(bool enabled);
    virtual bool HasHoverFocus();
    virtual void SetHoverFocus(bool focus);
    // The position declared in the markup; 0 without a model.
    virtual float GetModelX() const;
    virtual float GetModelY() const;
    virtual RectF GetModelRect() const;
    // Where the view is shown in its parent.
    virtual RectF GetViewRect() const;
    virtual float GetViewX() const;
    virtual float GetViewY() const;
    virtual PointF GetViewLocation() const;
    virtual void SetViewLocation(float x, float y);
    virtual void SetViewRect(float x, float y, float width, float height);
    // Maps the local point in place to native-window coordinates, the native window's own
    // transform included.
    virtual void GetScreenCoordinates(float& x, float& y);
    virtual float GetHeight() const;
    virtual float GetWidth() const;
    virtual SizeF GetSize() const;
    virtual void SetWidth(float width);
    virtual void SetHeight(float height);
    virtual void SetSize(float width, float height);
    // The model's rectangle, not the view location.
    virtual void SetRect(float x, float y, float width, float height);
    virtual SizeF GetPreferredSize() const;
    // Whether r (local coordinates) overlaps the view by more than an edge; false for null.
    virtual bool HitTestWidgetAgainstRectangle(const RectF* r);
    // 0 <= x < width and 0 <= y < height.
    virtual bool IsHit(float x, float y) const;
    virtual void OnMouseDown(const boost::shared_ptr<ZmlMouseEvent>& event);
    virtual void OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event);
    virtual void OnMouseMove(const boost::shared_ptr<ZmlMouseEvent>& event);
    virtual void OnMouseEnter(const boost::shared_ptr<ZmlMouseEvent>& event);
    virtual void OnMouseExit(const boost::shared_ptr<ZmlMouseEvent>& event);
    virtual void OnMouseDblClk(const boost::shared_ptr<ZmlMouseEvent>& event);
    virtual void OnDragEnter(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model);
    virtual void OnDragMove(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model);
    virtual void OnDragLeave();
    virtual void OnDrop(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model);
    virtual void OnDrop(const boost::shared_ptr<ZmlDndDropEvent>& event);
    virtual void OnDndFinish(const boost::shared_ptr<ZmlEvent>& event);
    // Passes the dirty rectangle (local coordinates) up to the native window; rectangles of
    // width or height up to 1.1920929e-7 are dropped.
    virtual void Invalidate(const RectF& r);
    virtual void InvalidateWidget();
    // Paints nothing here; update is the area being repainted, in local coordinates.
    virtual void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update);
    virtual void SetScale(float sx, float sy);
    virtual void OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                            ZmlWidgetProperty property);
    virtual void OnZmlWidgetChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                    const boost::shared_ptr<ZmlWidgetModel>& child, int index,
                                    ZmlWidgetChange change);
    // Routes a trigger: "com." targets and "app" to the controller, the own id to
    // OnInternalTrigger, anything else to the parent, and at the top to the controller.
    virtual void PassTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                             const boost::shared_ptr<ZmlEvent>& event);
    // Hands the trigger to the controller.
    virtual void OnInternalTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                                   const boost::shared_ptr<ZmlEvent>& event);
    // Whether RenderInto paints nothing where HitTestWidgetAgainstRectangle(update) is false (as
    // for any update ending left of or above the view's origin), so that a container may leave
    // the view out of a repaint that misses it. True here; a view that paints regardless of the
    // update rectangle answers false.
    virtual bool PaintsOnlyWhereUpdated() const;

    // The flag word kept in the model; nothing (0) without a model.
    void SetFlags(unsigned long mask, unsigned long bits, bool repaint);
    void RemoveFlags(unsigned long mask, bool repaint);
    unsigned long GetFlags(unsigned long mask);

    // Maps r in place from local to native-window coordinates (the native window's own
    // transform is not applied).
    void GetTransformedRect(RectF& r);
    // The view's bounds so mapped.
    RectF GetTransformedRect();

    // Local to parent, and parent to local (shared, not copies).
    boost::shared_ptr<SDMatrix> ViewTransform() const { return m_transform; }
    boost::shared_ptr<SDMatrix> ViewTransformInvert() const { return m_inverse; }

    // The view of the model's class, initialised with the three arguments; empty for an empty
    // model or a class without a view. Neither adds it to the parent nor lays it out.
    static boost::shared_ptr<ZmlWidgetView> CreateZmlView(const boost::shared_ptr<ZmlWidgetModel>& model,
                                                          const boost::shared_ptr<ZmlController>& controller,
                                                          ZmlWidgetView* parent);

protected:
    const boost::shared_ptr<ZmlController>& Controller() const { return m_controller; }
    const boost::shared_ptr<ZmlWidgetModel>& Model() const { return m_model; }
    // Fires, in list order, each trigger of the given type through PassTrigger; the list is read
    // afresh at every step. Accepts the event after each firing when accept is set.
    void FireTriggers(TriggerType type, const boost::shared_ptr<ZmlEvent>& event, bool accept);
    // Where the view is shown in its parent, read without a virtual call (painting loops).
    static PointF ShownAt(const ZmlWidgetView& view) { return PointF(view.m_viewX, view.m_viewY); }
    // Maps a rectangle one level up through the view transform.
    RectF MapRectToParent(const RectF& r) const;

private:
    void DropSubscriptions();
    // Whether the default mouse handlers run for this event.
    bool CanFire(const boost::shared_ptr<ZmlMouseEvent>& event) const;

    boost::shared_ptr<ZmlWidgetModel> m_model;
    ZmlWidgetView* m_parent = nullptr;
    float m_viewX = 0;
    float m_viewY = 0;
    // Made with the view and changed in place, never replaced.
    const boost::shared_ptr<SDMatrix> m_transform;
    const boost::shared_ptr<SDMatrix> m_inverse;
    boost::shared_ptr<ZmlController> m_controller;
    bool m_hoverFocus = false;
    int m_propChangeConnection = -1;
    int m_widgetChangeConnection = -1;
    CAtlString m_style;
};

typedef boost::shared_ptr<ZmlWidgetView> ZmlWidgetViewPtr;
