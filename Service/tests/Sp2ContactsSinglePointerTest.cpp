// Protocol-2 single-pointer device data: the three fixed layouts, down/up edges, hover, the
// resistive board's lists and the raw-coordinate bit.

#include <gtest/gtest.h>

#include <memory>

#include "CSP2Converter.h"
#include "Sp2ContactsTestSupport.h"

namespace sp2test {
namespace {

class Sp2ContactsSinglePointerTest : public Sp2ClockTest {};

TEST_F(Sp2ContactsSinglePointerTest, PointerGoesDownMovesLiftsAndHovers)
{
    ContactRecorder analyzer;
    analyzer.SetProtocol2ModelNumber(150);
    analyzer.Feed(DeviceData({0x81, 0x34, 0x12, 0x56}));
    EXPECT_EQ(Events({"down", "xy 1 308 598"}), analyzer.Take());
    analyzer.Feed(DeviceData({0x81, 0x35, 0x12, 0x56}));
    EXPECT_EQ(Events({"xy 1 309 598"}), analyzer.Take()) << "no second down";
    analyzer.Feed(DeviceData({0x01, 0x34, 0x12, 0x56}));
    EXPECT_EQ(Events({"up", "hover 308 598 1"}), analyzer.Take());
    analyzer.Feed(DeviceData({0x01, 0x34, 0x12, 0x56}));
    EXPECT_EQ(Events({"hover 308 598 1"}), analyzer.Take()) << "no second up";

    analyzer.SetHover(false);
    analyzer.Feed(DeviceData({0x81, 0x34, 0x12, 0x56}));
    analyzer.Feed(DeviceData({0x01, 0x34, 0x12, 0x56}));
    analyzer.Feed(DeviceData({0x01, 0x34, 0x12, 0x56}));
    EXPECT_EQ(Events({"down", "xy 1 308 598", "up"}), analyzer.Take());
    EXPECT_EQ((std::vector<unsigned char>(7, 17)), analyzer.preprocessKinds);
}

TEST_F(Sp2ContactsSinglePointerTest, EveryLayoutAndFrameFormGivesItsPosition)
{
    const struct {
        const char* name;
        Bytes frame;
        const char* xy;
    } cases[] = {
        {"format 0", DeviceData({0x80, 0x34, 0x12, 0x56}), "xy 0 308 598"},
        {"format 0, largest", DeviceData({0x80, 0xFF, 0xFF, 0xFF}), "xy 0 4095 4095"},
        {"format 0, long frame", LongFrame(0x04, {0x80, 0x34, 0x12, 0x56}), "xy 0 308 598"},
        {"format 0, command 212", Frame(0xD4, {0x80, 0x34, 0x12, 0x56}), "xy 0 308 598"},
        {"format 1", DeviceData({0x8B, 0x34, 0x12, 0x56, 1, 2, 3, 4}), "xy 3 308 598"},
        {"format 2", DeviceData({0x90, 0x12, 0x34, 0x56, 0x78, 1, 2, 3, 4, 5}), "xy 0 4660 22136"},
        {"format 2, largest", DeviceData({0x92, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}), "xy 2 65535 65535"},
        {"raw bit and unused bits", DeviceData({0xE4, 0x34, 0x12, 0x56}), "xy 0 308 598"},
    };
    for (const auto& c : cases) {
        ContactRecorder analyzer;
        analyzer.Feed(c.frame);
        EXPECT_EQ(Events({"down", c.xy}), analyzer.Take()) << c.name;
    }
}

TEST_F(Sp2ContactsSinglePointerTest, PayloadTooShortForItsLayoutReportsNothing)
{
    const Bytes payloads[] = {
        {},
        {0x80, 0x34, 0x12},
        {0x90, 0x12, 0x34, 0x56},
    };
    for (const Bytes& payload : payloads) {
        ContactRecorder analyzer;
        // A longer frame first leaves bytes behind that a read past the payload would find.
        analyzer.Feed(Frame(0x7F, Bytes(20, 0x55)));
        analyzer.Feed(DeviceData(payload));
        EXPECT_TRUE(analyzer.Take().empty()) << payload.size() << " bytes";
        EXPECT_EQ(0u, analyzer.preprocessKinds.size());
    }
}

TEST_F(Sp2ContactsSinglePointerTest, ConsumedPositionStillMovesTheContactState)
{
    ContactRecorder analyzer;
    analyzer.consumePositions = true;
    analyzer.Feed(DeviceData({0x80, 0x34, 0x12, 0x56}));
    analyzer.Feed(DeviceData({0x00, 0x34, 0x12, 0x56}));
    EXPECT_EQ(Events({"down", "up"}), analyzer.Take());
}

TEST_F(Sp2ContactsSinglePointerTest, ResistiveBoardReportsListsOfItsFirstTwoPointers)
{
    ContactRecorder analyzer;
    analyzer.SetProtocol2ModelNumber(154);
    analyzer.Feed(DeviceData({0x80, 0x0A, 0x00, 0x14}));
    analyzer.Feed(DeviceData({0x81, 0x1E, 0x00, 0x28}));
    analyzer.Feed(DeviceData({0x82, 0x32, 0x00, 0x3C}));  // pointer 2 is down but never listed
    analyzer.Feed(DeviceData({0x80, 0x0B, 0x00, 0x15}));
    analyzer.Feed(DeviceData({0x00, 0x0C, 0x00, 0x16}));  // pointer 0 lifts: its new point is not listed
    analyzer.Feed(DeviceData({0x01, 0x1F, 0x00, 0x29}));
    EXPECT_EQ(Events({"list[1 10 20]", "list[1 10 20, 2 30 40]", "list[1 10 20, 2 30 40]",
                      "list[1 11 21, 2 30 40]", "list[2 30 40]", "list[]"}),
              analyzer.Take());
}

TEST_F(Sp2ContactsSinglePointerTest, RawCoordinateBitTellsTheBoardOnChangeOnly)
{
    const struct {
        unsigned char model;
        std::vector<bool> expected;
    } cases[] = {
        {142, {false, true, false}},
        {151, {false, true, false}},
        {152, {}},  // reports raw coordinates in its pointer state instead
        {160, {}},
    };
    for (const auto& c : cases) {
        ContactRecorder analyzer;
        analyzer.SetProtocol2ModelNumber(c.model);
        for (unsigned char status : {0x20, 0x00, 0x00, 0xA0, 0xA0, 0x80})
            analyzer.Feed(DeviceData({status, 0x01, 0x00, 0x01}));
        EXPECT_EQ(c.expected, analyzer.correctionEnabled) << int(c.model);
        EXPECT_EQ(!c.expected.empty() && !c.expected.back(), analyzer.IsHWBoardAlignmentUsable()) << int(c.model);
    }
}

TEST_F(Sp2ContactsSinglePointerTest, CameraConverterPositionsDecodeAsPointerZero)
{
    CSP2Converter converter;
    const struct {
        float x, y;
        const char* xy;
    } cases[] = {
        {308.9f, 598.2f, "xy 0 308 598"},
        {0.0f, 4095.0f, "xy 0 0 4095"},
        {4096.0f, 4097.5f, "xy 0 0 1"},  // higher bits dropped
    };
    ContactRecorder analyzer;
    for (const auto& c : cases) {
        std::unique_ptr<CZBIOPacket> packet(converter.SendDeviceData(c.x, c.y));
        ASSERT_NE(nullptr, packet);
        analyzer.Feed(Bytes(packet->GetDataWithoutReportID(),
                            packet->GetDataWithoutReportID() + packet->GetDataSizeWithoutReportID()));
        std::vector<std::string> events = analyzer.Take();
        if (!events.empty() && events.front() == "down")
            events.erase(events.begin());
        EXPECT_EQ(Events({c.xy}), events) << c.x << ' ' << c.y;
    }
}

}  // namespace
}  // namespace sp2test
