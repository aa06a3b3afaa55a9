// What the channel makes of received bytes: frames cut from the input, every reply decoded into
// its signal, the camera check, and the reboots that some replies send.
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "FixedWait.h"
#include "Protocol2Frame.h"

namespace channel_decoders {

using fwtest::Bytes;
using fwtest::Frame;
using Lines = std::vector<std::string>;

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Bytes Spoiled(Bytes frame)
{
    frame.back() ^= 0x01;
    return frame;
}

class ChannelDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { Attach(fwtest::SerialRecord(), 0); }

    void Attach(const tagZBCONNECTIONINFO& info, int outputReportLength)
    {
        m_connection = std::make_unique<fwtest::RecordingConnection>(info, outputReportLength);
        testing::internal::CaptureStderr();
        m_channel.setZBConnection(m_connection.get());
        testing::internal::GetCapturedStderr();
    }
    // Each packet in turn, as the reader thread hands them over.
    void Receive(const std::vector<Bytes>& packets, uint8_t reportId = 0)
    {
        for (const Bytes& bytes : packets) {
            m_channel.DataIn(fwtest::Packet(bytes, reportId).get());
            m_channel.ProcessDataSP2();
        }
    }
    Lines Signals() const { return m_signals.Lines(); }

    std::unique_ptr<fwtest::RecordingConnection> m_connection;
    CSerialProtocal2 m_channel;
    fwtest::SignalRecorder m_signals{m_channel};
};

const Bytes kCameraReply = Frame(0x01, {0x60, 0x01, 0x37, 0x02});
const Lines kCameraReplyLines = {"queryDeviceTypeDone 0x60 0x37 2"};

TEST_F(ChannelDecoderTest, RepliesAreCutFromTheInputWhereverThePacketsEnd)
{
    struct Case {
        const char* name;
        std::vector<Bytes> packets;
        Lines lines;
    };
    const Bytes version = Frame(0x80, {0x60, 0x00, 0x03, 1, 2, 3, 4});
    const Lines both = {"queryDeviceTypeDone 0x60 0x37 2", "queryApplicationVersionDone 1 2 3 4"};
    const Case cases[] = {
        {"one reply", {kCameraReply}, kCameraReplyLines},
        {"split over two packets", {Bytes(kCameraReply.begin(), kCameraReply.begin() + 3),
                                    Bytes(kCameraReply.begin() + 3, kCameraReply.end())}, kCameraReplyLines},
        {"split after the header", {Bytes(kCameraReply.begin(), kCameraReply.begin() + 1),
                                    Bytes(kCameraReply.begin() + 1, kCameraReply.end())}, kCameraReplyLines},
        {"two replies in one packet", {Join({kCameraReply, version})}, both},
        {"garbage before a reply", {Join({{0x11, 0x22, 0x00, 0x44}, kCameraReply})}, kCameraReplyLines},
        {"a corrupted reply before a good one", {Join({Spoiled(version), kCameraReply})}, kCameraReplyLines},
        {"a corrupted reply split from a good one", {Spoiled(version), kCameraReply}, kCameraReplyLines},
        {"only garbage", {{0x12, 0x34, 0x56}}, {}},
    };
    for (const Case& c : cases) {
        CSerialProtocal2 channel;
        fwtest::SignalRecorder signals(channel);
        for (const Bytes& bytes : c.packets) {
            channel.DataIn(fwtest::Packet(bytes).get());
            channel.ProcessDataSP2();
        }
        EXPECT_EQ(c.lines, signals.Lines()) << c.name;
    }
}

TEST_F(ChannelDecoderTest, AReplyIsDecodedOnlyOnceItsLastByteArrived)
{
    Receive({Bytes(kCameraReply.begin(), kCameraReply.end() - 1)});
    EXPECT_TRUE(Signals().empty());
    Receive({Bytes(kCameraReply.end() - 1, kCameraReply.end())});
    EXPECT_EQ(kCameraReplyLines, Signals());
}

