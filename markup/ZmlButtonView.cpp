#include "ZmlButtonView.h"

#include "IZmlNativeWindow.h"
#include "ZmlButtonRenderers.h"
#include "ZmlCommand.h"
#include "ZmlEmberonRenderers.h"
#include "ZmlImageView.h"
#include "ZmlScrollButtonView.h"
#include "ZmlTextModel.h"
#include "ZmlTextView.h"
#include "ZmlToolbarView.h"
#include "ZmlWidgetStyle.h"

#include "PathHelpers.h"
#include "SDGraphicsContext.h"

#include <algorithm>

namespace {

// The label's font size.
const int kButtonLabelFontSize = 10;
// How much wider than its label text child a button becomes at least.
const float kButtonTextPadding = 32.0f;

const unsigned int kButtonStateNormal = 1;
const unsigned int kButtonStateHot = 2;
const unsigned int kButtonStateDown = 4;
const unsigned int kButtonStateDisabled = 8;
const unsigned int kButtonStateClicked = 16;

bool ButtonLeftOnly(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    return event && event->GetButtonHeld() == ZML_MOUSE_BUTTON_LEFT;
}

}  // namespace

const CAtlString ZmlButtonView::ZMLBTN_ID_NORMAL = L"normal";
const CAtlString ZmlButtonView::ZMLBTN_ID_HOT = L"hot";
const CAtlString ZmlButtonView::ZMLBTN_ID_DOWN = L"down";
const CAtlString ZmlButtonView::ZMLBTN_ID_DISABLED = L"disabled";
const CAtlString ZmlButtonView::ZMLBTN_ID_CLICKED = L"clicked";

ZmlButtonView::ZmlButtonView() = default;

ZmlButtonView::~ZmlButtonView() = default;

void ZmlButtonView::Initialize(const boost::shared_ptr<ZmlButtonModel>& model,
                               const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_buttonModel = model;
    ZmlPanelView::Initialize(boost::shared_ptr<ZmlPanelModel>(model), controller, parent);
    if (!model || model->GetId().IsEmpty())
        return;
    const auto labelModel = boost::shared_ptr<ZmlTextModel>(new ZmlTextModel());
    labelModel->SetText(MakeUTF8StringFromUnicodeString(model->GetLabel()));
    labelModel->SetFontSize(kButtonLabelFontSize);
    m_labelView.reset(new ZmlTextView());
    m_labelView->Initialize(labelModel, controller, this);
    model->AddTrigger(TRIGGER_MOUSE_ENTER, IZmlNativeWindow::NATIVEWND_ID_STRING, ZmlCommand::csTooltipStart)
        ->SetPrivate(true);
    model->AddTrigger(TRIGGER_MOUSE_EXIT, IZmlNativeWindow::NATIVEWND_ID_STRING, ZmlCommand::csTooltipCancel)
        ->SetPrivate(true);
}

boost::shared_ptr<ZmlButtonModel> ZmlButtonView::GetButtonModel()
{
    return m_buttonModel;
}

bool ZmlButtonView::IsDown() const
{
    return m_down;
}

void ZmlButtonView::SetDown(bool down)
{
    m_down = down;
    InvalidateWidget();
}

void ZmlButtonView::EnableClick(bool allow)
{
    m_allowClick = allow;
}

bool ZmlButtonView::AllowClick() const
{
    return m_allowClick;
}

unsigned int ZmlButtonView::GetButtonState() const
{
    return m_visualState;
}

bool ZmlButtonView::IsParentToolbarCustomizing() const
{
    const auto* toolbar = dynamic_cast<const ZmlToolbarView*>(Parent());
    return toolbar && toolbar->customizing;
}

bool ZmlButtonView::IsCheckedForPainting() const
{
    return false;
}

void ZmlButtonView::SetViewMode(tag_enumButtonViewType mode)
{
    if (mode == BUTTON_VIEW_ICON_AND_TEXT && m_viewMode != BUTTON_VIEW_ICON_AND_TEXT && m_labelView) {
        ZmlPanelView::AddSubView(m_labelView);
        m_labelView->SetViewLocation(0, m_buttonModel ? m_buttonModel->GetHeight() - 1 : -1);
        m_viewMode = mode;
        CenterIconAndText();
    } else if (mode == BUTTON_VIEW_ICON && m_labelView) {
        RemoveSubView(m_labelView, false);
    }
    m_viewMode = mode;
}

