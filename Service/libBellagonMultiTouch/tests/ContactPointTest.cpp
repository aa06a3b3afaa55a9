#include <gtest/gtest.h>

#include <array>
#include <string>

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

TEST(ContactPointTest, PointConstructorKeepsOnlyXAndY)
{
    const CContactPoint point(12.5f, -3.25f);
    EXPECT_EQ((std::array<double, 12>{0, 0, 12.5, -3.25, 0, 0, 0, 0, 0, 0, 0, 0}), Values(point));
    float x = 0;
    float y = 0;
    point.GetPoint(x, y);
    EXPECT_EQ(12.5f, x);
    EXPECT_EQ(-3.25f, y);
}

// Each setter changes its own values and leaves the other ones of a full record as they were.
struct ContactSetterCase {
    const char* name;
    void (*set)(CContactPoint&);
    std::array<double, 12> expected;
};

class ContactPointSetters : public ::testing::TestWithParam<ContactSetterCase> {};

TEST_P(ContactPointSetters, ChangeOnlyTheirOwnValues)
{
    CContactPoint point(1000, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    GetParam().set(point);
    EXPECT_EQ(GetParam().expected, Values(point));
}

INSTANTIATE_TEST_SUITE_P(
    Record, ContactPointSetters,
    ::testing::Values(
        ContactSetterCase{"SetPoint", [](CContactPoint& p) { p.SetPoint(-1, -2); },
                          {1000, 7, -1, -2, 3, 4, 5, 6, 7, 8, 9, 10}},
        ContactSetterCase{"SetId", [](CContactPoint& p) { p.SetId(-9); }, {1000, -9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        ContactSetterCase{"SetWidthHeight", [](CContactPoint& p) { p.SetWidthHeight(50, 60); },
                          {1000, 7, 1, 2, 3, 4, 50, 60, 7, 8, 9, 10}},
        ContactSetterCase{"SetPointData_ten",
                          [](CContactPoint& p) { p.SetPointData(11, 12, 13, 14, 15, 16, 17, 18, 19, 20); },
                          {1000, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        ContactSetterCase{"SetPointData_twelve",
                          [](CContactPoint& p) { p.SetPointData(5, 2, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20); },
                          {5, 2, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
