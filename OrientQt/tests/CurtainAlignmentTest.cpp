#include "MathTrace.h"
#include "TessalyAlignmentUtilities.h"

#include "TestSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace nr_c304namespace;

constexpr double kRollPitch = 1.75;
constexpr double kTiltPitch = 0.8;
constexpr double kRollLever = 145.0;
constexpr double kTiltLever = 28.963;

VecDoub values(std::initializer_list<double> list)
{
    return VecDoub(static_cast<int>(list.size()), list.begin());
}

std::set<std::string> entries(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        closedir(dir);
    }
    return names;
}

// Depth points of the plane Z = αX + βY + γ over a 10 x 8 grid of the transformed coordinates,
// one point in eight raised far above it (with a third raised, the threshold of twice the
// smallest trial deviation is 0.94 of the offset, and a plane between the two levels holds
// every point); given back in the raw form that the calculation
// transforms with X = s - r x, Y = r y + oy.
struct TiltedCurtain {
    static constexpr double alpha = 0.01;
    static constexpr double beta = -0.015;
    static constexpr double gamma = 20.0;
    static constexpr double r = 2.0;
    static constexpr double s = 500.0;
    static constexpr double oy = 30.0;
    static constexpr double raised = 60.0;

    VecDoub x, y, z;       // raw
    VecDoub X, Y, Z;       // transformed
    std::set<int> thrown;  // indices of the raised points

    TiltedCurtain()
    {
        const int n = 80;
        x.resize(n), y.resize(n), z.resize(n), X.resize(n), Y.resize(n), Z.resize(n);
        for (int k = 0; k < n; ++k) {
            X[k] = 40.0 * (k % 10) + 10.0;
            Y[k] = 40.0 * (k / 10) + 5.0;
            Z[k] = alpha * X[k] + beta * Y[k] + gamma;
            if (k % 8 == 3) {
                Z[k] += raised;
                thrown.insert(k);
            }
            x[k] = (s - X[k]) / r;
            y[k] = (Y[k] - oy) / r;
            z[k] = Z[k];
        }
    }
};

// One ransac_fit_plane2 call with its outputs and trace.
struct RansacRun {
    VecDoub w = VecDoub(4), A = VecDoub(3);
    MatDoub M = MatDoub(3, 3);
    VecInt inliers, outliers;
    int nIn = 0, nOut = 0;
    std::string text;
    bool ok = false;

    RansacRun(const VecDoub& x, const VecDoub& y, const VecDoub& z, double t, RandomSource& random)
    {
        setTraceSink([this](const std::string& chunk) { text += chunk; });
        ok = ransac_fit_plane2(x, y, z, t, w, M, A, inliers, outliers, nIn, nOut, random);
        setTraceSink(TraceSink());
    }
};

TEST(RansacFitPlane, FindsThePlaneAndNamesThePointsThrownOffItAsOutliers)
{
    const TiltedCurtain curtain;
    RandomSource random(20261228);
    const double t = 2.0 * automatic_threshold_selection(curtain.X, curtain.Y, curtain.Z, random);
    const RansacRun run(curtain.X, curtain.Y, curtain.Z, t, random);
    const VecDoub& w = run.w;
    const VecDoub& A = run.A;
    const VecInt& outliers = run.outliers;
    const int nIn = run.nIn, nOut = run.nOut;
    const std::string& text = run.text;
    ASSERT_TRUE(run.ok);
    // Trials for a 0.99 chance of one clean sample at 70 inliers in 80: log 0.01 / log(1 - f³)
    // = 4.15, so 4, and at least that many were run.
    const auto last = text.rfind(" Trial ");
    ASSERT_NE(std::string::npos, last);
    int trials = 0, needed = 0;
    ASSERT_EQ(2, std::sscanf(text.c_str() + last, " Trial %d out of %d", &trials, &needed));
    EXPECT_EQ(4, needed);
    EXPECT_GE(trials, 4);
    EXPECT_EQ(10, nOut);
    EXPECT_EQ(70, nIn);
    ASSERT_EQ(nOut, outliers.size());
    for (int j = 0; j < outliers.size(); ++j)
        EXPECT_EQ(1u, curtain.thrown.count(outliers[j])) << outliers[j];
    // The three-point plane is the true one, and the fit lies on it: w ∝ (α, β, -1, γ).
    EXPECT_NEAR(TiltedCurtain::alpha, A[0], 1e-9);
    EXPECT_NEAR(TiltedCurtain::beta, A[1], 1e-9);
    EXPECT_NEAR(TiltedCurtain::gamma, A[2], 1e-7);
    EXPECT_NEAR(-TiltedCurtain::alpha, w[0] / w[2], 1e-9);
    EXPECT_NEAR(-TiltedCurtain::beta, w[1] / w[2], 1e-9);
    EXPECT_NEAR(-TiltedCurtain::gamma, w[3] / w[2], 1e-7);
}

