#include "ProjectionFit.h"

#include "LUdcmp.h"
#include "MathTrace.h"
#include "SVD.h"

#include <cmath>

namespace nr_c304namespace {

using numerics::LUdcmp;
using numerics::SVD;

namespace {

constexpr int kMaxIterations = 20;
constexpr double kDifferenceStep = 1e-8;

VecDoub vector3(double a, double b, double c)
{
    VecDoub v(3);
    v[0] = a;
    v[1] = b;
    v[2] = c;
    return v;
}

// The six terms 1, u, v, uv, u², v².
void terms(double u, double v, double t[6])
{
    t[0] = 1.0;
    t[1] = u;
    t[2] = v;
    t[3] = u * v;
    t[4] = u * u;
    t[5] = v * v;
}

void traceMatrix(const MatDoub& M, double scale = 1.0)
{
    for (int i = 0; i < M.nrows(); ++i)
        trace(" %g  %g  %g\n", M[i][0] * scale, M[i][1] * scale, M[i][2] * scale);
}

struct Lens {
    double W, H, s, xp, yp, K1, K2, K3;
    explicit Lens(const MatDoub& m)
        : W(m[0][0]), H(m[0][1]), s(m[1][0]), xp(m[3][0]), yp(m[4][0]), K1(m[5][0]), K2(m[6][0]),
          K3(m[7][0])
    {
    }
    void toMm(double px, double py, double& mx, double& my) const
    {
        mx = s * px - (xp + W * s / 2.0);
        my = s * py - (yp + H * s / 2.0);
    }
    void toPixels(double mx, double my, double& px, double& py) const
    {
        px = mx / s + W / 2.0 + xp / s;
        py = my / s + H / 2.0 + yp / s;
    }
    void undistort(double dx, double dy, double& ux, double& uy) const
    {
        const double r2 = dx * dx + dy * dy;
        const double f = 1.0 + r2 * (K1 + r2 * (K2 + r2 * K3));
        ux = dx * f;
        uy = dy * f;
    }
};

double sumOfSquares(const VecDoub& r)
{
    double s = 0.0;
    for (int i = 0; i < r.size(); ++i)
        s += r[i] * r[i];
    return s;
}

// J stored by parameter: column j of the Jacobian is J[j][0..m-1].
void jacobian(const ResidualFunction& residuals, const VecDoub& P, const VecDoub& r, MatDoub& J,
              VecDoub& shifted, VecDoub& rs)
{
    shifted = P;
    const int m = r.size();
    for (int j = 0; j < P.size(); ++j) {
        shifted[j] = P[j] + kDifferenceStep;
        residuals(shifted, rs);
        double* column = J[j];
        for (int i = 0; i < m; ++i)
            column[i] = (rs[i] - r[i]) / kDifferenceStep;
        shifted[j] = P[j];
    }
}

// N = JᵀJ + λ I and g = Jᵀ r.
void normalEquations(const MatDoub& J, const VecDoub& r, double lambda, MatDoub& N, VecDoub& g)
{
    const int p = J.nrows();
    const int m = J.ncols();
    for (int a = 0; a < p; ++a) {
        const double* ca = J[a];
        for (int b = a; b < p; ++b) {
            const double* cb = J[b];
            double s = 0.0;
            for (int i = 0; i < m; ++i)
                s += ca[i] * cb[i];
            N[a][b] = s;
            N[b][a] = s;
        }
        N[a][a] += lambda;
        double s = 0.0;
        for (int i = 0; i < m; ++i)
            s += ca[i] * r[i];
        g[a] = s;
    }
}

// Rows [1, x, y, xy, x², y², 0…, -X x, …] = X and the like for Y, solved in the least-squares sense.
bool linearStart(const VecDoub& x, const VecDoub& y, const VecDoub& X, const VecDoub& Y,
                 VecDoub& start)
{
    const int n = x.size();
    MatDoub A(2 * n, 17, 0.0);
    VecDoub b(2 * n);
    for (int k = 0; k < n; ++k) {
        double t[6];
        terms(x[k], y[k], t);
        for (int j = 0; j < 6; ++j) {
            A[k][j] = t[j];
            A[n + k][6 + j] = t[j];
        }
        for (int j = 1; j < 6; ++j) {
            A[k][11 + j] = -X[k] * t[j];
            A[n + k][11 + j] = -Y[k] * t[j];
        }
        b[k] = X[k];
        b[n + k] = Y[k];
    }
    const SVD svd(A);
    return svd.ok() && svd.solve(b, start, svd.halfRootThreshold());
}

} // namespace

void normalize_pts(const int& n, const VecDoub& x, const VecDoub& y, VecDoub& xn, VecDoub& yn,
                   MatDoub& T)
{
    double mx = 0.0;
    double my = 0.0;
    for (int k = 0; k < n; ++k) {
        mx += x[k];
        my += y[k];
    }
    mx /= n;
    my /= n;
    double mean = 0.0;
    for (int k = 0; k < n; ++k)
        mean += std::hypot(x[k] - mx, y[k] - my);
    mean /= n;
    const double s = 1.4142135623730951 / mean;
    T.assign(3, 3, 0.0);
    T[0][0] = s;
    T[0][2] = -s * mx;
    T[1][1] = s;
    T[1][2] = -s * my;
    T[2][2] = 1.0;
    for (int k = 0; k < n; ++k) {
        xn[k] = s * x[k] - s * mx;
        yn[k] = s * y[k] - s * my;
    }
}

bool BasicHomographyFit(const int& n, const VecDoub& x, const VecDoub& y, const VecDoub& X,
                        const VecDoub& Y, MatDoub& H)
{
    if (n < 4 || x.size() < n || y.size() < n || X.size() < n || Y.size() < n)
        return false;
    VecDoub xn(n), yn(n), Xn(n), Yn(n);
    MatDoub T1(3, 3), T2(3, 3);
    normalize_pts(n, x, y, xn, yn, T1);
    normalize_pts(n, X, Y, Xn, Yn, T2);
    MatDoub A(2 * n, 9, 0.0);
    for (int k = 0; k < n; ++k) {
        const double row[2][9] = {
            {xn[k], yn[k], 1, 0, 0, 0, -Xn[k] * xn[k], -Xn[k] * yn[k], -Xn[k]},
            {0, 0, 0, xn[k], yn[k], 1, -Yn[k] * xn[k], -Yn[k] * yn[k], -Yn[k]}};
        for (int j = 0; j < 9; ++j) {
            A[k][j] = row[0][j];
            A[n + k][j] = row[1][j];
        }
    }
    const SVD svd(A);
    const LUdcmp lu2(T2);
    MatDoub T2inv;
    if (!svd.ok() || !lu2.inverse(T2inv))
        return false;
    MatDoub Hn(3, 3);
    for (int i = 0; i < 9; ++i)
        Hn[i / 3][i % 3] = svd.v()[i][8];
    trace("\n Normalized homography:\n");
    traceMatrix(Hn);
    MatDoub HT1(3, 3);
    matmult(Hn, T1, HT1);
    H.assign(3, 3, 0.0);
    matmult(T2inv, HT1, H);
    trace("\n Un-normalized homography:\n");
    traceMatrix(H);
    trace("\n H normalized by H(3,3): \n");
    traceMatrix(H, 1.0 / H[2][2]);
    trace("\n Reprojection (x,y) error (pixels) and projective depth: \n");
    bool negative = false;
    for (int k = 0; k < n; ++k) {
        const VecDoub source = vector3(x[k], y[k], 1.0);
        VecDoub p(3);
        matvec(source, H, p);
        trace(" %g  %g  %g\n", X[k] - p[0] / p[2], Y[k] - p[1] / p[2], p[2]);
        negative = negative || p[2] < 0.0;
    }
    if (negative) {
        trace(" Depth test: changing sign of H.\n");
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                H[i][j] = -H[i][j];
    }
    return true;
}

void reproject(const VecDoub& x, const VecDoub& y, const VecDoub& X, const VecDoub& Y,
               const VecDoub& P, VecDoub& r)
{
    const int n = x.size();
    for (int k = 0; k < n; ++k) {
        const double u = P[17 + k];
        const double v = P[17 + n + k];
        double t[6];
        terms(u, v, t);
        double a = 0.0, b = 0.0, d = 1.0;
        for (int j = 0; j < 6; ++j) {
            a += P[j] * t[j];
            b += P[6 + j] * t[j];
        }
        for (int j = 1; j < 6; ++j)
            d += P[11 + j] * t[j];
        r[k] = X[k] - a / d;
        r[n + k] = Y[k] - b / d;
        r[2 * n + k] = x[k] - u;
        r[3 * n + k] = y[k] - v;
    }
}

LevenbergMarquardtResult levenberg_marquardt(const ResidualFunction& residuals, VecDoub& P,
                                             int residualCount, double divisor)
{
    const int p = P.size();
    LevenbergMarquardtResult result;
    double lambda = 0.001;
    double previous = 1e12;
    VecDoub r(residualCount), trial(residualCount), rs(residualCount), shifted, g(p), delta(p);
    MatDoub J(p, residualCount), N(p, p);
    VecDoub next(p);
    for (int iteration = 1; iteration <= kMaxIterations; ++iteration) {
        result.iterations = iteration;
        residuals(P, r);
        double chi2 = sumOfSquares(r) / divisor;
        jacobian(residuals, P, r, J, shifted, rs);
        normalEquations(J, r, lambda, N, g);
        const LUdcmp lu(N);
        double chi2Next = HUGE_VAL;
        if (lu.solve(g, delta)) {
            for (int j = 0; j < p; ++j)
                next[j] = P[j] - delta[j];
            residuals(next, trial);
            chi2Next = sumOfSquares(trial) / divisor;
        }
        if (chi2 > chi2Next) {
            P = next;
            chi2 = chi2Next;
            lambda /= 10.0;
        } else {
            lambda *= 10.0;
            ++result.rejected;
        }
        result.chi2 = chi2;
        if (std::fabs(chi2 - previous) < 1e-12) {
            result.converged = true;
            trace(" Converged. \n");
            break;
        }
        previous = chi2;
    }
    return result;
}

bool GeneralizedFit(const VecDoub& x, const VecDoub& y, const VecDoub& X, const VecDoub& Y,
                    VecDoub& coef, const int& verbose)
{
    const int n = x.size();
    if (n < 9 || y.size() != n || X.size() != n || Y.size() != n)
        return false;
    VecDoub start;
    if (!linearStart(x, y, X, Y, start))
        return false;
    VecDoub P(2 * n + 17);
    for (int j = 0; j < 17; ++j)
        P[j] = start[j];
    for (int k = 0; k < n; ++k) {
        P[17 + k] = x[k];
        P[17 + n + k] = y[k];
    }
    const ResidualFunction residuals = [&](const VecDoub& params, VecDoub& r) {
        reproject(x, y, X, Y, params, r);
    };
    const LevenbergMarquardtResult fit = levenberg_marquardt(residuals, P, 4 * n, 2.0 * n - 17.0);
    if (verbose)
        trace(" Iterations = %d , steps rejected = %d , chi-squared = %g\n", fit.iterations,
              fit.rejected, fit.chi2);
    coef.resize(18);
    for (int j = 0; j < 12; ++j)
        coef[j] = P[j];
    coef[12] = 1.0;
    for (int j = 0; j < 5; ++j)
        coef[13 + j] = P[12 + j];
    return fit.converged;
}

void undistort4(const int& n, const MatDoub& lens, const VecDoub& x, const VecDoub& y, VecDoub& xu,
                VecDoub& yu, const int& verbose)
{
    const Lens l(lens);
    if (verbose) {
        trace(" Lens parameters: \n");
        trace("  W (pixels) = %f , H (pixels) = %f\n", l.W, l.H);
        trace("  Pixel size (mm/pixel) = %8.4f\n", l.s);
        trace("  Focal length (mm) = %8.4f\n", lens[2][0]);
        trace("  xp (mm) = %8.4f , yp (mm) = %8.4f\n", l.xp, l.yp);
        trace("  K1 = %g\n", l.K1);
        trace("  K2 = %g\n", l.K2);
        trace("  K3 = %g\n", l.K3);
    }
    trace(" Undistorting...\n");
    for (int k = 0; k < n; ++k) {
        double mx, my, ux, uy;
        l.toMm(x[k], y[k], mx, my);
        l.undistort(mx, my, ux, uy);
        l.toPixels(ux, uy, xu[k], yu[k]);
    }
}

void project(const int& n, const MatDoub& H, const VecDoub& X, const VecDoub& Y, VecDoub& x,
             VecDoub& y)
{
    for (int k = 0; k < n; ++k) {
        const VecDoub target = vector3(X[k], Y[k], 1.0);
        VecDoub p(3);
        matvec(target, H, p);
        x[k] = p[0] / p[2];
        y[k] = p[1] / p[2];
    }
}

void invert_undist2(const int& n, const MatDoub& lens, const VecDoub& xu, const VecDoub& yu,
                    VecDoub& xd, VecDoub& yd)
{
    const Lens l(lens);
    for (int k = 0; k < n; ++k) {
        double mx, my;
        l.toMm(xu[k], yu[k], mx, my);
        double dx = mx, dy = my;
        for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
            double fx, fy;
            l.undistort(dx, dy, fx, fy);
            fx -= mx;
            fy -= my;
            if (fx * fx + fy * fy <= 1e-16)
                break;
            double ax, ay, bx, by;
            l.undistort(dx + kDifferenceStep, dy, ax, ay);
            l.undistort(dx, dy + kDifferenceStep, bx, by);
            MatDoub J(2, 2);
            J[0][0] = (ax - mx - fx) / kDifferenceStep;
            J[1][0] = (ay - my - fy) / kDifferenceStep;
            J[0][1] = (bx - mx - fx) / kDifferenceStep;
            J[1][1] = (by - my - fy) / kDifferenceStep;
            VecDoub F(2);
            F[0] = fx;
            F[1] = fy;
            VecDoub delta;
            if (!LUdcmp(J).solve(F, delta))
                break;
            dx -= delta[0];
            dy -= delta[1];
        }
        l.toPixels(dx, dy, xd[k], yd[k]);
    }
}

