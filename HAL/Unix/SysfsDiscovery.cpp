#include "SysfsDiscovery.h"

#include <sysfs/libsysfs.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "CSysfsTree.h"
#include "HalLogProducer.h"

namespace {

const wchar_t kSysfsLog[] = L"HAL/Unix/SysfsDiscovery";

constexpr long kCameraVendorId = 0x0B8C;
constexpr long kCameraProductId = 0xB000;

std::mutex virtualSleepLock;
std::vector<CAtlString> virtualSleepBoardList;  // guarded by virtualSleepLock

// The caller holds virtualSleepLock.
bool ContainsPath(const CAtlString& path)
{
    for (const CAtlString& entry : virtualSleepBoardList) {
        if (entry == path)
            return true;
    }
    return false;
}

bool HasBusAndDevice(sysfs_device* usbDevice, long bus, long device)
{
    long busnum = 0;
    long devnum = 0;
    return CSysfsTree::NumberAttribute(usbDevice, "busnum", 10, busnum) &&
           CSysfsTree::NumberAttribute(usbDevice, "devnum", 10, devnum) && busnum == bus && devnum == device;
}

bool HasBusAndDeviceAttributes(sysfs_device* usbDevice)
{
    std::string ignored;
    return CSysfsTree::Attribute(usbDevice, "busnum", ignored) && CSysfsTree::Attribute(usbDevice, "devnum", ignored);
}

// "idVendor_idProduct_serial" of a USB device; false when an attribute is missing.
bool CameraPath(sysfs_device* usbDevice, CAtlString& out)
{
    std::string vendor;
    std::string product;
    std::string serial;
    if (!CSysfsTree::Attribute(usbDevice, "idVendor", vendor) || !CSysfsTree::Attribute(usbDevice, "idProduct", product) ||
        !CSysfsTree::Attribute(usbDevice, "serial", serial))
        return false;
    out = (vendor + "_" + product + "_" + serial).c_str();
    return true;
}

bool IsMakerCamera(sysfs_device* usbDevice)
{
    long vendor = 0;
    long product = 0;
    return CSysfsTree::NumberAttribute(usbDevice, "idVendor", 16, vendor) &&
           CSysfsTree::NumberAttribute(usbDevice, "idProduct", 16, product) && vendor == kCameraVendorId &&
           product == kCameraProductId;
}

}  // namespace

bool FindCorvexDevicePathFromBusAndDevNumber_sysfs(const char* bus, const char* device, CAtlString& out)
{
    if (!bus || !device)
        return false;
    const long busValue = std::atol(bus);
    const long deviceValue = std::atol(device);
    bool found = false;
    CSysfsTree().ForEachClassDevice("video4linux", [&](sysfs_device*, sysfs_device* usbDevice) {
        found = HasBusAndDevice(usbDevice, busValue, deviceValue) && CameraPath(usbDevice, out);
        return !found;
    });
    return found;
}

bool FindCorvexSiblingDevicePathFromBusAndDevNumber_sysfs(const char* bus, const char* device, CAtlString& out)
{
    if (!bus || !device)
        return false;
    const long busValue = std::atol(bus);
    const long deviceValue = std::atol(device);
    CSysfsTree tree;

    std::string cameraName;
    std::string hubName;
    bool cameraFound = false;
    tree.ForEachClassDevice("video4linux", [&](sysfs_device*, sysfs_device* usbDevice) {
        if (!HasBusAndDevice(usbDevice, busValue, deviceValue))
            return true;
        cameraFound = true;
        cameraName = CSysfsTree::Name(usbDevice);
        hubName = CSysfsTree::Name(tree.Parent(usbDevice));
        return false;
    });
    if (!cameraFound)
        return false;

    bool found = false;
    tree.ForEachClassDevice("video4linux", [&](sysfs_device*, sysfs_device* usbDevice) {
        if (CSysfsTree::Name(usbDevice) == cameraName)
            return true;
        sysfs_device* hub = tree.Parent(usbDevice);
        if (!hub || CSysfsTree::Name(hub) != hubName || !IsMakerCamera(usbDevice))
            return true;
        found = CameraPath(usbDevice, out);
        return !found;
    });
    return found;
}

