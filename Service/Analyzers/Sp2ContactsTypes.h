#pragma once
// Values the protocol-2 contact reports carry beside the contacts: camera observations and
// camera target records.

#include <utility>
#include <vector>

#include "Sp2CameraTypes.h"

// Per camera, the (left, right) sensor fractions of each target.
typedef std::vector<std::vector<std::pair<double, double>>> CameraObservations;
// Per camera, its target records.
typedef std::vector<std::vector<_TARGETINFO>> CameraTargets;
