// Edge correction: the arctangent profile, and positions near a measured edge that strays from a
// straight line moved onto the line, less so farther inside, not at all when disabled.

#include <gtest/gtest.h>

#include "CAtanWithAvgFilter.h"
#include "PointerTestSupport.h"

using pointertest::LoadSlantedLeftEdge;

namespace {

TEST(EdgeCorrectionProfile, IsAboutOneOnTheEdgeSixTenthsAt720AndFallsInside)
{
    EXPECT_NEAR(CAtanWithAvgFilter::CalcAtanScaling(0), 1.0227f, 1e-3);
    EXPECT_NEAR(CAtanWithAvgFilter::CalcAtanScaling(720), 0.6f, 1e-6);
    EXPECT_NEAR(CAtanWithAvgFilter::CalcAtanScaling(2000), 0.105f, 1e-3);
    EXPECT_GT(CAtanWithAvgFilter::CalcAtanScaling(4095), 0.0f);
}

TEST(EdgeCorrectionFilter, MovesPointsNearTheMeasuredEdgeOntoItsLine)
{
    CAtanWithAvgFilter filter;
    LoadSlantedLeftEdge(filter);
    EXPECT_TRUE(filter.IsDataLoaded());
    struct Case {
        const char* name;
        tagPOINT in;
        tagPOINT out;
        bool corrected;
    } cases[] = {
        // On the measured edge at y 2000 (x 120): the whole deviation, -19 (times 1.02, truncated).
        {"on the edge", {120, 2000}, {101, 2000}, true},
        // Between two measured points the deviation is interpolated: x 125 at y 2500.
        {"between points", {125, 2500}, {101, 2500}, true},
        // 720 inside: six tenths of it, -11.4.
        {"720 inside", {840, 2000}, {829, 2000}, true},
        // Right half: the right edge was not measured.
        {"right half", {3000, 2000}, {3000, 2000}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        tagPOINT out{};
        EXPECT_EQ(filter.FilterPoint(test.in, out), test.corrected);
        EXPECT_EQ(out.x, test.out.x);
        EXPECT_EQ(out.y, test.out.y);
    }
}

TEST(EdgeCorrectionFilter, DisabledOrEmptyLeavesPointsAlone)
{
    CAtanWithAvgFilter filter;
    LoadSlantedLeftEdge(filter);
    EXPECT_FALSE(filter.DisableFilter(true));
    tagPOINT out{};
    EXPECT_FALSE(filter.FilterPoint({120, 2000}, out));
    EXPECT_EQ(out.x, 120);
    EXPECT_TRUE(filter.DisableFilter(false));

    CAtanWithAvgFilter empty;
    EXPECT_FALSE(empty.IsDataLoaded());
    EXPECT_FALSE(empty.FilterPoint({10, 10}, out));
    EXPECT_EQ(out.x, 10);
    EXPECT_EQ(out.y, 10);

    CAtlArray<tagPOINT> in, corrected;
    in.Add(tagPOINT{120, 2000});
    in.Add(tagPOINT{3000, 2000});
    filter.FilterPoints(in, corrected);
    ASSERT_EQ(corrected.GetCount(), 2u);
    EXPECT_EQ(corrected[0].x, 101);
    EXPECT_EQ(corrected[1].x, 3000);
}

}  // namespace
