#include "ZmlToolbarView.h"

#include "ZmlButtonModel.h"
#include "ZmlButtonView.h"
#include "ZmlCommand.h"
#include "ZmlDndDropEvent.h"
#include "ZmlToolbarModel.h"
#include "ZmlTrigger.h"
#include "ZmlWidgetStyle.h"

#include "PathHelpers.h"
#include "SDGraphicsContext.h"
#include "SDSolidBrush.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Half-transparent blue.
const uint32_t kToolbarFeedbackColour = 0x7F0000FF;
// How far the bar starts before the insertion point, and its thickness.
const float kToolbarFeedbackInset = 5.5f;
const float kToolbarFeedbackThickness = 10.0f;
// Lengths below this count as none.
const float kToolbarMinLength = 0.0001f;

// Where a view starts along the flow, and how long it is along it.
float ToolbarStart(const ZmlWidgetView& view, DirectionType direction)
{
    return IsVerticalDirection(direction) ? view.GetViewY() : view.GetViewX();
}

float ToolbarExtent(const ZmlWidgetView& view, DirectionType direction)
{
    return IsVerticalDirection(direction) ? view.GetHeight() : view.GetWidth();
}

bool ToolbarIsDragAndDrop(const ZmlTrigger& trigger)
{
    return trigger.CompareCommand(ZmlCommand::csStartDnd) || trigger.GetType() == TRIGGER_DND_DRAG ||
           trigger.GetType() == TRIGGER_DND_DROP;
}

CAtlString ToolbarMarkupOf(const boost::shared_ptr<ZmlObjectModel>& model)
{
    return MakeWideStringFromUTF8String(model->GetXmlElementString());
}

}  // namespace

const int ZmlToolbarView::NO_DRAG_FEEDBACK = -1;
const CAtlString ZmlToolbarView::OVERFLOW_BUTTON_ID = L"overflow button";

ZmlToolbarView::ZmlToolbarView() = default;

ZmlToolbarView::~ZmlToolbarView()
{
    if (!m_overflowItems)
        return;
    for (const auto& item : *m_overflowItems)
        ReleaseOverflowItem(item);
}

void ZmlToolbarView::ReleaseOverflowItem(const boost::shared_ptr<ZmlWidgetView>& item)
{
    if (item && item->Parent() == this)
        item->SetParent(nullptr);
}

void ZmlToolbarView::Initialize(const boost::shared_ptr<ZmlToolbarModel>& model,
                                const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_dragFeedbackIndex = NO_DRAG_FEEDBACK;
    m_toolbarModel = model;
    m_overflowItems = boost::make_shared<ZmlWidgetViewVector>();
    ZmlFlowPanelView::Initialize(boost::shared_ptr<ZmlFlowPanelModel>(model), controller, parent);
}

CAtlString ZmlToolbarView::GetOldDragSource()
{
    return m_oldDragSource;
}

void ZmlToolbarView::ShowOverflow(int) {}

void ZmlToolbarView::HideOverflow() {}

void ZmlToolbarView::DisableOverflow(bool value)
{
    m_overflowSuppressed = !value;
}

boost::shared_ptr<ZmlWidgetViewVector> ZmlToolbarView::GetOverflowItems()
{
    return m_overflowItems;
}

// ---- Size, overflow and panning ------------------------------------------------------------

void ZmlToolbarView::SetSize(float width, float height)
{
    ZmlWidgetView::SetSize(width, height);
    if (!GetFlowPanelModel())
        return;
    const SizeF preferred = GetPreferredSize();
    const DirectionType direction = GetDirection();
    m_givenLength = 0;
    if (direction == DIR_DOWN && std::fabs(height) >= kToolbarMinLength) {
        m_givenLength = height;
        UpdateOverflow();
        if (preferred.Height > height)
            ShowOverflow(-1);
        else
            HideOverflow();
    } else if (direction == DIR_RIGHT && std::fabs(width) >= kToolbarMinLength) {
        m_givenLength = width;
        UpdateOverflow();
        if (preferred.Width > width)
            ShowOverflow(-1);
        else
            HideOverflow();
    }
    CorrectPan(width, height);
}

