#include "ZmlPanelView.h"

#include "SDClipper.h"
#include "ZmlAnnotationView.h"
#include "ZmlEmberonRenderers.h"
#include "ZmlPanelModel.h"
#include "ZmlPanelRenderers.h"
#include "ZmlSeparatorView.h"
#include "ZmlThemeColors.h"
#include "ZmlToggleButtonView.h"
#include "ZmlWidgetStyle.h"

#include "CAnnProp.h"
#include "IAnnotation4Base.h"
#include "SDGraphicsContext.h"
#include "SDLinearGradientBrush.h"
#include "SDMatrix.h"
#include "SDPen.h"
#include "SDSolidBrush.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

namespace {

// Maps the event's current point into a child and back.
void PanelMapInto(const boost::shared_ptr<ZmlWidgetView>& child, ZmlMouseEvent& event)
{
    child->ViewTransformInvert()->TransformPoints(event.PointPtr(), 1);
}

void PanelMapBack(const boost::shared_ptr<ZmlWidgetView>& child, ZmlMouseEvent& event)
{
    child->ViewTransform()->TransformPoints(event.PointPtr(), 1);
}

// Calls handler on the child with the event's point in the child's coordinates.
template <class Handler>
void PanelRouteTo(const boost::shared_ptr<ZmlWidgetView>& child, const boost::shared_ptr<ZmlMouseEvent>& event,
                  Handler handler)
{
    PanelMapInto(child, *event);
    (child.get()->*handler)(event);
    PanelMapBack(child, *event);
}

// Routes the event to the panel's child under its point, if any.
template <class Handler>
void PanelRouteToChildUnder(ZmlPanelView& panel, const boost::shared_ptr<ZmlMouseEvent>& event, Handler handler)
{
    if (const auto child = panel.GetSubViewAt(event->GetX(), event->GetY()))
        PanelRouteTo(child, event, handler);
}

// A separator's view shows a separator model and nothing else.
bool PanelIsSeparator(const boost::shared_ptr<ZmlWidgetView>& view)
{
    return bool(boost::dynamic_pointer_cast<ZmlSeparatorView>(view));
}

bool PanelIsToggleButton(const boost::shared_ptr<ZmlWidgetView>& view)
{
    return bool(boost::dynamic_pointer_cast<ZmlToggleButtonView>(view));
}

// The annotation an annotation view shows; null for any other view.
IAnnotation4Base* PanelShownAnnotation(const boost::shared_ptr<ZmlWidgetView>& view)
{
    const auto* annotationView = dynamic_cast<const ZmlAnnotationView*>(view.get());
    return annotationView ? annotationView->GetShownAnnotation() : nullptr;
}

}  // namespace

ZmlPanelView::ZmlPanelView() : m_subViews(new ZmlWidgetViewVector()), m_paintTransform(new SDMatrix()) {}

ZmlPanelView::~ZmlPanelView()
{
    for (const auto& child : *m_subViews)
        if (child->Parent() == this)
            child->SetParent(nullptr);
}

void ZmlPanelView::Initialize(const boost::shared_ptr<ZmlPanelModel>& model,
                              const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    ZmlWidgetView::Initialize(model, controller, parent);
    m_panelModel = model;
    m_subViews.reset(new ZmlWidgetViewVector());
    m_hoverChild.reset();
    if (!model || !model->Widgets())
        return;
    const auto widgets = model->Widgets();
    for (size_t i = 0; i < widgets->size(); ++i)
        AddSubView(CreateZmlView((*widgets)[i], controller, this));
}

boost::shared_ptr<ZmlPanelModel> ZmlPanelView::GetPanelModel()
{
    return m_panelModel;
}

boost::shared_ptr<ZmlWidgetViewVector> ZmlPanelView::WidgetViews()
{
    return m_subViews;
}

void ZmlPanelView::AddSubView(const boost::shared_ptr<ZmlWidgetView>& view)
{
    if (!view)
        return;
    if (!AllowsDuplicateSubViews())
        RemoveDuplicateSubViews(view, false, nullptr);
    view->SetParent(this);
    WidgetViews()->push_back(view);
}

