// What the channel puts on the connection: command frames, their length rules, report splitting
// and the report layout taken from the connection.
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"

namespace channel_bytes {

using fwtest::Bytes;
using fwtest::Frame;
using fwtest::Hex;

// A serial packet as written: the zero report id, then the frame.
Bytes OnSerial(const Bytes& frame)
{
    Bytes packet{0};
    packet.insert(packet.end(), frame.begin(), frame.end());
    return packet;
}

class ChannelBytesTest : public ::testing::Test {
protected:
    void Attach(const tagZBCONNECTIONINFO& info, int outputReportLength)
    {
        m_connection = std::make_unique<fwtest::RecordingConnection>(info, outputReportLength);
        m_channel.setZBConnection(m_connection.get());
    }
    std::vector<Bytes> Written() { return m_connection->Written(); }

    std::unique_ptr<fwtest::RecordingConnection> m_connection =
        std::make_unique<fwtest::RecordingConnection>(fwtest::SerialRecord());
    CSerialProtocal2 m_channel;

    void SetUp() override { m_channel.setZBConnection(m_connection.get()); }
};

TEST_F(ChannelBytesTest, CommandsGoOutAsTheirFramesAddressedToTheCurrentDevice)
{
    struct Case {
        const char* name;
        unsigned char type, target, command;
        Bytes data;
        Bytes frame;
    };
    const Case cases[] = {
        {"system query", 0x60, 0, 0x01, {}, {0xF0, 0x01, 0xF1}},
        {"application version", 0x60, 0, 0x80, {3}, {0xC3, 0x80, 0x60, 0x00, 0x03, 0x20}},
        {"device information without a selector", 0x63, 2, 0x80, {}, Frame(0x80, {0x63, 2, 1})},
        {"status acknowledge", 0x60, 0, 0x00, {}, Frame(0x00, {1})},
        {"reboot to the application", 0x60, 0, 0x83, {1}, Frame(0x83, {0x60, 0, 1})},
        {"reboot without argument", 0x54, 0, 0x83, {}, Frame(0x83, {0x54, 0, 0})},
        {"reboot of cameras goes to their controller", 0x39, 6, 0x83, {1}, Frame(0x83, {0x63, 0, 1})},
        {"capability query ignores the target", 0x60, 3, 0x88, {}, Frame(0x88, {0x60, 0, 1})},
        {"power override", 0x60, 0, 0x90, {0x57, 0, 1}, Frame(0x90, {0x57, 0, 1})},
        {"diagnostic", 0x60, 0, 0xB3, {0x31, 0, 0x0D, 1}, Frame(0xB3, {0x60, 0, 0x31, 0, 0x0D, 1})},
        {"upgrade request", 0x37, 5, 0xF0, {1, 2}, Frame(0xF0, {0x37, 5, 1, 2})},
        {"file pointer", 0x60, 0, 0xF1, {0, 0, 0x10, 0}, Frame(0xF1, {0x60, 0, 0, 0, 0x10, 0})},
        {"checksum query", 0x60, 0, 0xF3, {0xAB, 0xCD}, Frame(0xF3, {0x60, 0, 0xAB, 0xCD})},
        {"boot loader confirmation", 0x60, 0, 0xF4, {7}, Frame(0xF4, {0x60, 0, 1, 7})},
    };
    for (const Case& c : cases) {
        m_connection->Forget();
        m_channel.setCurDeviceType(c.type, c.target);
        EXPECT_TRUE(m_channel.SendSP2Command(c.command, c.data.data(), static_cast<int>(c.data.size()))) << c.name;
        const std::vector<Bytes> written = Written();
        ASSERT_EQ(1u, written.size()) << c.name;
        EXPECT_EQ(OnSerial(c.frame), written[0]) << c.name << ": " << Hex(written[0]);
    }
}

TEST_F(ChannelBytesTest, CommandsOutsideTheTableOrTheirLengthRuleSendNothing)
{
    const Bytes many(254, 0x11);
    struct Case {
        const char* name;
        unsigned char command;
        int length;
    };
    const Case cases[] = {
        {"unknown command", 0x55, 0},   {"diagnostic with 3 bytes", 0xB3, 3},
        {"diagnostic with 5 bytes", 0xB3, 5}, {"upgrade request with 1 byte", 0xF0, 1},
        {"upgrade request with 3 bytes", 0xF0, 3}, {"boot loader confirmation without data", 0xF4, 0},
        {"boot loader confirmation with 2 bytes", 0xF4, 2}, {"file pointer with 254 bytes", 0xF1, 254},
        {"data transfer with 254 bytes", 0xF2, 254}, {"checksum query too long for a frame", 0xF3, 254},
    };
    m_channel.setCurDeviceType(0x60, 0);
    for (const Case& c : cases)
        EXPECT_FALSE(m_channel.SendSP2Command(c.command, many.data(), c.length)) << c.name;
    EXPECT_FALSE(m_channel.SendSP2Command(0xF2, nullptr, 4)) << "data announced but missing";
    EXPECT_TRUE(Written().empty());

    EXPECT_TRUE(m_channel.SendSP2Command(0xF2, many.data(), 253)) << "the longest data transfer";
    ASSERT_EQ(1u, Written().size());
    EXPECT_EQ(1u + 259u, Written()[0].size());
}

TEST_F(ChannelBytesTest, ADataTransferOf240BytesIsOneLongFrameOnASerialLine)
{
    Bytes data(240);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i);
    m_channel.setCurDeviceType(0x60, 0);
    ASSERT_TRUE(m_channel.SendSP2Command(0xF2, data.data(), 240));
    const std::vector<Bytes> written = Written();
    ASSERT_EQ(1u, written.size());
    const Bytes& packet = written[0];
    ASSERT_EQ(1u + 246u, packet.size());
    EXPECT_EQ((Bytes{0x00, 0x0F, 242, 0xF2, 0x60, 0x00, 0, 1}), Bytes(packet.begin(), packet.begin() + 8));
    unsigned char check = 0;
    for (size_t i = 1; i < packet.size(); ++i)
        check ^= packet[i];
    EXPECT_EQ(0, check) << "the whole frame XORs to 0";
}

