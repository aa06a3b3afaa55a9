#pragma once
// One stroke drawn on the screen: its contact positions in device units (0 to 4095 on both
// axes), in order. Plain value; GUI thread.

#include <QPoint>
#include <QRect>
#include <QVector>

class QPainter;

class CStroke {
public:
    // Appends (x, y). The normalized rectangle from the previous last point to (x, y), which the
    // new segment lies in; empty for the first point.
    QRect Add(int x, int y);
    // The points as one polyline in the painter's coordinates; nothing without a point.
    void Draw(QPainter& painter) const;
    const QVector<QPoint>& Points() const { return m_points; }

private:
    QVector<QPoint> m_points;
};
