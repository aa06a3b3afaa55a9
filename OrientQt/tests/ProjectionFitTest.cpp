#include "MathTrace.h"
#include "ProjectionFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using namespace nr_c304namespace;

VecDoub vec(std::initializer_list<double> values)
{
    return VecDoub(static_cast<int>(values.size()), values.begin());
}

// Collects the trace for one test and turns it off again.
class TraceCapture {
public:
    TraceCapture()
    {
        setTraceSink([this](const std::string& text) { m_text += text; });
    }
    ~TraceCapture() { setTraceSink(TraceSink()); }
    const std::string& text() const { return m_text; }
    int count(const std::string& needle) const
    {
        int found = 0;
        for (auto at = m_text.find(needle); at != std::string::npos; at = m_text.find(needle, at + 1))
            ++found;
        return found;
    }

private:
    std::string m_text;
};

// A rational biquadratic map of the model: a, b and c groups of six, c0 = 1.
const double kMap[18] = {0.05, 0.9,  0.05, 0.02,  -0.03, 0.01, 0.03, -0.04, 0.85,
                         0.01, 0.02, -0.02, 1.0,  0.05,  -0.04, 0.02, 0.01, 0.03};

void applyMap(const double* c, double u, double v, double& X, double& Y)
{
    const double t[6] = {1, u, v, u * v, u * u, v * v};
    double a = 0, b = 0, d = 0;
    for (int j = 0; j < 6; ++j) {
        a += c[j] * t[j];
        b += c[6 + j] * t[j];
        d += c[12 + j] * t[j];
    }
    X = a / d;
    Y = b / d;
}

// 36 points of a 6 x 6 grid over [0.1, 0.9]², the corners first.
void grid36(VecDoub& u, VecDoub& v)
{
    u.resize(36);
    v.resize(36);
    const double corners[4][2] = {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}};
    int k = 0;
    for (auto& c : corners) {
        u[k] = c[0];
        v[k++] = c[1];
    }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            const bool corner = (i == 0 || i == 5) && (j == 0 || j == 5);
            if (corner)
                continue;
            u[k] = 0.1 + 0.16 * j;
            v[k++] = 0.1 + 0.16 * i;
        }
}

MatDoub lensWithoutDistortion()
{
    MatDoub lens(8, 2, 0.0);
    lens[0][0] = 752;
    lens[0][1] = 480;
    lens[1][0] = 0.006;
    lens[2][0] = 2.0089;
    return lens;
}

MatDoub defaultLens()
{
    MatDoub lens = lensWithoutDistortion();
    lens[3][0] = 0.1717;
    lens[4][0] = 0.0342;
    lens[5][0] = 0.0669612;
    lens[6][0] = 0.00416445;
    lens[7][0] = 0.000310248;
    return lens;
}

TEST(GeneralizedFit, ExactPairsOfAModelMapConvergeOnItWithUnitC0)
{
    VecDoub u, v;
    grid36(u, v);
    VecDoub X(36), Y(36);
    for (int k = 0; k < 36; ++k)
        applyMap(kMap, u[k], v[k], X[k], Y[k]);
    VecDoub coef(18, 0.0);
    TraceCapture trace;
    ASSERT_TRUE(GeneralizedFit(u, v, X, Y, coef, 0));
    EXPECT_EQ(1, trace.count(" Converged. "));
    EXPECT_EQ(1.0, coef[12]);
    for (int j = 0; j < 18; ++j)
        EXPECT_NEAR(kMap[j], coef[j], 1e-6) << "coefficient " << j;
}

TEST(GeneralizedFit, RefusesTooFewOrMismatchedPointsWithoutTouchingTheCoefficients)
{
    VecDoub u, v;
    grid36(u, v);
    VecDoub X = u, Y = v;
    VecDoub few(8, 0.5);
    VecDoub coef(18, 7.0);
    EXPECT_FALSE(GeneralizedFit(few, few, few, few, coef, 0));
    VecDoub shorter(35, 0.5);
    EXPECT_FALSE(GeneralizedFit(u, v, shorter, Y, coef, 0));
    EXPECT_EQ(VecDoub(18, 7.0), coef);
}

