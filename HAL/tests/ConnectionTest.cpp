#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "CDeviceRoots.h"
#include "CFakeCorvexEngine.h"
#include "CZBConnection.h"
#include "HalLogProducer.h"
#include "PacketTestSupport.h"
#include "Protocol2Frame.h"
#include "PtyPair.h"
#include "SocketPairL2CAP.h"
#include "TestClocks.h"
#include "TestSandbox.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Exposes the ports the connection holds.
class InspectableConnection : public CZBConnection {
public:
    using CZBConnection::CZBConnection;
    CThreadedHIDPort& HIDPort() { return m_hidPort; }
    CThreadedUSBPort& USBPort() { return m_usbPort; }
};

tagZBCONNECTIONINFO Record(int portType, const char* path = "", const wchar_t* friendlyName = L"")
{
    tagZBCONNECTIONINFO info;
    info.m_nPortType = portType;
    info.m_strDevicePath = CAtlString(path);
    info.m_strFriendlyPortName = friendlyName;
    return info;
}

// Device I/O that refuses to open any file, as for a user without access rights.
class DeniedDeviceIO : public IDeviceIO {
public:
    int Open(const char*, int) override
    {
        errno = EACCES;
        return -1;
    }
    int Close(int fd) override { return SystemDeviceIO().Close(fd); }
    ssize_t Read(int fd, void* buffer, size_t length) override { return SystemDeviceIO().Read(fd, buffer, length); }
    ssize_t Write(int fd, const void* data, size_t length) override { return SystemDeviceIO().Write(fd, data, length); }
    int Ioctl(int fd, unsigned long request, void* argument) override
    {
        return SystemDeviceIO().Ioctl(fd, request, argument);
    }
    int GetAttributes(int fd, termios* attributes) override { return SystemDeviceIO().GetAttributes(fd, attributes); }
    int SetAttributes(int fd, int when, const termios* attributes) override
    {
        return SystemDeviceIO().SetAttributes(fd, when, attributes);
    }
    int Flow(int fd, int action) override { return SystemDeviceIO().Flow(fd, action); }
    int FlushQueues(int fd, int queues) override { return SystemDeviceIO().FlushQueues(fd, queues); }
};

class ConnectionTest : public ::testing::Test {
protected:
    CScaledClock clock{100};
    DeviceClockSeam::CScopedOverride useClock{clock};
};

TEST_F(ConnectionTest, PortTypesWithoutAPortAnswerAsClosed)
{
    for (int portType : {7, 9, 100}) {
        tagZBCONNECTIONINFO info = Record(portType, "/dev/ttyS0");
        std::unique_ptr<IZBConnection> connection(CreateIZBConnection(&info));
        ASSERT_NE(nullptr, connection);
        EXPECT_EQ(1, connection->Open()) << portType;
        EXPECT_FALSE(connection->IsOpen());
        EXPECT_EQ(nullptr, connection->Read());
        EXPECT_EQ(nullptr, connection->GetReadEvent());
        EXPECT_FALSE(connection->Flush());
        EXPECT_TRUE(connection->PlugNPlayEnumerate().IsEmpty());
        EXPECT_EQ(0, connection->SetPortBaudRate(9600, 8, 0, 0));
        EXPECT_FALSE(connection->AutoDetectPortBaudRate(true));
        connection->Write(MakePacket({1, 2, 3}, true));  // discarded, not leaked
        connection->Close();
    }
}

TEST_F(ConnectionTest, FactoriesMakeConnectionsFromRecords)
{
    EXPECT_EQ(nullptr, CreateIZBConnection(nullptr));
    std::unique_ptr<IZBConnection> connection(CreateIZBConnection());
    ASSERT_NE(nullptr, connection);
    EXPECT_EQ(0, connection->GetPortType());
    EXPECT_EQ(ZB_FAMILY_LEGACY, connection->GetProductFamily());
    EXPECT_TRUE(connection->GetDevicePath().IsEmpty());
    EXPECT_EQ(-1, connection->GetBoardNumber());
    EXPECT_TRUE(connection->IsUVCFilterInstalled());
    EXPECT_FALSE(connection->IsUVCFilterNeeded());
    EXPECT_FALSE(connection->IsUVCFilterReinstallNeeded());
}

