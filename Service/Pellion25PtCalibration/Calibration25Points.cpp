#include "Calibration25Points.h"

#include "LUdcmp.h"
#include "SVD.h"

#include <cmath>
#include <limits>

namespace pellion25 {

namespace {

constexpr double kGradientTolerance = 1e-5;
constexpr double kSingularValueFloor = 1e-11;

// −3π/4, −π/4, π/4 and 3π/4: the cameras' ideal turns.
constexpr double kIdealAngles[kCameras] = {-2.35619449019235, -0.785398163397448,
                                           0.785398163397448, 2.35619449019235};

bool AspectOfBoard(int inches, double& aspect)
{
    switch (inches) {
    case 87:
        aspect = 1.5478;
        return true;
    case 77:
        aspect = 1.2951;
        return true;
    case 70:
        aspect = 1.7641;
        return true;
    default:
        return false;
    }
}

// c = −Q⁻¹·t of the camera matrix m (2 × 3, row by row): the point the camera sits at.
bool CameraPosition(const double* m, double& x, double& y)
{
    MatDoub q(2, 2);
    q[0][0] = m[0];
    q[0][1] = m[1];
    q[1][0] = m[3];
    q[1][1] = m[4];
    MatDoub inverse;
    if (!numerics::LUdcmp(q).inverse(inverse))
        return false;
    x = -(inverse[0][0] * m[2] + inverse[0][1] * m[5]);
    y = -(inverse[1][0] * m[2] + inverse[1][1] * m[5]);
    return true;
}

// Every camera's position (column k of C) from the matrices (row k of P).
bool CameraPositions(const MatDoub& P, MatDoub& C)
{
    C.assign(2, kCameras, 0.0);
    for (int k = 0; k < kCameras; ++k)
        if (!CameraPosition(P[k], C[0][k], C[1][k]))
            return false;
    return true;
}

} // namespace

Calibration25State::Calibration25State(const double observations[kTargets][kCameras])
    : X(kTargets, 0.0), Y(kTargets, 0.0), residuals(kResiduals, 0.0)
{
    for (int i = 0; i < kTargets; ++i)
        for (int k = 0; k < kCameras; ++k)
            obs[i][k] = observations[i][k];
}

void MatrixMatrixMul(const MatDoub& A, const MatDoub& B, MatDoub& C)
{
    C.assign(A.nrows(), B.ncols(), 0.0);
    for (int r = 0; r < A.nrows(); ++r)
        for (int k = 0; k < A.ncols(); ++k)
            for (int c = 0; c < B.ncols(); ++c)
                C[r][c] += A[r][k] * B[k][c];
}

void MatrixColVecMul(const MatDoub& A, const VecDoub& v, VecDoub& out)
{
    out.assign(A.nrows(), 0.0);
    for (int r = 0; r < A.nrows(); ++r)
        for (int c = 0; c < A.ncols(); ++c)
            out[r] += A[r][c] * v[c];
}

void MatrixTrans(const MatDoub& A, MatDoub& B)
{
    B.assign(A.ncols(), A.nrows(), 0.0);
    for (int r = 0; r < A.nrows(); ++r)
        for (int c = 0; c < A.ncols(); ++c)
            B[c][r] = A[r][c];
}

bool LinearLeastSquare(const MatDoub& A, const VecDoub& b, VecDoub& x)
{
    MatDoub At, AtA;
    VecDoub Atb;
    MatrixTrans(A, At);
    MatrixMatrixMul(At, A, AtA);
    MatrixColVecMul(At, b, Atb);
    return numerics::LUdcmp(AtA).solve(Atb, x);
}

bool MatrixLeftDivision(const MatDoub& A, const VecDoub& b, VecDoub& x)
{
    return numerics::SVD(A).solve(b, x, kSingularValueFloor);
}

void ComputeDefaultProj(const double* angles, double aspect, VecDoub& proj)
{
    const double positions[kCameras][2] = {{0, 1}, {0, 0}, {aspect, 0}, {aspect, 1}};
    proj.assign(kParameters, 0.0);
    for (int k = 0; k < kCameras; ++k) {
        const double s = std::sin(angles[k]), c = std::cos(angles[k]);
        const double cx = positions[k][0], cy = positions[k][1];
        double m[6] = {s, c, -(s * cx + c * cy), c, -s, -(c * cx - s * cy)};
        const double centreDepth = 0.5 * m[3] + 0.5 * m[4] + m[5];
        for (int e = 0; e < 6; ++e)
            proj[6 * k + e] = centreDepth < 0 ? -m[e] : m[e];
    }
}

double Fitfn(const VecDoub& p, Calibration25State& state)
{
    for (int i = 0; i < kTargets; ++i) {
        MatDoub lines(kCameras, 2);
        VecDoub rhs(kCameras);
        for (int k = 0; k < kCameras; ++k) {
            const double* m = &p[6 * k];
            const double u = state.obs[i][k];
            lines[k][0] = m[0] - u * m[3];
            lines[k][1] = m[1] - u * m[4];
            rhs[k] = -(m[2] - u * m[5]);
        }
        VecDoub position;
        if (!LinearLeastSquare(lines, rhs, position))
            return HUGE_VAL;
        state.X[i] = position[0];
        state.Y[i] = position[1];
        for (int k = 0; k < kCameras; ++k) {
            const double a = lines[k][0], b = lines[k][1];
            const double length = std::sqrt(a * a + b * b);
            if (!(length > 0))
                return HUGE_VAL;
            state.residuals[kCameras * i + k] =
                (a * position[0] + b * position[1] - rhs[k]) / length;
        }
    }
    for (int k = 0; k < kCameras; ++k) {
        const double* m = &p[6 * k];
        state.residuals[kTargets * kCameras + k] = 2 * (m[3] * m[3] + m[4] * m[4] - 1);
    }
    double sum = 0;
    for (int r = 0; r < kResiduals; ++r)
        sum += state.residuals[r] * state.residuals[r];
    return sum / 80;
}

double Fun::operator()(const VecDoub& p)
{
    m_value = Fitfn(p, m_state);
    m_point = p;
    return m_value;
}

void Fun::df(const VecDoub& p, VecDoub& g)
{
    const double f0 = p == m_point ? m_value : (*this)(p);
    const double rootEps = std::sqrt(std::numeric_limits<double>::epsilon());
    VecDoub x = p;
    g.assign(p.size(), 0.0);
    for (int i = 0; i < p.size(); ++i) {
        const double saved = x[i];
        x[i] += rootEps * std::max(std::fabs(saved), 1.0);
        const double step = x[i] - saved;
        g[i] = (Fitfn(x, m_state) - f0) / step;
        x[i] = saved;
    }
}

numerics::MinimiserStatus Fminunc(VecDoub& p, Calibration25State& state)
{
    Fun fun(state);
    int iterations = 0;
    double value = 0;
    return numerics::dfpmin(p, kGradientTolerance, iterations, value, fun);
}

bool SimilarityTrans2fn(const MatDoub& P, const MatDoub& C, const VecDoub& X, const VecDoub& Y,
                        MatDoub& P2, MatDoub& C2, MatDoub& S, VecDoub& X2, VecDoub& Y2)
{
    const double ax = C[0][0], ay = C[1][0]; // camera 0, to (0, 1)
    const double bx = C[0][1], by = C[1][1]; // camera 1, to (0, 0)
    MatDoub equations(4, 4, 0.0);
    const double rows[4][4] = {{bx, -by, 1, 0}, {by, bx, 0, 1}, {ax, -ay, 1, 0}, {ay, ax, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            equations[r][c] = rows[r][c];
    VecDoub rhs(4, 0.0);
    rhs[3] = 1;
    VecDoub st;
    if (!MatrixLeftDivision(equations, rhs, st))
        return false;
    const double s = st[0], t = st[1], tx = st[2], ty = st[3];
    // Coinciding cameras leave the equations without an exact solution.
    constexpr double kTolerance = 1e-9;
    if (std::fabs(s * bx - t * by + tx) > kTolerance || std::fabs(t * bx + s * by + ty) > kTolerance
        || std::fabs(s * ax - t * ay + tx) > kTolerance
        || std::fabs(t * ax + s * ay + ty - 1) > kTolerance)
        return false;
    S.assign(3, 3, 0.0);
    S[0][0] = s;
    S[0][1] = -t;
    S[0][2] = tx;
    S[1][0] = t;
    S[1][1] = s;
    S[1][2] = ty;
    S[2][2] = 1;
    MatDoub inverse;
    if (!numerics::LUdcmp(S).inverse(inverse))
        return false;
    X2.assign(X.size(), 0.0);
    Y2.assign(Y.size(), 0.0);
    for (int i = 0; i < X.size(); ++i) {
        X2[i] = s * X[i] - t * Y[i] + tx;
        Y2[i] = t * X[i] + s * Y[i] + ty;
    }
    P2.assign(kCameras, 6, 0.0);
    for (int k = 0; k < kCameras; ++k) {
        MatDoub camera(2, 3), moved;
        for (int e = 0; e < 6; ++e)
            camera[e / 3][e % 3] = P[k][e];
        MatrixMatrixMul(camera, inverse, moved);
        for (int e = 0; e < 6; ++e)
            P2[k][e] = moved[e / 3][e % 3];
    }
    return CameraPositions(P2, C2);
}

bool Calibration25Pts(int boardInches, const double obs[kTargets][kCameras],
                      double camPos[kCameras][2], double proj[kCameras][6], double& aspect,
                      double& h1, double& w1, double& h2, double& w2)
{
    double boardAspect = 0;
    if (!AspectOfBoard(boardInches, boardAspect))
        return false;
    Calibration25State state(obs);
    VecDoub p;
    ComputeDefaultProj(kIdealAngles, boardAspect, p);
    if (Fminunc(p, state) != numerics::MinimiserStatus::Converged)
        return false;
    // The positions of the result itself, not of the last gradient step.
    if (!std::isfinite(Fitfn(p, state)))
        return false;
    MatDoub P(kCameras, 6), C;
    for (int k = 0; k < kCameras; ++k)
        for (int e = 0; e < 6; ++e)
            P[k][e] = p[6 * k + e];
    MatDoub P2, C2, S;
    VecDoub X2, Y2;
    if (!CameraPositions(P, C) || !SimilarityTrans2fn(P, C, state.X, state.Y, P2, C2, S, X2, Y2))
        return false;
    if (!numerics::allFinite(P2) || !numerics::allFinite(C2))
        return false;
    for (int k = 0; k < kCameras; ++k) {
        camPos[k][0] = C2[0][k];
        camPos[k][1] = C2[1][k];
        for (int e = 0; e < 6; ++e)
            proj[k][e] = P2[k][e];
    }
    const double x2 = C2[0][2], y2 = C2[1][2], x3 = C2[0][3], y3 = C2[1][3];
    aspect = x2 <= x3 ? x3 : x2;
    h1 = y2;
    w1 = x2;
    h2 = y3 - 1;
    w2 = x3;
    return true;
}

} // namespace pellion25
