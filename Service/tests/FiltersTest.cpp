// The single-pointer filters of raw positions: head, point and spike filters, on a manual clock.

#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "CHeadFilter.h"
#include "CPointFilter.h"
#include "CSpikeFilter.h"
#include "IDeviceClock.h"
#include "ManualClock.h"
#include "PointerTestSupport.h"

namespace {

typedef std::vector<tagPOINT> StrokePoints;

class FilterClock : public ::testing::Test {
protected:
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
};

// --- head filter ---------------------------------------------------------------------------------

std::vector<bool> HeadDrops(CHeadFilter& filter, int count)
{
    std::vector<bool> drops;
    for (int i = 0; i < count; ++i) {
        tagPOINT p = {100 + i, 200};
        drops.push_back(filter.FilterPoint(&p));
    }
    return drops;
}

TEST_F(FilterClock, HeadFilterDropsHeadRejectionPlusOnePointsOfEveryStroke)
{
    CHeadFilter filter;
    EXPECT_EQ(filter.GetHeadRejection(), 1);
    const std::vector<bool> stroke = {true, true, false, false, false};
    EXPECT_EQ(HeadDrops(filter, 5), stroke);
    filter.CloseFilter();
    EXPECT_EQ(HeadDrops(filter, 5), stroke);
}

class FilterBoardTest : public boardtest::BoardRecordsTest {
protected:
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
};

TEST_F(FilterBoardTest, HeadFilterTakesTheBoardsStoredHeadRejection)
{
    const int board = boardtest::AddBoard(L"/dev/filters-head");
    boardtest::Settings().SetBoardHeadRejection(board, 3);
    boardtest::Settings().SaveBoardHeadRejection(board);
    CHeadFilter filter(board);
    EXPECT_EQ(HeadDrops(filter, 6), std::vector<bool>({true, true, true, true, false, false}));
}

TEST_F(FilterBoardTest, PointFilterOfABoardWithAllSettingsZeroPassesEveryPoint)
{
    const int board = boardtest::AddBoard(L"/dev/filters-point");
    CServiceSettings& settings = boardtest::Settings();
    settings.SetBoardDeadZone(board, 0);
    settings.SetBoardPoint1Timeout(board, 0);
    settings.SetBoardPoint2Timeout(board, 0);
    settings.SetBoardColinearThreshold(board, 0);
    CPointFilter filter(board);
    EXPECT_FALSE(filter.IsEnabled());
    tagPOINT p = {10, 10};
    EXPECT_FALSE(filter.FilterPoint(&p, true));
    for (int i = 0; i < 5; ++i) {
        tagPOINT same = {10, 10};
        EXPECT_FALSE(filter.FilterPoint(&same, false));
        EXPECT_EQ(same, tagPOINT({10, 10}));
    }
}

// --- point filter (no board: dead zone 3, timeouts 50 ms, colinear threshold 50) -------------

struct PointStep {
    int advanceMs;
    tagPOINT in;
    bool dropped;
    tagPOINT handedBack;  // when passed
};

void RunPointSteps(CManualClock& clock, CPointFilter& filter, const std::vector<PointStep>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        clock.Advance(steps[i].advanceMs);
        tagPOINT p = steps[i].in;
        EXPECT_EQ(filter.FilterPoint(&p, i == 0), steps[i].dropped);
        if (!steps[i].dropped) {
            EXPECT_EQ(p, steps[i].handedBack);
        }
    }
}

TEST_F(FilterClock, PointFilterSecondPointWaitsForTheDeadZoneOrTheTimeout)
{
    CPointFilter filter;
    RunPointSteps(clock, filter,
                  {
                      {0, {100, 100}, false, {100, 100}},
                      {10, {101, 101}, true, {}},     // within the second-point dead zone
                      {10, {110, 100}, false, {110, 100}},  // out of it: ends the phase
                  });
    CPointFilter later;
    RunPointSteps(clock, later,
                  {
                      {0, {100, 100}, false, {100, 100}},
                      {60, {101, 100}, false, {101, 100}},  // after the second-point timeout
                  });
}

TEST_F(FilterClock, PointFilterNormalPhaseDropsDeadZoneRepeatsAndColinearRunsAndHandsBackTheCorner)
{
    CPointFilter filter;
    RunPointSteps(clock, filter,
                  {
                      {0, {100, 100}, false, {100, 100}},
                      {60, {200, 100}, false, {200, 100}},   // second point: anchor (200, 100)
                      {10, {201, 100}, true, {}},            // within the dead zone of the anchor
                      {10, {300, 100}, true, {}},            // colinear with the anchors: remembered
                      {10, {300, 100}, true, {}},            // a repeat of the last point
                      {10, {300, 300}, false, {300, 100}},   // a turn: the corner of the run comes back
                      {60, {300, 301}, false, {300, 301}},   // after the point-1 timeout: passes as is
                  });
}

