#pragma once
// Geometry of one-dimensional cameras. A camera is a 2 × 3 projection matrix P: it sees the board
// point (x, y) at u = (P[0]·(x, y, 1)) / (P[1]·(x, y, 1)). Lens correction, triangulation of a
// board point from one coordinate of each of two cameras and its inverse, and, for calibration,
// the estimation of a projection matrix, the camera's centre and angle, and mutual-proximity
// pairing. All arithmetic in double precision. Pure functions; any thread.

#include <complex>
#include <utility>
#include <vector>

#include "MultiTouchTypes.h"
#include "NrContainers.h"

namespace geometric {

using numerics::Mat3DDoub;
using numerics::MatDoub;
using numerics::VecDoub;

// The board point seen at u1 by camera P1 and at u2 by camera P2. A near-singular system
// (10⁶·|det| ≤ 1, or a NaN determinant) is scaled by 10⁶ instead of 1/det. A result that is not
// finite, or a matrix that is not 2 × 3, is no position (0, 0).
mt::cartesian triangulate1D(double u1, double u2, const MatDoub& P1, const MatDoub& P2);

// The camera coordinate of `point`; a zero denominator gives an infinity or NaN, a matrix that is
// not 2 × 3 NaN.
double triangulate1Dreverse(const mt::cartesian& point, const MatDoub& P);

// Each coordinate corrected with the radial coefficients k[0..2], focal length f[0] and principal
// point c[0]. A missing coefficient counts as 0; a missing focal length or principal point makes
// every result NaN.
VecDoub LensCorrection(const VecDoub& u, const VecDoub& k, const VecDoub& f, const VecDoub& c);

// The camera centre, from the first null-space column of P; NaN when P holds a non-finite element.
mt::cartesian CameraPosition(const MatDoub& P);

// The camera's angle in radians, atan2(−P[1][0], P[1][1]) over that row's length (NaN when both
// are 0, or P is not 2 × 3).
double CameraTheta(const MatDoub& P);

// The coordinates moved to mean 0 and mean absolute deviation √2, and the 2 × 2 transform t that
// does it (applied to (u, 1)). Not finite when every coordinate is the same.
std::pair<VecDoub, MatDoub> NormalizePoints1D(const VecDoub& u);

// The n × 2 points moved to mean (0, 0) and mean distance √2 from it, and the 3 × 3 transform T
// that does it (applied to (x, y, 1)). The result has X's shape; columns past the second stay 0.
// NaN when X has fewer than two columns.
std::pair<MatDoub, MatDoub> NormalizePoints(const MatDoub& X);

// Renormalisation: the unit 6-vector p (6 × 1) with ξ·p ≈ 0 for the n columns ξ of Z, V0 (6 × 6 × n)
// the weights of each datum and W (n × 1) the starting weights. Each iteration takes the
// eigenvector of the smaller in magnitude of the last two eigenvalues of M − c·N in descending
// order (the later on a tie) and stops when that magnitude is at most eps. Zero iterations, or a
// decomposition that fails, leave the values it has (0 at first); so do V0 or W of another shape.
MatDoub Renorm(const MatDoub& Z, const Mat3DDoub& V0, const MatDoub& W, double eps, unsigned int iterations);

// The projection matrix of a camera that sees the n × 2 board points X at the n coordinates u,
// lens-corrected with k, f and c. The last argument is not used. NaN when X is not n × 2 or u
// has not n elements, or the camera coordinates are all the same.
MatDoub ProjectionMatrix(const MatDoub& X, const VecDoub& u, const VecDoub& k, const VecDoub& f, const VecDoub& c,
                         double unused);

// Pairs the points of a with those of b by mutual proximity (Gaussian of width sigma, the
// orthogonalised proximity above threshold); a and b become the pairs, the i-th elements of each a
// pair. Empty or non-finite input leaves both empty.
void exclprox(std::vector<std::complex<double>>& a, std::vector<std::complex<double>>& b, double sigma,
              double threshold);

} // namespace geometric

// For each column of M its largest value and the row it is in (the first of equal maxima); both
// vectors are sized to the columns.
void maxc(std::vector<double>& maxima, std::vector<int>& rows, const numerics::MatDoub& M);
// For each row of M its largest value and the column it is in (the first of equal maxima); both
// vectors are sized to the rows.
void maxr(std::vector<double>& maxima, std::vector<int>& columns, const numerics::MatDoub& M);