void ZmlButtonView::CenterIconAndText()
{
    const float width = GetWidth();
    for (const auto& child : *WidgetViews())
        child->SetViewLocation((width - child->GetWidth()) * 0.5f, child->GetViewY());
}

float ZmlButtonView::GetWidth() const
{
    if (m_viewMode == BUTTON_VIEW_ICON_AND_TEXT && m_labelView && m_buttonModel &&
        m_labelView->GetWidth() > m_buttonModel->GetWidth())
        return m_labelView->GetWidth() + 2;
    return ZmlPanelView::GetWidth();
}

float ZmlButtonView::GetHeight() const
{
    if (m_viewMode == BUTTON_VIEW_ICON_AND_TEXT && m_labelView)
        return ZmlPanelView::GetHeight() + m_labelView->GetHeight();
    return ZmlPanelView::GetHeight();
}

SizeF ZmlButtonView::GetPreferredSize() const
{
    return ZmlPanelView::GetPreferredSize();
}

void ZmlButtonView::AddSubView(const boost::shared_ptr<ZmlWidgetView>& view)
{
    if (!view || !m_buttonModel)
        return;
    ZmlPanelView::AddSubView(view);
    RepackLayout();
}

void ZmlButtonView::InsertSubView(unsigned int index, const boost::shared_ptr<ZmlWidgetView>& view)
{
    if (index >= WidgetViews()->size()) {
        AddSubView(view);
        return;
    }
    ZmlPanelView::InsertSubView(index, view);
    RepackLayout();
}

void ZmlButtonView::RepackLayout()
{
    if (!m_buttonModel)
        return;
    const auto children = WidgetViews();
    const size_t count = children->size();
    for (size_t i = 0; i < count && i < children->size(); ++i) {
        const boost::shared_ptr<ZmlWidgetView> child = (*children)[i];
        if (!child)
            continue;
        float w = child->GetWidth();
        float h = child->GetHeight();
        if (boost::dynamic_pointer_cast<ZmlTextView>(child)) {
            if (w + kButtonTextPadding > GetWidth())
                SetWidth(w + kButtonTextPadding);
        } else {
            const float bw = GetWidth();
            const float bh = GetHeight();
            w = w == 0 ? bw : std::min(w, bw);
            h = h == 0 ? bh : std::min(h, bh);
            child->SetSize(w, h);
        }
        child->SetViewLocation((GetWidth() - w) * 0.5f, (GetHeight() - h) * 0.5f);
    }
}

void ZmlButtonView::OnMouseEnter(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (m_allowClick && ButtonLeftOnly(event))
        SetDown(true);
    ZmlPanelView::OnMouseEnter(event);
}

void ZmlButtonView::OnMouseExit(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (ButtonLeftOnly(event))
        SetDown(false);
    ZmlPanelView::OnMouseExit(event);
}

void ZmlButtonView::OnMouseDown(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!m_buttonModel || !m_buttonModel->IsEnabled())
        return;
    if (m_allowClick && !IsParentToolbarCustomizing() && !m_down && ButtonLeftOnly(event))
        SetDown(true);
    ZmlWidgetView::OnMouseDown(event);
}

bool ZmlButtonView::CanTakeClick(const boost::shared_ptr<ZmlMouseEvent>& event) const
{
    return Controller() && m_buttonModel && m_buttonModel->Triggers() && event && m_buttonModel->IsEnabled();
}

void ZmlButtonView::OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!CanTakeClick(event))
        return;
    if (m_down && ButtonLeftOnly(event))
        SetDown(false);
    DoTrigger(event);
    if (!event->IsAccepted())
        ZmlWidgetView::OnMouseUp(event);
}

void ZmlButtonView::OnMouseDblClk(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!CanTakeClick(event))
        return;
    DoTrigger(event);
    if (!event->IsAccepted())
        ZmlWidgetView::OnMouseDblClk(event);
}

void ZmlButtonView::DoTrigger(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!event || !m_buttonModel)
        return;
    const ZmlTriggerListPtr triggers = m_buttonModel->Triggers();
    if (!triggers)
        return;
    for (size_t i = 0; i < triggers->size(); ++i) {
        const boost::shared_ptr<ZmlTrigger> trigger = (*triggers)[i];
        if (trigger && m_allowClick && trigger->GetType() == TRIGGER_BUTTON_CLICK && ButtonLeftOnly(event)) {
            PassTrigger(this, trigger, event);
            event->Accept();
        }
    }
}

