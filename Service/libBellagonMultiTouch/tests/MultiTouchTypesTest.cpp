#include <gtest/gtest.h>

#include "CDualTouch.h"
#include "MultiTouchTypes.h"

namespace {

TEST(MultiTouchTypes, PointsDefaultToTheOriginCoordinateByCoordinate)
{
    const mt::cartesian origin;
    EXPECT_EQ(0.0, origin.x);
    EXPECT_EQ(0.0, origin.y);
    const mt::cartesian onX(2.5);
    EXPECT_EQ(2.5, onX.x);
    EXPECT_EQ(0.0, onX.y);
    const mt::CartesianPair pair;
    EXPECT_EQ(0.0, pair.first.x);
    EXPECT_EQ(0.0, pair.second.y);
    EXPECT_EQ(1.5, mt::mean<double>(1, 2));
    EXPECT_EQ(-0.25, mt::mean<double>(-1.5, 1));
}

TEST(MultiTouchTypes, TargetCopiesKeepEmptinessAndTheValueOfAFullTarget)
{
    const mt::CTarget empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(std::complex<double>(0, 0), empty.value());
    const mt::CTarget full(3, 4);
    EXPECT_FALSE(full.empty());

    const mt::CTarget emptyCopy(empty);
    EXPECT_TRUE(emptyCopy.empty());
    EXPECT_EQ(std::complex<double>(0, 0), emptyCopy.value());
    const mt::CTarget fullCopy(full);
    EXPECT_FALSE(fullCopy.empty());
    EXPECT_EQ(std::complex<double>(3, 4), fullCopy.value());

    mt::CTarget assigned(7, 8);
    assigned = empty;
    EXPECT_TRUE(assigned.empty());
    EXPECT_EQ(std::complex<double>(0, 0), assigned.value());
    assigned = full;
    EXPECT_FALSE(assigned.empty());
    EXPECT_EQ(std::complex<double>(3, 4), assigned.value());
}

struct AngleCase {
    float current;
    float reference;
    float expected;
};

class AngleChange : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleChange, WrapsTheDifferenceIntoAHalfTurnEitherWay)
{
    EXPECT_FLOAT_EQ(GetParam().expected, mt::CDualTouch::CalculateAngleChange(GetParam().current, GetParam().reference))
        << GetParam().current << " from " << GetParam().reference;
}

INSTANTIATE_TEST_SUITE_P(MultiTouchTypes, AngleChange,
                         ::testing::Values(AngleCase{170, -170, -20}, AngleCase{-170, 170, 20}, AngleCase{180, 0, 180},
                                           AngleCase{-180, 0, -180}, AngleCase{10, 10, 0}, AngleCase{90, -135, -135},
                                           AngleCase{180, -180, 0}, AngleCase{-180, 180, 0}, AngleCase{45, 30, 15},
                                           AngleCase{-100, 100, 160}, AngleCase{100, -80, 180}));

}  // namespace
