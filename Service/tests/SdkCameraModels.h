#pragma once
// Model numbers of the camera boards the device-family request tests make.

namespace sdkdevicetest {

constexpr unsigned char kCameraBarModel = 139;
constexpr unsigned char kPenDisplayCameraModel = 142;

}  // namespace sdkdevicetest