void ZmlPanelView::InsertSubView(unsigned int index, const boost::shared_ptr<ZmlWidgetView>& view)
{
    if (!view)
        return;
    if (!AllowsDuplicateSubViews())
        RemoveDuplicateSubViews(view, false, &index);
    view->SetParent(this);
    const auto children = WidgetViews();
    if (index < children->size())
        children->insert(children->begin() + index, view);
    else
        children->push_back(view);
}

bool ZmlPanelView::RemoveSubView(const boost::shared_ptr<ZmlWidgetView>& view, bool removeFromModel)
{
    return RemoveSubView(view.get(), removeFromModel);
}

bool ZmlPanelView::RemoveSubView(ZmlWidgetView* view, bool removeFromModel)
{
    if (!view)
        return false;
    const auto children = WidgetViews();
    const auto found = std::find_if(children->begin(), children->end(),
                                    [view](const boost::shared_ptr<ZmlWidgetView>& child) { return child.get() == view; });
    if (found == children->end())
        return false;
    const boost::shared_ptr<ZmlWidgetView> removed = *found;
    children->erase(found);
    if (removeFromModel && m_panelModel)
        m_panelModel->RemoveSubWidget(removed->GetWidgetModel());
    m_hoverChild.reset();
    return true;
}

bool ZmlPanelView::RemoveAllSubViews(bool removeFromModel)
{
    const auto children = WidgetViews();
    if (removeFromModel && m_panelModel) {
        // Each removal is announced back to this panel, which drops the child from the list.
        const ZmlWidgetViewVector removing(*children);
        for (const auto& child : removing)
            m_panelModel->RemoveSubWidget(child->GetWidgetModel());
    }
    children->clear();
    m_hoverChild.reset();
    return true;
}

void ZmlPanelView::RemoveDuplicateSubViews(const boost::shared_ptr<ZmlWidgetView>& view, bool removeFromModel,
                                           unsigned int* indexInOut)
{
    if (!view || PanelIsSeparator(view))
        return;
    const CAtlString id = view->GetId();
    const auto children = WidgetViews();
    for (;;) {
        const auto found = std::find_if(children->begin(), children->end(),
                                        [&id](const boost::shared_ptr<ZmlWidgetView>& child) { return child->IsId(id); });
        if (found == children->end())
            return;
        const unsigned int position = unsigned(found - children->begin());
        // A copy: the slot the iterator names is reused once the child is erased.
        const boost::shared_ptr<ZmlWidgetView> child = *found;
        if (!RemoveSubView(child, removeFromModel))
            return;
        if (indexInOut && position < *indexInOut)
            --*indexInOut;
    }
}

void ZmlPanelView::SetAllowsDuplicateSubViews(bool allow)
{
    if (m_panelModel)
        m_panelModel->SetAllowsDuplicateWidgets(allow);
}

bool ZmlPanelView::AllowsDuplicateSubViews()
{
    return !m_panelModel || m_panelModel->AllowsDuplicateWidgets();
}

boost::shared_ptr<ZmlWidgetView> ZmlPanelView::GetSubViewWithId(const CAtlString& id)
{
    for (const auto& child : *m_subViews) {
        if (child->IsId(id))
            return child;
        if (auto* panel = dynamic_cast<ZmlPanelView*>(child.get()))
            if (auto found = panel->GetSubViewWithId(id))
                return found;
    }
    return boost::shared_ptr<ZmlWidgetView>();
}

boost::shared_ptr<ZmlWidgetView> ZmlPanelView::GetSubViewAt(float x, float y)
{
    for (const auto& child : *m_subViews) {
        PointF point(x, y);
        child->ViewTransformInvert()->TransformPoints(&point, 1);
        if (child->IsHit(point.X, point.Y))
            return child;
    }
    return boost::shared_ptr<ZmlWidgetView>();
}

float ZmlPanelView::GetWidth() const
{
    const float width = ZmlWidgetView::GetWidth();
    return width != 0 ? width : GetPreferredSize().Width;
}

float ZmlPanelView::GetHeight() const
{
    const float height = ZmlWidgetView::GetHeight();
    return height != 0 ? height : GetPreferredSize().Height;
}

