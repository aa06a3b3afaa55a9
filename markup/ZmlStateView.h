#pragma once
// One look of a state group: a panel naming the state shown after it. Nothing of its own beyond
// the model. GUI thread only.

#include "ZmlPanelView.h"

class ZmlStateModel;

class ZmlStateView : public ZmlPanelView {
public:
    ZmlStateView();
    ~ZmlStateView() override;

    using ZmlPanelView::Initialize;

    // Keeps the model, then the panel's initialisation.
    virtual void Initialize(const boost::shared_ptr<ZmlStateModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlStateModel> GetStateModel();
    // The model's next state id; empty without a model.
    virtual CAtlString GetNextStateId();

private:
    boost::shared_ptr<ZmlStateModel> m_stateModel;
};

typedef boost::shared_ptr<ZmlStateView> ZmlStateViewPtr;
