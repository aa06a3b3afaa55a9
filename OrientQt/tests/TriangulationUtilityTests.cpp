#include "CameraModelSupport.h"
#include "Triangulation/DDUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

const double kRoot2 = std::sqrt(2.0);

TEST(TriangulationNormalisation, ColumnsAreCentredAndScaledByTheirMeanDeviation)
{
    double columns[] = {100, 200, 300};
    double normalised[3] = {};
    double T1[4] = {};
    DDUtility::normalize_pts1D(columns, 3, normalised, T1);

    const double t = 3 * kRoot2 / 200;
    EXPECT_NEAR(normalised[0], -kRoot2 * 1.5, 1e-12);
    EXPECT_NEAR(normalised[1], 0.0, 1e-12);
    EXPECT_NEAR(normalised[2], kRoot2 * 1.5, 1e-12);
    // Column-major [[t, -t·m], [0, 1]].
    EXPECT_NEAR(T1[0], t, 1e-15);
    EXPECT_EQ(T1[1], 0.0);
    EXPECT_NEAR(T1[2], -t * 200, 1e-12);
    EXPECT_EQ(T1[3], 1.0);
}

TEST(TriangulationNormalisation, BoardCornersGoToPlusMinusOne)
{
    double X[] = {0, 4095, 0, 4095};
    double Y[] = {0, 0, 4095, 4095};
    double Xn[4] = {};
    double Yn[4] = {};
    double T2[9] = {};
    DDUtility::normalize_pts(X, Y, 4, Xn, Yn, T2);

    const double expectedX[] = {-1, 1, -1, 1};
    const double expectedY[] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(Xn[i], expectedX[i], 1e-12) << i;
        EXPECT_NEAR(Yn[i], expectedY[i], 1e-12) << i;
    }
    // Column-major [[s, 0, -s·mx], [0, s, -s·my], [0, 0, 1]] with s = 1 / 2047.5.
    const double s = 1 / 2047.5;
    const double expectedT2[] = {s, 0, 0, 0, s, 0, -1, -1, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(T2[i], expectedT2[i], 1e-12) << i;
}

TEST(TriangulationEigenvalueChoice, RunningValueTakesSmallerMagnitudesAndKeepsANegativeOne)
{
    struct Case {
        std::vector<double> values;
        double chosen;
        long index;
    };
    const Case cases[] = {
        // 0.1 is not taken: -0.2 is not greater than 0.1.
        {{0.5, -0.2, 0.1}, -0.2, 1},
        {{0.5, 0.2, 0.1}, 0.1, 2},
        {{0.3, 1e-12, 0.2, 4.0}, 1e-12, 1},
        {{-3e-9, 0.4, 1e-12}, -3e-9, 0},
        // Nothing below 1 in magnitude: the running value and index 0 stay.
        {{2.0, -1.5, 1.0}, 1.0, 0},
    };
    for (const Case& c : cases) {
        double chosen = 0;
        const long index =
            DDUtility::pick_eigenvalue(c.values.data(), static_cast<long>(c.values.size()), &chosen);
        EXPECT_EQ(index, c.index) << c.values[0];
        EXPECT_EQ(chosen, c.chosen) << c.values[0];
    }
}

// P0 sees x, P1 sees y: the two views meet at (u0, u1).
double kSeesX[6] = {1, 0, 0, 0, 0, 1};
double kSeesY[6] = {0, 1, 0, 0, 0, 1};

TEST(TriangulationIntersection, PositionsOnTheBoardAreFoundAndOthersWriteNothing)
{
    struct Case {
        double* p0;
        double* p1;
        double u0;
        double u1;
        bool found;
    };
    const Case cases[] = {
        {kSeesX, kSeesY, 4095.0, 12.0, true},
        {kSeesX, kSeesY, 0.0, 4095.0, true},
        {kSeesX, kSeesY, 4095.5, 12.0, false},
        {kSeesX, kSeesY, -0.001, 12.0, false},
        {kSeesX, kSeesY, 12.0, 4095.5, false},
        {kSeesX, kSeesY, 12.0, -0.001, false},
        // Both cameras see x: parallel views.
        {kSeesX, kSeesX, 100.0, 100.0, false},
        // A column that is not a number meets nothing.
        {kSeesX, kSeesY, std::nan(""), 12.0, false},
        {kSeesX, kSeesY, 12.0, std::nan(""), false},
        {nullptr, kSeesY, 100.0, 100.0, false},
        {kSeesX, nullptr, 100.0, 100.0, false},
    };
    for (const Case& c : cases) {
        double x = -7;
        double y = -8;
        EXPECT_EQ(DDUtility::triangulate(c.p0, c.p1, c.u0, c.u1, x, y), c.found)
            << c.u0 << " " << c.u1;
        EXPECT_EQ(x, c.found ? c.u0 : -7) << c.u0;
        EXPECT_EQ(y, c.found ? c.u1 : -8) << c.u1;
    }
}

