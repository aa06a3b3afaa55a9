#include "ZmlEmberonRenderers.h"

#include "SDGraphicsContext.h"
#include "SDGraphicsPath.h"
#include "SDLinearGradientBrush.h"
#include "SDPen.h"
#include "SDRoundRect.h"
#include "SDSolidBrush.h"
#include "ZmlThemeColors.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace {

constexpr unsigned long kEmberonStateHover = 2;
constexpr unsigned long kEmberonStateDown = 4;
const Color kEmberonButtonTop(0xFFDCE1E6u);
const Color kEmberonButtonMiddle(0xFFA0A5AAu);
const Color kEmberonButtonBottom(0xFFD2DCDCu);
const Color kEmberonButtonFrame(0xFF808080u);
const Color kEmberonToolFrame(0xFF7D8287u);
const Color kEmberonGripLight(0xFFC8C8C8u);
const Color kEmberonPanelClear(0x00FF00FFu);

SDBrushPtr EmberonGradient(const RectF& over, Color first, Color second, eSDLinearGradientMode mode)
{
    return boost::make_shared<SDLinearGradientBrush>(over, first, second, mode);
}

// The light rounded face with the tool frame, as the toolbar and collapse buttons show it.
void EmberonLightFace(const SDGraphicsContextPtr& context, const RectF& face, int radius)
{
    SDRoundRect box(face, radius, true);
    box.FillIt(context, boost::make_shared<SDSolidBrush>(CLR_EMBERON_LIGHT));
    box.FrameIt(context, boost::make_shared<SDPen>(kEmberonToolFrame, 1.0f), false);
}

struct EmberonPanelLook
{
    WidgetStyleEnum style;
    eSDLinearGradientMode mode;
    DirectionType side;
};

constexpr EmberonPanelLook kEmberonPanelLooks[] = {
    {STYLE_EMBERON_FLOATING_TOOLBAR, eSDLinearGradientModeHorizontal, DIR_LEFT},
    {STYLE_EMBERON_FLOATING_TOOLBAR_RIGHT, eSDLinearGradientModeHorizontal, DIR_RIGHT},
    {STYLE_EMBERON_FLOATING_TAB, eSDLinearGradientModeVertical, DIR_LEFT},
    {STYLE_EMBERON_FLOATING_TAB_RIGHT, eSDLinearGradientModeVertical, DIR_RIGHT},
    {STYLE_EMBERON_FLOATING_RIBBON, eSDLinearGradientModeVertical, DIR_LEFT},
    {STYLE_EMBERON_FLOATING_RIBBON_RIGHT, eSDLinearGradientModeVertical, DIR_RIGHT},
};

}  // namespace

void RenderEmberonButton(const SDGraphicsContextPtr& context, const RectF*, const RectF* face, bool pressed, bool hot,
                         bool)
{
    if (!context || !face)
        return;
    const float x = face->X, y = face->Y, w = face->Width, h = face->Height;
    const RectF frame(x, y, w - 1, h - 1);
    const RectF top(x, y, w, h * 0.25f);
    const RectF body(x, y + h * 0.25f - 2, w, h * 0.75f);
    const bool flat = pressed || hot;
    const Color c1 = flat ? CLR_EMBERON_LIGHT : kEmberonButtonTop;
    const Color c2 = flat ? CLR_EMBERON_LIGHT : kEmberonButtonMiddle;
    const Color c3 = flat ? CLR_EMBERON_LIGHT : kEmberonButtonBottom;
    SDRoundRect(body, 3, true).FillIt(context, EmberonGradient(body, c2, c3, eSDLinearGradientModeVertical));
    SDRoundRect(top, 3, true).FillIt(context, EmberonGradient(top, c1, c2, eSDLinearGradientModeVertical));
    SDRoundRect(frame, 3, true).FrameIt(context, boost::make_shared<SDPen>(kEmberonButtonFrame, 1.0f), false);
}

void RenderFlatEmberonToolbarButton(const SDGraphicsContextPtr& context, const RectF*, const RectF* face,
                                    bool pressed, bool, bool)
{
    if (!context || !face || !pressed)
        return;
    EmberonLightFace(context, *face, 3);
}

void RenderEmberonGripButton(const SDGraphicsContextPtr& context, const RectF*, const RectF* face, unsigned long)
{
    if (!context || !face)
        return;
    for (int dx = 0; dx <= 10; dx += 5) {
        for (int dy = 0; dy <= 15; dy += 5) {
            const RectF cell(face->X + dx + 5, face->Y + dy, 5, 5);
            SDRoundRect(cell, 0, false)
                .FillIt(context, EmberonGradient(cell, kEmberonGripLight, CLR_BLACK,
                                                 eSDLinearGradientModeForwardDiagonal));
        }
    }
}

void RenderEmberonCollapseButton(const SDGraphicsContextPtr& context, const RectF*, const RectF* face,
                                 DirectionType direction, unsigned long state)
{
    if (!context || !face)
        return;
    const unsigned long hoverDown = kEmberonStateHover | kEmberonStateDown;
    if ((state & hoverDown) == hoverDown)
        EmberonLightFace(context, *face, 4);
    if (direction != DIR_LEFT && direction != DIR_RIGHT)
        return;
    const float c = face->Height - 1, t = (face->Width - 1) / 3;
    const float a = t + c * 0.25f - 3, b = t + 3 - c * 0.25f;
    const SDSolidBrush light(CLR_EMBERON_LIGHT), dark(CLR_EMBERON_DARKSHADOW);
    for (int i = 0; i < 2; ++i) {
        float base = t * i + a, tip = t * i + b;
        if (direction == DIR_RIGHT)
            std::swap(base, tip);
        PointF chevron[] = {PointF(base, 6), PointF(base, c - 6), PointF(tip, c * 0.5f)};
        context->FillPolygon(&light, chevron, 3, eSDFillModeWinding);
        for (PointF& p : chevron)
            p.Y += 1;
        context->FillPolygon(&dark, chevron, 3, eSDFillModeWinding);
    }
}

void RenderEmberonFTPanel(const SDGraphicsContextPtr& context, const RectF* rect, WidgetStyleEnum style)
{
    if (!context || !rect)
        return;
    for (const EmberonPanelLook& look : kEmberonPanelLooks) {
        if (look.style != style)
            continue;
        SDGraphicsPath outline;
        GetEmberonFTPath(outline, rect, 10, look.side);
        const SDSolidBrush clear(kEmberonPanelClear);
        context->FillRectangle(&clear, *rect);
        const SDLinearGradientBrush fill(*rect, CLR_EMBERON_LIGHT, CLR_EMBERON_SHADOW, look.mode);
        context->FillPath(&fill, &outline);
        context->SetSmoothingMode(eSDSmoothingModeDefault);
        const SDPen border(CLR_EMBERON_FT_BORDER, 2.0f);
        context->DrawPath(&border, &outline);
        context->SetSmoothingMode(eSDSmoothingModeHighQuality);
        return;
    }
}
