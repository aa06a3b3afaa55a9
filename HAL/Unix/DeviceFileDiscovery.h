#pragma once
// Device files of the device layer: the scan of numbered device files, and the mapping from a
// USB bus and device number to the hiddev or ttyUSB file that serves it. Directories and sysfs
// are looked up below the current device roots; the paths handed on are system paths.

#include <linux/hiddev.h>

#include "CAtlString.h"

class IZBConnection;
class CDeviceList;

// Receives every new connection found; the connection becomes the callback's property.
typedef bool (*ConnectionCallback)(IZBConnection* connection);
// A family procedure working on a text (device file path, Bluetooth address): false ends a scan.
typedef bool (*DeviceTextProc)(ConnectionCallback callback, const char* text, CDeviceList* table);

// Calls `procedure` with the directory text followed by the entry name for each entry of
// `directory` (a text ending in "/") whose name is exactly `pattern` (one "%d") printed with a
// number: ttyS3 for "ttyS%d", not ttyS03 nor ttyS3x. Ends at the first false result. Returns the
// result of closing the directory, -1 when it cannot be opened.
int EnumerateDirectory(ConnectionCallback callback, DeviceTextProc procedure, const char* directory,
                       const char* pattern, CDeviceList* table);
// EnumerateDirectory over "/dev/" with "ttyS%d" and no table.
int EnumerateSerialPorts(ConnectionCallback callback, DeviceTextProc procedure);

// The hiddev or ttyUSB file of a USB bus and device (decimal texts), searched in /dev/hiddev%d,
// /dev/usb/hiddev%d, then /dev/ttyUSB%d; its path is written to `out`.
bool FindDevMappingFromBusAndDevNumber(const char* bus, const char* device, CAtlString& out);

// Whether the hiddev file answers with this bus and device number.
bool IsHIDBusAndDevMatch(const char* path, const char* bus, const char* device);
// Whether the ttyUSB file's USB device (found through sysfs) has this bus and device number.
bool IsTTYUSBBusAndDevMatch(const char* path, const char* bus, const char* device);

// Opens the hiddev file read-only and reads its device information; the file is closed again.
bool GetHIDProperties(const char* path, hiddev_devinfo* info);