// Model data with small wiggles: the first step is kept, the second rejected (one rejection in two
// iterations), which ends the fit as converged at iteration 2.
TEST(GeneralizedFit, AStepRejectedAtTheSecondIterationEndsTheFitAsConverged)
{
    VecDoub u, v;
    grid36(u, v);
    VecDoub X(36), Y(36);
    for (int k = 0; k < 36; ++k) {
        applyMap(kMap, u[k], v[k], X[k], Y[k]);
        X[k] += 0.05 * std::sin(7.3 * k + 1.0);
        Y[k] += 0.05 * std::cos(5.1 * k + 2.0);
    }
    VecDoub coef(18, 0.0);
    TraceCapture trace;
    EXPECT_TRUE(GeneralizedFit(u, v, X, Y, coef, 1));
    EXPECT_EQ(1, trace.count(" Iterations = 2 , steps rejected = 1 ,")) << trace.text();
    EXPECT_EQ(1.0, coef[12]);
}

// Coarse targets (uniform errors of ±0.1) over the model map: the errors-in-variables fit creeps
// towards its minimum by a fifth of the remaining gain per step, every step kept, χ² still falling
// by some 1e-8 at the twentieth.
TEST(GeneralizedFit, AFitStillImprovingAfterTwentyIterationsReportsFalseWithFilledCoefficients)
{
    std::mt19937 random(12);
    const auto error = [&] { return 0.2 * (random() / 4294967296.0 - 0.5); };
    VecDoub u(36), v(36), X(36), Y(36);
    for (int k = 0; k < 36; ++k) {
        u[k] = 0.1 + 0.16 * (k % 6);
        v[k] = 0.1 + 0.16 * (k / 6);
        applyMap(kMap, u[k], v[k], X[k], Y[k]);
        X[k] += error();
        Y[k] += error();
    }
    VecDoub coef(18, std::nan(""));
    TraceCapture trace;
    EXPECT_FALSE(GeneralizedFit(u, v, X, Y, coef, 1));
    EXPECT_EQ(1, trace.count(" Iterations = 20 , steps rejected = 0 ,")) << trace.text();
    EXPECT_EQ(0, trace.count(" Converged. "));
    EXPECT_EQ(1.0, coef[12]);
    // The coefficients of the last iterate: a map through the coarse targets.
    for (int k = 0; k < 36; ++k) {
        double fx, fy;
        applyMap(coef.data(), u[k], v[k], fx, fy);
        EXPECT_NEAR(X[k], fx, 0.2) << k;
        EXPECT_NEAR(Y[k], fy, 0.2) << k;
    }
}

// Gauss-Newton on r = p² halves p each step: from 1e5 it still improves after 20 iterations.
TEST(LevenbergMarquardt, AFitStillImprovingAfterTwentyIterationsFailsWithItsParametersFilled)
{
    VecDoub P(1, 1e5);
    const auto square = [](const VecDoub& p, VecDoub& r) { r[0] = p[0] * p[0]; };
    const LevenbergMarquardtResult fit = levenberg_marquardt(square, P, 1, 1.0);
    EXPECT_FALSE(fit.converged);
    EXPECT_EQ(20, fit.iterations);
    EXPECT_NEAR(1e5 / std::pow(2.0, 20), P[0], 0.01);
    EXPECT_EQ(0, fit.rejected);
    EXPECT_DOUBLE_EQ(std::pow(P[0], 4), fit.chi2);
}

