#include "ZmlScrollingToolbarView.h"

#include "ZmlButtonModel.h"
#include "ZmlCloseButtonView.h"
#include "ZmlCommand.h"
#include "ZmlScrollButtonView.h"
#include "ZmlScrollingToolbarModel.h"
#include "ZmlToolbarView.h"
#include "ZmlTrigger.h"

#include <boost/make_shared.hpp>

namespace {

// The application's id for the close button's trigger.
const wchar_t kScrollingAppTarget[] = L"app";

}  // namespace

ZmlScrollingToolbarView::ZmlScrollingToolbarView() = default;

ZmlScrollingToolbarView::~ZmlScrollingToolbarView() = default;

void ZmlScrollingToolbarView::Initialize(const boost::shared_ptr<ZmlScrollingToolbarModel>& model,
                                         const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_scrollingToolbarModel = model;
    ZmlFlowPanelView::Initialize(boost::shared_ptr<ZmlFlowPanelModel>(model), controller, parent);
    const boost::shared_ptr<ZmlWidgetViewVector> parts = WidgetViews();
    const auto part = [&parts](size_t i) { return i < parts->size() ? (*parts)[i] : ZmlWidgetViewPtr(); };
    m_backButton = boost::dynamic_pointer_cast<ZmlScrollButtonView>(part(0));
    m_toolbar = boost::dynamic_pointer_cast<ZmlToolbarView>(part(1));
    m_forwardButton = boost::dynamic_pointer_cast<ZmlScrollButtonView>(part(2));
    if (model && model->IsClosable()) {
        const boost::shared_ptr<ZmlButtonModel> closeModel = boost::make_shared<ZmlButtonModel>();
        closeModel->SetSize(CLOSE_BUTTON_SIZE, CLOSE_BUTTON_SIZE);
        closeModel->AddTrigger(TRIGGER_BUTTON_CLICK, kScrollingAppTarget, ZmlCommand::csCloseToolbar);
        m_closeButton = boost::make_shared<ZmlCloseButtonView>();
        m_closeButton->Initialize(closeModel, controller, this);
        AddSubView(m_closeButton);
    }
    if (m_toolbar)
        m_toolbar->DisableOverflow(false);
    CheckScrollButtons();
}

bool ZmlScrollingToolbarView::IsClosable()
{
    return m_scrollingToolbarModel && m_scrollingToolbarModel->IsClosable();
}

DirectionType ZmlScrollingToolbarView::ToolbarDirection() const
{
    return m_toolbar ? m_toolbar->GetDirection() : DirectionType(0);
}

DirectionType ZmlScrollingToolbarView::GetDirection()
{
    if (m_toolbar)
        return ToolbarDirection();
    // The parts are laid out while Initialize adds them, before the toolbar is kept: the toolbar
    // part decides as soon as it is there, the model before it.
    const boost::shared_ptr<ZmlWidgetViewVector> parts = WidgetViews();
    if (parts->size() > 1)
        if (const auto toolbar = boost::dynamic_pointer_cast<ZmlToolbarView>((*parts)[1]))
            return toolbar->GetDirection();
    return ZmlFlowPanelView::GetDirection();
}

SizeF ZmlScrollingToolbarView::CloseButtonSize() const
{
    return m_closeButton ? m_closeButton->GetSize() : SizeF(0, 0);
}

void ZmlScrollingToolbarView::CheckScrollButtons()
{
    if (!m_toolbar)
        return;
    const PointF pan = m_toolbar->GetPanOffset();
    if (m_backButton)
        m_backButton->SetEnabled(pan.X < 0);
    if (m_forwardButton)
        m_forwardButton->SetEnabled(pan.X + m_toolbar->GetPreferredSize().Width > m_toolbar->GetSize().Width);
}

void ZmlScrollingToolbarView::OnInternalTrigger(ZmlWidgetView*, const boost::shared_ptr<ZmlTrigger>& trigger,
                                                const boost::shared_ptr<ZmlEvent>&)
{
    if (!trigger || !m_toolbar)
        return;
    if (trigger->CompareCommand(ZmlScrollingToolbarModel::SCROLL_BACK_COMMAND))
        m_toolbar->PanSubViews(SCROLL_STEP, 0);
    else if (trigger->CompareCommand(ZmlScrollingToolbarModel::SCROLL_FORWARD_COMMAND))
        m_toolbar->PanSubViews(-SCROLL_STEP, 0);
    else
        return;
    CheckScrollButtons();
    InvalidateWidget();
}

void ZmlScrollingToolbarView::SetSize(float width, float height)
{
    if (!m_toolbar || !m_backButton || !m_forwardButton)
        return;
    const DirectionType direction = GetDirection();
    const SizeF back = m_backButton->GetSize();
    const SizeF forward = m_forwardButton->GetSize();
    const SizeF close = CloseButtonSize();
    if (IsVerticalDirection(direction))
        m_toolbar->SetViewRect(0, back.Height, width, height - (back.Height + forward.Height + close.Height));
    else if (IsHorizontalDirection(direction))
        m_toolbar->SetViewRect(back.Width, 0, width - (back.Width + forward.Width + close.Width), height);
    ZmlFlowPanelView::SetSize(width, height);
    CheckScrollButtons();
}

SizeF ZmlScrollingToolbarView::GetPreferredSize() const
{
    if (!m_toolbar)
        return SizeF(0, 0);
    const SizeF toolbar = m_toolbar->GetPreferredSize();
    const SizeF back = m_backButton ? m_backButton->GetSize() : SizeF(0, 0);
    const SizeF forward = m_forwardButton ? m_forwardButton->GetSize() : SizeF(0, 0);
    const SizeF close = CloseButtonSize();
    const DirectionType direction = ToolbarDirection();
    if (IsVerticalDirection(direction))
        return SizeF(toolbar.Width, toolbar.Height + back.Height + forward.Height + close.Height);
    if (IsHorizontalDirection(direction))
        return SizeF(toolbar.Width + back.Width + forward.Width + close.Width, toolbar.Height);
    return SizeF(0, 0);
}
