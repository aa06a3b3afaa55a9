#include "Stroke.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr int kDeviceRange = 4095;

}  // namespace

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

void DrawStrokes(QPainter& painter, const QList<CStroke>& strokes, const QPen& pen)
{
    if (pen.width() == 0)
        return;
    painter.save();
    painter.setPen(pen);
    painter.setWindow(0, 0, kDeviceRange, kDeviceRange);
    for (const CStroke& stroke : strokes)
        stroke.Draw(painter);
    painter.restore();
}