// A linear residual of slope 0.01 from 3 away: the damping 0.001 leaves a tenth of the first
// Gauss-Newton step, half of the second and ever more as λ falls tenfold per kept step; χ² then
// changes by 1.5e-10 at the fifth iteration and by 1.5e-16 at the sixth, which ends the fit.
TEST(LevenbergMarquardt, DampingFallsTenfoldPerKeptStepUntilChiSquaredSettles)
{
    const auto residual = [](const VecDoub& p, VecDoub& r) { r[0] = 0.01 * (p[0] - 3.0); };
    VecDoub P(1, 0.0);
    const LevenbergMarquardtResult fit = levenberg_marquardt(residual, P, 1, 1.0);
    EXPECT_TRUE(fit.converged);
    EXPECT_EQ(6, fit.iterations);
    EXPECT_EQ(0, fit.rejected);
    EXPECT_NEAR(3.0, P[0], 1e-8);
}

// A slope that lands next to the minimum of a parabola whose residual cannot reach zero: the
// second Gauss-Newton step overshoots, is rejected, and the loop ends there as converged.
TEST(LevenbergMarquardt, AStepRejectedAtTheSecondIterationEndsTheFitAsConverged)
{
    const auto residual = [](const VecDoub& p, VecDoub& r) {
        const double x = p[0];
        r[0] = x >= 2.0 ? 0.26 + (0.26 / 0.48) * (x - 2.0) : 0.01 + (x - 1.5) * (x - 1.5);
    };
    VecDoub P(1, 3.0);
    const LevenbergMarquardtResult fit = levenberg_marquardt(residual, P, 1, 1.0);
    EXPECT_TRUE(fit.converged);
    EXPECT_EQ(2, fit.iterations);
    EXPECT_EQ(1, fit.rejected);
    // The first step was kept: just above the parabola's vertex.
    EXPECT_NEAR(1.5248, P[0], 1e-3);
    VecDoub r(1);
    residual(P, r);
    EXPECT_DOUBLE_EQ(r[0] * r[0], fit.chi2);
}

// Camera pixels of a perspective view of the targets.
const double kView[9] = {520, 40, 60, -30, 380, 50, 0.15, -0.2, 1.0};

void viewOf(const double* h, double X, double Y, double& x, double& y)
{
    const double d = h[6] * X + h[7] * Y + h[8];
    x = (h[0] * X + h[1] * Y + h[2]) / d;
    y = (h[3] * X + h[4] * Y + h[5]) / d;
}

TEST(BasicHomographyFit, ExactPairsReprojectBelowOneHundredMillionthWithPositiveDepths)
{
    VecDoub X, Y;
    grid36(X, Y);
    for (int n : {4, 9, 36}) {
        SCOPED_TRACE(n);
        VecDoub x(n), y(n);
        for (int k = 0; k < n; ++k)
            viewOf(kView, X[k], Y[k], x[k], y[k]);
        MatDoub H(3, 3);
        ASSERT_TRUE(BasicHomographyFit(n, X, Y, x, y, H));
        VecDoub px(n), py(n);
        project(n, H, X, Y, px, py);
        for (int k = 0; k < n; ++k) {
            EXPECT_LT(std::hypot(px[k] - x[k], py[k] - y[k]), 1e-8);
            EXPECT_GT(H[2][0] * X[k] + H[2][1] * Y[k] + H[2][2], 0.0);
        }
    }
}