void ZmlToolbarView::UpdateOverflow()
{
    if (m_overflowSuppressed || !m_overflowItems || !GetFlowPanelModel())
        return;
    const DirectionType direction = GetDirection();
    if (direction != DIR_DOWN && direction != DIR_RIGHT)
        return;
    const SizeF size = GetSize();
    const float length = direction == DIR_DOWN ? size.Height : size.Width;
    float limit = length - OverflowButtonExtent(direction);
    TakeOutWhatDoesNotFit(direction, limit);
    // A button about to be shown goes after the last tool left: make room for it too.
    if (!m_overflowButton && !m_overflowItems->empty()) {
        const SizeF button = OverflowButtonSize();
        limit = length - (direction == DIR_DOWN ? button.Height : button.Width);
        TakeOutWhatDoesNotFit(direction, limit);
    }
    BringBackWhatFits(direction, limit);
    ShowOverflowButton(!m_overflowItems->empty());
    // Laying out what was still there grew the toolbar; what is left fits the length.
    ShrinkAlongFlowTo(direction, length);
}

void ZmlToolbarView::ShrinkAlongFlowTo(DirectionType direction, float length)
{
    if (direction == DIR_DOWN && GetHeight() > length)
        ZmlWidgetView::SetSize(GetWidth(), length);
    else if (direction == DIR_RIGHT && GetWidth() > length)
        ZmlWidgetView::SetSize(length, GetHeight());
}

float ZmlToolbarView::OverflowButtonExtent(DirectionType direction) const
{
    return m_overflowButton ? ToolbarExtent(*m_overflowButton, direction) : 0.0f;
}

SizeF ZmlToolbarView::OverflowButtonSize()
{
    if (GetFlowPanelModel() && IsVerticalDirection(GetDirection()))
        return SizeF(GetWidth(), GetWidth() * 0.5f);
    return SizeF(GetHeight() * 0.5f, GetHeight());
}

void ZmlToolbarView::TakeOutWhatDoesNotFit(DirectionType direction, float limit)
{
    const boost::shared_ptr<ZmlWidgetViewVector> children = WidgetViews();
    for (std::size_t i = children->size(); i-- > 0;) {
        if (i >= children->size())
            continue;
        const boost::shared_ptr<ZmlWidgetView> child = (*children)[i];
        if (!child || child->IsId(OVERFLOW_BUTTON_ID))
            continue;
        if (ToolbarStart(*child, direction) + ToolbarExtent(*child, direction) >= limit) {
            m_overflowItems->push_back(child);
            RemoveSubView(child, false);
        }
    }
}

void ZmlToolbarView::BringBackWhatFits(DirectionType direction, float limit)
{
    while (!m_overflowItems->empty()) {
        const boost::shared_ptr<ZmlWidgetView> item = m_overflowItems->back();
        if (!item) {
            m_overflowItems->pop_back();
            continue;
        }
        const float start =
            m_overflowButton ? ToolbarStart(*m_overflowButton, direction) : ToolbarStart(*item, direction);
        if (!(start + ToolbarExtent(*item, direction) < limit))
            return;
        item->SetViewLocation(0, 0);
        const std::size_t count = WidgetViews()->size();
        m_overflowItems->pop_back();
        InsertSubView(count ? static_cast<unsigned int>(count - 1) : 0u, item);
    }
}

void ZmlToolbarView::ShowOverflowButton(bool show)
{
    if (m_overflowButton) {
        if (!show) {
            const boost::shared_ptr<ZmlButtonView> button = m_overflowButton;
            m_overflowButton.reset();
            RemoveSubView(button, false);
        }
        return;
    }
    if (show) {
        m_overflowButton = MakeOverflowButton();
        AddSubView(m_overflowButton);
    }
}

boost::shared_ptr<ZmlButtonView> ZmlToolbarView::MakeOverflowButton()
{
    const auto model = boost::make_shared<ZmlButtonModel>();
    model->SetId(OVERFLOW_BUTTON_ID);
    const SizeF size = OverflowButtonSize();
    model->SetSize(size.Width, size.Height);
    model->SetStyle(ZmlWidgetStyle::TOOLBAR_OVERFLOW);
    model->AddTrigger(TRIGGER_BUTTON_CLICK, GetId(), ZmlCommand::csOpenOverflowMenu);
    const auto button = boost::make_shared<ZmlButtonView>();
    button->Initialize(model, Controller(), this);
    return button;
}

