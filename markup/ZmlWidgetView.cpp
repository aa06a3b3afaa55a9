#include "ZmlWidgetView.h"

#include "ZmlTrigger.h"

#include "SDMatrix.h"

#include <algorithm>
#include <cwchar>

namespace {

const float kVbaseEpsilon = 1.1920929e-7f;

}  // namespace

ZmlWidgetView::ZmlWidgetView() : m_transform(new SDMatrix()), m_inverse(new SDMatrix()) {}

ZmlWidgetView::~ZmlWidgetView()
{
    DropSubscriptions();
}

void ZmlWidgetView::Initialize(const boost::shared_ptr<ZmlWidgetModel>& model,
                               const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    if (!controller || !model || !model->Triggers())
        return;
    SetWidgetModel(model);
    m_parent = parent;
    m_controller = controller;
    m_style = model->GetStyle();
    SetViewLocation(model->GetX(), model->GetY());
}

void ZmlWidgetView::DropSubscriptions()
{
    if (!m_model)
        return;
    if (m_propChangeConnection >= 0)
        m_model->GetZmlPropChangeDelegate()->Disconnect(unsigned(m_propChangeConnection));
    if (m_widgetChangeConnection >= 0)
        m_model->GetZmlWidgetChangeDelegate()->Disconnect(unsigned(m_widgetChangeConnection));
}

void ZmlWidgetView::SetWidgetModel(boost::shared_ptr<ZmlWidgetModel> model)
{
    if (!model || model == m_model)
        return;
    DropSubscriptions();
    m_model = model;
    m_propChangeConnection = int(m_model->GetZmlPropChangeDelegate()->Connect(
        [this](const boost::shared_ptr<ZmlWidgetModel>& changed, ZmlWidgetProperty property) {
            OnZmlWidgetPropertyChanged(changed, property);
        }));
    m_widgetChangeConnection = int(m_model->GetZmlWidgetChangeDelegate()->Connect(
        [this](const boost::shared_ptr<ZmlWidgetModel>& parent, const boost::shared_ptr<ZmlWidgetModel>& child,
               unsigned int index, ZmlWidgetChange change) {
            OnZmlWidgetChanged(parent, child, int(index), change);
        }));
}

boost::shared_ptr<ZmlWidgetModel> ZmlWidgetView::GetWidgetModel()
{
    return m_model;
}

ZmlWidgetView* ZmlWidgetView::Parent() const
{
    return m_parent;
}

void ZmlWidgetView::SetParent(ZmlWidgetView* parent)
{
    m_parent = parent;
}

ZmlWidgetView* ZmlWidgetView::GetParentWithId(const CAtlString& id) const
{
    for (ZmlWidgetView* view = m_parent; view; view = view->Parent())
        if (view->GetId() == id)
            return view;
    return nullptr;
}

CAtlString ZmlWidgetView::GetId() const
{
    return m_model ? m_model->GetId() : CAtlString();
}

bool ZmlWidgetView::IsId(CAtlString id) const
{
    return m_model && m_model->IsId(id);
}

void ZmlWidgetView::SetId(CAtlString id)
{
    if (m_model)
        m_model->SetId(id);
}

CAtlString ZmlWidgetView::GetStyle() const
{
    return m_style;
}

void ZmlWidgetView::SetStyle(const CAtlString& style)
{
    m_style = style;
}

bool ZmlWidgetView::IsEnabled() const
{
    return m_model && m_model->IsEnabled();
}

void ZmlWidgetView::SetEnabled(bool enabled)
{
    if (!m_model || m_model->IsEnabled() == enabled)
        return;
    m_model->SetEnabled(enabled);
    InvalidateWidget();
}

bool ZmlWidgetView::HasHoverFocus()
{
    return m_hoverFocus;
}

void ZmlWidgetView::SetHoverFocus(bool focus)
{
    m_hoverFocus = focus;
}

float ZmlWidgetView::GetModelX() const
{
    return m_model ? m_model->GetX() : 0;
}

float ZmlWidgetView::GetModelY() const
{
    return m_model ? m_model->GetY() : 0;
}

RectF ZmlWidgetView::GetModelRect() const
{
    return RectF(GetModelX(), GetModelY(), GetWidth(), GetHeight());
}

RectF ZmlWidgetView::GetViewRect() const
{
    return RectF(GetViewX(), GetViewY(), GetWidth(), GetHeight());
}

float ZmlWidgetView::GetViewX() const
{
    return m_viewX;
}

float ZmlWidgetView::GetViewY() const
{
    return m_viewY;
}

PointF ZmlWidgetView::GetViewLocation() const
{
    return PointF(GetViewX(), GetViewY());
}

void ZmlWidgetView::SetViewLocation(float x, float y)
{
    const float dx = x - m_viewX;
    const float dy = y - m_viewY;
    m_viewX = x;
    m_viewY = y;
    m_transform->Translate(dx, dy);
    m_transform->GetInverse(*m_inverse);
}

