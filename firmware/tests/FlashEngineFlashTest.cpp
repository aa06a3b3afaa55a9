// Whole flashes by the engine into the flashable simulator over a pty, the simulator's memory
// compared with the image: the reboot into the boot loader, gaps between segments, the device
// pointer check, data retries, the boot loader confirmation, cameras before the controller, and
// a lost checksum reply.
#include <gtest/gtest.h>

#include <atomic>

#include "FlashEngineTestSupport.h"
#include "QtEventually.h"

namespace flash_engine_flashes {

using fwtest::Lines;
using Runs = std::vector<std::pair<unsigned, unsigned>>;
using zbtest::LoggedFrame;

constexpr uint8_t kFlashCommands[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF4};

zbtest::CFlashableDevice::Options Controller(uint8_t type = 0x60, bool inBootLoader = true)
{
    zbtest::CFlashableDevice::Options device;
    device.deviceType = type;
    device.inBootLoader = inBootLoader;
    return device;
}

zbtest::CFlashableDevice::Options CameraController()
{
    zbtest::CFlashableDevice::Options device = Controller();
    device.cameraType = 0x37;
    device.cameraCount = 2;
    device.cameraMask = 0x03;
    return device;
}

bool IsFlashFrame(const LoggedFrame& frame)
{
    return frame.direction == LoggedFrame::Direction::kFromHost &&
           std::find(std::begin(kFlashCommands), std::end(kFlashCommands), frame.command) != std::end(kFlashCommands);
}

class FlashEngineFlashTest : public fwtest::FlashEngineFixture {
protected:
    // The flash frames the host sent, in order.
    std::vector<LoggedFrame> FlashFrames() const
    {
        std::vector<LoggedFrame> frames;
        for (const LoggedFrame& frame : m_simulator->Log().Entries())
            if (IsFlashFrame(frame))
                frames.push_back(frame);
        return frames;
    }
    size_t Heard(int command) const
    {
        return m_simulator->Log().Count([command](const LoggedFrame& f) { return f.IsFrom(command); });
    }
    // A controller with two cameras, connected, whose cameras the engine learnt from its type.
    void ConnectCameraController(const zbtest::CFlashableDevice::Options& device = CameraController())
    {
        StartDevice(device);
        ConnectBoard1(0x60, 0);
        m_engine->queryDeviceType();
        ASSERT_TRUE(Recorded("queryDeviceTypeDone 0x60 0x37 2")) << Log();
    }
    std::string FlashEnd() const
    {
        const Lines ends = m_recorder->Starting("flashDeviceDone");
        return ends.empty() ? "" : ends.front();
    }