SizeF ZmlPanelView::GetPreferredSize() const
{
    if (!Model() || m_subViews->empty())
        return SizeF(0, 0);
    RectF first = m_subViews->front()->GetViewRect();
    float left = first.GetLeft(), top = first.GetTop(), right = first.GetRight(), bottom = first.GetBottom();
    for (const auto& child : *m_subViews) {
        const RectF r = child->GetViewRect();
        left = std::min(left, r.GetLeft());
        top = std::min(top, r.GetTop());
        right = std::max(right, r.GetRight());
        bottom = std::max(bottom, r.GetBottom());
    }
    return SizeF(right - left, bottom - top);
}

void ZmlPanelView::PanSubViews(float dx, float dy)
{
    m_panX += dx;
    m_panY += dy;
    for (const auto& child : *WidgetViews())
        child->SetViewLocation(child->GetViewX() + dx, child->GetViewY() + dy);
}

PointF ZmlPanelView::GetPanOffset()
{
    return PointF(m_panX, m_panY);
}

void ZmlPanelView::RepackLayout() {}

void ZmlPanelView::SetActive(bool active)
{
    if (!m_panelModel)
        return;
    m_panelModel->SetEnabled(active);
    m_panelModel->SetVisible(active);
    OnSetActive(active);
}

void ZmlPanelView::OnSetActive(bool active)
{
    if (active)
        Invalidate(GetViewRect());
}

void ZmlPanelView::UpdateHoverFocus(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!event)
        return;
    if (const boost::shared_ptr<ZmlWidgetView> hover = m_hoverChild) {
        PanelMapInto(hover, *event);
        if (hover->IsHit(event->GetX(), event->GetY())) {
            hover->OnMouseMove(event);
            PanelMapBack(hover, *event);
            return;
        }
        hover->OnMouseExit(event);
        PanelMapBack(hover, *event);
        m_hoverChild.reset();
    }
    if (const boost::shared_ptr<ZmlWidgetView> child = GetSubViewAt(event->GetX(), event->GetY())) {
        m_hoverChild = child;
        PanelRouteTo(child, event, &ZmlWidgetView::OnMouseEnter);
    }
}

void ZmlPanelView::OnMouseDown(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!event)
        return;
    UpdateHoverFocus(event);
    PanelRouteToChildUnder(*this, event, &ZmlWidgetView::OnMouseDown);
    if (!event->IsAccepted())
        ZmlWidgetView::OnMouseDown(event);
}

void ZmlPanelView::OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!event)
        return;
    PanelRouteToChildUnder(*this, event, &ZmlWidgetView::OnMouseUp);
    if (!event->IsAccepted())
        ZmlWidgetView::OnMouseUp(event);
}

void ZmlPanelView::OnMouseDblClk(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!event || !IsEnabled())
        return;
    PanelRouteToChildUnder(*this, event, &ZmlWidgetView::OnMouseDblClk);
    if (!event->IsAccepted())
        ZmlWidgetView::OnMouseDblClk(event);
}

void ZmlPanelView::OnMouseMove(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!event || event->IsAccepted())
        return;
    UpdateHoverFocus(event);
    ZmlWidgetView::OnMouseMove(event);
}

void ZmlPanelView::OnMouseEnter(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!event)
        return;
    m_hoverChild.reset();
    UpdateHoverFocus(event);
    PanelRouteToChildUnder(*this, event, &ZmlWidgetView::OnMouseEnter);
    if (!event->IsAccepted())
        ZmlWidgetView::OnMouseEnter(event);
}

void ZmlPanelView::OnMouseExit(const boost::shared_ptr<ZmlMouseEvent>& event)
{
    if (!event)
        return;
    if (const boost::shared_ptr<ZmlWidgetView> hover = m_hoverChild) {
        PanelRouteTo(hover, event, &ZmlWidgetView::OnMouseExit);
        m_hoverChild.reset();
    }
    ZmlWidgetView::OnMouseExit(event);
}

void ZmlPanelView::OnDragEnter(float, float, const boost::shared_ptr<ZmlObjectModel>&) {}

void ZmlPanelView::OnDragMove(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model)
{
    const boost::shared_ptr<ZmlWidgetView> child = GetSubViewAt(x, y);
    if (child != m_dragOverChild) {
        if (m_dragOverChild)
            m_dragOverChild->OnDragLeave();
        if (child)
            child->OnDragEnter(x - child->GetViewX(), y - child->GetViewY(), model);
    }
    m_dragOverChild = child;
    if (const boost::shared_ptr<ZmlWidgetView> over = m_dragOverChild)
        over->OnDragMove(x - over->GetViewX(), y - over->GetViewY(), model);
}

