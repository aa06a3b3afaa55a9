#include "ZmlScrollButtonView.h"

#include "ZmlScrollButtonModel.h"

#include "SDGraphicsContext.h"
#include "SDSolidBrush.h"

namespace {

const Color kScrollArrowColor(0xFF3F3F3F);
const Color kScrollInactiveArrowColor(0xFFC8C8C8);

struct ScrollArrowShape {
    PointF origin;
    PointF points[ZmlScrollButtonView::ARROW_POINTS_COUNT];
};

// The arrow of the direction in a w by h view.
ScrollArrowShape ScrollArrowFor(DirectionType direction, float w, float h)
{
    switch (direction) {
    case DIR_UP:
        return {PointF((w - 4) / 2, h - 10), {PointF(4, 8), PointF(2, 0), PointF(0, 8)}};
    case DIR_DOWN:
        return {PointF((w - 4) / 2, 2), {PointF(0, 0), PointF(2, 8), PointF(4, 0)}};
    case DIR_LEFT:
        return {PointF(w - 6, (h - 8) / 2), {PointF(4, 0), PointF(0, 4), PointF(4, 8)}};
    case DIR_RIGHT:
        return {PointF(2, (h - 8) / 2), {PointF(0, 0), PointF(0, 8), PointF(4, 4)}};
    }
    return {PointF((w - 4) / 2, (h - 8) / 2), {PointF(0, 0), PointF(2, 8), PointF(4, 0)}};
}

}  // namespace

ZmlScrollButtonView::ZmlScrollButtonView()
    : m_arrowColor(kScrollArrowColor), m_inactiveArrowColor(kScrollInactiveArrowColor),
      m_arrowBrush(new SDSolidBrush(m_arrowColor)), m_inactiveArrowBrush(new SDSolidBrush(m_inactiveArrowColor))
{
}

ZmlScrollButtonView::~ZmlScrollButtonView() = default;

void ZmlScrollButtonView::Initialize(const boost::shared_ptr<ZmlScrollButtonModel>& model,
                                     const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_scrollButtonModel = model;
    ZmlButtonView::Initialize(boost::shared_ptr<ZmlButtonModel>(model), controller, parent);
}

boost::shared_ptr<ZmlScrollButtonModel> ZmlScrollButtonView::GetScrollButtonModel()
{
    return m_scrollButtonModel;
}

DirectionType ZmlScrollButtonView::GetDirection()
{
    return m_scrollButtonModel ? m_scrollButtonModel->GetDirection() : DIR_LEFT;
}

void ZmlScrollButtonView::RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF*)
{
    RenderScrollArrow(*this, GetDirection(), *m_arrowBrush, *m_inactiveArrowBrush, context);
}

void ZmlScrollButtonView::RenderScrollArrow(const ZmlButtonView& view, DirectionType direction,
                                            const SDBrush& active, const SDBrush& inactive,
                                            const boost::shared_ptr<SDGraphicsContext>& context)
{
    if (!context)
        return;
    const ScrollArrowShape arrow = ScrollArrowFor(direction, view.GetWidth(), view.GetHeight());
    const SDBrush& brush = view.IsEnabled() && !view.IsDown() ? active : inactive;
    context->TranslateTransform(arrow.origin.X, arrow.origin.Y);
    context->FillPolygon(&brush, arrow.points, ARROW_POINTS_COUNT, eSDFillModeAlternate);
    context->TranslateTransform(-arrow.origin.X, -arrow.origin.Y);
}

void ZmlScrollButtonView::RenderScrollArrow(const ZmlButtonView& view, DirectionType direction,
                                            const boost::shared_ptr<SDGraphicsContext>& context)
{
    // Made once: an overflow button paints its arrow on every repaint.
    static const SDSolidBrush active(kScrollArrowColor);
    static const SDSolidBrush inactive(kScrollInactiveArrowColor);
    RenderScrollArrow(view, direction, active, inactive, context);
}
