#pragma once
// Quasi-Newton minimisation (BFGS update of the inverse Hessian, backtracking line search with
// quadratic and cubic steps). Runs on the caller's thread; keeps no state between calls.

#include "NrContainers.h"

namespace numerics {

enum class MinimiserStatus {
    Converged,            // the gradient or the step fell below its tolerance
    TooManyIterations,    // "too many iterations in dfpmin"
    RoundoffInLineSearch, // "Roundoff problem in lnsrch.": the direction does not descend
    NonFinite,            // the value or the gradient at an accepted point is not finite
};

// The function minimised: value(p), and its gradient at p (g has p's size on entry).
class Objective {
public:
    virtual ~Objective() = default;
    virtual double value(const VecDoub& p) = 0;
    virtual void gradient(const VecDoub& p, VecDoub& g) = 0;
};

constexpr int kMinimiserIterations = 200;

// Minimises from p, in place. Stops when every |gᵢ|·max(|pᵢ|, 1) / max(f, 1) is below gtol or
// the step is below 4ε relative; iterations receives the count, fret the value at p.
// A point whose value is not finite is never accepted by the line search.
MinimiserStatus minimiseQuasiNewton(VecDoub& p, double gtol, int& iterations, double& fret,
                                    Objective& f);

// The same over a function object with operator()(p) and df(p, g).
template <class T>
MinimiserStatus dfpmin(VecDoub& p, double gtol, int& iterations, double& fret, T& funcd)
{
    struct Adapter : Objective {
        explicit Adapter(T& f) : funcd(f) {}
        double value(const VecDoub& x) override { return funcd(x); }
        void gradient(const VecDoub& x, VecDoub& g) override { funcd.df(x, g); }
        T& funcd;
    } adapter(funcd);
    return minimiseQuasiNewton(p, gtol, iterations, fret, adapter);
}

const char* describe(MinimiserStatus status);

} // namespace numerics