void ZmlPanelView::OnDragLeave()
{
    if (const boost::shared_ptr<ZmlWidgetView> over = m_dragOverChild) {
        over->OnDragLeave();
        m_dragOverChild.reset();
    }
    const boost::shared_ptr<ZmlWidgetViewVector> children = WidgetViews();
    for (size_t i = 0; i < children->size(); ++i)
        (*children)[i]->OnDragLeave();
    ZmlWidgetView::OnDragLeave();
}

void ZmlPanelView::OnDrop(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model)
{
    if (const auto child = GetSubViewAt(x, y))
        child->OnDrop(x - child->GetViewX(), y - child->GetViewY(), model);
    m_dragOverChild.reset();
}

void ZmlPanelView::OnDrop(const boost::shared_ptr<ZmlDndDropEvent>& event)
{
    if (event)
        if (const auto child = GetSubViewAt(event->GetX(), event->GetY()))
            child->OnDrop(event);
    m_dragOverChild.reset();
}

void ZmlPanelView::OnDndFinish(const boost::shared_ptr<ZmlEvent>& event)
{
    if (!event || event->IsAccepted())
        return;
    const boost::shared_ptr<ZmlWidgetViewVector> children = WidgetViews();
    for (size_t i = 0; i < children->size() && !event->IsAccepted(); ++i)
        (*children)[i]->OnDndFinish(event);
    if (!event->IsAccepted())
        ZmlWidgetView::OnDndFinish(event);
}

void ZmlPanelView::PassTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                               const boost::shared_ptr<ZmlEvent>& event)
{
    if (IsEnabled())
        ZmlWidgetView::PassTrigger(sender, trigger, event);
}

void ZmlPanelView::OnInternalTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                                     const boost::shared_ptr<ZmlEvent>& event)
{
    if (IsEnabled())
        ZmlWidgetView::OnInternalTrigger(sender, trigger, event);
}

void ZmlPanelView::OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                              ZmlWidgetProperty property)
{
    if (model)
        ZmlWidgetView::OnZmlWidgetPropertyChanged(model, property);
}

boost::shared_ptr<ZmlWidgetView> ZmlPanelView::ChildShowing(const boost::shared_ptr<ZmlWidgetModel>& model) const
{
    for (const auto& child : *m_subViews)
        if (child->GetWidgetModel() == model)
            return child;
    return boost::shared_ptr<ZmlWidgetView>();
}

void ZmlPanelView::AddViewForModel(const boost::shared_ptr<ZmlWidgetModel>& child)
{
    if (child)
        AddSubView(CreateZmlView(child, Controller(), this));
}

void ZmlPanelView::OnZmlWidgetChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                      const boost::shared_ptr<ZmlWidgetModel>& child, int index,
                                      ZmlWidgetChange change)
{
    if (!model)
        return;
    switch (change) {
    case CHANGE_ADDED:
        AddViewForModel(child);
        break;
    case CHANGE_INSERTED:
        if (child && !ChildShowing(child) && index >= 0)
            InsertSubView(unsigned(index), CreateZmlView(child, Controller(), this));
        break;
    case CHANGE_REMOVED:
        if (child)
            if (const auto shown = ChildShowing(child))
                RemoveSubView(shown, false);
        break;
    case CHANGE_REPLACED:
        m_subViews->clear();
        if (m_panelModel && m_panelModel->Widgets()) {
            const auto widgets = m_panelModel->Widgets();
            for (size_t i = 0; i < widgets->size(); ++i)
                AddViewForModel((*widgets)[i]);
        }
        break;
    default:
        break;
    }
    ZmlWidgetView::OnZmlWidgetChanged(model, child, index, change);
}

void ZmlPanelView::RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update)
{
    if (!context || !HitTestWidgetAgainstRectangle(update))
        return;
    RenderBackground(context, update);
    RenderChildrenInto(context, update);
}