TEST_F(ChannelDecoderTest, OnAReportConnectionOnlyReportsWithId2CountAndTheirPaddingIsSkipped)
{
    Attach(fwtest::UsbRecord(), 64);
    Bytes padded = kCameraReply;
    padded.resize(63, 0);
    Receive({padded}, 3);
    EXPECT_TRUE(Signals().empty()) << "report id 3 is dropped";
    Receive({padded, padded}, 2);
    EXPECT_EQ((Lines{kCameraReplyLines[0], kCameraReplyLines[0]}), Signals());
}

TEST_F(ChannelDecoderTest, WithTheReportIdInTheDataTheReportIdByteJoinsTheInput)
{
    Attach(fwtest::UsbRecord(0x58), 64);
    // The report id byte 0xF0 and the next byte form a system query reply's header and command.
    Receive({Bytes{0x01, 0xF1}}, 0xF0);
    EXPECT_TRUE(Signals().empty()) << "a reply of no payload is ignored";
    EXPECT_EQ(0u, m_connection->Written().size());
    Receive({Bytes(kCameraReply.begin() + 1, kCameraReply.end())}, kCameraReply[0]);
    EXPECT_EQ(kCameraReplyLines, Signals());
}

TEST_F(ChannelDecoderTest, SystemQueryRepliesReportTheDeviceAndItsCameras)
{
    struct Case {
        const char* name;
        Bytes payload;
        Lines lines;
        unsigned char bMarker;
    };
    const Case cases[] = {
        {"(39, 2)", {0x63, 0x01, 0x39, 0x02}, {"queryDeviceTypeDone 0x63 0x39 2"}, 0},
        {"(42, 1) sets the B marker", {0x60, 0x01, 0x42, 0x01}, {"queryDeviceTypeDone 0x60 0x00 0"}, 0x42},
        {"a later camera pair wins", {0x64, 0x01, 0x37, 0x01, 0x3B, 0x04}, {"queryDeviceTypeDone 0x64 0x3B 4"}, 0},
        {"pairs with value 0 are skipped", {0x60, 0x01, 0x37, 0x02, 0x39, 0x00, 0x42, 0x00},
         {"queryDeviceTypeDone 0x60 0x37 2"}, 0},
        {"no pairs", {0x58, 0x01}, {"queryDeviceTypeDone 0x58 0x00 0"}, 0},
        {"one byte is ignored", {0x60}, {}, 0},
    };
    for (const Case& c : cases) {
        CSerialProtocal2 channel;
        fwtest::SignalRecorder signals(channel);
        channel.DataIn(fwtest::Packet(Frame(0x01, c.payload)).get());
        channel.ProcessDataSP2();
        EXPECT_EQ(c.lines, signals.Lines()) << c.name;
        EXPECT_EQ(c.bMarker, channel.getBMarker()) << c.name;
        if (!c.lines.empty())
            EXPECT_EQ(c.payload[0], channel.getCurDeviceType()) << c.name;
    }
}

TEST_F(ChannelDecoderTest, ASystemQueryReplyOfTheRebootingTypesSendsAReboot)
{
    for (unsigned char type : {0x54, 0x55}) {
        m_connection->Forget();
        Receive({Frame(0x01, {type, 0x01})});
        EXPECT_TRUE(Signals().empty()) << int(type);
        const Bytes reboot = Join({{0}, Frame(0x83, {type, 0, 0})});
        EXPECT_EQ(std::vector<Bytes>{reboot}, m_connection->Written()) << int(type);
        Receive({Frame(0x83, {type, 0})});
        EXPECT_EQ(Lines{"queryDeviceTypeDone 0x" + std::string(type == 0x54 ? "54" : "55") + " 0x00 0"}, Signals());
        m_signals.Clear();
    }
    m_channel.setCurDeviceType(0x60, 0);
    Receive({Frame(0x83, {0x60, 0})});
    EXPECT_EQ(Lines{"requestRebootDone"}, Signals());
}

