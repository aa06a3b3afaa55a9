// The legacy controller's diagnostic answers, its other answers, and the tuning values the start-up
// sequence writes by software version after clamping.

#include <gtest/gtest.h>

#include <functional>

#include "Legacy6TestSupport.h"

namespace legacy6 {
namespace {

typedef std::vector<std::string> DiagnosticEvents;

struct ControllerAnswerCase {
    const char* name;
    unsigned short version;
    std::vector<Payload> before;
    Payload answer;
    DiagnosticEvents events;
};

class Legacy6ControllerAnswers : public Legacy6Device, public ::testing::WithParamInterface<ControllerAnswerCase> {};

TEST_P(Legacy6ControllerAnswers, ReportWhatTheyCarry)
{
    const ControllerAnswerCase& c = GetParam();
    device.SetControllerSWVersion(c.version);
    for (const Payload& p : c.before)
        device.FeedPayload(p[0], p[1], p[2], p[3]);
    EXPECT_EQ(Take({c.answer}), c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Legacy6ControllerAnswers,
    ::testing::Values(
        ControllerAnswerCase{"Checksum", 0x0700, {}, {0x16, 0x00, 0x15, 0x91}, {"checksum 37141"}},
        ControllerAnswerCase{"SameChecksum", 0x0700, {{0x16, 0x00, 0x15, 0x91}}, {0x16, 0x00, 0x15, 0x91}, {}},
        ControllerAnswerCase{"PlasmaVersion", 0x0000, {}, {0x16, 0x01, 0x00, 0x04}, {"swversion 1024", "plasma 1"}},
        ControllerAnswerCase{"OlderVersion", 0x0000, {}, {0x16, 0x01, 0x02, 0x06}, {"swversion 1538", "plasma 0"}},
        ControllerAnswerCase{"QC7VersionLeavesPlasma", 0x0000, {}, {0x16, 0x01, 0x01, 0x07}, {"swversion 1793"}},
        ControllerAnswerCase{"SameVersion", 0x0400, {}, {0x16, 0x01, 0x00, 0x04}, {}},
        ControllerAnswerCase{"ElectrodeOnce", 0x0700, {{0x16, 0x03, 0x34, 0xF2}}, {0x16, 0x03, 0x00, 0x01}, {}},
        ControllerAnswerCase{"Electrode", 0x0700, {}, {0x16, 0x03, 0x34, 0xF2}, {"XM 564"}},
        ControllerAnswerCase{"VoltageOutOfRange", 0x0700, {}, {0x16, 0x07, 0x99, 0x19}, {"VA 4 1"}},
        ControllerAnswerCase{"VoltageOutOfRangeEveryTime", 0x0700, {{0x16, 0x07, 0x99, 0x19}}, {0x16, 0x07, 0x99, 0x19},
                             {"VA 4 1"}},
        ControllerAnswerCase{"VoltageInRangeFirst", 0x0700, {}, {0x16, 0x07, 0x00, 0x20}, {"VA 5 0"}},
        ControllerAnswerCase{"VoltageInRangeOnce", 0x0700, {{0x16, 0x07, 0x00, 0x20}}, {0x16, 0x07, 0x10, 0x20}, {}},
        ControllerAnswerCase{"SupplyVP", 0x0700, {}, {0x16, 0x0A, 0x00, 0x20}, {"VP 10 0"}},
        ControllerAnswerCase{"PNDCard", 0x0700, {}, {0x16, 0x0B, 0x01, 0x00}, {"plasma 1"}},
        ControllerAnswerCase{"PNDCardUnchanged", 0x0700, {{0x16, 0x0B, 0x01, 0x00}}, {0x16, 0x0B, 0x01, 0x00}, {}},
        ControllerAnswerCase{"NoiseThresholdInPlasmaMode", 0x0700, {{0x16, 0x0B, 0x01, 0x00}}, {0x16, 0x0C, 0x00, 0x01},
                             {"pnd 16"}},
        ControllerAnswerCase{"NoiseThresholdWithoutPlasma", 0x0700, {}, {0x16, 0x0C, 0x00, 0x01}, {}},
        ControllerAnswerCase{"HardwareVersion", 0x0701, {}, {0x16, 0x0D, 0x31, 0x63}, {"hwversion QC7c1"}},
        ControllerAnswerCase{"HardwareVersionWithoutValue", 0x0701, {}, {0x16, 0x0D, 0xFF, 0xFF}, {"hwversion QC7c1"}},
        ControllerAnswerCase{"SampleDelayQC7", 0x0700, {}, {0x17, 0x05, 0x03, 0x04}, {"sampledelay 3 4 1"}},
        ControllerAnswerCase{"SampleDelayBeforeQC7", 0x0300, {}, {0x17, 0x02, 0x03, 0x04}, {"sampledelay 3 4 0"}},
        ControllerAnswerCase{"Baud", 0x0700, {}, {0x18, 0x00, 0x00, 0x05}, {"baud 5"}},
        ControllerAnswerCase{"QCXMode", 0x0700, {}, {0x19, 0x00, 0x00, 0x06}, {"qcx 6"}},
        ControllerAnswerCase{"InternalError", 0x0700, {}, {0x1F, 0x01, 0x02, 0x03}, {"internalerror 1 2 3"}},
        ControllerAnswerCase{"PointsPerSecond", 0x0606, {}, {0x21, 0x00, 0x00, 0x07}, {"pps 7 0"}},
        ControllerAnswerCase{"DongleId", 0x0700, {}, {0x99, 0x02, 0x00, 0x2A}, {"dongle 42"}},
        ControllerAnswerCase{"DongleOther", 0x0700, {}, {0x99, 0x01, 0x00, 0x2A}, {}}),
    [](const ::testing::TestParamInfo<ControllerAnswerCase>& info) { return std::string(info.param.name); });

TEST_F(Legacy6Device, AModelAnswerNamesTheModelAndRunsTheNextStartUpStep)
{
    device.SetControllerSWVersion(0x0700);
    EXPECT_EQ(Take({{0x16, 0x02, 0x05, 0x4B}}), DiagnosticEvents{"model K5 5 75 1"});
    EXPECT_EQ(device.sent.size(), 1u) << "one start-up step";
    EXPECT_EQ(Take({{0x16, 0x02, 0x05, 0x4B}}), DiagnosticEvents{"model K5 5 75 0"});
}

TEST_F(Legacy6Device, AnotherModelStartsTheSequenceAgain)
{
    device.SetControllerSWVersion(0x0500);
    device.SetLegacyModelNumber(0x87);
    for (int call = 0; call < 5; ++call)
        device.RunTimerActivities();
    ASSERT_GT(device.GetTimerActivityStep(), 5);
    Take({{0x16, 0x02, 0x03, 0x8B}});
    EXPECT_EQ(device.events, DiagnosticEvents{"model 139/3 () 3 139 1"});
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0x16, 0x00, 0, 0}})) << "the checksum query of the first steps";
    EXPECT_EQ(device.GetTimerActivityStep(), 3);
}

