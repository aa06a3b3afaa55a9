#include "ZmlFlowPanelView.h"

#include "ZmlSeparatorView.h"

#include <algorithm>

namespace {

bool FlowIsFraction(float position)
{
    return 0 < position && position < 1;
}

// y so that the child's centre sits at the fraction of the height (for 0.5 exactly the middle),
// not above the top and pulled back to leave the margin at the bottom.
float FlowFractionalY(float fraction, float height, float childHeight, float margin)
{
    float y = height * fraction - childHeight * 0.5f;
    if (y < 0)
        y = 0;
    if (y + childHeight + margin > height)
        y = height - (margin + childHeight);
    return y;
}

}  // namespace

ZmlFlowPanelView::ZmlFlowPanelView() = default;

ZmlFlowPanelView::~ZmlFlowPanelView() = default;

void ZmlFlowPanelView::Initialize(const boost::shared_ptr<ZmlFlowPanelModel>& model,
                                  const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_flowPanelModel = model;
    if (model)
        m_cursorX = m_cursorY = model->GetMargin();
    ZmlPanelView::Initialize(boost::shared_ptr<ZmlPanelModel>(model), controller, parent);
}

boost::shared_ptr<ZmlFlowPanelModel> ZmlFlowPanelView::GetFlowPanelModel()
{
    return m_flowPanelModel;
}

DirectionType ZmlFlowPanelView::GetDirection()
{
    return m_flowPanelModel->GetDirection();
}

void ZmlFlowPanelView::AddSubView(const boost::shared_ptr<ZmlWidgetView>& view)
{
    if (!view || !m_flowPanelModel)
        return;
    ZmlPanelView::AddSubView(view);
    ResizeSeparator(view);
    RepackLayout();
}

void ZmlFlowPanelView::InsertSubView(unsigned int index, const boost::shared_ptr<ZmlWidgetView>& view)
{
    if (!view || !m_flowPanelModel)
        return;
    if (index >= WidgetViews()->size()) {
        AddSubView(view);
        return;
    }
    ZmlPanelView::InsertSubView(index, view);
    RepackLayout();
}

void ZmlFlowPanelView::InsertView(const boost::shared_ptr<ZmlWidgetView>& view, int index)
{
    if (!view)
        return;
    const auto children = WidgetViews();
    const size_t position = std::min(size_t(std::max(index, 0)), children->size());
    view->SetParent(this);
    children->insert(children->begin() + std::ptrdiff_t(position), view);
    RepackLayout();
}

bool ZmlFlowPanelView::RemoveSubView(const boost::shared_ptr<ZmlWidgetView>& view, bool removeFromModel)
{
    // The panel's pointer form directly: its shared form would come back through ours and lay out twice.
    const bool removed = ZmlPanelView::RemoveSubView(view.get(), removeFromModel);
    RepackLayout();
    return removed;
}

bool ZmlFlowPanelView::RemoveSubView(ZmlWidgetView* view, bool removeFromModel)
{
    const bool removed = ZmlPanelView::RemoveSubView(view, removeFromModel);
    RepackLayout();
    return removed;
}

void ZmlFlowPanelView::SetSize(float width, float height)
{
    ZmlWidgetView::SetSize(width, height);
    RepackLayout();
}

SizeF ZmlFlowPanelView::GetPreferredSize() const
{
    const SizeF size = ZmlPanelView::GetPreferredSize();
    const float margin = m_flowPanelModel ? m_flowPanelModel->GetMargin() : 0;
    return SizeF(size.Width + 2 * margin, size.Height + 2 * margin);
}

void ZmlFlowPanelView::ResizeSeparator(const boost::shared_ptr<ZmlWidgetView>& view)
{
    if (const auto separator = boost::dynamic_pointer_cast<ZmlSeparatorView>(view))
        ResizeSeparator(separator);
}