TEST(TriangulationIntersection, NearlyParallelViewsMeetOnlyFromTheThresholdOn)
{
    // P1 sees x + slope·y: the determinant is the slope, and the views meet at (100, 2000).
    struct Case {
        double slope;
        bool found;
    };
    const Case cases[] = {{0.5e-7, false}, {-0.5e-7, false}, {2e-7, true}, {-2e-7, true}};
    for (const Case& c : cases) {
        double p1[6] = {1, c.slope, 0, 0, 0, 1};
        double x = -7;
        double y = -8;
        EXPECT_EQ(DDUtility::triangulate(kSeesX, p1, 100.0, 100.0 + 2000.0 * c.slope, x, y),
                  c.found)
            << c.slope;
        EXPECT_NEAR(x, c.found ? 100.0 : -7.0, 1e-9) << c.slope;
        EXPECT_NEAR(y, c.found ? 2000.0 : -8.0, 1e-6) << c.slope;
    }
}

TEST(TriangulationIntersection, KnownCamerasGiveTheirPointBack)
{
    const camera_model::Coefficients left = camera_model::leftCamera().coefficients();
    const camera_model::Coefficients right = camera_model::rightCamera().coefficients();
    double p[6];
    double q[6];
    std::copy(left.begin(), left.end(), p);
    std::copy(right.begin(), right.end(), q);
    const double points[][2] = {{10, 20}, {2047.5, 2047.5}, {4000, 150}, {300, 3900}};
    for (const auto& point : points) {
        double x = 0;
        double y = 0;
        ASSERT_TRUE(DDUtility::triangulate(p, q, camera_model::projectColumn(p, point[0], point[1]),
                                           camera_model::projectColumn(q, point[0], point[1]), x,
                                           y));
        EXPECT_NEAR(x, point[0], 1e-6);
        EXPECT_NEAR(y, point[1], 1e-6);
    }
}

struct DistortionCase {
    float u;
    float c;
    float f;
    float k[3];
    double expected;
};

// The corrected column of one case; the correction must succeed.
double undistorted(const DistortionCase& c)
{
    float k[3] = {c.k[0], c.k[1], c.k[2]};
    double out = 0;
    EXPECT_TRUE(DDUtility::undistortion(c.u, c.c, c.f, k, out)) << c.u;
    return out;
}

TEST(TriangulationDistortion, RadialPolynomialInSinglePrecision)
{
    const DistortionCase cases[] = {
        {417.3f, 320.0f, 300.0f, {0, 0, 0}, 417.3f},
        {12.25f, 319.5f, 287.0f, {0, 0, 0}, 12.25f},
        // t = 1, r = 1: 320 + 100·1.1.
        {420.0f, 320.0f, 100.0f, {0.1f, 0, 0}, 430.0},
        // t = 0.5, r = 0.25: 320 + 100·0.5·(1 + 0.25·0.2 + 0.0625·0.4 + 0.015625·0.8).
        {370.0f, 320.0f, 100.0f, {0.2f, 0.4f, 0.8f}, 320.0 + 50.0 * 1.0875},
        // Left of the centre the correction points the other way.
        {270.0f, 320.0f, 100.0f, {0.2f, 0.4f, 0.8f}, 320.0 - 50.0 * 1.0875},
    };
    for (const DistortionCase& c : cases)
        EXPECT_NEAR(undistorted(c), c.expected, 1e-4) << c.u;
}

TEST(TriangulationDistortion, RoundsTheOffsetAndItsSquareToSinglePrecisionAndTheRestIsDouble)
{
    // Worked out with every rounding to single precision done by hand: t = (u - c) / f, r = t²
    // and t·(1 + k0·r + k1·r² + k2·r³) are rounded, the polynomial and c + f·(...) are not.
    const DistortionCase cases[] = {
        {0.0f, 320.5f, 300.0f, {-0.37f, -0.2f, 0.5f}, -19.408158779144287},
        {512.5f, 320.5f, 300.0f, {0.22f, 0.47f, 0.3f}, 548.89950323104858},
        {12.25f, 319.5f, 287.0f, {0, 0, 0}, 12.250004649162292},
        {0.1f, 320.5f, 300.0f, {0, 0, 0}, 0.10001230239868164},
    };
    for (const DistortionCase& c : cases)
        EXPECT_EQ(undistorted(c), c.expected) << c.u;
}

