// The one source of timer periods and pauses: the program's milliseconds, and a test's shortened
// periods and recorded pauses.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "CZBDiagTiming.h"

namespace timingtests {

using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point since)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

const struct {
    CZBDiagTiming::Period period;
    int ms;
} kPeriods[] = {
    {CZBDiagTiming::MainWindowUpdate, 500},     {CZBDiagTiming::SdkConnectionCheck, 200},
    {CZBDiagTiming::ManufacturingModeOff, 5000}, {CZBDiagTiming::PenDisplayRegisterRead, 700},
    {CZBDiagTiming::PenDisplayVersionRead, 500}, {CZBDiagTiming::CameraVersionFirst, 1000},
    {CZBDiagTiming::CameraVersionLater, 3000},  {CZBDiagTiming::TwoCameraInfoRead, 500},
    {CZBDiagTiming::LargeCameraRegisterRead, 700},
};

const struct {
    CZBDiagTiming::Pause pause;
    int ms;
} kPauses[] = {
    {CZBDiagTiming::ServiceStarted, 1000},      {CZBDiagTiming::ServiceStopped, 2000},
    {CZBDiagTiming::ReportRetry, 1000},         {CZBDiagTiming::CameraVersionRequest, 160},
    {CZBDiagTiming::CameraServiceStopped, 2500},
};

TEST(DiagTiming, TheProgramRunsOnItsOwnMilliseconds)
{
    for (const auto& c : kPeriods) {
        EXPECT_EQ(c.ms, CZBDiagTiming::defaultMs(c.period)) << c.period;
        EXPECT_EQ(c.ms, CZBDiagTiming::period(c.period)) << c.period;
    }
    for (const auto& c : kPauses)
        EXPECT_EQ(c.ms, CZBDiagTiming::defaultMs(c.pause)) << c.pause;
    // A pause really blocks the caller.
    const Clock::time_point start = Clock::now();
    CZBDiagTiming::pause(CZBDiagTiming::CameraVersionRequest);
    EXPECT_GE(ElapsedMs(start), 155);
}

TEST(DiagTiming, ATestShortensPeriodsAndRecordsPausesUntilItEnds)
{
    {
        CZBDiagTiming::TestTiming timing(10);
        for (const auto& c : kPeriods)
            EXPECT_EQ(c.ms / 10, CZBDiagTiming::period(c.period)) << c.period;

        const Clock::time_point start = Clock::now();
        for (const auto& c : kPauses)
            CZBDiagTiming::pause(c.pause);
        EXPECT_LT(ElapsedMs(start), 1000) << "recorded, not slept";
        const std::vector<CZBDiagTiming::RecordedPause> recorded = timing.pauses();
        ASSERT_EQ(std::size(kPauses), recorded.size());
        for (size_t i = 0; i < recorded.size(); ++i) {
            EXPECT_EQ(kPauses[i].pause, recorded[i].pause) << i;
            EXPECT_EQ(kPauses[i].ms, recorded[i].ms) << i;
        }
        timing.clearPauses();
        EXPECT_TRUE(timing.pauses().empty());
    }
    for (const auto& c : kPeriods)
        EXPECT_EQ(c.ms, CZBDiagTiming::period(c.period)) << c.period;
    // A new test timing starts without the old one's pauses.
    CZBDiagTiming::TestTiming again;
    EXPECT_TRUE(again.pauses().empty());
}

TEST(DiagTiming, ShortenedPeriodsNeverReachZero)
{
    CZBDiagTiming::TestTiming timing(100000, true);
    for (const auto& c : kPeriods)
        EXPECT_EQ(1, CZBDiagTiming::period(c.period)) << "a timer of 0 ms would spin";
}

TEST(DiagTiming, SleptPausesTakeTheirShortenedTime)
{
    CZBDiagTiming::TestTiming timing(10, true);
    const Clock::time_point start = Clock::now();
    CZBDiagTiming::pause(CZBDiagTiming::CameraServiceStopped);
    const long elapsed = ElapsedMs(start);
    EXPECT_GE(elapsed, 245);
    EXPECT_LT(elapsed, 2400);
    ASSERT_EQ(1u, timing.pauses().size());
    EXPECT_EQ(2500, timing.pauses()[0].ms);
}

TEST(DiagTiming, AnInnerTestTimingGivesBackTheOuterOne)
{
    CZBDiagTiming::TestTiming outer(10);
    {
        CZBDiagTiming::TestTiming inner(100);
        EXPECT_EQ(5, CZBDiagTiming::period(CZBDiagTiming::MainWindowUpdate));
        CZBDiagTiming::pause(CZBDiagTiming::ServiceStopped);
        EXPECT_EQ(1u, inner.pauses().size());
    }
    EXPECT_EQ(50, CZBDiagTiming::period(CZBDiagTiming::MainWindowUpdate));
    EXPECT_TRUE(outer.pauses().empty());
    CZBDiagTiming::pause(CZBDiagTiming::ServiceStarted);
    EXPECT_EQ(1u, outer.pauses().size());
}

TEST(DiagTiming, PausesOfSeveralThreadsAreAllRecorded)
{
    CZBDiagTiming::TestTiming timing;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i)
                CZBDiagTiming::pause(CZBDiagTiming::ReportRetry);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(200u, timing.pauses().size());
}

}  // namespace timingtests
