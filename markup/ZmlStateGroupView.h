#pragma once
// A panel of states of which one, the current state, is painted and takes the mouse. A left
// release switches to the state the current one names as its successor; other code switches by
// id. Children other than states are refused. Without a current state the group ignores mouse
// events and paints no state. Drag and drop stay the panel's. GUI thread only.

#include "ZmlPanelView.h"

class ZmlStateGroupModel;
class ZmlStateView;

class ZmlStateGroupView : public ZmlPanelView {
public:
    ZmlStateGroupView();
    ~ZmlStateGroupView() override;

    using ZmlPanelView::Initialize;

    // Passed unchanged to the current state: no hit test, mapping or hover tracking.
    void OnMouseDown(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    // A left release switches to the next state first; the release then goes to the state
    // that was current when it came.
    void OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    void OnMouseMove(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    void OnMouseEnter(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    void OnMouseExit(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    void OnMouseDblClk(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    // The current state alone, in the group's own coordinates.
    void RenderChildrenInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override;
    // State views only; anything else is dropped.
    void AddSubView(const boost::shared_ptr<ZmlWidgetView>& view) override;
    void InsertSubView(unsigned int index, const boost::shared_ptr<ZmlWidgetView>& view) override;

    // Keeps the model, builds the states, then shows the model's start state.
    virtual void Initialize(const boost::shared_ptr<ZmlStateGroupModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlStateView> GetCurrentState();
    // The first descendant with the id, when it is a state; see the other SetState.
    virtual bool SetState(const CAtlString& id);
    // False for an empty state; true for the current one, unchanged; any other becomes current
    // and the group is repainted.
    virtual bool SetState(const boost::shared_ptr<ZmlStateView>& state);

private:
    typedef void (ZmlWidgetView::*MouseHandler)(const boost::shared_ptr<ZmlMouseEvent>&);
    // The event, unchanged, to the handler of the current state; nothing without one.
    void ToCurrentState(MouseHandler handler, const boost::shared_ptr<ZmlMouseEvent>& event);

    boost::shared_ptr<ZmlStateGroupModel> m_stateGroupModel;
    boost::shared_ptr<ZmlStateView> m_currentState;
};

typedef boost::shared_ptr<ZmlStateGroupView> ZmlStateGroupViewPtr;