void ZmlPanelView::RenderBackground(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update)
{
    const float w = GetWidth();
    const float h = GetHeight();
    RectF full(0, 0, w, h);
    const WidgetStyleEnum style = ZmlWidgetStyle::GetStyle(GetStyle());
    switch (style) {
    case STYLE_EMPTY:
        return;
    case STYLE_PLAIN_PANEL: {
        SDSolidBrush brush{CLR_WHITE};
        context->FillRectangle(&brush, full);
        return;
    }
    case STYLE_LINEAR_GRADIENT: {
        SDLinearGradientBrush brush(full, CLR_WHITE, Color(0xffc8cdd2), eSDLinearGradientModeVertical);
        context->FillRectangle(&brush, *update);
        return;
    }
    case STYLE_QUILLON_PANEL_ROUND:
        RenderQuillonPanel(*this, context, update);
        return;
    case STYLE_EMBERON_SCRATCHPAD: {
        SDLinearGradientBrush brush(full, CLR_EMBERON_LIGHT, CLR_EMBERON_SHADOW,
                                    eSDLinearGradientModeVertical);
        context->FillRectangle(&brush, full);
        return;
    }
    case STYLE_EMBERON_FLOATING_TOOLBAR:
    case STYLE_EMBERON_FLOATING_TOOLBAR_RIGHT:
    case STYLE_EMBERON_FLOATING_TAB:
    case STYLE_EMBERON_FLOATING_TAB_RIGHT:
    case STYLE_EMBERON_FLOATING_RIBBON:
    case STYLE_EMBERON_FLOATING_RIBBON_RIGHT:
        RenderEmberonFTPanel(context, &full, style);
        return;
    default:
        break;
    }
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Window);
    const Color face(0xff000000u | (window.rgb() & 0x00ffffffu));
    SDSolidBrush brush(face);
    context->FillRectangle(&brush, full);
    SDPen pen(face, 1, false);
    context->DrawRectangle(&pen, 0.0f, 0.0f, w - 1, h - 1);
    if (GetStyle() == L"test") {
        SDPen testPen(Color(0xff545454), 1, false);
        context->DrawRectangle(&testPen, 0.0f, 0.0f, w - 1, h - 1);
    }
}

void ZmlPanelView::RenderChildrenInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update)
{
    if (!update || !context)
        return;
    PointF corners[2] = {PointF(0, 0), PointF(GetWidth(), GetHeight())};
    ViewTransform()->TransformPoints(corners, 2);
    const RectF clip(0, 0, corners[1].X - corners[0].X, corners[1].Y - corners[0].Y);
    SDClipper clipper(context, clip, SDCombineModeIntersect);
    // One saved transform serves every child; a child the update misses is skipped when its own
    // painting would skip itself.
    const boost::shared_ptr<SDMatrix>& saved = m_paintTransform;
    context->GetTransform(saved);
    const boost::shared_ptr<ZmlWidgetViewVector> children = WidgetViews();
    for (size_t i = 0; i < children->size(); ++i) {
        ZmlWidgetView& candidate = *(*children)[i];
        const PointF origin = ShownAt(candidate);
        const RectF childUpdate(update->X - origin.X, update->Y - origin.Y, update->Width, update->Height);
        // An update ending before the child's origin misses it whatever its size.
        const bool missed = childUpdate.GetRight() <= 0 || childUpdate.GetBottom() <= 0 ||
                            !candidate.HitTestWidgetAgainstRectangle(&childUpdate);
        if (missed && candidate.PaintsOnlyWhereUpdated())
            continue;
        const boost::shared_ptr<ZmlWidgetView> child = (*children)[i];
        context->MultiplyTransform(child->ViewTransform());
        child->RenderInto(context, &childUpdate);
        context->SetTransform(saved);
    }
}

bool ZmlPanelView::CompareColorsForSimilarity(unsigned long colour1, unsigned long colour2)
{
    long distance = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const long difference = long((colour1 >> shift) & 0xff) - long((colour2 >> shift) & 0xff);
        distance += difference * difference;
    }
    return distance <= 1023;
}

