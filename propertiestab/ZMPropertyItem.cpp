#include "ZMPropertyItem.h"

#include <QPainter>

#include "ConvertUtils.h"
#include "GuiDrawing.h"
#include "SDGraphicsContext.h"

ZMPropertyItem::ZMPropertyItem(QWidget* parent, ZMPropertyWidget::PropertyType type, int index, bool selected,
                               QSize size)
    : QWidget(parent), m_type(type), m_index(index), m_size(size), m_selected(selected)
{
}

int ZMPropertyItem::getCurrentItemValue() const
{
    return m_type == ZMPropertyWidget::LineWidth ? ConvertUtils::widthFromIndex(m_index)
                                                 : ConvertUtils::transparencyFromIndex(m_index);
}

void ZMPropertyItem::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void ZMPropertyItem::setPropertyType(ZMPropertyWidget::PropertyType type)
{
    m_type = type;
    update();
}

void ZMPropertyItem::mouseReleaseEvent(QMouseEvent*) { Q_EMIT selected(m_index); }

void ZMPropertyItem::paintEvent(QPaintEvent*)
{
    const QPainterPtr painter(new QPainter(this));
    const SDGraphicsContextPtr context(new SDGraphicsContext(painter));
    const CRect rect(0, 0, width() - 1, height() - 1);
    if (m_selected)
        painter->fillRect(QRect(0, 0, width(), height()), palette().highlight());
    if (m_type == ZMPropertyWidget::Transparency)
        GuiDrawing::renderTransparencyExample(m_index, context, rect);
    else
        GuiDrawing::renderLineExample(m_index, context, rect);
}
