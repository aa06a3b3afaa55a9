#include "CAnnotationDrawingHelper.h"

#include <cmath>

#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDSolidBrush.h"
#include "WinTime.h"

RectF CAnnotationDrawingHelper::AnimatedRect(unsigned long e, RectF r)
{
    auto grow = [&r](float n) {
        r.X -= n;
        r.Y -= n;
        r.Width += 2 * n;
        r.Height += 2 * n;
    };
    auto shrinkPhase = [&r](unsigned long end, unsigned long e) {
        float f = float(end - e) / 50;
        float n = float((end - e) / 50);
        r.X -= n;
        r.Width += 2 * n;
        r.Y -= f;
        r.Height += 2 * f;
    };
    if (e <= 624)
        grow(float(e / 50));
    else if (e <= 1249)
        shrinkPhase(1250, e);
    else if (e <= 1874)
        grow(float((e - 1250) / 50));
    else if (e <= 2499)
        shrinkPhase(2500, e);
    return r;
}

HRESULT CAnnotationDrawingHelper::DrawAnimation(const SDGraphicsContextPtr& ctx, Color c, float scale,
                                                unsigned long startTick, RectF r)
{
    r = AnimatedRect(DWORD(GetTickCount() - DWORD(startTick)), r);
    SDSolidBrush fill(Color(0x19, c.GetR(), c.GetG(), c.GetB()));
    ctx->FillRectangle(&fill, r);
    const float p = 1 / scale;
    SDPen pen(c, p);
    ctx->DrawRectangle(&pen, r.X - p, r.Y - p, r.Width + p, r.Height + p);
    return S_OK;
}

void CFloatBox::RotateAroundArbitraryCenter(float degrees, PointF c)
{
    const float a = degrees * 3.1415927f / 180;
    const float cosine = std::cos(a), sine = std::sin(a);
    for (PointF& p : points) {
        const float dx = p.X - c.X, dy = p.Y - c.Y;
        p = PointF(c.X + dx * cosine - dy * sine, c.Y + dx * sine + dy * cosine);
    }
}

namespace {
void Grow(RectF& r, float d)
{
    r = RectF(r.X - d, r.Y - d, r.Width + 2 * d, r.Height + 2 * d);
}
}  // namespace

void CAnnotationDrawingHelper::AdjustSelectionRectToResizeHandleRect(RectF& r, float scale)
{
    Grow(r, 3.5f / scale);
}

void CAnnotationDrawingHelper::AdjustResizeHandleRectToSelectionRect(RectF& r, float scale)
{
    Grow(r, -3.5f / scale);
}

void CAnnotationDrawingHelper::MakeResizeHandles(const RectF& selection, float scale, PointF& resize,
                                                 RectF& out, PointF& rotate)
{
    out = selection;
    RectF h = selection;
    AdjustSelectionRectToResizeHandleRect(h, scale);
    resize = PointF(h.GetRight(), h.GetBottom());
    rotate = PointF(h.X + h.Width / 2, h.Y - 16 / scale);
}
