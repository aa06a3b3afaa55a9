#pragma once
// What the controller of a camera board reports while its cameras see targets, as frames for the
// simulator (SendFrame) or for an analyser fed directly:
//  - four-point readings: command 3, eight big-endian floats, two tangents per camera;
//  - Pellion camera target records: device-data reports (command 4, format 3), per camera a
//    record of a valid byte and two tangents in Q2.14;
//  - Bellagon camera sensor fractions: the same reports with each camera's target edges in
//    sensor columns (sixty-fourths).
// And a Pellion board whose four cameras see targets, from which a calibration's readings are
// played. Plain functions and values; thread-safe.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "ControllerDialect.h"

namespace zbtest {

// One camera's record of a target: valid 1 when the camera sees it, and its two tangents.
struct CameraTarget {
    uint8_t valid = 0;
    double first = 0.0;
    double second = 0.0;
};

// A four-point reading of these eight tangents (camera 0 first, two per camera).
SimulatorReply FourPointReading(const std::array<double, 8>& tangents);
// A four-point reading of nothing: every tangent beyond what a reading word holds.
SimulatorReply NullFourPointReading();

// A device-data report with one target record per camera, cameras 0, 1, ... in order. Tangents
// are sent as the nearest Q2.14 value, held to -2..2.
SimulatorReply PellionTargetReport(const std::vector<CameraTarget>& cameras);
// The four cameras see nothing.
SimulatorReply PellionReleaseReport();

// A device-data report with each camera's (left, right) target edges, in sensor columns; a
// camera with no pairs sees nothing.
SimulatorReply SensorFractionReport(const std::vector<std::vector<std::pair<double, double>>>& cameras);

// A Pellion board in its own frame (the board 1 high): camera 0 bottom left, 1 top left, 2 top
// right, 3 bottom right, each at its position and turned by `turn` from its ideal direction
// (-3π/4, -π/4, π/4, 3π/4). A camera sees the point (x, y) under the tangent r0·p / r1·p of its
// 2 × 3 projection [[sin φ, cos φ], [cos φ, -sin φ]]·[I | -c].
struct PellionCameraBoard {
    static constexpr int kCameras = 4;

    double positions[kCameras][2];
    double turn[kCameras];

    double Width() const;
    double Tangent(int camera, double x, double y) const;
    // The four records of a target at (x, y), both tangents alike.
    std::vector<CameraTarget> Seen(double x, double y) const;
    // The targets of a columns × rows grid over the board, row by row, 0.1 in from each edge.
    std::vector<std::pair<double, double>> GridTargets(int columns, int rows) const;
};

// The reports of a Pellion calibration: each target in order held for `samples` reports, then
// released by all cameras.
std::vector<SimulatorReply> PellionCalibrationReports(const PellionCameraBoard& board,
                                                      const std::vector<std::pair<double, double>>& targets,
                                                      int samples);

}  // namespace zbtest
