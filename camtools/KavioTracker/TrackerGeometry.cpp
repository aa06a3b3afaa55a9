#include "TrackerGeometry.h"

#include <cmath>

namespace trackergeometry {

namespace {

constexpr double kEdge = 4095.0;

bool Finite(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// The segments, or none when any end is not finite (a slope of 0 or infinity).
std::vector<QLineF> FiniteOnly(const std::vector<QLineF>& segments)
{
    for (const QLineF& segment : segments)
        if (!Finite(segment.p1()) || !Finite(segment.p2()))
            return {};
    return segments;
}

}  // namespace

QPointF Map(const CameraMatrix& m, const QPointF& point)
{
    return QPointF(m[0] * point.x() + m[1] * point.y() + m[2], m[3] * point.x() + m[4] * point.y() + m[5]);
}

double Slope(double angle, double aspectRatio)
{
    const double t = angle / POW_2_14;
    return aspectRatio * (1 - t) / (1 + t);
}

std::vector<QLineF> StraightSightLine(const CameraMatrix& m, double angle, double aspectRatio)
{
    const double s = Slope(angle, aspectRatio);
    const QPointF end = s > 1 ? QPointF(kEdge / s, kEdge) : QPointF(kEdge, kEdge * s);
    return FiniteOnly({QLineF(QPointF(m[2], m[5]), Map(m, end))});
}

std::vector<QLineF> HalcyraSightLine(const CameraMatrix& m, double angle, double aspectRatio, double k, bool farEdgeBounce,
                                     bool bounce)
{
    const double s = Slope(angle, aspectRatio);
    const double b = (1 - k) * kEdge + m[5];
    const QPointF end = s <= k ? QPointF(kEdge, kEdge * s + b) : QPointF((kEdge - b) / s, kEdge);
    std::vector<QLineF> segments{QLineF(QPointF(m[2], b), Map(m, end))};
    QPointF bounced;
    if (farEdgeBounce) {
        const double q = (kEdge - end.y()) / s;
        bounced = q <= kEdge ? QPointF(kEdge - q, kEdge) : QPointF(0, end.y() + kEdge * s);
    } else if (bounce) {
        const double p = (kEdge - end.x()) * s;
        bounced = p <= kEdge ? QPointF(kEdge, kEdge - p) : QPointF(end.x() + kEdge / s, 0);
    }
    if (farEdgeBounce || bounce)
        segments.push_back(QLineF(Map(m, end), Map(m, bounced)));
    return FiniteOnly(segments);
}

}  // namespace trackergeometry
