#include "CUtility.h"

#include <fcntl.h>
#include <linux/videodev2.h>

#include "BigEndian.h"
#include "IDeviceIO.h"

namespace {

// The last three hex digits of the maker's vendor id (0B8C) and the cameras' product id.
const char kCameraIdText[] = "B8C_B000";

}  // namespace

int CUtility::xioctl(int fd, unsigned long request, void* argument)
{
    return DeviceIOSeam::Current().Ioctl(fd, request, argument);
}

bool CUtility::IsCaptureDevice(const char* path)
{
    if (!path)
        return true;
    IDeviceIO& io = DeviceIOSeam::Current();
    const int fd = io.Open(path, O_RDWR);
    if (fd < 0)
        return false;
    v4l2_capability capability{};
    const bool asked = xioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
    io.Close(fd);
    const uint32_t wanted = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    return asked && (capability.capabilities & wanted) == wanted;
}

bool CUtility::IsUSBDeviceACorvex(CAtlStringA parentDevicePath)
{
    parentDevicePath.MakeUpper();
    return parentDevicePath.Find(kCameraIdText) >= 0;
}

void CUtility::Set64BitInt(unsigned int offset, unsigned char* buffer, uint64_t value)
{
    protocol2::StoreBigEndian(buffer + offset, value, 8);
}

uint64_t CUtility::Get64BitInt(unsigned int offset, const unsigned char* buffer)
{
    return protocol2::LoadBigEndian(buffer + offset, 8);
}
