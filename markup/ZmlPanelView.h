#pragma once
// The container view of a panel model: an ordered list of child views made through the view
// factory and kept in step with the model's child changes. Paints its background by style, then
// its children first to last inside a clip of its size. Routes mouse, hover and drag-and-drop
// events to the first child under the pointer (mapping the event's point into the child and
// back) before handling them itself. Triggers pass only while the panel is enabled. Also
// finds, in a view tree, the toggle button or annotation view matching an annotation.
// GUI thread only.

#include "ZmlWidgetView.h"

#include <vector>

class IAnnotation4Base;
class ZmlPanelModel;

typedef std::vector<boost::shared_ptr<ZmlWidgetView>> ZmlWidgetViewVector;

class ZmlPanelView : public ZmlWidgetView {
public:
    ZmlPanelView();
    // Children still naming this panel as parent get a null parent.
    ~ZmlPanelView() override;

    using ZmlWidgetView::Initialize;

    float GetHeight() const override;
    float GetWidth() const override;
    // The extent of the union of the children's view rectangles; (0, 0) without a model or
    // children.
    SizeF GetPreferredSize() const override;
    void OnMouseDown(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    void OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    void OnMouseMove(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    void OnMouseEnter(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    void OnMouseExit(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    void OnMouseDblClk(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    void OnDragEnter(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model) override;
    void OnDragMove(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model) override;
    void OnDragLeave() override;
    void OnDrop(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model) override;
    void OnDrop(const boost::shared_ptr<ZmlDndDropEvent>& event) override;
    void OnDndFinish(const boost::shared_ptr<ZmlEvent>& event) override;
    void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override;
    void OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                    ZmlWidgetProperty property) override;
    void OnZmlWidgetChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                            const boost::shared_ptr<ZmlWidgetModel>& child, int index,
                            ZmlWidgetChange change) override;
    void PassTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                     const boost::shared_ptr<ZmlEvent>& event) override;
    void OnInternalTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                           const boost::shared_ptr<ZmlEvent>& event) override;

    // The widget-view initialisation, then one child view per child model, first to last,
    // through the factory and the virtual AddSubView.
    virtual void Initialize(const boost::shared_ptr<ZmlPanelModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlPanelModel> GetPanelModel();
    // Paints the children first to last inside a clip of the panel's size.
    virtual void RenderChildrenInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update);
    // Moves every child by (dx, dy) and adds the step to the pan offset; no repaint.
    virtual void PanSubViews(float dx, float dy);
    virtual PointF GetPanOffset();
    // The panel model's duplicates flag; true without a model.
    virtual void SetAllowsDuplicateSubViews(bool allow);
    virtual bool AllowsDuplicateSubViews();
    // Nothing here; flowing containers lay their children out.
    virtual void RepackLayout();
    // Appends the view (children of its id go first when duplicates are not allowed); empty
    // views are ignored.
    virtual void AddSubView(const boost::shared_ptr<ZmlWidgetView>& view);
    // Inserts before index (appends past the end); the index is lowered for each duplicate
    // removed before it.
    virtual void InsertSubView(unsigned int index, const boost::shared_ptr<ZmlWidgetView>& view);
    // Erases the view from the children (and its model from the panel model when asked; a
    // panel without a model removes the view only) and clears the hover child. False when the
    // view is not a child.
    virtual bool RemoveSubView(const boost::shared_ptr<ZmlWidgetView>& view, bool removeFromModel);
    virtual bool RemoveSubView(ZmlWidgetView* view, bool removeFromModel);
    virtual bool RemoveAllSubViews(bool removeFromModel);
    // Removes every child with the view's id (separators are never duplicates); lowers
    // *indexInOut for each removed child that stood before it.
    virtual void RemoveDuplicateSubViews(const boost::shared_ptr<ZmlWidgetView>& view, bool removeFromModel,
                                         unsigned int* indexInOut);
    // Invalidates the view rectangle when activated.
    virtual void OnSetActive(bool active);
    // Keeps the hover child while the pointer stays inside it, else moves hover to the child
    // under the pointer.
    virtual void UpdateHoverFocus(const boost::shared_ptr<ZmlMouseEvent>& event);

    // The shared child vector itself.
    boost::shared_ptr<ZmlWidgetViewVector> WidgetViews();
    // The first descendant with the id, depth first in child order; the panel itself is not
    // tested.
    boost::shared_ptr<ZmlWidgetView> GetSubViewWithId(const CAtlString& id);
    // The first child hit by the point (panel coordinates).
    boost::shared_ptr<ZmlWidgetView> GetSubViewAt(float x, float y);
    // Sets the model's enabled and visible flags, then OnSetActive.
    void SetActive(bool active);

    // Blue, green and red within a squared distance of 1023; alpha ignored.
    static bool CompareColorsForSimilarity(unsigned long colour1, unsigned long colour2);
    static bool MatchPenAnnotationProperties(IAnnotation4Base* annotation1, IAnnotation4Base* annotation2);
    static bool MatchButtonAnnotationProperties(const CAtlString& buttonId, IAnnotation4Base* annotation);
    static boost::shared_ptr<ZmlWidgetView> FindMatchingButtonView(const boost::shared_ptr<ZmlWidgetView>& view,
                                                                   IAnnotation4Base* annotation);
    static boost::shared_ptr<ZmlWidgetView> FindMatchingAnnotationView(const boost::shared_ptr<ZmlWidgetView>& view,
                                                                       IAnnotation4Base* annotation);

private:
    void RenderBackground(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update);
    void AddViewForModel(const boost::shared_ptr<ZmlWidgetModel>& child);
    boost::shared_ptr<ZmlWidgetView> ChildShowing(const boost::shared_ptr<ZmlWidgetModel>& model) const;

    float m_panX = 0;
    float m_panY = 0;
    boost::shared_ptr<ZmlPanelModel> m_panelModel;
    // Never null: Initialize replaces it with a fresh vector.
    boost::shared_ptr<ZmlWidgetViewVector> m_subViews;
    boost::shared_ptr<ZmlWidgetView> m_hoverChild;
    boost::shared_ptr<ZmlWidgetView> m_dragOverChild;
    // The context's transform while the children paint; made once, not on every repaint.
    const boost::shared_ptr<SDMatrix> m_paintTransform;
};

typedef boost::shared_ptr<ZmlPanelView> ZmlPanelViewPtr;
