#include <sysfs/libsysfs.h>

#include <cstdio>

#include "CCorvexCamera.h"
#include "CSysfsTree.h"
#include "CUtility.h"
#include "ICorvexEngine.h"

namespace {

const char kVideoClass[] = "video4linux";

// "idVendor_idProduct_serial" of the USB device; false when an attribute is missing.
bool ParentDevicePath(sysfs_device* usbDevice, CAtlStringA& path)
{
    std::string vendor, product, serial;
    if (!CSysfsTree::Attribute(usbDevice, "idVendor", vendor) || !CSysfsTree::Attribute(usbDevice, "idProduct", product) ||
        !CSysfsTree::Attribute(usbDevice, "serial", serial))
        return false;
    path = (vendor + "_" + product + "_" + serial).c_str();
    return true;
}

class CSystemCorvexEngine : public ICorvexEngine {
public:
    HRESULT EnumerateCameras(std::vector<std::shared_ptr<ICorvexCamera>>& cameras) override
    {
        const CSysfsTree tree;
        const int entries = tree.CountClassDevices(kVideoClass);
        if (entries < 0)
            return E_FAIL;
        if (entries == 0) {
            std::printf("No device found with video4linux capability\n");
            std::fflush(stdout);
            return E_FAIL;
        }
        tree.ForEachClassDevice(kVideoClass, CSysfsTree::NamedClassDeviceVisit([&](const std::string& name,
                                                                                   sysfs_device*,
                                                                                   sysfs_device* usbDevice) {
            CAtlStringA parentPath;
            if (!ParentDevicePath(usbDevice, parentPath) || !CUtility::IsUSBDeviceACorvex(parentPath))
                return true;
            sysfs_device* hub = tree.Parent(usbDevice);
            if (!hub)
                return true;
            CAtlStringA devicePath(("/dev/" + name).c_str());
            devicePath.Trim();
            cameras.push_back(std::make_shared<CCorvexCamera>(devicePath, parentPath, hub->path));
            return true;
        }));
        return cameras.empty() ? E_FAIL : S_OK;
    }

    // The board loads both cameras' parameters and takes its id from them.
    std::unique_ptr<CCorvexBoard> MakeBoard(const CAtlString&,
                                            const std::vector<std::shared_ptr<ICorvexCamera>>& cameras) override
    {
        std::unique_ptr<CCorvexBoard> board(new CCorvexBoard());
        if (FAILED(board->Initialize(cameras)))
            return nullptr;
        return board;
    }
};

}  // namespace

ICorvexEngine& SystemCorvexEngine()
{
    static CSystemCorvexEngine engine;
    return engine;
}
