#include "ZmlCheckboxView.h"

#include "ZmlCheckboxModel.h"

ZmlCheckboxView::ZmlCheckboxView() = default;

ZmlCheckboxView::~ZmlCheckboxView() = default;

void ZmlCheckboxView::Initialize(const boost::shared_ptr<ZmlCheckboxModel>& model,
                                 const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_checkboxModel = model;
    ZmlToggleButtonView::Initialize(boost::shared_ptr<ZmlToggleButtonModel>(model), controller, parent);
}

boost::shared_ptr<ZmlCheckboxModel> ZmlCheckboxView::GetCheckboxModel()
{
    return m_checkboxModel;
}

void ZmlCheckboxView::OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!event || !m_checkboxModel || !GetToggleButtonModel() || !GetButtonModel())
        return;
    if (AllowClick()) {
        if (m_checkboxModel->IsEnabled() && event->GetButtonHeld() == ZML_MOUSE_BUTTON_LEFT)
            Toggle();
        SetDown(false);
    }
    DoTrigger(event);
}

void ZmlCheckboxView::RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update)
{
    ZmlPanelView::RenderInto(context, update);
}

void ZmlCheckboxView::OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                                 ZmlWidgetProperty property)
{
    const boost::shared_ptr<ZmlCheckboxModel> checkbox = boost::dynamic_pointer_cast<ZmlCheckboxModel>(model);
    if (!checkbox)
        return;
    if (property == PROP_CHECKED)
        SetChecked(checkbox->IsChecked());
    ZmlButtonView::OnZmlWidgetPropertyChanged(model, property);
}
