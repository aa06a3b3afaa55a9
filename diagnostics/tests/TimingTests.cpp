// The one source of timer periods and pauses: the program's milliseconds, and a test's shortened
// periods and recorded pauses.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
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

TEST(DiagTiming, TodayIsTheLocalDateUnlessATestSetsOne)
{
    const auto local = [] {
        const std::time_t now = std::time(nullptr);
        std::tm parts{};
        localtime_r(&now, &parts);
        return std::vector<int>{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
    };
    const auto asList = [](const CZBDiagTiming::Date& date) {
        return std::vector<int>{date.year, date.month, date.day};
    };
    // Read twice around the clock's reading, should midnight pass in between.
    const std::vector<int> before = local();
    const std::vector<int> today = asList(CZBDiagTiming::today());
    EXPECT_TRUE(today == before || today == local());
    {
        CZBDiagTiming::TestTiming timing;
        const std::vector<int> unset = asList(CZBDiagTiming::today());
        EXPECT_TRUE(unset == before || unset == local()) << "the system's date until a test sets one";
        timing.setToday({2013, 3, 5});
        EXPECT_EQ(asList(CZBDiagTiming::today()), (std::vector<int>{2013, 3, 5}));
    }
    const std::vector<int> after = asList(CZBDiagTiming::today());
    EXPECT_TRUE(after == before || after == local()) << "the program's date once the test's source is gone";
}

}  // namespace timingtests
