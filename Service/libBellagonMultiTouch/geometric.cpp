#include "geometric.h"

#include <cmath>
#include <limits>

#include "Jacobi.h"
#include "LUdcmp.h"
#include "Lapack.h"
#include "SVD.h"

namespace geometric {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Below this determinant magnitude (as 1/kNearSingularScale) the system counts as singular.
constexpr double kNearSingularScale = 1e6;
constexpr double kRootTwo = 1.4142135623730951;

MatDoub Product(const MatDoub& a, const MatDoub& b)
{
    return numerics::lapack::toRows(
        numerics::lapack::multiply(numerics::lapack::fromRows(a), numerics::lapack::fromRows(b)));
}

// pᵀ · A · p for the column p and the square A whose entries at(i, j) gives.
template <class Entry>
double QuadraticForm(const MatDoub& p, Entry at)
{
    double sum = 0;
    for (int i = 0; i < p.nrows(); ++i)
        for (int j = 0; j < p.nrows(); ++j)
            sum += p[i][0] * at(i, j) * p[j][0];
    return sum;
}

// Whether P has the shape of a camera (2 × 3).
bool IsCamera(const MatDoub& P)
{
    return P.nrows() == 2 && P.ncols() == 3;
}

} // namespace

mt::cartesian triangulate1D(double u1, double u2, const MatDoub& P1, const MatDoub& P2)
{
    if (!IsCamera(P1) || !IsCamera(P2))
        return mt::cartesian();
    const double a00 = u1 * P1[1][0] - P1[0][0];
    const double a01 = u1 * P1[1][1] - P1[0][1];
    const double a10 = u2 * P2[1][0] - P2[0][0];
    const double a11 = u2 * P2[1][1] - P2[0][1];
    const double b0 = P1[0][2] - u1 * P1[1][2];
    const double b1 = P2[0][2] - u2 * P2[1][2];
    const double det = a00 * a11 - a01 * a10;
    const double s = kNearSingularScale * std::fabs(det) > 1 ? 1 / det : kNearSingularScale;
    const mt::cartesian point((a11 * b0 - a01 * b1) * s, (a00 * b1 - a10 * b0) * s);
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return mt::cartesian();
    return point;
}

double triangulate1Dreverse(const mt::cartesian& point, const MatDoub& P)
{
    if (!IsCamera(P))
        return kNaN;
    return (P[0][0] * point.x + P[0][1] * point.y + P[0][2]) / (P[1][0] * point.x + P[1][1] * point.y + P[1][2]);
}

VecDoub LensCorrection(const VecDoub& u, const VecDoub& k, const VecDoub& f, const VecDoub& c)
{
    if (f.size() < 1 || c.size() < 1)
        return VecDoub(u.size(), kNaN);
    const auto coefficient = [&k](int i) { return i < k.size() ? k[i] : 0.0; };
    const double k0 = coefficient(0);
    const double k1 = coefficient(1);
    const double k2 = coefficient(2);
    const double f0 = f[0];
    const double c0 = c[0];
    VecDoub out(u.size());
    for (int i = 0; i < u.size(); ++i) {
        const double normalised = (u[i] - c0) / f0;
        const double r = normalised * normalised;
        out[i] = c0 + (f0 * (u[i] - c0) / f0) * (1 + k0 * r + k1 * r * r + k2 * r * r * r);
    }
    return out;
}

mt::cartesian CameraPosition(const MatDoub& P)
{
    const MatDoub nullspace = numerics::SVD(P).nullspace();
    if (nullspace.nrows() < 3 || nullspace.ncols() < 1)
        return mt::cartesian(kNaN, kNaN);
    return mt::cartesian(nullspace[0][0] / nullspace[2][0], nullspace[1][0] / nullspace[2][0]);
}

double CameraTheta(const MatDoub& P)
{
    if (!IsCamera(P))
        return kNaN;
    const double s = std::hypot(P[1][0], P[1][1]);
    return std::atan2(-P[1][0] / s, P[1][1] / s);
}

