#include "DDUtility.h"

#include "Lapack.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

namespace {

using numerics::lapack::ColumnMajor;

constexpr double kBoardMax = 4095.0;
constexpr double kParallelViews = 1e-7;
// The eigen-problem's work array.
constexpr int kEigenWork = 100;

std::size_t count(long n) { return static_cast<std::size_t>(std::max(0L, n)); }

// vᵀ·A·v for the dim × dim matrix A given row by row.
double quadraticForm(const double* a, const double* v, long dim)
{
    double sum = 0;
    for (long r = 0; r < dim; ++r)
        for (long c = 0; c < dim; ++c)
            sum += v[r] * a[r * dim + c] * v[c];
    return sum;
}

// A = M − c·N with M = (1/n) Σ W[k]·ξ_k·ξ_kᵀ and N = (1/n) Σ W[k]·V0, column-major; N row by row.
ColumnMajor renormalisedMoment(double** xi, const double* V0, const double* W, long dim, long n,
                               double c, std::vector<double>& N)
{
    const double weightMean = std::accumulate(W, W + n, 0.0) / static_cast<double>(n);
    N.resize(count(dim * dim));
    std::transform(V0, V0 + dim * dim, N.begin(), [&](double v) { return weightMean * v; });
    ColumnMajor a(static_cast<int>(dim), static_cast<int>(dim));
    for (long r = 0; r < dim; ++r)
        for (long col = 0; col < dim; ++col) {
            double m = 0;
            for (long k = 0; k < n; ++k)
                m += W[k] * xi[r][k] * xi[col][k];
            a.at(static_cast<int>(r), static_cast<int>(col)) =
                m / static_cast<double>(n) - c * N[count(r * dim + col)];
        }
    return a;
}

} // namespace

bool DDUtility::triangulate(double* P0, double* P1, double u0, double u1, double& x, double& y)
{
    if (P0 == nullptr || P1 == nullptr)
        return false;
    const double* p = P0;
    const double* q = P1;
    const double a0 = p[3] * u0 - p[0];
    const double b0 = p[4] * u0 - p[1];
    const double e0 = p[2] - p[5] * u0;
    const double a1 = q[3] * u1 - q[0];
    const double b1 = q[4] * u1 - q[1];
    const double e1 = q[2] - q[5] * u1;
    const double det = a0 * b1 - b0 * a1;
    if (std::fabs(det) < kParallelViews)
        return false;
    const double px = (b1 * e0 - b0 * e1) / det;
    const double py = (a0 * e1 - a1 * e0) / det;
    const auto onBoard = [](double v) { return v >= 0.0 && v <= kBoardMax; };
    if (!onBoard(px) || !onBoard(py))
        return false;
    x = px;
    y = py;
    return true;
}

bool DDUtility::undistortion(float u, float c, float f, float* k, double& out)
{
    if (f == 0.0f)
        return false;
    // Rounded to single precision: t, r and the scaled offset; the rest is double.
    const float t = static_cast<float>((static_cast<double>(u) - c) / f);
    const double r = static_cast<float>(t * t);
    const double radial = 1.0 + k[0] * r + k[1] * (r * r) + k[2] * (r * r * r);
    const float scaled = static_cast<float>(t * radial);
    out = c + static_cast<double>(f) * scaled;
    return true;
}

long DDUtility::pick_eigenvalue(const double* values, long dim, double* chosen)
{
    double running = 1.0;
    long index = 0;
    for (long i = 0; i < dim; ++i)
        if (running > std::fabs(values[i])) {
            running = values[i];
            index = i;
        }
    *chosen = running;
    return index;
}

bool DDUtility::renorm_genfn(double** xi, double* V0, double* W, double tolerance,
                             int maxIterations, long dim, long n, double* theta)
{
    std::vector<double> N;
    std::vector<double> real;
    std::vector<double> imaginary;
    double c = 0;
    for (int iteration = 0; iteration < maxIterations; ++iteration) {
        ColumnMajor a = renormalisedMoment(xi, V0, W, dim, n, c, N);
        ColumnMajor vectors;
        const int work = std::max(kEigenWork, static_cast<int>(4 * dim));
        if (numerics::lapack::eigen(a, real, imaginary, vectors, work) != 0)
            return false;
        double r = 0;
        const long chosen = pick_eigenvalue(real.data(), dim, &r);
        for (long i = 0; i < dim; ++i)
            theta[i] = vectors.at(static_cast<int>(i), static_cast<int>(chosen));
        if (std::fabs(r) < tolerance)
            return true;
        const double thetaN = quadraticForm(N.data(), theta, dim);
        const double thetaV0 = quadraticForm(V0, theta, dim);
        // A vector the covariance does not see cannot be reweighted.
        if (thetaN == 0.0 || thetaV0 == 0.0)
            return false;
        c += r / thetaN;
        std::fill(W, W + n, 1.0 / thetaV0);
    }
    return false;
}

