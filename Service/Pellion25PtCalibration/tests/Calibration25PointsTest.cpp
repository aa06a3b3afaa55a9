#include "Calibration25Points.h"

#include "LUdcmp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

using namespace pellion25;

constexpr double kIdealAngles[kCameras] = {-3 * M_PI / 4, -M_PI / 4, M_PI / 4, 3 * M_PI / 4};

// A board in its own frame: camera 1 at (0, 0), camera 0 at (0, 1), each camera turned from
// its ideal direction by turn[k]; targets on a 5 × 5 grid.
struct Board {
    const char* name;
    int inches;
    double positions[kCameras][2];
    double turn[kCameras];
};

void TrueMatrix(const Board& b, int k, double m[6])
{
    const double s = std::sin(kIdealAngles[k] + b.turn[k]), c = std::cos(kIdealAngles[k] + b.turn[k]);
    const double cx = b.positions[k][0], cy = b.positions[k][1];
    const double rows[6] = {s, c, -(s * cx + c * cy), c, -s, -(c * cx - s * cy)};
    const double sign = 0.5 * rows[3] + 0.5 * rows[4] + rows[5] < 0 ? -1 : 1;
    for (int e = 0; e < 6; ++e)
        m[e] = sign * rows[e];
}

void Target(const Board& b, int i, double& x, double& y)
{
    const double width = std::max(b.positions[2][0], b.positions[3][0]);
    x = width * (0.1 + 0.2 * (i % 5));
    y = 0.1 + 0.2 * (i / 5);
}

void Observe(const Board& b, double obs[kTargets][kCameras])
{
    for (int k = 0; k < kCameras; ++k) {
        double m[6];
        TrueMatrix(b, k, m);
        for (int i = 0; i < kTargets; ++i) {
            double x, y;
            Target(b, i, x, y);
            obs[i][k] = (m[0] * x + m[1] * y + m[2]) / (m[3] * x + m[4] * y + m[5]);
        }
    }
}

struct Result {
    bool ok = false;
    double camPos[kCameras][2] = {};
    double proj[kCameras][6] = {};
    double aspect = -1, h1 = -1, w1 = -1, h2 = -1, w2 = -1;
};

Result Fit(const Board& b)
{
    double obs[kTargets][kCameras];
    Observe(b, obs);
    Result r;
    r.ok = Calibration25Pts(b.inches, obs, r.camPos, r.proj, r.aspect, r.h1, r.w1, r.h2, r.w2);
    return r;
}

const Board kBoards[] = {
    {"ideal_87", 87, {{0, 1}, {0, 0}, {1.5478, 0}, {1.5478, 1}}, {0, 0, 0, 0}},
    {"turned_77", 77, {{0, 1}, {0, 0}, {1.2951, 0}, {1.2951, 1}}, {0.01, -0.02, 0.015, -0.01}},
    {"moved_70", 70, {{0, 1}, {0, 0}, {1.77, -0.01}, {1.76, 1.015}}, {0.005, 0.01, -0.01, 0.02}},
};

// The point where a target's four viewing lines under the matrices m meet, and the largest
// distance of a line from it.
double LargestLineDistance(const double m[kCameras][6], const double u[kCameras], VecDoub& position)
{
    MatDoub lines(kCameras, 2);
    VecDoub rhs(kCameras);
    for (int k = 0; k < kCameras; ++k) {
        lines[k][0] = m[k][0] - u[k] * m[k][3];
        lines[k][1] = m[k][1] - u[k] * m[k][4];
        rhs[k] = -(m[k][2] - u[k] * m[k][5]);
    }
    EXPECT_TRUE(LinearLeastSquare(lines, rhs, position));
    double largest = 0;
    for (int k = 0; k < kCameras; ++k)
        largest = std::max(largest, std::fabs(lines[k][0] * position[0] + lines[k][1] * position[1] - rhs[k])
                                        / std::hypot(lines[k][0], lines[k][1]));
    return largest;
}

class Calibration25Fit : public ::testing::TestWithParam<Board> {};

