#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CImPRecordSupport.h"
#include "CSP2Converter.h"
#include "HalLogProducer.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The frame of a converter packet (the bytes after its report id), checking the packet's shape.
Bytes FrameOf(CZBIOPacket* raw)
{
    std::unique_ptr<CZBIOPacket> packet(raw);
    if (!packet)
        return {};
    EXPECT_EQ(0, packet->GetReportID());
    EXPECT_FALSE(packet->m_bFeatureReport);
    const unsigned char* data = packet->GetDataWithoutReportID();
    return Bytes(data, data + packet->GetDataSizeWithoutReportID());
}

unsigned char XorOf(const Bytes& frame)
{
    unsigned char check = 0;
    for (unsigned char b : frame)
        check ^= b;
    return check;
}

TEST(CameraConverterTest, BuildsTheExactFramesOfTheReplies)
{
    CSP2Converter converter;
    struct Case {
        const char* name;
        CZBIOPacket* packet;
        Bytes frame;
    };
    const Case cases[] = {
        {"status", converter.SendStatusCommand(), {0xC3, 0x00, 0x09, 0x00, 0x00, 0xCA}},
        {"system query reply", converter.SendSystemQueryReply(), {0xD2, 0x01, 0x09, 0x01, 0xDB}},
        {"device control reply", converter.SendDeviceControlReply(), {0xE1, 0x02, 0x10, 0xF3}},
        {"alignment capable", converter.SendAlignmentCapabilityQuery(true), {0xD2, 0x0E, 0x00, 0x80, 0x5C}},
        {"alignment not capable", converter.SendAlignmentCapabilityQuery(false), {0xD2, 0x0E, 0x00, 0x00, 0xDC}},
        {"triangulation control", converter.SendTriangulationCtrlReply(2), {0xE1, 0x0F, 0x02, 0xEC}},
        {"triangulation data", converter.SendTriangulationDataReply(), {0xD2, 0x12, 0x00, 0x00, 0xC0}},
        {"raw columns on", converter.SendRawColumnSwitchReply(true), {0xB4, 0xB1, 0x09, 0x00, 0x00, 0x03, 0x0F}},
        {"raw columns off", converter.SendRawColumnSwitchReply(false), {0xB4, 0xB1, 0x09, 0x00, 0x00, 0x00, 0x0C}},
        {"sensor control", converter.SendSensorControlReply(0, 1, 30),
         {0x96, 0xA6, 0x35, 0x00, 0x00, 0x01, 0x00, 0x1E, 0x1A}},
        {"device data", converter.SendDeviceData(1000, 2000), {0xB4, 0x04, 0x80, 0xE8, 0x37, 0xD0, 0x3F}},
        {"device data, fractions", converter.SendDeviceData(1000.9f, 2000.9f),
         {0xB4, 0x04, 0x80, 0xE8, 0x37, 0xD0, 0x3F}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.frame, FrameOf(c.packet)) << c.name;
}

TEST(CameraConverterTest, DeviceDataKeepsTwelveBitsOfEachCoordinate)
{
    CSP2Converter converter;
    const Bytes wrapped = FrameOf(converter.SendDeviceData(4096, 0));
    ASSERT_EQ(7u, wrapped.size());
    EXPECT_EQ((Bytes{0x00, 0x00, 0x00}), Bytes(wrapped.begin() + 3, wrapped.begin() + 6));
    const Bytes top = FrameOf(converter.SendDeviceData(4095, 4095));
    EXPECT_EQ((Bytes{0xFF, 0xFF, 0xFF}), Bytes(top.begin() + 3, top.begin() + 6));
    EXPECT_EQ(0, XorOf(top));
    // Values outside the 32-bit range are not undefined: they travel as 0.
    const Bytes huge = FrameOf(converter.SendDeviceData(1e20f, -1e20f));
    EXPECT_EQ((Bytes{0x00, 0x00, 0x00}), Bytes(huge.begin() + 3, huge.begin() + 6));
}

TEST(CameraConverterTest, OrientDataWithoutTargets)
{
    CSP2Converter converter;
    CImP_CFG first, second;
    CImP_CFG* cameras[2] = {&first, &second};
    Bytes expected = {0x0F, 0x16, 0xB6, 0x09, 0x00, 0x01, 0x00};
    expected.resize(expected.size() + 18, 0);
    expected.push_back(0xA7);
    EXPECT_EQ(expected, FrameOf(converter.SendOrientData(0, cameras)));
}

TEST(CameraConverterTest, OrientDataListsEachCamerasCountStampAndTargets)
{
    CSP2Converter converter;
    const CIPTarget a = zbtest::TargetOf(0x01020304, 1, 0x0506, 0x0102, 0x0304, 0x0506, 0x0708);
    CIPTarget b = a;
    b.m_nID = 7;
    b.m_bActive = 0;
    CImP_CFG first, second;
    zbtest::TrackCopyOf(first, a);
    first.m_ullTimeStamp = 0x1122334455667788ULL;
    zbtest::TrackCopyOf(second, a);
    zbtest::TrackCopyOf(second, b);
    second.m_ullTimeStamp = 5;
    CImP_CFG* cameras[2] = {&first, &second};

    const Bytes frame = FrameOf(converter.SendOrientData(3, cameras));
    ASSERT_EQ(static_cast<size_t>(4 + 22 + 3 * 15), frame.size());
    EXPECT_EQ(22 + 45, frame[1]);
    EXPECT_EQ((Bytes{0x09, 0x00, 0x01, 0x03}), Bytes(frame.begin() + 3, frame.begin() + 7));
    const Bytes firstBlock = {0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                              0x01, 0x02, 0x03, 0x04, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x01, 0x05, 0x06};
    EXPECT_EQ(firstBlock, Bytes(frame.begin() + 7, frame.begin() + 7 + 24));
    const size_t secondAt = 7 + 24;
    EXPECT_EQ(2, frame[secondAt]);
    EXPECT_EQ(5, frame[secondAt + 8]);
    EXPECT_EQ((Bytes{0, 0, 0, 7}), Bytes(frame.begin() + secondAt + 9 + 15, frame.begin() + secondAt + 9 + 19));
    EXPECT_EQ(0, frame[secondAt + 9 + 15 + 12]);  // b is dead
    EXPECT_EQ(0, XorOf(frame));
}

class ConverterLogRecorder : public ILogConsumer {
public:
    void OnReceiveLog(const wchar_t*, unsigned long, unsigned char, const wchar_t* text) override
    {
        lines.push_back(text);
    }
    std::vector<std::wstring> lines;
};

TEST(CameraConverterTest, OrientDataDropsTargetsThatDoNotFitAndSaysSo)
{
    CSP2Converter converter;
    const CIPTarget target;
    CImP_CFG first, second;
    for (int i = 0; i < 12; ++i) {
        zbtest::TrackCopyOf(first, target);
        zbtest::TrackCopyOf(second, target);
    }
    CImP_CFG* cameras[2] = {&first, &second};
    ConverterLogRecorder consumer;
    halLogProducer_G.SetLogConsumer(&consumer);
    const Bytes frame = FrameOf(converter.SendOrientData(3, cameras));
    halLogProducer_G.SetLogConsumer(nullptr);

    ASSERT_EQ(static_cast<size_t>(4 + 22 + 15 * 15), frame.size());
    EXPECT_EQ(247, frame[1]);
    EXPECT_EQ(12, frame[7]);                 // camera 0: all of its targets
    EXPECT_EQ(3, frame[7 + 9 + 12 * 15]);    // camera 1: what is left of the room
    EXPECT_EQ(0, XorOf(frame));
    ASSERT_EQ(1u, consumer.lines.size());
    EXPECT_NE(std::wstring::npos, consumer.lines[0].find(L"24"));
}

TEST(CameraConverterTest, FloatsTravelBigEndianInArgumentOrder)
{
    CSP2Converter converter;
    const Bytes raw = FrameOf(converter.SendRawColumn(3, 1.0f, 0, 0, -2.0f));
    ASSERT_EQ(24u, raw.size());
    EXPECT_EQ((Bytes{0x0F, 20, 0xB2, 0x09, 0x00, 0x01, 0x03, 0x3F, 0x80, 0x00, 0x00}),
              Bytes(raw.begin(), raw.begin() + 11));
    EXPECT_EQ((Bytes{0xC0, 0x00, 0x00, 0x00}), Bytes(raw.begin() + 19, raw.begin() + 23));

    const Bytes lens = FrameOf(converter.SendCameraLensPara(1, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    ASSERT_EQ(46u, lens.size());
    EXPECT_EQ((Bytes{0x0F, 42, 0xAC, 0x35, 0x01, 0x07, 0xD6, 0x05, 0x0F}), Bytes(lens.begin(), lens.begin() + 9));
    unsigned char* payload = const_cast<unsigned char*>(lens.data()) + 9;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(static_cast<float>(i + 1), CSP2Converter::GetFloat(4 * i, payload));
    EXPECT_EQ(0, XorOf(lens));
}

TEST(CameraConverterTest, DeviceInfoFrames)
{
    CSP2Converter converter;
    const Bytes serial = FrameOf(converter.SendDeviceInfoQuerySetSerialNumber(0x35, 1, 2, "ABCDEFGHIJ"));
    ASSERT_EQ(17u, serial.size());
    EXPECT_EQ(0x1E, serial[0]);
    EXPECT_EQ((Bytes{0x80, 0x35, 0x01, 0x02, 0x0A, 'A'}), Bytes(serial.begin() + 1, serial.begin() + 7));
    EXPECT_EQ('J', serial[15]);
    EXPECT_EQ(0, XorOf(serial));

    const Bytes firmware = FrameOf(converter.SendDeviceInfoQuerySetFirmwareVersion(0x09, 0, 3, 0x01020304));
    EXPECT_EQ((Bytes{0x87, 0x80, 0x09, 0x00, 0x03, 0x01, 0x02, 0x03, 0x04}), Bytes(firmware.begin(), firmware.end() - 1));
    EXPECT_EQ(0, XorOf(firmware));
}

TEST(CameraConverterTest, FramingChoosesTheFormAndRefusesUnknownTypes)
{
    CSP2Converter converter;
    unsigned char payload[15] = {};
    EXPECT_EQ(0x1E, FrameOf(converter.FrameChecksumAndSendData(0x10, payload, 14, 2))[0]);
    const Bytes longFrame = FrameOf(converter.FrameChecksumAndSendData(0x10, payload, 15, 2));
    EXPECT_EQ((Bytes{0x0F, 0x0F, 0x10}), Bytes(longFrame.begin(), longFrame.begin() + 3));
    EXPECT_EQ(nullptr, converter.FrameChecksumAndSendData(0x10, payload, 1, 3));
    EXPECT_EQ(nullptr, converter.FrameChecksumAndSendData(0x10, payload, 15, 0));

    unsigned char frame[8] = {0xE1, 0x02, 0x10, 0x00};
    converter.CalculateFrameChecksum(frame, 0);
    EXPECT_EQ(0xF3, frame[3]);
    unsigned char longHead[4] = {};
    converter.FramePacket(longHead, 20, 2);
    EXPECT_EQ((Bytes{0x0F, 20}), Bytes(longHead, longHead + 2));
}

TEST(CameraConverterTest, CodecsAreBigEndianAndRoundTrip)
{
    unsigned char buffer[16] = {};
    CSP2Converter::SetShort(1, buffer, 0xABCD);
    EXPECT_EQ((Bytes{0, 0xAB, 0xCD}), Bytes(buffer, buffer + 3));
    EXPECT_EQ(0xABCD, CSP2Converter::GetShort(1, buffer));
    CSP2Converter::Set64BitInt(0, buffer, -2);
    EXPECT_EQ(0xFE, buffer[7]);
    EXPECT_EQ(-2, CSP2Converter::Get64BitInt(0, buffer));
    CSP2Converter::SetDouble(8, buffer, 1.5);
    EXPECT_EQ((Bytes{0x3F, 0xF8, 0, 0}), Bytes(buffer + 8, buffer + 12));
    EXPECT_EQ(1.5, CSP2Converter::GetDouble(8, buffer));
    CSP2Converter::SetInt(0, buffer, -1);
    EXPECT_EQ((Bytes{0xFF, 0xFF, 0xFF, 0xFF}), Bytes(buffer, buffer + 4));
}

}  // namespace