TEST_F(ConnectionTest, OpenReportsMissingNodesAndDeniedAccess)
{
    DeniedDeviceIO denied;
    CFakeCorvexEngine noCameras;
    CThreadedVirtualCorvexPort::m_staticCorvexManager.SetEngine(&noCameras);
    SocketPairL2CAP l2cap;
    l2cap.Refuse(CBTPort::kControlPsm);
    BluetoothL2CAPSeam::CScopedOverride useL2cap(l2cap);
    CDeviceRoots emptyTree(zbtest::SandboxPath("empty"));
    DeviceRootsSeam::CScopedOverride useRoots(emptyTree);
    struct Case {
        int portType;
        const char* path;
        bool denyAccess;
        int expected;
    };
    const Case cases[] = {
        {ZB_PORT_SERIAL, "/dev/no-such-ttyS99", false, 2},
        {ZB_PORT_DEFAULT, "/dev/no-such-ttyS99", false, 2},
        {ZB_PORT_HID, "/dev/usb/no-such-hiddev9", false, 2},
        {ZB_PORT_SERIAL, "/dev/ttyS0", true, 3},
        {ZB_PORT_HID, "/dev/usb/hiddev0", true, 3},
        {ZB_PORT_BLUETOOTH, "00:11:22:33:44:55", false, 1},
        {ZB_PORT_CAMERA, "/sys/devices/no-board", false, 1},
        {ZB_PORT_TOUCH_FRAME, "", false, 2},
    };
    for (const Case& c : cases) {
        std::unique_ptr<DeviceIOSeam::CScopedOverride> useDenied;
        if (c.denyAccess)
            useDenied = std::make_unique<DeviceIOSeam::CScopedOverride>(denied);
        tagZBCONNECTIONINFO info = Record(c.portType, c.path);
        std::unique_ptr<IZBConnection> connection(CreateIZBConnection(&info));
        EXPECT_EQ(c.expected, connection->Open()) << "port type " << c.portType << " " << c.path;
        EXPECT_FALSE(connection->IsOpen());
    }
    CThreadedVirtualCorvexPort::m_staticCorvexManager.SetEngine(nullptr);
}

class SerialConnectionTest : public ConnectionTest, public ::testing::WithParamInterface<int> {};

