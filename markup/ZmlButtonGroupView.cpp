#include "ZmlButtonGroupView.h"

#include "ZmlButtonGroupModel.h"

ZmlButtonGroupView::ZmlButtonGroupView() = default;

ZmlButtonGroupView::~ZmlButtonGroupView() = default;

void ZmlButtonGroupView::Initialize(const boost::shared_ptr<ZmlButtonGroupModel>& model,
                                    const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_buttonGroupModel = model;
    ZmlFlowPanelView::Initialize(boost::shared_ptr<ZmlFlowPanelModel>(model), controller, parent);
}
