#include <gtest/gtest.h>

#include <array>

#include "CContactPoint.h"

namespace {

// Every value of a point, in field order (time, id, measures 1 to 10).
std::array<double, 12> Values(const CContactPoint& point)
{
    unsigned long time = 0;
    int id = 0;
    float m[10] = {};
    point.GetPointData(time, id, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]);
    return {double(time), double(id), m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]};
}

TEST(ContactPointTest, EmptyPointIsAllZero)
{
    const CContactPoint point;
    EXPECT_EQ((std::array<double, 12>{}), Values(point));
    int id = -1;
    point.GetId(id);
    EXPECT_EQ(0, id);
}

TEST(ContactPointTest, KeepsEveryValueInItsPlaceThroughCopies)
{
    const CContactPoint point(123456, -7, 1.5f, 2.5f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f);
    const std::array<double, 12> expected = {123456, -7, 1.5, 2.5, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(expected, Values(point));
    const CContactPoint copy(point);
    EXPECT_EQ(expected, Values(copy));
    CContactPoint assigned;
    assigned = point;
    EXPECT_EQ(expected, Values(assigned));
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(n <= 2 ? n + 0.5 : n, point.Measure(n)) << n;
    EXPECT_EQ(0.0f, point.Measure(0));
    EXPECT_EQ(0.0f, point.Measure(11));
}

TEST(ContactPointTest, TimeIsAThirtyTwoBitTick)
{
    const CContactPoint point(0x1FFFFFFFFul, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(0xFFFFFFFFu, point.Time());
}

TEST(ContactPointTest, WidthAndHeightAreMeasuresFiveAndSix)
{
    CContactPoint point(1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    point.SetWidthHeight(50.f, 60.f);
    EXPECT_EQ((std::array<double, 12>{1, 2, 1, 2, 3, 4, 50, 60, 7, 8, 9, 10}), Values(point));
}

}  // namespace
