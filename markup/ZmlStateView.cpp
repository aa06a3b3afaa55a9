#include "ZmlStateView.h"

#include "ZmlStateModel.h"

ZmlStateView::ZmlStateView() = default;

ZmlStateView::~ZmlStateView() = default;

void ZmlStateView::Initialize(const boost::shared_ptr<ZmlStateModel>& model,
                              const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_stateModel = model;
    ZmlPanelView::Initialize(boost::shared_ptr<ZmlPanelModel>(model), controller, parent);
}

boost::shared_ptr<ZmlStateModel> ZmlStateView::GetStateModel()
{
    return m_stateModel;
}

CAtlString ZmlStateView::GetNextStateId()
{
    return m_stateModel ? m_stateModel->GetNextStateId() : CAtlString();
}
