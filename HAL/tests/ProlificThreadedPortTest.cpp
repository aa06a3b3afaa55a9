// The threaded USB-serial adapter port over the fake libusb backend: bytes to packets and back,
// requests run on the I/O thread, automatic baud detection, and an adapter that goes away.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CThreadedProlificPort.h"
#include "DeviceTestSupport.h"
#include "Eventually.h"
#include "FakeUsbBackend.h"
#include "TestClocks.h"
#include "UsbTestDevices.h"

using devtest::CFakeUsbBackend;
using devtest::LineCoding;
using devtest::NewPacket;
using devtest::WaitForPackets;

namespace {

constexpr int kProlificWaitMs = 10000;
typedef std::vector<unsigned char> Bytes;

class ProlificThreadedPortTest : public testing::Test {
protected:
    void SetUp() override
    {
        usb.AddDevice(devtest::ProlificAdapter());
        ASSERT_EQ(port.Open("002:003:0"), 0);
    }

    CScaledClock clock{20};
    CFakeUsbBackend usb{clock};
    CThreadedProlificPort port{usb, clock};
};

TEST_F(ProlificThreadedPortTest, BytesReadBecomeOnePacketAfterAZeroReportId)
{
    usb.QueueInput({0xD2, 0x00, 0x01});
    const auto packets = WaitForPackets(port, 1, kProlificWaitMs);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], (Bytes{0x00, 0xD2, 0x00, 0x01}));
}

TEST_F(ProlificThreadedPortTest, PacketsAreWrittenWithoutTheirReportIdAndFeaturePacketsNever)
{
    port.Write(NewPacket({7, 0xE1, 0x00}, true));
    port.Write(NewPacket({0, 0xE1, 0x00, 0x00, 0xE1}));
    // The feature packet was queued first, so it was handled before the first write came.
    ASSERT_TRUE(usb.WaitForCalls("BulkWrite", 1, kProlificWaitMs));
    const auto writes = usb.Calls("BulkWrite");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].data, (Bytes{0xE1, 0x00, 0x00, 0xE1}));
}

TEST_F(ProlificThreadedPortTest, PlugAndPlayRunsOnTheIOThreadAndRestoresTheCoding)
{
    usb.SetLineCoding(LineCoding(9600, 8, 0, 0));
    const std::string reply = "(ZB)";
    usb.QueueInput(Bytes(reply.begin(), reply.end()));
    EXPECT_EQ(std::string(port.PlugNPlayEnumerate()), reply);
    EXPECT_EQ(usb.LineCoding(), LineCoding(9600, 8, 0, 0));
}

TEST_F(ProlificThreadedPortTest, AutomaticBaudDetectionFindsAControllerAnsweringAt19200)
{
    // The controller answers the 19200-baud probe only while the adapter runs at 19200.
    usb.SetWriteResponder([this](const Bytes& written) {
        if (written == Bytes{0xE1, 0x00, 0x00, 0xE1} && usb.LineCoding() == LineCoding(19200, 8, 0, 0))
            usb.QueueInput({0xD2, 0x00});
    });
    EXPECT_TRUE(port.AutoDetectPortBaudRate(false));
    EXPECT_EQ(usb.LineCoding(), LineCoding(19200, 8, 0, 0));
}

TEST_F(ProlificThreadedPortTest, AnAdapterThatGoesAwayEndsTheThread)
{
    usb.Unplug();
    EXPECT_TRUE(zbtest::Eventually([&] { return !port.IsThreadRunning(); }, kProlificWaitMs));
    EXPECT_FALSE(port.IsOpen());
}

}  // namespace