TEST(BasicHomographyFit, NegativeDepthsNegateTheHomography)
{
    // The same view with the targets mirrored along either axis, over several point counts: the
    // decomposition's sign is its own, so some of these come out with negative depths and must be
    // negated; every one ends with positive depths.
    VecDoub X, Y;
    grid36(X, Y);
    int negated = 0;
    for (int n : {4, 5, 9, 36})
        for (double sx : {1.0, -1.0})
            for (double sy : {1.0, -1.0}) {
                SCOPED_TRACE(testing::Message() << n << " " << sx << " " << sy);
                double h[9];
                for (int i = 0; i < 9; ++i)
                    h[i] = kView[i] * (i % 3 == 0 ? sx : i % 3 == 1 ? sy : 1.0);
                VecDoub Xm(n), Ym(n), x(n), y(n);
                for (int k = 0; k < n; ++k) {
                    Xm[k] = sx * X[k];
                    Ym[k] = sy * Y[k];
                    viewOf(h, Xm[k], Ym[k], x[k], y[k]);
                }
                TraceCapture trace;
                MatDoub H(3, 3);
                ASSERT_TRUE(BasicHomographyFit(n, Xm, Ym, x, y, H));
                negated += trace.count(" Depth test: changing sign of H.");
                for (int k = 0; k < n; ++k)
                    EXPECT_GT(H[2][0] * Xm[k] + H[2][1] * Ym[k] + H[2][2], 0.0) << k;
            }
    EXPECT_GE(negated, 1);
}

TEST(BasicHomographyFit, FewerThanFourPointsFail)
{
    VecDoub X, Y;
    grid36(X, Y);
    MatDoub H(3, 3, 5.0);
    EXPECT_FALSE(BasicHomographyFit(3, X, Y, X, Y, H));
    EXPECT_EQ(MatDoub(3, 3, 5.0), H);
}

TEST(LensModel, InvertingTheUndistortionReturnsEverySensorCorner)
{
    const MatDoub lens = defaultLens();
    const double corners[][2] = {{0, 0}, {751, 0}, {751, 479}, {0, 479}, {752, 480}, {376, 240}};
    const int n = 6;
    VecDoub x(n), y(n), xu(n), yu(n), xd(n), yd(n);
    for (int k = 0; k < n; ++k) {
        x[k] = corners[k][0];
        y[k] = corners[k][1];
    }
    undistort4(n, lens, x, y, xu, yu, 0);
    // The corners move outwards by whole pixels: the model is not the identity.
    EXPECT_GT(std::hypot(xu[0] - x[0], yu[0] - y[0]), 1.0);
    invert_undist2(n, lens, xu, yu, xd, yd);
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(x[k], xd[k], 1e-4) << k;
        EXPECT_NEAR(y[k], yd[k], 1e-4) << k;
    }
}

TEST(LensModel, UndistortionScalesThePointFromThePrincipalPointByTheRadialPolynomial)
{
    MatDoub lens = lensWithoutDistortion();
    lens[3][0] = 0.1;    // xp
    lens[4][0] = -0.05;  // yp
    lens[5][0] = 0.01;
    lens[6][0] = 0.001;
    lens[7][0] = 0.0001;
    // Pixel (752, 480): 4.512 - (0.1 + 2.256) = 2.156 mm and 2.88 - (-0.05 + 1.44) = 1.49 mm.
    const double mx = 2.156, my = 1.49;
    const double r2 = mx * mx + my * my;
    const double f = 1 + 0.01 * r2 + 0.001 * r2 * r2 + 0.0001 * r2 * r2 * r2;
    VecDoub xu(1), yu(1);
    undistort4(1, lens, vec({752}), vec({480}), xu, yu, 0);
    EXPECT_NEAR(mx * f / 0.006 + 376 + 0.1 / 0.006, xu[0], 1e-9);
    EXPECT_NEAR(my * f / 0.006 + 240 - 0.05 / 0.006, yu[0], 1e-9);
}

