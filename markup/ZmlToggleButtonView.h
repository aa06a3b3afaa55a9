#pragma once
// A button with a checked flag of its own: unchecked after Initialize whatever the model says,
// flipped by a left release while the button takes clicks and its model is enabled, set by other
// code and by the model's checked notifications. The flag is never written back to the model.
// GUI thread only.

#include "ZmlButtonView.h"

class ZmlToggleButtonModel;

class ZmlToggleButtonView : public ZmlButtonView {
public:
    ZmlToggleButtonView();
    ~ZmlToggleButtonView() override;

    using ZmlButtonView::Initialize;

    // Toggles on a qualifying left release, then the button's release handling. Nothing at all
    // without an event, a toggle model or a button model.
    void OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    // The model's checked notification sets the flag; then the button's handling. Models other
    // than toggle button models are ignored.
    void OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                    ZmlWidgetProperty property) override;

    // Unchecks, keeps the model, then the button's initialisation.
    virtual void Initialize(const boost::shared_ptr<ZmlToggleButtonModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlToggleButtonModel> GetToggleButtonModel();
    // Stores the flag and repaints; the model is not touched.
    virtual void SetChecked(bool checked);
    virtual bool IsChecked() const;
    // SetChecked(!IsChecked()).
    virtual void Toggle();

protected:
    bool IsCheckedForPainting() const override;

private:
    boost::shared_ptr<ZmlToggleButtonModel> m_toggleButtonModel;
    bool m_checked = false;
};

typedef boost::shared_ptr<ZmlToggleButtonView> ZmlToggleButtonViewPtr;