// A thousand points on the floor z = 0, all but one on the x axis: a triple spans a plane only
// when it holds that one point and two others. The generator is searched for a seed whose
// first hundred triples (three draws modulo n each) miss some index that the 101st holds with
// two distinct others; that index or the first one drawn is made the point off the axis.
struct LoneSpanningPoint {
    static constexpr int n = 1000;
    unsigned seed = 0;
    int last = -1;   // in the 101st triple only
    int first = -1;  // in the first triple
    VecDoub x = VecDoub(n), y = VecDoub(n, 0.0), z = VecDoub(n, 0.0);

    LoneSpanningPoint()
    {
        for (unsigned candidate = 1; last < 0; ++candidate) {
            RandomSource random(candidate);
            int draws[303];
            for (int& d : draws)
                d = static_cast<int>(random() % n);
            const int q = draws[300];
            const bool unseen = std::find(draws, draws + 300, q) == draws + 300;
            const bool spans = draws[301] != draws[302] && draws[301] != q && draws[302] != q;
            const bool firstSpans = draws[0] != draws[1] && draws[0] != draws[2] && draws[1] != draws[2];
            if (unseen && spans && firstSpans) {
                seed = candidate;
                last = q;
                first = draws[0];
            }
        }
        for (int k = 0; k < n; ++k)
            x[k] = k;
    }
    void liftOffTheAxis(int k) { y[k] = 50.0; }
};

TEST(RansacFitPlane, TheHundredAndFirstDrawIsUsedButMarksTheFitAsFailed)
{
    for (bool lastDraw : {true, false}) {
        SCOPED_TRACE(lastDraw ? "usable at the 101st draw" : "usable at the first draw");
        LoneSpanningPoint points;
        points.liftOffTheAxis(lastDraw ? points.last : points.first);
        RandomSource random(points.seed);
        const RansacRun run(points.x, points.y, points.z, 1.0, random);
        const VecDoub& w = run.w;
        EXPECT_EQ(!lastDraw, run.ok);
        const bool limitTraced = run.text.find(" Cannot select a non-degenerate data set!") != std::string::npos;
        EXPECT_EQ(lastDraw, limitTraced);
        // Either way the triple was used: every point lies on its plane, and the fit is z = 0.
        EXPECT_EQ(LoneSpanningPoint::n, run.nIn);
        EXPECT_EQ(0, run.nOut);
        EXPECT_NEAR(0.0, w[0] / w[2], 1e-12);
        EXPECT_NEAR(0.0, w[1] / w[2], 1e-12);
        EXPECT_NEAR(0.0, w[3] / w[2], 1e-9);
    }
}

