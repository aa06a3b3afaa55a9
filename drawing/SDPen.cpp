#include "SDPen.h"

#include "SDCustomLineCap.h"
#include "SDHatchBrush.h"
#include "SDLinearGradientBrush.h"
#include "SDQtConvert.h"
#include "SDSolidBrush.h"
#include "SDTextureBrush.h"

#include <QPen>

SDPen::SDPen(const Color& color, float width, bool highlighter) : m_highlighter(highlighter)
{
    QColor qt = ConvertColorToQColor(color);
    if (highlighter) {
        m_savedAlpha = float(qt.alphaF());
        qt.setAlphaF(kHighlighterAlpha);
    }
    m_raw = std::make_unique<QPen>(QBrush(qt), width < 0 ? 1.0f : width, Qt::SolidLine, Qt::SquareCap,
                                   Qt::BevelJoin);
}

SDPen::SDPen(const SDBrush* brush, float width, bool highlighter) : m_highlighter(highlighter)
{
    m_raw = std::make_unique<QPen>(brush ? *brush->GetRawBrush() : QBrush(), width < 0 ? 1.0f : width,
                                   Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    if (brush)
        m_brushType = brush->GetBrushType();
    if (highlighter)
        ApplyHighlighterAlpha();
}

SDPen::~SDPen() = default;

void SDPen::ApplyHighlighterAlpha()
{
    QColor qt = m_raw->color();
    m_savedAlpha = float(qt.alphaF());
    qt.setAlphaF(kHighlighterAlpha);
    m_raw->setColor(qt);
}

SDBrush* SDPen::GetBrush()
{
    if (!m_cachedBrush) {
        const QBrush copy = m_raw->brush();
        switch (m_brushType) {
        case eSDBrushTypeSolid:
            m_cachedBrush = std::make_unique<SDSolidBrush>(copy);
            break;
        case eSDBrushTypeTexture:
            m_cachedBrush = std::make_unique<SDTextureBrush>(copy);
            break;
        case eSDBrushTypeLinearGradient:
            m_cachedBrush = std::make_unique<SDLinearGradientBrush>(copy);
            break;
        case eSDBrushTypeHatch:
            m_cachedBrush = std::make_unique<SDHatchBrush>(copy);
            break;
        default:
            break;
        }
    }
    return m_cachedBrush.get();
}

HRESULT SDPen::SetBrush(const SDBrush* brush)
{
    if (!brush)
        return E_INVALIDARG;
    m_raw->setBrush(*brush->GetRawBrush());
    m_brushType = brush->GetBrushType();
    m_cachedBrush.reset();
    return S_OK;
}

float SDPen::GetWidth() const
{
    return float(m_raw->widthF());
}

HRESULT SDPen::SetWidth(float width)
{
    m_raw->setWidthF(width);
    return S_OK;
}

Color SDPen::GetColor() const
{
    return ConvertQColorToColor(m_raw->color());
}

HRESULT SDPen::SetColor(const Color& color)
{
    QColor qt = ConvertColorToQColor(color);
    if (m_highlighter) {
        m_savedAlpha = float(qt.alphaF());
        qt.setAlphaF(kHighlighterAlpha);
    }
    m_raw->setColor(qt);
    return S_OK;
}

HRESULT SDPen::SetHighlighter(bool highlighter)
{
    if (highlighter == m_highlighter)
        return S_OK;
    m_highlighter = highlighter;
    if (highlighter) {
        ApplyHighlighterAlpha();
    } else {
        QColor qt = m_raw->color();
        qt.setAlphaF(m_savedAlpha);
        m_raw->setColor(qt);
    }
    return S_OK;
}

HRESULT SDPen::SetDashStyle(eSDDashStyle style)
{
    static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine};
    m_raw->setStyle(style >= 0 && style <= 4 ? kStyles[style] : Qt::NoPen);
    return S_OK;
}

HRESULT SDPen::SetStartCap(eSDLineCap cap)
{
    m_raw->setCapStyle(ConverteSDLineCaptoQtPenCapStyle(cap));
    return S_OK;
}

HRESULT SDPen::SetEndCap(eSDLineCap cap)
{
    return SetStartCap(cap);
}

eSDLineJoin SDPen::GetLineJoin() const
{
    switch (m_raw->joinStyle()) {
    case Qt::BevelJoin:
        return eSDLineJoinBevel;
    case Qt::RoundJoin:
        return eSDLineJoinRound;
    default:
        return eSDLineJoinMiter;
    }
}

HRESULT SDPen::SetLineJoin(eSDLineJoin join)
{
    m_raw->setJoinStyle(join == eSDLineJoinBevel ? Qt::BevelJoin
                        : join == eSDLineJoinRound ? Qt::RoundJoin
                                                   : Qt::MiterJoin);
    return S_OK;
}

HRESULT SDPen::SetMiterLimit(float)
{
    return S_OK;
}

HRESULT SDPen::SetCustomStartCap(const SDCustomLineCap* cap)
{
    if (!cap)
        return E_INVALIDARG;
    m_startCap = cap;
    return S_OK;
}

HRESULT SDPen::SetCustomEndCap(const SDCustomLineCap* cap)
{
    if (!cap)
        return E_INVALIDARG;
    m_endCap = cap;
    return S_OK;
}

eSDLineCap SDPen::GetStartCap() const
{
    return m_startCap ? m_startCap->GetCapKind() : eSDLineCapRound;
}

eSDLineCap SDPen::GetEndCap() const
{
    return m_endCap ? m_endCap->GetCapKind() : eSDLineCapRound;
}