void ZmlToolbarView::CorrectPan(float width, float height)
{
    const boost::shared_ptr<ZmlWidgetViewVector> children = WidgetViews();
    if (children->empty() || !GetFlowPanelModel())
        return;
    const DirectionType direction = GetDirection();
    if (!IsVerticalDirection(direction) && !IsHorizontalDirection(direction))
        return;
    float lowest = 0;
    float farthest = 0;
    for (const auto& child : *children) {
        if (!child)
            continue;
        const float start = ToolbarStart(*child, direction);
        lowest = std::min(lowest, start);
        farthest = std::max(farthest, start + ToolbarExtent(*child, direction));
    }
    if (!(lowest < 0))
        return;
    if (IsVerticalDirection(direction)) {
        if (height > farthest)
            PanSubViews(0, height - farthest);
    } else if (width > farthest) {
        PanSubViews(width - farthest, 0);
    }
}

void ZmlToolbarView::PanSubViews(float dx, float dy)
{
    const boost::shared_ptr<ZmlWidgetViewVector> children = WidgetViews();
    if (children->empty())
        return;
    const boost::shared_ptr<ZmlFlowPanelModel> model = GetFlowPanelModel();
    if (model && IsHorizontalDirection(model->GetDirection())) {
        // The tool resting at the margin: a left flow lays its last one out there.
        const boost::shared_ptr<ZmlWidgetView> first =
            model->GetDirection() == DIR_LEFT ? children->back() : children->front();
        if (!first)
            return;
        // How far the first tool stands right of its resting place.
        const float off = first->GetViewX() - model->GetMargin();
        if (off > 0 && dx > 0) {
            dx = 0;
        } else if (dx >= 0 && dx > static_cast<int>(std::fabs(off))) {
            dx = off < 0 ? static_cast<float>(static_cast<int>(std::fabs(off))) : 0.0f;
        } else if (dx < 0) {
            // How far the tools reach past the right edge.
            const float reach = off + GetPreferredSize().Width - GetSize().Width;
            if (static_cast<int>(std::fabs(dx)) > reach)
                dx = reach >= 0 ? -reach : 0.0f;
        }
    }
    ZmlPanelView::PanSubViews(dx, dy);
}

void ZmlToolbarView::InsertSubView(unsigned int index, const boost::shared_ptr<ZmlWidgetView>& view)
{
    ZmlFlowPanelView::InsertSubView(index, view);
}

// ---- Drag feedback -------------------------------------------------------------------------

int ZmlToolbarView::GetDragFeedbackIndex(float x, float y)
{
    const boost::shared_ptr<ZmlWidgetViewVector> children = WidgetViews();
    int count = static_cast<int>(children->size());
    if (count > 0 && m_overflowItems && !m_overflowItems->empty())
        --count;
    if (!GetFlowPanelModel())
        return count;
    const DirectionType direction = GetDirection();
    if (direction != DIR_DOWN && direction != DIR_RIGHT)
        return count;
    const float point = direction == DIR_DOWN ? y : x;
    for (int i = 0; i < count; ++i) {
        const ZmlWidgetView& child = *(*children)[i];
        if (ToolbarStart(child, direction) + ToolbarExtent(child, direction) * 0.5f >= point)
            return i;
    }
    return count;
}

RectF ZmlToolbarView::GetDragFeedbackRect(int index)
{
    RectF rect;
    if (index < 0)
        return rect;
    const boost::shared_ptr<ZmlWidgetViewVector> children = WidgetViews();
    if (!children->empty()) {
        if (static_cast<std::size_t>(index) < children->size()) {
            const ZmlWidgetView& child = *(*children)[index];
            rect.X = child.GetViewX() - kToolbarFeedbackInset;
            rect.Y = child.GetViewY() - kToolbarFeedbackInset;
        } else {
            const ZmlWidgetView& last = *children->back();
            rect.X = last.GetViewX() + last.GetWidth() - kToolbarFeedbackInset;
            rect.Y = last.GetViewY() + last.GetHeight() - kToolbarFeedbackInset;
        }
    }
    const DirectionType direction = GetFlowPanelModel() ? GetDirection() : DirectionType(0);
    if (direction == DIR_DOWN) {
        rect.X = 0;
        rect.Width = GetWidth();
        rect.Height = kToolbarFeedbackThickness;
    } else if (direction == DIR_RIGHT) {
        rect.Y = 0;
        rect.Width = kToolbarFeedbackThickness;
        rect.Height = GetHeight();
    }
    return rect;
}