TEST(InitialBoundary, CompletesTheTwoTouchesToASquareBelowThem)
{
    VecDoub X, Y;
    grid36(X, Y);
    // Target to device: the first four targets land on (x0, y0), (x1, y1), (x1, y1 + d) and
    // (x0, y0 + d), d the distance of the touches (0.4 on the level line).
    struct Case {
        double x0, y0, x1, y1;
    };
    for (const Case& c : {Case{0.2, 0.3, 0.6, 0.3}, Case{0.2, 0.3, 0.5, 0.4}}) {
        SCOPED_TRACE(testing::Message() << c.x1 << " " << c.y1);
        VecDoub coef(18);
        ASSERT_TRUE(InitialBoundary(vec({c.x0, c.x1}), vec({c.y0, c.y1}), X, Y,
                                    lensWithoutDistortion(), coef));
        const double d = std::hypot(c.x1 - c.x0, c.y1 - c.y0);
        const double expected[4][2] = {
            {c.x0, c.y0}, {c.x1, c.y1}, {c.x1, c.y1 + d}, {c.x0, c.y0 + d}};
        for (int k = 0; k < 4; ++k) {
            double dx, dy;
            applyMap(coef.data(), X[k], Y[k], dx, dy);
            EXPECT_NEAR(expected[k][0], dx, 1e-6) << k;
            EXPECT_NEAR(expected[k][1], dy, 1e-6) << k;
        }
    }
}

// Device points (normalised camera pixels) of the targets through the default lens.
void touchesOf(const MatDoub& lens, const VecDoub& X, const VecDoub& Y, int n, VecDoub& x, VecDoub& y)
{
    VecDoub ux(n), uy(n), dx(n), dy(n);
    for (int k = 0; k < n; ++k)
        viewOf(kView, X[k], Y[k], ux[k], uy[k]);
    invert_undist2(n, lens, ux, uy, dx, dy);
    x.resize(n);
    y.resize(n);
    for (int k = 0; k < n; ++k) {
        x[k] = dx[k] / 752.0;
        y[k] = dy[k] / 480.0;
    }
}

TEST(LensParamAssistedFit, MapsTheTouchedTargetsAndTracesTheLensOnlyForFourTouches)
{
    const MatDoub lens = defaultLens();
    VecDoub X, Y;
    grid36(X, Y);
    for (int n : {4, 5, 12}) {
        SCOPED_TRACE(n);
        VecDoub x, y;
        touchesOf(lens, X, Y, n, x, y);
        VecDoub coef(18);
        TraceCapture trace;
        ASSERT_TRUE(LensParamAssistedFit(x, y, X, Y, lens, coef));
        EXPECT_EQ(n == 4 ? 1 : 0, trace.count(" Lens parameters: "));
        EXPECT_EQ(n == 4 ? 1 : 0, trace.count("  K1 = 0.0669612\n"));
        EXPECT_EQ(1, trace.count(" Lens parameter assisted fit converged."));
        for (int k = 0; k < n; ++k) {
            double dx, dy;
            applyMap(coef.data(), X[k], Y[k], dx, dy);
            // The rational map stands in for the lens: within about a pixel.
            EXPECT_NEAR(x[k], dx, 2e-3) << k;
            EXPECT_NEAR(y[k], dy, 2e-3) << k;
        }
    }
}

TEST(LensParamAssistedFit, FewerThanFourTouchesFail)
{
    VecDoub X, Y;
    grid36(X, Y);
    VecDoub coef(18);
    EXPECT_FALSE(LensParamAssistedFit(VecDoub(3, 0.5), VecDoub(3, 0.5), X, Y, defaultLens(), coef));
}

TEST(MatrixHelpers, MultiplyAndApplySquareMatrices)
{
    MatDoub A(2, 2), B(2, 2), C(2, 2);
    A[0][0] = 1; A[0][1] = 2; A[1][0] = 3; A[1][1] = 4;
    B[0][0] = 0; B[0][1] = 1; B[1][0] = 1; B[1][1] = 0;
    matmult(A, B, C);
    EXPECT_EQ(2, C[0][0]);
    EXPECT_EQ(1, C[0][1]);
    EXPECT_EQ(4, C[1][0]);
    EXPECT_EQ(3, C[1][1]);
    VecDoub out(2);
    matvec(vec({1, -1}), A, out);
    EXPECT_EQ(-1, out[0]);
    EXPECT_EQ(-1, out[1]);
}

} // namespace
