#include "ZmlToggleButtonView.h"

#include "ZmlToggleButtonModel.h"

ZmlToggleButtonView::ZmlToggleButtonView() = default;

ZmlToggleButtonView::~ZmlToggleButtonView() = default;

void ZmlToggleButtonView::Initialize(const boost::shared_ptr<ZmlToggleButtonModel>& model,
                                     const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_checked = false;
    m_toggleButtonModel = model;
    ZmlButtonView::Initialize(boost::shared_ptr<ZmlButtonModel>(model), controller, parent);
}

boost::shared_ptr<ZmlToggleButtonModel> ZmlToggleButtonView::GetToggleButtonModel()
{
    return m_toggleButtonModel;
}

void ZmlToggleButtonView::SetChecked(bool checked)
{
    m_checked = checked;
    InvalidateWidget();
}

bool ZmlToggleButtonView::IsChecked() const
{
    return m_checked;
}

void ZmlToggleButtonView::Toggle()
{
    SetChecked(!IsChecked());
}

bool ZmlToggleButtonView::IsCheckedForPainting() const
{
    return IsChecked();
}

void ZmlToggleButtonView::OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!event || !m_toggleButtonModel || !GetButtonModel())
        return;
    if (AllowClick() && m_toggleButtonModel->IsEnabled() && event->GetButtonHeld() == ZML_MOUSE_BUTTON_LEFT)
        Toggle();
    ZmlButtonView::OnMouseUp(event);
}

void ZmlToggleButtonView::OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                                     ZmlWidgetProperty property)
{
    const boost::shared_ptr<ZmlToggleButtonModel> toggle = boost::dynamic_pointer_cast<ZmlToggleButtonModel>(model);
    if (!toggle)
        return;
    if (property == PROP_CHECKED)
        SetChecked(toggle->IsChecked());
    ZmlButtonView::OnZmlWidgetPropertyChanged(model, property);
}
