// The sysfs walks on a built tree: camera paths, sibling cameras and the virtual-sleep record.

#include <gtest/gtest.h>

#include <string>

#include "DeviceTestSupport.h"
#include "SysfsDiscovery.h"

using devtest::CDeviceTree;
using devtest::CLogRecorder;

namespace {

const std::string kHub = "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1";

class SysfsDiscoveryTest : public testing::Test {
protected:
    // A USB device below `parent` with its attributes; returns its folder.
    std::string AddUsbDevice(const std::string& parent, const std::string& name, int devnum, const char* vendor,
                             const char* product, const char* serial)
    {
        const std::string folder = parent + "/" + name;
        tree.AddFile(folder + "/busnum", "1\n");
        tree.AddFile(folder + "/devnum", std::to_string(devnum) + "\n");
        tree.AddFile(folder + "/idVendor", std::string(vendor) + "\n");
        tree.AddFile(folder + "/idProduct", std::string(product) + "\n");
        if (serial)
            tree.AddFile(folder + "/serial", std::string(serial) + "\n");
        return folder;
    }

    // A class device of `className` on the first interface of the USB device.
    void AddClassDevice(const std::string& usbDevice, const std::string& className, const std::string& node)
    {
        const std::string name = usbDevice.substr(usbDevice.rfind('/') + 1);
        const std::string interface = usbDevice + "/" + name + ":1.0";
        const std::string classFolder = interface + "/" + className + "/" + node;
        tree.AddFolder(classFolder);
        tree.AddLink(classFolder + "/device", "../../../" + name + ":1.0");
        tree.AddLink("/sys/class/" + className + "/" + node, "../../" + classFolder.substr(5));
    }

    void AddHub()
    {
        AddUsbDevice(kHub.substr(0, kHub.rfind('/')), "1-1", 2, "0409", "005a", nullptr);
    }

    CDeviceTree tree;
};

TEST_F(SysfsDiscoveryTest, ACameraPathIsVendorProductAndTrimmedSerial)
{
    AddHub();
    AddClassDevice(AddUsbDevice(kHub, "1-1.1", 5, "0b8c", "b000", " 123 "), "video4linux", "video0");
    AddClassDevice(AddUsbDevice(kHub, "1-1.2", 6, "0b8c", "b000", "456"), "video4linux", "video1");

    CAtlString path;
    ASSERT_TRUE(FindCorvexDevicePathFromBusAndDevNumber_sysfs("1", "5", path));
    EXPECT_EQ(path, CAtlString(L"0b8c_b000_123"));
    ASSERT_TRUE(FindCorvexDevicePathFromBusAndDevNumber_sysfs("001", "006", path));
    EXPECT_EQ(path, CAtlString(L"0b8c_b000_456"));
    EXPECT_FALSE(FindCorvexDevicePathFromBusAndDevNumber_sysfs("1", "7", path));
    EXPECT_FALSE(FindCorvexDevicePathFromBusAndDevNumber_sysfs("2", "5", path));
}

TEST_F(SysfsDiscoveryTest, ACameraWithoutASerialHasNoPath)
{
    AddHub();
    AddClassDevice(AddUsbDevice(kHub, "1-1.1", 5, "0b8c", "b000", nullptr), "video4linux", "video0");
    CAtlString path;
    EXPECT_FALSE(FindCorvexDevicePathFromBusAndDevNumber_sysfs("1", "5", path));
}

TEST_F(SysfsDiscoveryTest, TheSiblingIsTheOtherMakerCameraBelowTheSameHub)
{
    AddHub();
    AddClassDevice(AddUsbDevice(kHub, "1-1.1", 5, "0b8c", "b000", "123"), "video4linux", "video0");
    // Another maker's camera below the hub, and a maker camera below another hub: no siblings.
    AddClassDevice(AddUsbDevice(kHub, "1-1.3", 8, "046d", "b000", "999"), "video4linux", "video2");
    const std::string otherHub = AddUsbDevice(kHub.substr(0, kHub.rfind('/')), "1-2", 3, "0409", "005a", nullptr);
    AddClassDevice(AddUsbDevice(otherHub, "1-2.1", 9, "0b8c", "b000", "777"), "video4linux", "video3");

    CAtlString path;
    EXPECT_FALSE(FindCorvexSiblingDevicePathFromBusAndDevNumber_sysfs("1", "5", path));

    AddClassDevice(AddUsbDevice(kHub, "1-1.2", 6, "0B8C", "B000", "456"), "video4linux", "video1");
    ASSERT_TRUE(FindCorvexSiblingDevicePathFromBusAndDevNumber_sysfs("1", "5", path));
    EXPECT_EQ(path, CAtlString(L"0B8C_B000_456"));
    ASSERT_TRUE(FindCorvexSiblingDevicePathFromBusAndDevNumber_sysfs("1", "6", path));
    EXPECT_EQ(path, CAtlString(L"0b8c_b000_123"));
    EXPECT_FALSE(FindCorvexSiblingDevicePathFromBusAndDevNumber_sysfs("1", "4", path));
}

TEST_F(SysfsDiscoveryTest, ABoardBelowTheSleepHubIsRecordedOnce)
{
    AddHub();  // 0409:005a
    AddClassDevice(AddUsbDevice(kHub, "1-1.3", 7, "0b8c", "0001", nullptr), "usb", "hiddev0");
    AddClassDevice(AddUsbDevice(kHub, "1-1.4", 8, "0b8c", "000b", nullptr), "usb", "hiddev1");
    CLogRecorder log;

    AddVirtualSleepToBoardWithParentVIDPID(L"001:007:0", 0x0409, 0x005A);
    AddVirtualSleepToBoardWithParentVIDPID(L"001:007:0", 0x0409, 0x005A);
    AddVirtualSleepToBoardWithParentVIDPID(L"001:008:0", 0x0531, 0x00C1);  // another hub
    AddVirtualSleepToBoardWithParentVIDPID(L"001:009:0", 0x0409, 0x005A);  // no such board
    AddVirtualSleepToBoardWithParentVIDPID(L"no colon", 0x0409, 0x005A);

    EXPECT_TRUE(DoParentsContainThisVIDPID(L"001:007:0", 0, 0));
    EXPECT_FALSE(DoParentsContainThisVIDPID(L"001:008:0", 0x0531, 0x00C1));
    EXPECT_FALSE(DoParentsContainThisVIDPID(L"001:009:0", 0x0409, 0x005A));
    EXPECT_TRUE(log.Contains(L"-- AddVirtualSleepBoard device = 001:007:0"));
    EXPECT_TRUE(log.Contains(L"-- Found board device"));
    EXPECT_TRUE(log.Contains(L"-- Found Parent device: idVendor=409, idProduct=5a"));
    EXPECT_TRUE(log.Contains(L"-- Found Parent hub"));
    EXPECT_TRUE(log.Contains(L"-- Exiting FindParentDevicesWithVIDPID"));
}

TEST_F(SysfsDiscoveryTest, AMissingClassFindsNothing)
{
    CAtlString path;
    EXPECT_FALSE(FindCorvexDevicePathFromBusAndDevNumber_sysfs("1", "5", path));
    EXPECT_FALSE(FindCorvexSiblingDevicePathFromBusAndDevNumber_sysfs("1", "5", path));
    AddVirtualSleepToBoardWithParentVIDPID(L"001:005:0", 0x0409, 0x005A);
    EXPECT_FALSE(DoParentsContainThisVIDPID(L"001:005:0", 0x0409, 0x005A));
}

}  // namespace