bool generalized_coef(const MatDoub& H, const VecDoub& X, const VecDoub& Y, const MatDoub& lens,
                      VecDoub& coef, const int& verbose)
{
    const int n = X.size();
    VecDoub xu(n), yu(n), x(n), y(n);
    project(n, H, X, Y, xu, yu);
    invert_undist2(n, lens, xu, yu, x, y);
    for (int k = 0; k < n; ++k) {
        x[k] /= 752.0;
        y[k] /= 480.0;
    }
    return GeneralizedFit(X, Y, x, y, coef, verbose);
}

namespace {

// Device points (normalised) to undistorted camera pixels, then the homography from the first
// targets to them and the map over all targets.
bool fitThroughLens(const VecDoub& x, const VecDoub& y, const VecDoub& X, const VecDoub& Y,
                    const MatDoub& lens, VecDoub& coef, int verbose, const char* heading)
{
    const int n = x.size();
    VecDoub px(n), py(n), ux(n), uy(n);
    for (int k = 0; k < n; ++k) {
        px[k] = lens[0][0] * x[k];
        py[k] = lens[0][1] * y[k];
    }
    undistort4(n, lens, px, py, ux, uy, verbose);
    if (heading)
        trace("%s", heading);
    MatDoub H(3, 3);
    if (!BasicHomographyFit(n, X, Y, ux, uy, H))
        return false;
    trace(" Converting to generalized projection...\n");
    return generalized_coef(H, X, Y, lens, coef, 0);
}

} // namespace

