#pragma once
// The view of a checkbox model: a toggle button without a face of its own (its box and text
// children paint themselves) whose release toggles only the view's flag and fires the
// "button.click" triggers, never the widget-level release triggers. GUI thread only.

#include "ZmlToggleButtonView.h"

class ZmlCheckboxModel;

class ZmlCheckboxView : public ZmlToggleButtonView {
public:
    ZmlCheckboxView();
    ~ZmlCheckboxView() override;

    using ZmlToggleButtonView::Initialize;

    // While clicks are allowed: a left release on an enabled model toggles, and any release lifts
    // the button. Then DoTrigger. Nothing without an event or the models.
    void OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    // The panel's painting: background and children, no button face.
    void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override;
    // The model's checked notification sets the flag; then the button's handling. Models other
    // than checkbox models are ignored.
    void OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                    ZmlWidgetProperty property) override;

    // Keeps the model, then the toggle button's initialisation.
    virtual void Initialize(const boost::shared_ptr<ZmlCheckboxModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlCheckboxModel> GetCheckboxModel();

private:
    boost::shared_ptr<ZmlCheckboxModel> m_checkboxModel;
};

typedef boost::shared_ptr<ZmlCheckboxView> ZmlCheckboxViewPtr;
