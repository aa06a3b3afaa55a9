#include "IUsbBackend.h"

namespace {

class CSystemUsbBackend : public IUsbBackend {
public:
    CSystemUsbBackend() { usb_init(); }

    int FindBusses() override { return usb_find_busses(); }
    int FindDevices() override { return usb_find_devices(); }
    usb_bus* GetBusses() override { return usb_get_busses(); }

    usb_dev_handle* Open(struct usb_device* device) override { return usb_open(device); }
    int Close(usb_dev_handle* handle) override { return usb_close(handle); }
    int ClaimInterface(usb_dev_handle* handle, int interface) override
    {
        return usb_claim_interface(handle, interface);
    }
    int ReleaseInterface(usb_dev_handle* handle, int interface) override
    {
        return usb_release_interface(handle, interface);
    }
    int DetachKernelDriver(usb_dev_handle* handle, int interface) override
    {
        return usb_detach_kernel_driver_np(handle, interface);
    }
    int GetStringSimple(usb_dev_handle* handle, int index, char* buffer, size_t length) override
    {
        return usb_get_string_simple(handle, index, buffer, length);
    }

    int ControlMsg(usb_dev_handle* handle, int requestType, int request, int value, int index, char* bytes,
                   int size, int timeoutMs) override
    {
        return usb_control_msg(handle, requestType, request, value, index, bytes, size, timeoutMs);
    }
    int BulkRead(usb_dev_handle* handle, int endpoint, char* bytes, int size, int timeoutMs) override
    {
        return usb_bulk_read(handle, endpoint, bytes, size, timeoutMs);
    }
    int BulkWrite(usb_dev_handle* handle, int endpoint, const char* bytes, int size, int timeoutMs) override
    {
        return usb_bulk_write(handle, endpoint, bytes, size, timeoutMs);
    }
    int InterruptRead(usb_dev_handle* handle, int endpoint, char* bytes, int size, int timeoutMs) override
    {
        return usb_interrupt_read(handle, endpoint, bytes, size, timeoutMs);
    }
    int InterruptWrite(usb_dev_handle* handle, int endpoint, const char* bytes, int size, int timeoutMs) override
    {
        return usb_interrupt_write(handle, endpoint, bytes, size, timeoutMs);
    }

    const char* StrError() override { return usb_strerror(); }
};

}  // namespace

IUsbBackend& SystemUsbBackend()
{
    static CSystemUsbBackend backend;
    return backend;
}
