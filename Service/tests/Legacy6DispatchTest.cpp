// The legacy analyser's decoding of received payloads: strokes, coordinates, status reports with
// their buttons, tools, LEDs and acknowledgements, and raw-input injection.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "Legacy6TestSupport.h"

namespace legacy6 {
namespace {

typedef std::vector<std::string> DispatchEvents;

class Legacy6Dispatch : public Legacy6Analyzer {
protected:
    void SetUp() override
    {
        analyzer.SetControllerSWVersion(0x0600); // no version queries
        analyzer.SetCurrentFrameMode(3);
    }

    DispatchEvents Take(std::initializer_list<Payload> payloads)
    {
        analyzer.ClearRecords();
        for (const Payload& p : payloads)
            analyzer.FeedPayload(p[0], p[1], p[2], p[3]);
        return analyzer.events;
    }
};

// Sets a status report's LEDs as a flat board does, by the newest tool of the flat boards, read
// under the router's board-object lock; records whether another thread could take the decode lock
// meanwhile (the SDK server takes it under that lock).
class LedsAnalyzer : public RecordingAnalyzer {
public:
    void OnSetLEDs() override
    {
        asked = std::async(std::launch::async, [this] { return IsCameraEnumerationRunning(); });
        decodeLockFree = asked.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    }
    std::future<bool> asked;
    bool decodeLockFree = false;
};

// --- strokes and coordinates ---

TEST_F(Legacy6Dispatch, AStrokeBetweenStatusReportsGivesOnePairedDownAndUp)
{
    const DispatchEvents events = Take({{0x14, 0x00, 0x80, 0x00},   // contact
                                        {0x11, 0x10, 0x20, 0x00},   // X 16, Y 32
                                        {0x11, 0xFF, 0xFF, 0xFF},   // X, Y 4095
                                        {0x14, 0x00, 0x00, 0x00}}); // released
    EXPECT_EQ(events, (DispatchEvents{"down", "xy 0 16 32", "xy 0 4096 4096", "up"}));
}

TEST_F(Legacy6Dispatch, AnXYReportWithoutStatusStartsTheContactFirst)
{
    const DispatchEvents events = Take({{0x11, 0x00, 0x00, 0x00}, {0x11, 0x01, 0x00, 0x00}, {0x14, 0x00, 0x00, 0x00}});
    EXPECT_EQ(events, (DispatchEvents{"down", "xy 0 0 0", "xy 0 1 0", "up"}));
    EXPECT_EQ(Take({{0x23, 0x00, 0x00, 0x00}, {0x14, 0x00, 0x00, 0x00}}), (DispatchEvents{"down", "right 0 0", "up"}));
}

struct XYCase {
    Payload payload;
    std::string event;
    bool cameraContact;
};

class Legacy6XYReports : public Legacy6Dispatch, public ::testing::WithParamInterface<XYCase> {};

TEST_P(Legacy6XYReports, DecodeThePointerAndScaledPosition)
{
    analyzer.FeedPayload(0x11, 0, 0, 0);
    const DispatchEvents events = Take({GetParam().payload});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), GetParam().event);
    EXPECT_EQ(analyzer.IsCameraContact(), GetParam().cameraContact);
}

INSTANTIATE_TEST_SUITE_P(Table, Legacy6XYReports,
                         ::testing::Values(XYCase{{0x11, 0xFF, 0xFF, 0xFF}, "xy 0 4096 4096", false},
                                           XYCase{{0x11, 0x34, 0x12, 0x05}, "xy 0 1332 18", false},
                                           XYCase{{0xD1, 0x00, 0x00, 0x0F}, "xy 0 3840 0", true},
                                           XYCase{{0xD3, 0x00, 0x00, 0x00}, "xy 3 0 0", false},
                                           XYCase{{0xD4, 0x00, 0xFF, 0xF0}, "xy 4 0 4096", false},
                                           XYCase{{0x22, 0x00, 0x00, 0x00}, "hover 0 0 0", false},
                                           XYCase{{0xDA, 0x00, 0x00, 0x00}, "hover 0 0 2", false}));