TEST(PointFilterColinearity, ComparesTheCrossSlopeWithTheThreshold)
{
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    CPointFilter filter;
    tagPOINT first = {0, 0};
    filter.FilterPoint(&first, true);
    clock.Advance(60);
    tagPOINT second = {100, 0};
    filter.FilterPoint(&second, false);
    clock.Advance(10);
    tagPOINT third = {200, 0};
    filter.FilterPoint(&third, false);  // previous anchor (100, 0), anchor (200, 0)
    struct Case {
        tagPOINT p;
        bool colinear;
    } cases[] = {{{300, 0}, true}, {{300, 1}, false}, {{250, 0}, true}, {{200, 50}, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.p);
        EXPECT_EQ(filter.IsColinearWithAnchors(&test.p), test.colinear);
    }
}

// --- spike filter --------------------------------------------------------------------------------

// Feeds a stroke and drains it at its end: every point the filter releases, in order.
StrokePoints RunStroke(CSpikeFilter& filter, const StrokePoints& stroke)
{
    StrokePoints out;
    for (tagPOINT p : stroke) {
        tagPOINT second = {};
        bool hasSecond = false;
        if (filter.FilterPoints(&p, &second, &hasSecond)) {
            out.push_back(p);
            if (hasSecond)
                out.push_back(second);
        }
    }
    tagPOINT last = {};
    while (filter.ProcessLastPoints(&last))
        out.push_back(last);
    return out;
}

TEST_F(FilterClock, SpikeFilterRepairsAndDropsSpikes)
{
    struct Case {
        const char* name;
        StrokePoints stroke;
        StrokePoints released;
    } cases[] = {
        {"one-point x spike takes the mean of its neighbours",
         {{1000, 1000}, {1005, 1000}, {1300, 1000}, {1010, 1000}},
         {{1000, 1000}, {1005, 1000}, {1007, 1000}, {1010, 1000}}},
        {"smooth stroke passes unchanged",
         {{100, 100}, {110, 100}, {120, 100}, {130, 100}, {140, 100}},
         {{100, 100}, {110, 100}, {120, 100}, {130, 100}, {140, 100}}},
        {"a far last point is dropped at the end",
         {{500, 500}, {510, 500}, {520, 500}, {900, 500}},
         {{500, 500}, {510, 500}, {520, 500}}},
        {"a single tap point is released at the end", {{42, 43}}, {{42, 43}}},
        {"a first point far from the rest is dropped",
         {{2000, 2000}, {100, 100}, {110, 100}, {120, 100}},
         {{100, 100}, {100, 100}, {110, 100}, {120, 100}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CSpikeFilter filter;
        EXPECT_EQ(RunStroke(filter, test.stroke), test.released);
    }
}

TEST_F(FilterClock, SpikeFilterCountsRepairsAndADisabledFilterPassesEverything)
{
    CSpikeFilter filter;
    RunStroke(filter, {{1000, 1000}, {1005, 1000}, {1300, 1000}, {1010, 1000}});
    EXPECT_EQ(filter.GetSpikeCount(), 1);

    CSpikeFilter disabled;
    disabled.EnableFilter(false);
    const StrokePoints wild = {{0, 0}, {4000, 4000}, {0, 0}};
    EXPECT_EQ(RunStroke(disabled, wild), wild);
}

TEST_F(FilterClock, ALoneFirstPointIsReleasedOnlyAfterItsWait)
{
    CSpikeFilter filter;
    tagPOINT p = {300, 400};
    tagPOINT second = {};
    bool hasSecond = false;
    EXPECT_FALSE(filter.FilterPoints(&p, &second, &hasSecond));
    EXPECT_TRUE(filter.HoldsFirstPoint());
    tagPOINT released = {};
    clock.Advance(CSpikeFilter::kFirstPointWaitMs);
    EXPECT_FALSE(filter.HoldsFirstPoint(&released));
    clock.Advance(1);
    ASSERT_TRUE(filter.HoldsFirstPoint(&released));
    EXPECT_EQ(released, tagPOINT({300, 400}));
    EXPECT_FALSE(filter.HoldsFirstPoint());
    EXPECT_FALSE(filter.HoldsFirstPoint(&released));
}

}  // namespace
