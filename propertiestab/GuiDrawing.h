#pragma once
// The sample pictures of the properties tab's lists and pickers.
#include <QList>
#include <QPixmap>
#include <QSize>

#include "CRect.h"
#include "SDHandles.h"
#include "SDTypes.h"

namespace GuiDrawing {

// Transparent picture of `size` with the menu sample of a line with `cap` at its start (else at its
// end) and no anchor at the other end.
QPixmap renderLineCap(const QSize& size, eSDLineCap cap, bool start);
// Transparent picture of `size` with the menu sample of the dash style in (x, y) to the size's corner.
QPixmap renderLineStyleItem(int x, int y, const QSize& size, eSDDashStyle style);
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
