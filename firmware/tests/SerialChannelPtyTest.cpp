// The channel and its reader thread on a real serial connection of the device layer, with a
// simulated controller on the far side of a pty: replies come in on the reader thread and reach
// their receivers as queued calls in the GUI thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <memory>

#include "CDeviceDataHandle.h"
#include "CSerialProtocal2.h"
#include "CZBConnection.h"
#include "ChannelTestSupport.h"
#include "ControllerSimulator.h"
#include "QtEventually.h"
#include "TestSandbox.h"

namespace channel_pty {

using fwtest::Bytes;
using Lines = std::vector<std::string>;

constexpr int kReplyWaitMs = 10000;

zbtest::Protocol2Profile CameraController()
{
    zbtest::Protocol2Profile profile;
    profile.deviceType = 0x60;
    profile.baud = 19200;
    profile.attachedDevices = {{0x37, 2}};
    profile.deviceInfo[{0x60, 0x00, 0x03}] = {1, 4, 2, 7};
    // Eleven characters: more than one reply carries.
    profile.deviceInfo[{0x60, 0x00, 0x02}] = {'Z', 'B', '0', '1', '2', '3', '4', '5', '6', '7', '8'};
    return profile;
}

class ChannelOverPtyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(CameraController(),
                                                                      zbtest::TestSandbox::Current()->Root());
        m_simulator->PauseHeartbeat(true);
        tagZBCONNECTIONINFO info = fwtest::SerialRecord(m_simulator->LinkPath().c_str());
        m_connection.reset(CreateIZBConnection(&info));
        ASSERT_NE(nullptr, m_connection);
        ASSERT_EQ(0, m_connection->Open());
        m_connection->SetPortBaudRate(19200, 8, 0, 0);

        testing::internal::CaptureStderr();
        m_channel.setZBConnection(m_connection.get());
        testing::internal::GetCapturedStderr();
        m_reader.setZBConnection(m_connection.get());
        m_reader.start(QThread::InheritPriority);
    }

    void TearDown() override
    {
        m_reader.setZBConnection(nullptr);
        m_reader.wait();
        m_channel.setZBConnection(nullptr);
        if (m_connection)
            m_connection->Close();
    }

    // Whether the recorder holds `lines` within the wait, events of this thread handled meanwhile.
    bool Received(const Lines& lines)
    {
        return zbtest::EventuallyHandlingEvents([&] { return m_signals.Lines() == lines; }, kReplyWaitMs);
    }

    int m_argc = 1;
    char m_name[16] = "fw_tests";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application{m_argc, m_argv};
    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<IZBConnection> m_connection;
    CSerialProtocal2 m_channel;
    CDeviceDataHandle m_reader{&m_channel};
    fwtest::SignalRecorder m_signals{m_channel};
};

TEST_F(ChannelOverPtyTest, QueryRepliesArriveAsQueuedSignalsInTheGuiThread)
{
    QThread* const gui = QThread::currentThread();
    std::atomic<int> outsideGui{0};
    auto checkThread = [&] {
        if (QThread::currentThread() != gui)
            ++outsideGui;
    };
    QObject receiver;
    QObject::connect(&m_channel, &CSerialProtocal2::queryDeviceTypeDone, &receiver, checkThread);
    QObject::connect(&m_channel, &CSerialProtocal2::queryApplicationVersionDone, &receiver, checkThread);
    QObject::connect(&m_channel, &CSerialProtocal2::querySerialNumberDone, &receiver, checkThread);

    ASSERT_TRUE(m_channel.SendSP2Command(CSerialProtocal2::CMD_SYSTEM_QUERY));
    ASSERT_TRUE(Received({"queryDeviceTypeDone 0x60 0x37 2"})) << m_simulator->Log().Text();
    EXPECT_EQ(0x60, m_channel.getCurDeviceType()) << "taken from the reply";
    EXPECT_EQ(0x37, m_channel.getCameraType());

    const unsigned char version = CSerialProtocal2::INFO_APPLICATION_VERSION;
    ASSERT_TRUE(m_channel.SendSP2Command(CSerialProtocal2::CMD_DEVICE_INFORMATION, &version, 1));
    const unsigned char serial = CSerialProtocal2::INFO_SERIAL_NUMBER;
    ASSERT_TRUE(m_channel.SendSP2Command(CSerialProtocal2::CMD_DEVICE_INFORMATION, &serial, 1));
    EXPECT_TRUE(Received({"queryDeviceTypeDone 0x60 0x37 2", "queryApplicationVersionDone 1 4 2 7",
                          "querySerialNumberDone ZB012345678"}))
        << m_simulator->Log().Text();
    EXPECT_EQ(0, outsideGui.load()) << "every receiver ran in the GUI thread";

    const auto heard = [](uint8_t command, Bytes payload) {
        return [command, payload](const zbtest::LoggedFrame& f) { return f.IsFrom(command) && f.payload == payload; };
    };
    EXPECT_EQ(1u, m_simulator->Log().Count(heard(0x01, {})));
    EXPECT_EQ(1u, m_simulator->Log().Count(heard(0x80, {0x60, 0x00, 0x03})));
}

TEST_F(ChannelOverPtyTest, TheReaderSkipsWhatTheLineCarriesBeforeAReplyAndEndsWhenDetached)
{
    m_simulator->SendJunk({0x11, 0x22, 0x33});
    m_simulator->SendBadChecksum(0x01, {0x63, 0x01});
    m_simulator->SendFrame(0x80, {0x60, 0x00, 0x05, 1, 0, 0, 26});
    EXPECT_TRUE(Received({"queryBootloaderVersionDone 1 0 0 26"})) << m_simulator->Log().Text();

    m_reader.setZBConnection(nullptr);
    EXPECT_TRUE(m_reader.wait(5000)) << "the reader ends within one wait once detached";
}

}  // namespace channel_pty
