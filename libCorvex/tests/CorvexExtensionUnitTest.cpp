// The cameras' extension unit: control mappings, control bytes and the serial-flash commands.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "CCorvexCameraExtensionUnit.h"
#include "CCorvexManager.h"
#include "CFakeExtensionUnit.h"
#include "LogRecorder.h"

namespace {

typedef std::vector<uint8_t> Bytes;
typedef CCorvexCameraExtensionUnit XU;

class ExtensionUnitTest : public testing::Test {
protected:
    ExtensionUnitTest() : unit(fake.OpenUnit()) {}

    // The set transfers recorded since the last call.
    std::vector<CFakeExtensionUnit::Transfer> Sent()
    {
        std::vector<CFakeExtensionUnit::Transfer> sets;
        for (const auto& t : fake.Transfers())
            if (t.request == XU::kRequestSetControl)
                sets.push_back(t);
        fake.ClearRecord();
        return sets;
    }

    CFakeExtensionUnit fake;
    CCorvexCameraExtensionUnit unit;
};

TEST_F(ExtensionUnitTest, SixControlsAreMappedInOrder)
{
    const auto mappings = fake.Mappings();
    const struct {
        uint8_t selector;
        uint16_t size;
    } expected[] = {{1, 2}, {2, 2}, {3, 2}, {5, 2}, {4, 11}, {6, 4}};
    ASSERT_EQ(6u, mappings.size());
    const Bytes guid{0x3F, 0xAE, 0x12, 0x28, 0xD7, 0xBC, 0x11, 0x4E, 0xA3, 0x57, 0x6F, 0x1E, 0xDE, 0xF7, 0xD6, 0x1D};
    for (size_t i = 0; i < mappings.size(); ++i) {
        EXPECT_EQ(guid, Bytes(mappings[i].entity, mappings[i].entity + 16));
        EXPECT_EQ(expected[i].selector, mappings[i].selector);
        EXPECT_EQ(expected[i].selector, mappings[i].index);
        EXPECT_EQ(expected[i].size, mappings[i].size);
        EXPECT_EQ(3u, mappings[i].flags);
    }

    // Refused mappings are not the unit's failure.
    fake.FailRequests(XU::kRequestAddControl, EINVAL);
    EXPECT_EQ(0, unit.MapExtUnitControls(fake.OpenUnit()));
    EXPECT_EQ(6u, fake.Mappings().size());
}

TEST_F(ExtensionUnitTest, SensorControlsSendTheirValueLittleEndian)
{
    const struct {
        int (XU::*set)(unsigned short);
        int (XU::*get)(unsigned short&);
        uint8_t selector;
        unsigned short value;
        Bytes bytes;
    } cases[] = {
        {&XU::SetStartRow, &XU::GetStartRow, 1, 0x0170, {0x70, 0x01}},
        {&XU::SetExposure, &XU::GetExposure, 2, 15, {0x0F, 0x00}},
        {&XU::SetGain, &XU::GetGain, 3, 64, {0x40, 0x00}},
        {&XU::SetFrameRate, &XU::GetFrameRate, 5, 0x1234, {0x34, 0x12}},
    };
    for (const auto& c : cases) {
        fake.ClearRecord();
        EXPECT_EQ(0, (unit.*c.set)(c.value));
        const auto sent = Sent();
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(XU::kUnitId, sent[0].unit);
        EXPECT_EQ(c.selector, sent[0].selector);
        EXPECT_EQ(c.bytes, sent[0].bytes);

        fake.SetControl(c.selector, {0xCD, 0xAB});
        unsigned short read = 0;
        EXPECT_EQ(0, (unit.*c.get)(read));
        EXPECT_EQ(0xABCD, read);
    }

    EXPECT_EQ(0, unit.SetFirmwareVersion(0x01020304));
    EXPECT_EQ((Bytes{0x04, 0x03, 0x02, 0x01}), fake.Control(6));
    unsigned int version = 0;
    EXPECT_EQ(0, unit.GetFirmwareVersion(version));
    EXPECT_EQ(0x01020304u, version);
}

TEST_F(ExtensionUnitTest, FailedRequestsAnswerTheirErrno)
{
    fake.FailRequests(XU::kRequestSetControl, EPIPE);
    EXPECT_EQ(EPIPE, unit.SetGain(64));
    fake.FailRequests(XU::kRequestGetControl, EIO);
    unsigned short value = 7;
    EXPECT_EQ(EIO, unit.GetExposure(value));

    unsigned short a = 1, b = 2, c = 3, d = 4;
    EXPECT_EQ(0, unit.GetControlRange(XU::XU_GAIN, a, b, c, d));
    EXPECT_EQ(1, a);
    EXPECT_EQ(4, d);
}

TEST_F(ExtensionUnitTest, FlashCommandBlocks)
{
    fake.ClearRecord();
    EXPECT_EQ(0, unit.SFSectorErase(1));
    EXPECT_EQ(-1, unit.SFSectorErase(4));
    auto sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4, sent[0].selector);
    EXPECT_EQ((Bytes{0x00, 0x08, 0x88, 0, 0, 0, 0, 0, 0, 0, 0}), sent[0].bytes);

