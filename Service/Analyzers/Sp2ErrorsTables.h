#pragma once
// Ids of the error and statistics text tables: device-type bytes of the protocol.

namespace sp2data {

constexpr unsigned char kPellionControllerTable = 0x60;
constexpr unsigned char kPellionCameraTable = 0x37;
constexpr unsigned char kPellionAsicCameraTable = 0x38;
constexpr unsigned char kDeviceType68Table = 0x68;

}  // namespace sp2data
