#include "UsbDiscovery.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

std::mutex mUsbMutex;

namespace {

struct UsbPath {
    std::string bus;
    std::string device;
};

// Splits "bus:device:interface"; the interface is read as a decimal number.
bool SplitPath(const char* path, UsbPath& parts, int* interface)
{
    if (!path || !*path)
        return false;
    const char* first = std::strchr(path, ':');
    if (!first)
        return false;
    parts.bus.assign(path, first);
    const char* rest = first + 1;
    const char* second = std::strchr(rest, ':');
    parts.device = second ? std::string(rest, second) : std::string(rest);
    if (interface)
        *interface = second ? std::atoi(second + 1) : 0;
    return true;
}

}  // namespace

void CopyUsbText(char* target, const char* source)
{
    std::snprintf(target, LIBUSB_PATH_MAX + 1, "%s", source ? source : "");
}

void ClearUSBDevicesList()
{
}

bool VisitDeviceFromBusAndDevNumber(const char* path, int* interface, const std::function<void(struct usb_device&)>& visit,
                                    IUsbBackend& usb)
{
    UsbPath parts;
    if (!SplitPath(path, parts, interface))
        return false;

    std::lock_guard<std::mutex> lock(mUsbMutex);
    ClearUSBDevicesList();
    const int busChanges = usb.FindBusses();
    const int deviceChanges = usb.FindDevices();
    if (busChanges || deviceChanges)
        std::fprintf(stderr, "FindDeviceFromBusAndDevNumber Devices changes: %d busses, %d devices\n", busChanges,
                     deviceChanges);
    for (usb_bus* bus = usb.GetBusses(); bus; bus = bus->next) {
        for (struct usb_device* dev = bus->devices; dev; dev = dev->next) {
            std::fprintf(stderr, "----------found a  (vendor %x product=%x, file %s:%s)\n", dev->descriptor.idVendor,
                         dev->descriptor.idProduct, bus->dirname, dev->filename);
            if (parts.bus == bus->dirname && parts.device == dev->filename) {
                visit(*dev);
                return true;
            }
        }
    }
    return false;
}

bool FindDeviceFromBusAndDevNumber(const char* path, struct usb_device* device, int* interface)
{
    if (!device || !interface)
        return false;
    return VisitDeviceFromBusAndDevNumber(path, interface, [device](struct usb_device& found) { *device = found; });
}

bool FindDeviceInfoFromBusAndDevNumber(const char* path, USB_DEVICE_INFO* info, int* interface)
{
    if (!info || !interface)
        return false;
    return VisitDeviceFromBusAndDevNumber(path, interface, [info](struct usb_device& found) {
        *info = MakeUsbDeviceInfo(found.bus ? found.bus->dirname : "", found);
    });
}

USB_DEVICE_INFO MakeUsbDeviceInfo(const char* dirname, const struct usb_device& device)
{
    USB_DEVICE_INFO info{};
    CopyUsbText(info.filename, device.filename);
    CopyUsbText(info.dirname, dirname);
    info.descriptor = device.descriptor;
    if (device.config) {
        info.config = *device.config;
        // Only the fixed part: the library's interface list may be freed by a later rescan.
        info.config.interface = nullptr;
        info.config.extra = nullptr;
        info.config.extralen = 0;
    }
    return info;
}
