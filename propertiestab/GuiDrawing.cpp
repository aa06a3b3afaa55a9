#include "GuiDrawing.h"

#include <QPainter>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationGUIHelper.h"
#include "CAtlArray.h"
#include "CMenuPaintingHelper.h"
#include "ConvertUtils.h"
#include "GuiSizes.h"
#include "IAnnotation4Base.h"
#include "SDGraphicsContext.h"
#include "SDImage.h"

namespace {

// One picture per transparency item; hosts install them.
QList<QPixmap> g_transparencyPixmaps;


bool HasTransparencyPixmap(int index) { return index >= 0 && index < g_transparencyPixmaps.size(); }

// A transparent picture of the size with what `paint` draws on an anti-aliased context over it.
template <class Paint>
QPixmap RenderOnPixmap(const QSize& size, Paint paint)
{
    QPixmap picture(size);
    picture.fill(QColor(0, 0, 0, 0));
    {
        const SDGraphicsContextPtr context(new SDGraphicsContext(&picture));
        context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
        paint(context);
    }
    return picture;
}

}  // namespace

namespace GuiDrawing {

QPixmap renderLineCap(const QSize& size, eSDLineCap cap, bool start)
{
    const eSDLineCap none = eSDLineCap(kFirstListedLineCap);
    return RenderOnPixmap(size, [&](const SDGraphicsContextPtr& context) {
        CMenuPaintingHelper::DrawLineCap_Helper(context, CRect(0, 0, size.width(), size.height()),
                                                start ? cap : none, start ? none : cap, false, false, false,
                                                false);
    });
}

QPixmap renderLineStyleItem(int x, int y, const QSize& size, eSDDashStyle style)
{
    return RenderOnPixmap(size, [&](const SDGraphicsContextPtr& context) {
        CMenuPaintingHelper::DrawDashStyleItem(context, CRect(x, y, size.width(), size.height()), style);
    });
}

QPixmap renderLineStyleItem(const QSize& size, eSDDashStyle style) { return renderLineStyleItem(0, 0, size, style); }

QPixmap renderLineWidthItem(const QSize& size, int width)
{
    return RenderOnPixmap(size, [&](const SDGraphicsContextPtr& context) {
        CAnnotationGUIHelper::DrawLineWidthMenuItem(context, CRect(5, 0, size.width() - 5, size.height()), width,
                                                    false, false, true, false);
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
