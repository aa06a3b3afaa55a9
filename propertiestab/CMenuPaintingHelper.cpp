#include "CMenuPaintingHelper.h"

#include "CLayoutManager.h"
#include "CMenuPaintingHelperOffScreen.h"
#include "CPoint.h"
#include "SDBitmap.h"
#include "SDCustomLineCap.h"
#include "SDFont.h"
#include "SDGraphicsContext.h"
#include "SDImage.h"
#include "SDPen.h"
#include "SDSolidBrush.h"
#include "WinUi.h"

#include <memory>

namespace {

const Color kBlack(0xFF000000u);
// The highlight-text system colour, which the palette table lacks: black.
const int kHighlightText = 14;

int Middle(const CRect& rect)
{
    return rect.top + rect.Height() / 2;
}

// The check-mark column at the item's left edge.
CRect CheckColumn(const CRect& rect)
{
    return CRect(rect.left, rect.top, rect.left + CMenuPaintingHelper::m_CHECKMARK_WIDTH, rect.bottom);
}

tag_DMICHECK CheckState(bool checked)
{
    return checked ? DMICHECK_CHECKED : DMICHECK_UNCHECKED;
}

// Draws the sample straight into the context, or renders it off screen and draws the bitmap at
// the item's top-left corner.
template <class Paint>
void DrawMaybeOffScreen(bool offScreen, const SDGraphicsContextPtr& context, const CRect& rect, Paint paint)
{
    if (!offScreen) {
        paint(context, rect);
        return;
    }
    const SDBitmapPtr bitmap = RenderItemOffScreen(rect, eSDSmoothingModeHighQuality, false, paint);
    if (bitmap)
        context->DrawImage(bitmap, int(rect.left), int(rect.top));
}

}  // namespace

void CMenuPaintingHelper::DrawCheckmarkWithColor(const SDGraphicsContextPtr& context, const CRect& rect,
                                                 tag_DMICHECK check, const Color& color)
{
    if (check != DMICHECK_CHECKED)
        return;
    SDPen pen(color, 1);
    const CPoint centre = rect.CenterPoint();
    const float cx = float(centre.x), cy = float(centre.y);
    for (int i = 0; i < 3; ++i) {
        PointF points[3] = {PointF(cx - 4, cy + 1 + i), PointF(cx - 2, cy + 3 + i), PointF(cx + 4, cy - 3 + i)};
        CLayoutManager::AdjustPointsAccordingToCurrentGUILang(points, 3, cx);
        context->DrawLines(&pen, points, 3);
    }
}

void CMenuPaintingHelper::DrawCheckmark(const SDGraphicsContextPtr& context, const CRect& rect, tag_DMICHECK check)
{
    DrawCheckmarkWithColor(context, rect, check, Color::FromCOLORREF(GetSysColor(COLOR_MENUTEXT)));
}

void CMenuPaintingHelper::BoilerPlateMenuDraw(const SDGraphicsContextPtr& context, const CRect& rect,
                                              tag_DMICHECK check, tag_DMISEL, bool)
{
    DrawCheckmark(context, rect, check);
}

void CMenuPaintingHelper::DrawBackground(const SDGraphicsContextPtr&, const CRect&, tag_DMISEL, bool) {}

DWORD CMenuPaintingHelper::DrawLineBackground(const SDGraphicsContextPtr&, const CRect&, bool, bool, bool, bool)
{
    return 0;
}

CSize CMenuPaintingHelper::GetCustomizeTextMenuItemSize(const CAtlString&, const CAtlString&, int)
{
    return CSize(0, 0);
}

void CMenuPaintingHelper::DrawDashStyleItem_Helper(const SDGraphicsContextPtr& context, const CRect& rect,
                                                   eSDDashStyle style, bool, bool checked, bool, bool)
{
    const int end = rect.right - 8;
    if (end <= rect.left)
        return;
    const eSDSmoothingMode saved = context->GetSmoothingMode();
    context->SetSmoothingMode(eSDSmoothingModeHighQuality);
    SDPen pen(kBlack, 2);
    pen.SetDashStyle(style);
    const float y = float(Middle(rect));
    context->DrawLine(&pen, float(rect.left), y, float(end), y);
    DrawCheckmarkWithColor(context, CheckColumn(rect), CheckState(checked), kBlack);
    context->SetSmoothingMode(saved);
}

void CMenuPaintingHelper::DrawDashStyleItem(const SDGraphicsContextPtr& context, const CRect& rect,
                                            eSDDashStyle style)
{
    DrawDashStyleItem_Helper(context, rect, style, false, false, false, false);
}

