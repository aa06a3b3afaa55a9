// The scan of numbered device files and the mapping from a USB bus and device number to its
// hiddev or ttyUSB file, on built /dev and /sys trees.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DeviceFileDiscovery.h"
#include "DeviceTestSupport.h"
#include "FakeHiddevBackend.h"
#include "TestClocks.h"

using devtest::CDeviceTree;
using devtest::CFakeHiddevBackend;

namespace {

std::vector<std::string> visited;
bool goOn = true;

bool RecordPath(ConnectionCallback, const char* path, CDeviceList* table)
{
    EXPECT_EQ(table, nullptr);
    visited.push_back(path);
    return goOn;
}

class DeviceFileScanTest : public testing::Test {
protected:
    void SetUp() override
    {
        visited.clear();
        goOn = true;
        for (const char* name : {"ttyS0", "ttyS12", "ttyS012", "ttyS3x", "ttyS", "xttyS1", "ttyUSB0", "hiddev0"})
            tree.AddFile(std::string("/dev/") + name);
    }

    CDeviceTree tree;
};

TEST_F(DeviceFileScanTest, OnlyNamesThatAreThePatternPrintedWithANumberAreReported)
{
    EXPECT_EQ(EnumerateSerialPorts(nullptr, &RecordPath), 0);
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS12"}));
}

TEST_F(DeviceFileScanTest, TheScanEndsAtTheFirstFalseResult)
{
    goOn = false;
    EXPECT_EQ(EnumerateDirectory(nullptr, &RecordPath, "/dev/", "ttyS%d", nullptr), 0);
    EXPECT_EQ(visited.size(), 1u);
}

TEST_F(DeviceFileScanTest, AFolderThatCannotBeOpenedReportsNothing)
{
    EXPECT_EQ(EnumerateDirectory(nullptr, &RecordPath, "/dev/missing/", "ttyS%d", nullptr), -1);
    EXPECT_TRUE(visited.empty());
}

class DeviceMappingTest : public testing::Test {
protected:
    // A USB-serial converter on bus 10, device 12, with its sysfs entries in the layout of
    // current kernels (the class entry a link into the devices tree) or of older ones.
    void AddConverter(bool classEntryIsLink)
    {
        const std::string usbDevice = "/sys/devices/pci0000:00/0000:00:14.0/usb10/10-1";
        const std::string serialInterface = usbDevice + "/10-1:1.0/ttyUSB0";
        tree.AddFile(usbDevice + "/devnum", "12\n");
        tree.AddFile(usbDevice + "/busnum", "10\n");
        tree.AddFile(serialInterface + "/tty/ttyUSB0/dev", "188:0\n");
        if (classEntryIsLink) {
            tree.AddLink("/sys/class/tty/ttyUSB0", "../../devices/pci0000:00/0000:00:14.0/usb10/10-1/10-1:1.0/ttyUSB0/tty/ttyUSB0");
            tree.AddLink(serialInterface + "/tty/ttyUSB0/device", "../../../ttyUSB0");
        } else {
            tree.AddLink("/sys/class/tty/ttyUSB0/device", "../../../devices/pci0000:00/0000:00:14.0/usb10/10-1/10-1:1.0/ttyUSB0");
        }
        tree.AddFile("/dev/ttyUSB0");
    }

    CDeviceTree tree;
    CManualClock clock;
    CFakeHiddevBackend hiddev{clock};
    HiddevBackendSeam::CScopedOverride useHiddev{hiddev};
};

TEST_F(DeviceMappingTest, AHiddevFileAnswersWithItsBusAndDeviceNumber)
{
    tree.AddFile("/dev/hiddev0");
    tree.AddFile("/dev/usb/hiddev0");
    tree.AddFile("/dev/usb/hiddev1");
    hiddev.AddDevice("/dev/hiddev0", 3, 2, 0x0001, {});
    hiddev.AddDevice("/dev/usb/hiddev0", 1, 4, 0x0001, {});
    hiddev.AddDevice("/dev/usb/hiddev1", 1, 5, 0x0001, {});

    CAtlString path;
    ASSERT_TRUE(FindDevMappingFromBusAndDevNumber("001", "005", path));
    EXPECT_EQ(path, CAtlString(L"/dev/usb/hiddev1"));
    ASSERT_TRUE(FindDevMappingFromBusAndDevNumber("3", "2", path));
    EXPECT_EQ(path, CAtlString(L"/dev/hiddev0"));
    EXPECT_FALSE(FindDevMappingFromBusAndDevNumber("001", "009", path));

    hiddev_devinfo info{};
    EXPECT_TRUE(GetHIDProperties("/dev/usb/hiddev0", &info));
    EXPECT_EQ(info.devnum, 4u);
    EXPECT_FALSE(GetHIDProperties("/dev/usb/hiddev7", &info));
}

class TtyUsbMapping : public DeviceMappingTest, public testing::WithParamInterface<bool> {};

TEST_P(TtyUsbMapping, AConverterIsFoundThroughItsUsbDeviceInSysfs)
{
    AddConverter(GetParam());
    EXPECT_TRUE(IsTTYUSBBusAndDevMatch("/dev/ttyUSB0", "10", "12"));
    EXPECT_FALSE(IsTTYUSBBusAndDevMatch("/dev/ttyUSB0", "1", "12"));
    EXPECT_FALSE(IsTTYUSBBusAndDevMatch("/dev/ttyUSB0", "10", "2"));
    EXPECT_FALSE(IsTTYUSBBusAndDevMatch("/dev/ttyUSB1", "10", "12"));

    CAtlString path;
    ASSERT_TRUE(FindDevMappingFromBusAndDevNumber("10", "12", path));
    EXPECT_EQ(path, CAtlString(L"/dev/ttyUSB0"));
}

INSTANTIATE_TEST_SUITE_P(Discovery, TtyUsbMapping, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ClassEntryIsALink" : "ClassEntryIsAFolder";
                         });

}  // namespace
