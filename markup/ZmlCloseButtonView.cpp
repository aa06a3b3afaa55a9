#include "ZmlCloseButtonView.h"

#include "SDGraphicsContext.h"
#include "SDSolidBrush.h"

const Color ZmlCloseButtonView::CROSS_COLOR(0xFF3F3F3F);
const Color ZmlCloseButtonView::INACTIVE_CROSS_COLOR(0xFFC8C8C8);

namespace {

// Two 3-pixel-wide diagonal bars in a 10 by 10 box.
const PointF kCloseCross[] = {
    PointF(0, 0),   PointF(3, 0),    PointF(5, 3.5f), PointF(7, 0),   PointF(10, 0), PointF(6.5f, 5),
    PointF(10, 10), PointF(7, 10),   PointF(5, 6.5f), PointF(3, 10),  PointF(0, 10), PointF(3.5f, 5),
};
const float kCloseCrossSize = 10;

}  // namespace

ZmlCloseButtonView::ZmlCloseButtonView() = default;

ZmlCloseButtonView::~ZmlCloseButtonView() = default;

void ZmlCloseButtonView::RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF*)
{
    if (!context)
        return;
    const float x0 = (GetWidth() - kCloseCrossSize) * 0.5f;
    const float y0 = (GetHeight() - kCloseCrossSize) * 0.5f;
    const int count = int(sizeof kCloseCross / sizeof kCloseCross[0]);
    PointF points[sizeof kCloseCross / sizeof kCloseCross[0]];
    for (int i = 0; i < count; ++i)
        points[i] = PointF(kCloseCross[i].X + x0, kCloseCross[i].Y + y0);
    // Made once, not on every repaint.
    static const SDSolidBrush active(CROSS_COLOR);
    static const SDSolidBrush inactive(INACTIVE_CROSS_COLOR);
    context->FillPolygon(IsEnabled() && !IsDown() ? &active : &inactive, points, count, eSDFillModeAlternate);
}
