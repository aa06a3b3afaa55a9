#pragma once
// Small helpers of the camera engine: ioctls through the device I/O seam, the capture check of a
// video node, the maker-camera test of a USB device and big-endian 64-bit fields. Any thread.

#include <cstdint>

#include "CAtlStringA.h"

class CUtility {
public:
    // One ioctl on the current device I/O, its result unchanged (no retry on EINTR).
    static int xioctl(int fd, unsigned long request, void* argument);
    // Whether the node at `path` can capture and stream; a null path answers true.
    static bool IsCaptureDevice(const char* path);
    // Whether the parent device path ("idVendor_idProduct_serial") names a camera of the camera
    // boards: the maker's vendor id with product id B000, in any letter case.
    static bool IsUSBDeviceACorvex(CAtlStringA parentDevicePath);
    // The value big-endian in buffer[offset .. offset + 7], and read back.
    static void Set64BitInt(unsigned int offset, unsigned char* buffer, uint64_t value);
    static uint64_t Get64BitInt(unsigned int offset, const unsigned char* buffer);
};
