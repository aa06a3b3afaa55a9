#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "CThreadBase.h"
#include "CThreadedBTPort.h"
#include "Eventually.h"
#include "PacketTestSupport.h"
#include "SocketPairL2CAP.h"
#include "TestClocks.h"

namespace {

using Bytes = std::vector<unsigned char>;

// One message from the slate's end of a channel, or empty after `timeoutMs`.
Bytes ReceiveOn(int fd, int timeoutMs)
{
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, timeoutMs) <= 0)
        return {};
    unsigned char buffer[256];
    const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
    return count > 0 ? Bytes(buffer, buffer + count) : Bytes();
}

class BluetoothPortTest : public ::testing::Test {
protected:
    SocketPairL2CAP l2cap;
    CScaledClock clock{1};
    CThreadedBTPort port{l2cap, SystemDeviceIO(), clock};
};

TEST_F(BluetoothPortTest, OpensControlThenInterruptChannelOfTheAddress)
{
    ASSERT_EQ(0, port.Open("00:11:22:AA:BB:CC"));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ((std::vector<unsigned short>{17, 19}), l2cap.Psms());
    bdaddr_t expected;
    str2ba("00:11:22:AA:BB:CC", &expected);
    const bdaddr_t destination = l2cap.Destination();
    EXPECT_EQ(0, bacmp(&expected, &destination));
    port.Close();
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(BluetoothPortTest, OpenFailsWithOneWhenAChannelCannotConnect)
{
    for (unsigned short refused : {CBTPort::kControlPsm, CBTPort::kInterruptPsm}) {
        SocketPairL2CAP local;
        local.Refuse(refused);
        CThreadedBTPort failing(local, SystemDeviceIO(), clock);
        EXPECT_EQ(1, failing.Open("00:11:22:AA:BB:CC")) << "PSM " << refused;
        EXPECT_FALSE(failing.IsOpen());
    }
    EXPECT_EQ(1, port.Open("not an address"));
    EXPECT_TRUE(l2cap.Psms().empty());
}

TEST_F(BluetoothPortTest, InterruptReportsLoseTheirHeaderAndKeepTheReportId)
{
    ASSERT_EQ(0, port.Open("00:11:22:AA:BB:CC"));
    const int interrupt = l2cap.SlateEnd(CBTPort::kInterruptPsm);
    // Transaction header A1, then a 10-byte report with id 3.
    const Bytes message = {0xA1, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(11, ::send(interrupt, message.data(), message.size(), 0));
    const Bytes headerOnly = {0xA1};
    ASSERT_EQ(1, ::send(interrupt, headerOnly.data(), 1, 0));  // makes no packet
    ASSERT_EQ(11, ::send(interrupt, message.data(), message.size(), 0));

    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CZBIOPacket> packet = NextPacket(port, 2000);
        ASSERT_NE(nullptr, packet) << i;
        EXPECT_EQ(Bytes(message.begin() + 1, message.end()),
                  BytesOf(*packet));
        EXPECT_EQ(0x03, packet->GetReportID());
        EXPECT_FALSE(packet->m_bFeatureReport);
    }
    EXPECT_EQ(nullptr, NextPacket(port, 100));
}

TEST_F(BluetoothPortTest, FeaturePacketsSendTheFixedRequestAndOthersNothing)
{
    ASSERT_EQ(0, port.Open("00:11:22:AA:BB:CC"));
    const int control = l2cap.SlateEnd(CBTPort::kControlPsm);
    const int interrupt = l2cap.SlateEnd(CBTPort::kInterruptPsm);

    port.Write(MakePacket({0x05, 0x01, 0x02}));
    port.Write(MakePacket({0x07, 0xFF, 0xFF, 0xFF, 0xFF}, true, true));
    port.Write(MakePacket({0x02}, true, true));

    EXPECT_EQ((Bytes{0x53, 0x03, 0x00}), ReceiveOn(control, 2000));
    EXPECT_EQ((Bytes{0x53, 0x03, 0x00}), ReceiveOn(control, 2000));
    EXPECT_TRUE(ReceiveOn(control, 200).empty());
    EXPECT_TRUE(ReceiveOn(interrupt, 10).empty());
    EXPECT_TRUE(port.Flush());
}

TEST_F(BluetoothPortTest, SlateHangingUpEndsTheThreadAndClosesThePort)
{
    ASSERT_EQ(0, port.Open("00:11:22:AA:BB:CC"));
    l2cap.HangUp();
    EXPECT_TRUE(zbtest::Eventually([&] { return !port.IsThreadRunning(); }, 10000));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(nullptr, port.Read());

    // The port opens again on fresh channels.
    ASSERT_EQ(0, port.Open("00:11:22:AA:BB:CC"));
    EXPECT_TRUE(port.IsOpen());
}

}  // namespace
