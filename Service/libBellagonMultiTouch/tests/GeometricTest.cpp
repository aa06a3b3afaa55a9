#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "geometric.h"

namespace {

using numerics::MatDoub;
using numerics::VecDoub;

MatDoub Rows(int rows, int cols, std::initializer_list<double> values)
{
    MatDoub m(rows, cols);
    auto it = values.begin();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m[r][c] = *it++;
    return m;
}

VecDoub Values(std::initializer_list<double> values)
{
    return VecDoub(static_cast<int>(values.size()), values.begin());
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kRoot2 = std::sqrt(2.0);

// The two cameras of the worked example, and the front end's default cameras of a camera bar.
const MatDoub kSideCamera = Rows(2, 3, {1, 0, 0, 0, 1, 1});
const MatDoub kTopCamera = Rows(2, 3, {0, 1, 0, 1, 0, 1});
const MatDoub kBarCamera0 = Rows(2, 3, {0.126105, 0.004711, -15.092572, 0.000159, -8.2e-05, 0.393423});
const MatDoub kBarCamera1 = Rows(2, 3, {-0.011718, 0.06673, -263.914882, 0.000148, 8.6e-05, -1.03039});

TEST(Geometric, WorkedExampleSeesAndTriangulatesThePoint)
{
    EXPECT_DOUBLE_EQ(0.5, geometric::triangulate1Dreverse(mt::cartesian(1, 1), kSideCamera));
    EXPECT_DOUBLE_EQ(0.5, geometric::triangulate1Dreverse(mt::cartesian(1, 1), kTopCamera));
    const mt::cartesian p = geometric::triangulate1D(0.5, 0.5, kSideCamera, kTopCamera);
    EXPECT_DOUBLE_EQ(1.0, p.x);
    EXPECT_DOUBLE_EQ(1.0, p.y);
}

class BarTriangulation : public ::testing::TestWithParam<mt::cartesian> {};

TEST_P(BarTriangulation, GivesBackThePointBothDefaultCamerasSee)
{
    const mt::cartesian point = GetParam();
    const double u0 = geometric::triangulate1Dreverse(point, kBarCamera0);
    const double u1 = geometric::triangulate1Dreverse(point, kBarCamera1);
    const mt::cartesian back = geometric::triangulate1D(u0, u1, kBarCamera0, kBarCamera1);
    EXPECT_NEAR(point.x, back.x, 1e-6);
    EXPECT_NEAR(point.y, back.y, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Geometric, BarTriangulation,
                         ::testing::Values(mt::cartesian(128, 160), mt::cartesian(2048, 2048),
                                           mt::cartesian(3968, 3936), mt::cartesian(3968, 160),
                                           mt::cartesian(128, 3936), mt::cartesian(1, 4095)));

// Rows along x only (the second row (0, 0, 1) makes u = P[0]·(x, y, 1)), with nearly parallel
// lines of sight: det = ±5·10⁻⁷.
struct NearSingularCase {
    const char* name;
    double d;
    double expectedX;
};

class NearSingularTriangulation : public ::testing::TestWithParam<NearSingularCase> {};

TEST_P(NearSingularTriangulation, ScalesByAMillionWhateverTheSign)
{
    const MatDoub first = Rows(2, 3, {1, 0, 3, 0, 0, 1});
    const MatDoub second = Rows(2, 3, {0, GetParam().d, 4, 0, 0, 1});
    const mt::cartesian p = geometric::triangulate1D(1, 2, first, second);
    EXPECT_DOUBLE_EQ(GetParam().expectedX, p.x);
    EXPECT_DOUBLE_EQ(-2e6, p.y);
}

INSTANTIATE_TEST_SUITE_P(Geometric, NearSingularTriangulation,
                         ::testing::Values(NearSingularCase{"positive", 5e-7, -1}, NearSingularCase{"negative", -5e-7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Candidates that are not finite, and matrices that are no cameras, are no position.
struct NoPositionCase {
    const char* name;
    double u1;
    double u2;
    MatDoub P1;
};

class TriangulationWithoutPosition : public ::testing::TestWithParam<NoPositionCase> {};

TEST_P(TriangulationWithoutPosition, GivesTheOrigin)
{
    const NoPositionCase& c = GetParam();
    const mt::cartesian p = geometric::triangulate1D(c.u1, c.u2, c.P1, kBarCamera1);
    EXPECT_EQ(0.0, p.x);
    EXPECT_EQ(0.0, p.y);
}

INSTANTIATE_TEST_SUITE_P(
    Geometric, TriangulationWithoutPosition,
    ::testing::Values(NoPositionCase{"nan_edge", kNaN, 300, kBarCamera0},
                      NoPositionCase{"infinite_edge", HUGE_VAL, 300, kBarCamera0},
                      NoPositionCase{"overflowing_edge", 1e308, -1e308, kBarCamera0},
                      NoPositionCase{"nan_matrix", 300, 300, Rows(2, 3, {kNaN, 0, 0, 0, 1, 1})},
                      NoPositionCase{"one_row", 300, 300, Rows(1, 3, {1, 0, 0})},
                      NoPositionCase{"empty_matrix", 300, 300, MatDoub()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Geometric, ReverseOfAPointOnTheCameraLineIsNotFinite)
{
    // The denominator y + 1 is 0 at y = -1.
    EXPECT_TRUE(std::isinf(geometric::triangulate1Dreverse(mt::cartesian(2, -1), kSideCamera)));
    EXPECT_TRUE(std::isnan(geometric::triangulate1Dreverse(mt::cartesian(0, -1), kSideCamera)));
    EXPECT_TRUE(std::isnan(geometric::triangulate1Dreverse(mt::cartesian(0, 0), MatDoub(3, 2, 1.0))));
}

struct LensCase {
    const char* name;
    VecDoub k;
    VecDoub f;
    VecDoub c;
    double u;
    double expected;  // NaN: not a number
};

class LensCorrectionCases : public ::testing::TestWithParam<LensCase> {};

TEST_P(LensCorrectionCases, CorrectsRadiallyAroundThePrincipalPoint)
{
    const LensCase& c = GetParam();
    const VecDoub out = geometric::LensCorrection(Values({c.u, c.u}), c.k, c.f, c.c);
    ASSERT_EQ(2, out.size());
    for (int i = 0; i < 2; ++i) {
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(out[i])) << out[i];
        else
            EXPECT_DOUBLE_EQ(c.expected, out[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Geometric, LensCorrectionCases,
    ::testing::Values(LensCase{"no_distortion", Values({0, 0, 0}), Values({432.844}), Values({397.02}), 123.4, 123.4},
                      LensCase{"first_coefficient", Values({1, 0, 0}), Values({10}), Values({0}), 10, 20},
                      LensCase{"second_coefficient", Values({0, 1, 0}), Values({10}), Values({0}), 20, 340},
                      LensCase{"third_coefficient", Values({0, 0, 0.5}), Values({10}), Values({0}), 20, 660},
                      LensCase{"about_the_principal_point", Values({1, 0, 0}), Values({10}), Values({100}), 90, 80},
                      LensCase{"only_element_zero_counts", Values({1, 0, 0, 9}), Values({10, 99}), Values({0, 99}), 10,
                               20},
                      LensCase{"missing_coefficients_are_zero", Values({1}), Values({10}), Values({0}), 10, 20},
                      LensCase{"zero_focal_length", Values({0, 0, 0}), Values({0}), Values({0}), 10, kNaN},
                      LensCase{"no_focal_length", Values({0, 0, 0}), VecDoub(), Values({0}), 10, kNaN},
                      LensCase{"no_principal_point", Values({0, 0, 0}), Values({10}), VecDoub(), 10, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Geometric, CameraPositionIsWhereTheCameraSeesNothing)
{
    const mt::cartesian side = geometric::CameraPosition(kSideCamera);
    EXPECT_NEAR(0.0, side.x, 1e-12);
    EXPECT_NEAR(-1.0, side.y, 1e-12);
    // Both rows of the camera vanish at its centre.
    for (const MatDoub* camera : {&kBarCamera0, &kBarCamera1}) {
        const mt::cartesian centre = geometric::CameraPosition(*camera);
        for (int r = 0; r < 2; ++r) {
            const double* row = (*camera)[r];
            const double scale = std::fabs(row[0] * 2048) + std::fabs(row[1] * 2048) + std::fabs(row[2]);
            EXPECT_NEAR(0.0, (row[0] * centre.x + row[1] * centre.y + row[2]) / scale, 1e-9)
                << centre.x << "," << centre.y;
        }
    }
    const mt::cartesian bad = geometric::CameraPosition(Rows(2, 3, {kNaN, 0, 0, 0, 1, 1}));
    EXPECT_TRUE(std::isnan(bad.x));
    EXPECT_TRUE(std::isnan(bad.y));
}

struct ThetaCase {
    double p10;
    double p11;
    double expected;  // NaN: not a number
};

class CameraThetaCases : public ::testing::TestWithParam<ThetaCase> {};

TEST_P(CameraThetaCases, IsTheAngleOfTheDenominatorRow)
{
    const double theta = geometric::CameraTheta(Rows(2, 3, {1, 2, 3, GetParam().p10, GetParam().p11, 7}));
    if (std::isnan(GetParam().expected))
        EXPECT_TRUE(std::isnan(theta));
    else
        EXPECT_NEAR(GetParam().expected, theta, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Geometric, CameraThetaCases,
                         ::testing::Values(ThetaCase{0, 1, 0}, ThetaCase{1, 0, -M_PI / 2}, ThetaCase{0, 5, 0},
                                           ThetaCase{-3, -4, std::atan2(0.6, -0.8)}, ThetaCase{0, 0, kNaN}));

TEST(Geometric, NormalizePoints1DCentresAndScalesTheDeviation)
{
    const auto normalised = geometric::NormalizePoints1D(Values({1, 3}));
    EXPECT_DOUBLE_EQ(-kRoot2, normalised.first[0]);
    EXPECT_DOUBLE_EQ(kRoot2, normalised.first[1]);
    EXPECT_DOUBLE_EQ(kRoot2, normalised.second[0][0]);
    EXPECT_DOUBLE_EQ(-2 * kRoot2, normalised.second[0][1]);
    EXPECT_EQ(0.0, normalised.second[1][0]);
    EXPECT_EQ(1.0, normalised.second[1][1]);

    const auto same = geometric::NormalizePoints1D(Values({2, 2}));
    EXPECT_FALSE(std::isfinite(same.first[0]));
    EXPECT_FALSE(std::isfinite(same.first[1]));
}

TEST(Geometric, NormalizePointsCentresAndScalesTheMeanDistance)
{
    const auto normalised = geometric::NormalizePoints(Rows(4, 2, {0, 0, 4, 0, 4, 4, 0, 4}));
    // Mean (2, 2), mean distance 2√2: g = 0.5.
    const MatDoub expected = Rows(4, 2, {-1, -1, 1, -1, 1, 1, -1, 1});
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_DOUBLE_EQ(expected[i][j], normalised.first[i][j]) << i << "," << j;
    EXPECT_TRUE(normalised.second == Rows(3, 3, {0.5, 0, -1, 0, 0.5, -1, 0, 0, 1}));

    const auto wide = geometric::NormalizePoints(Rows(2, 3, {0, 0, 9, 2, 0, 9}));
    EXPECT_EQ(3, wide.first.ncols());
    EXPECT_EQ(0.0, wide.first[0][2]);
    EXPECT_TRUE(std::isnan(geometric::NormalizePoints(Rows(2, 1, {1, 2})).first[0][0]));
}

// A camera fitted to the board points and the coordinates the camera sees there (no lens
// distortion) sees every other board point where the camera does.
TEST(Geometric, ProjectionMatrixRecoversTheCameraFromItsRegistration)
{
    const double xs[] = {128, 1088, 2048, 3008, 3968};
    const double ys[] = {160, 2048, 3936};
    for (const MatDoub* camera : {&kBarCamera0, &kBarCamera1}) {
        MatDoub board(15, 2);
        VecDoub seen(15);
        for (int i = 0; i < 15; ++i) {
            board[i][0] = xs[i % 5];
            board[i][1] = ys[i / 5];
            seen[i] = geometric::triangulate1Dreverse(mt::cartesian(board[i][0], board[i][1]), *camera);
        }
        const MatDoub fitted =
            geometric::ProjectionMatrix(board, seen, Values({0, 0, 0}), Values({1}), Values({0}), 0.0);
        ASSERT_EQ(2, fitted.nrows());
        ASSERT_EQ(3, fitted.ncols());
        for (const mt::cartesian& point : {mt::cartesian(500, 700), mt::cartesian(3500, 3000), mt::cartesian(2000, 100)})
            EXPECT_NEAR(geometric::triangulate1Dreverse(point, *camera), geometric::triangulate1Dreverse(point, fitted),
                        1e-6);
    }
    const MatDoub mismatched =
        geometric::ProjectionMatrix(Rows(2, 2, {0, 0, 1, 1}), Values({1}), Values({0, 0, 0}), Values({1}), Values({0}), 0);
    EXPECT_TRUE(std::isnan(mismatched[0][0]));
}

// Data with M = diag(6, 5, 4, 3, 2, 1) and N = diag(0, 0, 0, 0.12, 0.1, 0.01): the first
// iteration takes e5 (eigenvalue 1) and sets c = 100, so that M − c·N has the eigenvalues
// 6, 5, 4, 0, −8, −9 (e5, e4, e3 for the last three). The second takes the smaller in magnitude of
// the last two, −8 (e4), not the smallest in magnitude, 0 (e5).
TEST(Geometric, RenormTakesTheSmallerOfTheLastTwoEigenvalues)
{
    const double m[6] = {6, 5, 4, 3, 2, 1};
    const double n[6] = {0, 0, 0, 0.12, 0.1, 0.01};
    MatDoub Z(6, 6, 0.0);
    numerics::Mat3DDoub V0(6, 6, 6, 0.0);
    for (int a = 0; a < 6; ++a) {
        Z[a][a] = std::sqrt(6 * m[a]);
        for (int i = 0; i < 6; ++i)
            V0[i][i][a] = n[i];
    }
    const MatDoub W(6, 1, 1.0);
    const MatDoub first = geometric::Renorm(Z, V0, W, 1e-8, 1);
    EXPECT_NEAR(1.0, std::fabs(first[5][0]), 1e-12);
    const MatDoub second = geometric::Renorm(Z, V0, W, 1e-8, 2);
    EXPECT_NEAR(1.0, std::fabs(second[4][0]), 1e-12);
    // An eigenvalue at or below eps ends the iterations.
    const MatDoub stopped = geometric::Renorm(Z, V0, W, 1.5, 2);
    EXPECT_NEAR(1.0, std::fabs(stopped[5][0]), 1e-12);
}

TEST(Geometric, RenormWithoutIterationsOrWithMismatchedWeightsGivesZeros)
{
    const MatDoub Z(6, 3, 1.0);
    const numerics::Mat3DDoub V0(6, 6, 3, 1.0);
    for (const MatDoub& p : {geometric::Renorm(Z, V0, MatDoub(3, 1, 1.0), 1e-8, 0),
                             geometric::Renorm(Z, numerics::Mat3DDoub(6, 6, 2, 1.0), MatDoub(3, 1, 1.0), 1e-8, 3),
                             geometric::Renorm(Z, V0, MatDoub(2, 1, 1.0), 1e-8, 3)}) {
        ASSERT_EQ(6, p.nrows());
        ASSERT_EQ(1, p.ncols());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(0.0, p[i][0]);
    }
}

TEST(Geometric, MaximaTakeTheFirstOfEqualValues)
{
    std::vector<double> maxima;
    std::vector<int> indices;
    maxc(maxima, indices, Rows(3, 2, {3, 9, 5, 1, 5, 9}));
    EXPECT_EQ((std::vector<double>{5, 9}), maxima);
    EXPECT_EQ((std::vector<int>{1, 0}), indices);
    maxr(maxima, indices, Rows(2, 3, {3, 5, 5, -1, -2, -0.5}));
    EXPECT_EQ((std::vector<double>{5, -0.5}), maxima);
    EXPECT_EQ((std::vector<int>{1, 2}), indices);
    maxc(maxima, indices, MatDoub(0, 2));
    EXPECT_EQ(2u, maxima.size());
}

struct ProximityCase {
    const char* name;
    std::vector<std::complex<double>> a;
    std::vector<std::complex<double>> b;
    double threshold;
    std::vector<std::complex<double>> pairedA;
    std::vector<std::complex<double>> pairedB;
};

class MutualProximity : public ::testing::TestWithParam<ProximityCase> {};

TEST_P(MutualProximity, KeepsThePairsThatChooseEachOther)
{
    std::vector<std::complex<double>> a = GetParam().a;
    std::vector<std::complex<double>> b = GetParam().b;
    geometric::exclprox(a, b, 1.0, GetParam().threshold);
    EXPECT_EQ(GetParam().pairedA, a);
    EXPECT_EQ(GetParam().pairedB, b);
}

INSTANTIATE_TEST_SUITE_P(
    Geometric, MutualProximity,
    ::testing::Values(ProximityCase{"both_pairs_reordered", {0, 10}, {10.2, 0.1}, 0.5, {0, 10}, {0.1, 10.2}},
                      ProximityCase{"threshold_above_every_pair", {0, 10}, {10.2, 0.1}, 1.5, {}, {}},
                      ProximityCase{"point_without_partner", {0, 10}, {{0.1, 0.2}}, 0.5, {0}, {{0.1, 0.2}}},
                      ProximityCase{"empty_side", {0, 10}, {}, 0.5, {}, {}},
                      ProximityCase{"not_finite", {kNaN}, {0}, 0.5, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
