#include "ZmlPanelRenderers.h"

#include "SDGraphicsContext.h"
#include "SDGraphicsPath.h"
#include "SDLinearGradientBrush.h"
#include "SDPen.h"
#include "ZmlPanelView.h"

#include <cmath>

void RenderQuillonPanel(const ZmlPanelView& view, const SDGraphicsContextPtr& context, const RectF* update)
{
    if (!context || !update)
        return;
    const float h = view.GetHeight() - 1, w = view.GetWidth() - 1;
    const float top = std::floor(h * 0.75f), bottom = std::floor(h * 0.25f);
    const RectF upper(0, 0, w, top + 1), lower(0, top, w, bottom + 1);
    const SDLinearGradientBrush upperFill(upper, Color(0xFFF5F5F5u), Color(0xFFD2D2D2u),
                                          eSDLinearGradientModeVertical);
    context->FillRectangle(&upperFill, upper);
    const SDLinearGradientBrush lowerFill(lower, Color(0xFFD2D2D2u), Color(0xFFEBEBEBu),
                                          eSDLinearGradientModeVertical);
    context->FillRectangle(&lowerFill, lower);
    SDGraphicsPath frame;
    frame.AddLine(0.0f, 0.0f, w, 0.0f);
    frame.AddLine(w, 0.0f, w, h);
    frame.AddLine(w, h, 0.0f, h);
    frame.AddLine(0.0f, h, 0.0f, 0.0f);
    const SDPen pen(Color(0xFF828282u), 1.0f);
    context->DrawPath(&pen, &frame);
}
