#include "MathUtilities.h"

#include "SVD.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace mathutilities {

namespace {

using numerics::MatDoub;
using numerics::VecDoub;

constexpr double kQuarterPi = M_PI / 4;
constexpr int kGaussNewtonIterations = 100;

// A one-based vector of n elements (index 0 unused).
using OneBased = std::vector<double>;

bool finite(const OneBased& v)
{
    return std::all_of(v.begin() + 1, v.end(), [](double x) { return std::isfinite(x); });
}

// Gauss-Newton on p[1..n] for m residuals: steps Δ = −(JᵀJ)⁺·Jᵀf with a forward-difference
// Jacobian, until every |Δᵢ| is below tolerance or the iterations run out. lastF receives the
// residuals of the last evaluation (before the last step). False when a value is not finite.
bool gaussNewton(double** obs, ResidualFunction residuals, int n, int m, OneBased& p,
                 double tolerance, OneBased& lastF)
{
    const double rootEps = std::sqrt(std::numeric_limits<double>::epsilon());
    OneBased f(m + 1), shifted(m + 1);
    MatDoub jacobian(m, n);
    for (int iteration = 0; iteration < kGaussNewtonIterations; ++iteration) {
        residuals(obs, f.data(), p.data());
        if (!finite(f))
            return false;
        for (int j = 1; j <= n; ++j) {
            const double saved = p[j];
            p[j] += rootEps * std::max(std::fabs(saved), 1.0);
            const double step = p[j] - saved;
            residuals(obs, shifted.data(), p.data());
            p[j] = saved;
            for (int i = 1; i <= m; ++i)
                jacobian[i - 1][j - 1] = (shifted[i] - f[i]) / step;
        }
        MatDoub normal(n, n, 0.0);
        VecDoub gradient(n, 0.0);
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c)
                for (int i = 0; i < m; ++i)
                    normal[r][c] -= jacobian[i][r] * jacobian[i][c];
            for (int i = 0; i < m; ++i)
                gradient[r] += jacobian[i][r] * f[i + 1];
        }
        MatDoub inverse;
        if (!numerics::SVD(normal).pseudoInverse(inverse))
            return false;
        double largestStep = 0;
        for (int i = 0; i < n; ++i) {
            double delta = 0;
            for (int k = 0; k < n; ++k)
                delta += inverse[k][i] * gradient[k];
            p[i + 1] += delta;
            largestStep = std::max(largestStep, std::fabs(delta));
        }
        lastF = f;
        if (!finite(p))
            return false;
        if (largestStep < tolerance)
            break;
    }
    return true;
}

double tanOf(double angle, double delta)
{
    return std::tan(angle + kQuarterPi + delta);
}

} // namespace

void CrossProduct(const double* a, const double* b, int, double* out)
{
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

double DotProduct(const double* a, const double* b, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

void eye(double** m, int rows, int cols)
{
    if (rows != cols)
        return;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
}

bool dpinv(double** a, int m, int n, double** out)
{
    MatDoub input(m, n);
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < n; ++c)
            input[r][c] = a[r + 1][c + 1];
    const numerics::SVD svd(input);
    MatDoub inverse;
    if (!svd.pseudoInverse(inverse))
        return false;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < m; ++c)
            out[r + 1][c + 1] = inverse[r][c];
    const int k = svd.w().size();
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < n; ++c)
            a[r + 1][c + 1] = c < k ? svd.u()[r][c] : 0.0;
    return true;
}

void EvalF(double** obs, double* f, double* p)
{
    const double dL = p[9], dR = p[10], h = p[11], w = p[12];
    for (int i = 1; i <= 4; ++i) {
        const double x = p[2 * i - 1], y = p[2 * i];
        const double* theta = obs[i];
        f[4 * i - 3] = y - tanOf(theta[1], dL) * x;
        f[4 * i - 2] = tanOf(theta[2], dL) * x + y - 2;
        f[4 * i - 1] = tanOf(theta[3], dR) * (y - 1 + h) + x - w;
        f[4 * i] = tanOf(theta[4], dR) * (1 - y + h) + x - w;
    }
}

