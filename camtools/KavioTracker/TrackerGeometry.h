#pragma once
// Where a camera's sight line lies on the board: plain functions of the camera's placement, the
// reported angle and the aspect ratio, in full-scale coordinates (0 to 4095 each way). The line
// classes paint what these return; an empty result draws nothing.

#include <QLineF>
#include <QPointF>

#include <array>
#include <vector>

// The angle unit: a reported angle v stands for the tangent v / POW_2_14.
constexpr int POW_2_14 = 16384;

// A camera's placement: (X, Y) of the camera's own square maps to (m0 X + m1 Y + m2, m3 X + m4 Y + m5).
using CameraMatrix = std::array<double, 6>;

namespace trackergeometry {

// The camera's square point on the board.
QPointF Map(const CameraMatrix& m, const QPointF& point);
// The slope of the sight line in the camera's square.
double Slope(double angle, double aspectRatio);
// The one segment of a Kavio, Bellagon or Pellion line; empty when an end is not finite.
std::vector<QLineF> StraightSightLine(const CameraMatrix& m, double angle, double aspectRatio);
// The segments of a Halcyra line with edge ratio k: the first, and a second bounced off an edge
// when either flag is set; empty when an end is not finite.
std::vector<QLineF> HalcyraSightLine(const CameraMatrix& m, double angle, double aspectRatio, double k, bool farEdgeBounce,
                                     bool bounce);

}  // namespace trackergeometry