TEST_F(Legacy6Device, ANewSoftwareVersionMakesAModelQueryDue)
{
    Take({{0x16, 0x01, 0x00, 0x07}});
    EXPECT_EQ(device.CountSent({0x16, 0x02, 0, 0}), 1u) << "due at once, not 5 s after construction";
}

TEST_F(Legacy6Device, CameraControllerBaudAnswerResetsTheLink)
{
    device.SetControllerSWVersion(0x0700);
    device.SetLegacyModelNumber(CZENTABoardStreamAnalyzer::kCameraControllerModel);
    EXPECT_EQ(Take({{0x18, 0x08, 0x00, 0x07}}), (DiagnosticEvents{"baud 7"}));
    EXPECT_TRUE(device.sent.empty()) << "the bar settles on its new rate for 100 ms first";
    clock.Advance(100);
    device.ProcessData();
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xB0, 0x08, 0x99, 0x00}}));
}

TEST_F(Legacy6Device, HoverIsSetOnlyOnModelsThatHaveIt)
{
    device.SendSetDiagHoverCmd(true);
    device.SetLegacyModelNumber(135);
    device.SendSetDiagHoverCmd(true);
    device.SetLegacyModelNumber(CZENTABoardStreamAnalyzer::kCameraControllerModel);
    device.SendSetDiagHoverCmd(false);
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0x16, 0x10, 0x01, 1}, {0x16, 0x10, 0x01, 0}}));
}

// --- tuning values ---

struct TuningCase {
    const char* name;
    unsigned short version;
    unsigned short checksum;
    bool plasma;
    std::function<void(CZENTABoardStreamAnalyzer&)> set;
    std::vector<Payload> expected; // the tuning commands the start-up sequence sends
};

