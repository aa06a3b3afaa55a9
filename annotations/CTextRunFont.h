#pragma once
// The advance of one run of text, as runs are measured when laid out and when drawn, and the
// opaque Qt colour of a 0x00BBGGRR value.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include "CAtlString.h"

// Width of the text inside the box, tabs expanded and trailing spaces counted.
inline float RunAdvance(const QFont& font, const CAtlString& text, const QRectF& box)
{
    return float(QFontMetricsF(font)
                     .boundingRect(box, Qt::TextExpandTabs | Qt::TextIncludeTrailingSpaces, QString(text))
                     .width());
}

inline QColor OpaqueColour(unsigned long bgr)
{
    return QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF));
}