void ZmlToolbarView::DrawDragFeedback(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* clip)
{
    if (!context || m_dragFeedbackIndex < 0)
        return;
    const RectF bar = GetDragFeedbackRect(m_dragFeedbackIndex);
    if (clip && !(bar.GetRight() > clip->GetLeft() && bar.GetBottom() > clip->GetTop() &&
                  clip->GetRight() > bar.GetLeft() && clip->GetBottom() > bar.GetTop()))
        return;
    const SDSolidBrush brush{Color(kToolbarFeedbackColour)};
    context->FillRectangle(&brush, bar);
}

void ZmlToolbarView::RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* clip)
{
    if (!HitTestWidgetAgainstRectangle(clip))
        return;
    ZmlPanelView::RenderInto(context, clip);
    if (m_dragFeedbackIndex != NO_DRAG_FEEDBACK)
        DrawDragFeedback(context, clip);
}

void ZmlToolbarView::InvalidateFeedback(int index)
{
    Invalidate(GetDragFeedbackRect(index));
}

// ---- Being a drop target -------------------------------------------------------------------

void ZmlToolbarView::OnDragEnter(float, float, const boost::shared_ptr<ZmlObjectModel>&)
{
    m_dragOver = true;
}

void ZmlToolbarView::OnDragMove(float x, float y, const boost::shared_ptr<ZmlObjectModel>&)
{
    const int old = m_dragFeedbackIndex;
    m_dragFeedbackIndex = GetDragFeedbackIndex(x, y);
    if (m_dragFeedbackIndex == old)
        return;
    InvalidateFeedback(old);
    InvalidateFeedback(m_dragFeedbackIndex);
}

void ZmlToolbarView::OnDragLeave()
{
    const int old = m_dragFeedbackIndex;
    m_dragFeedbackIndex = NO_DRAG_FEEDBACK;
    InvalidateFeedback(old);
    m_dragOver = false;
    ZmlPanelView::OnDragLeave();
}

void ZmlToolbarView::OnDrop(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model)
{
    const int index = GetDragFeedbackIndex(x, y);
    m_dragFeedbackIndex = NO_DRAG_FEEDBACK;
    InvalidateFeedback(index);
    ZmlWidgetView::OnDrop(x, y, model);
}

void ZmlToolbarView::OnDrop(const boost::shared_ptr<ZmlDndDropEvent>& event)
{
    if (!event)
        return;
    const int index = GetDragFeedbackIndex(event->GetX(), event->GetY());
    m_dragFeedbackIndex = NO_DRAG_FEEDBACK;
    InvalidateFeedback(index);
    m_dragOver = false;
    if (customizing)
        ZmlWidgetView::OnDrop(event);
}

void ZmlToolbarView::OnDndFinish(const boost::shared_ptr<ZmlEvent>& event)
{
    if (event && m_draggedTool.lock()) {
        RemoveDraggedTool();
        ZmlWidgetView::OnDndFinish(event);
        event->Accept();
    }
    ZmlPanelView::OnDndFinish(event);
}

// ---- Tools in and out ----------------------------------------------------------------------

void ZmlToolbarView::InsertModelAt(int index, const boost::shared_ptr<ZmlObjectModel>& model)
{
    const boost::shared_ptr<ZmlButtonModel> button = boost::dynamic_pointer_cast<ZmlButtonModel>(model);
    if (!button)
        return;
    // A negative index appends, in the view and in the model alike.
    const unsigned int position = static_cast<unsigned int>(index);
    InsertSubView(position, CreateZmlView(button, Controller(), this));
    if (m_toolbarModel)
        m_toolbarModel->InsertWidget(position, button);
    RepackLayout();
    KeepGivenLength();
    UpdateOverflow();
    InvalidateWidget();
}

void ZmlToolbarView::KeepGivenLength()
{
    // The layout grows the toolbar to hold a new tool; once sized along an overflowing flow it
    // keeps that length, and what no longer fits overflows.
    if (!m_overflowSuppressed && m_givenLength != 0 && GetFlowPanelModel())
        ShrinkAlongFlowTo(GetDirection(), m_givenLength);
}

void ZmlToolbarView::InsertModelAt(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model)
{
    InsertModelAt(GetDragFeedbackIndex(x, y), model);
}

void ZmlToolbarView::RemoveDraggedTool()
{
    const boost::shared_ptr<ZmlWidgetView> tool = m_draggedTool.lock();
    m_draggedTool.reset();
    if (!tool || !IsChild(tool))
        return;
    // The flow panel's removal lays the rest out again.
    RemoveSubView(tool, true);
}

