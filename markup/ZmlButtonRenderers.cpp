#include "ZmlButtonRenderers.h"

#include "SDGraphicsContext.h"
#include "SDGraphicsPath.h"
#include "SDLinearGradientBrush.h"
#include "SDPen.h"
#include "SDRoundRect.h"
#include "SDSolidBrush.h"
#include "WinUi.h"
#include "ZmlThemeColors.h"
#include "ZmlWidgetView.h"

#include <QApplication>
#include <QPalette>

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

constexpr int kButtonRendererSysText = 7;
constexpr int kButtonRendererSysShadow = 10;
constexpr int kButtonRendererSysDark = 16;
constexpr int kButtonRendererRoleButton = 1;
constexpr int kButtonRendererRoleDark = 4;
constexpr int kButtonRendererRoleShadow = 11;
const Color kQuillonContextGrey(0xFF828282u);
const Color kQuillonContextLight(0xFFB9B9B9u);
const Color kNebuloOutline(0xFF646464u);
const Color kCheckboxFrame(0xFF646464u);

// The view's face less a pixel on each side, painted one pixel in.
struct InsetFace
{
    float w;
    float h;
};

InsetFace BeginInsetFace(ZmlWidgetView* view, const SDGraphicsContextPtr& context)
{
    context->TranslateTransform(1, 1);
    return {view->GetWidth() - 2, view->GetHeight() - 2};
}

void EndInsetFace(const SDGraphicsContextPtr& context)
{
    context->TranslateTransform(-1, -1);
}

void FillGradient(const SDGraphicsContextPtr& context, SDGraphicsPath& path, const RectF& over, Color first,
                  Color second, eSDLinearGradientMode mode)
{
    const SDLinearGradientBrush brush(over, first, second, mode);
    context->FillPath(&brush, &path);
}

void FillRoundRect(const SDGraphicsContextPtr& context, const RectF& rect, int radius, bool roundBottom,
                   const SDBrushPtr& brush)
{
    SDRoundRect(rect, radius, roundBottom).FillIt(context, brush);
}

void FrameRoundRect(const SDGraphicsContextPtr& context, const RectF& rect, int radius, bool roundBottom, Color pen)
{
    SDRoundRect(rect, radius, roundBottom).FrameIt(context, boost::make_shared<SDPen>(pen, 1.0f), false);
}

SDBrushPtr Gradient(const RectF& over, Color first, Color second, eSDLinearGradientMode mode)
{
    return boost::make_shared<SDLinearGradientBrush>(over, first, second, mode);
}

}  // namespace

Color GetPaletteColor(int group, int role)
{
    return Color(QApplication::palette()
                     .brush(static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(role))
                     .color()
                     .rgba());
}

Color GetSysColorARGB(int index)
{
    return Color::FromCOLORREF(GetSysColor(index));
}

void RenderFlatButton(const SDGraphicsContextPtr& context, const RectF*, const RectF* face, bool pressed, bool, bool)
{
    if (!context || !face || !pressed)
        return;
    SDRoundRect box(*face, 0, false);
    box.FillIt(context, boost::make_shared<SDSolidBrush>(GetSysColorARGB(kButtonRendererSysDark)));
    box.FrameIt(context, boost::make_shared<SDPen>(GetSysColorARGB(kButtonRendererSysShadow), 1.0f), false);
}

void RenderDefaultButton(const SDGraphicsContextPtr& context, const RectF* clip, const RectF* face, bool pressed,
                         bool hot, bool enabled)
{
    RenderFlatButton(context, clip, face, pressed, hot, enabled);
}

void Render3DButton(const SDGraphicsContextPtr& context, const RectF*, const RectF* face, bool pressed, bool hot,
                    bool enabled)
{
    if (!context || !face)
        return;
    const RectF outer(face->X, face->Y, face->Width - 1, face->Height - 1);
    const RectF inner(face->X + 5, face->Y + 5, face->Width - 10, face->Height - 10);
    const int group = !enabled ? QPalette::Disabled : hot ? QPalette::Active : QPalette::Inactive;
    const Color shadow = GetPaletteColor(group, kButtonRendererRoleShadow);
    Color dark = GetPaletteColor(group, kButtonRendererRoleDark);
    Color button = GetPaletteColor(group, kButtonRendererRoleButton);
    if (pressed)
        std::swap(dark, button);
    FillRoundRect(context, outer, 0, false, Gradient(outer, dark, button, eSDLinearGradientModeForwardDiagonal));
    FillRoundRect(context, inner, 0, false, Gradient(outer, button, dark, eSDLinearGradientModeForwardDiagonal));
    FrameRoundRect(context, outer, 0, false, shadow);
}

