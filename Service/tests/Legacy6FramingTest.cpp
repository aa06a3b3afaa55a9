// The legacy analyser's framing: frame detection and resync, outgoing frames, frame-mode
// negotiation and controller restarts.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "Legacy6TestSupport.h"

namespace legacy6 {
namespace {

struct FramingCase {
    const char* name;
    Bytes stream;
    bool result;
    std::vector<Payload> payloads;
};

class Legacy6FramingTable : public Legacy6Analyzer, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(Legacy6FramingTable, DecodesTheFramesAndDropsWhatFitsNone)
{
    const FramingCase& c = GetParam();
    EXPECT_EQ(analyzer.Feed(c.stream), c.result);
    EXPECT_EQ(analyzer.decoded, c.payloads);
}

const FramingCase kFramingCases[] = {
    {"FiveBytesWait", {0x16, 0x11, 0x01, 0x02, 0x02}, true, {}},
    {"Mode1AfterOneStrayByte", {0x00, 0x55, 0xAA, 0x11, 0x01, 0x02, 0x03}, false, {{0x11, 0x01, 0x02, 0x03}}},
    {"Mode2", {0x55, 0x11, 0x01, 0x02, 0x03, 0xAA}, true, {{0x11, 0x01, 0x02, 0x03}}},
    {"Mode3", {0x16, 0x11, 0x01, 0x02, 0x02, 0x00}, true, {{0x11, 0x01, 0x02, 0x02}}},
    {"Mode3WrongHighByte", {0x16, 0x11, 0x01, 0x02, 0x02, 0x01}, false, {}},
    {"Mode4", {0xAA, 0xAA, 0x13, 0x00, 0x00, 0x00}, true, {{0x13, 0x00, 0x00, 0x00}}},
    // 55 AA also has a fitting sum here: mode 1 comes first.
    {"Mode1BeforeMode3", {0x55, 0xAA, 0xAB, 0x00, 0x00, 0x01}, true, {{0xAB, 0x00, 0x00, 0x01}}},
    // AA AA with a fitting sum: mode 3 comes before mode 4.
    {"Mode3BeforeMode4", {0xAA, 0xAA, 0x00, 0x00, 0x00, 0x00}, true, {{0xAA, 0x00, 0x00, 0x00}}},
    {"TwoFramesAndATail",
     {0x16, 0x11, 0x01, 0x02, 0x02, 0x00, 0x14, 0x14, 0x00, 0x00, 0x00, 0x00, 0x16},
     true,
     {{0x11, 0x01, 0x02, 0x02}, {0x14, 0x00, 0x00, 0x00}}},
    {"NothingFits", {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, Legacy6FramingTable, ::testing::ValuesIn(kFramingCases),
                         [](const ::testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

TEST_F(Legacy6Analyzer, KeepsAPartialFrameForTheNextPass)
{
    EXPECT_TRUE(analyzer.Feed({0x16, 0x11, 0x01}));
    EXPECT_TRUE(analyzer.Feed({0x02, 0x02, 0x00}));
    EXPECT_EQ(analyzer.decoded, (std::vector<Payload>{{0x11, 0x01, 0x02, 0x02}}));
}

struct OutputCase {
    unsigned char mode;
    Bytes frame; // empty: nothing sent
};

class Legacy6OutputFrames : public Legacy6Analyzer, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(Legacy6OutputFrames, WrapThePayloadInTheOutputMode)
{
    analyzer.SetOutputFrameMode(GetParam().mode);
    analyzer.FrameAndSendData(0x20, 0x00, 0x00, 0x03);
    if (GetParam().frame.empty()) {
        EXPECT_TRUE(analyzer.frames.empty());
        EXPECT_TRUE(analyzer.sent.empty());
        return;
    }
    EXPECT_EQ(analyzer.frames, std::vector<Bytes>{GetParam().frame});
    EXPECT_EQ(analyzer.sent, (std::vector<Payload>{{0x20, 0x00, 0x00, 0x03}}));
}

INSTANTIATE_TEST_SUITE_P(Table, Legacy6OutputFrames,
                         ::testing::Values(OutputCase{1, {0x55, 0xAA, 0x20, 0x00, 0x00, 0x03}},
                                           OutputCase{2, {0x55, 0x20, 0x00, 0x00, 0x03, 0xAA}},
                                           OutputCase{3, {0x23, 0x20, 0x00, 0x00, 0x03, 0x00}},
                                           OutputCase{4, {0xAA, 0xAA, 0x20, 0x00, 0x00, 0x03}},
                                           OutputCase{0, {}}, OutputCase{5, {}}));

TEST_F(Legacy6Analyzer, OutgoingFramesCarryTheUsbFlag)
{
    analyzer.SetLegacyIsUsb(true);
    analyzer.FrameAndSendData(0x13, 0, 0, 0);
    EXPECT_TRUE(analyzer.lastUseReportId);
}

TEST_F(Legacy6Analyzer, TheMode3SumSpansAllFourBytes)
{
    unsigned char low = 0;
    unsigned char high = 0;
    LegacyFrame::CalcFrameCheckSum(&low, 0xFF, 0xFF, 0xFF, 0xFF, &high);
    EXPECT_EQ(low, 0xFC);
    EXPECT_EQ(high, 0x03);
    LegacyFrame::CalcFrameCheckSum(nullptr, 1, 2, 3, 4, nullptr);
}

// --- negotiation ---

const Bytes kMode1Xy = {0x55, 0xAA, 0x11, 0x01, 0x02, 0x03};
const Bytes kSetMode3InMode1 = {0x55, 0xAA, 0x20, 0x00, 0x00, 0x03};
const Bytes kMode3Answer = {0x23, 0x20, 0x00, 0x00, 0x03, 0x00};

class Legacy6Negotiation : public Legacy6Analyzer {
protected:
    // The controller's first frame comes in mode 1 while the service prefers mode 3.
    void FirstFrameInMode1()
    {
        ASSERT_TRUE(analyzer.Feed(kMode1Xy));
        ASSERT_EQ(analyzer.frames, std::vector<Bytes>{kSetMode3InMode1});
        analyzer.ClearRecords();
    }
};

TEST_F(Legacy6Negotiation, TheFirstFrameFixesTheModeAndAsksForThePreferredOne)
{
    ASSERT_TRUE(analyzer.Feed(kMode1Xy));
    EXPECT_EQ(analyzer.GetCurrentFrameMode(), 1);
    EXPECT_EQ(analyzer.GetOutputFrameMode(), 3);
    EXPECT_EQ(analyzer.frames, std::vector<Bytes>{kSetMode3InMode1}); // in the old output mode
    EXPECT_EQ(analyzer.events.front(), "framemode 1");
    EXPECT_EQ(analyzer.decoded, (std::vector<Payload>{{0x11, 0x01, 0x02, 0x03}}));
}

TEST_F(Legacy6Negotiation, TheAnswerSwitchesBothDirectionsAndNothingTimesOut)
{
    FirstFrameInMode1();
    clock.Set(900);
    ASSERT_TRUE(analyzer.Feed(kMode3Answer)); // a mode-3 frame while the command waits: no restart
    EXPECT_EQ(analyzer.GetCurrentFrameMode(), 3);
    EXPECT_EQ(analyzer.GetOutputFrameMode(), 3);
    EXPECT_EQ(analyzer.events, std::vector<std::string>{"framemode 3"});
    clock.Set(3000);
    analyzer.ProcessData();
    EXPECT_EQ(analyzer.GetPreferredFrameMode(), 3);
    EXPECT_EQ(analyzer.GetOutputFrameMode(), 3);
}

TEST_F(Legacy6Negotiation, NoAnswerWithinASecondKeepsTheControllersMode)
{
    FirstFrameInMode1();
    clock.Set(1000);
    analyzer.ProcessData();
    EXPECT_EQ(analyzer.GetOutputFrameMode(), 3) << "not yet timed out at the deadline";
    clock.Set(1001);
    analyzer.ProcessData();
    EXPECT_EQ(analyzer.GetPreferredFrameMode(), 1);
    EXPECT_EQ(analyzer.GetOutputFrameMode(), 1);
    EXPECT_TRUE(analyzer.frames.empty()) << "the command is not repeated";
}

TEST_F(Legacy6Negotiation, OneRequestIsSentPerPendingAnswer)
{
    analyzer.SetCurrentFrameMode(3);
    analyzer.SetOutputFrameMode(3);
    analyzer.SendSetFrameModeCmd(3);
    clock.Set(999);
    analyzer.SendSetFrameModeCmd(3);
    EXPECT_EQ(analyzer.CountSent({0x20, 0, 0, 3}), 1u);
    analyzer.SendSetFrameModeCmd(1);
    EXPECT_EQ(analyzer.CountSent({0x20, 0, 0, 1}), 1u) << "another mode is another request";
    clock.Set(1001);
    analyzer.ProcessData();
    analyzer.SendSetFrameModeCmd(3);
    EXPECT_EQ(analyzer.CountSent({0x20, 0, 0, 3}), 2u);
}

TEST_F(Legacy6Negotiation, AFrameInAnotherModeWithoutRequestIsARestart)
{
    analyzer.SetPreferredFrameMode(1);
    ASSERT_TRUE(analyzer.Feed(kMode1Xy));
    analyzer.SetControllerSWVersion(0x0700);
    analyzer.RunTimerActivities();
    ASSERT_GT(analyzer.GetTimerActivityStep(), 0);
    analyzer.ClearRecords();

    ASSERT_TRUE(analyzer.FeedPayload(0x11, 0x01, 0x02, 0x03)); // mode 3
    EXPECT_EQ(analyzer.GetCurrentFrameMode(), 3);
    EXPECT_EQ(analyzer.GetControllerSWVersion(), 0);
    EXPECT_EQ(analyzer.GetTimerActivityStep(), 0);
    EXPECT_EQ(analyzer.CountSent({0x20, 0, 0, 1}), 1u) << "asks for the preferred mode again";
    EXPECT_EQ(analyzer.CountSent({0x16, 0x02, 0, 0}), 1u) << "a status check is due at once";
    EXPECT_EQ(analyzer.decoded, (std::vector<Payload>{{0x11, 0x01, 0x02, 0x03}}));
}

TEST_F(Legacy6Negotiation, ModeZeroIsNeverAccepted)
{
    EXPECT_FALSE(analyzer.ValidateNewFrameMode(0));
    EXPECT_EQ(analyzer.GetCurrentFrameMode(), 0);
}

// Random streams in random pieces: every decoded payload is four bytes of the stream itself.
TEST_F(Legacy6Analyzer, RandomStreamsStayInsideTheirFrames)
{
    std::mt19937 random(20261217);
    Bytes stream(20000);
    for (unsigned char& b : stream)
        b = static_cast<unsigned char>(random() % 8 == 0 ? 0x55 : random());
    for (size_t at = 0; at < stream.size();) {
        const size_t piece = std::min<size_t>(1 + random() % 17, stream.size() - at);
        analyzer.Feed(Bytes(stream.begin() + at, stream.begin() + at + piece));
        at += piece;
    }
    ASSERT_FALSE(analyzer.decoded.empty());
    for (const Payload& p : analyzer.decoded)
        EXPECT_NE(std::search(stream.begin(), stream.end(), p.begin(), p.end()), stream.end());
}

} // namespace
} // namespace legacy6