TEST(TriangulationDistortion, ZeroFocalLengthLeavesTheColumn)
{
    float k[3] = {0.1f, 0.2f, 0.3f};
    double out = 123.25;
    EXPECT_FALSE(DDUtility::undistortion(400.0f, 320.0f, 0.0f, k, out));
    EXPECT_EQ(out, 123.25);
}

TEST(TriangulationCameraParameters, NormalisedCameraReturnsToBoardCoefficientsAndAngle)
{
    double X[] = {300, 3800, 2000, 700, 3300};
    double Y[] = {250, 400, 2100, 3600, 3900};
    double Xn[5];
    double Yn[5];
    double T2[9];
    DDUtility::normalize_pts(X, Y, 5, Xn, Yn, T2);
    const camera_model::PinholeCamera cameras[] = {camera_model::leftCamera(),
                                                   camera_model::rightCamera()};
    for (const camera_model::PinholeCamera& camera : cameras) {
        const camera_model::Coefficients truth = camera.coefficients();
        double columns[5];
        double normalised[5];
        double T1[4];
        for (int i = 0; i < 5; ++i)
            columns[i] = camera.column(X[i], Y[i]);
        DDUtility::normalize_pts1D(columns, 5, normalised, T1);
        camera_model::Coefficients theta = camera_model::normalisedTheta(truth.data(), T1, T2);

        double angle = 0;
        double P[6] = {};
        DDUtility::camera_param(theta.data(), T1, T2, &angle, P);
        EXPECT_DOUBLE_EQ(angle, -std::atan2(theta[0], theta[1]));
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(P[i], truth[static_cast<std::size_t>(i)], 1e-9 * std::fabs(truth[5])) << i;
    }
}

// One camera's data vectors ξ_k = (u′X′, u′Y′, u′, −X′, −Y′, −1), six rows of n.
struct DataVectors {
    std::vector<std::vector<double>> rows;
    std::vector<double*> pointers;

    DataVectors(const std::vector<double>& Xn, const std::vector<double>& Yn,
                const std::vector<double>& un)
        : rows(6, std::vector<double>(Xn.size()))
    {
        for (std::size_t k = 0; k < Xn.size(); ++k) {
            const double column[6] = {un[k] * Xn[k], un[k] * Yn[k], un[k], -Xn[k], -Yn[k], -1};
            for (int r = 0; r < 6; ++r)
                rows[static_cast<std::size_t>(r)][k] = column[r];
        }
        for (auto& row : rows)
            pointers.push_back(row.data());
    }
};

class TriangulationRenormalisation : public ::testing::Test {
protected:
    // Twelve targets seen by the left camera; noise moves every column by ±offset.
    DataVectors dataVectors(double offset)
    {
        const camera_model::PinholeCamera camera = camera_model::leftCamera();
        std::vector<double> X;
        std::vector<double> Y;
        std::vector<double> u;
        for (int i = 0; i < 12; ++i) {
            X.push_back(200 + 330.0 * i);
            Y.push_back(300 + 1500.0 * (i % 3));
            u.push_back(camera.column(X.back(), Y.back()) + (i % 2 ? offset : -offset));
        }
        std::vector<double> Xn(12);
        std::vector<double> Yn(12);
        std::vector<double> un(12);
        double T1[4];
        double T2[9];
        DDUtility::normalize_pts(X.data(), Y.data(), 12, Xn.data(), Yn.data(), T2);
        DDUtility::normalize_pts1D(u.data(), 12, un.data(), T1);
        return DataVectors(Xn, Yn, un);
    }

    static double residual(const DataVectors& data, const double* theta)
    {
        double worst = 0;
        for (std::size_t k = 0; k < data.rows[0].size(); ++k) {
            double dot = 0;
            for (int r = 0; r < 6; ++r)
                dot += theta[r] * data.rows[static_cast<std::size_t>(r)][k];
            worst = std::max(worst, std::fabs(dot));
        }
        return worst;
    }

    bool renormalise(DataVectors& data, int iterations)
    {
        return DDUtility::renorm_genfn(data.pointers.data(), V0, weights.data(), 1e-7, iterations,
                                       6, 12, theta);
    }

    double thetaLength() const
    {
        return std::sqrt(std::inner_product(theta, theta + 6, theta, 0.0));
    }

