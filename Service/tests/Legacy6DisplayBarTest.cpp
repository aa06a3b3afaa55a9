// The display tool bar beside a legacy controller: its answers on both firmware generations, the
// state they leave, and the setters that ignore values outside their sets.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "Legacy6TestSupport.h"

namespace legacy6 {
namespace {

typedef std::vector<std::string> DisplayBarEvents;

const Payload kOldFirmware = {0x80, 0x02, 0x05, 0x02}; // version 2.5

struct DisplayBarAnswerCase {
    const char* name;
    std::vector<Payload> before;
    Payload answer;
    DisplayBarEvents events;
    std::vector<Payload> sent;
};

class Legacy6DisplayBarAnswers : public Legacy6Device, public ::testing::WithParamInterface<DisplayBarAnswerCase> {};

TEST_P(Legacy6DisplayBarAnswers, AreDecodedByTheBarsFirmware)
{
    const DisplayBarAnswerCase& c = GetParam();
    device.SetControllerSWVersion(0x0700);
    for (const Payload& p : c.before)
        device.FeedPayload(p[0], p[1], p[2], p[3]);
    EXPECT_EQ(Take({c.answer}), c.events);
    EXPECT_EQ(device.sent, c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Legacy6DisplayBarAnswers,
    ::testing::Values(
        DisplayBarAnswerCase{"KnownProjector", {}, {0x80, 0x00, 0x01, 0x03}, {"qbar NEC MT1040/MT1050/MT1055 3"}, {}},
        DisplayBarAnswerCase{"UnknownProjector", {}, {0x80, 0x00, 0x01, 0x0C}, {"qbar Unknown projector 255"}, {}},
        DisplayBarAnswerCase{"Absent", {}, {0x80, 0x00, 0x00, 0x00}, {"noqbar"}, {}},
        DisplayBarAnswerCase{"NoValue", {}, {0x80, 0x05, 0xFF, 0x00}, {"noqbar"}, {}},
        DisplayBarAnswerCase{"FanTimerHasNoValueTest", {}, {0x80, 0x0A, 0xFF, 0x00}, {"fan 255"}, {}},
        DisplayBarAnswerCase{"BarCommand", {}, {0x80, 0x0D, 0x01, 0x02}, {"boardcommand 1 2 0"}, {}},
        DisplayBarAnswerCase{"Checksum", {}, {0x80, 0x01, 0x34, 0x12}, {"qbarchecksum 4660"}, {}},
        DisplayBarAnswerCase{"LampHoursHighByteFirst", {}, {0x80, 0x0B, 0x01, 0x2C}, {"lamp 300"}, {}},
        DisplayBarAnswerCase{"SourceFromVersion3", {}, {0x80, 0x04, 0x05, 0x30}, {"source VIDEO 2 1"}, {}},
        DisplayBarAnswerCase{"SourceBelowVersion3", {kOldFirmware}, {0x80, 0x04, 0x05, 0x30}, {"source RGB 3 0"}, {}},
        DisplayBarAnswerCase{"SourceBelowVersion3Active", {kOldFirmware}, {0x80, 0x04, 0x08, 0x30}, {"source RGB 3 1"},
                             {}},
        // A hardware model of the third generation makes an older firmware count as version 3.
        DisplayBarAnswerCase{"SourceOnThirdGenerationHardware",
                             {kOldFirmware, {0x80, 0x03, 0x00, 0x25}},
                             {0x80, 0x04, 0x0E, 0x01},
                             {"source BNC 1"},
                             {}},
        DisplayBarAnswerCase{"UnknownSource", {}, {0x80, 0x04, 0x0F, 0x01}, {"source UNKNOWN SOURCE 1"}, {}},
        DisplayBarAnswerCase{"Event", {}, {0x80, 0x12, 0x10, 0x00}, {"qbarevent 16"}, {}},
        DisplayBarAnswerCase{"BootVersionFromVersion3", {}, {0x81, 0x00, 0x04, 0x01}, {"boot 1 4"}, {}},
        DisplayBarAnswerCase{"UserChecksum", {}, {0x81, 0x06, 0x34, 0x12}, {"qbaruserchecksum 4660"}, {}},
        DisplayBarAnswerCase{"BootVersionBelowVersion3",
                             {kOldFirmware},
                             {0x81, 0x01, 0x04, 0x01},
                             {"boot 1 4"},
                             {{0x81, 0x00, 0x01, 0x02}}},
        DisplayBarAnswerCase{"NoBootVersionBelowVersion3", {kOldFirmware}, {0x81, 0x01, 0xFF, 0x00}, {"noqbar"},
                             {{0x81, 0x00, 0x01, 0x02}}}),
    [](const ::testing::TestParamInfo<DisplayBarAnswerCase>& info) { return std::string(info.param.name); });

TEST_F(Legacy6Device, DisplayBarStateFollowsItsAnswers)
{
    EXPECT_FALSE(device.GetBoardIsQuintrel());
    EXPECT_TRUE(device.IsQuintrelVerGtOrEqTo3()) << "taken as version 3 until it says otherwise";
    Take({{0x80, 0x00, 0x01, 0x07}, {0x80, 0x0B, 0x01, 0x2C}, {0x80, 0x12, 0x10, 0x00}, {0x80, 0x05, 0x40, 0x00},
          {0x80, 0x04, 0x06, 0x01}, {0x80, 0x09, 0x01, 0x00}});
    EXPECT_TRUE(device.GetBoardIsQuintrel());
    EXPECT_EQ(device.GetQBarProjector(), 7);
    EXPECT_EQ(device.GetQBarLampHours(), 300);
    EXPECT_EQ(device.GetQBarOperationalMode(), 3);
    EXPECT_EQ(device.GetQBarBrightness(), 0x40);
    EXPECT_EQ(device.GetQBarInputMode(), 6);
    EXPECT_TRUE(device.GetQBarPowerState());
    Take({kOldFirmware, {0x80, 0x00, 0x00, 0x00}});
    EXPECT_FALSE(device.IsQuintrelVerGtOrEqTo3());
    EXPECT_FALSE(device.GetBoardIsQuintrel());
    EXPECT_EQ(device.GetQBarProjector(), 0);
}

// The router asks these, and the board sets the tool, under its board-object lock, which the data
// thread takes under the decode lock: they must not wait while another thread holds the decode lock.
TEST_F(Legacy6Device, BarStateAndToolQuestionsDoNotWaitForTheDecodeLock)
{
    Take({{0x80, 0x00, 0x01, 0x07}, {0x80, 0x04, 0x06, 0x01}, {0x80, 0x09, 0x01, 0x00}});
    device.ClearRecords();
    std::promise<void> held;
    std::promise<void> release;
    std::thread holder([&] {
        device.RunExclusive([&] {
            held.set_value();
            release.get_future().wait();
        });
    });
    held.get_future().wait();
    auto asked = std::async(std::launch::async, [this] {
        device.SendSetQBarPowerState(0);
        device.SetCurrentVTool(8);
        return std::make_tuple(device.GetBoardIsQuintrel(), int(device.GetQBarInputMode()), device.GetQBarPowerState(),
                               int(device.GetQBarFWVersion()), device.GetQBarProjector(), device.GetCurrentVTool());
    });
    const bool answered = asked.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    release.set_value();
    holder.join();
    ASSERT_TRUE(answered) << "a question waited for the decode lock";
    EXPECT_EQ(asked.get(), std::make_tuple(true, 6, true, 0x0300, 7, uint32_t(8)));
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0x80, 0x09, 0x01, 0x00}}));
}