class Legacy6Tuning : public Legacy6Device, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(Legacy6Tuning, IsClampedAndSentByVersion)
{
    const TuningCase& c = GetParam();
    device.SetLegacyModelNumber(0x87);
    Take({{0x16, 0x00, static_cast<unsigned char>(c.checksum & 0xFF), static_cast<unsigned char>(c.checksum >> 8)},
          {0x16, 0x01, static_cast<unsigned char>(c.version & 0xFF), static_cast<unsigned char>(c.version >> 8)},
          {0x16, 0x0B, static_cast<unsigned char>(c.plasma), 0}});
    c.set(device);
    device.ClearRecords();
    while (device.GetTimerActivityStep() < 34)
        device.RunTimerActivities();
    std::vector<Payload> tuning;
    for (const Payload& p : device.sent) {
        if (p[0] == 0x17 || p[0] == 0x21 || p[0] == 0x95)
            tuning.push_back(p);
    }
    EXPECT_EQ(tuning, c.expected);
}

void Defaults(CZENTABoardStreamAnalyzer&) {}

INSTANTIATE_TEST_SUITE_P(
    Table, Legacy6Tuning,
    ::testing::Values(
        TuningCase{"QC7Defaults", 0x0700, 0, false, Defaults, {{0x21, 0, 0, 2}, {0x17, 0x05, 0x01, 0}}},
        TuningCase{"QC7Plasma",
                   0x0700,
                   0,
                   true,
                   [](CZENTABoardStreamAnalyzer& a) { a.SetPNDNoiseThreshold(-3, 1); },
                   {{0x21, 0, 0, 2}, {0x17, 0x05, 0x01, 0}, {0x95, 0x01, 0, 3}}},
        TuningCase{"BeforeQC5Clamped",
                   0x0300,
                   0,
                   false,
                   [](CZENTABoardStreamAnalyzer& a) {
                       a.SetA2DStabilizationDelay(40);
                       a.SetA2DContactDelay(-1);
                       a.SetA2DStepSize(1);
                       a.SetA2DSampleDelay(0, 99);
                   },
                   {{0x17, 0x01, 0x01, 25}, {0x17, 0x04, 0x01, 0}, {0x17, 0x03, 0x01, 2}, {0x17, 0x02, 0x01, 1}}},
        TuningCase{"PlasmaBeforeQC6",
                   0x0400,
                   0,
                   true,
                   [](CZENTABoardStreamAnalyzer& a) { a.SetPNDNoiseThreshold(300, 16); },
                   {{0x21, 0, 0, 4}, {0x17, 0x01, 0x01, 7}, {0x17, 0x04, 0x01, 0}, {0x17, 0x03, 0x01, 3},
                    {0x17, 0x02, 0x01, 4}, {0x95, 0x00, 0, 255}}},
        TuningCase{"AutomaticRateRaised",
                   0x0606,
                   0x1234,
                   false,
                   [](CZENTABoardStreamAnalyzer& a) { a.SetPointsPerSecondRate(true, 3, 2); },
                   {{0x21, 0, 0, 5}}},
        TuningCase{"AutomaticRateOfAKnownFirmware",
                   0x0606,
                   0x9115,
                   false,
                   [](CZENTABoardStreamAnalyzer& a) { a.SetPointsPerSecondRate(true, 6, 2); },
                   {{0x21, 0, 0, 7}}},
        TuningCase{"AutomaticRateOfAnotherKnownFirmware",
                   0x0607,
                   0x9224,
                   false,
                   [](CZENTABoardStreamAnalyzer& a) { a.SetPointsPerSecondRate(true, 1, 2); },
                   {{0x21, 0, 0, 7}}},
        TuningCase{"FixedRateClamped",
                   0x0607,
                   0x9224,
                   false,
                   [](CZENTABoardStreamAnalyzer& a) { a.SetPointsPerSecondRate(false, 12, 2); },
                   {{0x21, 0, 0, 9}}},
        TuningCase{"QC7RateClamped",
                   0x0701,
                   0,
                   false,
                   [](CZENTABoardStreamAnalyzer& a) { a.SetPointsPerSecondRate(false, 3, 0); },
                   {{0x21, 0, 0, 2}, {0x17, 0x05, 0x01, 0}}}),
    [](const ::testing::TestParamInfo<TuningCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace legacy6