    double V0[36] = {2, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                     0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    std::vector<double> weights = std::vector<double>(12, 1.0);
    double theta[6] = {};
};

TEST_F(TriangulationRenormalisation, ExactDataConvergeAtOnceToAUnitNullVector)
{
    DataVectors data = dataVectors(0.0);
    ASSERT_TRUE(renormalise(data, 5));
    EXPECT_NEAR(thetaLength(), 1.0, 1e-12);
    EXPECT_LT(residual(data, theta), 1e-9);
    // Solved before any reweighting.
    EXPECT_EQ(weights, std::vector<double>(12, 1.0));
}

TEST_F(TriangulationRenormalisation, NoisyDataReweightAndConverge)
{
    DataVectors data = dataVectors(0.3);
    ASSERT_TRUE(renormalise(data, 5));
    EXPECT_NE(weights[0], 1.0);
    EXPECT_LT(residual(data, theta), 0.01);
}

TEST_F(TriangulationRenormalisation, RunningOutOfIterationsFailsWithTheLastVector)
{
    DataVectors data = dataVectors(0.3);
    EXPECT_FALSE(renormalise(data, 1));
    EXPECT_NEAR(thetaLength(), 1.0, 1e-12);

    std::fill(theta, theta + 6, 5.0);
    EXPECT_FALSE(renormalise(data, 0));
    EXPECT_EQ(theta[0], 5.0);
}

// Two targets whose data vectors (0.5, 0) and (0, 2) make the moment diagonal, weights of 2 and
// V0 = diag(4, 1). First pass: M = diag(0.25, 4), 0.25 is chosen with θ = ±(1, 0), N = 2·V0, so
// c = 0.25 / 8 and the weights become 1 / 4. Second pass: M = diag(1/32, 1/2), N = diag(1, 1/4),
// M − c·N has the eigenvalue 0 for θ.
class TriangulationRenormalisationSteps : public ::testing::Test {
protected:
    bool renormalise(int iterations)
    {
        return DDUtility::renorm_genfn(xi, V0, weights, 1e-7, iterations, 2, 2, theta);
    }

    double row0[2] = {0.5, 0};
    double row1[2] = {0, 2};
    double* xi[2] = {row0, row1};
    double V0[4] = {4, 0, 0, 1};
    double weights[2] = {2, 2};
    double theta[2] = {5, 5};
};

TEST_F(TriangulationRenormalisationSteps, ShiftAndWeightsFollowTheChosenVector)
{
    for (const int iterations : {1, 2}) {
        weights[0] = weights[1] = 2;
        EXPECT_EQ(renormalise(iterations), iterations == 2) << iterations;
        EXPECT_EQ(weights[0], 0.25) << iterations;
        EXPECT_EQ(weights[1], 0.25) << iterations;
        EXPECT_NEAR(std::fabs(theta[0]), 1.0, 1e-15) << iterations;
        EXPECT_NEAR(theta[1], 0.0, 1e-15) << iterations;
    }
}

TEST_F(TriangulationRenormalisationSteps, AVectorTheCovarianceDoesNotSeeFailsWithoutReweighting)
{
    // M = diag(0.25, 4) chooses θ = ±(1, 0), for which θᵀ·V0·θ is 0.
    V0[0] = 0;
    EXPECT_FALSE(renormalise(5));
    EXPECT_NEAR(std::fabs(theta[0]), 1.0, 1e-15);
    EXPECT_EQ(weights[0], 2.0);
    EXPECT_EQ(weights[1], 2.0);
}

TEST_F(TriangulationRenormalisationSteps, AMatrixTheEigenProblemRefusesFailsAtOnce)
{
    row1[0] = std::nan("");
    EXPECT_FALSE(renormalise(5));
    EXPECT_EQ(theta[0], 5.0);
    EXPECT_EQ(weights[0], 2.0);
}

TEST(TriangulationArrays, MeanShiftDistanceAndTranspose)
{
    double values[] = {1, 2, 6};
    EXPECT_DOUBLE_EQ(DDUtility::mean(values, 3), 3.0);

    double shifted[3];
    DDUtility::addscalar(values, 3, -1.5, shifted);
    EXPECT_EQ(std::vector<double>(shifted, shifted + 3), (std::vector<double>{-0.5, 0.5, 4.5}));

    double x[] = {3, -5, 0};
    double y[] = {4, 12, -2};
    double d[3];
    DDUtility::distance(x, y, 3, d);
    EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{5, 13, 2}));

    double row0[] = {1, 2, 3};
    double row1[] = {4, 5, 6};
    double* rows[] = {row0, row1};
    double** t = DDUtility::transpose(rows, 2, 3);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(t[j][i], rows[i][j]) << j << i;
    DDUtility::free_rows(t, 3);
}

} // namespace