bool halcyra_Calibrate(double** obs, double& leftDelta, double& rightDelta, double& aspect,
                       double& offset, double& residual)
{
    OneBased p = {0, 0.1, 0.1, 0.1, 0.9, 0.9, 0.1, 0.9, 0.9, 0, 0, 1.0, 1.2};
    OneBased lastF(17, 0.0);
    if (!gaussNewton(obs, EvalF, 12, 16, p, 2e-5, lastF))
        return false;
    double largest = 0;
    for (int i = 1; i <= 16; ++i)
        largest = std::max(largest, std::fabs(lastF[i]));
    leftDelta = p[9];
    rightDelta = p[10];
    offset = p[11];
    aspect = p[12];
    residual = largest;
    return true;
}

void PlioEvalFQuadrangle(double** obs, double* f, double* p)
{
    const double* q = p + 12; // q[1..8]: δBL, δTL, δTR, δBR, h1, w1, h2, w2
    const double h1 = q[5], w1 = q[6], h2 = q[7], w2 = q[8];
    for (int i = 1; i <= 6; ++i) {
        const double x = p[2 * i - 1], y = p[2 * i];
        const double* theta = obs[i];
        f[4 * i - 3] = x - tanOf(theta[1], q[1]) * (1 - y);
        f[4 * i - 2] = y - tanOf(theta[2], q[2]) * x;
        f[4 * i - 1] = (w1 - x) - tanOf(theta[3], q[3]) * (y - h1);
        f[4 * i] = (1 - y + h2) - tanOf(theta[4], q[4]) * (w2 - x);
    }
}

bool PlioCalibrate4Cam(double** obs, int targets, double* params, int paramCount,
                       ResidualFunction residuals)
{
    static const double kSixTargets[] = {0.3, 0.2, 0.3, 0.8, 0.6, 0.2, 0.6, 0.8, 0.9, 0.2, 0.9, 0.8};
    static const double kFourTargets[] = {0.3, 0.2, 0.3, 0.8, 0.9, 0.2, 0.9, 0.8};
    if (targets != 4 && targets != 6)
        return false;
    const double* start = targets == 6 ? kSixTargets : kFourTargets;
    const int positions = 2 * targets;
    OneBased p(1, 0.0);
    p.insert(p.end(), start, start + positions);
    p.insert(p.end(), params + 1, params + 1 + paramCount);
    OneBased lastF(4 * targets + 1, 0.0);
    if (!gaussNewton(obs, residuals, positions + paramCount, 4 * targets, p, 1e-5, lastF))
        return false;
    std::copy(p.begin() + 1 + positions, p.end(), params + 1);
    return true;
}

bool pellion_CalibrateQuadrangle(double** obs, double& dBL, double& dTL, double& dTR,
                                 double& dBR, double& aspect, double& h1, double& w1, double& h2,
                                 double& w2)
{
    double q[9] = {0, 0, 0, 0, 0, 0, 1.33 / 2, 0, 1.33 / 2};
    if (!PlioCalibrate4Cam(obs, 6, q, 8, PlioEvalFQuadrangle))
        return false;
    dBL = q[1];
    dTL = q[2];
    dTR = q[3];
    dBR = q[4];
    h1 = q[5];
    w1 = q[6];
    h2 = q[7];
    w2 = q[8];
    aspect = w1 <= w2 ? w2 : w1;
    return true;
}

