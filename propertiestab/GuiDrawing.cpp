#include "GuiDrawing.h"

#include <QPainter>

#include "AnnotationFactory.h"
#include "CMenuPaintingHelper.h"
#include "CAnnProp.h"
#include "CAtlArray.h"
#include "ConvertUtils.h"
#include "GuiSizes.h"
#include "IAnnotation4Base.h"
#include "SDGraphicsContext.h"
#include "SDImage.h"

namespace {

// One picture per transparency item; hosts install them.
QList<QPixmap> g_transparencyPixmaps;

constexpr tag_PROPERTYID kLineColour = 0;
constexpr tag_PROPERTYID kLineWidth = 2;

bool HasTransparencyPixmap(int index) { return index >= 0 && index < g_transparencyPixmaps.size(); }

// A transparent picture of `size` that `draw` paints through an anti-aliased context.
template <class Draw>
QPixmap RenderSample(const QSize& size, Draw draw)
{
    QPixmap picture(size);
    picture.fill(QColor(0, 0, 0, 0));
    {
        const SDGraphicsContextPtr context(new SDGraphicsContext(&picture));
        context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
        draw(context);
    }
    return picture;
}

}  // namespace

namespace GuiDrawing {

QPixmap renderLineCap(const QSize& size, eSDLineCap cap, bool start)
{
    const eSDLineCap none = eSDLineCap(kFirstListedLineCap);
    return RenderSample(size, [&](const SDGraphicsContextPtr& context) {
        CMenuPaintingHelper::DrawLineCap(false, context, CRect(0, 0, size.width(), size.height()),
                                         start ? cap : none, start ? none : cap, false, false, false, false);
    });
}

QPixmap renderLineStyleItem(int x, int y, const QSize& size, eSDDashStyle style)
{
    return RenderSample(size, [&](const SDGraphicsContextPtr& context) {
        CMenuPaintingHelper::DrawDashStyleItem(false, context, CRect(x, y, size.width(), size.height()), style,
                                               false, false, false, false);
    });
}

QPixmap renderTransparencyItem(const QSize& size, int index)
{
    if (!HasTransparencyPixmap(index))
        return QPixmap();
    QPixmap picture(size);
    picture.fill(QColor(0, 0, 0, 0));
    QPainter painter(&picture);
    painter.drawPixmap(5, 5, g_transparencyPixmaps.at(index));
    return picture;
}

void renderLineExample(int index, const SDGraphicsContextPtr& context, const CRect& rect)
{
    const int width = ConvertUtils::widthFromIndex(index);
    if (!context || width == 0)
        return;
    context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    CComPtr<IAnnotation4Base> pen = CreateAnnotationObject(ANNOTATION_PEN, nullptr);
    if (!pen)
        return;
    pen->PutProperty(CLongProp(kLineWidth, width));
    pen->PutProperty(CColorProp(kLineColour, 0));
    const float x = float((rect.left + rect.right) / 2);
    CAtlArray<PointF> points;
    points.Add(PointF(x, float(rect.top + 15)));
    points.Add(PointF(x, float(rect.bottom - 17)));
    pen->InitializeAnnotationFromVectorList(points);
    pen->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, 1.0f);
}

void renderTransparencyExample(int index, const SDGraphicsContextPtr& context, const CRect& rect)
{
    if (!context || !HasTransparencyPixmap(index))
        return;
    const SDImagePtr picture(new SDImage(g_transparencyPixmaps.at(index)));
    context->DrawImage(picture, int(rect.left), int(rect.top), int(rect.right - rect.left),
                       int(rect.bottom - rect.top));
}

void getTransparencyPixmaps(QList<QPixmap>& pixmaps) { pixmaps = g_transparencyPixmaps; }

void setTransparencyPixmaps(const QList<QPixmap>& pixmaps)
{
    g_transparencyPixmaps.clear();
    for (const QPixmap& pixmap : pixmaps)
        g_transparencyPixmaps.append(pixmap.copy());
}

}  // namespace GuiDrawing
