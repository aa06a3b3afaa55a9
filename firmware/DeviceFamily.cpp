#include "DeviceFamily.h"

namespace firmware {

bool IsPellionFamilyBasedOnDeviceType(unsigned char deviceType)
{
    return deviceType == 0x60 || deviceType == 0x63 || deviceType == 0x64 || deviceType == 0x6B;
}

bool IsPellionClassicFamilyBasedOnDeviceType(unsigned char deviceType)
{
    return deviceType == 0x60 || deviceType == 0x63;
}

bool IsPellionFamilyBasedOnCameraType(unsigned char cameraType)
{
    return cameraType == 0x37 || cameraType == 0x39 || cameraType == 0x3B;
}

bool IsPellionFamilyBasedOnDeviceAndCameraType(unsigned char deviceType, unsigned char cameraType)
{
    unsigned char expected = 0;
    return GetPellionFamilyCameraType(deviceType, expected) && expected == cameraType;
}

bool IsPellionFamilyBasedOnPID(unsigned short productId)
{
    return productId == 0x160 || (productId <= 0xFF && IsPellionFamilyBasedOnDeviceType(productId));
}

bool IsPellionNonIFPFamilyBasedOnPID(unsigned short productId)
{
    return productId == 0x160 || productId == 0x60;
}

bool IsPellionXTFamilyBasedOnPID(unsigned short productId)
{
    return productId == 0x142 || productId == 0x42;
}

bool IsACPDevice(unsigned char deviceType) { return deviceType == 0x58; }

bool IsTessalyDevice(unsigned char deviceType) { return deviceType == 0x68; }

bool IsTolvaneOrQuessa(unsigned char deviceType) { return deviceType == 0x54 || deviceType == 0x55; }

bool IsDeviceRequiredLongerTimeToBootUp(unsigned char deviceType)
{
    return deviceType == 0x6B || deviceType == 0x5C || deviceType == 0x64;
}

bool GetPellionFamilyDeviceType(unsigned char cameraType, unsigned char& deviceType)
{
    switch (cameraType) {
    case 0x37: deviceType = 0x60; return true;
    case 0x39: deviceType = 0x63; return true;
    case 0x3B: deviceType = 0x64; return true;
    default: return false;
    }
}

bool GetPellionFamilyCameraType(unsigned char deviceType, unsigned char& cameraType)
{
    switch (deviceType) {
    case 0x60: cameraType = 0x37; return true;
    case 0x63: cameraType = 0x39; return true;
    case 0x64:
    case 0x6B: cameraType = 0x3B; return true;
    default: return false;
    }
}

}  // namespace firmware