void SumOfSquare(const double* params, const tagCBCORRECTINFO* targets, double* sum, double* x,
                 double* y, double* sides)
{
    double points[8][3];
    for (int k = 0; k < 8; ++k) {
        const double alpha = (targets[k].first[1] + targets[k].second[1]) / 2;
        const double beta = -(targets[k].first[2] + targets[k].second[2]) / 2;
        const double P = tanOf(alpha, params[0]);
        const double Q = tanOf(beta, params[1]);
        x[k] = Q / (P + Q);
        y[k] = P * Q / (P + Q);
        points[k][0] = x[k];
        points[k][1] = y[k];
        points[k][2] = 1.0;
    }
    double r[6];
    r[0] = (x[1] - x[0]) * (x[3] - x[0]) + (y[1] - y[0]) * (y[3] - y[0]);
    r[1] = (x[2] - x[1]) * (x[3] - x[2]) + (y[2] - y[1]) * (y[3] - y[2]);
    for (int side = 0; side < 4; ++side) {
        double normal[3];
        CrossProduct(points[side], points[(side + 1) % 4], 3, normal);
        r[2 + side] = DotProduct(normal, points[4 + side], 3);
    }
    *sum = DotProduct(r, r, 6);
    sides[0] = x[1] - x[0];
    sides[1] = y[3] - y[0];
    sides[2] = x[3] - x[2];
    sides[3] = y[2] - y[1];
}

void triangulation(tagCBCORRECTINFO& target, const double* corrections, double scale, int mode)
{
    double a[4], b[4];
    for (int k = 0; k < 4; ++k) {
        const double c = corrections[k];
        a[k] = (target.first[k] + c) / (1 - target.first[k] * c);
        b[k] = (target.second[k] + c) / (1 - target.second[k] * c);
    }
    struct Pair {
        int first, second;
        double (*x)(double P, double Q, double s);
        double (*y)(double P, double Q, double s);
    };
    static const Pair kPairs[4] = {
        {0, 1, [](double P, double Q, double s) { return (P + 1) * (1 - Q) / (s * 2 * (P * Q + 1)); },
         [](double P, double Q, double) { return (1 - P) * (1 - Q) / (2 * (P * Q + 1)); }},
        {2, 3, [](double P, double Q, double s) { return 1 - (P + 1) * (1 - Q) / (s * 2 * (P * Q + 1)); },
         [](double P, double Q, double) { return (P + 1) * (Q + 1) / (2 * (P * Q + 1)); }},
        {0, 3, [](double P, double Q, double) { return (P + 1) * (Q + 1) / (2 * (P * Q + 1)); },
         [](double P, double Q, double s) { return s * (1 - P) * (Q + 1) / (2 * (P * Q + 1)); }},
        {1, 2, [](double P, double Q, double) { return (1 - P) * (1 - Q) / (2 * (P * Q + 1)); },
         [](double P, double Q, double s) { return 1 - s * (P + 1) * (1 - Q) / (2 * (P * Q + 1)); }},
    };
    for (int e = 0; e < 4; ++e) {
        const Pair& pair = kPairs[e];
        const double P[4] = {a[pair.first], b[pair.first], a[pair.first], b[pair.first]};
        const double Q[4] = {a[pair.second], b[pair.second], b[pair.second], a[pair.second]};
        double xs[4], ys[4];
        for (int c = 0; c < 4; ++c) {
            xs[c] = pair.x(P[c], Q[c], scale);
            ys[c] = pair.y(P[c], Q[c], scale);
        }
        const auto [xMin, xMax] = std::minmax_element(xs, xs + 4);
        const auto [yMin, yMax] = std::minmax_element(ys, ys + 4);
        target.x[e] = (*xMin + *xMax) / 2;
        target.y[e] = (*yMin + *yMax) / 2;
    }
    auto difference = [&target](int slot, int i, int j) {
        target.differences[2 * slot] = target.x[i] - target.x[j];
        target.differences[2 * slot + 1] = target.y[i] - target.y[j];
    };
    if (mode == 255) {
        int slot = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                difference(slot++, i, j);
        return;
    }
    // Leaving camera k out: the two estimates that do not use it ((2, 3) is 1, (0, 3) is 2 and
    // (1, 2) is 3 in the estimate list).
    static const int kWithout[4][2] = {{1, 3}, {1, 2}, {0, 2}, {0, 3}};
    if (mode >= 0 && mode < 4)
        difference(0, kWithout[mode][0], kWithout[mode][1]);
}

} // namespace mathutilities