void AddVirtualSleepToBoardWithParentVIDPID(const CAtlString& path, unsigned vendorId, unsigned productId)
{
    halLogProducer_G.SendLog(kSysfsLog, __LINE__, kHalTraceLevel, L"-- AddVirtualSleepBoard device = %s", path.GetString());
    CAtlString upper = path;
    upper.MakeUpper();
    const int colon = upper.Find(L':');
    if (colon < 0)
        return;
    const CAtlString rest = upper.Mid(colon + 1);
    const long busValue = std::atol(CAtlStringA(upper.Left(colon)).GetString());
    const long deviceValue = std::atol(CAtlStringA(rest.Left(rest.GetLength() - 2)).GetString());

    CSysfsTree tree;
    tree.ForEachClassDevice("usb", [&](sysfs_device*, sysfs_device* usbDevice) {
        halLogProducer_G.SendLog(kSysfsLog, __LINE__, kHalTraceLevel, L"-- Open usb class device list");
        if (!HasBusAndDeviceAttributes(usbDevice))
            return true;
        long busnum = 0;
        long devnum = 0;
        CSysfsTree::NumberAttribute(usbDevice, "busnum", 10, busnum);
        CSysfsTree::NumberAttribute(usbDevice, "devnum", 10, devnum);
        halLogProducer_G.SendLog(kSysfsLog, __LINE__, kHalTraceLevel,
                                 L"-- busnum->value %d, devnum->value %d, dirname %d, filename %d",
                                 static_cast<int>(busnum), static_cast<int>(devnum), static_cast<int>(busValue),
                                 static_cast<int>(deviceValue));
        if (busnum != busValue || devnum != deviceValue)
            return true;
        halLogProducer_G.SendLog(kSysfsLog, __LINE__, kHalTraceLevel, L"-- Found board device");
        if (FindParentDevicesWithVIDPID(usbDevice, vendorId, productId)) {
            std::lock_guard<std::mutex> lock(virtualSleepLock);
            if (!ContainsPath(path))
                virtualSleepBoardList.push_back(path);
        }
        return false;
    });
}

bool FindParentDevicesWithVIDPID(sysfs_device* device, unsigned vendorId, unsigned productId)
{
    halLogProducer_G.SendLog(kSysfsLog, __LINE__, kHalTraceLevel, L"-- Entering FindParentDevicesWithVIDPID");
    CSysfsTree tree;
    bool found = false;
    sysfs_device* visited = device;
    for (sysfs_device* parent = tree.Parent(device); parent && parent != visited && !found;
         visited = parent, parent = tree.Parent(parent)) {
        long vendor = 0;
        long product = 0;
        if (!CSysfsTree::NumberAttribute(parent, "idVendor", 16, vendor) ||
            !CSysfsTree::NumberAttribute(parent, "idProduct", 16, product))
            continue;
        halLogProducer_G.SendLog(kSysfsLog, __LINE__, kHalTraceLevel, L"-- Found Parent device: idVendor=%x, idProduct=%x",
                                 static_cast<unsigned>(vendor), static_cast<unsigned>(product));
        if (static_cast<unsigned long>(vendor) == vendorId && static_cast<unsigned long>(product) == productId) {
            halLogProducer_G.SendLog(kSysfsLog, __LINE__, kHalTraceLevel, L"-- Found Parent hub");
            found = true;
        }
    }
    halLogProducer_G.SendLog(kSysfsLog, __LINE__, kHalTraceLevel, L"-- Exiting FindParentDevicesWithVIDPID");
    return found;
}

bool DoParentsContainThisVIDPID(const CAtlString& path, unsigned /*vendorId*/, unsigned /*productId*/)
{
    std::lock_guard<std::mutex> lock(virtualSleepLock);
    return ContainsPath(path);
}
