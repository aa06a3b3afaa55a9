#include "CameraModelSupport.h"
#include "Triangulation/DDUtility.h"
#include "Triangulation/Renorm1D2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

using camera_model::PinholeCamera;

constexpr double kUnwritten = -12345.0;

// Fifteen targets, five across and three down, inside the board's border; both known cameras'
// columns for each, moved by a small pattern of offsets where a case asks for noise.
struct Observations {
    std::vector<double> X;
    std::vector<double> Y;
    std::vector<double> u0;
    std::vector<double> u1;

    explicit Observations(double noise = 0.0)
    {
        const PinholeCamera left = camera_model::leftCamera();
        const PinholeCamera right = camera_model::rightCamera();
        const double offsets[] = {0.0, 1.0, -1.0, 0.5, -0.5};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 5; ++col) {
                const int k = row * 5 + col;
                X.push_back(400 + 820.0 * col);
                Y.push_back(400 + 1640.0 * row);
                u0.push_back(left.column(X.back(), Y.back()) + noise * offsets[k % 5]);
                u1.push_back(right.column(X.back(), Y.back()) - noise * offsets[(k + 2) % 5]);
            }
    }
    int count() const { return static_cast<int>(X.size()); }
};

// The solver's outputs, unwritten until it writes them.
struct Solution {
    double angle0 = kUnwritten;
    double angle1 = kUnwritten;
    double spacing = kUnwritten;
    double P0[6] = {kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten};
    double P1[6] = {kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten};

    bool solve(Observations& o, int n, double focal0 = 300, double focal1 = 310,
               double centre0 = 322.5, double centre1 = 317.25)
    {
        return renorm1D2(focal0, focal1, centre0, centre1, o.u0.data(), o.u1.data(), o.X.data(),
                         o.Y.data(), n, &angle0, &angle1, &spacing, P0, P1);
    }
    bool solve(Observations& o) { return solve(o, o.count()); }

    bool coefficientsUnwritten() const
    {
        for (int i = 0; i < 6; ++i)
            if (P0[i] != kUnwritten || P1[i] != kUnwritten)
                return false;
        return angle0 == kUnwritten && angle1 == kUnwritten;
    }
};

double worstColumnError(const double* P, const std::vector<double>& X, const std::vector<double>& Y,
                        const std::vector<double>& truth)
{
    double worst = 0;
    for (std::size_t k = 0; k < X.size(); ++k)
        worst = std::max(worst, std::fabs(camera_model::projectColumn(P, X[k], Y[k]) - truth[k]));
    return worst;
}

TEST(TriangulationSolver, KnownCamerasAreRecoveredFromFifteenTargets)
{
    struct Case {
        double noise;
        double boardTolerance;
    };
    // Noise of up to 0.02 column on every target, as a real camera's averaged columns carry.
    const Case cases[] = {{0.0, 1e-6}, {0.02, 0.5}};
    const Observations exact;
    for (const Case& c : cases) {
        Observations seen(c.noise);
        Solution s;
        ASSERT_TRUE(s.solve(seen)) << c.noise;
        EXPECT_LT(worstColumnError(s.P0, exact.X, exact.Y, exact.u0), 0.05) << c.noise;
        EXPECT_LT(worstColumnError(s.P1, exact.X, exact.Y, exact.u1), 0.05) << c.noise;
        // A camera looking along heading h has the viewing angle h − π/2 (up to the sign of θ).
        const double halfTurn = std::acos(-1.0);
        EXPECT_NEAR(std::remainder(s.angle0 - camera_model::leftCamera().heading + halfTurn / 2,
                                   halfTurn), 0.0, 1e-3) << c.noise;
        EXPECT_NEAR(std::remainder(s.angle1 - camera_model::rightCamera().heading + halfTurn / 2,
                                   halfTurn), 0.0, 1e-3) << c.noise;
        for (int k = 0; k < exact.count(); ++k) {
            double x = 0;
            double y = 0;
            ASSERT_TRUE(DDUtility::triangulate(s.P0, s.P1, exact.u0[k], exact.u1[k], x, y)) << k;
            EXPECT_NEAR(x, exact.X[k], c.boardTolerance) << k;
            EXPECT_NEAR(y, exact.Y[k], c.boardTolerance) << k;
        }
    }
}

// |(M − ρ·V0)·θ| for the camera P in the normalised frames of the targets and its columns, with
// M the mean of the data vectors' ξ·ξᵀ, V0 = diag(2, 2, 1, 1, 1, 0), θ of unit length and
// ρ = θᵀ·M·θ / θᵀ·V0·θ.
double renormalisedResidual(const double* P, std::vector<double> X, std::vector<double> Y,
                            std::vector<double> u)
{
    const long n = static_cast<long>(X.size());
    std::vector<double> Xn(X.size());
    std::vector<double> Yn(X.size());
    std::vector<double> un(X.size());
    double T1[4];
    double T2[9];
    DDUtility::normalize_pts(X.data(), Y.data(), n, Xn.data(), Yn.data(), T2);
    DDUtility::normalize_pts1D(u.data(), n, un.data(), T1);
    camera_model::Coefficients theta = camera_model::normalisedTheta(P, T1, T2);
    const double length =
        std::sqrt(std::inner_product(theta.begin(), theta.end(), theta.begin(), 0.0));
    for (double& v : theta)
        v /= length;
    double M[6][6] = {};
    for (std::size_t k = 0; k < X.size(); ++k) {
        const double xi[6] = {un[k] * Xn[k], un[k] * Yn[k], un[k], -Xn[k], -Yn[k], -1};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                M[r][c] += xi[r] * xi[c] / static_cast<double>(n);
    }
    const double V0[6] = {2, 2, 1, 1, 1, 0};
    double thetaM = 0;
    double thetaV0 = 0;
    for (int r = 0; r < 6; ++r) {
        thetaV0 += V0[r] * theta[r] * theta[r];
        for (int c = 0; c < 6; ++c)
            thetaM += theta[r] * M[r][c] * theta[c];
    }
    const double rho = thetaM / thetaV0;
    double squared = 0;
    for (int r = 0; r < 6; ++r) {
        double e = -rho * V0[r] * theta[r];
        for (int c = 0; c < 6; ++c)
            e += M[r][c] * theta[c];
        squared += e * e;
    }
    return std::sqrt(squared);
}

