#include "Jacobi.h"
#include "LUdcmp.h"
#include "NrAllocation.h"
#include "SVD.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using numerics::Jacobi;
using numerics::LUdcmp;
using numerics::MatDoub;
using numerics::SVD;
using numerics::VecDoub;

MatDoub Make(int rows, int cols, std::initializer_list<double> values)
{
    MatDoub m(rows, cols);
    auto it = values.begin();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m[r][c] = *it++;
    return m;
}

MatDoub Multiply(const MatDoub& a, const MatDoub& b)
{
    MatDoub c(a.nrows(), b.ncols(), 0.0);
    for (int r = 0; r < a.nrows(); ++r)
        for (int k = 0; k < a.ncols(); ++k)
            for (int col = 0; col < b.ncols(); ++col)
                c[r][col] += a[r][k] * b[k][col];
    return c;
}

void ExpectNear(const MatDoub& expected, const MatDoub& actual, double tolerance)
{
    ASSERT_EQ(expected.nrows(), actual.nrows());
    ASSERT_EQ(expected.ncols(), actual.ncols());
    for (int r = 0; r < expected.nrows(); ++r)
        for (int c = 0; c < expected.ncols(); ++c)
            EXPECT_NEAR(expected[r][c], actual[r][c], tolerance) << "element " << r << "," << c;
}

// u · diag(w) · vᵀ over the described columns.
MatDoub Recompose(const SVD& svd)
{
    const MatDoub& u = svd.u();
    MatDoub out(u.nrows(), svd.v().nrows(), 0.0);
    for (int j = 0; j < svd.w().size(); ++j)
        for (int r = 0; r < out.nrows(); ++r)
            for (int c = 0; c < out.ncols(); ++c)
                out[r][c] += u[r][j] * svd.w()[j] * svd.v()[c][j];
    return out;
}

struct ShapeCase {
    const char* name;
    MatDoub a;
};

class SvdShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SvdShapes, RecomposesTheMatrixWithDescendingValuesAndAPenroseInverse)
{
    const MatDoub& a = GetParam().a;
    const SVD svd(a);
    ASSERT_TRUE(svd.ok());
    ExpectNear(a, Recompose(svd), 1e-12);
    for (int j = 1; j < svd.w().size(); ++j)
        EXPECT_GE(svd.w()[j - 1], svd.w()[j]);
    MatDoub pinv;
    ASSERT_TRUE(svd.pseudoInverse(pinv));
    EXPECT_TRUE(numerics::allFinite(pinv));
    ExpectNear(a, Multiply(Multiply(a, pinv), a), 1e-12);
    ExpectNear(pinv, Multiply(Multiply(pinv, a), pinv), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Numerics, SvdShapes,
    ::testing::Values(
        ShapeCase{"square", Make(3, 3, {4, 1, 2, 1, 3, 0, 2, 0, 5})},
        ShapeCase{"tall", Make(4, 2, {1, 2, 3, 4, 5, 6, 7, 8})},
        ShapeCase{"wide", Make(2, 4, {1, 0, 2, 1, 0, 3, 1, 1})},
        ShapeCase{"rank_one", Make(3, 3, {1, 2, 3, 2, 4, 6, 3, 6, 9})},
        ShapeCase{"zero", Make(2, 2, {0, 0, 0, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Svd, WideMatrixGivesItsNullVectorInTheLastColumnOfV)
{
    const MatDoub a = Make(2, 3, {1, 0, 1, 0, 1, 1});
    const SVD svd(a);
    ASSERT_TRUE(svd.ok());
    ASSERT_EQ(3, svd.v().nrows());
    for (int r = 0; r < 2; ++r) {
        double s = 0;
        for (int c = 0; c < 3; ++c)
            s += a[r][c] * svd.v()[c][2];
        EXPECT_NEAR(0.0, s, 1e-14);
    }
}

TEST(Svd, SolveDropsValuesAtOrBelowTheThreshold)
{
    // Singular values 2 and 1e-20: the default bound drops the second, an explicit 0 keeps it.
    const MatDoub a = Make(2, 2, {2, 0, 0, 1e-20});
    const SVD svd(a);
    ASSERT_TRUE(svd.ok());
    VecDoub x;
    ASSERT_TRUE(svd.solve(VecDoub(2, 1.0), x));
    EXPECT_DOUBLE_EQ(0.5, x[0]);
    EXPECT_EQ(0.0, x[1]);
    ASSERT_TRUE(svd.solve(VecDoub(2, 1.0), x, 0.0));
    EXPECT_DOUBLE_EQ(1e20, x[1]);
    EXPECT_FALSE(svd.solve(VecDoub(3, 1.0), x));
}

TEST(Svd, RefusesNonFiniteAndEmptyInput)
{
    for (double bad : {std::nan(""), HUGE_VAL}) {
        const SVD svd(Make(2, 2, {1, bad, 0, 1}));
        EXPECT_FALSE(svd.ok());
        MatDoub pinv;
        EXPECT_FALSE(svd.pseudoInverse(pinv));
    }
    EXPECT_FALSE(SVD(MatDoub(0, 3)).ok());
}

TEST(LUdcmp, SolvesInvertsAndGivesTheDeterminant)
{
    const MatDoub a = Make(3, 3, {0, 2, 1, 1, 1, 0, 3, 0, 1});  // needs a row swap
    const LUdcmp lu(a);
    ASSERT_TRUE(lu.ok());
    EXPECT_NEAR(-5.0, lu.det(), 1e-12);
    VecDoub x;
    ASSERT_TRUE(lu.solve(VecDoub(3, 1.0), x));
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(1.0, a[r][0] * x[0] + a[r][1] * x[1] + a[r][2] * x[2], 1e-12);
    MatDoub inverse;
    ASSERT_TRUE(lu.inverse(inverse));
    ExpectNear(Make(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}), Multiply(a, inverse), 1e-12);
}

TEST(LUdcmp, SingularNonSquareOrNonFiniteMatricesFailEverySolve)
{
    const MatDoub cases[] = {Make(2, 2, {1, 2, 2, 4}), Make(2, 3, {1, 0, 0, 0, 1, 0}),
                             Make(2, 2, {1, std::nan(""), 0, 1}), MatDoub()};
    for (const MatDoub& a : cases) {
        const LUdcmp lu(a);
        EXPECT_FALSE(lu.ok());
        VecDoub x;
        MatDoub inverse;
        EXPECT_FALSE(lu.solve(VecDoub(2, 1.0), x));
        EXPECT_FALSE(lu.inverse(inverse));
        EXPECT_EQ(0.0, lu.det());
    }
}

TEST(LUdcmp, OverflowingSolutionFails)
{
    const LUdcmp lu(Make(2, 2, {1e-300, 0, 0, 1}));
    ASSERT_TRUE(lu.ok());
    VecDoub x;
    EXPECT_FALSE(lu.solve(VecDoub(2, 1e300), x));
}

TEST(OneBasedArrays, IndexFromTheirLowerBoundAndStartZeroed)
{
    double* v = numerics::dvector(1, 4);
    double** m = numerics::dmatrix(1, 3, 1, 2);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(0.0, v[i]);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) {
            EXPECT_EQ(0.0, m[r][c]);
            m[r][c] = 10 * r + c;
        }
    EXPECT_EQ(32.0, m[3][2]);
    EXPECT_EQ(21.0, m[2][1]);
    numerics::free_dmatrix(m, 1, 3, 1, 2);
    numerics::free_dvector(v, 1, 4);
    EXPECT_THROW(numerics::dvector(-1, 3), std::invalid_argument);
    EXPECT_THROW(numerics::dmatrix(1, 0, 1, 3), std::invalid_argument);
}

TEST(OneBasedArrays, PythagNeitherOverflowsNorUnderflows)
{
    EXPECT_DOUBLE_EQ(5e300, numerics::dpythag(3e300, 4e300));
    EXPECT_DOUBLE_EQ(5e-300, numerics::dpythag(-3e-300, 4e-300));
}

TEST(OneBasedArrays, SvdcmpLeavesUInPlaceOfTheMatrix)
{
    const double values[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    double** a = numerics::dmatrix(1, 3, 1, 2);
    double** v = numerics::dmatrix(1, 2, 1, 2);
    double* w = numerics::dvector(1, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            a[r + 1][c + 1] = values[r][c];
    ASSERT_TRUE(numerics::dsvdcmp(a, 3, 2, w, v));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            double s = 0;
            for (int j = 1; j <= 2; ++j)
                s += a[r + 1][j] * w[j] * v[c + 1][j];
            EXPECT_NEAR(values[r][c], s, 1e-12);
        }
    a[1][1] = std::nan("");
    const double before = w[1];
    EXPECT_FALSE(numerics::dsvdcmp(a, 3, 2, w, v));
    EXPECT_EQ(before, w[1]);
    numerics::free_dvector(w, 1, 2);
    numerics::free_dmatrix(v, 1, 2, 1, 2);
    numerics::free_dmatrix(a, 1, 3, 1, 2);
}

// The null space of the camera-like wide matrices and of rank-deficient ones: the columns of v
// past min(m, n) always count, the others when their value is at or below the bound.
struct NullspaceCase {
    const char* name;
    MatDoub a;
    double thresh;
    int columns;
};

class SvdNullspace : public ::testing::TestWithParam<NullspaceCase> {};

TEST_P(SvdNullspace, GivesOrthonormalColumnsThatTheMatrixSendsToZero)
{
    const NullspaceCase& c = GetParam();
    const SVD svd(c.a);
    ASSERT_TRUE(svd.ok());
    const MatDoub n = svd.nullspace(c.thresh);
    ASSERT_EQ(c.a.ncols(), n.nrows());
    ASSERT_EQ(c.columns, n.ncols());
    if (c.thresh < 0) {
        MatDoub transposed(n.ncols(), n.nrows());
        for (int r = 0; r < n.nrows(); ++r)
            for (int k = 0; k < n.ncols(); ++k)
                transposed[k][r] = n[r][k];
        ExpectNear(MatDoub(c.a.nrows(), n.ncols(), 0.0), Multiply(c.a, n), 1e-12);
        MatDoub identity(n.ncols(), n.ncols(), 0.0);
        for (int k = 0; k < n.ncols(); ++k)
            identity[k][k] = 1;
        ExpectNear(identity, Multiply(transposed, n), 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numerics, SvdNullspace,
    ::testing::Values(
        NullspaceCase{"camera", Make(2, 3, {1, 0, 0, 0, 1, 1}), -1, 1},
        NullspaceCase{"rank_one_wide", Make(2, 3, {1, 2, 3, 2, 4, 6}), -1, 2},
        NullspaceCase{"rank_one_square", Make(3, 3, {1, 2, 3, 2, 4, 6, 3, 6, 9}), -1, 2},
        NullspaceCase{"full_rank", Make(3, 3, {4, 1, 2, 1, 3, 0, 2, 0, 5}), -1, 0},
        NullspaceCase{"tall", Make(4, 2, {1, 2, 3, 4, 5, 6, 7, 8}), -1, 0},
        NullspaceCase{"zero", Make(2, 2, {0, 0, 0, 0}), -1, 2},
        NullspaceCase{"bound_keeps_the_small_value", Make(2, 2, {2, 0, 0, 0.5}), 0.5, 1},
        NullspaceCase{"bound_above_every_value", Make(2, 2, {2, 0, 0, 0.5}), 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Svd, NullspaceUsesTheHalfRootBoundNotTheDefaultOne)
{
    // Singular values 1 and 1.2·ε: above the half-root bound 0.5·√5·ε ≈ 1.12·ε, below the default 2·ε.
    const double eps = std::numeric_limits<double>::epsilon();
    const SVD svd(Make(2, 2, {1, 0, 0, 1.2 * eps}));
    ASSERT_TRUE(svd.ok());
    EXPECT_EQ(0, svd.nullspace().ncols());
    EXPECT_EQ(1, svd.nullspace(svd.defaultThreshold()).ncols());
    EXPECT_EQ(0, SVD(Make(2, 2, {1, std::nan(""), 0, 1})).nullspace().ncols());
}

TEST(Jacobi, GivesDescendingEigenvaluesWithUnitEigenvectorColumns)
{
    const MatDoub a = Make(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2});
    const Jacobi eigen(a);
    ASSERT_TRUE(eigen.ok());
    const double root2 = std::sqrt(2.0);
    const double expected[3] = {2 + root2, 2, 2 - root2};
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(expected[j], eigen.d()[j], 1e-12) << j;
        double length = 0;
        for (int r = 0; r < 3; ++r) {
            length += eigen.v()[r][j] * eigen.v()[r][j];
            const double av = a[r][0] * eigen.v()[0][j] + a[r][1] * eigen.v()[1][j] + a[r][2] * eigen.v()[2][j];
            EXPECT_NEAR(eigen.d()[j] * eigen.v()[r][j], av, 1e-12) << r << "," << j;
        }
        EXPECT_NEAR(1.0, length, 1e-12) << j;
    }
}

TEST(Jacobi, KeepsSignedOrderWithNegativeEigenvalues)
{
    const Jacobi eigen(Make(3, 3, {-5, 0, 0, 0, 1, 0, 0, 0, -2}));
    ASSERT_TRUE(eigen.ok());
    EXPECT_DOUBLE_EQ(1, eigen.d()[0]);
    EXPECT_DOUBLE_EQ(-2, eigen.d()[1]);
    EXPECT_DOUBLE_EQ(-5, eigen.d()[2]);
    EXPECT_DOUBLE_EQ(1, std::fabs(eigen.v()[0][2]));
}

TEST(Jacobi, RefusesNonSquareEmptyAndNonFiniteMatrices)
{
    const MatDoub cases[] = {Make(2, 3, {1, 0, 0, 0, 1, 0}), MatDoub(), Make(2, 2, {1, std::nan(""), std::nan(""), 1}),
                             Make(2, 2, {HUGE_VAL, 0, 0, 1})};
    for (const MatDoub& a : cases) {
        const Jacobi eigen(a);
        EXPECT_FALSE(eigen.ok());
        EXPECT_EQ(0, eigen.d().size());
        EXPECT_EQ(0, eigen.v().nrows());
    }
}

TEST(NRMat3d, IndexesPlaneRowAndColumnApart)
{
    numerics::Mat3DDoub m(2, 3, 4, 0.5);
    EXPECT_EQ(2, m.dim1());
    EXPECT_EQ(3, m.dim2());
    EXPECT_EQ(4, m.dim3());
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(0.5, m[i][j][k]);
                m[i][j][k] = 100 * i + 10 * j + k;
            }
    const numerics::Mat3DDoub& view = m;
    EXPECT_EQ(123.0, view[1][2][3]);
    EXPECT_EQ(10.0, view[0][1][0]);
    EXPECT_EQ(0.0, numerics::Mat3DDoub(1, 1, 1)[0][0][0]);
}

} // namespace