std::pair<VecDoub, MatDoub> NormalizePoints1D(const VecDoub& u)
{
    const int n = u.size();
    double m = 0;
    for (int i = 0; i < n; ++i)
        m += u[i];
    m /= n;
    double d = 0;
    for (int i = 0; i < n; ++i)
        d += std::fabs(u[i] - m);
    d /= n;
    const double g = kRootTwo / d;
    MatDoub t(2, 2, 0.0);
    t[0][0] = g;
    t[0][1] = -g * m;
    t[1][1] = 1;
    VecDoub out(n);
    for (int i = 0; i < n; ++i)
        out[i] = g * u[i] - g * m;
    return {out, t};
}

std::pair<MatDoub, MatDoub> NormalizePoints(const MatDoub& X)
{
    const int n = X.nrows();
    if (X.ncols() < 2)
        return {MatDoub(n, X.ncols(), kNaN), MatDoub(3, 3, kNaN)};
    double mx = 0;
    double my = 0;
    for (int i = 0; i < n; ++i) {
        mx += X[i][0];
        my += X[i][1];
    }
    mx /= n;
    my /= n;
    double d = 0;
    for (int i = 0; i < n; ++i)
        d += std::hypot(X[i][0] - mx, X[i][1] - my);
    d /= n;
    const double g = kRootTwo / d;
    MatDoub T(3, 3, 0.0);
    T[0][0] = g;
    T[0][2] = -g * mx;
    T[1][1] = g;
    T[1][2] = -g * my;
    T[2][2] = 1;
    MatDoub out(n, X.ncols(), 0.0);
    for (int i = 0; i < n; ++i) {
        const double w = T[2][0] * X[i][0] + T[2][1] * X[i][1] + T[2][2];
        out[i][0] = (T[0][0] * X[i][0] + T[0][1] * X[i][1] + T[0][2]) / w;
        out[i][1] = (T[1][0] * X[i][0] + T[1][1] * X[i][1] + T[1][2]) / w;
    }
    return {out, T};
}

MatDoub Renorm(const MatDoub& Z, const Mat3DDoub& V0, const MatDoub& W, double eps, unsigned int iterations)
{
    const int dim = Z.nrows();
    const int n = Z.ncols();
    MatDoub p(dim, 1, 0.0);
    if (V0.dim1() != dim || V0.dim2() != dim || V0.dim3() != n || W.nrows() != n || W.ncols() < 1)
        return p;
    std::vector<double> w(static_cast<std::size_t>(n));
    for (int a = 0; a < n; ++a)
        w[static_cast<std::size_t>(a)] = W[a][0];
    double c = 0;
    for (unsigned int iteration = 0; iteration < iterations; ++iteration) {
        MatDoub M(dim, dim, 0.0);
        MatDoub N(dim, dim, 0.0);
        for (int a = 0; a < n; ++a) {
            const double weight = w[static_cast<std::size_t>(a)] / n;
            for (int i = 0; i < dim; ++i)
                for (int j = 0; j < dim; ++j) {
                    M[i][j] += weight * Z[i][a] * Z[j][a];
                    N[i][j] += weight * V0[i][j][a];
                }
        }
        MatDoub shifted(dim, dim);
        for (int i = 0; i < dim; ++i)
            for (int j = 0; j < dim; ++j)
                shifted[i][j] = M[i][j] - c * N[i][j];
        const numerics::Jacobi eigen(shifted);
        if (!eigen.ok() || dim < 2)
            break;
        const int chosen = std::fabs(eigen.d()[dim - 1]) <= std::fabs(eigen.d()[dim - 2]) ? dim - 1 : dim - 2;
        const double lambda = std::fabs(eigen.d()[chosen]);
        for (int i = 0; i < dim; ++i)
            p[i][0] = eigen.v()[i][chosen];
        if (lambda <= eps)
            break;
        c += lambda / QuadraticForm(p, [&N](int i, int j) { return N[i][j]; });
        for (int a = 0; a < n; ++a)
            w[static_cast<std::size_t>(a)] = 1 / QuadraticForm(p, [&V0, a](int i, int j) { return V0[i][j][a]; });
    }
    return p;
}