namespace {

template <class Prop, class Value>
Value PanelReadProperty(IAnnotation4Base* annotation, tag_PROPERTYID id, Value fallback)
{
    Prop property(id, fallback);
    annotation->GetProperty(&property);
    return property.m_value;
}

template <class Prop, class Value>
bool PanelSameProperty(IAnnotation4Base* a, IAnnotation4Base* b, tag_PROPERTYID id, Value fallback)
{
    return PanelReadProperty<Prop>(a, id, fallback) == PanelReadProperty<Prop>(b, id, fallback);
}

// Annotation property ids read for pen matching.
const tag_PROPERTYID kPanelStrokeColour = 0;
const tag_PROPERTYID kPanelStrokeWidth = 2;
const tag_PROPERTYID kPanelOpacity = 3;
const tag_PROPERTYID kPanelStartCap = 19;
const tag_PROPERTYID kPanelEndCap = 20;
const tag_PROPERTYID kPanelDashStyle = 21;
const tag_PROPERTYID kPanelGlintPen = 89;
const tag_PROPERTYID kPanelShapeRecognition = 90;

bool PanelContains(const CAtlString& text, const wchar_t* part)
{
    return text.Find(part) >= 0;
}

}  // namespace

bool ZmlPanelView::MatchPenAnnotationProperties(IAnnotation4Base* a, IAnnotation4Base* b)
{
    if (!a || !b)
        return false;
    const unsigned long kNoColour = 0xfffffffe;
    return CompareColorsForSimilarity(PanelReadProperty<CColorProp>(a, kPanelStrokeColour, kNoColour),
                                      PanelReadProperty<CColorProp>(b, kPanelStrokeColour, kNoColour)) &&
           PanelSameProperty<CBoolProp>(a, b, kPanelGlintPen, false) &&
           PanelSameProperty<CBoolProp>(a, b, kPanelShapeRecognition, false) &&
           PanelSameProperty<CLongProp>(a, b, kPanelStrokeWidth, 0L) &&
           PanelSameProperty<CLongProp>(a, b, kPanelOpacity, 0L) &&
           PanelSameProperty<CLineCapProp>(a, b, kPanelStartCap, eSDLineCap(0xff)) &&
           PanelSameProperty<CLineCapProp>(a, b, kPanelEndCap, eSDLineCap(0xff)) &&
           PanelSameProperty<CDashStyleProp>(a, b, kPanelDashStyle, eSDDashStyleCustom);
}

bool ZmlPanelView::MatchButtonAnnotationProperties(const CAtlString& buttonId, IAnnotation4Base* annotation)
{
    if (!annotation)
        return false;
    switch (annotation->GetAnnotationType()) {
    case ANNOTATION_FANCYPEN:
        return PanelContains(buttonId, L"fancypen");
    case ANNOTATION_STRAIGHTLINE:
        return PanelContains(buttonId, L"line");
    case ANNOTATION_SHAPE:
        return PanelContains(buttonId, L"shape") && !PanelContains(buttonId, L"shaperecognition");
    default:
        return false;
    }
}

boost::shared_ptr<ZmlWidgetView> ZmlPanelView::FindMatchingButtonView(const boost::shared_ptr<ZmlWidgetView>& view,
                                                                      IAnnotation4Base* annotation)
{
    if (!view || !annotation)
        return boost::shared_ptr<ZmlWidgetView>();
    if (PanelIsToggleButton(view) && MatchButtonAnnotationProperties(view->GetId(), annotation))
        return view;
    if (auto* panel = dynamic_cast<ZmlPanelView*>(view.get()))
        for (const auto& child : *panel->WidgetViews())
            if (auto found = FindMatchingButtonView(child, annotation))
                return found;
    return boost::shared_ptr<ZmlWidgetView>();
}

boost::shared_ptr<ZmlWidgetView> ZmlPanelView::FindMatchingAnnotationView(const boost::shared_ptr<ZmlWidgetView>& view,
                                                                          IAnnotation4Base* annotation)
{
    if (!view || !annotation)
        return boost::shared_ptr<ZmlWidgetView>();
    if (IAnnotation4Base* shown = PanelShownAnnotation(view)) {
        const ANNOTATION_TYPE type = annotation->GetAnnotationType();
        if (shown->GetAnnotationType() == type) {
            const bool pen = type == ANNOTATION_PEN || type == ANNOTATION_HILIGHTER;
            if (!pen || MatchPenAnnotationProperties(annotation, shown))
                return view;
        }
    }
    if (auto* panel = dynamic_cast<ZmlPanelView*>(view.get()))
        for (const auto& child : *panel->WidgetViews())
            if (auto found = FindMatchingAnnotationView(child, annotation))
                return found;
    return boost::shared_ptr<ZmlWidgetView>();
}
