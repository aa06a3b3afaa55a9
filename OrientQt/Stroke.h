#pragma once
// One stroke drawn on the screen: its contact positions in device units (0 to 4095 on both
// axes), in order. Plain value; GUI thread.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QVector>

class QPainter;
class QPen;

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

// Every stroke with `pen` in device units (the painter's window set to the device range for the
// drawing); nothing when the pen's width is 0. The painter's state is kept.
void DrawStrokes(QPainter& painter, const QList<CStroke>& strokes, const QPen& pen);
