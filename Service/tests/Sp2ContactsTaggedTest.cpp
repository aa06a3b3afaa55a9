// Protocol-2 tagged multi-contact device data: items and their order, shapes, ids by model,
// split frames, proximity, the repeat of held contacts, the board's and the screen capture's
// say, and items that run past the end of the packet.

#include <gtest/gtest.h>

#include <random>

#include "BoardTestSupport.h"
#include "CGlobals.h"
#include "LegacyTestSupport.h"
#include "Sp2ContactsTestSupport.h"

namespace sp2test {
namespace {

class Sp2ContactsTaggedTest : public Sp2ClockTest {
protected:
    // The events of one report on a fresh analyser of the model.
    static std::vector<std::string> EventsOf(unsigned char model, Bytes payload, int board = 1)
    {
        ContactRecorder analyzer;
        analyzer.board = board;
        analyzer.SetProtocol2ModelNumber(model);
        analyzer.Feed(DeviceData(std::move(payload)));
        return analyzer.Take();
    }
};

// Contact 0 touching (left button) at 308, 598.
const Bytes kTouch0 = {0xFE, 0x00, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56};

TEST_F(Sp2ContactsTaggedTest, ItemsBuildThePointsOfTheirBlock)
{
    const struct {
        const char* name;
        unsigned char model;
        Bytes payload;
        const char* list;
    } cases[] = {
        {"12-bit position", 150, kTouch0, "list[1 308 598]"},
        {"first-phase podium ids start at 0", 160, kTouch0, "list[0 308 598]"},
        {"lost contact", 150, {0xFE, 0x00, 0x00, 0x41, 0x01, 0x34, 0x12, 0x56}, "list[]"},
        {"not touching", 150, {0xFE, 0x00, 0x00, 0x00, 0x01, 0x34, 0x12, 0x56}, "list[]"},
        {"right button touches", 150, {0xFE, 0x02, 0x00, 0x20, 0x01, 0x34, 0x12, 0x56}, "list[3 308 598]"},
        {"no pointer state", 150, {0xFE, 0x00, 0x01, 0x34, 0x12, 0x56}, "list[]"},
        {"16-bit position", 150, {0xFD, 0x01, 0x00, 0x40, 0x02, 0x12, 0x34, 0x56, 0x78}, "list[2 4660 22136]"},
        {"16-bit position scaled on podiums", 161, {0xFE, 0x01, 0x00, 0x40, 0x02, 0x7F, 0xFF, 0x3F, 0xFF},
         "list[1 4095 2047]"},
        {"Q14 position as it is", 161, {0xFE, 0x01, 0x00, 0x40, 0x0A, 0x7F, 0xFF, 0x3F, 0xFF},
         "list[1 32767 16383]"},
        {"8-bit pressure before the position", 150, {0xFE, 0x00, 0x00, 0x40, 0x03, 0x7F, 0x01, 0x34, 0x12, 0x56},
         "list[1 308 598 m8=127]"},
        {"16-bit pressure before the position", 150,
         {0xFE, 0x00, 0x00, 0x40, 0x04, 0x01, 0x02, 0x01, 0x34, 0x12, 0x56}, "list[1 308 598 m8=258]"},
        {"pressure after the position", 150, {0xFE, 0x00, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56, 0x03, 0x7F},
         "list[1 308 598]"},
        {"pressure of a lost contact", 150, {0xFE, 0x00, 0x00, 0x01, 0x03, 0x7F, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56},
         "list[1 308 598]"},
        {"vertices after the position", 150,
         {0xFE, 0x00, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56, 0x07, 0x02, 0x00, 0x10, 0x00, 0x40, 0x00, 0x05, 0x00,
          0x20},
         "list[1 308 598 m5=11 m6=32]"},
        {"vertices before the position", 150,
         {0xFE, 0x00, 0x00, 0x40, 0x07, 0x02, 0x00, 0x10, 0x00, 0x40, 0x00, 0x05, 0x00, 0x20, 0x01, 0x34, 0x12,
          0x56},
         "list[1 308 598 m5=11 m6=32]"},
        {"no vertices", 150, {0xFE, 0x00, 0x00, 0x40, 0x07, 0x00, 0x01, 0x34, 0x12, 0x56}, "list[1 308 598]"},
        {"skipped and logged items between", 150,
         {0xFE, 0x00, 0x00, 0x40, 0x05, 0x00, 0x10, 0x06, 0x01, 0xAA, 0xBB, 0xCC, 0x09, 0x01, 0x00, 0x10, 0x01,
          1, 2, 3, 4, 0x30, 0x99, 0x08, 0x00, 0x01, 0x34, 0x12, 0x56},
         "list[1 308 598]"},
        {"two blocks", 150,
         {0xFE, 0x00, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56, 0xFE, 0x01, 0x00, 0x40, 0x03, 0x09, 0x01, 0x35, 0x12, 0x57},
         "list[1 308 598, 2 309 599 m8=9]"},
        {"block state cleared by the next marker", 150,
         {0xFE, 0x00, 0x00, 0x40, 0x03, 0x09, 0xFE, 0x01, 0x01, 0x35, 0x12, 0x57}, "list[]"},
        {"separator block speaks of contact 0", 150,
         {0xFE, 0x05, 0xFF, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56}, "list[1 308 598]"},
        {"byte that is neither item nor marker ends the stream", 150,
         {0xFE, 0x00, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56, 0x20, 0xFE, 0x01, 0x00, 0x40, 0x01, 0x35, 0x12, 0x57},
         "list[1 308 598]"},
        {"large contact ids", 150, {0xFE, 0xC8, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56}, "list[201 308 598]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Events({c.list}), EventsOf(c.model, c.payload)) << c.name;
}

TEST_F(Sp2ContactsTaggedTest, ShapeScalesToTheDisplayAndShapesTheRestOfThePacket)
{
    const struct {
        LONG top, bottom;
        unsigned char pw[2];
        const char* list;
    } cases[] = {
        {0, 1080, {0x10, 0x00}, "list[1 308 598 m7=3 m9=1080 m10=540, 2 309 599 m7=3 m9=1080 m10=540]"},
        {0, 1080, {0x08, 0x00}, "list[1 308 598 m7=3 m9=540 m10=540, 2 309 599 m7=3 m9=540 m10=540]"},
        {100, 1180, {0x10, 0x00}, "list[1 308 598 m7=3 m9=1180 m10=640, 2 309 599 m7=3 m9=1180 m10=640]"},
        // A tall rectangle times a large value does not overflow.
        {0, 65536, {0xFF, 0xFF},
         "list[1 308 598 m7=3 m9=1.04856e+06 m10=32768, 2 309 599 m7=3 m9=1.04856e+06 m10=32768]"},
    };
    const int board = boardtest::AddBoard(L"/dev/ttyShape");
    for (const auto& c : cases) {
        boardtest::Settings().SetBoardDisplayRectangle(board, tagRECT{0, c.top, 1920, c.bottom}, 0);
        // The shape of the first block shapes the second block's point too.
        EXPECT_EQ(Events({c.list}),
                  EventsOf(150, {0xFE, 0x00, 0x0C, c.pw[0], c.pw[1], 0x08, 0x00, 0x00, 0x03, 0x00, 0x40, 0x01, 0x34,
                                 0x12, 0x56, 0xFE, 0x01, 0x00, 0x40, 0x01, 0x35, 0x12, 0x57},
                           board))
            << c.top << ' ' << c.bottom;
    }
    boardtest::Settings().SetBoardDisplayRectangle(board, tagRECT{0, 0, 1920, 1080}, 0);
    EXPECT_EQ(Events({"list[1 308 598, 2 309 599 m7=3 m9=1080 m10=540]"}),
              EventsOf(150, {0xFE, 0x00, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56, 0xFE, 0x01, 0x0C, 0x10, 0x00, 0x08, 0x00,
                             0x00, 0x03, 0x00, 0x40, 0x01, 0x35, 0x12, 0x57},
                       board));
}

TEST_F(Sp2ContactsTaggedTest, RequestedDataSkipsTwoBytesAndBothCommandsHandTheirPayloadOn)
{
    ContactRecorder analyzer;
    // Read from the first byte, 0xFF 0x07 would be a separator and a vertices item running past the end.
    const Bytes payload = {0xFF, 0x07, 0xFE, 0x03, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56};
    analyzer.Feed(Frame(0xD4, payload));
    EXPECT_EQ(Events({"list[4 308 598]"}), analyzer.Take());
    analyzer.Feed(DeviceData(kTouch0));
    ASSERT_EQ(2u, analyzer.rawData.size());
    Bytes requested = {0xD4};
    requested.insert(requested.end(), payload.begin(), payload.end());
    EXPECT_EQ(requested, analyzer.rawData[0]);
    Bytes reported = {0x04};
    reported.insert(reported.end(), kTouch0.begin(), kTouch0.end());
    EXPECT_EQ(reported, analyzer.rawData[1]);
}

TEST_F(Sp2ContactsTaggedTest, PacketWithoutContactMarkerGivesNoList)
{
    EXPECT_TRUE(EventsOf(150, {0xFF, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56}).empty());
    EXPECT_TRUE(EventsOf(150, {0xFB, 0x00, 0x11, 0x01, 0x01, 0x01, 0x00, 0x02, 0x00}).empty());
}

TEST_F(Sp2ContactsTaggedTest, CameraItemsDecodeTheirRecords)
{
    legacytest::LogLines log(ZBLOG_PROCESSED_DATA);
    EXPECT_TRUE(EventsOf(150, {0xFB, 0x01, 0x11, 0x02, 0x01, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x40, 0xFF, 0xFF})
                    .empty());
    EXPECT_EQ(1, log.Count(":  Device data packet 3 - camera sensor fraction, camera 1, target 0, state 1, left "
                           "4.000000, right 8.000000"));
    EXPECT_EQ(1, log.Count(":  Device data packet 3 - camera sensor fraction, camera 1, target 1, state 0, left "
                           "1.000000, right 1023.984375"));
    // Model 169: one record, numbered by the count byte.
    EXPECT_TRUE(EventsOf(169, {0xFB, 0x00, 0x11, 0x07, 0x03, 0x00, 0x40, 0x00, 0x80, 0xFE, 0x00, 0x00, 0x40, 0x01,
                               0x34, 0x12, 0x56})
                    .size() == 1);
    EXPECT_EQ(1, log.Count(":  Device data packet 3 - camera sensor fraction, camera 0, target 7, state 3, left "
                           "1.000000, right 2.000000"));
    // Target records, also of cameras without a last target, leave the contacts alone.
    EXPECT_EQ(Events({"list[1 308 598]"}),
              EventsOf(150, {0xFB, 0x05, 0x12, 0x01, 0x01, 0x40, 0x00, 0xC0, 0x00, 0xFE, 0x00, 0x00, 0x40, 0x01, 0x34,
                             0x12, 0x56}));
}

TEST_F(Sp2ContactsTaggedTest, ProximityStateChangesAreReportedOnce)
{
    ContactRecorder analyzer;
    analyzer.Feed(DeviceData({0xFF, 0x38, 0x02, 0x38, 0x03, 0x38, 0x04, 0x38, 0x05, 0x38, 0x00}));
    EXPECT_EQ(Events({"proximity 1", "proximity 2", "proximity 0"}), analyzer.Take());
    analyzer.Feed(DeviceData({0xFF, 0x38, 0x01, 0x38, 0x0E}));
    EXPECT_EQ(Events({"proximity 7"}), analyzer.Take());
}

// Packet `index` of a frame of two: contact `index` at 308 + index, 598 + index.
Bytes SplitPacket(unsigned char frame, unsigned char index)
{
    return DeviceData({0xF8, 0x00, frame, 0x02, index, 0xFE, index, 0x00, 0x40, 0x01,
                       static_cast<unsigned char>(0x34 + index), 0x12, static_cast<unsigned char>(0x56 + index)});
}

TEST_F(Sp2ContactsTaggedTest, SplitFrameIsReportedWhenItsLastPacketArrives)
{
    legacytest::LogLines log(ZBLOG_PROCESSED_DATA);
    const std::vector<std::string> whole = Events({"list[1 308 598, 2 309 599]"});
    ContactRecorder analyzer;

    analyzer.Feed(SplitPacket(7, 0));
    EXPECT_TRUE(analyzer.Take().empty());
    EXPECT_EQ(1, log.Count(":  Device data packet 3 - waiting for additional packets, banking frame 7 (packet 0 of 2)"));
    analyzer.Feed(SplitPacket(7, 1));
    EXPECT_EQ(whole, analyzer.Take());
    EXPECT_EQ(1, log.Count(":  Device data packet 3 - processing all 2 packet(s) of frame 7"));

    // An index past the count is dropped and the assembly kept.
    analyzer.Feed(SplitPacket(8, 0));
    analyzer.Feed(SplitPacket(8, 2));
    EXPECT_EQ(1, log.Count(":  Device data packet 3 - invalid packet, ignoring frame 8 (packet 2 of 2)"));
    analyzer.Feed(SplitPacket(8, 1));
    EXPECT_EQ(whole, analyzer.Take());

    // Out of order: the second packet first is dropped; the frame can start again.
    analyzer.Feed(SplitPacket(9, 1));
    EXPECT_TRUE(analyzer.Take().empty());
    EXPECT_EQ(1, log.Count(":  Device data packet 3 - invalid packet sequence, ignoring all 2 packet(s) of frame 9"));
    analyzer.Feed(SplitPacket(9, 0));
    analyzer.Feed(SplitPacket(9, 1));
    EXPECT_EQ(whole, analyzer.Take());

    // A repeated packet resets the assembly, so the packet after it does not follow one either.
    analyzer.Feed(SplitPacket(10, 0));
    analyzer.Feed(SplitPacket(10, 0));
    analyzer.Feed(SplitPacket(10, 1));
    EXPECT_TRUE(analyzer.Take().empty());
    EXPECT_EQ(2, log.Count(":  Device data packet 3 - invalid packet sequence, ignoring all 2 packet(s) of frame 10"));
    analyzer.Feed(SplitPacket(10, 0));
    analyzer.Feed(SplitPacket(10, 1));
    EXPECT_EQ(whole, analyzer.Take());

    // An unsplit packet after a completed frame passes at once.
    analyzer.Feed(DeviceData(kTouch0));
    EXPECT_EQ(Events({"list[1 308 598]"}), analyzer.Take());
}

TEST_F(Sp2ContactsTaggedTest, HeldContactsAreRepeatedOnTheModelsThatTrackThem)
{
    const Bytes touch1 = {0xFE, 0x01, 0x00, 0x40, 0x01, 0x35, 0x12, 0x57};
    const Bytes lift0 = {0xFE, 0x00, 0x00, 0x00, 0x01, 0x34, 0x12, 0x56};
    const Bytes touch9 = {0xFE, 0x09, 0x00, 0x40, 0x01, 0x36, 0x12, 0x58};
    const Bytes q14Lift1 = {0xFE, 0x01, 0x00, 0x00, 0x0A, 0x00, 0x01, 0x00, 0x01};
    const struct {
        unsigned char model;
        std::vector<std::string> expected;
    } cases[] = {
        {152, {"list[1 308 598]", "list[2 309 599, 1 308 598]", "list[2 309 599]", "list[10 310 600, 2 309 599]",
               "list[2 309 599]"}},
        {154, {"list[1 308 598]", "list[2 309 599, 1 308 598]", "list[2 309 599]", "list[10 310 600, 2 309 599]",
               "list[2 309 599]"}},
        {150, {"list[1 308 598]", "list[2 309 599]", "list[]", "list[10 310 600]", "list[]"}},
    };
    for (const auto& c : cases) {
        ContactRecorder analyzer;
        analyzer.SetProtocol2ModelNumber(c.model);
        for (const Bytes& payload : {kTouch0, touch1, lift0, touch9, q14Lift1})
            analyzer.Feed(DeviceData(payload));
        EXPECT_EQ(c.expected, analyzer.Take()) << int(c.model);
    }
}

TEST_F(Sp2ContactsTaggedTest, RawPointerStateTellsTheBoardOnChangeOnModels152And154)
{
    for (unsigned char model : {152, 154, 150}) {
        ContactRecorder analyzer;
        analyzer.SetProtocol2ModelNumber(model);
        for (unsigned char state : {0x80, 0x00, 0x40, 0xC0, 0xC0, 0x00})
            analyzer.Feed(DeviceData({0xFE, 0x00, 0x00, state}));
        const std::vector<bool> expected =
            model == 150 ? std::vector<bool>() : std::vector<bool>{false, true, false};
        EXPECT_EQ(expected, analyzer.correctionEnabled) << int(model);
    }
}

TEST_F(Sp2ContactsTaggedTest, BoardAndScreenCaptureMayHoldTheListBack)
{
    ContactRecorder analyzer;
    analyzer.consumeLists = true;
    analyzer.Feed(DeviceData(kTouch0));
    EXPECT_EQ(Events({"list[]"}), analyzer.Take()) << "a consumed list is handed on empty";

    analyzer.consumeLists = false;
    theApp_G.m_oldWndSDK.SetScreenCapture(true);
    analyzer.Feed(DeviceData(kTouch0));
    analyzer.Feed(DeviceData({0xFE, 0x00, 0x00, 0x41}));
    EXPECT_EQ(Events({"list[]"}), analyzer.Take()) << "only the empty list passes during a capture";
    m_clock.Advance(1000);
    analyzer.Feed(DeviceData(kTouch0));
    EXPECT_TRUE(analyzer.Take().empty());
    m_clock.Advance(1);
    analyzer.Feed(DeviceData(kTouch0));
    EXPECT_EQ(Events({"list[1 308 598]"}), analyzer.Take()) << "the capture ends after 1000 ms";
}

TEST_F(Sp2ContactsTaggedTest, ItemRunningPastThePayloadEndsTheParseAtTheLastWholeItem)
{
    const Bytes two = {0xFE, 0x00, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56, 0xFE, 0x01, 0x00, 0x40, 0x01, 0x35, 0x12, 0x57};
    const struct {
        const char* name;
        Bytes tail;
    } cases[] = {
        {"vertices count", {0x07, 0x05, 0x00, 0x10, 0x00, 0x40}},
        {"12-bit vertices count", {0x06, 0x09, 0x01, 0x02}},
        {"records of 0x10", {0x10, 0x02, 0x01, 0x02, 0x03, 0x04}},
        {"sensor fractions", {0x11, 0x03, 0x01, 0x02, 0x03, 0x04, 0x05}},
        {"target records", {0x12, 0x01, 0x01, 0x02, 0x03}},
        {"shape", {0x0C, 0x10, 0x00, 0x08}},
        {"16-bit position", {0x02, 0x01, 0x02}},
        {"frame marker", {0xF8, 0x00, 0x01}},
    };
    for (const auto& c : cases) {
        legacytest::LogLines log(ZBLOG_PROCESSED_DATA);
        ContactRecorder analyzer;
        // A longer frame first leaves bytes behind that a read past the payload would find.
        analyzer.Feed(DeviceData(Bytes(60, 0x40)));
        analyzer.Take();
        Bytes payload = two;
        payload.insert(payload.end(), c.tail.begin(), c.tail.end());
        analyzer.Feed(DeviceData(payload));
        EXPECT_EQ(Events({"list[1 308 598, 2 309 599]"}), analyzer.Take()) << c.name;
        int ended = 0;
        for (const std::string& line : log.Lines())
            ended += line.find("runs past the end of the packet") != std::string::npos;
        EXPECT_EQ(1, ended) << c.name;
    }
}

TEST_F(Sp2ContactsTaggedTest, RandomAndTruncatedPacketsAreSurvived)
{
    std::mt19937 random(23);
    std::uniform_int_distribution<int> byte(0, 255);
    // Item and marker bytes are likelier than others, so that long streams form.
    const unsigned char tokens[] = {0xFE, 0xFD, 0xFB, 0xF8, 0xFF, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                    0x07, 0x08, 0x09, 0x0A, 0x0C, 0x10, 0x11, 0x12, 0x30, 0x38};
    for (unsigned char model : {150, 152, 154, 160, 169}) {
        ContactRecorder analyzer;
        analyzer.SetProtocol2ModelNumber(model);
        for (int packet = 0; packet < 400; ++packet) {
            Bytes payload = {0xFE};
            const int length = 1 + byte(random) % 60;
            for (int i = 1; i < length; ++i)
                payload.push_back(byte(random) < 128 ? tokens[byte(random) % sizeof tokens]
                                                     : static_cast<unsigned char>(byte(random)));
            for (size_t cut = payload.size(); cut >= 1; cut = cut > 8 ? cut - 7 : cut - 1) {
                analyzer.Feed(DeviceData(Bytes(payload.begin(), payload.begin() + cut)));
                analyzer.Feed(Frame(0xD4, Bytes(payload.begin(), payload.begin() + cut)));
            }
        }
        for (const auto& list : analyzer.lists)
            for (const CContactPoint& point : list)
                EXPECT_GE(point.Id(), 0) << int(model);
    }
}

}  // namespace
}  // namespace sp2test
