#include "CAnnotationDrawingHelper.h"

#include <cmath>

#include "CMatrixRestore.h"
#include "DrawContextButton.h"
#include "IAnnotationResource.h"
#include "SDGraphicsContext.h"
#include "SDLinearGradientBrush.h"
#include "SDPen.h"
#include "SDSolidBrush.h"
#include "WinTime.h"
#include "WinUi.h"

void CAnnotationDrawingHelper::FillVerticalGradient(const SDGraphicsContextPtr& ctx, const RectF& r, uint32_t top,
                                                    uint32_t bottom)
{
    SDLinearGradientBrush brush(r, Color(top), Color(bottom), eSDLinearGradientModeVertical);
    ctx->FillRectangle(&brush, r);
}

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

namespace {
Color WithByte(Color c, int shift) { return Color(c.GetValue() | (0xFFu << shift)); }
}  // namespace

void CAnnotationDrawingHelper::DrawButton(const SDGraphicsContextPtr& ctx, float scale, PointF p,
                                          bool move, long lockFlags, bool cloner)
{
    if (p.Equals(NO_BUTTON_LOCATION))
        return;
    CMatrixRestore restore(ctx);
    ctx->ScaleTransform(1 / scale, 1 / scale);
    const float x = move ? scale * p.X : scale * p.X - 8, y = scale * p.Y - 8;
    const bool plain = lockFlags == 0 && !cloner;
    DrawContextButton(ctx, Color::FromCOLORREF(GetSysColor(15)), PointF(x, y), 16, !move && plain);
    if (!move && pAnnotationResource_G) {
        if (cloner)
            pAnnotationResource_G->DrawClonerMarker(ctx, x, y, 16, 16);
        else if (lockFlags != 0)
            pAnnotationResource_G->DrawLockMarker(ctx, x, y, 16, 16);
    }
}

HRESULT CAnnotationDrawingHelper::DrawAnnotationSelectionStuff(
    const SDGraphicsContextPtr& ctx, float scale, unsigned long flags, bool active,
    const RectF& selection, long lockFlags, bool cloner, bool information, bool resizable,
    bool rotatable, PointF contextButton, PointF moveButton)
{
    CMatrixRestore restore(ctx);
    PointF r, t;
    RectF s;
    MakeResizeHandles(selection, scale, r, s, t);
    SDPen outline(Color(0xFF000000u), 1 / scale);
    SDSolidBrush white(Color(0xFFFFFFFFu));
    Color c((lockFlags != 0 || cloner) ? 0x40000000u : 0xFF000000u);
    Color frameColour = active ? WithByte(c, 0) : c;
    if (information)
        frameColour = active ? WithByte(c, 16) : c;
    SDPen frame(frameColour, 1 / scale);
    frame.SetDashStyle(eSDDashStyleDash);
    ctx->DrawRectangle(&frame, s);
    if (resizable && (flags & 0x10)) {
        RectF circle(r.X - 7 / scale, r.Y - 7 / scale, 14 / scale, 14 / scale);
        ctx->FillEllipse(&white, circle);
        ctx->DrawEllipse(&outline, circle);
    }
    if (rotatable && !(lockFlags & 8) && (flags & 0x20)) {
        ctx->DrawLine(&frame, t, PointF(s.X + s.Width / 2, s.Y));
        SDSolidBrush knob(Color(active ? 0xFF008000u : 0xFFD3D3D3u));
        RectF circle(t.X - 8 / scale, t.Y - 8 / scale, 16 / scale, 16 / scale);
        ctx->FillEllipse(&knob, circle);
        ctx->DrawEllipse(&outline, circle);
    }
    if (flags & 0x40)
        DrawButton(ctx, scale, contextButton, false, lockFlags, cloner);
    DrawButton(ctx, scale, moveButton, true, lockFlags, cloner);
    return S_OK;
}
