#include "DeviceFamily.h"

namespace firmware {

bool IsPellionFamilyBasedOnDeviceType(unsigned char deviceType)
{
    return false;
}
bool IsPellionClassicFamilyBasedOnDeviceType(unsigned char) { return false; }
bool IsPellionFamilyBasedOnCameraType(unsigned char) { return false; }
bool IsPellionFamilyBasedOnDeviceAndCameraType(unsigned char, unsigned char) { return false; }
bool IsPellionFamilyBasedOnPID(unsigned short) { return false; }
bool IsPellionNonIFPFamilyBasedOnPID(unsigned short) { return false; }
bool IsPellionXTFamilyBasedOnPID(unsigned short) { return false; }
bool IsACPDevice(unsigned char) { return false; }
bool IsTessalyDevice(unsigned char) { return false; }
bool IsTolvaneOrQuessa(unsigned char) { return false; }
bool IsDeviceRequiredLongerTimeToBootUp(unsigned char) { return false; }
bool GetPellionFamilyDeviceType(unsigned char, unsigned char&) { return false; }
bool GetPellionFamilyCameraType(unsigned char, unsigned char&) { return false; }

}  // namespace firmware
