#include "SDQtConvert.h"

void ConvertPointFtoQPointF(const PointF* source, int count, QPointF* destination)
{
    for (int i = 0; i < count; ++i)
        destination[i] = QPointF(source[i].X, source[i].Y);
}

void ConvertQPointFtoPointF(const QPointF* source, int count, PointF* destination)
{
    for (int i = 0; i < count; ++i)
        destination[i] = PointF(float(source[i].x()), float(source[i].y()));
}

QColor ConvertColorToQColor(const Color& color)
{
    return QColor(color.GetR(), color.GetG(), color.GetB(), color.GetA());
}

Color ConvertQColorToColor(const QColor& color)
{
    return Color(uint8_t(color.alpha()), uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue()));
}

Qt::PenCapStyle ConverteSDLineCaptoQtPenCapStyle(eSDLineCap cap)
{
    switch (cap) {
    case eSDLineCapSquare:
        return Qt::SquareCap;
    case eSDLineCapRound:
        return Qt::RoundCap;
    default:
        return Qt::FlatCap;
    }
}
