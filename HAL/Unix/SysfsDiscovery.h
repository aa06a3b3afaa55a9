#pragma once
// The sysfs walks of the device layer: the path of a camera board's camera and of its sibling
// camera, and the record of boards that sit below a virtual sleep hub.

#include "CAtlString.h"

struct sysfs_device;

// The camera path ("idVendor_idProduct_serial", blanks trimmed) of the video4linux device whose
// USB device has this bus and device number (decimal texts). False when none matches.
bool FindCorvexDevicePathFromBusAndDevNumber_sysfs(const char* bus, const char* device, CAtlString& out);
// The camera path of the first other maker camera (0B8C:B000) below the same hub as the USB
// device of this bus and device number. False when there is none.
bool FindCorvexSiblingDevicePathFromBusAndDevNumber_sysfs(const char* bus, const char* device, CAtlString& out);

// Adds the board path ("bus:device:interface") to the virtual-sleep list when its USB device
// hangs below a hub with these ids. Entries are never removed; a path is kept once.
void AddVirtualSleepToBoardWithParentVIDPID(const CAtlString& path, unsigned vendorId, unsigned productId);
// Whether an ancestor of the device (its parent upwards) has these ids.
bool FindParentDevicesWithVIDPID(sysfs_device* device, unsigned vendorId, unsigned productId);
// Whether the path is in the virtual-sleep list (the ids are not compared). Any thread.
bool DoParentsContainThisVIDPID(const CAtlString& path, unsigned vendorId, unsigned productId);
