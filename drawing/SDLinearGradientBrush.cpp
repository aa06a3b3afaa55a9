#include "SDLinearGradientBrush.h"

#include "SDQtConvert.h"

#include <QLinearGradient>

namespace {

QBrush Gradient(const PointF& start, const PointF& end, const Color& first, const Color& second)
{
    QLinearGradient gradient(start.X, start.Y, end.X, end.Y);
    gradient.setColorAt(0, ConvertColorToQColor(first));
    gradient.setColorAt(1, ConvertColorToQColor(second));
    return QBrush(gradient);
}

QBrush RectangleGradient(const RectF& r, const Color& first, const Color& second, eSDLinearGradientMode mode)
{
    switch (mode) {
    case eSDLinearGradientModeHorizontal:
        return Gradient(PointF(r.X, r.Y), PointF(r.X + r.Width, r.Y), first, second);
    case eSDLinearGradientModeVertical:
        return Gradient(PointF(r.X, r.Y), PointF(r.X, r.Y + r.Height), first, second);
    case eSDLinearGradientModeBackwardDiagonal:
        return Gradient(PointF(r.X + r.Width, r.Y), PointF(r.X, r.Y + r.Height), first, second);
    default:
        return Gradient(PointF(r.X, r.Y), PointF(r.X + r.Width, r.Y + r.Height), first, second);
    }
}

}  // namespace

SDLinearGradientBrush::SDLinearGradientBrush(const RectF& rect, const Color& first, const Color& second,
                                             eSDLinearGradientMode mode)
    : SDBrush(RectangleGradient(rect, first, second, mode))
{
}

SDLinearGradientBrush::SDLinearGradientBrush(const PointF& start, const PointF& end, const Color& first,
                                             const Color& second)
    : SDBrush(Gradient(start, end, first, second))
{
}

SDLinearGradientBrush::SDLinearGradientBrush(const QBrush& brush) : SDBrush(brush) {}

HRESULT SDLinearGradientBrush::SetBlend(const float*, const float*, int)
{
    return S_OK;
}