SDBitmapPtr CMenuPaintingHelper::DrawDashStyleItem(const CRect& rect, eSDDashStyle style, bool first, bool checked,
                                                   bool third, bool fourth)
{
    return RenderItemOffScreen(rect, eSDSmoothingModeHighQuality, false,
                               [&](const SDGraphicsContextPtr& context, const CRect& local) {
                                   DrawDashStyleItem_Helper(context, local, style, first, checked, third, fourth);
                               });
}

void CMenuPaintingHelper::DrawDashStyleItem(bool offScreen, const SDGraphicsContextPtr& context, const CRect& rect,
                                            eSDDashStyle style, bool first, bool checked, bool third, bool fourth)
{
    DrawMaybeOffScreen(offScreen, context, rect, [&](const SDGraphicsContextPtr& target, const CRect& item) {
        DrawDashStyleItem_Helper(target, item, style, first, checked, third, fourth);
    });
}

void CMenuPaintingHelper::DrawLineCap_Helper(const SDGraphicsContextPtr& context, const CRect& rect,
                                             eSDLineCap start, eSDLineCap end, bool, bool checked, bool, bool)
{
    const int from = rect.left + 15, to = rect.right - 15;
    if (to <= from)
        return;
    const eSDSmoothingMode saved = context->GetSmoothingMode();
    context->SetSmoothingMode(eSDSmoothingModeHighQuality);
    const std::unique_ptr<SDCustomLineCap> startCap(CreateLineCap(start)), endCap(CreateLineCap(end));
    SDPen pen(kBlack, 3);
    if (startCap)
        pen.SetCustomStartCap(startCap.get());
    if (endCap)
        pen.SetCustomEndCap(endCap.get());
    const float y = float(Middle(rect));
    context->DrawLine(&pen, float(from), y, float(to), y);
    DrawCheckmarkWithColor(context, CheckColumn(rect), CheckState(checked), kBlack);
    context->SetSmoothingMode(saved);
}

SDBitmapPtr CMenuPaintingHelper::DrawLineCap(const CRect& rect, eSDLineCap start, eSDLineCap end, bool first,
                                             bool checked, bool third, bool fourth)
{
    return RenderItemOffScreen(rect, eSDSmoothingModeHighQuality, false,
                               [&](const SDGraphicsContextPtr& context, const CRect& local) {
                                   DrawLineCap_Helper(context, local, start, end, first, checked, third, fourth);
                               });
}

void CMenuPaintingHelper::DrawLineCap(bool offScreen, const SDGraphicsContextPtr& context, const CRect& rect,
                                      eSDLineCap start, eSDLineCap end, bool first, bool checked, bool third,
                                      bool fourth)
{
    DrawMaybeOffScreen(offScreen, context, rect, [&](const SDGraphicsContextPtr& target, const CRect& item) {
        DrawLineCap_Helper(target, item, start, end, first, checked, third, fourth);
    });
}

void CMenuPaintingHelper::DrawEraserMenuItem(const SDGraphicsContextPtr& context, const SDImagePtr& image,
                                             const CRect& rect, tag_DMICHECK, tag_DMISEL)
{
    if (!image)
        return;
    const int width = int(image->GetWidth()), height = int(image->GetHeight());
    const RectF target(float(rect.left), float(rect.bottom / 2 - height / 2), float(width), float(height));
    context->DrawImage(image, target, 0, 0, width, height, eSDUnitPixel);
}

SDBitmapPtr CMenuPaintingHelper::DrawEraserMenuItem(const SDImagePtr& image, const CRect& rect, tag_DMICHECK check,
                                                    tag_DMISEL selection)
{
    return RenderItemOffScreen(rect, eSDSmoothingModeHighQuality, true,
                               [&](const SDGraphicsContextPtr& context, const CRect& local) {
                                   DrawEraserMenuItem(context, image, local, check, selection);
                               });
}

SDBitmapPtr CMenuPaintingHelper::DrawCustomizeText(const CRect& rect, tag_DMISEL selection, const CAtlString& text,
                                                   const CAtlString& face, int pointSize)
{
    return RenderItemOffScreen(
        rect, eSDSmoothingModeAntiAlias, false, [&](const SDGraphicsContextPtr& context, const CRect& local) {
            const int index = selection == DMISEL_SELECTED ? kHighlightText : COLOR_MENUTEXT;
            const SDSolidBrush brush(Color::FromCOLORREF(GetSysColor(index)));
            const SDFont font(face, float(pointSize), eSDFontStyleRegular, eSDUnitPoint);
            RectF layout(22, 0, float(local.Width() - 22), float(local.Height()));
            CLayoutManager::AdjustTargetRecAccordingtoCurrentGUILang(layout, local);
            context->DrawString(text, -1, &font, layout, CLayoutManager::GetStringFormat(), &brush);
        });
}
