#include "MathUtilities.h"
#include "NrAllocation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace mathutilities;

// A one-based matrix owned by the test.
class Matrix {
public:
    Matrix(int rows, int cols)
        : m_rows(rows), m_cols(cols), m_values(numerics::dmatrix(1, rows, 1, cols))
    {
    }
    ~Matrix() { numerics::free_dmatrix(m_values, 1, m_rows, 1, m_cols); }
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;
    double** get() const { return m_values; }
    double* operator[](int row) const { return m_values[row]; }

private:
    int m_rows;
    int m_cols;
    double** m_values;
};

constexpr double kPiOverFour = M_PI / 4;

// The viewing angle, relative to the camera's reference, whose direction has this tangent.
double Angle(double tangent, double delta)
{
    return std::atan(tangent) - kPiOverFour - delta;
}

TEST(MathUtilitiesVectors, ProductsAndIdentity)
{
    const double a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    EXPECT_EQ(32.0, DotProduct(a, b, 3));
    const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    double z[3] = {9, 9, 9};
    CrossProduct(x, y, 3, z);
    EXPECT_EQ(0.0, z[0]);
    EXPECT_EQ(0.0, z[1]);
    EXPECT_EQ(1.0, z[2]);

    Matrix square(3, 3), wide(3, 4);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) {
            if (c <= 3)
                square[r][c] = 7;
            wide[r][c] = 7;
        }
    eye(square.get(), 3, 3);
    eye(wide.get(), 3, 4);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) {
            if (c <= 3) {
                EXPECT_EQ(r == c ? 1.0 : 0.0, square[r][c]);
            }
            EXPECT_EQ(7.0, wide[r][c]);
        }
}

struct PinvCase {
    const char* name;
    int rows, cols;
    std::vector<double> values;
};

class Dpinv : public ::testing::TestWithParam<PinvCase> {};

// a · a⁺ · a = a and a⁺ · a · a⁺ = a⁺ with every element finite, singular inputs included.
TEST_P(Dpinv, GivesAFinitePenroseInverse)
{
    const PinvCase& c = GetParam();
    Matrix a(c.rows, c.cols), original(c.rows, c.cols), inverse(c.cols, c.rows);
    for (int r = 1; r <= c.rows; ++r)
        for (int col = 1; col <= c.cols; ++col)
            a[r][col] = original[r][col] = c.values[(r - 1) * c.cols + col - 1];
    ASSERT_TRUE(dpinv(a.get(), c.rows, c.cols, inverse.get()));
    for (int r = 1; r <= c.cols; ++r)
        for (int col = 1; col <= c.rows; ++col)
            ASSERT_TRUE(std::isfinite(inverse[r][col]));
    auto product = [](const Matrix& x, const Matrix& y, int n, int k, int m, Matrix& out) {
        for (int r = 1; r <= n; ++r)
            for (int col = 1; col <= m; ++col) {
                out[r][col] = 0;
                for (int j = 1; j <= k; ++j)
                    out[r][col] += x[r][j] * y[j][col];
            }
    };
    Matrix aInv(c.rows, c.rows), aInvA(c.rows, c.cols), invA(c.cols, c.cols),
        invAInv(c.cols, c.rows);
    product(original, inverse, c.rows, c.cols, c.rows, aInv);
    product(aInv, original, c.rows, c.rows, c.cols, aInvA);
    product(inverse, original, c.cols, c.rows, c.cols, invA);
    product(invA, inverse, c.cols, c.cols, c.rows, invAInv);
    for (int r = 1; r <= c.rows; ++r)
        for (int col = 1; col <= c.cols; ++col) {
            EXPECT_NEAR(original[r][col], aInvA[r][col], 1e-9);
            EXPECT_NEAR(inverse[col][r], invAInv[col][r], 1e-9);
        }
}