TEST_F(ChannelBytesTest, OnAReportConnectionALongFrameGoesOutAsZeroFilledReportsWithReportId2)
{
    Attach(fwtest::UsbRecord(), 64);
    ASSERT_EQ(63, m_channel.getReportPayloadSize());
    Bytes data(240, 0xA5);
    m_channel.setCurDeviceType(0x60, 0);
    ASSERT_TRUE(m_channel.SendSP2Command(0xF2, data.data(), 240));
    const std::vector<Bytes> written = Written();
    ASSERT_EQ(4u, written.size());
    Bytes joined;
    for (const Bytes& report : written) {
        ASSERT_EQ(64u, report.size());
        EXPECT_EQ(2, report[0]);
        joined.insert(joined.end(), report.begin() + 1, report.end());
    }
    Bytes frame = Frame(0xF2, [&] {
        Bytes payload{0x60, 0};
        payload.insert(payload.end(), data.begin(), data.end());
        return payload;
    }());
    ASSERT_EQ(246u, frame.size());
    frame.resize(4 * 63, 0);
    EXPECT_EQ(frame, joined);
}

TEST_F(ChannelBytesTest, FramesFollowTheReportLayoutOfTheConnection)
{
    Bytes longData(20, 0x33);
    struct Case {
        const char* name;
        tagZBCONNECTIONINFO info;
        int reportLength;
        const Bytes* data;  // null: a system query
        std::vector<Bytes> packets;
    };
    const Bytes shortFrame{0xF0, 0x01, 0xF1};
    Bytes padded{2, 0xF0, 0x01, 0xF1};
    padded.resize(1 + 17, 0);
    Bytes bigReport{2, 0xF0, 0x01, 0xF1};
    bigReport.resize(1 + 1024, 0);
    Bytes longFrame = Frame(0xF2, [&] {
        Bytes payload{0x60, 0};
        payload.insert(payload.end(), longData.begin(), longData.end());
        return payload;
    }());
    const Case cases[] = {
        {"report-based: a short frame fills one report", fwtest::UsbRecord(), 0, nullptr, {padded}},
        {"report id in data: the short frame alone, report id 2", fwtest::UsbRecord(0x160, true), 0, nullptr,
         {Bytes{2, 0xF0, 0x01, 0xF1}}},
        {"product id 0x58: a long frame in one packet without report id", fwtest::UsbRecord(0x58), 64, &longData,
         {OnSerial(longFrame)}},
        {"reports smaller than a short frame carry it in pieces", fwtest::UsbRecord(), 3, nullptr,
         {Bytes{2, 0xF0, 0x01}, Bytes{2, 0xF1, 0x00}}},
        {"reports larger than the frame buffer", fwtest::UsbRecord(), 1025, nullptr, {bigReport}},
    };
    for (const Case& c : cases) {
        Attach(c.info, c.reportLength);
        m_channel.setCurDeviceType(0x60, 0);
        if (c.data)
            ASSERT_TRUE(m_channel.SendSP2Command(0xF2, c.data->data(), static_cast<int>(c.data->size()))) << c.name;
        else
            ASSERT_TRUE(m_channel.SendSP2Command(0x01)) << c.name;
        EXPECT_EQ(c.packets, Written()) << c.name;
    }
}

