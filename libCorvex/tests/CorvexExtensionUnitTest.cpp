#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <numeric>
#include <vector>

#include "CCorvexCamera.h"
#include "CCorvexCameraExtensionUnit.h"
#include "CCorvexManager.h"
#include "CFakeCameraNodes.h"
#include "LogRecorder.h"

namespace {

typedef std::vector<uint8_t> Bytes;
typedef CCorvexCameraExtensionUnit Unit;
const char kNode[] = "/dev/video3";

class CorvexExtensionUnitTest : public ::testing::Test {
protected:
    void Make(const CFakeV4L2NodeSetup& setup = CFakeV4L2NodeSetup())
    {
        device.AddNode(kNode, setup);
        fd = device.Open(kNode, 0);
        unit = std::make_unique<Unit>(fd);
    }
    void TearDown() override
    {
        unit.reset();
        if (fd >= 0)
            device.Close(fd);
    }
    // The blocks sent to the flash control, in order.
    std::vector<Bytes> FlashCommands()
    {
        std::vector<Bytes> sent;
        for (const auto& transfer : device.Record(kNode).transfers) {
            if (transfer.set && transfer.selector == Unit::XU_SERIAL_FLASH)
                sent.push_back(transfer.bytes);
        }
        return sent;
    }

    CFakeV4L2Device device;
    int fd = -1;
    std::unique_ptr<Unit> unit;
};

TEST_F(CorvexExtensionUnitTest, MapsTheSixControlsOfUnitFive)
{
    Make();
    const CFakeV4L2NodeRecord record = device.Record(kNode);
    EXPECT_EQ((Bytes{1, 2, 3, 5, 4, 6}), record.mappedSelectors);
    EXPECT_TRUE(record.mappingsWellFormed);
}

TEST_F(CorvexExtensionUnitTest, SensorValuesTravelLittleEndian)
{
    Make();
    const struct {
        int (Unit::*set)(uint16_t);
        int (Unit::*get)(uint16_t&);
        uint8_t selector;
        uint16_t value;
        Bytes wire;
    } cases[] = {
        {&Unit::SetStartRow, &Unit::GetStartRow, Unit::XU_START_ROW, 0x0102, {0x02, 0x01}},
        {&Unit::SetExposure, &Unit::GetExposure, Unit::XU_EXPOSURE, 500, {0xF4, 0x01}},
        {&Unit::SetGain, &Unit::GetGain, Unit::XU_GAIN, 64, {0x40, 0x00}},
        {&Unit::SetFrameRate, &Unit::GetFrameRate, Unit::XU_FRAME_RATE, 30, {0x1E, 0x00}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(0, ((*unit).*c.set)(c.value));
        EXPECT_EQ(c.wire, device.Control(kNode, c.selector)) << int(c.selector);
        uint16_t read = 0;
        EXPECT_EQ(0, ((*unit).*c.get)(read));
        EXPECT_EQ(c.value, read) << int(c.selector);
    }
    uint32_t version = 0;
    EXPECT_EQ(0, unit->GetFirmwareVersion(version));
    EXPECT_EQ(0x00010203u, version);
    EXPECT_EQ(0, unit->SetFirmwareVersion(0x0A0B0C0D));
    EXPECT_EQ((Bytes{0x0D, 0x0C, 0x0B, 0x0A}), device.Control(kNode, Unit::XU_FIRMWARE_VERSION));
    uint16_t a = 1, b = 2, c = 3, d = 4;
    EXPECT_EQ(0, unit->GetControlRange(Unit::XU_GAIN, a, b, c, d));
    EXPECT_EQ(1, a);
}

TEST_F(CorvexExtensionUnitTest, FailedTransfersGiveTheErrno)
{
    CFakeV4L2NodeSetup setup;
    setup.failControls = true;
    Make(setup);
    uint16_t value = 9;
    EXPECT_EQ(EIO, unit->SetGain(1));
    EXPECT_EQ(EIO, unit->GetGain(value));
    EXPECT_EQ(9, value);
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    EXPECT_EQ(EIO, unit->SFSectorErase(1));
    ASSERT_EQ(1u, log.Lines().size());
    EXPECT_EQ(L"Error: (0x80004005). CCorvexCameraExtensionUnit: SFEraseEx2 Failed.", log.Lines()[0].text);
    EXPECT_EQ(385u, log.Lines()[0].line);
    uint8_t byte = 0;
    EXPECT_EQ(EIO, unit->SFWriteEx(0x800, 1, &byte));
    EXPECT_EQ(EIO, unit->SFReadEx(0x800, 1, &byte));
}

TEST_F(CorvexExtensionUnitTest, FlashCommandBlocks)
{
    Make();
    const uint8_t abc[3] = {0xAA, 0xBB, 0xCC};
    uint8_t read[8] = {};
    EXPECT_EQ(0, unit->SFSectorErase(1));
    EXPECT_EQ(0, unit->SFWriteEx(0x0812, 3, abc));
    EXPECT_EQ(0, unit->SFReadEx(0x0800, 8, read));
    EXPECT_EQ(-1, unit->SFSectorErase(4));
    EXPECT_EQ(-1, unit->SFWriteEx(0x0800, 0, abc));
    EXPECT_EQ(-1, unit->SFWriteEx(0x0800, 9, abc));
    EXPECT_EQ(-1, unit->SFReadEx(0x0800, 0, read));
    EXPECT_EQ(-1, unit->SFReadEx(0x0800, 9, read));
    EXPECT_EQ((std::vector<Bytes>{
                  {0x00, 0x08, 0x88, 0, 0, 0, 0, 0, 0, 0, 0},
                  {0x12, 0x08, 0x34, 0xAA, 0xBB, 0xCC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                  {0x00, 0x08, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
              }),
              FlashCommands());
    EXPECT_EQ(Bytes(8, 0xFF), Bytes(read, read + 8)) << "the erased sector's first bytes";
}

TEST_F(CorvexExtensionUnitTest, FailureStatusReadBackFails)
{
    CFakeV4L2NodeSetup setup;
    setup.flashStatusFailures = 2;
    Make(setup);
    const uint8_t abc[3] = {0xAA, 0xBB, 0xCC};
    uint8_t read[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(-1, unit->SFWriteEx(0x0812, 3, abc));  // status 0x35
    EXPECT_EQ(-1, unit->SFReadEx(0x0812, 3, read));
    EXPECT_EQ(7, read[0]) << "a failed read leaves the destination";
    EXPECT_EQ(0, unit->SFReadEx(0x0812, 3, read));
    EXPECT_EQ((Bytes{0xAA, 0xBB, 0xCC}), Bytes(read, read + 3));
}

TEST_F(CorvexExtensionUnitTest, CameraDataGoesInPiecesOfEight)
{
    Make();
    Bytes data(20);
    std::iota(data.begin(), data.end(), 1);
    EXPECT_EQ(0, unit->SetCameraData(data.data(), 2048, 20));
    std::vector<Bytes> sent = FlashCommands();
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ((Bytes{0x00, 0x08, 0x84}), Bytes(sent[0].begin(), sent[0].begin() + 3));
    EXPECT_EQ((Bytes{0x08, 0x08, 0x84}), Bytes(sent[1].begin(), sent[1].begin() + 3));
    EXPECT_EQ((Bytes{0x10, 0x08, 0x44}), Bytes(sent[2].begin(), sent[2].begin() + 3));
    const Bytes flash = device.Flash(kNode);
    EXPECT_EQ(data, Bytes(flash.begin() + 2048, flash.begin() + 2068));

    Bytes back(20);
    EXPECT_EQ(0, unit->GetCameraData(back.data(), 2048, 20));
    EXPECT_EQ(data, back);
    EXPECT_EQ(-1, unit->SetCameraData(data.data(), 2048, 0));
    EXPECT_EQ(-1, unit->GetCameraData(back.data(), 2048, 0));
}

TEST_F(CorvexExtensionUnitTest, PiecesBeforeAFailureStayWritten)
{
    CFakeV4L2NodeSetup setup;
    setup.flashWritesAllowed = 1;
    Make(setup);
    Bytes data(16, 0x5A);
    EXPECT_EQ(-1, unit->SetCameraData(data.data(), 0x800, 16));
    const Bytes flash = device.Flash(kNode);
    EXPECT_EQ(Bytes(8, 0x5A), Bytes(flash.begin() + 0x800, flash.begin() + 0x808));
    EXPECT_EQ(Bytes(8, 0xFF), Bytes(flash.begin() + 0x808, flash.begin() + 0x810));
}

// Like the part, the emulated flash takes new bytes only over an erased sector.
TEST_F(CorvexExtensionUnitTest, WritesOverOldBytesNeedAnEraseFirst)
{
    device.SeedFlash(kNode, 0x0800, Bytes(8, 0x0F));
    Make();
    const Bytes data(8, 0xF5);
    ASSERT_EQ(0, unit->SetCameraData(data.data(), 0x0800, 8));
    Bytes back(8);
    ASSERT_EQ(0, unit->GetCameraData(back.data(), 0x0800, 8));
    EXPECT_EQ(Bytes(8, 0x05), back);
    ASSERT_EQ(0, unit->SFSectorErase(1));
    ASSERT_EQ(0, unit->SetCameraData(data.data(), 0x0800, 8));
    ASSERT_EQ(0, unit->GetCameraData(back.data(), 0x0800, 8));
    EXPECT_EQ(data, back);
}

TEST_F(CorvexExtensionUnitTest, SeededFlashReadsBack)
{
    device.SeedFlash(kNode, 0x1000, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    Make();
    Bytes back(9);
    EXPECT_EQ(0, unit->GetCameraData(back.data(), 0x1000, 9));
    EXPECT_EQ((Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}), back);
}

TEST(CorvexCameraControlsTest, CameraSettersReachTheSensorAndFailuresStayFailures)
{
    CFakeV4L2Device device;
    device.AddNode(kNode);
    CCorvexCamera camera(kNode, "0b8c_b000_1", "hub");
    const struct {
        HRESULT (ICorvexCamera::*set)(unsigned short);
        HRESULT (ICorvexCamera::*get)(unsigned short&);
        unsigned short value;
    } cases[] = {
        {&ICorvexCamera::SetStartRow, &ICorvexCamera::GetStartRow, 120},
        {&ICorvexCamera::SetExposure, &ICorvexCamera::GetExposure, 300},
        {&ICorvexCamera::SetGain, &ICorvexCamera::GetGain, 64},
        {&ICorvexCamera::SetFrameRate, &ICorvexCamera::GetFrameRate, 60},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S_OK, (camera.*c.set)(c.value));
        unsigned short read = 0;
        EXPECT_EQ(S_OK, (camera.*c.get)(read));
        EXPECT_EQ(c.value, read);
    }
    unsigned int version = 0;
    EXPECT_EQ(S_OK, camera.GetFirmwareVersion(version));
    EXPECT_EQ(0x00010203u, version);

    CFakeV4L2Device failing;
    CFakeV4L2NodeSetup setup;
    setup.failControls = true;
    failing.AddNode(kNode, setup);
    CCorvexCamera broken(kNode, "0b8c_b000_1", "hub");
    EXPECT_LT(broken.SetGain(1), 0);
    unsigned short gain = 0;
    EXPECT_LT(broken.GetGain(gain), 0);
    version = 7;
    EXPECT_LT(broken.GetFirmwareVersion(version), 0);
    EXPECT_EQ(0u, version) << "the version is written even when it cannot be read";
}

}  // namespace