TEST_F(ChannelDecoderTest, DeviceInformationRepliesReportTheirSelectorsValues)
{
    struct Case {
        const char* name;
        Bytes frame;
        Lines lines;
    };
    const Case cases[] = {
        {"a 9-byte version reply reports patch 0", Frame(0x80, {0x60, 0, 3, 1, 2, 3}),
         {"queryApplicationVersionDone 1 2 3 0"}},
        {"application version", Frame(0x80, {0x60, 0, 3, 1, 2, 3, 4}), {"queryApplicationVersionDone 1 2 3 4"}},
        {"boot loader version", Frame(0x80, {0x60, 0, 5, 1, 0, 0, 26}), {"queryBootloaderVersionDone 1 0 0 26"}},
        {"manufacturing version", Frame(0x80, {0x60, 0, 7, 2, 1, 0, 0}), {"queryManufacturingVersionDone 2 1 0 0"}},
        {"kernel version", Frame(0x80, {0x60, 0, 22, 4, 9, 1, 5}), {"queryKernelVersionDone 4 9 1 5"}},
        {"file system version", Frame(0x80, {0x60, 0, 24, 7, 8, 9, 10}), {"queryFileSystemVersionDone 7 8 9 10"}},
        {"application id", Frame(0x80, {0x37, 0x04, 10, 0}), {"queryAppIDDone 0 0x37 0x04"}},
        {"application id of a controller", Frame(0x80, {0x60, 0x00, 10, 5}), {"queryAppIDDone 5 0x60 0x00"}},
        {"a version in a long frame", {0x0F, 7, 0x80, 0x60, 0, 3, 9, 8, 7, 6, 0x0F ^ 7 ^ 0x80 ^ 0x60 ^ 3 ^ 9 ^ 8 ^ 7 ^ 6},
         {"queryApplicationVersionDone 9 8 7 6"}},
        {"an unknown selector", Frame(0x80, {0x60, 0, 4, 1, 2, 3}), {}},
    };
    for (const Case& c : cases) {
        m_signals.Clear();
        Receive({c.frame});
        EXPECT_EQ(c.lines, Signals()) << c.name;
    }
}

