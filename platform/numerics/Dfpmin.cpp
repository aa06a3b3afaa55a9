#include "Dfpmin.h"

#include "SVD.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace numerics {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr double kTolX = 4 * kEps;
constexpr double kMaxStepScale = 100.0;
constexpr double kSufficientDecrease = 1.0e-4;

double dot(const VecDoub& a, const VecDoub& b)
{
    double s = 0;
    for (int i = 0; i < a.size(); ++i)
        s += a[i] * b[i];
    return s;
}

// Largest |vᵢ| / max(|xᵢ|, 1).
double relativeMax(const VecDoub& v, const VecDoub& x)
{
    double largest = 0;
    for (int i = 0; i < v.size(); ++i)
        largest = std::max(largest, std::fabs(v[i]) / std::max(std::fabs(x[i]), 1.0));
    return largest;
}

enum class SearchResult { Accepted, NoProgress, Uphill };

// The next step length after a rejected one: minimum of the quadratic (first time) or cubic model
// of f along the line, kept within [0.1, 0.5] of the current length.
double backtrack(double lambda, double f, double previousLambda, double previousF, double fold,
                 double slope, bool first)
{
    double next;
    if (!std::isfinite(f))
        next = 0.1 * lambda;
    else if (first || !std::isfinite(previousF))
        next = -slope / (2.0 * (f - fold - slope));
    else {
        const double r1 = f - fold - lambda * slope;
        const double r2 = previousF - fold - previousLambda * slope;
        const double a = (r1 / (lambda * lambda) - r2 / (previousLambda * previousLambda))
                         / (lambda - previousLambda);
        const double b = (-previousLambda * r1 / (lambda * lambda)
                          + lambda * r2 / (previousLambda * previousLambda))
                         / (lambda - previousLambda);
        if (a == 0.0)
            next = -slope / (2.0 * b);
        else {
            const double disc = b * b - 3.0 * a * slope;
            if (disc < 0.0)
                next = 0.5 * lambda;
            else if (b <= 0.0)
                next = (-b + std::sqrt(disc)) / (3.0 * a);
            else
                next = -slope / (b + std::sqrt(disc));
        }
    }
    if (!std::isfinite(next))
        next = 0.1 * lambda;
    return std::max(std::min(next, 0.5 * lambda), 0.1 * lambda);
}

// Moves from xold along direction (shortened to maxStep) until f decreases enough; x and fx
// receive the point taken.
SearchResult lineSearch(const VecDoub& xold, double fold, const VecDoub& g, VecDoub& direction,
                        double maxStep, VecDoub& x, double& fx, Objective& f)
{
    const double length = std::sqrt(dot(direction, direction));
    if (length > maxStep)
        for (int i = 0; i < direction.size(); ++i)
            direction[i] *= maxStep / length;
    const double slope = dot(g, direction);
    if (!(slope < 0.0))
        return SearchResult::Uphill;
    const double minLambda = kTolX / relativeMax(direction, xold);
    double lambda = 1.0;
    double previousLambda = 0.0;
    double previousF = 0.0;
    for (bool first = true;; first = false) {
        for (int i = 0; i < x.size(); ++i)
            x[i] = xold[i] + lambda * direction[i];
        fx = f.value(x);
        if (lambda < minLambda) {
            x = xold;
            fx = fold;
            return SearchResult::NoProgress;
        }
        if (std::isfinite(fx) && fx <= fold + kSufficientDecrease * lambda * slope)
            return SearchResult::Accepted;
        const double next = backtrack(lambda, fx, previousLambda, previousF, fold, slope, first);
        previousLambda = lambda;
        previousF = fx;
        lambda = next;
    }
}

// BFGS update of the inverse Hessian h from the step dx and the change of gradient dg.
void updateInverseHessian(MatDoub& h, const VecDoub& dx, const VecDoub& dg)
{
    const int n = dx.size();
    VecDoub hdg(n, 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            hdg[i] += h[i][j] * dg[j];
    const double fac = dot(dg, dx);
    const double fae = dot(dg, hdg);
    // Skip the update when the curvature is not clearly positive.
    if (!(fac > std::sqrt(kEps * dot(dg, dg) * dot(dx, dx))))
        return;
    VecDoub u(n);
    for (int i = 0; i < n; ++i)
        u[i] = dx[i] / fac - hdg[i] / fae;
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) {
            h[i][j] += dx[i] * dx[j] / fac - hdg[i] * hdg[j] / fae + fae * u[i] * u[j];
            h[j][i] = h[i][j];
        }
}

// Every |gᵢ|·max(|pᵢ|, 1) / max(f, 1) below gtol.
bool gradientSmall(const VecDoub& g, const VecDoub& p, double f, double gtol)
{
    double largest = 0;
    for (int i = 0; i < g.size(); ++i)
        largest = std::max(largest, std::fabs(g[i]) * std::max(std::fabs(p[i]), 1.0));
    return largest / std::max(f, 1.0) < gtol;
}

} // namespace

MinimiserStatus minimiseQuasiNewton(VecDoub& p, double gtol, int& iterations, double& fret,
                                    Objective& f)
{
    const int n = p.size();
    iterations = 0;
    double fp = f.value(p);
    VecDoub g(n, 0.0);
    f.gradient(p, g);
    if (!std::isfinite(fp) || !allFinite(g))
        return MinimiserStatus::NonFinite;
    fret = fp;
    // Already at a stationary point: there is no descent direction to search.
    if (gradientSmall(g, p, fp, gtol))
        return MinimiserStatus::Converged;
    MatDoub h(n, n, 0.0);
    VecDoub direction(n);
    for (int i = 0; i < n; ++i) {
        h[i][i] = 1.0;
        direction[i] = -g[i];
    }
    const double maxStep = kMaxStepScale * std::max(std::sqrt(dot(p, p)), double(n));
    VecDoub next(n);
    for (iterations = 1; iterations <= kMinimiserIterations; ++iterations) {
        if (lineSearch(p, fp, g, direction, maxStep, next, fret, f) == SearchResult::Uphill)
            return MinimiserStatus::RoundoffInLineSearch;
        VecDoub dx(n);
        for (int i = 0; i < n; ++i)
            dx[i] = next[i] - p[i];
        p = next;
        fp = fret;
        if (relativeMax(dx, p) < kTolX)
            return MinimiserStatus::Converged;
        VecDoub dg = g;
        f.gradient(p, g);
        if (!allFinite(g))
            return MinimiserStatus::NonFinite;
        if (gradientSmall(g, p, fret, gtol))
            return MinimiserStatus::Converged;
        for (int i = 0; i < n; ++i)
            dg[i] = g[i] - dg[i];
        updateInverseHessian(h, dx, dg);
        for (int i = 0; i < n; ++i) {
            direction[i] = 0.0;
            for (int j = 0; j < n; ++j)
                direction[i] -= h[i][j] * g[j];
        }
    }
    iterations = kMinimiserIterations;
    return MinimiserStatus::TooManyIterations;
}

const char* describe(MinimiserStatus status)
{
    switch (status) {
    case MinimiserStatus::Converged:
        return "converged";
    case MinimiserStatus::TooManyIterations:
        return "too many iterations in dfpmin";
    case MinimiserStatus::RoundoffInLineSearch:
        return "Roundoff problem in lnsrch.";
    case MinimiserStatus::NonFinite:
        return "non-finite value in dfpmin";
    }
    return "";
}

} // namespace numerics