// Port type 0 is the serial port as much as port type 1.
TEST_P(SerialConnectionTest, CarriesBytesBothWaysAndOffersTheLineSettings)
{
    zbtest::PtyPair pty;
    tagZBCONNECTIONINFO info = Record(GetParam(), pty.DevicePath().c_str());
    std::unique_ptr<IZBConnection> connection(CreateIZBConnection(&info));
    EXPECT_TRUE(connection->PlugNPlayEnumerate().IsEmpty());  // closed: the empty identification
    ASSERT_EQ(0, connection->Open());
    EXPECT_TRUE(connection->IsOpen());

    int rate = 0;
    unsigned char byteSize = 0, parity = 9, stopBits = 9;
    EXPECT_EQ(1, connection->GetPortBaudRate(&rate, &byteSize, &parity, &stopBits));
    EXPECT_EQ(9600, rate);
    EXPECT_EQ(8, byteSize);
    EXPECT_EQ(1, connection->SetPortBaudRate(19200, 8, 0, 0));
    EXPECT_EQ(1, connection->GetPortBaudRate(&rate, nullptr, nullptr, nullptr));
    EXPECT_EQ(19200, rate);

    connection->Write(MakePacket({0x00, 0xE1, 0x02}, true));
    EXPECT_EQ((std::vector<uint8_t>{0xE1, 0x02}), pty.Receive(2, 2000));
    ASSERT_TRUE(pty.Send({0xD2, 0x01, 0x09}));
    std::unique_ptr<CZBIOPacket> packet = NextPacket(*connection);
    ASSERT_NE(nullptr, packet);
    EXPECT_EQ(0, packet->GetReportID());
    EXPECT_TRUE(connection->Flush());

    connection->Close();
    EXPECT_FALSE(connection->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(PortTypes, SerialConnectionTest, ::testing::Values(0, 1));

// A connection made with a clock of its own runs its serial port on that clock; the clock that
// is current while it is made is not the port's.
TEST(ConnectionClock, AConnectionGivenAClockRunsItsPortOnIt)
{
    CManualClock current, own;
    DeviceClockSeam::CScopedOverride useCurrent(current);
    zbtest::PtyPair pty;
    CZBConnection connection(Record(ZB_PORT_SERIAL, pty.DevicePath().c_str()), own);
    ASSERT_EQ(0, connection.Open());
    EXPECT_TRUE(connection.PlugNPlayEnumerate().IsEmpty());  // nothing answers on the line
    EXPECT_GE(own.Sleeps(), 5) << "the identification's pauses";
    EXPECT_EQ(0, current.Sleeps());
}

TEST_F(ConnectionTest, BluetoothAndCameraConnectionsOpenTheirPorts)
{
    SocketPairL2CAP l2cap;
    BluetoothL2CAPSeam::CScopedOverride useL2cap(l2cap);
    tagZBCONNECTIONINFO slate = Record(ZB_PORT_BLUETOOTH, "00:11:22:33:44:55");
    std::unique_ptr<IZBConnection> slateConnection(CreateIZBConnection(&slate));
    ASSERT_EQ(0, slateConnection->Open());
    EXPECT_TRUE(slateConnection->IsOpen());
    EXPECT_EQ(CAtlString(L"DOES NOT APPLY"), slateConnection->PlugNPlayEnumerate());
    const unsigned char report[] = {0xA1, 0x03, 0x10};
    ASSERT_EQ(3, ::send(l2cap.SlateEnd(CBTPort::kInterruptPsm), report, sizeof report, 0));
    std::unique_ptr<CZBIOPacket> packet = NextPacket(*slateConnection);
    ASSERT_NE(nullptr, packet);
    EXPECT_EQ(2, packet->GetDataSizeWithReportID());

    CFakeCorvexEngine engine;
    const float lens[7] = {1, 2, 3, 4, 5, 6, 7};
    engine.AddCamera("/sys/devices/board")->parameters.SetLensParameters(lens);
    engine.AddCamera("/sys/devices/board")->parameters.SetLensParameters(lens);
    CThreadedVirtualCorvexPort::m_staticCorvexManager.SetEngine(&engine);
    {
        tagZBCONNECTIONINFO board = Record(ZB_PORT_CAMERA, "/sys/devices/board");
        std::unique_ptr<IZBConnection> cameraConnection(CreateIZBConnection(&board));
        ASSERT_EQ(0, cameraConnection->Open());
        EXPECT_TRUE(cameraConnection->IsOpen());
        const unsigned char query[] = {0xF0, 0x01, 0xF1};
        cameraConnection->Write(MakePacket(Bytes(query, query + 3), false));
        packet = NextPacket(*cameraConnection);
        ASSERT_NE(nullptr, packet);
        EXPECT_EQ(0x01, packet->GetDataWithoutReportID()[1]);
        cameraConnection->Close();
        EXPECT_FALSE(cameraConnection->IsOpen());
    }
    CThreadedVirtualCorvexPort::m_staticCorvexManager.SetEngine(nullptr);
}

TEST_F(ConnectionTest, OnlySerialPortsIdentifyThemselves)
{
    for (int portType : {3, 4, 5, 6, 8}) {
        tagZBCONNECTIONINFO info = Record(portType);
        std::unique_ptr<IZBConnection> connection(CreateIZBConnection(&info));
        EXPECT_EQ(CAtlString(L"DOES NOT APPLY"), connection->PlugNPlayEnumerate()) << portType;
        EXPECT_EQ(0, connection->CycleNextPortBaudRate(nullptr, nullptr, nullptr, nullptr)) << portType;
    }
}

TEST_F(ConnectionTest, BoardNumberNamesTheHidAndUsbPorts)
{
    tagZBCONNECTIONINFO hid = Record(ZB_PORT_HID);
    InspectableConnection unnamed(hid);
    unnamed.SetBoardNumber(2);
    EXPECT_EQ(2, unnamed.GetBoardNumber());
    EXPECT_EQ(CAtlString(L"unknown (2)"), unnamed.HIDPort().HIDPort().GetFriendlyPortName());

    tagZBCONNECTIONINFO usb = Record(ZB_PORT_USB, "", L"ZENTA Board");
    InspectableConnection named(usb);
    named.SetBoardNumber(5);
    EXPECT_EQ(CAtlString(L"ZENTA Board (5)"), named.USBPort().USBPort().GetFriendlyPortName());

    tagZBCONNECTIONINFO serial = Record(ZB_PORT_SERIAL, "", L"COM1");
    InspectableConnection other(serial);
    other.SetBoardNumber(3);
    EXPECT_EQ(3, other.GetBoardNumber());
    EXPECT_TRUE(other.HIDPort().HIDPort().GetFriendlyPortName().IsEmpty());
}

class ConnectionLogRecorder : public ILogConsumer {
public:
    void OnReceiveLog(const wchar_t*, unsigned long, unsigned char level, const wchar_t* text) override
    {
        lines.push_back(text);
        levels.push_back(level);
    }
    std::vector<std::wstring> lines;
    std::vector<int> levels;
};

TEST_F(ConnectionTest, ReportLengthsComeFromTheRawUsbPortAndAreLogged)
{
    ConnectionLogRecorder consumer;
    halLogProducer_G.SetLogConsumer(&consumer);
    tagZBCONNECTIONINFO serial = Record(ZB_PORT_SERIAL);
    std::unique_ptr<IZBConnection> serialConnection(CreateIZBConnection(&serial));
    EXPECT_EQ(0, serialConnection->GetUSBHIDInputReportByteLength());
    EXPECT_EQ(0, serialConnection->GetUSBHIDOutputReportByteLength());
    EXPECT_TRUE(consumer.lines.empty());

    tagZBCONNECTIONINFO usb = Record(ZB_PORT_USB);
    std::unique_ptr<IZBConnection> usbConnection(CreateIZBConnection(&usb));
    EXPECT_EQ(0, usbConnection->GetUSBHIDInputReportByteLength());
    EXPECT_EQ(0, usbConnection->GetUSBHIDOutputReportByteLength());
    halLogProducer_G.SetLogConsumer(nullptr);
    EXPECT_EQ((std::vector<std::wstring>{L"Return 0 from GetUSBHIDInputReportByteLengt.",
                                         L"Return 0 from GetUSBHIDOutputReportByteLength."}),
              consumer.lines);
    EXPECT_EQ((std::vector<int>{1, 1}), consumer.levels);
}

}  // namespace