INSTANTIATE_TEST_SUITE_P(
    MathUtilities, Dpinv,
    ::testing::Values(PinvCase{"invertible", 3, 3, {2, 1, 0, 1, 3, 1, 0, 1, 4}},
                      PinvCase{"rank_one", 3, 3, {1, 2, 3, 2, 4, 6, 3, 6, 9}},
                      PinvCase{"zero", 2, 2, {0, 0, 0, 0}},
                      PinvCase{"tall", 3, 2, {1, 0, 0, 1, 1, 1}},
                      // -JᵀJ of a Jacobian whose last column is zero: an unknown the residuals ignore.
                      PinvCase{"normal_matrix_with_a_free_unknown", 3, 3, {-2, -1, 0, -1, -2, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dpinv, OverwritesTheMatrixWithU)
{
    Matrix a(3, 2), inverse(2, 3);
    const double values[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            a[r][c] = values[r - 1][c - 1];
    ASSERT_TRUE(dpinv(a.get(), 3, 2, inverse.get()));
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
            double s = 0;
            for (int r = 1; r <= 3; ++r)
                s += a[r][i] * a[r][j];
            EXPECT_NEAR(i == j ? 1.0 : 0.0, s, 1e-12);
        }
}

TEST(Dpinv, NonFiniteInputFailsAndLeavesTheOutput)
{
    Matrix a(2, 2), inverse(2, 2);
    a[1][1] = std::nan("");
    inverse[1][1] = 5;
    EXPECT_FALSE(dpinv(a.get(), 2, 2, inverse.get()));
    EXPECT_EQ(5.0, inverse[1][1]);
}

// The board of the four-point fit: 2 units high, left cameras at (0, 0) and (0, 2), right
// cameras at (w, 1 - h) and (w, 1 + h).
struct EdgeCameraBoard {
    const char* name;
    double leftDelta, rightDelta, offset, width;
    double targets[4][2];
};

void Observe(const EdgeCameraBoard& b, Matrix& obs)
{
    for (int i = 1; i <= 4; ++i) {
        const double x = b.targets[i - 1][0], y = b.targets[i - 1][1];
        obs[i][1] = Angle(y / x, b.leftDelta);
        obs[i][2] = Angle((2 - y) / x, b.leftDelta);
        obs[i][3] = Angle((b.width - x) / (y - 1 + b.offset), b.rightDelta);
        obs[i][4] = Angle((b.width - x) / (1 - y + b.offset), b.rightDelta);
    }
}

class FourPointFit : public ::testing::TestWithParam<EdgeCameraBoard> {};

TEST_P(FourPointFit, RecoversTheAnglesAndPositionOfTheRightCameras)
{
    const EdgeCameraBoard& board = GetParam();
    Matrix obs(4, 4);
    Observe(board, obs);
    double leftDelta = 9, rightDelta = 9, aspect = 9, offset = 9, residual = 9;
    ASSERT_TRUE(halcyra_Calibrate(obs.get(), leftDelta, rightDelta, aspect, offset, residual));
    EXPECT_NEAR(board.leftDelta, leftDelta, 1e-6);
    EXPECT_NEAR(board.rightDelta, rightDelta, 1e-6);
    EXPECT_NEAR(board.width, aspect, 1e-6);
    EXPECT_NEAR(board.offset, offset, 1e-6);
    // Taken before the last step, so it reflects that step's size.
    EXPECT_GE(residual, 0.0);
    EXPECT_LT(residual, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    MathUtilities, FourPointFit,
    ::testing::Values(
        EdgeCameraBoard{"ideal", 0, 0, 1.0, 1.2, {{0.1, 0.1}, {0.1, 0.9}, {0.9, 0.1}, {0.9, 0.9}}},
        EdgeCameraBoard{"turned_cameras", 0.02, -0.015, 1.0, 1.2,
                        {{0.15, 0.3}, {0.2, 1.2}, {0.8, 0.4}, {0.95, 1.6}}},
        EdgeCameraBoard{"wide_board", -0.01, 0.03, 0.95, 1.6,
                        {{0.3, 0.4}, {0.25, 1.5}, {1.2, 0.5}, {1.3, 1.4}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The board of the six-point fit: 1 unit high; bottom-left camera at (0, 1), top-left at
// (0, 0), top-right at (w1, h1), bottom-right at (w2, 1 + h2).
struct QuadrangleBoard {
    const char* name;
    double delta[4]; // BL, TL, TR, BR
    double h1, w1, h2, w2;
    double targets[6][2];
};

void Observe(const QuadrangleBoard& b, Matrix& obs)
{
    for (int i = 1; i <= 6; ++i) {
        const double x = b.targets[i - 1][0], y = b.targets[i - 1][1];
        obs[i][1] = Angle(x / (1 - y), b.delta[0]);
        obs[i][2] = Angle(y / x, b.delta[1]);
        obs[i][3] = Angle((b.w1 - x) / (y - b.h1), b.delta[2]);
        obs[i][4] = Angle((1 - y + b.h2) / (b.w2 - x), b.delta[3]);
    }
}

class SixPointFit : public ::testing::TestWithParam<QuadrangleBoard> {};

TEST_P(SixPointFit, RecoversTheCameraAnglesAndPositions)
{
    const QuadrangleBoard& b = GetParam();
    Matrix obs(6, 4);
    Observe(b, obs);
    double d[4] = {9, 9, 9, 9}, aspect = 9, h1 = 9, w1 = 9, h2 = 9, w2 = 9;
    ASSERT_TRUE(pellion_CalibrateQuadrangle(obs.get(), d[0], d[1], d[2], d[3], aspect, h1, w1, h2, w2));
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(b.delta[k], d[k], 1e-6) << "camera " << k;
    EXPECT_NEAR(b.h1, h1, 1e-6);
    EXPECT_NEAR(b.w1, w1, 1e-6);
    EXPECT_NEAR(b.h2, h2, 1e-6);
    EXPECT_NEAR(b.w2, w2, 1e-6);
    EXPECT_NEAR(std::max(b.w1, b.w2), aspect, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    MathUtilities, SixPointFit,
    ::testing::Values(
        QuadrangleBoard{"square_cameras", {0, 0, 0, 0}, 0, 1.0, 0, 1.0,
                        {{0.3, 0.2}, {0.3, 0.8}, {0.6, 0.2}, {0.6, 0.8}, {0.9, 0.2}, {0.9, 0.8}}},
        QuadrangleBoard{"turned_and_moved", {0.01, -0.02, 0.015, -0.005}, -0.02, 1.05, 0.03, 1.02,
                        {{0.25, 0.25}, {0.35, 0.75}, {0.55, 0.3}, {0.65, 0.85}, {0.85, 0.15}, {0.8, 0.7}}},
        QuadrangleBoard{"left_wider", {-0.01, 0.005, 0.02, 0.01}, 0.02, 1.1, -0.01, 1.04,
                        {{0.2, 0.3}, {0.3, 0.7}, {0.5, 0.2}, {0.6, 0.8}, {0.9, 0.3}, {0.85, 0.75}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalibrationFits, UnusableObservationsFailAndLeaveTheOutputs)
{
    Matrix four(4, 4), six(6, 6);
    Observe(EdgeCameraBoard{"", 0, 0, 1.0, 1.2, {{0.1, 0.1}, {0.1, 0.9}, {0.9, 0.1}, {0.9, 0.9}}}, four);
    four[2][3] = std::nan("");
    double out[5] = {7, 7, 7, 7, 7};
    EXPECT_FALSE(halcyra_Calibrate(four.get(), out[0], out[1], out[2], out[3], out[4]));
    for (double v : out)
        EXPECT_EQ(7.0, v);

    double p[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    six[4][1] = HUGE_VAL;
    EXPECT_FALSE(pellion_CalibrateQuadrangle(six.get(), p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]));
    for (double v : p)
        EXPECT_EQ(7.0, v);
}

TEST(CalibrationFits, SolverTakesOnlyFourOrSixTargets)
{
    Matrix obs(6, 4);
    double params[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int targets : {0, 3, 5, 7}) {
        EXPECT_FALSE(PlioCalibrate4Cam(obs.get(), targets, params, 8, PlioEvalFQuadrangle));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(double(i), params[i]);
    }
}

// Eight targets seen from cameras at (0, 0) and (1, 0): corners 0 to 3, then the middles of the
// sides 0-1, 1-2, 2-3, 3-0.
std::vector<tagCBCORRECTINFO> SeenRectangle(double left, double top, double width, double height,
                                            double a, double b)
{
    const double corners[4][2] = {{left, top}, {left + width, top}, {left + width, top + height},
                                  {left, top + height}};
    std::vector<tagCBCORRECTINFO> targets(8, tagCBCORRECTINFO{});
    for (int k = 0; k < 8; ++k) {
        const double* p = corners[k % 4];
        const double* q = corners[(k + 1) % 4];
        const double x = k < 4 ? p[0] : (p[0] + q[0]) / 2;
        const double y = k < 4 ? p[1] : (p[1] + q[1]) / 2;
        targets[k].first[1] = targets[k].second[1] = Angle(y / x, a);
        targets[k].first[2] = targets[k].second[2] = -Angle(y / (1 - x), b);
    }
    return targets;
}

TEST(SumOfSquare, IsZeroForARectangleSeenWithTheRightAngles)
{
    const auto targets = SeenRectangle(0.2, 0.3, 0.5, 0.4, 0.01, -0.02);
    const double right[2] = {0.01, -0.02};
    double sum = -1, x[8], y[8], sides[4];
    SumOfSquare(right, targets.data(), &sum, x, y, sides);
    EXPECT_NEAR(0.0, sum, 1e-20);
    EXPECT_NEAR(0.2, x[0], 1e-12);
    EXPECT_NEAR(0.7, y[2], 1e-12);
    EXPECT_NEAR(0.45, x[4], 1e-12);
    const double expectedSides[4] = {0.5, 0.4, -0.5, 0.4};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(expectedSides[i], sides[i], 1e-12);

    const double wrong[2] = {0.05, -0.02};
    SumOfSquare(wrong, targets.data(), &sum, x, y, sides);
    EXPECT_GT(sum, 1e-8);
}

TEST(Triangulation, ValuesTurnedBackToTheCentreGiveOneEstimate)
{
    tagCBCORRECTINFO target{};
    double corrections[4];
    for (int k = 0; k < 4; ++k) {
        target.first[k] = std::tan(0.1 * (k + 1));
        target.second[k] = std::tan(0.1 * (k + 1));
        corrections[k] = std::tan(-0.1 * (k + 1));
    }
    triangulation(target, corrections, 1.0, 255);
    for (int e = 0; e < 4; ++e) {
        EXPECT_NEAR(0.5, target.x[e], 1e-12);
        EXPECT_NEAR(0.5, target.y[e], 1e-12);
    }
    for (double d : target.differences)
        EXPECT_NEAR(0.0, d, 1e-12);
}

struct ModeCase {
    int mode;
    int writtenDifferences;
};

class TriangulationModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TriangulationModes, WriteTheirDifferencesAndAlwaysTheEstimates)
{
    tagCBCORRECTINFO target;
    double* all = reinterpret_cast<double*>(&target);
    for (int i = 0; i < 28; ++i)
        all[i] = 99;
    for (int k = 0; k < 4; ++k) {
        target.first[k] = 0.1 * k;
        target.second[k] = 0.05 * k + 0.02;
    }
    const double corrections[4] = {0, 0.01, -0.01, 0.02};
    triangulation(target, corrections, 1.3, GetParam().mode);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(i < GetParam().writtenDifferences, target.differences[i] != 99) << "element " << i + 1;
    for (int e = 0; e < 4; ++e) {
        EXPECT_NE(99, target.x[e]);
        EXPECT_NE(99, target.y[e]);
    }
}

INSTANTIATE_TEST_SUITE_P(MathUtilities, TriangulationModes,
                         ::testing::Values(ModeCase{255, 12}, ModeCase{0, 2}, ModeCase{2, 2},
                                           ModeCase{3, 2}, ModeCase{4, 0}, ModeCase{-1, 0}));

TEST(Triangulation, LeavingACameraOutComparesTheTwoPairsWithoutIt)
{
    tagCBCORRECTINFO target{};
    for (int k = 0; k < 4; ++k) {
        target.first[k] = 0.07 * k - 0.1;
        target.second[k] = 0.03 * k;
    }
    const double corrections[4] = {0, 0, 0, 0};
    // Estimates: 0 = (0, 1), 1 = (2, 3), 2 = (0, 3), 3 = (1, 2).
    const int pairs[4][2] = {{1, 3}, {1, 2}, {0, 2}, {0, 3}};
    for (int mode = 0; mode < 4; ++mode) {
        triangulation(target, corrections, 1.1, mode);
        EXPECT_DOUBLE_EQ(target.x[pairs[mode][0]] - target.x[pairs[mode][1]], target.differences[0]);
        EXPECT_DOUBLE_EQ(target.y[pairs[mode][0]] - target.y[pairs[mode][1]], target.differences[1]);
    }
}

} // namespace
