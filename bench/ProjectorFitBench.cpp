// The projector's coefficient fits after a touch: GeneralizedFit over the 36 targets and
// LensParamAssistedFit with 4 and 12 touches, each against a floor of the same work written
// directly here: as many Levenberg-Marquardt iterations as the fit takes, each of 90 residual
// evaluations of the 36-point model, the 89 x 89 normal equations and one LU solve. The ratio
// should stay at most 1.5.
// Printed before the timings: the fits' iterations, the RMS residual of the 36-point fit under
// 0.5-pixel noise, and the chi-squared gap to a fit that retries a rejected step with a larger
// λ instead of ending there.
#include <benchmark/benchmark.h>

#include "LUdcmp.h"
#include "ProjectionFit.h"
#include "RatioReporter.h"
#include "SVD.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace {

using namespace nr_c304namespace;

constexpr const char* kMine = "fit";
constexpr const char* kBaseline = "floor";
constexpr int kTargets = 36;
constexpr double kCameraW = 752.0;
constexpr double kCameraH = 480.0;

// Camera pixels of a perspective view of the targets.
const double kView[9] = {520, 40, 60, -30, 380, 50, 0.15, -0.2, 1.0};

MatDoub defaultLens()
{
    MatDoub lens(8, 2, 0.0);
    lens[0][0] = kCameraW;
    lens[0][1] = kCameraH;
    lens[1][0] = 0.006;
    lens[2][0] = 2.0089;
    lens[3][0] = 0.1717;
    lens[4][0] = 0.0342;
    lens[5][0] = 0.0669612;
    lens[6][0] = 0.00416445;
    lens[7][0] = 0.000310248;
    return lens;
}

// Targets on a 6 x 6 grid, and their device points (normalised distorted camera pixels) with
// Gaussian noise of the given pixels.
struct Scene {
    VecDoub X = VecDoub(kTargets), Y = VecDoub(kTargets), x = VecDoub(kTargets), y = VecDoub(kTargets);
    MatDoub lens = defaultLens();

    explicit Scene(double noisePixels)
    {
        VecDoub ux(kTargets), uy(kTargets), dx(kTargets), dy(kTargets);
        // The corners first, as the touches come; then the rest of the grid row by row.
        int next = 4;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                const bool corner = (i == 0 || i == 5) && (j == 0 || j == 5);
                const int k = corner ? (i == 0 ? (j == 0 ? 0 : 1) : (j == 5 ? 2 : 3)) : next++;
                X[k] = 0.1 + 0.16 * j;
                Y[k] = 0.1 + 0.16 * i;
            }
        for (int k = 0; k < kTargets; ++k) {
            const double d = kView[6] * X[k] + kView[7] * Y[k] + kView[8];
            ux[k] = (kView[0] * X[k] + kView[1] * Y[k] + kView[2]) / d;
            uy[k] = (kView[3] * X[k] + kView[4] * Y[k] + kView[5]) / d;
        }
        invert_undist2(kTargets, lens, ux, uy, dx, dy);
        std::mt19937 random(86);
        std::normal_distribution<double> noise(0.0, noisePixels > 0 ? noisePixels : 1.0);
        for (int k = 0; k < kTargets; ++k) {
            x[k] = (dx[k] + (noisePixels > 0 ? noise(random) : 0.0)) / kCameraW;
            y[k] = (dy[k] + (noisePixels > 0 ? noise(random) : 0.0)) / kCameraH;
        }
    }
};

