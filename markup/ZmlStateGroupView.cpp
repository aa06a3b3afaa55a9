#include "ZmlStateGroupView.h"

#include "ZmlStateGroupModel.h"
#include "ZmlStateView.h"

ZmlStateGroupView::ZmlStateGroupView() = default;

ZmlStateGroupView::~ZmlStateGroupView() = default;

void ZmlStateGroupView::Initialize(const boost::shared_ptr<ZmlStateGroupModel>& model,
                                   const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_stateGroupModel = model;
    ZmlPanelView::Initialize(boost::shared_ptr<ZmlPanelModel>(model), controller, parent);
    if (model)
        SetState(model->GetStart());
}

void ZmlStateGroupView::AddSubView(const boost::shared_ptr<ZmlWidgetView>& view)
{
    if (boost::dynamic_pointer_cast<ZmlStateView>(view))
        ZmlPanelView::AddSubView(view);
}

void ZmlStateGroupView::InsertSubView(unsigned int index, const boost::shared_ptr<ZmlWidgetView>& view)
{
    if (boost::dynamic_pointer_cast<ZmlStateView>(view))
        ZmlPanelView::InsertSubView(index, view);
}

boost::shared_ptr<ZmlStateView> ZmlStateGroupView::GetCurrentState()
{
    return m_currentState;
}

bool ZmlStateGroupView::SetState(const CAtlString& id)
{
    return SetState(boost::dynamic_pointer_cast<ZmlStateView>(GetSubViewWithId(id)));
}

bool ZmlStateGroupView::SetState(const boost::shared_ptr<ZmlStateView>& state)
{
    if (!state)
        return false;
    if (state == m_currentState)
        return true;
    m_currentState = state;
    InvalidateWidget();
    return true;
}

void ZmlStateGroupView::OnMouseDown(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    ToCurrentState(&ZmlWidgetView::OnMouseDown, event);
}

void ZmlStateGroupView::OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    const boost::shared_ptr<ZmlStateView> released = m_currentState;
    if (!released)
        return;
    if (event && event->GetButtonHeld() == ZML_MOUSE_BUTTON_LEFT)
        SetState(released->GetNextStateId());
    released->OnMouseUp(event);
}

void ZmlStateGroupView::OnMouseMove(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    ToCurrentState(&ZmlWidgetView::OnMouseMove, event);
}

void ZmlStateGroupView::OnMouseEnter(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    ToCurrentState(&ZmlWidgetView::OnMouseEnter, event);
}

void ZmlStateGroupView::OnMouseExit(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    ToCurrentState(&ZmlWidgetView::OnMouseExit, event);
}

void ZmlStateGroupView::OnMouseDblClk(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    ToCurrentState(&ZmlWidgetView::OnMouseDblClk, event);
}

void ZmlStateGroupView::ToCurrentState(MouseHandler handler, const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (m_currentState)
        (m_currentState.get()->*handler)(event);
}

void ZmlStateGroupView::RenderChildrenInto(const boost::shared_ptr<SDGraphicsContext>& context,
                                           const RectF* update)
{
    if (m_currentState)
        m_currentState->RenderInto(context, update);
}
