#pragma once
// Values the protocol-2 contact reports carry beside the contacts: camera observations and
// camera target records, and the camera side's records of pen tip switches and contacts.

#include <cstdint>
#include <utility>
#include <vector>

#include "CBellagonMultiTouch.h"
#include "Sp2CameraTypes.h"

// Per camera, the (left, right) sensor fractions of each target.
typedef std::vector<std::vector<std::pair<double, double>>> CameraObservations;
// Per camera, its target records.
typedef std::vector<std::vector<_TARGETINFO>> CameraTargets;

// One pen tip switch press not matched yet: when it was decoded (ms tick) and its tool type.
struct CBellagonPenTipSwitch {
    CBellagonPenTipSwitch(uint32_t tick, int32_t toolType) : tick(tick), toolType(toolType) {}
    uint32_t tick;
    int32_t toolType;
};

// The pen-or-finger state of one contact index of the camera engine: first-seen tick (0 while
// idle), state (idle, queuing, ignoring, reporting) and tool type (0: finger).
struct CBellagonMultiTouchContactState {
    uint32_t firstSeenTick = 0;
    int32_t state = 0;
    int32_t toolType = 0;
};

// The two viewer triangles of one contact: per camera its corner, then two corners of the
// contact's bounding box, as x, y pairs.
struct BellagonViewerTriangles {
    double first[6];
    double second[6];
};