// The start of the fit: the linear least-squares solution, then the observed source points.
VecDoub startOf(const VecDoub& u, const VecDoub& v, const VecDoub& X, const VecDoub& Y)
{
    const int n = u.size();
    MatDoub A(2 * n, 17, 0.0);
    VecDoub b(2 * n);
    for (int k = 0; k < n; ++k) {
        const double t[6] = {1, u[k], v[k], u[k] * v[k], u[k] * u[k], v[k] * v[k]};
        for (int j = 0; j < 6; ++j) {
            A[k][j] = t[j];
            A[n + k][6 + j] = t[j];
        }
        for (int j = 1; j < 6; ++j) {
            A[k][11 + j] = -X[k] * t[j];
            A[n + k][11 + j] = -Y[k] * t[j];
        }
        b[k] = X[k];
        b[n + k] = Y[k];
    }
    const numerics::SVD svd(A);
    VecDoub s(17, 0.0);
    if (!svd.solve(b, s, svd.halfRootThreshold()))
        s.assign(17, 0.0);
    VecDoub P(2 * n + 17);
    for (int j = 0; j < 17; ++j)
        P[j] = s[j];
    for (int k = 0; k < n; ++k) {
        P[17 + k] = u[k];
        P[17 + n + k] = v[k];
    }
    return P;
}

// The floor: the iterations written out, the model's residuals inline.
double floorFit(const VecDoub& u, const VecDoub& v, const VecDoub& X, const VecDoub& Y, VecDoub P,
                int iterations)
{
    const int n = u.size();
    const int p = 2 * n + 17;
    const int m = 4 * n;
    auto residuals = [&](const VecDoub& q, double* r) {
        for (int k = 0; k < n; ++k) {
            const double a = q[17 + k], b = q[17 + n + k];
            const double t[6] = {1, a, b, a * b, a * a, b * b};
            double nx = 0, ny = 0, d = 1;
            for (int j = 0; j < 6; ++j) {
                nx += q[j] * t[j];
                ny += q[6 + j] * t[j];
            }
            for (int j = 1; j < 6; ++j)
                d += q[11 + j] * t[j];
            r[k] = X[k] - nx / d;
            r[n + k] = Y[k] - ny / d;
            r[2 * n + k] = u[k] - a;
            r[3 * n + k] = v[k] - b;
        }
    };
    std::vector<double> r(m), rs(m), J(static_cast<size_t>(p) * m);
    MatDoub N(p, p);
    VecDoub g(p), delta, next(p);
    double lambda = 0.001, chi2 = 0;
    for (int it = 0; it < iterations; ++it) {
        residuals(P, r.data());
        chi2 = 0;
        for (double e : r)
            chi2 += e * e;
        for (int j = 0; j < p; ++j) {
            const double keep = P[j];
            P[j] = keep + 1e-8;
            residuals(P, rs.data());
            P[j] = keep;
            for (int i = 0; i < m; ++i)
                J[static_cast<size_t>(j) * m + i] = (rs[i] - r[i]) / 1e-8;
        }
        for (int a = 0; a < p; ++a) {
            const double* ca = &J[static_cast<size_t>(a) * m];
            for (int b = a; b < p; ++b) {
                const double* cb = &J[static_cast<size_t>(b) * m];
                double s = 0;
                for (int i = 0; i < m; ++i)
                    s += ca[i] * cb[i];
                N[a][b] = N[b][a] = s;
            }
            N[a][a] += lambda;
            double s = 0;
            for (int i = 0; i < m; ++i)
                s += ca[i] * r[i];
            g[a] = s;
        }
        numerics::LUdcmp(N).solve(g, delta);
        for (int j = 0; j < p; ++j)
            next[j] = P[j] - delta[j];
        residuals(next, rs.data());
        double trial = 0;
        for (double e : rs)
            trial += e * e;
        if (trial < chi2) {
            P = next;
            lambda /= 10;
        } else {
            lambda *= 10;
        }
    }
    return chi2;
}

