// The lookup of a USB device by its path, over the fake libusb backend.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FakeUsbBackend.h"
#include "TestClocks.h"
#include "UsbDiscovery.h"

using devtest::CFakeUsbBackend;

namespace {

class UsbLookupTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* place : {"001/004", "001/005", "002/004"}) {
            CFakeUsbBackend::DeviceSpec spec;
            spec.bus = std::string(place, 3);
            spec.file = std::string(place + 4);
            spec.productId = static_cast<uint16_t>(std::stoi(spec.bus) * 100 + std::stoi(spec.file));
            usb.AddDevice(spec);
        }
    }

    CManualClock clock;
    CFakeUsbBackend usb{clock};
    UsbBackendSeam::CScopedOverride useUsb{usb};
};

TEST_F(UsbLookupTest, APathNamesTheBusDirectoryTheDeviceFileAndTheInterface)
{
    struct usb_device device {};
    int interface = -1;
    ASSERT_TRUE(FindDeviceFromBusAndDevNumber("001:005:1", &device, &interface));
    EXPECT_EQ(interface, 1);
    EXPECT_STREQ(device.filename, "005");
    EXPECT_STREQ(device.bus->dirname, "001");
    EXPECT_EQ(device.descriptor.idProduct, 105);

    ASSERT_TRUE(FindDeviceFromBusAndDevNumber("002:004:0", &device, &interface));
    EXPECT_EQ(interface, 0);
    EXPECT_EQ(device.descriptor.idProduct, 204);
}

TEST_F(UsbLookupTest, AnAbsentDeviceIsNotFoundButItsInterfaceIsStillRead)
{
    struct usb_device device {};
    int interface = -1;
    EXPECT_FALSE(FindDeviceFromBusAndDevNumber("003:004:1", &device, &interface));
    EXPECT_EQ(interface, 1);
    EXPECT_FALSE(FindDeviceFromBusAndDevNumber("001:04:0", &device, &interface));
    EXPECT_FALSE(FindDeviceFromBusAndDevNumber("", &device, &interface));
    EXPECT_FALSE(FindDeviceFromBusAndDevNumber(nullptr, &device, &interface));
    EXPECT_FALSE(FindDeviceFromBusAndDevNumber("001:004:0", nullptr, &interface));
    EXPECT_FALSE(FindDeviceFromBusAndDevNumber("001:004:0", &device, nullptr));
}

TEST_F(UsbLookupTest, EveryLookupSeesDevicesAttachedAndDetachedSinceTheLastOne)
{
    struct usb_device device {};
    int interface = 0;
    ASSERT_TRUE(FindDeviceFromBusAndDevNumber("001:004:0", &device, &interface));
    usb.RemoveDevice("001", "004");
    EXPECT_FALSE(FindDeviceFromBusAndDevNumber("001:004:0", &device, &interface));
    CFakeUsbBackend::DeviceSpec spec;
    spec.bus = "003";
    spec.file = "010";
    usb.AddDevice(spec);
    EXPECT_TRUE(FindDeviceFromBusAndDevNumber("003:010:0", &device, &interface));
}

TEST_F(UsbLookupTest, TheDeviceRecordHoldsItsNamesAndDescriptorsButNoSerialNumber)
{
    USB_DEVICE_INFO info;
    std::memset(&info, 0x7F, sizeof(info));
    int interface = -1;
    ASSERT_TRUE(FindDeviceInfoFromBusAndDevNumber("001:004:1", &info, &interface));
    EXPECT_EQ(interface, 1);
    EXPECT_STREQ(info.filename, "004");
    EXPECT_STREQ(info.dirname, "001");
    EXPECT_STREQ(info.serialNumber, "");
    EXPECT_EQ(info.descriptor.idVendor, 0x0B8C);
    EXPECT_EQ(info.descriptor.idProduct, 104);
    EXPECT_EQ(info.config.bNumInterfaces, 1);
    EXPECT_EQ(info.config.interface, nullptr);  // only the fixed part is kept

    EXPECT_FALSE(FindDeviceInfoFromBusAndDevNumber("009:004:0", &info, &interface));
}

}  // namespace
