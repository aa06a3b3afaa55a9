#pragma once
// The projector's projection and lens fit: the rational biquadratic map between device and target
// coordinates (errors-in-variables Levenberg-Marquardt), the homography of the camera lens model and
// the maps derived from it while few touches exist.
//
// Map of an 18-coefficient set (a0..a5, b0..b5, c0..c5; terms 1, u, v, uv, u², v²):
//   X = (a · t) / (c · t), Y = (b · t) / (c · t), c0 = 1 in every fitted set.
// Lens matrix (8 x 2): [0][0] W, [0][1] H (pixels), [1][0] pixel size s (mm), [2][0] focal length
// (traced only), [3][0] xp, [4][0] yp (principal point offset, mm), [5..7][0] K1, K2, K3.
//
// Pure functions on their arguments; outputs are sized by the caller (3 x 3 matrices, 18
// coefficients, n-point vectors). They trace through MathTrace. Any thread.

#include "NrContainers.h"

#include <functional>

namespace nr_c304namespace {

using numerics::MatDoub;
using numerics::VecDoub;

void normalize_pts(const int& n, const VecDoub& x, const VecDoub& y, VecDoub& xn, VecDoub& yn,
                   MatDoub& T);

// H with (X, Y, 1) ~ H (x, y, 1) over the first n points, its sign chosen so that every depth
// is positive when the data allow it. False below 4 points or when the decomposition fails.
bool BasicHomographyFit(const int& n, const VecDoub& x, const VecDoub& y, const VecDoub& X,
                        const VecDoub& Y, MatDoub& H);

// Residuals (4n) of the parameters P = a0..a5, b0..b5, c1..c5, û (n), v̂ (n).
void reproject(const VecDoub& x, const VecDoub& y, const VecDoub& X, const VecDoub& Y,
               const VecDoub& P, VecDoub& r);

// The map from (x, y) to (X, Y); true when converged within 20 iterations (coef is filled either
// way). False without fitting below 9 points or with vectors of unequal sizes.
bool GeneralizedFit(const VecDoub& x, const VecDoub& y, const VecDoub& X, const VecDoub& Y,
                    VecDoub& coef, const int& verbose);

void undistort4(const int& n, const MatDoub& lens, const VecDoub& x, const VecDoub& y, VecDoub& xu,
                VecDoub& yu, const int& verbose);
void project(const int& n, const MatDoub& H, const VecDoub& X, const VecDoub& Y, VecDoub& x,
             VecDoub& y);
void invert_undist2(const int& n, const MatDoub& lens, const VecDoub& xu, const VecDoub& yu,
                    VecDoub& xd, VecDoub& yd);
bool generalized_coef(const MatDoub& H, const VecDoub& X, const VecDoub& Y, const MatDoub& lens,
                      VecDoub& coef, const int& verbose);

// Target-to-device coefficients from n >= 4 touched device points (x, y) and all 36 targets.
bool LensParamAssistedFit(const VecDoub& x, const VecDoub& y, const VecDoub& X, const VecDoub& Y,
                          const MatDoub& lens, VecDoub& coef);
// The same from the first two touches, completed to a square below them.
bool InitialBoundary(const VecDoub& x, const VecDoub& y, const VecDoub& X, const VecDoub& Y,
                     const MatDoub& lens, VecDoub& coef);

// C = A B and out = M v for n x n matrices, n = rows of A (of M).
void matmult(const MatDoub& A, const MatDoub& B, MatDoub& C);
void matvec(const VecDoub& v, const MatDoub& M, VecDoub& out);

// The Levenberg-Marquardt loop of GeneralizedFit over any residual function: λ from 0.001,
// forward-difference Jacobian (step 1e-8), at most 20 iterations, converged when χ² (Σ r² /
// divisor) changes by less than 1e-12 from one iteration to the next; a rejected step keeps χ²
// and so ends the loop as converged from the second iteration on.
struct LevenbergMarquardtResult {
    bool converged = false;
    int iterations = 0;
    int rejected = 0;  // steps rejected
    double chi2 = 0.0;
};
using ResidualFunction = std::function<void(const VecDoub& P, VecDoub& r)>;
LevenbergMarquardtResult levenberg_marquardt(const ResidualFunction& residuals, VecDoub& P,
                                             int residualCount, double divisor);

} // namespace nr_c304namespace