// χ² of a fit that retries a rejected step with λ x 10 (up to λ = 1e10) instead of ending, and
// stops once an accepted step gains less than 1e-12 (at most 200 steps).
double retryingFit(const VecDoub& u, const VecDoub& v, const VecDoub& X, const VecDoub& Y)
{
    const int n = u.size();
    const int p = 2 * n + 17;
    const int m = 4 * n;
    const double divisor = 2.0 * n - 17.0;
    VecDoub P = startOf(u, v, X, Y);
    VecDoub r(m), rs(m), g(p), delta, next(p);
    MatDoub J(p, m), N(p, p);
    auto chi2Of = [&](const VecDoub& q, VecDoub& out) {
        reproject(u, v, X, Y, q, out);
        double s = 0;
        for (int i = 0; i < m; ++i)
            s += out[i] * out[i];
        return s / divisor;
    };
    double lambda = 0.001;
    double chi2 = chi2Of(P, r);
    for (int step = 0; step < 200 && lambda <= 1e10; ++step) {
        VecDoub shifted = P;
        for (int j = 0; j < p; ++j) {
            shifted[j] = P[j] + 1e-8;
            reproject(u, v, X, Y, shifted, rs);
            shifted[j] = P[j];
            for (int i = 0; i < m; ++i)
                J[j][i] = (rs[i] - r[i]) / 1e-8;
        }
        for (int a = 0; a < p; ++a) {
            for (int b = a; b < p; ++b) {
                double s = 0;
                for (int i = 0; i < m; ++i)
                    s += J[a][i] * J[b][i];
                N[a][b] = N[b][a] = s;
            }
            double s = 0;
            for (int i = 0; i < m; ++i)
                s += J[a][i] * r[i];
            g[a] = s;
        }
        bool accepted = false;
        while (!accepted && lambda <= 1e10) {
            MatDoub damped = N;
            for (int a = 0; a < p; ++a)
                damped[a][a] += lambda;
            if (numerics::LUdcmp(damped).solve(g, delta)) {
                for (int j = 0; j < p; ++j)
                    next[j] = P[j] - delta[j];
                const double trial = chi2Of(next, rs);
                if (trial < chi2) {
                    accepted = true;
                    const double gain = chi2 - trial;
                    P = next;
                    chi2 = trial;
                    r = rs;
                    lambda /= 10;
                    if (gain < 1e-12)
                        return chi2;
                    break;
                }
            }
            lambda *= 10;
        }
    }
    return chi2;
}

// Iterations and χ² of the product's loop from the same start.
int iterationsOf(const VecDoub& u, const VecDoub& v, const VecDoub& X, const VecDoub& Y, double& chi2)
{
    VecDoub P = startOf(u, v, X, Y);
    const ResidualFunction residuals = [&](const VecDoub& q, VecDoub& r) { reproject(u, v, X, Y, q, r); };
    const LevenbergMarquardtResult fit =
        levenberg_marquardt(residuals, P, 4 * u.size(), 2.0 * u.size() - 17.0);
    chi2 = fit.chi2;
    return fit.iterations;
}

double rmsPixels(const Scene& s, const VecDoub& coef)
{
    double sum = 0;
    for (int k = 0; k < kTargets; ++k) {
        const double t[6] = {1, s.X[k], s.Y[k], s.X[k] * s.Y[k], s.X[k] * s.X[k], s.Y[k] * s.Y[k]};
        double a = 0, b = 0, d = 0;
        for (int j = 0; j < 6; ++j) {
            a += coef[j] * t[j];
            b += coef[6 + j] * t[j];
            d += coef[12 + j] * t[j];
        }
        const double ex = (a / d - s.x[k]) * kCameraW;
        const double ey = (b / d - s.y[k]) * kCameraH;
        sum += ex * ex + ey * ey;
    }
    return std::sqrt(sum / kTargets);
}

const Scene& noisy()
{
    static const Scene scene(0.5);
    return scene;
}

int fitIterations()
{
    static const int iterations = [] {
        double chi2;
        return iterationsOf(noisy().X, noisy().Y, noisy().x, noisy().y, chi2);
    }();
    return iterations;
}

void GeneralizedFit36_fit(benchmark::State& state)
{
    const Scene& s = noisy();
    VecDoub coef(18);
    for (auto _ : state) {
        GeneralizedFit(s.X, s.Y, s.x, s.y, coef, 0);
        benchmark::DoNotOptimize(coef.data());
    }
}

void GeneralizedFit36_floor(benchmark::State& state)
{
    const Scene& s = noisy();
    const VecDoub start = startOf(s.X, s.Y, s.x, s.y);
    for (auto _ : state)
        benchmark::DoNotOptimize(floorFit(s.X, s.Y, s.x, s.y, start, fitIterations()));
}

