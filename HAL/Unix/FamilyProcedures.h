#pragma once
// One procedure per device family: it decides whether a device is of its family and, if so,
// fills the connection record, creates the connection and hands it to the callback. The enum
// procedures return the callback's result when they reported the device and false when it is
// not theirs or its connection could not be created; the serial and slate procedures return
// true instead, so that their scans go on. Every USB family wants the maker's vendor id 0x0B8C.
// The procedures run on their caller's thread and keep no state of their own.

#include <cstdint>

#include "CAtlString.h"
#include "CDeviceList.h"
#include "DeviceFileDiscovery.h"
#include "UsbDiscovery.h"

constexpr uint16_t kMakerVendorId = 0x0B8C;

// Product-id tests, used by hot-plug to classify a maker device.
bool IsDraviumPID(uint16_t pid);    // pen display: 0x00C2, 0x0038, 0x00CA, 0x00C3
bool IsUSBDonglePID(uint16_t pid);  // 0x0BB8
bool IsProlificPID(uint16_t pid);   // 0x2303
bool IsCorvexPID(uint16_t pid);     // camera: 0xB000
bool IsFarpanePID(uint16_t pid);    // touch frame served by its daemon: 0x0069
bool IsProjectorPID(uint16_t pid);  // 0xB001

// Device tests: false when the device is not of the family or an output is missing. They give
// the USB version, the product id, the HID usage page and usage (0) and a text (the serial
// number where the family has one).
bool IsDeviceAProtocol2Device(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                              uint16_t* usage, CAtlString* serial, CAtlString* friendlyName, CAtlString* modelName,
                              uint16_t* modelTypeId, uint16_t* deviceTypeId, CDeviceList* table);
bool IsDeviceADraviumDevice(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                            uint16_t* usage, CAtlString* serial);
// Also turns a bcdDevice of 0x0003 into 0x0300 in the record.
bool IsDeviceAUSBDongleDevice(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                              uint16_t* usage, CAtlString* serial);
bool IsDeviceAProlificDevice(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                             uint16_t* usage, CAtlString* serial);
// `serial` receives this camera's camera path; true only for the camera of a pair whose path
// sorts first (ignoring case).
bool IsDeviceACorvexDevice(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                           uint16_t* usage, CAtlString* serial);
bool IsDeviceAFarpaneDeviceUSB(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                               uint16_t* usage, CAtlString* serial);
// A touch-frame daemon pipe path (it contains "fpdervel"); the product id is taken as 0x0069.
bool IsDeviceAFarpaneDevice(const char* path, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                            uint16_t* usage, CAtlString* serial);
// Cuts the trailing blanks of the record's serial-number text in place.
bool IsDeviceAProjectorDevice(USB_DEVICE_INFO* info, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                              uint16_t* usage, CAtlString* serial);
// Always accepts: product id 0x0082 when the slate's name reads exactly "ZENTA Slate QT410",
// else 0x0081 (also when the name cannot be read within 25 s).
bool IsDeviceAnSkyquillDevice(const char* address, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                              uint16_t* usage);

// Enum procedures of the full scan. Only the protocol-2 procedure uses the model table.
bool Protocol2EnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* table);
// Two connections, interfaces 0 and 1; the second callback's result is returned.
bool DraviumEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* table);
bool USBDongleEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* table);
bool ProlificEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* table);
bool CorvexEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* table);
// Reported only when the touch-frame daemon runs or can be started.
bool FarpaneDeviceUSBEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* table);
bool FarpaneDeviceEnumProc(ConnectionCallback callback, const char* path);
bool ProjectorEnumProc(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* table);
bool SkyquillEnumProc(ConnectionCallback callback, const char* address, CDeviceList* table);
bool SerialEnumProc(ConnectionCallback callback, const char* path, CDeviceList* table);

// Wrappers of the lookup by path.
bool FindProtocol2DeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info, CDeviceList* table);
bool FindDraviumDeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info);
bool FindUSBDongleDeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info);
bool FindProlificDeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info);
bool FindCorvexDeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info);
bool FindProjectorDeviceFromDevicePath(ConnectionCallback callback, USB_DEVICE_INFO* info);
// The pipe-path procedure with `path` (its result unused), then, when `info` is given, the USB
// procedure, whose result is returned.
bool FindFarpaneDeviceFromDevicePath(ConnectionCallback callback, const char* path, USB_DEVICE_INFO* info);
bool FindSerialDeviceFromDevicePath(ConnectionCallback callback, const char* path);

// Starts a Bluetooth inquiry on a thread of its own that reports the slates found to the
// callback; returns at once.
void FindSkyquillDevices(ConnectionCallback callback);
// Waits until every slate search started so far has ended.
void WaitForSkyquillSearches();
// Reports at most one listed slate that is no longer connected to the removal callback; false
// when no adapter's connections could be read.
bool CheckSkyquillDevicesRemoved(ConnectionCallback removal);

// The record of an auto-detected device with the fields every family sets; its friendly port
// name is the product id's.
tagZBCONNECTIONINFO DeviceRecord(ZB_PRODUCT_FAMILY family, int portType, const CAtlString& path, uint16_t version,
                                 uint16_t productId, bool isHid, bool isUsb);

// The text after the last "_" of a camera path; empty for an empty path.
CAtlString GetCorvexUSBSerialNumber(const CAtlString& path);
// Cuts the trailing blanks of a C string in place.
void RemoveTrailingWhitespace(char* text);
