#pragma once
// The advance of one run of text, as runs are measured when laid out and when drawn.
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
