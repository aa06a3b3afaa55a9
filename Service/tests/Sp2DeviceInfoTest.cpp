// Protocol-2 device information: texts that arrive in pieces, firmware versions packed per
// family, checksums, the remembered query of the upgrade check, the system query's confirmed
// pen-tray changes, the serial-number write, the EEPROM read-back, raw tracker data and the
// big-endian helpers.

#include <cmath>
#include <limits>

#include "BigEndian.h"
#include "Sp2ToolsTestSupport.h"

namespace sp2tools {
namespace {

typedef std::vector<std::string> InfoEvents;

Bytes Reply(unsigned char address, unsigned char sub, unsigned char item, Bytes content)
{
    Bytes payload{address, sub, item};
    payload.insert(payload.end(), content.begin(), content.end());
    return Frame(0x80, payload);
}

// A text reply: the total length, then the characters.
Bytes TextReply(unsigned char address, unsigned char sub, unsigned char item, unsigned char total,
                const std::string& characters)
{
    Bytes content{total};
    content.insert(content.end(), characters.begin(), characters.end());
    return Reply(address, sub, item, content);
}

class Sp2DeviceInfoTest : public Sp2ToolsTest {
protected:
    void SetUp() override { analyzer.Identify(kType143); }
};

TEST_F(Sp2DeviceInfoTest, TextsArriveInPiecesAndAreHandedOnOnce)
{
    const std::string serial = "ZB0042-SIM-000017-ABCDEFGHIJKLM";  // 31 characters
    analyzer.Feed(TextReply(0x20, 0, 2, 31, serial.substr(0, 20)));
    EXPECT_TRUE(analyzer.TakeEvents().empty());
    analyzer.Feed(TextReply(0x20, 0, 2, 31, serial.substr(20)));
    EXPECT_EQ((InfoEvents{"text 8 sn " + serial}), analyzer.TakeEvents());

    // 0xFF arrives as 'F'.
    analyzer.Feed(Reply(0x31, 0, 1, {3, 'A', 0xFF, 'B'}));
    EXPECT_EQ((InfoEvents{"text 0 hw AFB"}), analyzer.TakeEvents());
}

TEST_F(Sp2DeviceInfoTest, TextsGoWhereTheirAddressSays)
{
    legacytest::LogLines log;
    const struct {
        unsigned char address;
        unsigned char sub;
        unsigned char item;
        InfoEvents events;
    } cases[] = {
        {0x31, 0, 1, {"text 0 hw XY"}}, {0x32, 1, 2, {"text 1 sn XY"}},  {0x36, 0, 2, {"text 0 sn XY"}},
        {0x37, 4, 2, {"text 2 sn XY"}}, {0x3B, 8, 2, {"text 3 sn XY"}},  {0x37, 3, 2, {}},
        {0x20, 0, 1, {"text 8 hw XY"}}, {0xFF, 0, 2, {"text 8 sn XY"}},  {0x5A, 1, 1, {}},
        {0x5A, 1, 2, {}},               {kType143, 0, 13, {}},
    };
    for (const auto& c : cases) {
        analyzer.Feed(TextReply(c.address, c.sub, c.item, 2, "XY"));
        EXPECT_EQ(c.events, analyzer.TakeEvents()) << int(c.address) << " " << int(c.item);
    }
    EXPECT_EQ(1, LinesEndingWith(log, ": Wireless Controller adapter hardware version: XY"));
    EXPECT_EQ(1, LinesEndingWith(log, ": Wireless Controller adapter serial number: XY"));
    EXPECT_EQ(2, LinesEndingWith(log, ": Board serial number: XY"));
}

TEST_F(Sp2DeviceInfoTest, OverLongTextsAreCutAndStayPendingUntilAskedAgain)
{
    // A total of 40 is never reached: the text stops at 31 characters.
    analyzer.Feed(TextReply(0x20, 0, 2, 40, std::string(20, 'a')));
    analyzer.Feed(TextReply(0x20, 0, 2, 40, std::string(20, 'b')));
    EXPECT_TRUE(analyzer.TakeEvents().empty());
    // Asking again starts the text afresh.
    analyzer.SendDeviceInfoQuerySet(0x20, 0, 2, false);
    analyzer.Feed(TextReply(0x20, 0, 2, 3, "new"));
    EXPECT_EQ((InfoEvents{"text 8 sn new"}), analyzer.TakeEvents());
    // Hardware versions stop at 15 characters.
    analyzer.Feed(TextReply(0x20, 0, 1, 15, std::string(14, 'h')));
    analyzer.Feed(TextReply(0x20, 0, 1, 15, "hhh"));
    EXPECT_EQ((InfoEvents{"text 8 hw " + std::string(15, 'h')}), analyzer.TakeEvents());
}

TEST_F(Sp2DeviceInfoTest, FirmwareVersionsArePackedPerFamily)
{
    const struct {
        const char* name;
        unsigned char deviceType;
        Bytes reply;
        InfoEvents events;
    } cases[] = {
        {"Pellion application", kType153, {kType153, 0, 3, 5, 2, 17, 9}, {"firmware 8 2 5 2", "build 8 2 17 9"}},
        {"Pellion application, short", kType153, {kType153, 0, 3, 5, 2, 17}, {"firmware 8 2 5 131089"}},
        {"142 application: 16-bit halves", kType142, {kType142, 0, 3, 5, 2, 17, 9}, {"firmware 8 2 5 131089"}},
        {"ZBR application", kType171, {kType171, 0, 3, 5, 2, 17, 9}, {"firmware 8 2 5 2", "build 8 2 17 0"}},
        {"142 boot: bytes", kType142, {kType142, 0, 5, 1, 4, 2, 0}, {"firmware 8 0 1 1026"}},
        {"142 manufacturing", kType142, {kType142, 0, 7, 1, 4, 2, 0}, {"firmware 8 3 1 1026"}},
        {"Pellion boot", kType153, {kType153, 0, 5, 1, 4, 2, 7}, {"firmware 8 0 1 4", "build 8 0 2 7"}},
        {"ZBR boot", kType171, {kType171, 0, 5, 1, 4, 2, 7}, {"firmware 8 0 1 4", "build 8 0 2 0"}},
        {"device 0x35", kType142, {0x35, 1, 3, 5, 2, 17, 0}, {"firmware 53 1 5 131089"}},
        {"Pellion camera", kType153, {0x37, 2, 3, 5, 2, 17, 9}, {"firmware 1 2 5 2", "build 1 2 17 9"}},
        {"Pellion camera boot", kType153, {0x37, 8, 5, 1, 4, 2, 7}, {"firmware 3 0 1 4", "build 3 0 2 7"}},
        {"other device: logged only", kType142, {0x10, 0, 3, 2, 3, 4, 0}, {}},
    };
    for (const auto& c : cases) {
        EventAnalyzer versions;
        versions.Identify(c.deviceType);
        versions.Feed(Frame(0x80, c.reply));
        EXPECT_EQ(c.events, versions.TakeEvents()) << c.name;
    }
}

TEST_F(Sp2DeviceInfoTest, DeviceVersionOfTheRememberedQuery)
{
    EXPECT_EQ(0u, analyzer.GetDeviceVersion(kType143, 0, 3));
    analyzer.SendDeviceInfoQuerySet(kType143, 0, 3, true);
    EXPECT_EQ((std::vector<Bytes>{Frame(0x80, {kType143, 0, 3})}), analyzer.TakeSent());
    EXPECT_EQ(0u, analyzer.GetDeviceVersion(kType143, 0, 3));
    analyzer.Feed(Reply(kType143, 0, 3, {5, 2, 17, 0}));
    EXPECT_EQ(0x05020011u, analyzer.GetDeviceVersion(kType143, 0, 3));
    EXPECT_EQ(0u, analyzer.GetDeviceVersion(kType143, 1, 3));
    EXPECT_EQ((InfoEvents{"firmware 8 2 5 131089", "upgrade check 1 0 3"}), analyzer.TakeEvents());
    // Another item or address is not the remembered one.
    analyzer.Feed(Reply(0x10, 0, 3, {9, 9, 9, 0}));
    EXPECT_EQ(0x05020011u, analyzer.GetDeviceVersion(kType143, 0, 3));
    EXPECT_TRUE(analyzer.TakeEvents().empty());
}

TEST_F(Sp2DeviceInfoTest, ChecksumsPerItemAndFamily)
{
    legacytest::LogLines log;
    const struct {
        Bytes reply;
        InfoEvents events;
    } cases[] = {
        {{kType143, 0, 4, 0x3A, 0x5C}, {"checksum 8 2 14940"}},
        {{0x10, 0, 4, 0x77, 0x88}, {}},
        {{kType143, 0, 6, 0x11, 0x22}, {"checksum 8 0 4386"}},
        {{kType143, 0, 8, 0x33, 0x44}, {"checksum 8 3 13124"}},
        {{kType143, 0, 9, 0x55, 0x66}, {}},
        {{kType143, 0, 10, 2}, {"test msg 58 2"}},
        {{kType143, 0, 11, 1, 2}, {}},
        {{kType143, 0, 0, 1, 2}, {}},
    };
    for (const auto& c : cases) {
        analyzer.Feed(Frame(0x80, c.reply));
        EXPECT_EQ(c.events, analyzer.TakeEvents()) << int(c.reply[0]) << " " << int(c.reply[2]);
    }
    EXPECT_EQ(2, analyzer.GetRunningImage());
    EXPECT_EQ(1, LinesEndingWith(log, ":  Device Type 0x10 - Firmware App Checksum 0x7788"));
    EXPECT_EQ(1, LinesEndingWith(log, ":  Entire hex image checksum 0x5566"));
}

TEST_F(Sp2DeviceInfoTest, PellionChecksumsAreSixteenBytes)
{
    legacytest::LogLines log;
    EventAnalyzer pellion;
    pellion.Identify(kType153);
    Bytes checksum;
    for (int i = 0; i < 16; ++i)
        checksum.push_back(static_cast<unsigned char>(0xA0 + i));
    const std::string text = "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf";
    const struct {
        unsigned char address;
        unsigned char sub;
        unsigned char item;
        InfoEvents events;
    } cases[] = {
        {kType153, 0, 4, {"checksum text 8 2 " + text}},
        {kType153, 0, 6, {"checksum text 8 0 " + text}},
        {0x37, 8, 8, {"checksum text 3 3 " + text}},
        {0x37, 5, 8, {}},
    };
    for (const auto& c : cases) {
        Bytes content = checksum;
        pellion.Feed(Reply(c.address, c.sub, c.item, content));
        EXPECT_EQ(c.events, pellion.TakeEvents()) << int(c.item);
    }
    EXPECT_EQ(1, LinesEndingWith(log, ":  Device Type 0x60 - Firmware checksum 0xA0A1A2A3A4A5A6A7A8A9AAABACADAEAF"));
    // Any other length is not a checksum.
    checksum.pop_back();
    pellion.Feed(Reply(kType153, 0, 4, checksum));
    EXPECT_TRUE(pellion.TakeEvents().empty());
}

TEST_F(Sp2DeviceInfoTest, PenTrayChangesAreConfirmedByFourReplies)
{
    const Bytes withTray = Frame(0x01, {kType143, 1, 0x10, 1});
    const Bytes lone = Frame(0x01, {kType143, 1});
    const Bytes noTray = Frame(0x01, {kType143, 1, 0x12, 1});
    EXPECT_TRUE(analyzer.GetPentrayExists());
    // Three contradicting replies, then one that agrees: the count starts again.
    for (const Bytes& reply : {lone, noTray, lone, withTray, lone, lone, lone})
        analyzer.Feed(reply);
    EXPECT_TRUE(analyzer.GetPentrayExists());
    EXPECT_TRUE(analyzer.TakeEvents().empty());
    analyzer.Feed(noTray);
    EXPECT_FALSE(analyzer.GetPentrayExists());
    EXPECT_EQ((InfoEvents{"pen tray no"}), analyzer.TakeEvents());
    analyzer.Feed(noTray);
    EXPECT_TRUE(analyzer.TakeEvents().empty());
    for (int reply = 0; reply < 4; ++reply)
        analyzer.Feed(withTray);
    EXPECT_TRUE(analyzer.GetPentrayExists());
    EXPECT_EQ((InfoEvents{"pen tray yes"}), analyzer.TakeEvents());

    // Controllers without a pen-tray bus and long replies leave the flag alone.
    EventAnalyzer other;
    other.Identify(kType142);
    for (int reply = 0; reply < 5; ++reply) {
        other.Feed(Frame(0x01, {kType142, 1}));
        other.Feed(LongFrame(0x01, {kType143, 1}));
    }
    EXPECT_TRUE(other.GetPentrayExists());
}

TEST_F(Sp2DeviceInfoTest, AnotherPrimaryControllerIsAskedForItsVersion)
{
    analyzer.Feed(Frame(0x01, {0x20, 2}));
    EXPECT_EQ((std::vector<Bytes>{{0x20, 0, 3}, {0x20, 0, 4}}), PayloadsOf(analyzer.TakeSent(), 0x80));
}

TEST_F(Sp2DeviceInfoTest, SerialNumberIsWrittenInTwoPaddedPackets)
{
    analyzer.SendSetSerialNumber(0x61, 0, "ABC");
    analyzer.SendSetSerialNumber(0x61, 1, "0123456789ABCDEFGHIJ");
    EXPECT_EQ((std::vector<Bytes>{
                  Frame(0x80, {0x61, 0, 2, 16, 'A', 'B', 'C', ' ', ' ', ' ', ' ', ' ', ' '}),
                  Frame(0x80, {0x61, 0, 2, 7, ' ', ' ', ' ', ' ', ' ', ' ', ' '}),
                  Frame(0x80, {0x61, 1, 2, 16, '0', '1', '2', '3', '4', '5', '6', '7', '8'}),
                  Frame(0x80, {0x61, 1, 2, 7, '9', 'A', 'B', 'C', 'D', 'E', 'F'}),
              }),
              analyzer.TakeSent());
}

TEST_F(Sp2DeviceInfoTest, EEpromReadBackIsComparedWithTheImage)
{
    legacytest::LogLines log;
    analyzer.SetEEpromImage({0, 1, 2, 3, 4, 5});
    analyzer.SendDeviceInfoQuerySet(kType143, 0, 3, true);
    analyzer.SendEEpromRead(kType143, 0, 0x00000002, 6);
    EXPECT_EQ(Frame(0x84, {kType143, 0, 0, 0, 0, 2, 0, 6}), analyzer.TakeSent().back());
    // Bytes 2..7: byte 3 differs, 6 and 7 lie outside the image.
    analyzer.Feed(Frame(0x84, {kType143, 0, 0, 0, 0, 2, 2, 9, 4, 5, 0xEE, 0xEE}));
    EXPECT_EQ(1, LinesEndingWith(log, "error occurs 0003 03=> 9\n"));
    EXPECT_EQ(0, LinesEndingWith(log, "=>ee\n"));
    // Another device's reply is not compared.
    analyzer.Feed(Frame(0x84, {0x10, 0, 0, 0, 0, 2, 7}));
    EXPECT_EQ(0, LinesEndingWith(log, "error occurs 0002 02=> 7\n"));
}

// An analyser whose raw tracker decoders the test calls with a frame.
class TrackerAnalyzer : public EventAnalyzer {
public:
    void Decode(const Bytes& frame, bool bellagon)
    {
        DataIn(const_cast<unsigned char*>(frame.data()), static_cast<unsigned int>(frame.size()));
        bool grabbed = false;
        ASSERT_TRUE(GrabDataFromPort(&grabbed));
        ASSERT_TRUE(grabbed);
        if (bellagon)
            DecodeRawDataFulcra();
        else
            DecodeRawData();
    }
};

void PutFloat(Bytes& bytes, float value)
{
    unsigned char four[4];
    protocol2::WriteFloat(four, value);
    bytes.insert(bytes.end(), four, four + 4);
}

TEST_F(Sp2DeviceInfoTest, RawTrackerValuesOfModel142)
{
    TrackerAnalyzer tracker;
    tracker.Identify(kType142);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    Bytes payload;
    // Values that are not finite or do not fit 16 bits after scaling are not seen.
    for (const float value : {0.5f, -0.25f, nan, 3.0f, 1.0f / 16384, 1.99f, infinity, -2.0f})
        PutFloat(payload, value);
    payload.push_back(0x00);
    tracker.Decode(LongFrame(0x03, payload), false);
    EXPECT_EQ((InfoEvents{"tracker 12 32 0", "tracker 28 240 0", "tracker 13 0 1", "tracker 29 127 92",
                      "tracker 49 128 0"}),
              tracker.TakeEvents());
    // At most once every 30 ms; the flags bits go into the codes.
    payload.back() = 0xFF;
    tracker.Decode(LongFrame(0x03, payload), false);
    EXPECT_TRUE(tracker.TakeEvents().empty());
    m_clock.Advance(30);
    tracker.Decode(LongFrame(0x03, payload), false);
    EXPECT_EQ((InfoEvents{"tracker 204 32 0", "tracker 220 240 0", "tracker 205 0 1", "tracker 221 127 92",
                      "tracker 241 128 0"}),
              tracker.TakeEvents());
    // A short frame gives nothing.
    m_clock.Advance(30);
    payload.resize(20);
    tracker.Decode(LongFrame(0x03, payload), false);
    EXPECT_TRUE(tracker.TakeEvents().empty());
}

TEST_F(Sp2DeviceInfoTest, StartingTrackerModeHandlesTheFirstRawReadingAtOnce)
{
    TrackerAnalyzer tracker;
    tracker.Identify(kType142);
    Bytes payload;
    for (int i = 0; i < 8; ++i)
        PutFloat(payload, 0.5f);
    payload.push_back(0x00);
    tracker.Decode(LongFrame(0x03, payload), false);
    ASSERT_FALSE(tracker.TakeEvents().empty());
    tracker.StopTrackerMode2();
    tracker.StartTrackerMode2(0x31);
    tracker.TakeEvents();
    tracker.Decode(LongFrame(0x03, payload), false);
    EXPECT_EQ(8u, tracker.TakeEvents().size());
}

TEST_F(Sp2DeviceInfoTest, RawTrackerPointsOfTheBellagonFamily)
{
    TrackerAnalyzer tracker;
    tracker.Identify(kType144);
    Bytes payload{0x02, 2, 1};  // type 0, two cameras; two points, then one
    const struct {
        float x, y;
        unsigned char flags;
    } points[] = {{0.5f, 0.25f, 0x01}, {-0.5f, 1.0f, 0x00}, {0.125f, 0.0625f, 0x00}};
    for (const auto& point : points) {
        PutFloat(payload, point.x);
        PutFloat(payload, point.y);
        payload.push_back(point.flags);
    }
    tracker.Decode(LongFrame(0x03, payload), true);
    const InfoEvents all{"tracker 77 32 0",  "tracker 93 16 0", "tracker 45 224 0", "tracker 61 64 0",
                     "tracker 12 8 0",   "tracker 16 4 0"};
    EXPECT_EQ(all, tracker.TakeEvents());
    // A point cut short ends the frame after the whole points before it.
    payload.resize(payload.size() - 4);
    tracker.Decode(LongFrame(0x03, payload), true);
    EXPECT_EQ(InfoEvents(all.begin(), all.begin() + 4), tracker.TakeEvents());
    // Other types are not tracker points.
    payload[0] = 0x12;
    tracker.Decode(LongFrame(0x03, payload), true);
    EXPECT_TRUE(tracker.TakeEvents().empty());
}

TEST(Sp2BigEndianTest, HelpersReadAndWriteMostSignificantByteFirst)
{
    typedef CSerialProtocol2StreamAnalyzer A;
    const unsigned char words[] = {0x12, 0x34, 0xAB, 0xCD};
    EXPECT_EQ(0x1234, A::GetShort(0, words));
    int index = 2;
    EXPECT_EQ(0xABCD, A::GetShortInt(index, words));
    EXPECT_EQ(4, index);
    EXPECT_EQ(0xFFFF, A::GetShortInt(index, nullptr));
    EXPECT_EQ(4, index);

    unsigned char single[5] = {0xEE};
    A::SetFloat(single + 1, -1.5f);
    EXPECT_EQ((Bytes{0xEE, 0xBF, 0xC0, 0x00, 0x00}), Bytes(single, single + 5));
    EXPECT_EQ(-1.5f, A::GetFloat(1, single));
    const unsigned char twice[] = {0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18};
    EXPECT_DOUBLE_EQ(3.141592653589793, A::GetDouble(0, twice));

    int16_t out = 7;
    EXPECT_FALSE(protocol2::ScaleToInt16(2.0, 16384.0, out));
    EXPECT_FALSE(protocol2::ScaleToInt16(std::nan(""), 1.0, out));
    EXPECT_EQ(7, out);
    EXPECT_TRUE(protocol2::ScaleToInt16(-1.99999, 16384.0, out));
    EXPECT_EQ(-32767, out);
}

}  // namespace
}  // namespace sp2tools