TEST_F(Legacy6Dispatch, AFullScaleReportRescalesAndEveryPositionStaysInRange)
{
    EXPECT_EQ(Take({{0x12, 0x00, 0x10, 0x07}}), DispatchEvents{"fullscale"}); // X 0x700, Y 0x010
    const DispatchEvents events = Take({{0x11, 0x00, 0x10, 0x07}, {0x11, 0xFF, 0xFF, 0xFF}, {0x11, 0x00, 0x08, 0x00}});
    EXPECT_EQ(events, (DispatchEvents{"down", "xy 0 4096 4096", "xy 0 4096 4096", "xy 0 0 2048"}));
}

TEST_F(Legacy6Dispatch, AZeroFullScaleKeepsTheDefault)
{
    Take({{0x12, 0x00, 0x00, 0x00}});
    EXPECT_EQ(Take({{0x11, 0xFF, 0xFF, 0xFF}}).back(), "xy 0 4096 4096");
}

TEST_F(Legacy6Dispatch, HoverIsDroppedWhileDisabled)
{
    analyzer.SetHover(false);
    EXPECT_TRUE(Take({{0x22, 0x10, 0x10, 0x00}}).empty());
}

// --- status reports ---

struct StatusCase {
    const char* name;
    std::vector<Payload> reports;
    DispatchEvents events;
};

