// Statistics over runs of edge sample points.

#include <gtest/gtest.h>

#include <vector>

#include "EdgeStatistics.h"

namespace {

void Fill(CAtlArray<tagPOINT>& array, const std::vector<tagPOINT>& points)
{
    for (const tagPOINT& p : points)
        array.Add(p);
}

TEST(EdgeDistance, FindsTheFirstPointFarEnoughInBothDirections)
{
    const struct {
        std::vector<tagPOINT> points;
        unsigned dx, dy;
        int expected;
    } cases[] = {
        {{{0, 0}, {0, 20}, {5, 30}}, 0, 10, 2},
        {{{0, 0}, {0, 20}, {5, 30}}, 10, 10, 0},
        {{{100, 100}, {90, 80}, {50, 50}}, 5, 5, 1},         // distances are absolute
        {{{10, 10}, {20, 20}}, 10, 5, 0},                     // must be greater, not equal
        {{{10, 10}}, 0, 0, 0},                                // a single point
        {{}, 0, 0, 0},                                        // no points
        {{{0, 0}, {-3000, 4000}, {1, 1}}, 2999, 3999, 1},     // negative coordinates
    };
    for (const auto& c : cases) {
        CAtlArray<tagPOINT> points;
        Fill(points, c.points);
        EXPECT_EQ(FindPointAtDistanceFromStart(points, c.dx, c.dy), c.expected)
            << c.points.size() << " points, dx " << c.dx << " dy " << c.dy;
    }
}

struct Stats {
    unsigned count, minimum, maximum;
    float average;
    unsigned minGap, maxGap;
    float averageGap;
};

void ExpectStats(const Stats& actual, const Stats& expected)
{
    EXPECT_EQ(actual.count, expected.count);
    EXPECT_EQ(actual.minimum, expected.minimum);
    EXPECT_EQ(actual.maximum, expected.maximum);
    EXPECT_FLOAT_EQ(actual.average, expected.average);
    EXPECT_EQ(actual.minGap, expected.minGap);
    EXPECT_EQ(actual.maxGap, expected.maxGap);
    EXPECT_FLOAT_EQ(actual.averageGap, expected.averageGap);
}

TEST(EdgeRunStats, XAndYStatisticsWithGapsAcrossTheRun)
{
    const struct {
        const char* name;
        std::vector<tagPOINT> points;
        int start;
        Stats x;  // from CalcXMinMaxAvg
        Stats y;  // from CalcYMinMaxAvg on the same points
    } cases[] = {
        {"three points", {{3, 0}, {5, 4}, {4, 10}}, 0,
         {3, 3, 5, 4.0f, 4, 6, 10.0f / 3}, {3, 0, 10, 14.0f / 3, 1, 2, 3.0f / 3}},
        {"from index 1", {{3, 0}, {5, 4}, {4, 10}}, 1,
         {2, 4, 5, 4.5f, 6, 6, 3.0f}, {2, 4, 10, 7.0f, 1, 1, 0.5f}},
        {"one point", {{7, 8}}, 0, {1, 7, 7, 7.0f, 4096, 0, 0.0f}, {1, 8, 8, 8.0f, 4096, 0, 0.0f}},
        {"empty run", {{7, 8}}, 1, {0, 4096, 0, 0.0f, 4096, 0, 0.0f}, {0, 4096, 0, 0.0f, 4096, 0, 0.0f}},
        {"start past the end", {{7, 8}}, 5, {0, 4096, 0, 0.0f, 4096, 0, 0.0f}, {0, 4096, 0, 0.0f, 4096, 0, 0.0f}},
        // Above 4096 the minimum keeps its start value; negative values compare as unsigned.
        {"large values", {{5000, 0}, {6000, 0}}, 0, {2, 4096, 6000, 5500.0f, 0, 0, 0.0f},
         {2, 0, 0, 0.0f, 1000, 1000, 500.0f}},
        {"negative x", {{-1, 0}, {1, 0}}, 0, {2, 1, 4294967295u, 2147483648.0f, 0, 0, 0.0f},
         {2, 0, 0, 0.0f, 2, 2, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAtlArray<tagPOINT> points;
        Fill(points, c.points);
        Stats x{}, y{};
        CalcXMinMaxAvg(points, c.start, x.count, x.minimum, x.maximum, x.average, x.minGap, x.maxGap, x.averageGap);
        CalcYMinMaxAvg(points, c.start, y.count, y.minimum, y.maximum, y.average, y.minGap, y.maxGap, y.averageGap);
        ExpectStats(x, c.x);
        ExpectStats(y, c.y);
    }
}

}  // namespace