TEST_F(ChannelBytesTest, FrameModesChooseTheFormAndRefuseWhatTheyCannotCarry)
{
    const Bytes three{1, 2, 3};
    const Bytes fifteen(15, 9);
    ASSERT_TRUE(m_channel.FrameChecksumAndSendData(0x42, three.data(), 3, CSerialProtocal2::MODE_SHORT));
    ASSERT_TRUE(m_channel.FrameChecksumAndSendData(0x42, three.data(), 3, CSerialProtocal2::MODE_LONG));
    ASSERT_TRUE(m_channel.FrameChecksumAndSendData(0x42, fifteen.data(), 15, CSerialProtocal2::MODE_BY_LENGTH));
    EXPECT_FALSE(m_channel.FrameChecksumAndSendData(0x42, fifteen.data(), 15, CSerialProtocal2::MODE_SHORT));
    EXPECT_FALSE(m_channel.FrameChecksumAndSendData(0x42, three.data(), 3, 3));
    const std::vector<Bytes> written = Written();
    ASSERT_EQ(3u, written.size());
    EXPECT_EQ(OnSerial({0xC3, 0x42, 1, 2, 3, 0xC3 ^ 0x42 ^ 1 ^ 2 ^ 3}), written[0]);
    EXPECT_EQ(OnSerial({0x0F, 3, 0x42, 1, 2, 3, 0x0F ^ 3 ^ 0x42 ^ 1 ^ 2 ^ 3}), written[1]);
    EXPECT_EQ(1u + 19u, written[2].size());
    EXPECT_EQ(0x0F, written[2][1]);
}

TEST_F(ChannelBytesTest, TheCheckByteIsWrittenAfterTheFrameInEitherForm)
{
    unsigned char shortFrame[8] = {0xC3, 0x80, 0x60, 0x00, 0x03, 0xEE, 0xEE};
    EXPECT_EQ(6, CSerialProtocal2::CalculateFrameChecksum(shortFrame, CSerialProtocal2::MODE_SHORT));
    EXPECT_EQ(0x20, shortFrame[5]);
    EXPECT_EQ(0xEE, shortFrame[6]) << "nothing written past the check byte";
    unsigned char longFrame[8] = {0x0F, 0x02, 0x80, 0x60, 0x00, 0xEE, 0xEE};
    EXPECT_EQ(6, CSerialProtocal2::CalculateFrameChecksum(longFrame, CSerialProtocal2::MODE_LONG));
    EXPECT_EQ(0x0F ^ 0x02 ^ 0x80 ^ 0x60, longFrame[5]);
    EXPECT_EQ(0, CSerialProtocal2::CalculateFrameChecksum(longFrame, 5));
}

