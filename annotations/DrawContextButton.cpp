#include "DrawContextButton.h"

#include <algorithm>

#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDSolidBrush.h"

namespace {
Color Shade(Color c, int delta)
{
    auto channel = [delta](int v) { return uint8_t(std::max(0, std::min(255, v + delta))); };
    return Color(c.GetA(), channel(c.GetR()), channel(c.GetG()), channel(c.GetB()));
}
}  // namespace

void DrawContextButton(const SDGraphicsContextPtr& ctx, Color colour, PointF p, int size, bool arrow)
{
    const float s = float(size), right = p.X + s - 1, bottom = p.Y + s - 1;
    SDSolidBrush face(colour);
    ctx->FillRectangle(&face, p.X, p.Y, s, s);
    SDPen light(Shade(colour, 64), 1);
    SDPen dark(Shade(colour, -96), 1);
    ctx->DrawLine(&light, p.X, p.Y, right, p.Y);
    ctx->DrawLine(&light, p.X, p.Y, p.X, bottom);
    ctx->DrawLine(&dark, right, p.Y, right, bottom);
    ctx->DrawLine(&dark, p.X, bottom, right, bottom);
    if (!arrow)
        return;
    const float cx = p.X + s / 2, cy = p.Y + s / 2, w = s / 4;
    PointF triangle[3] = {PointF(cx - w, cy - w / 2), PointF(cx + w, cy - w / 2), PointF(cx, cy + w / 2)};
    SDSolidBrush black(Color(0xFF000000u));
    ctx->FillPolygon(&black, triangle, 3);
}
