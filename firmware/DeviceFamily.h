#pragma once
// Device families of the firmware updater: which device types, camera types and product ids
// belong together, and the master unit that goes with each camera type. Free functions without
// state; callable from any thread.

namespace firmware {

// Master units 0x60, 0x63, 0x64 and 0x6B.
bool IsPellionFamilyBasedOnDeviceType(unsigned char deviceType);
// The older master units 0x60 and 0x63.
bool IsPellionClassicFamilyBasedOnDeviceType(unsigned char deviceType);
// Their cameras 0x37, 0x39 and 0x3B.
bool IsPellionFamilyBasedOnCameraType(unsigned char cameraType);
// A master unit with its own camera: (0x60, 0x37), (0x63, 0x39), (0x64, 0x3B), (0x6B, 0x3B).
bool IsPellionFamilyBasedOnDeviceAndCameraType(unsigned char deviceType, unsigned char cameraType);
// Product id 0x160 or a master unit's device type 0x60, 0x63, 0x64, 0x6B.
bool IsPellionFamilyBasedOnPID(unsigned short productId);
// Product id 0x160 or device type 0x60.
bool IsPellionNonIFPFamilyBasedOnPID(unsigned short productId);
// Product id 0x142 or device type 0x42.
bool IsPellionXTFamilyBasedOnPID(unsigned short productId);
// Device type 0x58.
bool IsACPDevice(unsigned char deviceType);
// Device type 0x68, the interactive projector.
bool IsTessalyDevice(unsigned char deviceType);
// Device types 0x54 and 0x55.
bool IsTolvaneOrQuessa(unsigned char deviceType);
// Device types 0x6B, 0x5C and 0x64.
bool IsDeviceRequiredLongerTimeToBootUp(unsigned char deviceType);

// The master unit's device type for a camera type (0x37 -> 0x60, 0x39 -> 0x63, 0x3B -> 0x64);
// false, leaving `deviceType` alone, for other values.
bool GetPellionFamilyDeviceType(unsigned char cameraType, unsigned char& deviceType);
// The camera type for a master unit (0x60 -> 0x37, 0x63 -> 0x39, 0x64 and 0x6B -> 0x3B); false,
// leaving `cameraType` alone, for other values.
bool GetPellionFamilyCameraType(unsigned char deviceType, unsigned char& cameraType);

inline unsigned char lowNibble(unsigned char b) { return b & 0x0F; }
inline unsigned char highNibble(unsigned char b) { return (b >> 4) & 0x0F; }

}  // namespace firmware