TEST_F(ChannelBytesTest, WithoutAConnectionNothingIsSent)
{
    m_channel.setZBConnection(nullptr);
    EXPECT_FALSE(m_channel.SendSP2Command(0x01));
    const unsigned char byte = 1;
    EXPECT_FALSE(m_channel.WriteDataOut(&byte, 1, true, 2));
    EXPECT_TRUE(Written().empty());
}

TEST_F(ChannelBytesTest, AStatusFrameIsAnsweredWithTheAcknowledge)
{
    m_channel.DataIn(fwtest::Packet(Frame(0x00, {0x60, 0x00})).get());
    m_channel.ProcessDataSP2();
    EXPECT_EQ((std::vector<Bytes>{OnSerial({0xE1, 0x00, 0x01, 0xE0})}), Written());
}

TEST(ChannelReportSizeTest, TheReportPayloadSizeFollowsTheConnectionsOutputReportLength)
{
    struct Case {
        const char* name;
        int earlierLength;  // of a connection attached before, 0 for none
        tagZBCONNECTIONINFO info;
        unsigned char deviceType;
        int length;
        int payloadSize;
        bool reportBased, idInData;
        const char* log;
    };
    const Case cases[] = {
        {"serial line", 0, fwtest::SerialRecord(), 0, 0, 17, false, false,
         " connection report size=0\n final size=0\n"},
        {"report of 64", 0, fwtest::UsbRecord(), 0, 64, 63, true, false,
         " connection report size=64\n final size=64\n"},
        {"no length keeps the size", 64, fwtest::UsbRecord(), 0, 0, 63, true, false,
         " connection report size=0\n final size=0\n"},
        {"negative on product id 0xFF", 64, fwtest::UsbRecord(0xFF), 0, -1, 17, true, false,
         " connection report size=-1\n final size=18\n"},
        {"negative on another product id", 64, fwtest::UsbRecord(0x160), 0, -1, 17, true, false,
         " connection report size=-1\n final size=18\n"},
        {"product id 0x58", 0, fwtest::UsbRecord(0x58), 0, 64, 63, true, true,
         " connection report size=64\n final size=64\n"},
        {"device type 0x58", 0, fwtest::UsbRecord(0x160), 0x58, 64, 63, true, true,
         " connection report size=64\n final size=64\n"},
        {"HID record", 0, fwtest::UsbRecord(0x160, true), 0, 0, 17, true, true,
         " connection report size=0\n final size=0\n"},
    };
    for (const Case& c : cases) {
        CSerialProtocal2 channel;
        channel.setCurDeviceType(c.deviceType, 0);
        fwtest::RecordingConnection earlier(fwtest::UsbRecord(), c.earlierLength);
        fwtest::RecordingConnection connection(c.info, c.length);
        if (c.earlierLength)
            channel.setZBConnection(&earlier);
        testing::internal::CaptureStderr();
        channel.setZBConnection(&connection);
        EXPECT_EQ(c.log, testing::internal::GetCapturedStderr()) << c.name;
        EXPECT_EQ(c.payloadSize, channel.getReportPayloadSize()) << c.name;
        EXPECT_EQ(c.reportBased, channel.isReportBased()) << c.name;
        EXPECT_EQ(c.idInData, channel.isReportIdInData()) << c.name;
        EXPECT_EQ(&connection, channel.getZBConnection()) << c.name;
    }
}

}  // namespace channel_bytes