// The map the lens-assisted fit derives: targets to the device points its homography gives.
struct LensStage {
    VecDoub x = VecDoub(kTargets), y = VecDoub(kTargets);
    int iterations = 0;

    explicit LensStage(int touches)
    {
        const Scene& s = noisy();
        VecDoub px(touches), py(touches), ux(touches), uy(touches);
        for (int k = 0; k < touches; ++k) {
            px[k] = kCameraW * s.x[k];
            py[k] = kCameraH * s.y[k];
        }
        undistort4(touches, s.lens, px, py, ux, uy, 0);
        MatDoub H(3, 3);
        BasicHomographyFit(touches, s.X, s.Y, ux, uy, H);
        VecDoub hx(kTargets), hy(kTargets);
        project(kTargets, H, s.X, s.Y, hx, hy);
        invert_undist2(kTargets, s.lens, hx, hy, x, y);
        for (int k = 0; k < kTargets; ++k) {
            x[k] /= kCameraW;
            y[k] /= kCameraH;
        }
        double chi2;
        iterations = iterationsOf(s.X, s.Y, x, y, chi2);
    }
};

template <int Touches>
void LensAssisted_fit(benchmark::State& state)
{
    const Scene& s = noisy();
    VecDoub x(Touches), y(Touches), coef(18);
    for (int k = 0; k < Touches; ++k) {
        x[k] = s.x[k];
        y[k] = s.y[k];
    }
    for (auto _ : state) {
        LensParamAssistedFit(x, y, s.X, s.Y, s.lens, coef);
        benchmark::DoNotOptimize(coef.data());
    }
}

// Its floor: the iterations of the derived map's fit (the undistortion, the homography and the
// start are a small part and left out).
template <int Touches>
void LensAssisted_floor(benchmark::State& state)
{
    static const LensStage stage(Touches);
    const Scene& s = noisy();
    const VecDoub start = startOf(s.X, s.Y, stage.x, stage.y);
    for (auto _ : state)
        benchmark::DoNotOptimize(floorFit(s.X, s.Y, stage.x, stage.y, start, stage.iterations));
}

} // namespace

BENCHMARK(GeneralizedFit36_fit)->Name("GeneralizedFit36/fit")->Unit(benchmark::kMicrosecond);
BENCHMARK(GeneralizedFit36_floor)->Name("GeneralizedFit36/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(LensAssisted_fit<4>)->Name("LensAssisted4/fit")->Unit(benchmark::kMicrosecond);
BENCHMARK(LensAssisted_floor<4>)->Name("LensAssisted4/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(LensAssisted_fit<12>)->Name("LensAssisted12/fit")->Unit(benchmark::kMicrosecond);
BENCHMARK(LensAssisted_floor<12>)->Name("LensAssisted12/floor")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const Scene& s = noisy();
    VecDoub coef(18);
    const bool converged = GeneralizedFit(s.X, s.Y, s.x, s.y, coef, 0);
    double chi2 = 0;
    const int iterations = iterationsOf(s.X, s.Y, s.x, s.y, chi2);
    const double retried = retryingFit(s.X, s.Y, s.x, s.y);
    std::printf("lens-assisted map iterations: 4 touches %d, 12 touches %d\n", LensStage(4).iterations,
                LensStage(12).iterations);
    std::printf("36 targets, 0.5-pixel noise: converged %d after %d iterations, RMS residual %.4f pixel\n",
                converged, iterations, rmsPixels(s, coef));
    std::printf("chi-squared %.6g, retrying rejected steps %.6g, gap %.3g (%.3g%%)\n", chi2, retried,
                chi2 - retried, chi2 > 0 ? 100.0 * (chi2 - retried) / chi2 : 0.0);
    RatioReporter reporter(kMine, kBaseline, "fit / floor (at most 1.5):");
    return RunWithRatios(argc, argv, reporter);
}
