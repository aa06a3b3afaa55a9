#include "CAnnotationDrawingHelper.h"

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