TEST(TriangulationSolver, NoisyColumnsEndAtTheRenormalisedFit)
{
    // With equal weights the fit ends where θ solves M·θ = ρ·V0·θ (to the tolerance), not at the
    // least-squares vector of M alone or the fit of another covariance.
    Observations seen(1.0);
    Solution s;
    ASSERT_TRUE(s.solve(seen));
    EXPECT_LT(renormalisedResidual(s.P0, seen.X, seen.Y, seen.u0), 1e-6);
    EXPECT_LT(renormalisedResidual(s.P1, seen.X, seen.Y, seen.u1), 1e-6);
}

TEST(TriangulationSolver, PointsAwayFromTheTargetsFollowTheCameras)
{
    Observations seen;
    Solution s;
    ASSERT_TRUE(s.solve(seen));
    const PinholeCamera left = camera_model::leftCamera();
    const PinholeCamera right = camera_model::rightCamera();
    const double points[][2] = {{0, 0}, {4095, 4095}, {100, 3900}, {3100, 1700}};
    for (const auto& p : points) {
        EXPECT_NEAR(camera_model::projectColumn(s.P0, p[0], p[1]), left.column(p[0], p[1]), 1e-6);
        EXPECT_NEAR(camera_model::projectColumn(s.P1, p[0], p[1]), right.column(p[0], p[1]), 1e-6);
    }
}

TEST(TriangulationSolver, DegenerateInputFailsWithoutCoefficients)
{
    enum class Flaw { Camera0Constant, Camera1Constant, PointsCoincide };
    for (const Flaw flaw : {Flaw::Camera0Constant, Flaw::Camera1Constant, Flaw::PointsCoincide}) {
        Observations seen;
        if (flaw == Flaw::Camera0Constant)
            std::fill(seen.u0.begin(), seen.u0.end(), 200.0);
        if (flaw == Flaw::Camera1Constant)
            std::fill(seen.u1.begin(), seen.u1.end(), 200.0);
        if (flaw == Flaw::PointsCoincide) {
            std::fill(seen.X.begin(), seen.X.end(), 2047.0);
            std::fill(seen.Y.begin(), seen.Y.end(), 1000.0);
        }
        Solution s;
        EXPECT_FALSE(s.solve(seen)) << static_cast<int>(flaw);
        EXPECT_TRUE(s.coefficientsUnwritten()) << static_cast<int>(flaw);
        // The spacing comes first, whatever follows.
        EXPECT_NE(s.spacing, kUnwritten) << static_cast<int>(flaw);
    }
}

TEST(TriangulationSolver, FewerTargetsThanACameraNeedsFail)
{
    Observations seen;
    for (const int n : {0, 2, 3, 4}) {
        Solution s;
        EXPECT_FALSE(s.solve(seen, n)) << n;
        EXPECT_TRUE(s.coefficientsUnwritten()) << n;
        // The spacing needs targets 0 and 2 only.
        EXPECT_EQ(s.spacing != kUnwritten, n >= 3) << n;
    }
    Solution five;
    EXPECT_TRUE(five.solve(seen, 5));
}

TEST(TriangulationSolver, ACameraTheEigenProblemRefusesFails)
{
    // A column that is not a number (a corrupt report) reaches camera 1's eigen-problem.
    Observations seen;
    seen.u1[3] = std::nan("");
    Solution s;
    EXPECT_FALSE(s.solve(seen));
    EXPECT_TRUE(s.coefficientsUnwritten());
}

TEST(TriangulationSolver, SpacingFromTheAnglesOfTargetsZeroAndTwo)
{
    struct Case {
        double angle0;
        double angle1;
        double spacing;
    };
    const double pi = std::acos(-1.0);
    // Straight ahead: g = h = 1. At π/12: g = tan(π/3), h = tan(π/6), g·h / (g + h) = √3 / 4.
    const Case cases[] = {{0, 0, 1.0}, {pi / 12, pi / 12, 2 / std::sqrt(3.0)}};
    for (const Case& c : cases) {
        Observations seen;
        const double focal0 = 300;
        const double focal1 = 310;
        const double centre0 = seen.u0[0] - focal0 * std::tan(c.angle0);
        const double centre1 = seen.u1[0] - focal1 * std::tan(c.angle1);
        seen.u0[2] = seen.u0[0];
        seen.u1[2] = seen.u1[0];
        Solution s;
        s.solve(seen, seen.count(), focal0, focal1, centre0, centre1);
        EXPECT_NEAR(s.spacing, c.spacing, 1e-12) << c.angle0;
    }
}

} // namespace