void DDUtility::normalize_pts1D(double* values, long n, double* normalised, double* T1)
{
    const int size = static_cast<int>(n);
    const double m = mean(values, size);
    std::vector<double> centred(count(n));
    addscalar(values, size, -m, centred.data());
    std::transform(centred.begin(), centred.end(), centred.begin(),
                   [](double v) { return std::fabs(v); });
    const double t = std::sqrt(2.0) / mean(centred.data(), size);
    T1[0] = t;
    T1[1] = 0.0;
    T1[2] = -t * m;
    T1[3] = 1.0;
    for (long i = 0; i < n; ++i)
        normalised[i] = (T1[0] * values[i] + T1[2]) / (T1[1] * values[i] + T1[3]);
}

void DDUtility::normalize_pts(double* X, double* Y, long n, double* Xn, double* Yn, double* T2)
{
    const int size = static_cast<int>(n);
    const double mx = mean(X, size);
    const double my = mean(Y, size);
    std::vector<double> dx(count(n));
    std::vector<double> dy(count(n));
    std::vector<double> d(count(n));
    addscalar(X, size, -mx, dx.data());
    addscalar(Y, size, -my, dy.data());
    distance(dx.data(), dy.data(), size, d.data());
    const double s = std::sqrt(2.0) / mean(d.data(), size);
    const double t2[9] = {s, 0.0, 0.0, 0.0, s, 0.0, -s * mx, -s * my, 1.0};
    std::copy(t2, t2 + 9, T2);
    for (long i = 0; i < n; ++i) {
        Xn[i] = T2[0] * X[i] + T2[3] * Y[i] + T2[6];
        Yn[i] = T2[1] * X[i] + T2[4] * Y[i] + T2[7];
    }
}

void DDUtility::camera_param(double* theta, double* T1, double* T2, double* angle, double* P)
{
    *angle = -std::atan2(theta[0], theta[1]);
    ColumnMajor normalisedP(2, 3);
    for (int col = 0; col < 3; ++col) {
        normalisedP.at(0, col) = theta[3 + col];
        normalisedP.at(1, col) = theta[col];
    }
    ColumnMajor t1(2, 2);
    std::copy(T1, T1 + 4, t1.values.begin());
    ColumnMajor inverse(2, 2);
    inverse.at(0, 0) = 1.0;
    inverse.at(1, 1) = 1.0;
    std::vector<int> pivots;
    const int info = numerics::lapack::solve(t1, pivots, inverse);
    std::copy(t1.values.begin(), t1.values.end(), T1);
    if (info != 0)
        return;
    ColumnMajor t2(3, 3);
    std::copy(T2, T2 + 9, t2.values.begin());
    const ColumnMajor p =
        numerics::lapack::multiply(numerics::lapack::multiply(inverse, normalisedP), t2);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            P[row * 3 + col] = p.at(row, col);
}

double DDUtility::mean(double* values, int n)
{
    return std::accumulate(values, values + n, 0.0) / n;
}

void DDUtility::addscalar(double* values, int n, double a, double* out)
{
    std::transform(values, values + n, out, [a](double v) { return v + a; });
}

void DDUtility::distance(double* x, double* y, int n, double* out)
{
    std::transform(x, x + n, y, out, [](double a, double b) { return std::sqrt(a * a + b * b); });
}

double** DDUtility::transpose(double** rows, int n, int m)
{
    double** out = new double*[count(m)];
    for (int j = 0; j < m; ++j) {
        out[j] = new double[count(n)];
        for (int i = 0; i < n; ++i)
            out[j][i] = rows[i][j];
    }
    return out;
}

void DDUtility::free_rows(double** rows, int rowCount)
{
    for (int i = 0; i < rowCount; ++i)
        delete[] rows[i];
    delete[] rows;
}