TEST_F(Legacy6Device, DisplayBarSettersIgnoreValuesOutsideTheirSets)
{
    for (unsigned char v = 0; v < 5; ++v)
        device.SendSetQBarXPortState(v);
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0x80, 0x08, 0x01, 0}, {0x80, 0x08, 0x01, 1}, {0x80, 0x08, 0x01, 2}}));
    device.ClearRecords();
    device.SendSetQBarPowerState(1);
    EXPECT_TRUE(device.sent.empty()) << "no bar";
    Take({{0x80, 0x00, 0x01, 0x00}});
    device.SendSetQBarPowerState(1);
    EXPECT_TRUE(device.sent.empty()) << "a bar without projector";
    Take({{0x80, 0x00, 0x01, 0x02}});
    for (unsigned char v = 0; v < 6; ++v)
        device.SendSetQBarPowerState(v);
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0x80, 0x09, 0x01, 0}, {0x80, 0x09, 0x01, 1}, {0x80, 0x09, 0x01, 2},
                                                 {0x80, 0x09, 0x01, 3}}));
}

TEST_F(Legacy6Device, AnUnansweredPowerQueryStopsProjectorPollingOnlyBelowVersion3)
{
    Take({{0x80, 0x00, 0x01, 0x02}});
    device.SendQueryQBarPowerState();
    clock.Set(1001);
    device.ProcessData();
    EXPECT_EQ(device.GetQBarProjector(), 2);
    Take({kOldFirmware});
    device.SendQueryQBarPowerState();
    clock.Set(2002);
    device.ProcessData();
    EXPECT_EQ(device.GetQBarProjector(), 0);
}

TEST_F(Legacy6Device, BootVersionQueryFollowsTheFirmware)
{
    device.SendQueryQBarBootVersion();
    Take({kOldFirmware});
    device.SendQueryQBarBootVersion();
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0x81, 0x01, 0, 0}}));
}

} // namespace
} // namespace legacy6