void ZmlWidgetView::SetViewRect(float x, float y, float width, float height)
{
    SetViewLocation(x, y);
    SetSize(width, height);
}

void ZmlWidgetView::GetScreenCoordinates(float& x, float& y)
{
    PointF point(x, y);
    m_transform->TransformPoints(&point, 1);
    x = point.X;
    y = point.Y;
    if (m_parent)
        m_parent->GetScreenCoordinates(x, y);
}

float ZmlWidgetView::GetHeight() const
{
    return m_model ? m_model->GetHeight() : 0;
}

float ZmlWidgetView::GetWidth() const
{
    return m_model ? m_model->GetWidth() : 0;
}

SizeF ZmlWidgetView::GetSize() const
{
    return SizeF(GetWidth(), GetHeight());
}

void ZmlWidgetView::SetWidth(float width)
{
    if (m_model)
        m_model->SetWidth(width);
}

void ZmlWidgetView::SetHeight(float height)
{
    if (m_model)
        m_model->SetHeight(height);
}

void ZmlWidgetView::SetSize(float width, float height)
{
    if (m_model)
        m_model->SetSize(width, height);
}

void ZmlWidgetView::SetRect(float x, float y, float width, float height)
{
    if (m_model)
        m_model->SetRect(x, y, width, height);
}

SizeF ZmlWidgetView::GetPreferredSize() const
{
    return GetSize();
}

bool ZmlWidgetView::HitTestWidgetAgainstRectangle(const RectF* r)
{
    if (!r)
        return false;
    const float overlapWidth = std::min(r->X + r->Width, GetWidth()) - std::max(r->X, 0.0f);
    const float overlapHeight = std::min(r->Y + r->Height, GetHeight()) - std::max(r->Y, 0.0f);
    return overlapWidth > kVbaseEpsilon && overlapHeight > kVbaseEpsilon;
}

bool ZmlWidgetView::IsHit(float x, float y) const
{
    return 0 <= x && x < GetWidth() && 0 <= y && y < GetHeight();
}

bool ZmlWidgetView::CanFire(const boost::shared_ptr<ZmlMouseEvent>& event) const
{
    return m_controller && m_model && m_model->Triggers() && event;
}

void ZmlWidgetView::FireTriggers(TriggerType type, const boost::shared_ptr<ZmlEvent>& event, bool accept)
{
    if (!m_model)
        return;
    const auto triggers = m_model->Triggers();
    if (!triggers)
        return;
    for (size_t i = 0; i < triggers->size(); ++i) {
        const boost::shared_ptr<ZmlTrigger> trigger = (*triggers)[i];
        if (!trigger || trigger->GetType() != type)
            continue;
        PassTrigger(this, trigger, event);
        if (accept && event)
            event->Accept();
    }
}

void ZmlWidgetView::OnMouseDown(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (CanFire(event))
        FireTriggers(TRIGGER_MOUSE_DOWN, event, true);
}

void ZmlWidgetView::OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!CanFire(event))
        return;
    const auto triggers = m_model->Triggers();
    const ZML_MOUSE_BUTTON button = event->GetButtonHeld();
    for (size_t i = 0; i < triggers->size(); ++i) {
        const boost::shared_ptr<ZmlTrigger> trigger = (*triggers)[i];
        if (!trigger)
            continue;
        const int type = trigger->GetType();
        if (type == TRIGGER_MOUSE_CLICK || (type == TRIGGER_MOUSE_CLICK_LEFT && button == ZML_MOUSE_BUTTON_LEFT) ||
            (type == TRIGGER_MOUSE_CLICK_RIGHT && button == ZML_MOUSE_BUTTON_RIGHT) || type == TRIGGER_MOUSE_UP) {
            PassTrigger(this, trigger, event);
            event->Accept();
        }
    }
}

void ZmlWidgetView::OnMouseMove(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!CanFire(event) || event->IsAccepted())
        return;
    const auto triggers = m_model->Triggers();
    const bool left = event->GetButtonHeld() == ZML_MOUSE_BUTTON_LEFT;
    for (size_t i = 0; i < triggers->size(); ++i) {
        const boost::shared_ptr<ZmlTrigger> trigger = (*triggers)[i];
        if (!trigger)
            continue;
        const int type = trigger->GetType();
        if (type == TRIGGER_MOUSE_MOVE || (type == TRIGGER_MOUSE_DRAG && left)) {
            PassTrigger(this, trigger, event);
            event->Accept();
        }
    }
}

void ZmlWidgetView::OnMouseEnter(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!CanFire(event))
        return;
    SetHoverFocus(true);
    FireTriggers(TRIGGER_MOUSE_ENTER, event, false);
}

void ZmlWidgetView::OnMouseExit(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!CanFire(event))
        return;
    SetHoverFocus(false);
    FireTriggers(TRIGGER_MOUSE_EXIT, event, false);
}

