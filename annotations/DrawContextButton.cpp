#include "DrawContextButton.h"

#include "SDGraphicsContext.h"
#include "SDLinearGradientBrush.h"
#include "SDPen.h"
#include "SDSolidBrush.h"

namespace {
Color ContextButtonScaled(Color c, int numerator, int denominator)
{
    auto channel = [=](int v) { return uint8_t(v * numerator / denominator); };
    return Color(255, channel(c.GetR()), channel(c.GetG()), channel(c.GetB()));
}
}  // namespace

void DrawContextButton(const SDGraphicsContextPtr& ctx, Color colour, PointF topLeft, int size, bool arrow)
{
    const Color dark = ContextButtonScaled(colour, 3, 5), half = ContextButtonScaled(colour, 1, 2),
                third = ContextButtonScaled(colour, 1, 3), white(0xFFFFFFFFu);
    const float x = topLeft.X, y = topLeft.Y, s = float(size);

    RectF face(x + 1, y + 1, s - 2, s - 2);
    SDLinearGradientBrush gradient(face, colour, dark, eSDLinearGradientModeVertical);
    ctx->FillRectangle(&gradient, face);

    const SDPen darkPen(dark, 1.0f), whitePen(white, 1.0f), halfPen(half, 1.0f), thirdPen(third, 1.0f);
    ctx->DrawLine(&darkPen, x, y + 1, x, y + s - 1);
    ctx->DrawLine(&darkPen, x + 1, y, x + s - 1, y);
    ctx->DrawLine(&whitePen, x + 1, y + s - 1, x + 1, y + 1);
    ctx->DrawLine(&whitePen, x + 1, y + 1, x + s - 1, y + 1);
    ctx->DrawLine(&halfPen, x + s - 1, y + 1, x + s - 1, y + s - 1);
    ctx->DrawLine(&halfPen, x + s - 1, y + s - 1, x + 1, y + s - 1);
    ctx->DrawLine(&thirdPen, x + s, y + 1, x + s, y + s - 1);
    ctx->DrawLine(&thirdPen, x + s - 1, y + s, x + 1, y + s);

    if (!arrow)
        return;
    const int h = size / 2;
    const float cx = x + h, cy = y + h;
    const PointF triangle[3] = {PointF(cx, cy + 3), PointF(cx + 4, cy - 2), PointF(cx - 4, cy - 2)};
    const SDSolidBrush black(Color(0xFF000000u));
    ctx->FillPolygon(&black, triangle, 3, eSDFillModeAlternate);
}