bool LensParamAssistedFit(const VecDoub& x, const VecDoub& y, const VecDoub& X, const VecDoub& Y,
                          const MatDoub& lens, VecDoub& coef)
{
    if (x.size() != y.size() || x.size() < 4 || X.size() < x.size() || Y.size() != X.size())
        return false;
    const bool ok = fitThroughLens(x, y, X, Y, lens, coef, x.size() == 4 ? 1 : 0, nullptr);
    trace(ok ? " Lens parameter assisted fit converged.\n"
             : " * Lens parameter assisted fit did NOT converge!\n");
    return ok;
}

bool InitialBoundary(const VecDoub& x, const VecDoub& y, const VecDoub& X, const VecDoub& Y,
                     const MatDoub& lens, VecDoub& coef)
{
    if (x.size() < 2 || y.size() < 2 || X.size() < 4 || Y.size() != X.size())
        return false;
    const double d = std::hypot(x[1] - x[0], y[1] - y[0]);
    const double sx[4] = {x[0], x[1], x[1], x[0]};
    const double sy[4] = {y[0], y[1], y[1] + d, y[0] + d};
    return fitThroughLens(VecDoub(4, sx), VecDoub(4, sy), X, Y, lens, coef, 0,
                          "\n Initial four-point homography:\n");
}

void matmult(const MatDoub& A, const MatDoub& B, MatDoub& C)
{
    const int n = A.nrows();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double s = 0.0;
            for (int k = 0; k < n; ++k)
                s += A[i][k] * B[k][j];
            C[i][j] = s;
        }
}

void matvec(const VecDoub& v, const MatDoub& M, VecDoub& out)
{
    const int n = M.nrows();
    for (int i = 0; i < n; ++i) {
        double s = 0.0;
        for (int k = 0; k < n; ++k)
            s += M[i][k] * v[k];
        out[i] = s;
    }
}

} // namespace nr_c304namespace