// Traced boxes lie along lines of the board: three points of one line, their depths rounded to
// the tool's 1/256 mm, span a plane in space but give no three-point plane z = A0 x + A1 y + A2.
// Such a triple is drawn again, so no trial ends the fit without a consensus, whatever the
// generator gives.
TEST(RansacFitPlane, TriplesOnOneLineOfTheBoardAreDrawnAgain)
{
    // Ten points along the top edge and ten down the left one, on a tilted curtain.
    const int n = 20;
    VecDoub x(n), y(n), z(n);
    for (int k = 0; k < n; ++k) {
        const bool top = k < 10;
        x[k] = top ? 100.0 + 150.0 * k : 100.0;
        y[k] = top ? 100.0 : 250.0 + 150.0 * (k - 10);
        z[k] = std::round((0.002 * x[k] - 0.001 * y[k] + 6.0) * 256) / 256;
    }
    int failed = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        RandomSource random(seed);
        const RansacRun run(x, y, z, 0.5, random);
        if (!run.ok || run.nIn != n) {
            ++failed;
            ADD_FAILURE() << "seed " << seed << ": " << run.nIn << " inliers";
            continue;
        }
        EXPECT_NEAR(-0.002, run.w[0] / run.w[2], 1e-5) << seed;
        EXPECT_NEAR(0.001, run.w[1] / run.w[2], 1e-5) << seed;
        EXPECT_NEAR(-6.0, run.w[3] / run.w[2], 1e-2) << seed;
    }
    EXPECT_EQ(0, failed);
}

TEST(LCalignCalc6, TurnsOfAKnownTiltAndRollMatchTheHandComputation)
{
    const TiltedCurtain c;
    const double e = 5.0;
    // Unit normal (-α, -β, 1) / m; the plane distance is that of the unit vector of the fit in
    // inches: γ / √(α² + β² + 1 + (γ / 25.4)²).
    const double a = TiltedCurtain::alpha, b = TiltedCurtain::beta, g = TiltedCurtain::gamma;
    const double D = g / std::sqrt(a * a + b * b + 1 + (g / 25.4) * (g / 25.4));
    const double thetaX = std::atan2(-b, 1.0);
    const double thetaY = std::atan2(a, std::sqrt(b * b + 1.0));
    const double tilt = kTiltLever * std::sin(thetaX) / kTiltPitch;
    const double roll = kRollLever * std::sin(thetaY) / kRollPitch;
    const double left = -roll / 2 - (D - e) / kRollPitch;
    const double right = roll / 2 - (D - e) / kRollPitch;

    for (unsigned seed : {1u, 7u, 20261228u}) {
        SCOPED_TRACE(seed);
        RandomSource random(seed);
        bool solution = false;
        VecDoub w(4, 0.0);
        double T = 0, L = 0, R = 0;
        int rule = -9;
        ASSERT_TRUE(LCalign_calc6(c.x, c.y, c.z, c.r, c.s, c.oy, kRollPitch, kTiltPitch, kRollLever,
                                  kTiltLever, e, solution, w, T, L, R, rule, random));
        EXPECT_TRUE(solution);
        EXPECT_EQ(0, rule);  // no point below the plane: nothing unfolded, no rule ran
        EXPECT_NEAR(tilt, T, 1e-7);
        EXPECT_NEAR(left, L, 1e-7);
        EXPECT_NEAR(right, R, 1e-7);
        EXPECT_NEAR(-g, w[3] / w[2], 1e-7);
    }
}

