#include "Lapack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using numerics::lapack::ColumnMajor;

ColumnMajor MakeColumnMajor(int rows, int cols, std::initializer_list<double> byRows)
{
    ColumnMajor m(rows, cols);
    auto it = byRows.begin();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m.at(r, c) = *it++;
    return m;
}

TEST(LapackEigen, RightVectorsSatisfyTheirEigenvalues)
{
    // Not symmetric; eigenvalues 3 - √3, 2 and 3 + √3.
    const ColumnMajor a = MakeColumnMajor(3, 3, {4, 1, 2, 0, 2, 0, 1, 1, 2});
    for (const int workLength : {0, 100}) {
        ColumnMajor work = a;
        std::vector<double> real;
        std::vector<double> imaginary;
        ColumnMajor vectors;
        ASSERT_EQ(numerics::lapack::eigen(work, real, imaginary, vectors, workLength), 0);
        ASSERT_EQ(real.size(), 3u);
        std::vector<double> sorted = real;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_NEAR(sorted[0], 3 - std::sqrt(3.0), 1e-12);
        EXPECT_NEAR(sorted[1], 2, 1e-12);
        EXPECT_NEAR(sorted[2], 3 + std::sqrt(3.0), 1e-12);
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(imaginary[static_cast<std::size_t>(j)], 0.0);
            double norm = 0;
            for (int r = 0; r < 3; ++r) {
                double av = 0;
                for (int k = 0; k < 3; ++k)
                    av += a.at(r, k) * vectors.at(k, j);
                EXPECT_NEAR(av, real[static_cast<std::size_t>(j)] * vectors.at(r, j), 1e-12);
                norm += vectors.at(r, j) * vectors.at(r, j);
            }
            EXPECT_NEAR(norm, 1.0, 1e-12);
        }
    }
}

TEST(LapackEigen, ComplexPairIsReportedAsSuch)
{
    // A quarter turn: ±i.
    ColumnMajor a = MakeColumnMajor(2, 2, {0, -1, 1, 0});
    std::vector<double> real;
    std::vector<double> imaginary;
    ColumnMajor vectors;
    ASSERT_EQ(numerics::lapack::eigen(a, real, imaginary, vectors), 0);
    EXPECT_NEAR(real[0], 0, 1e-15);
    EXPECT_NEAR(std::fabs(imaginary[0]), 1, 1e-15);
    EXPECT_EQ(imaginary[1], -imaginary[0]);
}

TEST(LapackEigen, NonFiniteEntriesAreRefusedBeforeLapackSeesThem)
{
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        ColumnMajor a = MakeColumnMajor(2, 2, {1, 2, bad, 4});
        std::vector<double> real;
        std::vector<double> imaginary;
        ColumnMajor vectors;
        EXPECT_EQ(numerics::lapack::eigen(a, real, imaginary, vectors, 100), -4) << bad;
    }
}

TEST(LapackSolve, TwoRightHandSidesGiveTheInverseAndFactorsReplaceTheMatrix)
{
    ColumnMajor a = MakeColumnMajor(2, 2, {2, -4, 0, 1});
    ColumnMajor b = MakeColumnMajor(2, 2, {1, 0, 0, 1});
    std::vector<int> pivots;
    ASSERT_EQ(numerics::lapack::solve(a, pivots, b), 0);
    const double inverse[2][2] = {{0.5, 2}, {0, 1}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR(b.at(r, c), inverse[r][c], 1e-15);
    EXPECT_EQ(pivots, (std::vector<int>{1, 2}));

    ColumnMajor singular = MakeColumnMajor(2, 2, {1, 2, 2, 4});
    ColumnMajor rhs = MakeColumnMajor(2, 1, {1, 1});
    EXPECT_GT(numerics::lapack::solve(singular, pivots, rhs), 0);
}

TEST(LapackSolve, EveryRightHandSideIsSolved)
{
    // More right-hand sides than rows: each column of b is solved on its own.
    ColumnMajor a = MakeColumnMajor(2, 2, {2, -4, 0, 1});
    ColumnMajor b = MakeColumnMajor(2, 3, {1, 0, 3, 0, 1, 5});
    std::vector<int> pivots;
    ASSERT_EQ(numerics::lapack::solve(a, pivots, b), 0);
    EXPECT_EQ(b.values, (std::vector<double>{0.5, 0, 2, 1, 11.5, 5}));
}

TEST(LapackMultiply, ProductOfRectangularMatrices)
{
    const ColumnMajor a = MakeColumnMajor(2, 3, {1, 2, 3, 4, 5, 6});
    const ColumnMajor b = MakeColumnMajor(3, 2, {7, 8, 9, 10, 11, 12});
    const ColumnMajor c = numerics::lapack::multiply(a, b);
    ASSERT_EQ(c.rows, 2);
    ASSERT_EQ(c.cols, 2);
    EXPECT_EQ(c.values, (std::vector<double>{58, 139, 64, 154}));
}

} // namespace
