#pragma once
// The numerical routines of the camera calibrations: the four-point fit of the boards with
// cameras on their left and right edges, the six-point fit of the Pellion camera boards on a
// Gauss-Newton solver, the pseudo-inverse they use, and the two-camera rectangle residual and
// four-camera triangulation of the legacy camera-bar orientation.
//
// Free functions on caller-owned arrays; no state, reentrant. Matrices (double**) and the
// vectors of the fits (parameters, residuals) are one-based, as numerics::dmatrix and
// numerics::dvector make them. The vector helpers, SumOfSquare and triangulation take plain
// zero-based arrays. Observations are one row per target (1-based) and one column per camera
// (1 to 4): the target's viewing angle in radians, the camera's direction being angle + π/4.

namespace mathutilities {

// One target of the legacy camera-bar orientation; 28 doubles in this order.
struct tagCBCORRECTINFO {
    double differences[12]; // between the estimates of camera pairs (triangulation)
    double x[4];            // estimates of the pairs (0, 1), (2, 3), (0, 3), (1, 2)
    double y[4];
    double first[4];        // first measured value of cameras 0 to 3
    double second[4];       // second measured value of cameras 0 to 3
};
static_assert(sizeof(tagCBCORRECTINFO) == 28 * sizeof(double), "28 doubles, no padding");

// Residuals f[1..] of the unknowns p[1..] for the observations obs.
using ResidualFunction = void (*)(double** obs, double* f, double* p);

// out = a × b (3-vectors; n is not used).
void CrossProduct(const double* a, const double* b, int n, double* out);
// Σ aᵢbᵢ over n elements.
double DotProduct(const double* a, const double* b, int n);

// The identity when rows equals cols; otherwise m is left as it is.
void eye(double** m, int rows, int cols);

// out (n × m) = V · diag(w⁺) · Uᵀ from a = U · diag(w) · Vᵀ, where w⁺ inverts the singular values
// above max(m, n) · ε · w_max and drops the others (so a singular a gives finite values).
// a is overwritten by U. False when the decomposition failed; a and out are then unchanged.
bool dpinv(double** a, int m, int n, double** out);

// Four-point fit; obs is 4 × 4. Unknowns: the four targets' positions, then δL, δR, the right
// cameras' vertical offset h and their x position w. residual is the largest absolute residual
// of the last evaluation. False when the solve gave a value that is not finite; the outputs are
// then unchanged.
bool halcyra_Calibrate(double** obs, double& leftDelta, double& rightDelta, double& aspect,
                       double& offset, double& residual);
// Its 16 residuals from the 12 unknowns.
void EvalF(double** obs, double* f, double* p);

// Six-point fit; obs is 6 × 4. False, with the outputs unchanged, when the solve gave a value
// that is not finite.
bool pellion_CalibrateQuadrangle(double** obs, double& dBL, double& dTL, double& dTR,
                                 double& dBR, double& aspect, double& h1, double& w1, double& h2,
                                 double& w2);
// Its 24 residuals from the 12 target coordinates and the 8 parameters
// (δBL, δTL, δTR, δBR, h1, w1, h2, w2).
void PlioEvalFQuadrangle(double** obs, double* f, double* p);

// Gauss-Newton fit of params[1..paramCount] (start values on entry) with the positions of 4 or
// 6 targets as further unknowns. False, with params unchanged, for another target count or when
// a value turns non-finite.
bool PlioCalibrate4Cam(double** obs, int targets, double* params, int paramCount,
                       ResidualFunction residuals);

// Rectangle residual of eight targets seen by cameras 1 and 2 turned by params[0], params[1]:
// sum of the six squared residuals; x[8], y[8] the positions, sides[4] the side lengths.
void SumOfSquare(const double* params, const tagCBCORRECTINFO* targets, double* sum, double* x,
                 double* y, double* sides);

// Position estimates of one target from the four camera pairs (corrections[4] turn the cameras)
// and, by mode, their differences: 255 all twelve, 0 to 3 the two without that camera, any
// other mode none.
void triangulation(tagCBCORRECTINFO& target, const double* corrections, double scale, int mode);

} // namespace mathutilities
