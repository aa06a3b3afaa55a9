#include "Stroke.h"

#include <QPainter>

QRect CStroke::Add(int x, int y)
{
    QRect segment;
    if (!m_points.isEmpty()) {
        const QPoint previous = m_points.last();
        segment = QRect(previous.x(), previous.y(), x - previous.x(), y - previous.y()).normalized();
    }
    m_points.append(QPoint(x, y));
    return segment;
}

void CStroke::Draw(QPainter& painter) const
{
    if (!m_points.isEmpty())
        painter.drawPolyline(m_points.constData(), m_points.size());
}
