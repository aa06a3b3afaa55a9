#pragma once
// A forward model of the interactive table for tests: what each of the 20 cameras reports of a
// finger at a table point, as edge records, an observation or a device data packet (format 3).
// A camera is its projection matrix; it sees the contact when the contact lies in front of it
// and both edges fall on its sensor. Edges are the pixels, through the ideal lens table, of the
// finger's two sides seen from the camera; the centre of their tangents is the camera's tangent
// of the point. Build the lens table (fInitializeIdealUndistortionLUT) before use.

#include "TableCalibration/TableGeometry.h"
#include "TableCalibration/TableRecords.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tablemodel {

using tablecal::kCameraCount;

// A finger's radius in table units.
constexpr double kFingerRadius = 0.008;

// A camera at (x, y) looking along the angle `axis`: the second row its depth along the axis, the
// first the offset across it, turned from the axis towards y (as every ideal matrix).
inline ProjMatrix_t cameraLookingAlong(double x, double y, double axis)
{
    const double c = std::cos(axis);
    const double s = std::sin(axis);
    return ProjMatrix_t{-s, c, s * x - c * y, c, s, -c * x - s * y};
}

// The directions of the corner cameras' diagonals, cameras 0 to 3.
constexpr double kCornerDiagonals[4] = {-M_PI / 4, M_PI / 4, 3 * M_PI / 4, -3 * M_PI / 4};

// The camera's tangent of (x, y) and its depth (the matrix's second row there).
inline double tangentOf(const ProjMatrix_t& m, double x, double y, double* depth = nullptr)
{
    const double below = m.b0 * x + m.b1 * y + m.b2;
    if (depth)
        *depth = below;
    return (m.a0 * x + m.a1 * y + m.a2) / below;
}

// The pixel position whose lens-table tangent is t; false off the table's range.
inline bool pixelOfTangent(double t, double& pixel)
{
    const double* table = tablecal::g_undistTable;
    const int last = tablecal::kSensorPixels - 1;
    if (!(t >= table[0] && t < table[last]))
        return false;
    const int i = static_cast<int>(std::upper_bound(table, table + last + 1, t) - table) - 1;
    pixel = i + (t - table[i]) / (table[i + 1] - table[i]);
    return pixel < last;
}

// The report of the camera whose tangent of the contact is `tangent` at `distance`, with both
// edges given by the finger's sides.
inline RawEdge_t reportOfTangent(double tangent, double distance, double radius = kFingerRadius)
{
    RawEdge_t edge{0, 0, 0.0, 0.0};
    const double direction = std::atan(tangent);
    const double half = std::atan(radius / distance);
    if (pixelOfTangent(std::tan(direction - half), edge.edge1)
        && pixelOfTangent(std::tan(direction + half), edge.edge2)) {
        edge.seen = 1;
        edge.single = 1;
    } else {
        edge.edge1 = edge.edge2 = 0.0;
    }
    return edge;
}

// One camera's report of a finger at (x, y).
inline RawEdge_t cameraReport(const ProjMatrix_t& m, double x, double y, double radius = kFingerRadius)
{
    double depth = 0.0;
    const double tangent = tangentOf(m, x, y, &depth);
    if (!(depth > 0))
        return RawEdge_t{0, 0, 0.0, 0.0};
    const double across = m.a0 * x + m.a1 * y + m.a2;
    return reportOfTangent(tangent, std::hypot(depth, across), radius);
}

// Every camera's report of a finger at (x, y).
inline void contactReports(const ProjMatrix_t* matrices, double x, double y, RawEdge_t* edges,
                           double radius = kFingerRadius)
{
    for (int c = 0; c < kCameraCount; ++c)
        edges[c] = cameraReport(matrices[c], x, y, radius);
}

// The observation of a target at (x, y) as the orientation records it.
inline OrientOrCalibPoint_t observationOf(const RawEdge_t* edges, double x, double y)
{
    OrientOrCalibPoint_t point{};
    point.x = x;
    point.y = y;
    for (int c = 0; c < kCameraCount; ++c) {
        point.edge1[c] = edges[c].edge1;
        point.edge2[c] = edges[c].edge2;
        point.visible[c] = edges[c].seen;
    }
    return point;
}

inline OrientOrCalibPoint_t observationOf(const ProjMatrix_t* matrices, double x, double y)
{
    RawEdge_t edges[kCameraCount];
    contactReports(matrices, x, y, edges);
    return observationOf(edges, x, y);
}

// The six orientation targets of a 1920 x 1080 display, in table units.
inline std::vector<Point_t> orientationTargets()
{
    std::vector<Point_t> targets;
    for (double py : {60.0, 1020.0})
        for (double px : {120.0, 960.0, 1800.0})
            targets.push_back(Point_t{px / 1080.0, py / 1080.0});
    return targets;
}

// A device data packet (format 3) of the reports: one block of one group for every camera, edges
// rounded to 1/64 pixel. Reports with nothing seen make a packet without a contact.
inline std::vector<unsigned char> formatThreePacket(const RawEdge_t* edges)
{
    std::vector<unsigned char> packet;
    auto put16 = [&packet](double pixels) {
        const long units = std::lround(pixels * 64.0);
        const unsigned value = static_cast<unsigned>(std::clamp(units, 0L, 0xFFFFL));
        packet.push_back(static_cast<unsigned char>(value >> 8));
        packet.push_back(static_cast<unsigned char>(value & 0xFF));
    };
    for (int c = 0; c < kCameraCount; ++c) {
        packet.insert(packet.end(), {0xFB, static_cast<unsigned char>(c), 0x11, edges[c].seen, edges[c].single});
        put16(edges[c].edge1);
        put16(edges[c].edge2);
    }
    return packet;
}

} // namespace tablemodel