MatDoub ProjectionMatrix(const MatDoub& X, const VecDoub& u, const VecDoub& k, const VecDoub& f, const VecDoub& c,
                         double /*unused*/)
{
    if (X.ncols() != 2 || u.size() != X.nrows())
        return MatDoub(2, 3, kNaN);
    const VecDoub corrected = LensCorrection(u, k, f, c);
    const std::pair<MatDoub, MatDoub> board = NormalizePoints(X);
    const std::pair<VecDoub, MatDoub> camera = NormalizePoints1D(corrected);
    const MatDoub& xn = board.first;
    const VecDoub& un = camera.first;
    const int n = X.nrows();
    constexpr int kUnknowns = 6;
    MatDoub Z(kUnknowns, n);
    Mat3DDoub V0(kUnknowns, kUnknowns, n, 0.0);
    const double weights[kUnknowns] = {2, 2, 2, 1, 1, 0};
    for (int a = 0; a < n; ++a) {
        const double column[kUnknowns] = {un[a] * xn[a][0], un[a] * xn[a][1], un[a], -xn[a][0], -xn[a][1], -1};
        for (int i = 0; i < kUnknowns; ++i) {
            Z[i][a] = column[i];
            V0[i][i][a] = weights[i];
        }
    }
    MatDoub p = Renorm(Z, V0, MatDoub(n, 1, 1.0), 1e-8, 3);
    if (std::atan2(p[0][0], p[1][0]) > 0)
        for (int i = 0; i < kUnknowns; ++i)
            p[i][0] = -p[i][0];
    MatDoub normalised(2, 3);
    for (int j = 0; j < 3; ++j) {
        normalised[0][j] = p[3 + j][0];
        normalised[1][j] = p[j][0];
    }
    MatDoub tInverse;
    numerics::LUdcmp(camera.second).inverse(tInverse);
    if (tInverse.nrows() != 2)
        return MatDoub(2, 3, kNaN);
    return Product(Product(tInverse, normalised), board.second);
}

void exclprox(std::vector<std::complex<double>>& a, std::vector<std::complex<double>>& b, double sigma,
              double threshold)
{
    const int m = static_cast<int>(a.size());
    const int n = static_cast<int>(b.size());
    MatDoub G(m, n);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            G[i][j] = std::exp(-std::norm(a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(j)]) /
                               (2 * sigma * sigma));
    const numerics::SVD svd(G);
    std::vector<std::complex<double>> pairedA;
    std::vector<std::complex<double>> pairedB;
    if (svd.ok()) {
        MatDoub Q(m, n, 0.0);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j)
                for (int l = 0; l < svd.w().size(); ++l)
                    Q[i][j] += svd.u()[i][l] * svd.v()[j][l];
        std::vector<double> rowMaxima;
        std::vector<int> bestColumns;
        maxr(rowMaxima, bestColumns, Q);
        std::vector<double> columnMaxima;
        std::vector<int> bestRows;
        maxc(columnMaxima, bestRows, Q);
        for (int i = 0; i < m; ++i) {
            const int j = bestColumns[static_cast<std::size_t>(i)];
            if (bestRows[static_cast<std::size_t>(j)] == i && Q[i][j] > threshold) {
                pairedA.push_back(a[static_cast<std::size_t>(i)]);
                pairedB.push_back(b[static_cast<std::size_t>(j)]);
            }
        }
    }
    a.swap(pairedA);
    b.swap(pairedB);
}

} // namespace geometric

namespace {

// For each of `lines` lines its largest value at(line, i), i below `length`, and that i (the first
// of equal maxima); 0 and 0 for every line when `length` is 0.
template <class At>
void LineMaxima(int lines, int length, At at, std::vector<double>& maxima, std::vector<int>& indices)
{
    maxima.assign(static_cast<std::size_t>(lines), 0.0);
    indices.assign(static_cast<std::size_t>(lines), 0);
    for (int line = 0; line < lines && length > 0; ++line) {
        const std::size_t slot = static_cast<std::size_t>(line);
        maxima[slot] = at(line, 0);
        for (int i = 1; i < length; ++i)
            if (at(line, i) > maxima[slot]) {
                maxima[slot] = at(line, i);
                indices[slot] = i;
            }
    }
}

} // namespace

void maxc(std::vector<double>& maxima, std::vector<int>& rows, const numerics::MatDoub& M)
{
    LineMaxima(M.ncols(), M.nrows(), [&M](int c, int r) { return M[r][c]; }, maxima, rows);
}

void maxr(std::vector<double>& maxima, std::vector<int>& columns, const numerics::MatDoub& M)
{
    LineMaxima(M.nrows(), M.ncols(), [&M](int r, int c) { return M[r][c]; }, maxima, columns);
}