void ZmlButtonView::OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                               ZmlWidgetProperty property)
{
    const auto button = boost::dynamic_pointer_cast<ZmlButtonModel>(model);
    if (!button)
        return;
    switch (property) {
    case PROP_DOWN:
        m_down = button->IsDown();
        break;
    case PROP_VIEW_TYPE:
        SetViewMode(button->GetViewType());
        break;
    case PROP_BUTTON_STATE:
        m_visualState = button->GetButtonState();
        break;
    default:
        break;
    }
    ZmlPanelView::OnZmlWidgetPropertyChanged(model, property);
}

void ZmlButtonView::RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update)
{
    if (!context || !HitTestWidgetAgainstRectangle(update))
        return;
    RenderFace(context, update);
    if (!IsDown()) {
        RenderChildrenInto(context, update);
        return;
    }
    context->TranslateTransform(1, 1);
    RenderChildrenInto(context, update);
    context->TranslateTransform(-1, -1);
}

void ZmlButtonView::RenderFace(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update)
{
    const RectF face(0, 0, GetWidth(), GetHeight());
    const bool down = IsDown();
    const bool hover = HasHoverFocus();
    const bool enabled = IsEnabled();
    const unsigned long state = (down ? kButtonStateDown : 0) | (hover ? kButtonStateHot : 0) |
                                (enabled ? kButtonStateNormal : 0);
    const bool checked = IsCheckedForPainting();
    const bool pressed = down || checked;
    switch (ZmlWidgetStyle::GetStyle(GetStyle())) {
    case STYLE_TEST:
        RenderFancyButton(context, update, &face, pressed, hover, enabled);
        break;
    case STYLE_OLD:
        Render3DButton(context, update, &face, pressed, hover, enabled);
        break;
    case STYLE_EMBERON_SCRATCHPAD:
        RenderEmberonButton(context, update, &face, pressed, down && hover, enabled);
        break;
    case STYLE_EMBERON_SCRATCHPAD_TOOLBAR:
        RenderFlatEmberonToolbarButton(context, update, &face, pressed, hover, enabled);
        break;
    case STYLE_EMBERON_BTN_GRIP:
        RenderEmberonGripButton(context, update, &face, state);
        break;
    case STYLE_EMBERON_BTN_COLLAPSE:
        RenderEmberonCollapseButton(context, update, &face, DIR_LEFT, state);
        break;
    case STYLE_EMBERON_BTN_EXPAND:
        RenderEmberonCollapseButton(context, update, &face, DIR_RIGHT, state);
        break;
    case STYLE_NEBULO:
        RenderNebuloButton(this, context, update, pressed);
        break;
    case STYLE_QUILLON_BUTTON_CONTEXT:
        RenderQuillonButtonContext(this, context, update, pressed);
        break;
    case STYLE_TOOLBAR_OVERFLOW:
        ZmlScrollButtonView::RenderScrollArrow(*this, DIR_RIGHT, context);
        break;
    case STYLE_TOOLBAR_OVERFLOW_LEFT:
        ZmlScrollButtonView::RenderScrollArrow(*this, DIR_LEFT, context);
        break;
    case STYLE_CHECKBOX:
        RenderDefaultCheckbox(context, update, &face, down, checked, hover, enabled);
        break;
    default:
        RenderFlatButton(context, update, &face, pressed, hover, enabled);
        break;
    }
}

void ZmlButtonView::RenderChildrenInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update)
{
    if (!m_buttonModel)
        return;
    const CAtlString clicked = m_buttonModel->GetImageClicked();
    const CAtlString disabled = m_buttonModel->GetImageDisabled();
    const CAtlString hot = m_buttonModel->GetImageHot();
    const CAtlString normal = m_buttonModel->GetImageNormal();
    const CAtlString down = m_buttonModel->GetImageDown();
    if (!(clicked.IsEmpty() && disabled.IsEmpty() && hot.IsEmpty() && normal.IsEmpty() && down.IsEmpty())) {
        const unsigned int state = m_visualState;
        for (const auto& child : *WidgetViews()) {
            const auto image = boost::dynamic_pointer_cast<ZmlImageView>(child);
            if (!image)
                continue;
            const CAtlString id = image->GetId();
            image->SetRenderImage((id == clicked && (state & kButtonStateClicked)) ||
                                  (id == disabled && (state & kButtonStateDisabled)) ||
                                  (id == hot && (state & kButtonStateHot)) ||
                                  (id == normal && (state & kButtonStateNormal)) ||
                                  (id == down && (state & kButtonStateDown)));
        }
    }
    ZmlPanelView::RenderChildrenInto(context, update);
}
