#pragma once
// The libusb 0.1 calls of the device layer. Results as libusb gives them: a byte count or 0 on
// success, a negative errno on failure; Open gives null and sets errno on failure.

#include <usb.h>

#include "CHalSeam.h"

class IUsbBackend {
public:
    virtual ~IUsbBackend() = default;

    // Rescans the buses and their devices; each returns the number of changes it saw.
    virtual int FindBusses() = 0;
    virtual int FindDevices() = 0;
    // The first bus of the library's list (each bus holds its device list).
    virtual usb_bus* GetBusses() = 0;

    virtual usb_dev_handle* Open(struct usb_device* device) = 0;
    virtual int Close(usb_dev_handle* handle) = 0;
    virtual int ClaimInterface(usb_dev_handle* handle, int interface) = 0;
    virtual int ReleaseInterface(usb_dev_handle* handle, int interface) = 0;
    virtual int DetachKernelDriver(usb_dev_handle* handle, int interface) = 0;
    virtual int GetStringSimple(usb_dev_handle* handle, int index, char* buffer, size_t length) = 0;

    virtual int ControlMsg(usb_dev_handle* handle, int requestType, int request, int value, int index,
                           char* bytes, int size, int timeoutMs) = 0;
    virtual int BulkRead(usb_dev_handle* handle, int endpoint, char* bytes, int size, int timeoutMs) = 0;
    virtual int BulkWrite(usb_dev_handle* handle, int endpoint, const char* bytes, int size, int timeoutMs) = 0;
    virtual int InterruptRead(usb_dev_handle* handle, int endpoint, char* bytes, int size, int timeoutMs) = 0;
    virtual int InterruptWrite(usb_dev_handle* handle, int endpoint, const char* bytes, int size,
                               int timeoutMs) = 0;

    // Text of the library's last error.
    virtual const char* StrError() = 0;
};

// libusb 0.1 itself, initialised on first use.
IUsbBackend& SystemUsbBackend();

typedef CHalSeam<IUsbBackend, &SystemUsbBackend> UsbBackendSeam;
