#pragma once
// The two-camera board's controller (model 150) on top of the camera controller's answers: the
// profile the service takes for that model, the long column report
//   B2 [target, 0, 0, status, column 0, row 0, column 1, row 1] (big-endian singles, 20 bytes)
// and the orient data report B6 [target, 0, 0, status, report] that carries the blobs both cameras
// see, always a whole long frame (255 bytes, the report zero-padded or cut to fit). The test sends them (SendFrame). The bezel row data (AF) and the spot-light windows (B5) are
// heard and logged, not answered.

#include <cstdint>
#include <vector>

#include "ControllerDialect.h"
#include "ControllerProfiles.h"

namespace zbtest {

// Quick as QuickStandardProtocol2Profile.
Protocol2Profile TwoCameraControllerProfile();

constexpr uint8_t kTwoCameraRawTarget = 9;

SimulatorReply LongColumnReport(float column0, float row0, float column1, float row1, uint8_t status = 3,
                                uint8_t target = kTwoCameraRawTarget);
// `report` as it follows the status byte.
SimulatorReply OrientDataReport(const std::vector<uint8_t>& report, uint8_t status = 3,
                                uint8_t target = kTwoCameraRawTarget);

}  // namespace zbtest
