#include "Renorm1D2.h"

#include "DDUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

constexpr int kCoefficients = 6;
// Five points fix a camera's six coefficients up to their scale.
constexpr int kFewestTargets = 5;
// The spacing reads targets 0 and 2.
constexpr int kSpacingTargets = 3;
constexpr int kIterations = 5;
// The single-precision 1e-7, as a double.
constexpr double kTolerance = static_cast<double>(1e-7f);
constexpr double kQuarterTurn = 0.78539816339744830962;

using Theta = std::array<double, kCoefficients>;

// 1 / (g_0·h_0 / (g_0 + h_0) + g_2·h_2 / (g_2 + h_2)) from the angles at which the cameras see
// targets 0 and 2.
double spacingOf(double focal0, double focal1, double centre0, double centre1, const double* u0,
                 const double* u1)
{
    double sum = 0;
    for (const int k : {0, 2}) {
        const double alpha = std::atan((u0[k] - centre0) / focal0);
        const double beta = std::atan((u1[k] - centre1) / focal1);
        const double g = std::tan(alpha + kQuarterTurn);
        const double h = std::tan(kQuarterTurn - beta);
        sum += g * h / (g + h);
    }
    return 1.0 / sum;
}

bool allEqual(const double* values, int n)
{
    return std::all_of(values, values + n, [&](double v) { return v == values[0]; });
}

bool allCoincide(const double* X, const double* Y, int n)
{
    return allEqual(X, n) && allEqual(Y, n);
}

// One camera's columns in normalised form, its T1, and the renormalised θ.
struct NormalisedCamera {
    std::vector<double> columns;
    double T1[4] = {};
    Theta theta = {};
};

// ξ_k = (u′·X′, u′·Y′, u′, −X′, −Y′, −1) for every target, as six rows of n values, then the
// renormalisation with unit weights.
bool solveCamera(NormalisedCamera& camera, const std::vector<double>& Xn,
                 const std::vector<double>& Yn)
{
    const std::size_t n = Xn.size();
    std::vector<std::vector<double>> rows(kCoefficients, std::vector<double>(n));
    for (std::size_t k = 0; k < n; ++k) {
        const double u = camera.columns[k];
        rows[0][k] = u * Xn[k];
        rows[1][k] = u * Yn[k];
        rows[2][k] = u;
        rows[3][k] = -Xn[k];
        rows[4][k] = -Yn[k];
        rows[5][k] = -1.0;
    }
    std::array<double*, kCoefficients> xi{};
    std::transform(rows.begin(), rows.end(), xi.begin(),
                   [](std::vector<double>& row) { return row.data(); });
    double V0[kCoefficients * kCoefficients] = {};
    const double diagonal[kCoefficients] = {2, 2, 1, 1, 1, 0};
    for (int i = 0; i < kCoefficients; ++i)
        V0[i * kCoefficients + i] = diagonal[i];
    std::vector<double> weights(n, 1.0);
    return DDUtility::renorm_genfn(xi.data(), V0, weights.data(), kTolerance, kIterations,
                                   kCoefficients, static_cast<long>(n), camera.theta.data());
}

} // namespace

bool renorm1D2(double focal0, double focal1, double centre0, double centre1, double* u0,
               double* u1, double* X, double* Y, int n, double* angle0, double* angle1,
               double* spacing, double* P0, double* P1)
{
    if (n < kSpacingTargets)
        return false;
    *spacing = spacingOf(focal0, focal1, centre0, centre1, u0, u1);
    if (n < kFewestTargets || allEqual(u0, n) || allEqual(u1, n) || allCoincide(X, Y, n))
        return false;

    const std::size_t size = static_cast<std::size_t>(n);
    std::vector<double> Xn(size);
    std::vector<double> Yn(size);
    double T2[9] = {};
    DDUtility::normalize_pts(X, Y, n, Xn.data(), Yn.data(), T2);
    NormalisedCamera camera0;
    NormalisedCamera camera1;
    camera0.columns.resize(size);
    camera1.columns.resize(size);
    DDUtility::normalize_pts1D(u0, n, camera0.columns.data(), camera0.T1);
    DDUtility::normalize_pts1D(u1, n, camera1.columns.data(), camera1.T1);

    if (!solveCamera(camera0, Xn, Yn) || !solveCamera(camera1, Xn, Yn))
        return false;
    DDUtility::camera_param(camera0.theta.data(), camera0.T1, T2, angle0, P0);
    DDUtility::camera_param(camera1.theta.data(), camera1.T1, T2, angle1, P1);
    return true;
}
