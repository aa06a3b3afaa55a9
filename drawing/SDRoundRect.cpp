#include "SDRoundRect.h"

#include "SDGraphicsContext.h"

SDRoundRect::SDRoundRect(const RectF& rect, int radius, bool roundBottom)
    : m_radius(radius), m_bottomRadius(roundBottom ? radius : 0), m_roundBottom(roundBottom),
      m_rect(rect.X + 1, rect.Y + 1, rect.Width - 2, rect.Height - 2)
{
    CreatePath();
}

SDRoundRect::~SDRoundRect() = default;

// One clockwise figure from the left edge; the corner arcs `inset` units further in, the right-hand
// ones sweeping `rightSweep` degrees. Left open: filling closes it.
void SDRoundRect::Walk(int inset, float rightSweep)
{
    const float x = m_rect.X, y = m_rect.Y, w = m_rect.Width, h = m_rect.Height;
    const float r = float(m_radius), b = float(m_bottomRadius), i = float(inset);
    Reset();
    AddLine(x, y + h - b, x, y + r);
    AddArc(x + i, y + i, 2 * r, 2 * r, 180, 90);
    AppendLine(x + r, y, x + w - r, y);
    AddArc(x + w - 2 * r - i, y + i, 2 * r, 2 * r, 270, rightSweep);
    AppendLine(x + w, y + r, x + w, y + h - b);
    if (m_roundBottom && (inset == 0 || m_bottomRadius != 0)) {
        AddArc(x + w - 2 * b - i, y + h - 2 * b - i, 2 * b, 2 * b, 0, rightSweep);
        AppendLine(x + w - b, y + h, x + b, y + h);
        AddArc(x + i, y + h - 2 * b - i, 2 * b, 2 * b, 90, 90);
    } else {
        AppendLine(x + w, y + h, x, y + h);
    }
}

void SDRoundRect::CreatePath()
{
    Walk(0, 90);
}

void SDRoundRect::CreateFramePath()
{
    Walk(1, 89);
}

void SDRoundRect::FrameIt(const SDGraphicsContextPtr& context, const SDPenPtr& pen, bool)
{
    if (context)
        context->DrawPath(pen.get(), this);
}

void SDRoundRect::FillIt(const SDGraphicsContextPtr& context, const SDBrushPtr& brush)
{
    CreatePath();
    if (context)
        context->FillPath(brush.get(), this);
}

void SDRoundRect::FillAndFrameIt(const SDGraphicsContextPtr& context, const SDBrushPtr& frame,
                                 const SDBrushPtr& inner)
{
    SDRoundRect outer(m_rect, m_radius, m_roundBottom);
    SDRoundRect innerRect(RectF(m_rect.X + 2, m_rect.Y + 2, m_rect.Width - 4, m_rect.Height - 4), m_radius,
                          m_roundBottom);
    if (!context)
        return;
    context->FillPath(frame.get(), &outer);
    context->FillPath(inner.get(), &innerRect);
}