void ZmlToolbarView::RemoveViewWithId(const CAtlString& id, bool removeModel)
{
    if (const boost::shared_ptr<ZmlWidgetView> view = GetSubViewWithId(id))
        RemoveSubView(view, removeModel);
}

bool ZmlToolbarView::IsChild(const boost::shared_ptr<ZmlWidgetView>& view)
{
    const boost::shared_ptr<ZmlWidgetViewVector> children = WidgetViews();
    return std::find(children->begin(), children->end(), view) != children->end();
}

boost::shared_ptr<ZmlWidgetView> ZmlToolbarView::FindDescendant(ZmlWidgetView* view)
{
    std::vector<boost::shared_ptr<ZmlWidgetViewVector>> pending{WidgetViews()};
    while (!pending.empty()) {
        const boost::shared_ptr<ZmlWidgetViewVector> children = pending.back();
        pending.pop_back();
        for (const auto& child : *children) {
            if (child.get() == view)
                return child;
            if (const auto panel = boost::dynamic_pointer_cast<ZmlPanelView>(child))
                pending.push_back(panel->WidgetViews());
        }
    }
    return boost::shared_ptr<ZmlWidgetView>();
}

// ---- Model notifications and triggers ------------------------------------------------------

void ZmlToolbarView::OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                                ZmlWidgetProperty property)
{
    if (boost::dynamic_pointer_cast<ZmlToolbarModel>(model))
        ZmlFlowPanelView::OnZmlWidgetPropertyChanged(model, property);
}

void ZmlToolbarView::OnZmlWidgetChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                        const boost::shared_ptr<ZmlWidgetModel>& child, int index,
                                        ZmlWidgetChange change)
{
    if (!model)
        return;
    ZmlFlowPanelView::OnZmlWidgetChanged(model, child, index, change);
    if (change == CHANGE_REMOVED)
        ForgetOverflowedViewOf(child);
    else if (change == CHANGE_REPLACED)
        ForgetOverflow();
}

void ZmlToolbarView::ForgetOverflowedViewOf(const boost::shared_ptr<ZmlWidgetModel>& model)
{
    if (!model || !m_overflowItems)
        return;
    bool dropped = false;
    for (auto item = m_overflowItems->begin(); item != m_overflowItems->end();) {
        if (*item && (*item)->GetWidgetModel() == model) {
            ReleaseOverflowItem(*item);
            item = m_overflowItems->erase(item);
            dropped = true;
        } else {
            ++item;
        }
    }
    if (dropped && m_overflowItems->empty())
        ShowOverflowButton(false);
}

void ZmlToolbarView::ForgetOverflow()
{
    // The rebuilt children show every model and no longer hold the button.
    if (m_overflowItems) {
        for (const auto& item : *m_overflowItems)
            ReleaseOverflowItem(item);
        m_overflowItems->clear();
    }
    ShowOverflowButton(false);
}

void ZmlToolbarView::PassTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                                 const boost::shared_ptr<ZmlEvent>& event)
{
    if (!trigger)
        return;
    if (ToolbarIsDragAndDrop(*trigger)) {
        if (!customizing)
            return;
        if (trigger->GetType() == TRIGGER_MOUSE_DRAG && sender) {
            m_draggedTool = FindDescendant(sender);
            if (const boost::shared_ptr<ZmlWidgetModel> model = sender->GetWidgetModel())
                m_oldDragSource = ToolbarMarkupOf(model);
        } else if (trigger->GetType() == TRIGGER_DND_DROP) {
            if (const auto drop = boost::dynamic_pointer_cast<ZmlDndDropEvent>(event))
                if (const boost::shared_ptr<ZmlObjectModel> dropped = drop->DropSourcePtr())
                    m_oldDragSource = ToolbarMarkupOf(dropped);
        }
    }
    ZmlWidgetView::PassTrigger(sender, trigger, event);
}

void ZmlToolbarView::OnInternalTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                                       const boost::shared_ptr<ZmlEvent>& event)
{
    if (trigger && trigger->CompareCommand(ZmlCommand::csOpenOverflowMenu)) {
        if (Controller()) {
            Controller()->OnTrigger(this, trigger, event);
            if (event)
                event->Accept();
        }
        return;
    }
    if (trigger && trigger->CompareCommand(ZmlCommand::csRemoveTool)) {
        RemoveDraggedTool();
        return;
    }
    ZmlPanelView::OnInternalTrigger(sender, trigger, event);
}