    std::unique_ptr<CFirmwareObject> m_main;
    std::unique_ptr<CFirmwareObject> m_attached;
};

TEST_F(FlashEngineFlashTest, ADeviceInItsBootLoaderIsWrittenWithoutAReboot)
{
    StartDevice(Controller());
    ConnectBoard1(0x60, 0);
    const Runs runs{{0, 0x300}};
    m_main = fwtest::HexImageFile("60-1.0.0.2-APP.hex", runs);
    m_engine->setFirmwareObject(m_main.get());

    ASSERT_TRUE(FlashAndWait()) << Log();
    EXPECT_EQ(fwtest::ImageBytes(runs), m_device->MainFlash().Memory());
    EXPECT_EQ(0u, Heard(0x83)) << "no reboot into the boot loader";
    EXPECT_EQ((std::vector<std::pair<uint8_t, uint8_t>>{{2, 1}}), m_device->MainFlash().UpgradeRequests())
        << "the application's kind bit and a normal image";
    EXPECT_EQ("flashDeviceProgress 100", m_recorder->Starting("flashDeviceProgress").back());
    EXPECT_EQ(nullptr, m_engine->currentConnection()) << "the connection is closed after a success";
    EXPECT_EQ(0u, m_engine->step());
    EXPECT_FALSE(m_engine->isFlashing());
}

TEST_F(FlashEngineFlashTest, ASerialDeviceIsAskedForItsApplicationIdAfterThePauseThatFollowsItsReboot)
{
    StartDevice(Controller(0x60, false));
    ConnectBoard1(0x60, 7);
    const Runs runs{{0, 0x100}};
    m_main = fwtest::HexImageFile("60-1.0.0.2-APP.hex", runs);
    m_engine->setFirmwareObject(m_main.get());

    ASSERT_TRUE(FlashAndWait()) << Log();
    EXPECT_EQ(std::vector<uint8_t>({0}), m_device->Reboots());
    int64_t rebootMs = -1;
    int64_t askedMs = -1;
    for (const LoggedFrame& frame : m_simulator->Log().Entries()) {
        if (frame.IsFrom(0x83) && rebootMs < 0)
            rebootMs = frame.timeMs;
        if (frame.IsFrom(0x80) && frame.payload.size() == 3 && frame.payload[2] == 10 && askedMs < 0)
            askedMs = frame.timeMs;
    }
    ASSERT_GE(rebootMs, 0);
    ASSERT_GE(askedMs, rebootMs);
    EXPECT_GE(askedMs - rebootMs, m_engine->timings().rebootAppIdPauseMs - 50);
    EXPECT_EQ(fwtest::ImageBytes(runs), m_device->MainFlash().Memory());
}

TEST_F(FlashEngineFlashTest, ADeviceThatStaysInItsApplicationIsRebootedThreeTimesMoreThenTheFlashFails)
{
    zbtest::CFlashableDevice::Options device = Controller(0x60, false);
    device.rebootsIgnored = -1;
    StartDevice(device);
    ConnectBoard1(0x60, 7);
    m_main = fwtest::HexImageFile("60-1.0.0.2-APP.hex", {{0, 0x100}});
    m_engine->setFirmwareObject(m_main.get());

    EXPECT_FALSE(FlashAndWait());
    EXPECT_EQ("flashDeviceDone false 0", FlashEnd()) << Log();
    EXPECT_EQ(std::vector<uint8_t>(4, 0), m_device->Reboots());
    EXPECT_EQ(0u, FlashFrames().size());
    EXPECT_NE(nullptr, m_engine->currentConnection()) << "a failure keeps the connection";
}

TEST_F(FlashEngineFlashTest, AGapBetweenSegmentsMovesTheDevicesPointer)
{
    StartDevice(Controller());
    ConnectBoard1(0x60, 0);
    const Runs runs{{0x0000, 0xF0}, {0x1000, 0xF0}};
    m_main = fwtest::HexImageFile("60-1.0.0.2-APP.hex", runs);
    m_engine->setFirmwareObject(m_main.get());

    ASSERT_TRUE(FlashAndWait()) << Log();
    std::vector<std::pair<int, std::vector<uint8_t>>> heard;
    for (const LoggedFrame& frame : FlashFrames())
        heard.emplace_back(frame.command, frame.command == 0xF2 ? std::vector<uint8_t>{} : frame.payload);
    const std::vector<std::pair<int, std::vector<uint8_t>>> expected{
        {0xF0, {0x60, 0, 2, 1}},       {0xF1, {0x60, 0, 0, 0, 0, 0}}, {0xF2, {}},
        {0xF1, {0x60, 0, 0, 0, 0x10, 0}}, {0xF2, {}},                  {0xF3, {0x60, 0, 2}}};
    EXPECT_EQ(expected, heard);
    EXPECT_EQ(fwtest::ImageBytes(runs), m_device->MainFlash().Memory());
}

TEST_F(FlashEngineFlashTest, ADevicePointerOtherThanTheNextSegmentsStartFailsTheFlash)
{
    StartDevice(Controller());
    ConnectBoard1(0x60, 0);
    // The second segment starts within one block of the first one's start, not at its end.
    m_main = fwtest::HexImageFile("60-1.0.0.2-APP.hex", {{0x0000, 0xE0}, {0xE8, 0x20}});
    m_engine->setFirmwareObject(m_main.get());

    EXPECT_FALSE(FlashAndWait());
    EXPECT_EQ("flashDeviceDone false 0", FlashEnd()) << Log();
    EXPECT_EQ(0u, Heard(0xF3)) << "no checksum after a disagreement";
}

struct DataLossCase {
    uint8_t deviceType;
    bool succeeds;
};

class FlashEngineDataLossTest : public FlashEngineFlashTest, public ::testing::WithParamInterface<DataLossCase> {};

TEST_P(FlashEngineDataLossTest, AFourthLostDataReplyFailsTheImageUnlessTheProjectorCountsAgainPerReply)
{
    const DataLossCase& lossCase = GetParam();
    StartDevice(Controller(lossCase.deviceType));
    ConnectBoard1(lossCase.deviceType, 0);
    FlashEngineTimings timings = m_engine->timings();
    timings.dataTransferMs = 1000;
    timings.tessalyRebootPauseMs = 50;
    m_engine->setTimings(timings);
    // Every other data frame's reply is lost: four losses with good replies between them.
    auto device = m_device;
    auto frames = std::make_shared<std::atomic<int>>(0);
    m_simulator->SetHandler(0xF2, [device, frames](const LoggedFrame& heard) {
        std::vector<zbtest::SimulatorReply> replies = device->Answer(0xF2, heard.payload);
        const int n = (*frames)++;
        return n % 2 == 0 && n < 8 ? std::vector<zbtest::SimulatorReply>{} : replies;
    });
    const Runs runs{{0, 240 * 6}};
    char name[32];
    std::snprintf(name, sizeof name, "%02X-1.0.0.2-APP.hex", lossCase.deviceType);
    m_main = fwtest::HexImageFile(name, runs);
    m_engine->setFirmwareObject(m_main.get());

    EXPECT_EQ(lossCase.succeeds, FlashAndWait()) << Log();
    EXPECT_EQ(4u, m_recorder->Starting("flashDeviceTimeout").size()) << Log();
    if (lossCase.succeeds)
        EXPECT_EQ(fwtest::ImageBytes(runs), m_device->MainFlash().Memory());
    else
        EXPECT_EQ("flashDeviceDone false 0", FlashEnd());
}

INSTANTIATE_TEST_SUITE_P(DeviceTypes, FlashEngineDataLossTest,
                         ::testing::Values(DataLossCase{0x60, false}, DataLossCase{0x68, true}));

TEST_F(FlashEngineFlashTest, ABootLoaderImageIsConfirmedWhenTheDeviceAsks)
{
    zbtest::CFlashableDevice::Options device = Controller();
    device.mainFlash.confirmBootloader = true;
    StartDevice(device);
    ConnectBoard1(0x60, 0);
    const Runs runs{{0, 0x100}};
    m_main = fwtest::HexImageFile("60-1.0.0.3-BOOT.hex", runs);
    m_engine->setFirmwareObject(m_main.get());

    ASSERT_TRUE(FlashAndWait()) << Log();
    EXPECT_TRUE(m_recorder->Has("confirmBootloaderFlashBegin"));
    EXPECT_EQ(1u, Heard(0xF4));
    EXPECT_EQ(fwtest::ImageBytes(runs), m_device->MainFlash().Memory());
}

TEST_F(FlashEngineFlashTest, AnUnreadableImageFailsBeforeAnythingIsSent)
{
    StartDevice(Controller());
    ConnectBoard1(0x60, 0);
    m_main = std::make_unique<CFirmwareObject>();
    ASSERT_TRUE(m_main->parse(hex_image::writeImage("60-1.0.0.2-APP.hex", ":0200000001\n")));
    m_engine->setFirmwareObject(m_main.get());

    EXPECT_FALSE(FlashAndWait());
    EXPECT_TRUE(m_recorder->Has("parseFirmwareFailed"));
    EXPECT_EQ("flashDeviceDone false 0", FlashEnd());
    EXPECT_EQ(0u, FlashFrames().size());
}

TEST_F(FlashEngineFlashTest, ALostChecksumReplyIsAskedAgainUnderATimerAndThenFailsTheFlash)
{
    StartDevice(Controller());
    ConnectBoard1(0x60, 0);
    FlashEngineTimings timings = m_engine->timings();
    timings.dataTransferMs = 1000;
    m_engine->setTimings(timings);
    m_simulator->Silence(0xF3);
    m_main = fwtest::HexImageFile("60-1.0.0.2-APP.hex", {{0, 0x100}});
    m_engine->setFirmwareObject(m_main.get());

    EXPECT_FALSE(FlashAndWait());
    EXPECT_EQ("flashDeviceDone false 0", FlashEnd()) << Log();
    EXPECT_EQ(4u, Heard(0xF3)) << "the first query and three repeats";
    EXPECT_EQ(4u, m_recorder->Starting("queryFlashChecksumTimeout").size());
}

TEST_F(FlashEngineFlashTest, CameraSelectionZeroWritesOnlyTheMainImage)
{
    StartDevice(CameraController());
    ConnectBoard1(0x60, 0);
    const Runs runs{{0, 0x100}};
    m_main = fwtest::HexImageFile("60-1.0.0.2-APP.hex", runs);
    m_attached = fwtest::HexImageFile("37-1.0.0.2-APP.hex", {{0, 0x100}});
    m_engine->setFirmwareObject(m_main.get());
    m_engine->setAttachedFirmwareObject(m_attached.get());
    m_engine->setCameraIDs(0);

    ASSERT_TRUE(FlashAndWait()) << Log();
    EXPECT_EQ(fwtest::ImageBytes(runs), m_device->MainFlash().Memory());
    EXPECT_TRUE(m_device->CameraFlash().Memory().empty());
}

TEST_F(FlashEngineFlashTest, CamerasGoFirstAndTheMainImageFollowsInTheSameFlash)
{
    ConnectCameraController();
    const Runs mainRuns{{0, 0x100}};
    const Runs cameraRuns{{0, 0x150}};
    m_main = fwtest::HexImageFile("60-1.0.0.2-APP.hex", mainRuns);
    m_attached = fwtest::HexImageFile("37-1.0.0.4-APP.hex", cameraRuns);
    m_engine->setFirmwareObject(m_main.get());
    m_engine->setAttachedFirmwareObject(m_attached.get());
    m_engine->setCameraIDs(0x03);

    ASSERT_TRUE(FlashAndWait()) << Log();
    EXPECT_EQ(fwtest::ImageBytes(cameraRuns), m_device->CameraFlash().Memory());
    EXPECT_EQ(fwtest::ImageBytes(mainRuns), m_device->MainFlash().Memory());
    const std::vector<LoggedFrame> frames = FlashFrames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ((std::vector<uint8_t>{0x37, 0x03, 2, 1}), frames.front().payload) << "cameras first, by mask";
    for (const LoggedFrame& frame : frames)
        if (frame.command == 0xF2 && frame.payload[0] == 0x37)
            EXPECT_LE(frame.payload.size(), 2u + 112u) << "camera blocks of 112 bytes";
    EXPECT_EQ(2u, m_recorder->Starting("flashDeviceBegin").size()) << "one pass per image";
    EXPECT_EQ(1u, m_recorder->Starting("flashDeviceDone").size());
}

TEST_F(FlashEngineFlashTest, CamerasAloneEndWithTheRebootIntoTheApplicationAndTheConnectionClosed)
{
    ConnectCameraController();
    const Runs cameraRuns{{0, 0x100}};
    m_attached = fwtest::HexImageFile("37-1.0.0.4-APP.hex", cameraRuns);
    m_engine->setAttachedFirmwareObject(m_attached.get());
    m_engine->setCameraIDs(0x03);

    ASSERT_TRUE(FlashAndWait()) << Log();
    EXPECT_EQ(fwtest::ImageBytes(cameraRuns), m_device->CameraFlash().Memory());
    EXPECT_TRUE(m_device->MainFlash().Memory().empty());
    EXPECT_TRUE(m_simulator->Log().WaitForCount([](const LoggedFrame& f) { return f.IsFrom(0x83); }, 1, kWaitMs));
    EXPECT_EQ(std::vector<uint8_t>({1}), m_device->Reboots());
    EXPECT_EQ("flashDeviceProgress 100", m_recorder->Starting("flashDeviceProgress").back());
    EXPECT_EQ(nullptr, m_engine->currentConnection());
}

TEST_F(FlashEngineFlashTest, ACameraThatAnswersForOthersFailsTheFlashWithTheMissingCamerasMask)
{
    zbtest::CFlashableDevice::Options device = CameraController();
    device.cameraFlash.refusingCameras = 0x02;
    device.cameraFlash.refusedCommand = 0xF2;
    ConnectCameraController(device);
    m_attached = fwtest::HexImageFile("37-1.0.0.4-APP.hex", {{0, 0x100}});
    m_engine->setAttachedFirmwareObject(m_attached.get());
    m_engine->setCameraIDs(0x03);

    EXPECT_FALSE(FlashAndWait());
    EXPECT_EQ("flashDeviceDone false 2", FlashEnd()) << Log();
    EXPECT_EQ(4u, Heard(0xF2)) << "the block and three repeats, each answered for camera 1 alone";
}

}  // namespace flash_engine_flashes
