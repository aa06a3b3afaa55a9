#pragma once
// Camera boards as the orientation program meets them: the legacy camera board (model 139) with
// its camera bar, whose calibration touches are played from bar readings, and the large camera
// board of device type 0x63 (model 157) with its pen tray, answering its capabilities with or
// without 25-point calibration. And the frames such boards report unasked. Plain functions and
// values; thread-safe.

#include <array>
#include <cstdint>

#include "ControllerDialect.h"
#include "ControllerProfiles.h"

namespace zbtest {

// The legacy camera board with a bar of that many cameras (2 to 4), quick to start.
LegacyProfile KavioBoardProfile(uint8_t cameras);

// The bar readings of cameras 1 and 2 of a two-camera bar (cameras at (0, 0) and (1, 0) of the
// unit square, turned by a and b) touched at (x, y); cameras 0 and 3 read 0.
std::array<int16_t, 4> TwoCameraBarTouch(double x, double y, double a, double b);

// The camera bar's controller reporting that many cameras (its system type).
SimulatorReply KavioSystemTypeReport(uint8_t cameras);

// The large camera board, reporting 25-point calibration among its capabilities or not.
Protocol2Profile LargeCameraBoardProfile(bool twentyFivePoint);

// That board's capabilities reply (page 1), sent unasked.
SimulatorReply LargeCameraBoardCapabilities(bool twentyFivePoint);

}  // namespace zbtest
