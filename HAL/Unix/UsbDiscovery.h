#pragma once
// The USB library's bus list as the device layer sees it: the device record of the family
// procedures, the lock of every rescan and walk, and the lookup of a device by its path
// ("bus:device:interface", e.g. 001:004:0).

#include <functional>
#include <mutex>

#include "IUsbBackend.h"

// One USB device as the family procedures see it.
struct USB_DEVICE_INFO {
    char filename[LIBUSB_PATH_MAX + 1];   // device file within its bus directory, e.g. "004"
    char dirname[LIBUSB_PATH_MAX + 1];    // bus directory, e.g. "001"
    char serialNumber[LIBUSB_PATH_MAX + 1];  // iSerialNumber text; empty when not read
    usb_device_descriptor descriptor;
    usb_config_descriptor config;          // the fixed part of the first configuration
};

// Copies `source` (null: empty) into one of the record's path fields, cut to its size.
void CopyUsbText(char* target, const char* source);

// Held by every rescan of the bus list and every walk of it. Callers of the lookups below must
// not hold it.
extern std::mutex mUsbMutex;

// Makes the next rescan see every device attached or detached since the last one. libusb 0.1's
// own rescan already compares the buses and devices it finds with its list, so nothing is dropped.
void ClearUSBDevicesList();

// Rescans the buses, then finds the device of `path`; `interface` receives the interface number
// as soon as the path is split. Copies the library's record to `device`. False for an empty
// path or a device that is not present.
bool FindDeviceFromBusAndDevNumber(const char* path, struct usb_device* device, int* interface);
// The same, filling `info` (serial-number text empty).
bool FindDeviceInfoFromBusAndDevNumber(const char* path, USB_DEVICE_INFO* info, int* interface);
// The record of a device on the bus folder `dirname`, without its serial number.
USB_DEVICE_INFO MakeUsbDeviceInfo(const char* dirname, const struct usb_device& device);

// The same lookup through `usb`, calling `visit` with the library's own record while mUsbMutex is
// still held, so that a concurrent rescan cannot free it meanwhile. `visit` must not rescan.
bool VisitDeviceFromBusAndDevNumber(const char* path, int* interface, const std::function<void(struct usb_device&)>& visit,
                                    IUsbBackend& usb = UsbBackendSeam::Current());