void ZmlWidgetView::OnMouseDblClk(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (CanFire(event))
        FireTriggers(TRIGGER_MOUSE_DBLCLK, event, true);
}

void ZmlWidgetView::OnDragEnter(float, float, const boost::shared_ptr<ZmlObjectModel>&) {}

void ZmlWidgetView::OnDragMove(float, float, const boost::shared_ptr<ZmlObjectModel>&) {}

void ZmlWidgetView::OnDragLeave()
{
    FireTriggers(TRIGGER_DND_EXIT, boost::shared_ptr<ZmlEvent>(), false);
}

void ZmlWidgetView::OnDrop(float x, float y, const boost::shared_ptr<ZmlObjectModel>&)
{
    if (m_model)
        FireTriggers(TRIGGER_DND_DROP, boost::shared_ptr<ZmlEvent>(new ZmlMouseEvent(x, y, ZML_MOUSE_BUTTON_LEFT)),
                     false);
}

void ZmlWidgetView::OnDrop(const boost::shared_ptr<ZmlDndDropEvent>& event)
{
    FireTriggers(TRIGGER_DND_DROP, event, false);
}

void ZmlWidgetView::OnDndFinish(const boost::shared_ptr<ZmlEvent>& event)
{
    FireTriggers(TRIGGER_DND_FINISH, event, false);
}

RectF ZmlWidgetView::MapRectToParent(const RectF& r) const
{
    PointF corners[2] = {PointF(0, 0), PointF(r.Width, r.Height)};
    m_transform->TransformPoints(corners, 2);
    return RectF(r.X + corners[0].X, r.Y + corners[0].Y, corners[1].X - corners[0].X, corners[1].Y - corners[0].Y);
}

void ZmlWidgetView::Invalidate(const RectF& r)
{
    if (!m_parent || r.Width <= kVbaseEpsilon || r.Height <= kVbaseEpsilon)
        return;
    m_parent->Invalidate(MapRectToParent(r));
}

void ZmlWidgetView::InvalidateWidget()
{
    Invalidate(RectF(0, 0, GetWidth(), GetHeight()));
}

void ZmlWidgetView::RenderInto(const boost::shared_ptr<SDGraphicsContext>&, const RectF*) {}

void ZmlWidgetView::SetScale(float sx, float sy)
{
    m_transform->Scale(sx, sy);
    m_transform->GetInverse(*m_inverse);
}

void ZmlWidgetView::OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                               ZmlWidgetProperty property)
{
    if (!model)
        return;
    if (property == PROP_STYLE)
        m_style = model->GetStyle();
    InvalidateWidget();
}

void ZmlWidgetView::OnZmlWidgetChanged(const boost::shared_ptr<ZmlWidgetModel>&,
                                       const boost::shared_ptr<ZmlWidgetModel>&, int, ZmlWidgetChange)
{
}

void ZmlWidgetView::PassTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                                const boost::shared_ptr<ZmlEvent>& event)
{
    if (!trigger)
        return;
    const CAtlString target = trigger->GetTarget();
    // The prefix compared in place: a trigger passes this at every level on its way up.
    if (std::wcsncmp(target.GetString(), L"com.", 4) == 0 || target == L"app") {
        if (m_controller)
            m_controller->OnTrigger(sender, trigger, event);
    } else if (target == GetId()) {
        OnInternalTrigger(sender, trigger, event);
    } else if (m_parent) {
        m_parent->PassTrigger(sender, trigger, event);
    } else if (m_controller) {
        m_controller->OnTrigger(sender, trigger, event);
    }
}

void ZmlWidgetView::OnInternalTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                                      const boost::shared_ptr<ZmlEvent>& event)
{
    if (m_controller)
        m_controller->OnTrigger(sender, trigger, event);
}

bool ZmlWidgetView::PaintsOnlyWhereUpdated() const
{
    return true;
}

void ZmlWidgetView::SetFlags(unsigned long mask, unsigned long bits, bool repaint)
{
    if (!m_model)
        return;
    m_model->SetFlags(mask, bits);
    if (repaint)
        InvalidateWidget();
}

void ZmlWidgetView::RemoveFlags(unsigned long mask, bool repaint)
{
    if (!m_model)
        return;
    m_model->RemoveFlags(mask);
    if (repaint)
        InvalidateWidget();
}

unsigned long ZmlWidgetView::GetFlags(unsigned long mask)
{
    return m_model ? m_model->GetFlags(mask) : 0;
}

void ZmlWidgetView::GetTransformedRect(RectF& r)
{
    for (ZmlWidgetView* view = this;
         view->Parent() && r.Width > kVbaseEpsilon && r.Height > kVbaseEpsilon;
         view = view->Parent())
        r = view->MapRectToParent(r);
}

RectF ZmlWidgetView::GetTransformedRect()
{
    RectF r(0, 0, GetWidth(), GetHeight());
    GetTransformedRect(r);
    return r;
}
