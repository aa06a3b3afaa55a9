#include "CBorderLayer.h"

#include <boost/make_shared.hpp>

#include "SDGraphicsContext.h"
#include "SDGraphicsPath.h"
#include "SDPen.h"
#include "SDSolidBrush.h"

namespace {

constexpr uint32_t kShadowColour = 0x96000000;
constexpr uint32_t kFrameColour = 0xE6E6E6E6;
constexpr uint32_t kOutlineColour = 0xEFB2B2B2;
constexpr float kShadowOffset = 5;

// The frame as one closed figure: the inner outline with its rounded corners and the tab at the
// top right, joined to the outer rectangle; filled alternately, only the band between them.
SDGraphicsPathPtr FramePath(float l, float t, float w, float h)
{
    auto path = boost::make_shared<SDGraphicsPath>();
    path->AddLine(l + 8, t + h - 28, l + 8, t + 28);
    path->AppendArc(l + 8, t + 8, 40, 40, 180, 90);
    path->AppendLine(l + 28, t + 8, l + w - 143, t + 8);
    path->AppendArc(l + w - 143, t + 8, 10, 10, 270, 90);
    path->AppendLine(l + w - 133, t + 13, l + w - 133, t + 24);
    path->AppendLine(l + w - 133, t + 24, l + w - 128, t + 34);
    path->AppendLine(l + w - 128, t + 34, l + w - 18, t + 34);
    path->AppendArc(l + w - 18, t + 34, 10, 10, 270, 90);
    path->AppendLine(l + w - 8, t + 45, l + w - 8, t + h - 28);
    path->AppendArc(l + w - 48, t + h - 48, 40, 40, 0, 90);
    path->AppendLine(l + w - 28, t + h - 8, l + 28, t + h - 8);
    path->AppendArc(l + 8, t + h - 48, 40, 40, 90, 90);
    path->AppendLine(l + 8, t + h - 28, l, t + h);
    path->AppendLine(l + w, t + h, l + w, t);
    path->AppendLine(l, t, l, t + h);
    path->CloseFigure();
    return path;
}

}  // namespace

CBorderLayer::CBorderLayer(CRect layerRect) : m_layerRect(layerRect)
{
    m_enabled = true;
}

CBorderLayer::~CBorderLayer() = default;

void CBorderLayer::SetUtilities(ILayeredDisplayUtilities*)
{
}

void CBorderLayer::EnableLayer(bool enable)
{
    m_enabled = enable;
}

LAYERTYPE CBorderLayer::GetLayerType()
{
    return LAYERTYPE_BORDER;
}

void CBorderLayer::RefreshBackingStore(const SDGraphicsContextPtr& context, CRect rect)
{
    CPageLayer::RefreshBackingStore(context, rect);
    if (m_enabled)
        AddBorderToContext(context);
}

void CBorderLayer::AddBorderToContext(const SDGraphicsContextPtr& context)
{
    if (!context)
        return;
    const RectF area(float(m_layerRect.left), float(m_layerRect.top), float(m_layerRect.Width()),
                     float(m_layerRect.Height()));
    const SDGraphicsPathPtr path = FramePath(area.X, area.Y, area.Width, area.Height);

    // Removing the frame's clip must not remove the caller's: the layers above are drawn within it.
    context->SaveContext();
    const SDSolidBrush shadow{Color(kShadowColour)};
    context->TranslateTransform(kShadowOffset, kShadowOffset);
    context->SetClip(path);
    context->FillRectangle(&shadow, area);
    context->ResetClip();

    const SDSolidBrush frame{Color(kFrameColour)};
    context->TranslateTransform(-kShadowOffset, -kShadowOffset);
    context->SetClip(path);
    context->FillRectangle(&frame, area);
    context->ResetClip();

    const SDPen outline(Color(kOutlineColour), 1.0f);
    context->DrawPath(&outline, path.get());
    context->RestoreContext();
}