TEST_F(ChannelDecoderTest, ASerialNumberIsReportedOnceAReplyCarriesAtLeastTheAnnouncedLength)
{
    Receive({Frame(0x80, {0x60, 0, 2, 10, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'})});
    EXPECT_TRUE(Signals().empty()) << "10 announced, 8 carried";
    Receive({Frame(0x80, {0x60, 0, 2, 2, 'I', 'J'})});
    EXPECT_EQ(Lines{"querySerialNumberDone ABCDEFGHIJ"}, Signals()) << "the kept characters begin the report";
    Receive({Frame(0x80, {0x60, 0, 2, 3, 'X', 'Y', 'Z'})});
    EXPECT_EQ((Lines{"querySerialNumberDone ABCDEFGHIJ", "querySerialNumberDone XYZ"}), Signals())
        << "the text starts afresh after a report";
}

TEST_F(ChannelDecoderTest, CapabilityRepliesReportTheAsicFlagOnlyWhenEveryConditionHolds)
{
    struct Case {
        const char* name;
        unsigned char current;
        Bytes payload;
        bool asic;
    };
    const Case cases[] = {
        {"all conditions", 0x60, {0x60, 0, 1, 0x80}, true},
        {"top bit clear", 0x60, {0x60, 0, 1, 0x7F}, false},
        {"page other than 1", 0x60, {0x60, 0, 2, 0x80}, false},
        {"another device type than the current", 0x63, {0x60, 0, 1, 0x80}, false},
        {"not of the family", 0x58, {0x58, 0, 1, 0x80}, false},
        {"no capability byte", 0x60, {0x60, 0, 1}, false},
    };
    for (const Case& c : cases) {
        m_signals.Clear();
        m_channel.setCurDeviceType(c.current, 0);
        Receive({Frame(0x88, c.payload)});
        const std::string type = c.payload[0] == 0x60 ? "0x60" : "0x58";
        EXPECT_EQ(Lines{"queryDeviceCapabilityDone " + type + " 0x00 " + (c.asic ? "true" : "false")}, Signals())
            << c.name;
    }
    m_signals.Clear();
    m_channel.setCurDeviceType(0x64, 0);
    Receive({Frame(0x01, {0x64, 0x01, 0x3B, 0x02})});
    Receive({{0x0F, 4, 0x88, 0x64, 0, 1, 0x81, 0x0F ^ 4 ^ 0x88 ^ 0x64 ^ 1 ^ 0x81}});
    EXPECT_EQ((Lines{"queryDeviceTypeDone 0x64 0x3B 2", "queryDeviceCapabilityDone 0x64 0x3B true"}), Signals())
        << "a long frame, with the camera type of the last system query";
}

TEST_F(ChannelDecoderTest, RepliesOfTheFlashStepsReportTheirResults)
{
    struct Case {
        const char* name;
        Bytes frame;
        Lines lines;
    };
    const Case cases[] = {
        {"diagnostic: camera address", Frame(0xB3, {0x60, 0, 0x31, 0x00, 0x0D, 0x01, 0x06}), {"queryCameraAddressDone 0x06"}},
        {"diagnostic: channel mode", Frame(0xB3, {0x6B, 0, 0x31, 0x00, 0x0E, 0x01, 0x02}),
         {"queryCameraChannelModeDone 0x02"}},
        {"diagnostic of another family", Frame(0xB3, {0x58, 0, 0x31, 0x00, 0x0D, 0x01, 0x06}), {}},
        {"diagnostic of another item", Frame(0xB3, {0x60, 0, 0x31, 0x00, 0x0F, 0x01, 0x06}), {}},
        {"upgrade accepted", Frame(0xF0, {0x60, 0, 1}), {"requestFirmwareUpgradeDone"}},
        {"upgrade refused", Frame(0xF0, {0x60, 0, 0}), {}},
        {"file pointer", Frame(0xF1, {0x60, 0, 0x00, 0x01, 0x02, 0x03}), {"flashFilePointerDone 66051"}},
        {"file pointer of another type", Frame(0xF1, {0x63, 0, 0x00, 0x01, 0x02, 0x03}), {}},
        {"file pointer of another target", Frame(0xF1, {0x60, 1, 0x00, 0x01, 0x02, 0x03}), {}},
        {"data transfer", Frame(0xF2, {0x60, 0, 1, 0x00, 0x00, 0x10, 0xF0}), {"flashDataTransferDone 4336"}},
        {"data transfer failed", Frame(0xF2, {0x60, 0, 0, 0x00, 0x00, 0x10, 0xF0}), {}},
        {"checksum good", Frame(0xF3, {0x60, 0, 1}), {"flashChecksumRequestDone true 0"}},
        {"checksum bad", Frame(0xF3, {0x60, 0, 2}), {"flashChecksumRequestDone false 0"}},
        {"boot loader upgrade request", Frame(0xF4, {0x60, 0}), {"requestBootloaderUpgradeDone"}},
        {"power override", Frame(0x90, {0x57, 0, 1}), {"sendPowerOverrideDone"}},
        {"negative acknowledge", Frame(0xFF, {0xF2}), {"commandUnsupported 0xF2"}},
        {"an unknown reply", Frame(0x42, {1, 2}), {}},
    };
    for (const Case& c : cases) {
        m_signals.Clear();
        m_channel.setCurDeviceType(0x60, 0);
        Receive({c.frame});
        EXPECT_EQ(c.lines, Signals()) << c.name;
    }
    EXPECT_TRUE(m_connection->Written().empty()) << "no reboot after a checksum reply of type 0x60";
}

TEST_F(ChannelDecoderTest, ACameraReplyWhoseMaskDiffersFromTheTargetReportsTheMissingCameras)
{
    struct Case {
        const char* name;
        Bytes frame;
        Lines lines;
    };
    const Case cases[] = {
        {"file pointer, bit 2 missing", Frame(0xF1, {0x37, 0x03, 0, 0, 0, 0}), {"flashDeviceQueryFilePointerTimeout 0x04"}},
        {"upgrade request", Frame(0xF0, {0x37, 0x05, 1}), {"requestFirmwareUpgradeTimeout 0x02"}},
        {"boot loader upgrade", Frame(0xF4, {0x37, 0x06}), {"requestFirmwareUpgradeTimeout 0x01"}},
        {"data transfer", Frame(0xF2, {0x37, 0x0F, 1, 0, 0, 0, 0}), {"flashDeviceTimeout 0x08"}},
        {"checksum", Frame(0xF3, {0x37, 0x00, 1}), {"queryFlashChecksumTimeout 0x07"}},
        {"every camera answered", Frame(0xF1, {0x37, 0x07, 0, 0, 0x01, 0x00}), {"flashFilePointerDone 256"}},
    };
    for (const Case& c : cases) {
        m_signals.Clear();
        m_channel.setCurDeviceType(0x37, 0x07);
        Receive({c.frame});
        EXPECT_EQ(c.lines, Signals()) << c.name;
    }
}

TEST_F(ChannelDecoderTest, AChecksumReplyRebootsTheTypesThatNeedIt)
{
    struct Case {
        const char* name;
        unsigned char type;
        bool rebootFlag;
        unsigned char status;
        bool reboots;
    };
    const Case cases[] = {
        {"0x54 always", 0x54, false, 0, true},
        {"0x55 always", 0x55, false, 1, true},
        {"0x58 with the flag", 0x58, true, 1, true},
        {"0x58 without the flag", 0x58, false, 1, false},
        {"0x68 on success", 0x68, false, 1, true},
        {"0x68 on failure", 0x68, true, 0, false},
        {"0x60 never", 0x60, true, 1, false},
    };
    for (const Case& c : cases) {
        m_signals.Clear();
        m_connection->Forget();
        m_channel.setCurDeviceType(c.type, 0);
        m_channel.setRebootAfterChecksum(c.rebootFlag);
        FixedWait::RecordedWaits waits;
        Receive({Frame(0xF3, {c.type, 0, c.status})});
        const std::vector<Bytes> reboot{Join({{0}, Frame(0x83, {c.type, 0, 1})})};
        EXPECT_EQ(c.reboots ? reboot : std::vector<Bytes>{}, m_connection->Written()) << c.name;
        EXPECT_EQ(Lines{std::string("flashChecksumRequestDone ") + (c.status == 1 ? "true" : "false") + " 0"}, Signals())
            << c.name;
        const std::vector<unsigned long> pause{3000};
        EXPECT_EQ(c.type == 0x68 && c.reboots ? pause : std::vector<unsigned long>{}, waits.Waits())
            << c.name << ": only the projector is given time to restart";
    }
}

TEST_F(ChannelDecoderTest, TheLongestFrameAHeaderCanAnnounceIsDecoded)
{
    Bytes payload{0x60, 0, 0x03, 5, 6, 7, 8};
    payload.resize(255, 0xEE);
    Bytes frame = protocol2::BuildFrame(0x80, payload.data(), 255, protocol2::FRAME_LONG);
    ASSERT_EQ(259u, frame.size());
    Receive({frame, frame});
    EXPECT_EQ((Lines{"queryApplicationVersionDone 5 6 7 8", "queryApplicationVersionDone 5 6 7 8"}), Signals());
}

}  // namespace channel_decoders