void RenderFancyButton(const SDGraphicsContextPtr& context, const RectF* clip, const RectF* face, bool pressed,
                       bool hot, bool enabled)
{
    Render3DButton(context, clip, face, pressed, hot, enabled);
}

void RenderQuillonButtonContext(ZmlWidgetView* view, const SDGraphicsContextPtr& context, const RectF* clip,
                                bool pressed)
{
    if (!view || !context || !clip)
        return;
    const InsetFace r = BeginInsetFace(view, context);
    if (pressed) {
        SDGraphicsPath fill;
        fill.AddArc(0, 0, 8, 8, 180, 90);
        fill.AppendArc(r.w - 8, 0, 8, 8, 270, 90);
        fill.AppendArc(r.w - 8, r.h - 8, 8, 8, 0, 90);
        fill.AppendArc(0, r.h - 8, 8, 8, 90, 90);
        FillGradient(context, fill, RectF(0, 0, r.w, r.h), kQuillonContextGrey, kQuillonContextLight,
                     eSDLinearGradientModeVertical);
    }
    SDGraphicsPath outline;
    outline.AddArc(0, 0, 8, 8, 180, 90);
    outline.AppendLine(4, 0, r.w - 4, 0);
    outline.AppendArc(r.w - 8, 0, 8, 8, 270, 90);
    outline.AppendLine(r.w, 4, r.w, r.h - 4);
    outline.AppendArc(r.w - 8, r.h - 8, 8, 8, 0, 90);
    outline.AppendLine(r.w - 4, r.h, 4, r.h);
    outline.AppendArc(0, r.h - 8, 8, 8, 90, 90);
    outline.AppendLine(0, r.h - 4, 0, 4);
    const SDPen pen(kQuillonContextGrey, 1.0f);
    context->DrawPath(&pen, &outline);
    EndInsetFace(context);
}

void RenderNebuloButton(ZmlWidgetView* view, const SDGraphicsContextPtr& context, const RectF* clip, bool pressed)
{
    if (!view || !context || !clip)
        return;
    const InsetFace face = BeginInsetFace(view, context);
    const float w = face.w, h = face.h, r = h * 0.5f, half = std::floor(h * 0.5f);

    SDGraphicsPath lower;
    lower.AddArc(w - h, 0, h, h, 0, 90);
    lower.AppendLine(w - r, h, r, h);
    lower.AppendArc(0, 0, h, h, 90, 90);
    FillGradient(context, lower, RectF(0, half - 1, w, half + 1), Color(pressed ? 0xFFABABABu : 0xFFBEBEBEu),
                 Color(pressed ? 0xFFE5E5E5u : 0xFFFFFFFFu), eSDLinearGradientModeVertical);

    SDGraphicsPath upper;
    upper.AddArc(0, 0, h, h, 179, 91);
    upper.AppendLine(r, 0, w - r, 0);
    upper.AppendArc(w - 2 * r, 0, 2 * r, 2 * r, 270, 90);
    FillGradient(context, upper, RectF(0, 0, w, half + 1), Color(pressed ? 0xFFE5E5E5u : 0xFFFFFFFFu),
                 Color(pressed ? 0xFFBDBDBDu : 0xFFD2D2D2u), eSDLinearGradientModeVertical);

    SDGraphicsPath outline;
    outline.AddArc(0, 0, h, h, 90, 180);
    outline.AppendLine(r, 0, w - r, 0);
    outline.AppendArc(w - 2 * r, 0, 2 * r, 2 * r, 270, 180);
    outline.AppendLine(w - r, h, r, h);
    const SDPen pen(kNebuloOutline, 1.0f);
    context->DrawPath(&pen, &outline);
    EndInsetFace(context);
}

void RenderDefaultCheckbox(const SDGraphicsContextPtr& context, const RectF*, const RectF* face, bool down,
                           bool checked, bool, bool)
{
    if (!context || !face)
        return;
    const Color fill = down ? GetSysColorARGB(kButtonRendererSysDark) : CLR_WHITE;
    FillRoundRect(context, *face, 1, true, boost::make_shared<SDSolidBrush>(fill));
    FrameRoundRect(context, *face, 1, true, kCheckboxFrame);
    if (!checked)
        return;
    const float x = face->X, y = face->Y, w = face->Width, h = face->Height;
    const PointF check[] = {PointF(x + w - 3, y + 3), PointF(x + w / 3, y + h - 3), PointF(x + 3, y + h * 0.5f)};
    SDPen pen(GetSysColorARGB(kButtonRendererSysText), 3.0f);
    pen.SetStartCap(eSDLineCapRound);
    pen.SetEndCap(eSDLineCapRound);
    pen.SetLineJoin(eSDLineJoinRound);
    // An open stroke: a path would be closed back to its start.
    context->DrawLines(&pen, check, 3);
}
