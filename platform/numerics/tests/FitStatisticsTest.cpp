#include "SVD.h"
#include "Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using numerics::MatDoub;
using numerics::SVD;
using numerics::VecDoub;

MatDoub Diagonal(int rows, int cols, std::initializer_list<double> values)
{
    MatDoub m(rows, cols, 0.0);
    int k = 0;
    for (double v : values) {
        m[k][k] = v;
        ++k;
    }
    return m;
}

TEST(SvdHalfRootThreshold, ScalesWithTheRootOfTheShapeAndTheLargestValue)
{
    const double eps = std::numeric_limits<double>::epsilon();
    // 5 x 3: 0.5 * sqrt(9) * 4 * eps.
    const SVD svd(Diagonal(5, 3, {1, 4, 2}));
    ASSERT_TRUE(svd.ok());
    EXPECT_DOUBLE_EQ(6.0 * eps, svd.halfRootThreshold());
    // It is smaller than the default bound, so a value between the two is kept by it alone.
    // With w_max = 4 the default bound is 20 eps and this one 6 eps.
    const double between = 10.0 * eps;
    const SVD tiny(Diagonal(5, 3, {4, between, 1}));
    ASSERT_TRUE(tiny.ok());
    EXPECT_LT(tiny.halfRootThreshold(), tiny.defaultThreshold());
    VecDoub b(5, 1.0);
    VecDoub kept;
    VecDoub dropped;
    ASSERT_TRUE(tiny.solve(b, kept, tiny.halfRootThreshold()));
    ASSERT_TRUE(tiny.solve(b, dropped));
    EXPECT_NEAR(1.0 / between, kept[1], 1.0 / between * 1e-9);
    EXPECT_EQ(0.0, dropped[1]);
}

TEST(SvdInvCondition, IsSmallestOverLargestAndZeroForWideOrFailedMatrices)
{
    EXPECT_DOUBLE_EQ(0.25, SVD(Diagonal(4, 3, {2, 8, 4})).inv_condition());
    EXPECT_EQ(0.0, SVD(Diagonal(3, 3, {2, 0, 4})).inv_condition());
    // Three rows of four columns: a zero singular value is implied.
    EXPECT_EQ(0.0, SVD(Diagonal(3, 4, {1, 1, 1})).inv_condition());
    EXPECT_EQ(0.0, SVD(MatDoub(0, 0)).inv_condition());
    MatDoub bad = Diagonal(2, 2, {1, 1});
    bad[0][1] = std::nan("");
    EXPECT_EQ(0.0, SVD(bad).inv_condition());
}

TEST(Avevar, GivesMeanAndUnbiasedVariance)
{
    struct Case {
        std::vector<double> data;
        double ave;
        double var;
    };
    const Case cases[] = {
        {{2, 4, 4, 4, 5, 5, 7, 9}, 5.0, 32.0 / 7.0},
        {{1e9 + 1, 1e9 + 2, 1e9 + 3}, 1e9 + 2, 1.0},
        {{3.5}, 3.5, 0.0},
        {{}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const VecDoub data(static_cast<int>(c.data.size()), c.data.data());
        double ave = -1;
        double var = -1;
        numerics::avevar(data, ave, var);
        EXPECT_DOUBLE_EQ(c.ave, ave);
        EXPECT_NEAR(c.var, var, 1e-12 * (1 + c.var));
    }
}

} // namespace
