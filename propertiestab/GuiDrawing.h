#pragma once
// The sample pictures of the properties tab's lists and pickers.
#include <QList>
#include <QPixmap>
#include <QSize>

#include "CRect.h"
#include "SDHandles.h"
#include "SDTypes.h"

namespace GuiDrawing {

// Transparent pictures of `size` with a sample drawn through the menu painters:
// a line-cap sample over the whole picture, the cap at the line's start when `start`, else at
// its end, the other end without an anchor;
QPixmap renderLineCap(const QSize& size, eSDLineCap cap, bool start);
// a dash-style sample in the rectangle from (x, y) to the size's width and height;
QPixmap renderLineStyleItem(int x, int y, const QSize& size, eSDDashStyle style);
QPixmap renderLineStyleItem(const QSize& size, eSDDashStyle style);
// a line-width item of `width` in the picture less 5 on the left and right.
QPixmap renderLineWidthItem(const QSize& size, int width);
// Transparent picture of `size` with shared transparency picture `index` at (5, 5); a null
// pixmap for an index outside the shared list.
QPixmap renderTransparencyItem(const QSize& size, int index);
// A short vertical pen stroke of line width `index`, black, in the middle of `rect`; nothing
// for an index outside the width table.
void renderLineExample(int index, const SDGraphicsContextPtr& context, const CRect& rect);
// Shared transparency picture `index` scaled into `rect`; nothing outside the shared list.
void renderTransparencyExample(int index, const SDGraphicsContextPtr& context, const CRect& rect);

void getTransparencyPixmaps(QList<QPixmap>& pixmaps);
void setTransparencyPixmaps(const QList<QPixmap>& pixmaps);

}  // namespace GuiDrawing
