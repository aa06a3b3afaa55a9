#pragma once
// The value types' conversions to Qt's and back.

#include "SDTypes.h"

#include <QColor>
#include <QPointF>

void ConvertPointFtoQPointF(const PointF* source, int count, QPointF* destination);
void ConvertQPointFtoPointF(const QPointF* source, int count, PointF* destination);
QColor ConvertColorToQColor(const Color& color);
Color ConvertQColorToColor(const QColor& color);
// 0 flat, 1 square, 2 round; anything else (the anchor caps included) flat.
Qt::PenCapStyle ConverteSDLineCaptoQtPenCapStyle(eSDLineCap cap);