void ZmlFlowPanelView::ResizeSeparator(const boost::shared_ptr<ZmlSeparatorView>& separator)
{
    if (!separator || !m_flowPanelModel)
        return;
    const DirectionType direction = GetDirection();
    if (IsVerticalDirection(direction))
        separator->SetSize(GetWidth(), SEPARATOR_SIZE);
    else if (IsHorizontalDirection(direction))
        separator->SetSize(SEPARATOR_SIZE, GetHeight());
}

void ZmlFlowPanelView::OnZmlWidgetChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                          const boost::shared_ptr<ZmlWidgetModel>& child, int index,
                                          ZmlWidgetChange change)
{
    if (model)
        ZmlPanelView::OnZmlWidgetChanged(model, child, index, change);
}

void ZmlFlowPanelView::OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                                  ZmlWidgetProperty property)
{
    if (boost::dynamic_pointer_cast<ZmlFlowPanelModel>(model))
        ZmlPanelView::OnZmlWidgetPropertyChanged(model, property);
}

void ZmlFlowPanelView::RepackLayout()
{
    if (!m_flowPanelModel)
        return;
    const float margin = m_flowPanelModel->GetMargin();
    const float spacing = m_flowPanelModel->GetSpacing();
    const DirectionType direction = GetDirection();
    const bool vertical = IsVerticalDirection(direction);
    const bool center = m_flowPanelModel->GetAlign() == ALIGN_CENTER;
    m_cursorX = m_cursorY = margin;
    // A copy: sizing a separator or the panel calls out, and the list must not change under us.
    const ZmlWidgetViewVector children(*WidgetViews());
    const bool reversed = direction == DIR_UP || direction == DIR_LEFT;
    for (size_t i = 0; i < children.size(); ++i) {
        const boost::shared_ptr<ZmlWidgetView>& child = children[reversed ? children.size() - 1 - i : i];
        if (child)
            PlaceChild(child, vertical, margin, spacing, center);
    }
    InvalidateWidget();
}

void ZmlFlowPanelView::PlaceChild(const boost::shared_ptr<ZmlWidgetView>& child, bool vertical, float margin,
                                  float spacing, bool center)
{
    const bool horizontal = IsHorizontalDirection(GetDirection());
    ResizeSeparator(child);
    const float mx = child->GetModelX();
    const float my = child->GetModelY();
    const float cw = child->GetWidth();
    const float ch = child->GetHeight();
    if (horizontal && FlowIsFraction(mx)) {
        const float w = GetWidth();
        float x = w * mx;
        if (x + cw + margin > w)
            x = w - (margin + cw);
        child->SetViewLocation(x, my);
    } else if (vertical && FlowIsFraction(my)) {
        child->SetViewLocation(mx, FlowFractionalY(my, GetHeight(), ch, margin));
    } else {
        child->SetViewLocation(m_cursorX + mx, m_cursorY + my);
        // A direction outside the four flows left to right.
        if (vertical)
            m_cursorY += my + ch;
        else
            m_cursorX += mx + cw;
        if (GetWidth() < m_cursorX)
            SetWidth(m_cursorX);
        if (GetHeight() < m_cursorY)
            SetHeight(m_cursorY);
        if (vertical)
            m_cursorY += spacing;
        else
            m_cursorX += spacing;
    }
    if (center) {
        if (vertical)
            child->SetViewLocation((GetWidth() - cw) * 0.5f, child->GetViewY());
        else if (horizontal)
            child->SetViewLocation(child->GetViewX(), (GetHeight() - ch) * 0.5f);
    }
    if (horizontal && FlowIsFraction(my))
        child->SetViewLocation(child->GetViewX(), FlowFractionalY(my, GetHeight(), ch, margin));
    if (vertical && FlowIsFraction(mx)) {
        const float w = GetWidth();
        float x = mx == 0.5f ? (w - cw) * 0.5f : w * mx;
        if (x + cw + margin > w)
            x = w - (margin + cw);
        child->SetViewLocation(x, child->GetViewY());
    }
}
