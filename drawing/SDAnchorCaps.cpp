#include "SDAnchorCaps.h"

#include "SDPen.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

PointF Scaled(const PointF& v, float s)
{
    return PointF(v.X * s, v.Y * s);
}

float Factor(eSDLineCap kind)
{
    switch (kind) {
    case eSDLineCapSquareAnchor:
        return 1.75f;
    case eSDLineCapRoundAnchor:
        return 2.2f;
    case eSDLineCapDiamondAnchor:
        return 1.5f;
    case eSDLineCapArrowAnchor:
        return 2.5f;
    default:
        return 0;
    }
}

// The outline of a square, diamond or arrow cap of size s; empty for a direction of no length.
QPolygonF Outline(eSDLineCap kind, const PointF& from, const PointF& to, float s)
{
    const PointF d = unitVector(to - from);
    if (d.X == 0 && d.Y == 0)
        return QPolygonF();
    const PointF n = perpendicularVector(d);
    QVector<PointF> corners;
    if (kind == eSDLineCapSquareAnchor) {
        const PointF m = unitVector(d + n), q = perpendicularVector(m);
        corners = {to + Scaled(m, s), to + Scaled(q, s), to - Scaled(m, s), to - Scaled(q, s)};
    } else if (kind == eSDLineCapDiamondAnchor) {
        corners = {to + Scaled(d, s), to + Scaled(n, s), to - Scaled(d, s), to - Scaled(n, s)};
    } else {
        const PointF base = to - Scaled(d, 0.35f * s);
        corners = {to + Scaled(d, 0.65f * s), base + Scaled(n, 0.5f * s), base - Scaled(n, 0.5f * s)};
    }
    QPolygonF polygon;
    for (const PointF& p : corners)
        polygon << QPointF(p.X, p.Y);
    return polygon;
}

}  // namespace

PointF unitVector(const PointF& v)
{
    const float squares = v.X * v.X + v.Y * v.Y;
    if (squares == 0)
        return PointF(0, 0);
    const float length = std::sqrt(squares);
    return PointF(v.X / length, v.Y / length);
}

PointF perpendicularVector(const PointF& v)
{
    if (std::fabs(v.Y) < 0.00001f)
        return PointF(0, 1);
    return unitVector(PointF(1, -v.X / v.Y));
}

void DrawCapType(eSDLineCap kind, const QPainterPtr& painter, const SDPen* pen, const PointF& from,
                 const PointF& to)
{
    const float factor = Factor(kind);
    if (factor == 0 || !pen || !painter)
        return;
    const float s = std::trunc(pen->GetWidth() * factor);
    const QBrush fill(pen->GetRawPen()->color());
    if (kind == eSDLineCapRoundAnchor) {
        QPainterPath circle;
        circle.addEllipse(QRectF(-0.5, -0.5, 1, 1));
        painter->save();
        painter->translate(to.X, to.Y);
        painter->scale(s, s);
        painter->fillPath(circle, fill);
        painter->restore();
        return;
    }
    const QPolygonF outline = Outline(kind, from, to, s);
    painter->setPen(Qt::NoPen);
    if (outline.isEmpty())
        return;
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    painter->fillPath(path, fill);
}

RectF DetermineCapRect(eSDLineCap kind, const SDPen* pen, const PointF& from, const PointF& to)
{
    const float factor = Factor(kind);
    if (factor == 0 || !pen)
        return RectF();
    const float s = pen->GetWidth() * factor;
    if (kind == eSDLineCapRoundAnchor)
        return RectF(to.X - s / 2, to.Y - s / 2, s, s);
    const QRectF box = Outline(kind, from, to, s).boundingRect();
    return RectF(float(box.x()), float(box.y()), float(box.width()), float(box.height()));
}
