// The threaded raw USB port over the fake libusb backend: packets both ways, polling stopped and
// resumed by request, a device that goes away, and the list of live ports.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "CThreadedUSBPort.h"
#include "DeviceTestSupport.h"
#include "Eventually.h"
#include "FakeUsbBackend.h"
#include "TestClocks.h"
#include "UsbTestDevices.h"

using devtest::CFakeUsbBackend;
using devtest::NewPacket;
using devtest::WaitForPackets;

namespace {

constexpr int kUsbWaitMs = 10000;

typedef std::vector<unsigned char> Bytes;

class UsbThreadedPortTest : public testing::Test {
protected:
    void SetUp() override
    {
        usb.AddDevice(devtest::InterruptInBoard());
        ASSERT_EQ(port.Open("001:004:0"), 0);
    }

    CScaledClock clock{10};
    CFakeUsbBackend usb{clock};
    CThreadedUSBPort port{usb, clock};
};

TEST_F(UsbThreadedPortTest, InterruptTransfersBecomePacketsWithTheirReportId)
{
    usb.QueueInput({2, 0xC3, 0x00, 0x01});
    usb.QueueInput({2, 0xC3, 0x00, 0x02});
    const auto packets = WaitForPackets(port, 2, kUsbWaitMs);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0], (Bytes{2, 0xC3, 0x00, 0x01}));
    EXPECT_EQ(packets[1], (Bytes{2, 0xC3, 0x00, 0x02}));
}

TEST_F(UsbThreadedPortTest, PacketsAreWrittenWithTheirReportIdAndFeaturePacketsAsFeatureReports)
{
    const size_t controlsBefore = usb.Calls("Control").size();
    port.Write(NewPacket({2, 0xE1, 0x00}));
    port.Write(NewPacket({3, 0x07}, true));
    ASSERT_TRUE(usb.WaitForCalls("Control", controlsBefore + 2, kUsbWaitMs));
    const auto controls = usb.Calls("Control");
    const auto& output = controls[controls.size() - 2];
    const auto& feature = controls.back();
    EXPECT_EQ(output.value, 0x0202);
    EXPECT_EQ(output.data, (Bytes{2, 0xE1, 0x00}));
    EXPECT_EQ(feature.value, 0x0303);
    EXPECT_EQ(feature.data, (Bytes{3, 0x07}));
}

TEST_F(UsbThreadedPortTest, NothingIsWrittenWhilePollingIsStoppedThenAllWaitingPacketsGoInOneStep)
{
    port.RequestPollStop();
    ASSERT_TRUE(zbtest::Eventually([&] { return port.IsPollingStopped(); }, kUsbWaitMs));
    const size_t controlsBefore = usb.Calls("Control").size();
    for (unsigned char i = 0; i < 3; ++i)
        port.Write(NewPacket({2, i}));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(usb.Calls("Control").size(), controlsBefore);

    port.RequestPollStart();
    ASSERT_TRUE(usb.WaitForCalls("Control", controlsBefore + 3, kUsbWaitMs));
    EXPECT_FALSE(port.IsPollingStopped());
    // The three writes follow each other with no read between them.
    const auto calls = usb.Calls();
    auto first = std::find_if(calls.begin(), calls.end(), [](const CFakeUsbBackend::Call& call) {
        return call.name == "Control" && call.value == 0x0202;
    });
    ASSERT_NE(first, calls.end());
    ASSERT_GE(calls.end() - first, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first[i].name, "Control");
        EXPECT_EQ(first[i].data, (Bytes{2, static_cast<unsigned char>(i)}));
    }
}

TEST_F(UsbThreadedPortTest, ADeviceThatGoesAwayEndsTheThread)
{
    usb.Unplug();
    ASSERT_TRUE(zbtest::Eventually([&] { return !port.IsThreadRunning(); }, kUsbWaitMs));
    EXPECT_FALSE(port.IsOpen());
    const size_t reads = usb.Calls("InterruptRead").size();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(usb.Calls("InterruptRead").size(), reads);
}

TEST(UsbThreadedPortList, HoldsEveryLivePortFromConstructionToDestruction)
{
    CScaledClock clock{10};
    CFakeUsbBackend usb{clock};
    auto listed = [](CThreadedUSBPort* port) {
        std::lock_guard<std::mutex> lock(g_usbPortsLock);
        return std::count(g_vUsbPorts.begin(), g_vUsbPorts.end(), port);
    };
    auto first = std::make_unique<CThreadedUSBPort>(usb, clock);
    auto second = std::make_unique<CThreadedUSBPort>(usb, clock);
    CThreadedUSBPort* firstAddress = first.get();
    EXPECT_EQ(listed(firstAddress), 1);
    EXPECT_EQ(listed(second.get()), 1);
    first.reset();
    EXPECT_EQ(listed(firstAddress), 0);
    EXPECT_EQ(listed(second.get()), 1);
}

}  // namespace