    const Bytes three{0xAA, 0xBB, 0xCC};
    EXPECT_EQ(0, unit.SFWriteEx(0x0812, 3, three.data()));
    sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((Bytes{0x12, 0x08, 0x34, 0xAA, 0xBB, 0xCC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), sent[0].bytes);
    EXPECT_EQ(three, fake.Flash(0x0812, 3));

    unsigned char eight[8] = {};
    EXPECT_EQ(0, unit.SFReadEx(0x0800, 8, eight));
    sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((Bytes{0x00, 0x08, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), sent[0].bytes);
    EXPECT_EQ(Bytes(8, 0xFF), Bytes(eight, eight + 8));
    EXPECT_EQ(0, unit.SFReadEx(0x0810, 5, eight));
    EXPECT_EQ((Bytes{0xFF, 0xFF, 0xAA, 0xBB, 0xCC}), Bytes(eight, eight + 5));
}

TEST_F(ExtensionUnitTest, FlashPiecesOutsideOneToEightSendNothing)
{
    fake.ClearRecord();
    unsigned char bytes[9] = {};
    EXPECT_EQ(-1, unit.SFWriteEx(0x0800, 0, bytes));
    EXPECT_EQ(-1, unit.SFWriteEx(0x0800, 9, bytes));
    EXPECT_EQ(-1, unit.SFReadEx(0x0800, 0, bytes));
    EXPECT_EQ(-1, unit.SFReadEx(0x0800, 9, bytes));
    EXPECT_EQ(-1, unit.SetCameraData(bytes, 2048, 0));
    EXPECT_EQ(-1, unit.GetCameraData(bytes, 2048, 0));
    EXPECT_TRUE(fake.Transfers().empty());
}

TEST_F(ExtensionUnitTest, FailureStatusOrFailedReadBackGivesMinusOne)
{
    const Bytes three{0xAA, 0xBB, 0xCC};
    fake.FailFlashFrom(0x0813);
    EXPECT_EQ(-1, unit.SFWriteEx(0x0812, 3, three.data()));
    const auto all = fake.Transfers();
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(XU::kRequestGetControl, all[1].request);
    EXPECT_EQ(0x35, all[1].bytes[2]);
    unsigned char read[3] = {9, 9, 9};
    EXPECT_EQ(-1, unit.SFReadEx(0x0812, 3, read));
    EXPECT_EQ(9, read[0]);

    fake.FailFlashFrom(CFakeExtensionUnit::kFlashSize);
    fake.FailRequests(XU::kRequestGetControl, EIO);
    EXPECT_EQ(-1, unit.SFWriteEx(0x0812, 3, three.data()));
    EXPECT_EQ(-1, unit.SFReadEx(0x0812, 3, read));
    fake.FailRequests(XU::kRequestSetControl, EPIPE);
    EXPECT_EQ(EPIPE, unit.SFWriteEx(0x0812, 3, three.data()));
    EXPECT_EQ(EPIPE, unit.SFReadEx(0x0812, 3, read));
}

TEST_F(ExtensionUnitTest, FailedEraseIsLoggedAndAnswersErrno)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    fake.FailErase(2);
    EXPECT_EQ(EIO, unit.SFSectorErase(2));
    const auto lines = log.Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(L"libCorvex/release/Linux/CorvexCameraExtensionUnit", lines[0].file);
    EXPECT_EQ(385u, lines[0].line);
    EXPECT_EQ(1, lines[0].level);
    EXPECT_NE(std::wstring::npos, lines[0].text.find(L"CCorvexCameraExtensionUnit: SFEraseEx2 Failed."));
}

TEST_F(ExtensionUnitTest, CameraDataGoesInPiecesOfEight)
{
    Bytes data(20);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(0x40 + i);
    fake.ClearRecord();
    EXPECT_EQ(0, unit.SetCameraData(data.data(), 2048, 20));
    const auto writes = fake.FlashCommands(0x04);
    ASSERT_EQ(3u, writes.size());
    const struct {
        unsigned short address;
        uint8_t command;
    } expected[] = {{2048, 0x84}, {2056, 0x84}, {2064, 0x44}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i].address, writes[i].bytes[0] | writes[i].bytes[1] << 8);
        EXPECT_EQ(expected[i].command, writes[i].bytes[2]);
    }
    EXPECT_EQ(data, fake.Flash(2048, 20));

    Bytes back(20);
    EXPECT_EQ(0, unit.GetCameraData(back.data(), 2048, 20));
    EXPECT_EQ(data, back);
    EXPECT_EQ(3u, fake.FlashCommands(0x00).size());

    // A failing middle piece: the first stays written, the call fails.
    fake.SeedFlash(2048, Bytes(20, 0xFF));
    fake.FailFlashFrom(2060);
    EXPECT_EQ(-1, unit.SetCameraData(data.data(), 2048, 20));
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 8), fake.Flash(2048, 8));
    EXPECT_EQ(Bytes(12, 0xFF), fake.Flash(2056, 12));
    EXPECT_EQ(-1, unit.GetCameraData(back.data(), 2048, 20));
}

TEST_F(ExtensionUnitTest, FakeFlashOnlyClearsBitsUntilErased)
{
    const Bytes first{0x0F}, second{0xF0};
    unit.SFWriteEx(0x1800, 1, first.data());
    unit.SFWriteEx(0x1800, 1, second.data());
    EXPECT_EQ(Bytes{0x00}, fake.Flash(0x1800, 1));
    unit.SFSectorErase(2);
    EXPECT_EQ(Bytes{0xFF}, fake.Flash(0x1800, 1));
}

}  // namespace