// A curtain crossing the board: where the plane lies below zero the projector reports the mirror
// image |Z|. The calculation unfolds those points, the reflection rules give code 2 and reverse
// the plane distance; below the origin (γ < 0) they also reverse the normal's x and y.
TEST(LCalignCalc6, AReflectedPartOfTheCurtainIsUnfoldedAndTheRulesReverseTheDistance)
{
    const double a = 0.05, b = 0.02, e = 1.0;
    for (double g : {-6.0, 6.0}) {
        SCOPED_TRACE(g);
        const int n = 80;
        VecDoub x(n), y(n), z(n);
        int below = 0;
        for (int k = 0; k < n; ++k) {
            const double X = 40.0 * (k % 10) + 10.0 - (g > 0 ? 200.0 : 0.0);
            const double Y = 40.0 * (k / 10) + 5.0;
            const double Z = a * X + b * Y + g;
            below += Z < 0 ? 1 : 0;
            x[k] = -X;  // r = 1, s = 0, oy = 0: X = -x
            y[k] = Y;
            z[k] = std::fabs(Z);
        }
        ASSERT_GT(below, 5);
        ASSERT_LT(below, n - 5);
        const double D = -g / std::sqrt(a * a + b * b + 1 + (g / 25.4) * (g / 25.4));
        const double sx = g < 0 ? -1.0 : 1.0;  // reversed x and y of the normal
        const double thetaX = std::atan2(-b * sx, 1.0);
        const double thetaY = std::atan2(a * sx, std::sqrt(b * b + 1.0));
        const double roll = kRollLever * std::sin(thetaY) / kRollPitch;
        for (unsigned seed : {11u, 12u, 13u}) {
            SCOPED_TRACE(seed);
            RandomSource random(seed);
            bool solution = false;
            VecDoub w(4);
            double T = 0, L = 0, R = 0;
            int rule = 0;
            ASSERT_TRUE(LCalign_calc6(x, y, z, 1.0, 0.0, 0.0, kRollPitch, kTiltPitch, kRollLever,
                                      kTiltLever, e, solution, w, T, L, R, rule, random));
            EXPECT_EQ(2, rule);
            EXPECT_NEAR(-a, w[0] / w[2], 1e-9);
            EXPECT_NEAR(kTiltLever * std::sin(thetaX) / kTiltPitch, T, 1e-7);
            EXPECT_NEAR(-roll / 2 - (D - e) / kRollPitch, L, 1e-7);
            EXPECT_NEAR(roll / 2 - (D - e) / kRollPitch, R, 1e-7);
        }
    }
}

TEST(LCalignCalc6, DegenerateOrNonFiniteDepthPointsEndFalseWithoutAFit)
{
    struct Case {
        const char* name;
        VecDoub x, y, z;
    };
    VecDoub gx, gy, flat;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) {
            const int k = gx.size();
            gx.resize(k + 1), gy.resize(k + 1), flat.resize(k + 1);
            gx[k] = 10 * i;
            gy[k] = 10 * j;
            flat[k] = 12;
        }
    VecDoub nanZ = flat;
    nanZ[3] = std::nan("");
    VecDoub infX = gx;
    infX[5] = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"no points", VecDoub(), VecDoub(), VecDoub()},
        {"two points", values({1, 2}), values({1, 5}), values({3, 4})},
        {"collinear", values({0, 1, 2, 3, 4, 5}), values({0, 2, 4, 6, 8, 10}),
         values({1, 4, 7, 10, 13, 16})},
        {"repeated point", VecDoub(7, 3.0), VecDoub(7, 4.0), VecDoub(7, 5.0)},
        {"exactly flat: threshold 0, no consensus", gx, gy, flat},
        {"not a number", gx, gy, nanZ},
        {"infinite", infX, gy, flat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RandomSource random(3);
        bool solution = false;
        VecDoub w(4, 99.0);
        double T = 1, L = 1, R = 1;
        int rule = 7;
        EXPECT_FALSE(LCalign_calc6(c.x, c.y, c.z, 1.0, 0.0, 0.0, kRollPitch, kTiltPitch, kRollLever,
                                   kTiltLever, 0.0, solution, w, T, L, R, rule, random));
        EXPECT_EQ(VecDoub(4, 99.0), w);
        EXPECT_EQ(0.0, T);
        EXPECT_EQ(0.0, L);
        EXPECT_EQ(0.0, R);
        EXPECT_EQ(0, rule);
    }
}

