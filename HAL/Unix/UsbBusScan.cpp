#include "UsbBusScan.h"

#include <cstdio>
#include <cstring>

#include "FamilyProcedures.h"
#include "UsbDiscovery.h"

namespace {

constexpr size_t kSerialRoom = 4096;

// The device's iSerialNumber text; empty when the device has none or cannot be opened.
void ReadSerialNumber(IUsbBackend& usb, struct usb_device& device, char* serial)
{
    serial[0] = '\0';
    if (device.descriptor.iSerialNumber == 0)
        return;
    usb_dev_handle* handle = usb.Open(&device);
    if (!handle)
        return;
    char buffer[kSerialRoom] = {};
    if (usb.GetStringSimple(handle, device.descriptor.iSerialNumber, buffer, sizeof(buffer)) > 0)
        CopyUsbText(serial, buffer);
    usb.Close(handle);
}

USB_DEVICE_INFO Record(IUsbBackend& usb, usb_bus& bus, struct usb_device& device)
{
    USB_DEVICE_INFO info = MakeUsbDeviceInfo(bus.dirname, device);
    ReadSerialNumber(usb, device, info.serialNumber);
    return info;
}

}  // namespace

void ScanUsbBuses(std::vector<USB_DEVICE_INFO>* records, DeviceEntryList* entries)
{
    IUsbBackend& usb = UsbBackendSeam::Current();
    std::lock_guard<std::mutex> lock(mUsbMutex);
    ClearUSBDevicesList();
    const int busChanges = usb.FindBusses();
    int deviceChanges = usb.FindDevices();
    if (entries) {
        // The hot-plug pass rescans the devices a second time before it walks them.
        deviceChanges = usb.FindDevices();
        std::fprintf(stderr, "\n\n Devices changes: %d busses, %d devices\n", busChanges, deviceChanges);
    }
    for (usb_bus* bus = usb.GetBusses(); bus; bus = bus->next) {
        for (struct usb_device* device = bus->devices; device; device = device->next) {
            if (records)
                records->push_back(Record(usb, *bus, *device));
            if (!entries)
                continue;
            std::fprintf(stderr, "found a  (vendor %x product=%x, file %s:%s)\n", device->descriptor.idVendor,
                         device->descriptor.idProduct, bus->dirname, device->filename);
            if (device->descriptor.idVendor == kMakerVendorId)
                onZENTADevFound(*bus, *device, *entries);
        }
    }
}
