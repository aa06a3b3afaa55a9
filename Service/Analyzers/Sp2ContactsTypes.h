#pragma once
// Values the protocol-2 contact reports carry beside the contacts: camera observations and
// camera target records.

#include <utility>
#include <vector>

// One camera's view of a target: whether the camera sees it (1), then the two tangents of its
// viewing direction.
struct _TARGETINFO {
    unsigned char valid = 0;
    double first = 0.0;
    double second = 0.0;
};

// Per camera, the (left, right) sensor fractions of each target.
typedef std::vector<std::vector<std::pair<double, double>>> CameraObservations;
// Per camera, its target records.
typedef std::vector<std::vector<_TARGETINFO>> CameraTargets;
