#pragma once
// The records of the interactive table's maths besides the engine's projection matrices and
// observations (coenginetypes.h): one camera's edge report and a point on the table surface.
//
// Table positions are in display heights: y from 0 (top) to 1 (bottom), x from 0 (left) to the
// aspect ratio 16/9 (right). Cameras are numbered 0 to 19: 0 to 3 sit in the corners (0, 1),
// (0, 0), (1.78, 0), (1.78, 1) and look along the diagonals; 4 to 6 on the left edge, 7 to 11 on
// the top, 12 to 14 on the right and 15 to 19 on the bottom edge look straight in.

#include "coenginetypes.h"

namespace tablecal {

constexpr int kCameraCount = 20;
constexpr int kCornerCameraCount = 4;
// Pixels of one camera's sensor (one byte each in its bezel profile), and the bytes of all profiles.
constexpr int kSensorPixels = 500;
constexpr int kProfileBytes = kCameraCount * kSensorPixels;
// The corner-camera map of every table run: the triangulation's corner cameras 0 to 3.
constexpr char kCornerCameraMap[kCornerCameraCount] = {0, 1, 2, 3};

} // namespace tablecal

// One camera's report in one device data packet.
struct RawEdge_t {
    unsigned char seen;    // 1 when the camera reports the contact's edges
    unsigned char single;  // 1 when the report is of a single contact
    double edge1;          // the contact image's edges on the sensor, in pixels
    double edge2;
};

// A point on the table surface.
struct Point_t {
    double x;
    double y;
};

namespace tablecal {

// A report that the triangulation and the refinement take: seen, and of a single contact.
inline bool usable(const RawEdge_t& edge) { return edge.seen == 1 && edge.single == 1; }

} // namespace tablecal
