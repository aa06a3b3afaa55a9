// The legacy analyser's status checker, its start-up sequence and periodic polling, and the
// reactions to unanswered commands, on a manual clock.

#include <gtest/gtest.h>

#include "Legacy6TestSupport.h"

namespace legacy6 {
namespace {

const Payload kModelQuery = {0x16, 0x02, 0x00, 0x00};
const Payload kSWVersionQuery = {0x16, 0x01, 0x00, 0x00};

class Legacy6StatusChecker : public Legacy6Analyzer {
protected:
    // Moves the clock to `ms`, runs one pass, and says whether a model query went out in it.
    bool QueryAt(uint64_t ms)
    {
        clock.Set(ms);
        const size_t before = analyzer.CountSent(kModelQuery);
        analyzer.ProcessData();
        return analyzer.CountSent(kModelQuery) > before;
    }
    size_t Count(const std::string& event) const
    {
        return std::count(analyzer.events.begin(), analyzer.events.end(), event);
    }
};

TEST_F(Legacy6StatusChecker, TheFirstModelQueryIsDueFiveSecondsAfterConstruction)
{
    EXPECT_FALSE(QueryAt(4999));
    EXPECT_TRUE(QueryAt(5000));
    EXPECT_FALSE(QueryAt(5000)) << "sent once";
}

TEST_F(Legacy6StatusChecker, AnsweredQueriesComeEverySecondDuringStartUpThenEveryFiveSeconds)
{
    analyzer.runTimerOnModelAnswer = true;
    ASSERT_TRUE(QueryAt(5000));
    uint64_t now = 5000;
    int startUpAnswers = 0;
    while (analyzer.GetTimerActivityStep() <= 34) {
        ASSERT_LT(startUpAnswers, 40) << "the start-up sequence never ends";
        analyzer.FeedPayload(0x16, 0x02, 0x03, 0x87);
        ++startUpAnswers;
        if (analyzer.GetTimerActivityStep() > 34)
            break;
        EXPECT_FALSE(QueryAt(now + 999));
        ASSERT_TRUE(QueryAt(now += 1000)) << "after answer " << startUpAnswers;
    }
    for (int polls = 0; polls < 3; ++polls) {
        EXPECT_FALSE(QueryAt(now + 4999));
        ASSERT_TRUE(QueryAt(now += 5000));
        analyzer.FeedPayload(0x16, 0x02, 0x03, 0x87);
    }
    EXPECT_EQ(Count("modeltimeout"), 0u);
}

TEST(Legacy6Deadlines, CrossThe32BitTickWrap)
{
    CManualClock clock;
    clock.Set(0xFFFFFFFFull - 1000);
    DeviceClockSeam::CScopedOverride useClock(clock);
    RecordingAnalyzer analyzer;
    analyzer.ProcessData();
    EXPECT_TRUE(analyzer.sent.empty()) << "not due before 5 s have passed";
    clock.Advance(5000);
    analyzer.ProcessData();
    ASSERT_EQ(analyzer.CountSent(kModelQuery), 1u);
    clock.Advance(4000);
    analyzer.ProcessData();
    EXPECT_EQ(analyzer.CountSent(kSWVersionQuery), 0u) << "the query's answer is still awaited";
    clock.Advance(1001);
    analyzer.ProcessData();
    EXPECT_EQ(analyzer.CountSent(kSWVersionQuery), 1u);
}

TEST_F(Legacy6StatusChecker, AnAnswerJustBeforeTheDeadlineClearsTheWait)
{
    ASSERT_TRUE(QueryAt(5000));
    clock.Set(9900);
    analyzer.FeedPayload(0x16, 0x02, 0x03, 0x87);
    QueryAt(10001);
    EXPECT_EQ(analyzer.CountSent(kSWVersionQuery), 0u) << "no time-out reaction";
}

TEST_F(Legacy6StatusChecker, EveryThirdUnansweredQueryReportsATimeout)
{
    analyzer.SetLegacyModelNumber(135);
    ASSERT_TRUE(QueryAt(5000));
    uint64_t now = 5000;
    for (int timeouts = 1; timeouts <= 6; ++timeouts) {
        EXPECT_FALSE(QueryAt(now + 5000)) << "a query times out only after its deadline";
        // The time-out makes the next query due at once: it goes out in the same pass.
        ASSERT_TRUE(QueryAt(now += 5001));
        EXPECT_EQ(analyzer.GetLegacyModelNumber(), 0);
        EXPECT_EQ(analyzer.CountSent(kSWVersionQuery), size_t(timeouts));
        EXPECT_EQ(Count("modeltimeout"), size_t(timeouts / 3)) << "after time-out " << timeouts;
    }
}

TEST_F(Legacy6StatusChecker, PauseDropsThePendingQueryAndResumeArmsFiveSecondsLater)
{
    ASSERT_TRUE(QueryAt(5000));
    clock.Set(6000);
    analyzer.PauseStatusChecker();
    EXPECT_TRUE(analyzer.IsStatusCheckerPaused());
    EXPECT_FALSE(QueryAt(60000));
    EXPECT_EQ(analyzer.CountSent(kSWVersionQuery), 0u) << "the dropped query does not time out";
    analyzer.ResumeStatusChecker();
    EXPECT_FALSE(analyzer.IsStatusCheckerPaused());
    EXPECT_FALSE(QueryAt(64999));
    EXPECT_TRUE(QueryAt(65000));
}

TEST_F(Legacy6StatusChecker, ResetAndAdvanceDoNothingWhilePaused)
{
    analyzer.PauseStatusChecker();
    analyzer.ResetStatusChecker();
    analyzer.AdvanceStatusChecker(1);
    EXPECT_FALSE(QueryAt(100000));
}

TEST_F(Legacy6StatusChecker, StepThirtyFourOnAPlainControllerEndsStartUpInTheSameCall)
{
    for (int call = 0; call < 4; ++call)
        analyzer.RunTimerActivities();
    ASSERT_EQ(analyzer.GetTimerActivityStep(), 7);
    analyzer.ClearRecords();
    clock.Set(20000);
    analyzer.RunTimerActivities();
    EXPECT_TRUE(analyzer.sent.empty());
    EXPECT_EQ(analyzer.GetTimerActivityStep(), 36);
    EXPECT_FALSE(QueryAt(24999)) << "re-armed with 5 seconds";
    EXPECT_TRUE(QueryAt(25000));
}

TEST_F(Legacy6StatusChecker, StartUpQueriesOfAPlainControllerInOrder)
{
    analyzer.SetControllerSWVersion(0x0700);
    analyzer.SetBaudRate(true, 5);
    analyzer.SetQCXMode(4);
    for (int call = 0; call < 6; ++call)
        analyzer.RunTimerActivities();
    const std::vector<Payload> expected = {
        {0x18, 0x00, 0, 5},    {0x19, 0, 0, 4},       {0x16, 0x00, 0, 0},
        {0x16, 0x0D, 0, 0},    {0x16, 0x0B, 0, 0},    {0x80, 0x00, 0, 0},
    };
    EXPECT_EQ(analyzer.sent, expected);
}

TEST_F(Legacy6StatusChecker, StartUpQueriesOfTheCameraController)
{
    analyzer.SetControllerSWVersion(0x0700);
    analyzer.SetLegacyModelNumber(CZENTABoardStreamAnalyzer::kCameraControllerModel);
    for (int call = 0; call < 9; ++call)
        analyzer.RunTimerActivities();
    const std::vector<Payload> expected = {
        {0x18, 0x08, 0, 4},    {0x16, 0x00, 0, 0},    {0x16, 0x0D, 0, 0},    {0x80, 0x00, 0, 0},
        {0x80, 0x00, 0, 0},    {0x21, 0, 0, 2},       // the QC7 points-per-second rate
        {0xBE, 0x08, 0x03, 0x02}, // the second serial read waits for the first
        {0xB0, 0x08, 0x0F, 0}, {0xB0, 0x08, 0x10, 0},
    };
    EXPECT_EQ(analyzer.sent, expected);
    EXPECT_EQ(analyzer.GetTimerActivityStep(), 28);
}

TEST_F(Legacy6StatusChecker, ThePeriodicStepWrapsAfterOneThousand)
{
    while (analyzer.GetTimerActivityStep() < 1001)
        analyzer.RunTimerActivities();
    analyzer.RunTimerActivities();
    EXPECT_EQ(analyzer.GetTimerActivityStep(), 35);
}

// --- time-outs ---

TEST_F(Legacy6StatusChecker, TimeOutsRunInListOrderInOnePass)
{
    ASSERT_TRUE(analyzer.Feed({0x55, 0xAA, 0x11, 0x01, 0x02, 0x03})); // mode 1: asks for mode 3
    analyzer.AddResponseToWaitList(MakeWaitResponse(0x16, 0x02, 0, 0, 0x3, 0, 1000));
    analyzer.ClearRecords();
    clock.Set(1001);
    analyzer.ProcessData();
    // The frame-mode reaction ran first: the model reaction's query is framed in mode 1.
    EXPECT_EQ(analyzer.GetOutputFrameMode(), 1);
    ASSERT_FALSE(analyzer.frames.empty());
    EXPECT_EQ(analyzer.frames.front(), (Bytes{0x55, 0xAA, 0x16, 0x01, 0x00, 0x00}));
}

struct TimeoutCase {
    const char* name;
    Payload expected;
    unsigned compare;
    std::vector<std::string> events;
    std::vector<Payload> sent;
};

class Legacy6TimeoutReactions : public Legacy6StatusChecker, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(Legacy6TimeoutReactions, ReactOnceAfterTheDeadline)
{
    const TimeoutCase& c = GetParam();
    clock.Set(100);
    analyzer.PauseStatusChecker();
    analyzer.AddResponseToWaitList(
        MakeWaitResponse(c.expected[0], c.expected[1], c.expected[2], c.expected[3], c.compare, 100, 2000));
    clock.Set(2100);
    analyzer.ProcessData();
    EXPECT_TRUE(analyzer.events.empty() && analyzer.sent.empty()) << "not before the deadline";
    clock.Set(2101);
    analyzer.ProcessData();
    clock.Set(10000);
    analyzer.ProcessData();
    EXPECT_EQ(analyzer.events, c.events);
    EXPECT_EQ(analyzer.sent, c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Legacy6TimeoutReactions,
    ::testing::Values(
        TimeoutCase{"CamerasAlive", {0xB0, 0x02, 0x18, 0}, 0x5, {"allcamsalive 0"}, {}},
        TimeoutCase{"ResetCommRepeated", {0xB0, 0x08, 0x99, 0}, 0xF, {}, {{0xB0, 0x08, 0x99, 0x00}}},
        // The reaction resumes the checker: its model query follows 5 s later.
        TimeoutCase{"AutoExpose", {0xB0, 0, 0x06, 0}, 0x5, {"autoexposetimeout"}, {{0x16, 0x02, 0, 0}}},
        TimeoutCase{"StartRow", {0xC6, 0, 0, 0}, 0x1, {"startcolrowtimeout"}, {{0x16, 0x02, 0, 0}}},
        TimeoutCase{"CalibrationRepeated", {0xC8, 0x03, 0x21, 0}, 0x1, {}, {{0xC8, 0x03, 0x21, 0x00}}},
        TimeoutCase{"Eprom", {0xBE, 0, 0x7F, 0}, 0x5, {"epromtimeout 0"}, {}},
        // Restarted for the view camera, which names no camera before a transfer.
        TimeoutCase{"PixelRequest", {0xC0, 0, 0, 0}, 0x1, {"pixelrequest 5"}, {}},
        TimeoutCase{"PointFindAfterOrientation", {0xB2, 0, 0, 0}, 0x1, {}, {}},
        TimeoutCase{"QBarPower", {0x80, 0x09, 0, 0}, 0x3, {}, {}},
        TimeoutCase{"Unlisted", {0x55, 0, 0, 0}, 0x1, {}, {}}),
    [](const ::testing::TestParamInfo<TimeoutCase>& info) { return info.param.name; });

} // namespace
} // namespace legacy6