// The observations fix the board only up to a projective map of the plane; the fit starts from
// the ideal board, so it lands on it exactly when the board is ideal and near it otherwise.
TEST_P(Calibration25Fit, RecoversTheBoardInItsOwnFrame)
{
    const Board& b = GetParam();
    const bool ideal = b.turn[0] == 0 && b.turn[1] == 0 && b.turn[2] == 0 && b.turn[3] == 0;
    const double tolerance = ideal ? 1e-9 : 1e-2;
    const Result r = Fit(b);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(0.0, r.camPos[1][0], 1e-9);
    EXPECT_NEAR(0.0, r.camPos[1][1], 1e-9);
    EXPECT_NEAR(0.0, r.camPos[0][0], 1e-9);
    EXPECT_NEAR(1.0, r.camPos[0][1], 1e-9);
    for (int k = 2; k < kCameras; ++k)
        for (int axis = 0; axis < 2; ++axis)
            EXPECT_NEAR(b.positions[k][axis], r.camPos[k][axis], tolerance) << "camera " << k;
    EXPECT_EQ(std::max(r.camPos[2][0], r.camPos[3][0]), r.aspect);
    EXPECT_EQ(r.camPos[2][1], r.h1);
    EXPECT_EQ(r.camPos[2][0], r.w1);
    EXPECT_EQ(r.camPos[3][1] - 1, r.h2);
    EXPECT_EQ(r.camPos[3][0], r.w2);

    // The matrices explain every observation (to what the gradient tolerance leaves), and each
    // camera sits where its matrix says.
    double obs[kTargets][kCameras];
    Observe(b, obs);
    for (int i = 0; i < kTargets; ++i) {
        VecDoub position;
        EXPECT_LT(LargestLineDistance(r.proj, obs[i], position), 1e-3) << "target " << i;
    }
    for (int k = 0; k < kCameras; ++k) {
        const double* m = r.proj[k];
        const double x = r.camPos[k][0], y = r.camPos[k][1];
        EXPECT_NEAR(0.0, m[0] * x + m[1] * y + m[2], 1e-9);
        EXPECT_NEAR(0.0, m[3] * x + m[4] * y + m[5], 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Pellion, Calibration25Fit, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Calibration25Pts, TwoFitsOnTwoThreadsMatchSingleRuns)
{
    const Result single[2] = {Fit(kBoards[1]), Fit(kBoards[2])};
    Result concurrent[2];
    std::thread first([&] { concurrent[0] = Fit(kBoards[1]); });
    std::thread second([&] { concurrent[1] = Fit(kBoards[2]); });
    first.join();
    second.join();
    for (int f = 0; f < 2; ++f) {
        ASSERT_TRUE(concurrent[f].ok);
        for (int k = 0; k < kCameras; ++k) {
            EXPECT_EQ(single[f].camPos[k][0], concurrent[f].camPos[k][0]);
            EXPECT_EQ(single[f].camPos[k][1], concurrent[f].camPos[k][1]);
            for (int e = 0; e < 6; ++e)
                EXPECT_EQ(single[f].proj[k][e], concurrent[f].proj[k][e]);
        }
        EXPECT_EQ(single[f].aspect, concurrent[f].aspect);
    }
}

TEST(Calibration25Pts, UnknownSizesAndUnusableObservationsLeaveTheOutputsUntouched)
{
    double obs[kTargets][kCameras];
    Observe(kBoards[0], obs);
    double nanObs[kTargets][kCameras];
    Observe(kBoards[0], nanObs);
    nanObs[12][2] = std::nan("");
    struct Case {
        int inches;
        const double (*observations)[kCameras];
    } cases[] = {{65, obs}, {0, obs}, {-87, obs}, {88, obs}, {87, nanObs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        Result r;
        r.camPos[1][1] = 42;
        r.proj[3][5] = 42;
        EXPECT_FALSE(Calibration25Pts(c.inches, c.observations, r.camPos, r.proj, r.aspect, r.h1,
                                      r.w1, r.h2, r.w2));
        EXPECT_EQ(42, r.camPos[1][1]);
        EXPECT_EQ(42, r.proj[3][5]);
        for (double v : {r.aspect, r.h1, r.w1, r.h2, r.w2})
            EXPECT_EQ(-1, v);
    }
}

TEST(ComputeDefaultProj, PutsIdealCamerasAtTheCornersFacingTheCentre)
{
    VecDoub proj;
    ComputeDefaultProj(kIdealAngles, 1.5, proj);
    ASSERT_EQ(kParameters, proj.size());
    const double corners[kCameras][2] = {{0, 1}, {0, 0}, {1.5, 0}, {1.5, 1}};
    for (int k = 0; k < kCameras; ++k) {
        const double* m = &proj[6 * k];
        EXPECT_GT(0.5 * m[3] + 0.5 * m[4] + m[5], 0.0) << "camera " << k;
        EXPECT_NEAR(0.0, m[0] * corners[k][0] + m[1] * corners[k][1] + m[2], 1e-12);
        EXPECT_NEAR(0.0, m[3] * corners[k][0] + m[4] * corners[k][1] + m[5], 1e-12);
        EXPECT_NEAR(1.0, m[3] * m[3] + m[4] * m[4], 1e-12);
    }
    // Camera 1 at (0, 0), turned by −π/4: the centre straight ahead.
    EXPECT_NEAR(0.0, proj[6] * 0.5 + proj[7] * 0.5 + proj[8], 1e-12);
}

TEST(Fitfn, IsZeroAtTheTrueMatricesAndFindsTheTargets)
{
    const Board& b = kBoards[2];
    double obs[kTargets][kCameras];
    Observe(b, obs);
    Calibration25State state(obs);
    VecDoub p(kParameters);
    for (int k = 0; k < kCameras; ++k)
        TrueMatrix(b, k, &p[6 * k]);
    EXPECT_NEAR(0.0, Fitfn(p, state), 1e-20);
    for (int i = 0; i < kTargets; ++i) {
        double x, y;
        Target(b, i, x, y);
        EXPECT_NEAR(x, state.X[i], 1e-9);
        EXPECT_NEAR(y, state.Y[i], 1e-9);
    }
    p[6 * 3 + 2] += 0.01;
    EXPECT_GT(Fitfn(p, state), 1e-8);
    // A camera whose matrix is zero gives no lines to meet.
    for (int e = 0; e < 6; ++e)
        p[e] = 0;
    EXPECT_EQ(HUGE_VAL, Fitfn(p, state));
}

TEST(SimilarityTrans2fn, CarriesCameraOneToTheOriginAndCameraZeroBelowIt)
{
    const Board& b = kBoards[1];
    // The board turned by 0.3 rad, scaled by 2 and shifted.
    const double c = 2 * std::cos(0.3), s = 2 * std::sin(0.3);
    auto move = [&](double x, double y, double& mx, double& my) {
        mx = c * x - s * y + 5;
        my = s * x + c * y - 3;
    };
    MatDoub S0(3, 3, 0.0);
    S0[0][0] = c, S0[0][1] = -s, S0[0][2] = 5, S0[1][0] = s, S0[1][1] = c, S0[1][2] = -3, S0[2][2] = 1;
    MatDoub P(kCameras, 6), C(2, kCameras);
    for (int k = 0; k < kCameras; ++k) {
        double m[6];
        TrueMatrix(b, k, m);
        MatDoub camera(2, 3), moved, inverse;
        for (int e = 0; e < 6; ++e)
            camera[e / 3][e % 3] = m[e];
        ASSERT_TRUE(numerics::LUdcmp(S0).inverse(inverse));
        MatrixMatrixMul(camera, inverse, moved);
        for (int e = 0; e < 6; ++e)
            P[k][e] = moved[e / 3][e % 3];
        move(b.positions[k][0], b.positions[k][1], C[0][k], C[1][k]);
    }
    VecDoub X(1), Y(1);
    move(0.4, 0.6, X[0], Y[0]);
    MatDoub P2, C2, S;
    VecDoub X2, Y2;
    ASSERT_TRUE(SimilarityTrans2fn(P, C, X, Y, P2, C2, S, X2, Y2));
    EXPECT_NEAR(0.4, X2[0], 1e-12);
    EXPECT_NEAR(0.6, Y2[0], 1e-12);
    for (int k = 0; k < kCameras; ++k) {
        EXPECT_NEAR(b.positions[k][0], C2[0][k], 1e-12);
        EXPECT_NEAR(b.positions[k][1], C2[1][k], 1e-12);
    }

    C[0][0] = C[0][1];
    C[1][0] = C[1][1];
    EXPECT_FALSE(SimilarityTrans2fn(P, C, X, Y, P2, C2, S, X2, Y2));
}

TEST(LinearAlgebraHelpers, LeastSquaresAndLeftDivision)
{
    MatDoub A(3, 2, 0.0);
    A[0][0] = 1, A[1][1] = 1, A[2][0] = 1, A[2][1] = 1;
    VecDoub b(3);
    b[0] = 2, b[1] = 3, b[2] = 5;
    VecDoub x;
    ASSERT_TRUE(LinearLeastSquare(A, b, x));
    EXPECT_NEAR(2.0, x[0], 1e-12);
    EXPECT_NEAR(3.0, x[1], 1e-12);
    ASSERT_TRUE(MatrixLeftDivision(A, b, x));
    EXPECT_NEAR(2.0, x[0], 1e-12);
    EXPECT_NEAR(3.0, x[1], 1e-12);

    // A direction of size 1e-12 is dropped by the division and makes the normal equations fail.
    MatDoub nearlySingular(2, 2, 0.0);
    nearlySingular[0][0] = 1;
    nearlySingular[1][1] = 1e-12;
    VecDoub ones(2, 1.0);
    ASSERT_TRUE(MatrixLeftDivision(nearlySingular, ones, x));
    EXPECT_EQ(1.0, x[0]);
    EXPECT_EQ(0.0, x[1]);
    MatDoub singular(2, 2, 1.0);
    EXPECT_FALSE(LinearLeastSquare(singular, ones, x));
}

} // namespace
