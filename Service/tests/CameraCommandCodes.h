#pragma once
// Command codes of the protocol-2 frames of camera boards that the camera tests look for.

#include <cstdint>

namespace cameratest {

constexpr uint8_t kCoefficientsCommand = 0x12;       // a camera's correction coefficients
constexpr uint8_t kAngleReportCommand = 0x1A;        // the cameras' angle observations
constexpr uint8_t kEnableDeltaAngleCommand = 0xA0;   // delta angles on or off
constexpr uint8_t kDeltaAngleCommand = 0xA1;         // the delta angles, written or asked for

}  // namespace cameratest
