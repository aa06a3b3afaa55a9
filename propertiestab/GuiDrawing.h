#pragma once
// The sample pictures of the properties tab's lists and pickers.
#include <QList>
#include <QPixmap>
#include <QSize>

#include "CRect.h"
#include "SDHandles.h"

namespace GuiDrawing {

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