class Legacy6StatusReports : public Legacy6Dispatch, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(Legacy6StatusReports, GiveButtonsToolsAndLEDs)
{
    for (const Payload& p : GetParam().reports)
        analyzer.FeedPayload(p[0], p[1], p[2], p[3]);
    DispatchEvents events = analyzer.events;
    events.erase(std::remove(events.begin(), events.end(), "setleds"), events.end());
    EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Legacy6StatusReports,
    ::testing::Values(
        StatusCase{"QC1Buttons", {{0x13, 0x04, 0, 0}, {0x13, 0x00, 0, 0}}, {"button+ 1", "button- 1"}},
        StatusCase{"QC1Tool", {{0x13, 0x00, 0x10, 0}, {0x13, 0x00, 0x00, 0}}, {"tool 2", "tool 0"}},
        StatusCase{"QC4Tools",
                   {{0x14, 0, 0x40, 0}, {0x14, 0, 0x04, 0}, {0x14, 0, 0x08, 0}, {0x14, 0, 0x20, 0}, {0x14, 0, 0x10, 0}},
                   {"tool 1", "tool 2", "tool 4", "tool 8", "tool 16"}},
        StatusCase{"QC4ScanButtonsReversed", {{0x94, 0x08, 0x00, 0}, {0x94, 0x00, 0x01, 0}},
                   {"button+ 1", "button- 1", "button+ 12"}},
        StatusCase{"QC4ScanTools", {{0x94, 0, 0, 0x10}, {0x94, 0, 0, 0x08}}, {"tool 1", "tool 16"}},
        StatusCase{"QC6ButtonsAndContact", {{0xA4, 0x97, 0, 0}, {0xA4, 0x07, 0, 0}},
                   {"button+ 1", "down", "button- 1", "up"}},
        StatusCase{"QC6BoardSizeAndFault", {{0xA4, 0x03, 0, 0x20}, {0xA4, 0x03, 0, 0}, {0xA4, 0x00, 0, 0}},
                   {"boardsize 1", "irfault", "boardsize -1"}},
        StatusCase{"TwoButtonsInOneReport", {{0x13, 0x14, 0, 0}, {0x13, 0x00, 0, 0}}, {"twobutton"}},
        StatusCase{"TwoButtonsHeld", {{0x13, 0x14, 0, 0}, {0x13, 0x14, 0, 0}, {0x13, 0x14, 0, 0}, {0x13, 0x00, 0, 0}},
                   {"twobutton"}},
        StatusCase{"TwoButtonsOneLetGo", {{0x13, 0x14, 0, 0}, {0x13, 0x04, 0, 0}, {0x13, 0x00, 0, 0}}, {"twobutton"}},
        StatusCase{"LEDStatus", {{0x91, 0, 0x10, 0x00}, {0x91, 0, 0x00, 0x01}}, {"led+ 1", "led- 1", "led+ 10"}}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST_F(Legacy6Dispatch, TheMostRecentlyLiftedToolWins)
{
    clock.Set(100);
    Take({{0x14, 0, 0x04, 0}}); // tool 2
    clock.Advance(10);
    EXPECT_EQ(Take({{0x14, 0, 0x0C, 0}}), DispatchEvents{"tool 4"}); // tool 4 lifted later
    EXPECT_EQ(analyzer.GetCurrentVTool(), 4u);
    EXPECT_EQ(Take({{0x14, 0, 0x04, 0}}), DispatchEvents{"tool 2"});
    uint32_t tool = 0;
    uint64_t time = 0;
    EXPECT_TRUE(analyzer.HasNewerVTool(tool, time));
    EXPECT_EQ(tool, 2u);
    EXPECT_EQ(time, 100u);
    EXPECT_FALSE(analyzer.HasNewerVTool(tool, time));
}

TEST_F(Legacy6Dispatch, ToolsLiftedTogetherGiveTheLowestCode)
{
    EXPECT_EQ(Take({{0x14, 0, 0x0C, 0}}), DispatchEvents{"tool 2"});
}

struct AckCase {
    Payload report;
    Payload ack;
};

class Legacy6Acknowledgements : public Legacy6Dispatch, public ::testing::WithParamInterface<AckCase> {};

TEST_P(Legacy6Acknowledgements, EachStatusReportIsAcknowledged)
{
    Take({GetParam().report});
    ASSERT_FALSE(analyzer.sent.empty());
    EXPECT_EQ(analyzer.sent.front(), GetParam().ack);
    EXPECT_EQ(analyzer.CountSent({0x16, 0x01, 0, 0}), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, Legacy6Acknowledgements,
                         ::testing::Values(AckCase{{0x13, 0, 0, 0}, {0x13, 0, 0, 0}},
                                           AckCase{{0x14, 0, 0, 0}, {0x14, 0, 0, 0}},
                                           AckCase{{0x94, 0, 0, 0}, {0x14, 0, 0, 0}},
                                           AckCase{{0xA4, 0, 0, 0}, {0x14, 0, 0, 0}}));

TEST_F(Legacy6Dispatch, AnUnknownVersionIsQueriedAfterTheAcknowledgement)
{
    analyzer.SetControllerSWVersion(0);
    Take({{0x13, 0, 0, 0}});
    EXPECT_EQ(analyzer.sent, (std::vector<Payload>{{0x13, 0, 0, 0}, {0x16, 0x01, 0, 0}}));
}

TEST_F(Legacy6Dispatch, QC4ScanLightsTheFirstLEDOnce)
{
    Take({{0x94, 0, 0, 0}, {0x94, 0, 0, 0}});
    EXPECT_EQ(analyzer.sent, (std::vector<Payload>{{0x14, 0, 0, 0}, {0x91, 0, 0, 1}, {0x14, 0, 0, 0}}));
}

TEST_F(Legacy6Dispatch, QC6ShowsANewToolOnTheLEDs)
{
    Take({{0xA4, 0x00, 0, 0x02}});
    EXPECT_EQ(analyzer.sent, (std::vector<Payload>{{0x14, 0, 0, 0}, {0x91, 0, 0, 2}}));
    EXPECT_EQ(analyzer.events.back(), "setleds");
}

TEST_F(Legacy6Dispatch, QC6SetsTheLEDsOnceTheDecodeLockIsLetGo)
{
    LedsAnalyzer leds;
    leds.SetControllerSWVersion(0x0600);
    leds.SetCurrentFrameMode(3);
    leds.FeedPayload(0xA4, 0x00, 0, 0);
    ASSERT_TRUE(leds.asked.valid()) << "no LEDs set";
    EXPECT_TRUE(leds.decodeLockFree);
    EXPECT_FALSE(leds.asked.get());
}

TEST_F(Legacy6Dispatch, QC6HoldsBackAckAndLEDsWhileTheCameraBarFlashes)
{
    analyzer.SetArbxFlashing(true);
    Take({{0xA4, 0x00, 0, 0x02}});
    EXPECT_TRUE(analyzer.sent.empty());
}

// --- other codes ---

TEST_F(Legacy6Dispatch, OtherCodesReachTheirDecoders)
{
    EXPECT_EQ(Take({{0xE5, 0, 0, 0}}), DispatchEvents{"unhandled 229"});
    EXPECT_EQ(Take({{0xB5, 0, 0, 0}}), DispatchEvents{"arbx 181"});
    EXPECT_EQ(Take({{0xD0, 0, 0, 7}}), DispatchEvents{"lost 7"});
    EXPECT_EQ(Take({{0x20, 0, 0, 1}}), DispatchEvents{"framemode 1"});
    EXPECT_EQ(analyzer.GetOutputFrameMode(), 1);
}

// --- raw input ---

TEST_F(Legacy6Dispatch, RawInputIsDecodedWhileThePortIsShut)
{
    analyzer.ClearRecords();
    analyzer.GiveRawInput(0x11, 0x10, 0x20, 0x00, false);
    EXPECT_EQ(analyzer.events, (DispatchEvents{"down", "xy 0 16 32"}));
    EXPECT_TRUE(analyzer.IsStatusCheckerPaused());
    analyzer.FeedPayload(0x14, 0, 0, 0);
    EXPECT_EQ(analyzer.events.size(), 2u) << "the port's bytes are dropped";
    analyzer.GiveRawInput(0x14, 0, 0, 0, false);
    EXPECT_EQ(analyzer.events.back(), "up");

    analyzer.GiveRawInput(0, 0, 0, 0, true);
    EXPECT_FALSE(analyzer.IsStatusCheckerPaused());
    analyzer.ClearRecords();
    clock.Set(5000);
    analyzer.FeedPayload(0x11, 0, 0, 0);
    EXPECT_EQ(analyzer.events, (DispatchEvents{"down", "xy 0 0 0"}));
    EXPECT_EQ(analyzer.CountSent({0x16, 0x02, 0, 0}), 1u) << "resumed: the model query is due 5 s later";
}

TEST_F(Legacy6Dispatch, WithAPosterRawInputWaitsForTheDataThreadInOrder)
{
    int posts = 0;
    analyzer.SetLegacyRawInputPoster([&] { ++posts; });
    analyzer.ClearRecords();
    analyzer.GiveRawInput(0x11, 0x10, 0x20, 0x00, false);
    analyzer.GiveRawInput(0x14, 0, 0, 0, false);
    EXPECT_TRUE(analyzer.events.empty()) << "nothing decoded on the caller's thread";
    EXPECT_EQ(posts, 2);
    analyzer.FeedPayload(0x11, 0, 0, 0);
    EXPECT_TRUE(analyzer.events.empty()) << "the port's bytes are dropped from the first call on";

    EXPECT_TRUE(analyzer.ProcessRawInput());
    EXPECT_EQ(analyzer.events, (DispatchEvents{"down", "xy 0 16 32", "up"}));
    EXPECT_TRUE(analyzer.IsStatusCheckerPaused());
    EXPECT_FALSE(analyzer.ProcessRawInput());

    analyzer.GiveRawInput(0, 0, 0, 0, true);
    EXPECT_TRUE(analyzer.IsStatusCheckerPaused()) << "the end waits its turn too";
    EXPECT_TRUE(analyzer.ProcessRawInput());
    EXPECT_FALSE(analyzer.IsStatusCheckerPaused());
    analyzer.ClearRecords();
    analyzer.FeedPayload(0x11, 0, 0, 0);
    EXPECT_EQ(analyzer.events, (DispatchEvents{"down", "xy 0 0 0"}));
}

TEST_F(Legacy6Dispatch, AFullRawInputQueueDropsPayloadsButKeepsOneEnd)
{
    int posts = 0;
    analyzer.SetLegacyRawInputPoster([&] { ++posts; });
    analyzer.ClearRecords();
    const size_t limit = CZENTABoardStreamAnalyzer::kMaxQueuedRawInput;
    for (size_t i = 0; i < limit + 3; ++i)
        analyzer.GiveRawInput(0xE5, 0, 0, 0, false);
    analyzer.GiveRawInput(0, 0, 0, 0, true);
    analyzer.GiveRawInput(0, 0, 0, 0, true);
    EXPECT_EQ(posts, static_cast<int>(limit + 1));

    EXPECT_TRUE(analyzer.ProcessRawInput());
    EXPECT_EQ(static_cast<size_t>(std::count(analyzer.events.begin(), analyzer.events.end(), "unhandled 229")), limit);
    EXPECT_FALSE(analyzer.IsStatusCheckerPaused()) << "the end was taken: the port is open again";
    analyzer.ClearRecords();
    analyzer.FeedPayload(0xE5, 0, 0, 0);
    EXPECT_EQ(analyzer.events, DispatchEvents{"unhandled 229"});
}

} // namespace
} // namespace legacy6
