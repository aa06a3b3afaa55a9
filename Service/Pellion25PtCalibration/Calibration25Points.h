#pragma once
// The 25-point calibration fit of the large Pellion camera boards: a 2 × 3 projection matrix for
// each corner camera (0 bottom left, 1 top left, 2 top right, 3 bottom right), the cameras'
// positions and the board's aspect ratio, fitted to the 25 × 4 viewing directions of the
// calibration targets. A camera with matrix rows r₀, r₁ sees the board point (x, y) at
// u = r₀·(x, y, 1) / r₁·(x, y, 1); observations are those u values.
//
// Every fit keeps its observations and intermediate results in its own Calibration25State, so
// fits may run on several threads at once. Runs on the caller's thread.

#include "Dfpmin.h"
#include "NrContainers.h"

namespace pellion25 {

using numerics::MatDoub;
using numerics::VecDoub;

constexpr int kTargets = 25;
constexpr int kCameras = 4;
constexpr int kParameters = 6 * kCameras;          // the matrices, camera after camera, row by row
constexpr int kResiduals = kTargets * kCameras + kCameras;

// The observations of one fit and the results of its last objective evaluation.
struct Calibration25State {
    explicit Calibration25State(const double observations[kTargets][kCameras]);

    double obs[kTargets][kCameras];
    VecDoub X;         // the targets' estimated positions
    VecDoub Y;
    VecDoub residuals; // kResiduals values
};

// Fits the board of that size (87, 77 or 70 inches). camPos receives each camera's (x, y) in the
// board frame (camera 1 at (0, 0), camera 0 at (0, 1)), proj each camera's matrix row by row;
// aspect is the larger x of cameras 2 and 3, h1, w1 camera 2's y and x, h2, w2 camera 3's
// y − 1 and x. False, with every output unchanged, for another size, when the minimiser cannot
// finish, or when a result is degenerate or not finite.
bool Calibration25Pts(int boardInches, const double obs[kTargets][kCameras],
                      double camPos[kCameras][2], double proj[kCameras][6], double& aspect,
                      double& h1, double& w1, double& h2, double& w2);

// The ideal matrices (kParameters elements) of cameras at (0, 1), (0, 0), (a, 0), (a, 1) turned
// by angles[0..3], each signed so that the board's centre lies at positive depth.
void ComputeDefaultProj(const double* angles, double aspect, VecDoub& proj);

// Sum of the squared residuals / 80: each target's distance from the viewing lines through it,
// its position being the least-squares meeting point of its four lines, and 2·(|r₁ left|² − 1)
// per camera. Keeps the positions and residuals in state. Infinite when a target's lines
// cannot be solved.
double Fitfn(const VecDoub& p, Calibration25State& state);

// The objective as the minimiser takes it: its value, and its gradient by forward differences.
class Fun {
public:
    explicit Fun(Calibration25State& state) : m_state(state) {}
    double operator()(const VecDoub& p);
    void df(const VecDoub& p, VecDoub& g);

private:
    Calibration25State& m_state;
    VecDoub m_point; // where m_value was taken
    double m_value = 0;
};

// Minimises the objective from p, in place (gradient tolerance 10⁻⁵).
numerics::MinimiserStatus Fminunc(VecDoub& p, Calibration25State& state);

// Carries the matrices P (4 × 6), camera positions C (2 × 4) and target positions X, Y into the
// board frame by the similarity S (3 × 3) that puts camera 1 at (0, 0) and camera 0 at (0, 1).
// False when the two cameras coincide or a matrix cannot be inverted.
bool SimilarityTrans2fn(const MatDoub& P, const MatDoub& C, const VecDoub& X, const VecDoub& Y,
                        MatDoub& P2, MatDoub& C2, MatDoub& S, VecDoub& X2, VecDoub& Y2);

// x solving AᵀA·x = Aᵀb by LU decomposition; false when AᵀA is singular.
bool LinearLeastSquare(const MatDoub& A, const VecDoub& b, VecDoub& x);
// x = V·W⁺·Uᵀ·b, W⁺ holding 1 / wᵢ where wᵢ > 10⁻¹¹; false when the decomposition failed.
bool MatrixLeftDivision(const MatDoub& A, const VecDoub& b, VecDoub& x);
void MatrixMatrixMul(const MatDoub& A, const MatDoub& B, MatDoub& C);
void MatrixColVecMul(const MatDoub& A, const VecDoub& v, VecDoub& out);
void MatrixTrans(const MatDoub& A, MatDoub& B);

} // namespace pellion25
