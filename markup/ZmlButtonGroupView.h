#pragma once
// The view of a button group model: a flow panel of buttons with nothing of its own.
// GUI thread only.

#include "ZmlFlowPanelView.h"

class ZmlButtonGroupModel;

class ZmlButtonGroupView : public ZmlFlowPanelView {
public:
    ZmlButtonGroupView();
    ~ZmlButtonGroupView() override;

    using ZmlFlowPanelView::Initialize;

    // Keeps the model, then the flow panel's initialisation.
    virtual void Initialize(const boost::shared_ptr<ZmlButtonGroupModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);

private:
    boost::shared_ptr<ZmlButtonGroupModel> m_buttonGroupModel;
};

typedef boost::shared_ptr<ZmlButtonGroupView> ZmlButtonGroupViewPtr;