TEST(TurnsTicks, SplitsWholeTurnsTowardZeroAndSixteenths)
{
    struct Case {
        double x;
        int turns;
        double ticks;
    };
    const Case cases[] = {
        {2.5, 2, 8.0},     {-1.25, -1, -4.0}, {0.0625, 0, 1.0}, {-0.9, 0, -14.4},
        {3.0, 3, 0.0},     {0.0, 0, 0.0},     {-12.0, -12, 0.0}, {std::nan(""), 0, 0.0},
        {1e300, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        int turns = 99;
        double ticks = 99;
        turns_ticks(c.x, turns, ticks);
        EXPECT_EQ(c.turns, turns);
        EXPECT_NEAR(c.ticks, ticks, 1e-12);
    }
}

TEST(KnobAngles, OnlyAnglesAboveTwoAreReducedByPi)
{
    EXPECT_DOUBLE_EQ(2.5 - M_PI, reduce_knob_angle(2.5));
    EXPECT_DOUBLE_EQ(M_PI - M_PI, reduce_knob_angle(M_PI));
    EXPECT_EQ(2.0, reduce_knob_angle(2.0));
    EXPECT_EQ(1.0, reduce_knob_angle(1.0));
    EXPECT_EQ(-2.5, reduce_knob_angle(-2.5));
}

TEST(RotationToZ, CarriesATiltedNormalOntoZAndANormalAlongZGivesTheIdentity)
{
    MatDoub R(3, 3), RT(3, 3);
    ASSERT_TRUE(rotation_to_z(values({0, 0, 1}), R));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(i == j ? 1.0 : 0.0, R[i][j]);

    const double m = std::sqrt(0.04 + 0.09 + 1.0);
    const VecDoub n = values({0.2 / m, -0.3 / m, 1.0 / m});
    ASSERT_TRUE(rotation_to_z(n, R));
    transpose(R, RT);
    VecDoub aligned(3);
    for (int i = 0; i < 3; ++i)
        aligned[i] = RT[i][0] * n[0] + RT[i][1] * n[1] + RT[i][2] * n[2];
    EXPECT_NEAR(0.0, aligned[0], 1e-15);
    EXPECT_NEAR(0.0, aligned[1], 1e-15);
    EXPECT_NEAR(1.0, aligned[2], 1e-15);
    EXPECT_NEAR(1.0, determinant(R), 1e-12);
}

TEST(RotationToZ, ANonOrthogonalRotationFailsTheDeterminantCheckButStillGivesTurns)
{
    MatDoub R(3, 3);
    // |n| > 1 along z: cos 1.2 leaves the matrix stretched, det 1.44.
    EXPECT_FALSE(rotation_to_z(values({0.1, 0.0, 1.2}), R));
    EXPECT_NEAR(1.44, determinant(R), 1e-12);

    // The turns of a failed check are those of the same rotation passing it.
    const double m = std::sqrt(0.04 + 0.09 + 1.0);
    ASSERT_TRUE(rotation_to_z(values({0.2 / m, -0.3 / m, 1.0 / m}), R));
    const KnobGeometry knobs{kRollPitch, kTiltPitch, kRollLever, kTiltLever};
    double T = 0, L = 0, Rt = 0;
    EXPECT_FALSE(knob_turns(R, 12.0, 5.0, knobs, true, false, T, L, Rt));
    const double tilt = kTiltLever * std::sin(std::atan2(-0.3, 1.0)) / kTiltPitch;
    const double roll = kRollLever * std::sin(std::atan2(-0.2, std::sqrt(1.09))) / kRollPitch;
    EXPECT_NEAR(tilt, T, 1e-12);
    EXPECT_NEAR(-roll / 2 - 7.0 / kRollPitch, L, 1e-12);
    EXPECT_NEAR(roll / 2 - 7.0 / kRollPitch, Rt, 1e-12);
    double T2 = 0, L2 = 0, R2 = 0;
    EXPECT_TRUE(knob_turns(R, 12.0, 5.0, knobs, true, true, T2, L2, R2));
    EXPECT_FALSE(knob_turns(R, 12.0, 5.0, knobs, false, true, T2, L2, R2));
    EXPECT_EQ(T, T2);
}

TEST(ReflectionRules, CountSidesOfTheTraceLineAndReverseTheNormalOnlyForANegativeHeight)
{
    // Trace line x = 10 (w0 = 1, w3 = -10); the module at the origin.
    const VecDoub x = values({5, 15, 0, -5, 0}), y = values({0, 0, 5, 0, 0}), z(5, 1.0);
    const VecInt all(5, (const int[]){0, 1, 2, 3, 4});
    int same = 0, opposite = 0;
    reflection_line(x, y, z, all, values({1, 0, 1, -10}), same, opposite);
    EXPECT_EQ(4, same);
    EXPECT_EQ(1, opposite);

    struct Case {
        const char* name;
        VecDoub w;
        VecDoub normal;
        int k;
        int code;
        VecDoub after;
    };
    const Case cases[] = {
        {"height -w3/w2 not negative", values({1, 0, 1, -10}), values({0.6, 0.0, 0.8}), 1, 2,
         values({0.6, 0.0, 0.8})},
        {"ny > 0 is overruled", values({1, 0, 1, 0}), values({0.0, 0.6, 0.8}), 3, 2,
         values({0.0, 0.6, 0.8})},
        {"negative height with unfolded points", values({1, 0, 1, 10}), values({0.6, -0.0, 0.8}), 2,
         2, values({-0.6, 0.0, 0.8})},
        {"negative height without unfolded points", values({1, 0, 1, 10}), values({0.6, 0.0, 0.8}),
         0, -2, values({0.6, 0.0, 0.8})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VecDoub n = c.normal;
        EXPECT_EQ(c.code, apply_rules(x, y, z, 0.0, all, c.w, n, c.k));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.after[i], n[i]);
    }
}

TEST(ReflectionRules, ThirdRuleLinesCountBothWedges)
{
    // m = x - 10, u = x - 10 y with w = (1, 0, *, -10) and r = 1. N1: m < 0 <= u (the first,
    // the fifth on u = 0, the sixth); N2: u < 0 <= m (the third, the seventh on m = 0).
    const VecDoub x = values({5, 15, 15, 5, 0, 4, 10}), y = values({0, 1, 2, 1, 0, 0, 2});
    const VecDoub z(7, 0.0);
    const VecInt all(7, (const int[]){0, 1, 2, 3, 4, 5, 6});
    int N1 = 0, N2 = 0;
    rule3_lines(x, y, z, all, values({1, 0, 1, -10}), 1.0, N1, N2);
    EXPECT_EQ(3, N1);
    EXPECT_EQ(2, N2);
}

TEST(PlaneHelpers, ThreePointPlaneDistancesAndDegeneracy)
{
    const VecDoub x = values({0, 10, 0, 5, 20}), y = values({0, 0, 10, 5, 40});
    const VecDoub z = values({1, 2, 3, 10, 41});  // z = 0.1x + 0.2y + 1 for the first three
    const VecInt first(3, (const int[]){0, 1, 2});
    VecDoub A(3);
    ASSERT_TRUE(plane_3pt(x, y, z, first, A));
    EXPECT_NEAR(0.1, A[0], 1e-12);
    EXPECT_NEAR(0.2, A[1], 1e-12);
    EXPECT_NEAR(1.0, A[2], 1e-12);
    MatDoub M(3, 3);
    define_plane(x, y, z, first, M);
    VecDoub d(5), n(3);
    plane_point_dist(x, y, z, M, d, n);
    const double m = std::sqrt(0.01 + 0.04 + 1.0);
    EXPECT_NEAR(1.0, std::fabs(n[2]) * m, 1e-12);
    // Point 3 lies 10 - 2.5 = 7.5 above the plane, on the normal's side when n points up.
    EXPECT_NEAR(7.5 / m, d[3] * (n[2] > 0 ? 1 : -1), 1e-12);
    EXPECT_NEAR(0.0, d[0], 1e-12);

    EXPECT_FALSE(is_degenerate(x, y, z, first));
    // (0,0,1), (20,40,41) and twice the first: a repeated index and a line.
    EXPECT_TRUE(is_degenerate(x, y, z, VecInt(3, (const int[]){0, 0, 4})));
    const VecDoub lx = values({0, 1, 2}), ly = values({0, 1, 2}), lz = values({0, 1, 2 + 1e-10});
    EXPECT_TRUE(is_degenerate(lx, ly, lz, VecInt(3, (const int[]){0, 1, 2})));
    // Vertical triple: the z = f(x, y) plane has no solution.
    EXPECT_FALSE(plane_3pt(values({0, 0, 1}), values({0, 0, 1}), values({0, 1, 0}),
                           VecInt(3, (const int[]){0, 1, 2}), A));
}

TEST(AutomaticThreshold, NoPointsGiveZero)
{
    RandomSource random(1);
    EXPECT_EQ(0.0, automatic_threshold_selection(VecDoub(), VecDoub(), VecDoub(), random));
}

// The calculation runs in a folder of its own; the trace is captured when switched on.
class CurtainFiles : public testing::Test {
protected:
    void SetUp() override
    {
        m_work = zbtest::SandboxPath("work-" + std::to_string(++s_runs));
        ASSERT_EQ(0, mkdir(m_work.c_str(), 0700));
        char* previous = getcwd(nullptr, 0);
        m_previous = previous;
        free(previous);
        ASSERT_EQ(0, chdir(m_work.c_str()));
        const char* runtime = getenv("XDG_RUNTIME_DIR");
        ASSERT_NE(nullptr, runtime);
        m_temp = runtime;
    }
    void TearDown() override
    {
        setTraceSink(TraceSink());
        EXPECT_EQ(0, chdir(m_previous.c_str()));
    }
    bool run()
    {
        const TiltedCurtain c;
        RandomSource random(5);
        bool solution = false;
        VecDoub w(4);
        double T, L, R;
        int rule;
        return LCalign_calc6(c.x, c.y, c.z, c.r, c.s, c.oy, kRollPitch, kTiltPitch, kRollLever,
                             kTiltLever, 0.0, solution, w, T, L, R, rule, random);
    }
    std::set<std::string> curtainFolders() const
    {
        std::set<std::string> found;
        for (const std::string& name : entries(m_temp))
            if (name.rfind("curtain-", 0) == 0)
                found.insert(name);
        return found;
    }

    static int s_runs;
    std::string m_work;
    std::string m_previous;
    std::string m_temp;
};
int CurtainFiles::s_runs = 0;

TEST_F(CurtainFiles, WithTheTraceOffNothingIsWrittenAnywhere)
{
    const std::set<std::string> before = curtainFolders();
    ASSERT_TRUE(run());
    EXPECT_TRUE(entries(m_work).empty());
    EXPECT_EQ(before, curtainFolders());
}

TEST_F(CurtainFiles, WithTheTraceOnTheFilesGoToAFreshPrivateFolder)
{
    std::string text;
    setTraceSink([&](const std::string& chunk) { text += chunk; });
    const std::set<std::string> before = curtainFolders();
    ASSERT_TRUE(run());
    EXPECT_TRUE(entries(m_work).empty());
    std::set<std::string> made = curtainFolders();
    for (const std::string& name : before)
        made.erase(name);
    ASSERT_EQ(1u, made.size());
    const std::string folder = m_temp + "/" + *made.begin();
    EXPECT_NE(std::string::npos, text.find(*made.begin()));
    struct stat st;
    ASSERT_EQ(0, stat(folder.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    const std::set<std::string> expected = {"unfolded_data.txt", "inliers.txt",  "outliers.txt",
                                            "output.txt",        "surf1.gnu",    "derotated_data.txt",
                                            "derotated_fit.txt"};
    EXPECT_EQ(expected, entries(folder));
    const std::string script = zbtest::ReadFile(folder + "/surf1.gnu");
    EXPECT_EQ(0u, script.find("set term png\nset xlabel 'X'\n"));
    EXPECT_EQ(std::string::npos, script.find("set output"));
    EXPECT_NE(std::string::npos, script.find("splot 'inliers.txt' using 1:2:3"));
    const std::string outliers = zbtest::ReadFile(folder + "/outliers.txt");
    EXPECT_EQ(10, std::count(outliers.begin(), outliers.end(), '\n'));
    EXPECT_EQ(0u, zbtest::ReadFile(folder + "/output.txt").find(
                      " # X, Y, Z, Computed Z, Z[obs] - Z[cal]:\n\n"));
    EXPECT_NE(std::string::npos, text.find("\n Converged.\n"));
}

} // namespace
