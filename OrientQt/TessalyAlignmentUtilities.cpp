#include "TessalyAlignmentUtilities.h"

#include "TessalyAlignment.h"

#include "LUdcmp.h"
#include "MathTrace.h"
#include "ProjectionFit.h"
#include "SVD.h"
#include "Statistics.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <limits>

namespace nr_c304namespace {

using numerics::LUdcmp;
using numerics::SVD;
using numerics::allFinite;

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kMaxDraws = 101;
constexpr int kMaxTrials = 1000;
constexpr double kTickTurns = 0.0625;

void drawIndices(int n, RandomSource& random, VecInt& idx)
{
    for (int j = 0; j < 3; ++j)
        idx[j] = static_cast<int>(random() % static_cast<unsigned>(n));
}

// Three indices drawn with repeats until `usable` takes the triple. When the first 100 draws
// were all refused, the 101st ends the drawing whatever it gives and sets limitHit; the result
// tells whether `usable` takes the triple drawn last.
template <class Usable>
bool drawUsableTriple(int n, RandomSource& random, VecInt& idx, bool& limitHit, Usable usable)
{
    limitHit = false;
    for (int draw = 1; draw < kMaxDraws; ++draw) {
        drawIndices(n, random, idx);
        if (usable(idx))
            return true;
    }
    drawIndices(n, random, idx);
    trace(" Cannot select a non-degenerate data set!\n");
    limitHit = true;
    return usable(idx);
}

// A triple that is not degenerate.
bool drawTriple(const VecDoub& x, const VecDoub& y, const VecDoub& z, RandomSource& random,
                VecInt& idx, bool& limitHit)
{
    return drawUsableTriple(x.size(), random, idx, limitHit,
                            [&](const VecInt& i) { return !is_degenerate(x, y, z, i); });
}

// A triple that is not degenerate and gives its three-point plane A: three points on one line
// of the board (their depths not quite on one line in space) give none and are drawn again.
bool drawPlaneTriple(const VecDoub& x, const VecDoub& y, const VecDoub& z, RandomSource& random,
                     VecInt& idx, VecDoub& A, bool& limitHit)
{
    return drawUsableTriple(x.size(), random, idx, limitHit, [&](const VecInt& i) {
        return !is_degenerate(x, y, z, i) && plane_3pt(x, y, z, i, A);
    });
}

// True when some triple of the points is not degenerate.
bool anyTripleSpansAPlane(const VecDoub& x, const VecDoub& y, const VecDoub& z)
{
    const int n = x.size();
    VecInt idx(3);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                idx[0] = i;
                idx[1] = j;
                idx[2] = k;
                if (!is_degenerate(x, y, z, idx))
                    return true;
            }
    return false;
}

double planeHeight(const VecDoub& A, double x, double y)
{
    return A[0] * x + A[1] * y + A[2];
}

// z = -z where the three-point plane lies below zero; returns how many were flipped.
int unfold(const VecDoub& x, const VecDoub& y, VecDoub& z, const VecDoub& A, const VecInt* only)
{
    int count = 0;
    const int n = only ? only->size() : x.size();
    for (int j = 0; j < n; ++j) {
        const int k = only ? (*only)[j] : j;
        if (planeHeight(A, x[k], y[k]) < 0.0) {
            z[k] = -z[k];
            ++count;
        }
    }
    return count;
}

VecDoub subset(const VecDoub& v, const VecInt& idx)
{
    VecDoub out(idx.size());
    for (int j = 0; j < idx.size(); ++j)
        out[j] = v[idx[j]];
    return out;
}

void traceVector(const VecDoub& v, const char* format)
{
    for (int i = 0; i < v.size(); ++i)
        trace(format, v[i]);
    trace("\n");
}

void traceMatrix(const MatDoub& M)
{
    for (int i = 0; i < M.nrows(); ++i) {
        for (int j = 0; j < M.ncols(); ++j)
            trace(" %g ", M[i][j]);
        trace("\n");
    }
}

// One "X  Y  Z" line per point (of idx when given) to the named file of the folder.
void writePoints(const DiagnosticFolder* files, const char* name, const char* heading,
                 const VecDoub& x, const VecDoub& y, const VecDoub& z, const VecInt* idx = nullptr)
{
    std::FILE* out = files ? files->open(name) : nullptr;
    if (!out)
        return;
    if (heading)
        std::fputs(heading, out);
    const int n = idx ? idx->size() : x.size();
    for (int j = 0; j < n; ++j) {
        const int k = idx ? (*idx)[j] : j;
        std::fprintf(out, "%g  %g  %g\n", x[k], y[k], z[k]);
    }
    std::fclose(out);
}

double calculatedZ(const VecDoub& w, double x, double y)
{
    return (-w[3] - w[0] * x - w[1] * y) / w[2];
}

// Rᵀ applied to every (x, y, z) to the named file.
void writeDerotated(const DiagnosticFolder& files, const char* name, const char* heading,
                    const MatDoub& RT, const VecDoub& x, const VecDoub& y, const VecDoub& z)
{
    std::FILE* out = files.open(name);
    if (!out)
        return;
    std::fputs(heading, out);
    VecDoub p(3), q(3);
    for (int k = 0; k < x.size(); ++k) {
        p[0] = x[k];
        p[1] = y[k];
        p[2] = z[k];
        matvec(p, RT, q);
        std::fprintf(out, "%g  %g  %g\n", q[0], q[1], q[2]);
    }
    std::fclose(out);
}

} // namespace

RandomSource seededFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return RandomSource(static_cast<RandomSource::result_type>(now ^ (now >> 32)));
}

double dot_prod(const VecDoub& a, const VecDoub& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void cross_prod(const VecDoub& a, const VecDoub& b, VecDoub& c)
{
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

void transpose(const MatDoub& M, MatDoub& T)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            T[i][j] = M[j][i];
}

double determinant(const MatDoub& M)
{
    return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
           M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
           M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
}

bool plane_3pt(const VecDoub& x, const VecDoub& y, const VecDoub& z, const VecInt& idx, VecDoub& A)
{
    MatDoub a(3, 3);
    VecDoub b(3);
    for (int j = 0; j < 3; ++j) {
        a[j][0] = x[idx[j]];
        a[j][1] = y[idx[j]];
        a[j][2] = 1.0;
        b[j] = z[idx[j]];
    }
    VecDoub solution;
    if (!LUdcmp(a).solve(b, solution))
        return false;
    for (int j = 0; j < 3; ++j)
        A[j] = solution[j];
    return true;
}

void define_plane(const VecDoub& x, const VecDoub& y, const VecDoub& z, const VecInt& idx, MatDoub& M)
{
    for (int j = 0; j < 3; ++j) {
        M[0][j] = x[idx[j]];
        M[1][j] = y[idx[j]];
        M[2][j] = z[idx[j]];
    }
}

namespace {

// (P1 - P0) x (P2 - P0) of the columns of M.
VecDoub spanNormal(const MatDoub& M)
{
    VecDoub a(3), b(3), c(3);
    for (int i = 0; i < 3; ++i) {
        a[i] = M[i][1] - M[i][0];
        b[i] = M[i][2] - M[i][0];
    }
    cross_prod(a, b, c);
    return c;
}

} // namespace

bool is_degenerate(const VecDoub& x, const VecDoub& y, const VecDoub& z, const VecInt& idx)
{
    MatDoub M(3, 3);
    define_plane(x, y, z, idx, M);
    const VecDoub c = spanNormal(M);
    return !(std::sqrt(dot_prod(c, c)) >= 1e-8);
}

void plane_point_dist(const VecDoub& x, const VecDoub& y, const VecDoub& z, const MatDoub& M,
                      VecDoub& d, VecDoub& normal)
{
    const VecDoub c = spanNormal(M);
    const double length = std::sqrt(dot_prod(c, c));
    for (int i = 0; i < 3; ++i)
        normal[i] = c[i] / length;
    for (int k = 0; k < x.size(); ++k)
        d[k] = (x[k] - M[0][0]) * normal[0] + (y[k] - M[1][0]) * normal[1] +
               (z[k] - M[2][0]) * normal[2];
}

bool fit_plane(const VecDoub& x, const VecDoub& y, const VecDoub& z, VecDoub& w)
{
    const int n = x.size();
    if (n < 3)
        return false;
    MatDoub A(n, 4);
    for (int k = 0; k < n; ++k) {
        A[k][0] = x[k] / kMmPerInch;
        A[k][1] = y[k] / kMmPerInch;
        A[k][2] = z[k] / kMmPerInch;
        A[k][3] = 1.0;
    }
    const SVD svd(A);
    if (!svd.ok())
        return false;
    for (int i = 0; i < 4; ++i)
        w[i] = svd.v()[i][3];
    const double condition = 1.0 / svd.inv_condition();
    trace("\n Condition number of the least-squares design matrix = %g\n", condition);
    if (condition > 1e6)
        trace(" +++ Warning: the design matrix has a relatively large condition number.\n");
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        const double residual = A[k][0] * w[0] + A[k][1] * w[1] + A[k][2] * w[2] + w[3];
        sum += residual * residual;
    }
    const double chi2 = n > 1 ? sum / (3.0 * n - 4.0) : 0.0;
    trace("\n chi-squared = %f\n", chi2);
    trace(" RMS error of the fit = +/- %f\n", std::sqrt(chi2));
    w[3] *= kMmPerInch;
    return true;
}

double automatic_threshold_selection(const VecDoub& x, const VecDoub& y, const VecDoub& z,
                                     RandomSource& random)
{
    trace("\n Automatic threshold selection.\n");
    const int n = x.size();
    if (n == 0) {
        trace("\n Number of data points is equal to zero! Check (X,Y,Z) input.\n");
        return 0.0;
    }
    double smallest = 1e12;
    VecInt idx(3);
    MatDoub M(3, 3);
    VecDoub d(n), normal(3);
    for (int trial = 1; trial <= 5; ++trial) {
        bool limitHit = false;
        if (!drawTriple(x, y, z, random, idx, limitHit))
            continue;
        define_plane(x, y, z, idx, M);
        plane_point_dist(x, y, z, M, d, normal);
        double ave = 0.0;
        double var = 0.0;
        numerics::avevar(d, ave, var);
        const double sd = std::sqrt(var);
        trace("   Trial: %d , SD = +/- %f\n", trial, sd);
        if (sd < smallest)
            smallest = sd;
    }
    return smallest;
}

namespace {

struct Consensus {
    int score = 0;
    VecInt inliers;
    VecInt outliers;
    VecInt idx = VecInt(3);
    VecDoub normal = VecDoub(3);
};

// Trials needed for a 0.99 chance of an all-inlier sample at inlier fraction f.
int neededTrials(double f)
{
    double p = 1.0 - f * f * f;
    p = std::fmin(std::fmax(p, 1.17549e-38), 1.0);
    const double needed = std::log(1.0 - 0.99) / std::log(p);
    if (!(needed < kMaxTrials + 1.0))
        return kMaxTrials + 1;
    return static_cast<int>(needed);
}

} // namespace

bool ransac_fit_plane2(const VecDoub& x, const VecDoub& y, const VecDoub& z, double t, VecDoub& w,
                       MatDoub& M, VecDoub& A, VecInt& inliers, VecInt& outliers, int& nIn,
                       int& nOut, RandomSource& random, const DiagnosticFolder* files)
{
    trace("\n RANSAC plane fitting.\n\n");
    const int n = x.size();
    nIn = 0;
    nOut = 0;
    inliers.resize(0);
    outliers.resize(0);
    if (n < 3 || y.size() != n || z.size() != n || !anyTripleSpansAPlane(x, y, z))
        return false;
    bool failure = false;
    int needed = 1;
    Consensus best;
    VecInt idx(3);
    VecDoub working(n), d(n), normal(3), A3(3);
    MatDoub P(3, 3);
    for (int i = 0; i < needed;) {
        working = z;
        bool limitHit = false;
        const bool drawn = drawPlaneTriple(x, y, z, random, idx, A3, limitHit);
        failure = failure || limitHit;
        if (drawn) {
            unfold(x, y, working, A3, nullptr);
            define_plane(x, y, working, idx, P);
            plane_point_dist(x, y, working, P, d, normal);
            int count = 0;
            for (int k = 0; k < n; ++k)
                count += std::fabs(d[k]) < t ? 1 : 0;
            if (count > best.score) {
                best.score = count;
                best.inliers.resize(count);
                best.outliers.resize(n - count);
                for (int k = 0, in = 0, out = 0; k < n; ++k) {
                    if (std::fabs(d[k]) < t)
                        best.inliers[in++] = k;
                    else
                        best.outliers[out++] = k;
                }
                best.idx = idx;
                best.normal = normal;
                A = A3;
                M = P;
                needed = neededTrials(static_cast<double>(count) / n);
            }
        }
        ++i;
        trace(" Trial %d out of %d\n", i, needed);
        if (i > kMaxTrials) {
            trace(" RANSAC has reached the maximum number of trials!\n");
            failure = true;
            break;
        }
    }
    const double f = static_cast<double>(best.score) / n;
    trace("\n Final fraction of inliers = %f\n", f);
    trace(" Final probability = %f\n", 1.0 - f * f * f);
    trace(" Ninliers = %d , Noutliers = %d\n", best.score, n - best.score);
    trace(" Best score = %d\n", best.score);
    trace(" Consensus set indices: %d  %d  %d\n", best.idx[0], best.idx[1], best.idx[2]);
    if (best.score == 0) {
        trace(" RANSAC found no consensus.\n");
        return false;
    }
    if (!failure)
        trace("\n RANSAC has found a solution.\n");
    trace("\n Final unit normal nhat:\n");
    traceVector(best.normal, " %g ");

    VecDoub unfolded = z;
    const int flipped = unfold(x, y, unfolded, A, nullptr);
    trace("\n Plane coefficients for unfolding:\n");
    traceVector(A, " %g ");
    trace(" Number of points unfolded = %d\n", flipped);
    if (flipped > 0)
        trace(" It is likely that a reflection is present.\n");
    writePoints(files, "unfolded_data.txt", " # Unfolded (X,Y,Z) data \n", x, y, unfolded);

    inliers = best.inliers;
    outliers = best.outliers;
    nIn = best.score;
    nOut = n - best.score;
    if (!fit_plane(subset(x, inliers), subset(y, inliers), subset(unfolded, inliers), w))
        return false;
    return !failure;
}

void reflection_line(const VecDoub& x, const VecDoub& y, const VecDoub& z, const VecInt& idx,
                     const VecDoub& w, int& same, int& opposite)
{
    same = 0;
    opposite = 0;
    for (int j = 0; j < idx.size(); ++j) {
        const int k = idx[j];
        const double t = std::hypot(x[k], y[k]);
        bool near = true;
        if (t > 0.0) {
            const double along = -w[3] / (w[1] * y[k] / t + w[0] * x[k] / t);
            near = t < std::fabs(along);
        }
        ++(near ? same : opposite);
    }
    trace("\n Number of points on same side of line as module = %d\n", same);
    trace(" Number of points on opposite side of line from module = %d\n", opposite);
}

void rule3_lines(const VecDoub& x, const VecDoub& y, const VecDoub& z, const VecInt& idx,
                 const VecDoub& w, double r, int& N1, int& N2)
{
    N1 = 0;
    N2 = 0;
    for (int j = 0; j < idx.size(); ++j) {
        const int k = idx[j];
        const double m = w[0] * x[k] + w[1] * y[k] + w[3];
        const double u = r * x[k] + y[k] * (w[1] * r + w[3]) / w[0];
        if (m < 0.0 && u >= 0.0)
            ++N1;
        else if (m >= 0.0 && u < 0.0)
            ++N2;
    }
    trace(" N1 = %d , N2 = %d\n", N1, N2);
}

int apply_rules(const VecDoub& x, const VecDoub& y, const VecDoub& z, double r, const VecInt& idx,
                const VecDoub& w, VecDoub& n, int k)
{
    int same = 0;
    int opposite = 0;
    reflection_line(x, y, z, idx, w, same, opposite);
    int code = 0;
    if (n[1] > 0.0)
        code = 1;
    if (-w[3] / w[2] >= 0.0) {
        code = 2;
    } else if (k > 0) {
        n[0] = -n[0];
        n[1] = -n[1];
        trace(" Reflected unit normal - case 2.\n");
        code = 2;
    } else {
        code = -2;
    }
    if (code == 0) {
        int N1 = 0;
        int N2 = 0;
        rule3_lines(x, y, z, idx, w, r, N1, N2);
        if (N1 > 0 || (N2 > 0 && opposite > same)) {
            n[0] = -n[0];
            n[1] = -n[1];
            trace(" Reflected unit normal - case 3.\n");
            trace(N2 < N1 ? "  RHS of display.\n" : "  LHS of display.\n");
            code = 3;
        }
    }
    return code;
}

void surf_script(const VecDoub& w, const DiagnosticFolder& files)
{
    std::FILE* out = files.open("surf1.gnu");
    if (!out)
        return;
    std::fputs("set term png\n", out);
    std::fputs("set xlabel 'X'\nset ylabel 'Y'\nset zlabel 'Z'\n", out);
    for (int i = 0; i < 4; ++i)
        std::fprintf(out, "b%d = %g\n", i, w[i]);
    std::fputs("splot 'inliers.txt' using 1:2:3, 'outliers.txt' using 1:2:3, "
               "-(b3 + b0*x + b1*y)/b2 \n",
               out);
    std::fclose(out);
}

void turns_ticks(double x, int& turns, double& ticks)
{
    if (!std::isfinite(x) || std::fabs(x) >= static_cast<double>(std::numeric_limits<int>::max())) {
        turns = 0;
        ticks = 0.0;
        return;
    }
    turns = static_cast<int>(x);
    ticks = (x - turns) / kTickTurns;
}

double reduce_knob_angle(double theta)
{
    return theta > 2.0 ? theta - M_PI : theta;
}

bool rotation_to_z(const VecDoub& n, MatDoub& R)
{
    const double c = n[2];
    const double sn = std::sqrt(std::fmax(0.0, 1.0 - c * c));
    VecDoub a(3, 0.0);
    const double length = std::hypot(n[0], n[1]);
    if (length > 0.0) {
        a[0] = n[1] / length;
        a[1] = -n[0] / length;
    }
    trace("\n Rotation axis vector:\n");
    traceVector(a, " %g ");
    trace("\n Norm of rotation axis vector = %f\n", dot_prod(a, a));
    if (length > 0.0) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Σ_k ε_ijk a_k: the one k that differs from i and j, with the permutation's sign.
                double e = 0.0;
                if (i != j) {
                    const int k = 3 - i - j;
                    e = ((j - i + 3) % 3 == 1 ? 1.0 : -1.0) * a[k];
                }
                R[i][j] = a[i] * a[j] * (1.0 - c) + (i == j ? c : 0.0) + sn * e;
            }
    } else {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                R[i][j] = i == j ? 1.0 : 0.0;
    }
    trace("\n Rotation matrix:\n");
    traceMatrix(R);
    MatDoub RT(3, 3), RRT(3, 3);
    transpose(R, RT);
    matmult(R, RT, RRT);
    trace("\n R*RT = I_3:\n");
    traceMatrix(RRT);
    const double det = determinant(R);
    trace("\n Determinant(R) = %g\n", det);
    const bool valid = std::fabs(det - 1.0) < 0.001;
    if (!valid)
        trace(" ***** Non-orthogonal rotation matrix detected!\n");
    VecDoub aligned(3);
    matvec(n, RT, aligned);
    trace("\n Unit normal aligned with Z-axis:\n");
    traceVector(aligned, " %g ");
    return valid;
}

bool knob_turns(const MatDoub& R, double D, double e, const KnobGeometry& knobs, bool solved,
                bool rotationValid, double& tilt, double& left, double& right)
{
    // The third row of Rᵀ is the third column of R.
    const double t0 = R[0][2];
    const double t1 = R[1][2];
    const double t2 = R[2][2];
    const double thetaY = reduce_knob_angle(std::atan2(-t0, std::sqrt(t1 * t1 + t2 * t2)));
    const double thetaX = reduce_knob_angle(std::atan2(t1, t2));
    trace("\n Knob rotation angles:\n");
    trace(" Tilt: theta[X] (deg) = %f\n", thetaX * 180.0 / M_PI);
    trace(" Roll: theta[Y] (deg) = %f\n", thetaY * 180.0 / M_PI);
    tilt = knobs.tiltLever * std::sin(thetaX) / knobs.tiltPitch;
    const double roll = knobs.rollLever * std::sin(thetaY) / knobs.rollPitch;
    trace(" Number of turns of tilt knob = %f\n", tilt);
    trace(" Number of turns of roll knob = %f\n", roll);
    left = -roll / 2.0 - (D - e) / knobs.rollPitch;
    right = roll / 2.0 - (D - e) / knobs.rollPitch;
    trace("\n Number of turns of left roll knob = %f\n", left);
    trace(" Number of turns of right roll knob = %f\n\n", right);
    trace(tilt >= 0 ? " Turn tilt knob clock-wise.\n" : " Turn tilt knob counter-clock-wise.\n");
    trace(left >= 0 ? " Turn left roll knob clock-wise.\n"
                    : " Turn left roll knob counter-clock-wise.\n");
    trace(right >= 0 ? " Turn right roll knob clock-wise.\n"
                     : " Turn right roll knob counter-clock-wise.\n");
    if (std::fabs(tilt) < 0.01)
        trace("\n There is essentially no rotation about the X-axis.\n");
    if (std::fabs(roll) < 0.01)
        trace("\n There is essentially no rotation about the Y-axis.\n");
    const bool ok = solved && rotationValid && std::isfinite(tilt) && std::isfinite(left) &&
                    std::isfinite(right);
    trace(ok ? "\n Converged.\n" : "\n Did not converge!\n");
    return ok;
}

namespace {

// The diagnostic files of a finished fit: inliers, outliers, per-point details and the plot script.
void writeFitFiles(const DiagnosticFolder& files, const VecDoub& X, const VecDoub& Y,
                   const VecDoub& Z, const VecInt& inliers, const VecInt& outliers, const VecDoub& w)
{
    trace("\n \n Writing inliers to file...\n");
    writePoints(&files, "inliers.txt", nullptr, X, Y, Z, &inliers);
    trace(" Writing outliers to file...\n");
    writePoints(&files, "outliers.txt", nullptr, X, Y, Z, &outliers);
    trace(" Writing output details...\n");
    if (std::FILE* out = files.open("output.txt")) {
        std::fputs(" # X, Y, Z, Computed Z, Z[obs] - Z[cal]:\n\n", out);
        for (int k = 0; k < X.size(); ++k) {
            const double zcal = calculatedZ(w, X[k], Y[k]);
            std::fprintf(out, "%g  %g  %g  %g  %g\n", X[k], Y[k], Z[k], zcal, Z[k] - zcal);
        }
        std::fclose(out);
    }
    trace(" Writing gnuplot script...\n");
    surf_script(w, files);
}

} // namespace

bool LCalign_calc6(const VecDoub& x, const VecDoub& y, const VecDoub& z, double r, double s,
                   double oy, double rollPitch, double tiltPitch, double rollLever,
                   double tiltLever, double e, bool& solution, VecDoub& w, double& tilt,
                   double& left, double& right, int& rule, RandomSource& random)
{
    trace("\n Laser curtain alignment calculation.\n");
    solution = true;
    tilt = left = right = 0.0;
    rule = 0;
    const int n = x.size();
    if (n < 3 || y.size() != n || z.size() != n) {
        trace("\n At least three depth points are needed.\n\n Did not converge!\n");
        return false;
    }
    VecDoub X(n), Y(n), Z(n);
    for (int k = 0; k < n; ++k) {
        X[k] = s - r * x[k];
        Y[k] = r * y[k] + oy;
        Z[k] = z[k];
    }
    if (!allFinite(X) || !allFinite(Y) || !allFinite(Z)) {
        trace("\n The depth points hold a value that is not finite.\n\n Did not converge!\n");
        return false;
    }
    const double t = 2.0 * automatic_threshold_selection(X, Y, Z, random);
    trace(" Threshold found automatically = %f\n", t);

    const DiagnosticFolder files;
    MatDoub M(3, 3);
    VecDoub A(3), plane(4);
    VecInt inliers, outliers;
    int nIn = 0;
    int nOut = 0;
    const bool solved = ransac_fit_plane2(X, Y, Z, t, plane, M, A, inliers, outliers, nIn, nOut,
                                          random, &files);
    if (nIn == 0 || !allFinite(plane)) {
        trace("\n Did not converge!\n");
        return false;
    }
    trace("\n \n Least-squares plane coefficients:\n");
    traceVector(plane, "  %f");
    for (int i = 0; i < 4 && i < w.size(); ++i)
        w[i] = plane[i];

    const int k = unfold(X, Y, Z, A, &inliers);
    trace(" Number of points unfolded (inliers with Z < 0) = %d\n", k);
    writeFitFiles(files, X, Y, Z, inliers, outliers, plane);

    double D = -plane[3];
    trace("\n Plane distance parameter (mm) = %f\n", D);
    VecDoub normal(3);
    const double length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    for (int i = 0; i < 3; ++i)
        normal[i] = plane[i] / length;
    if (normal[2] < 0.0) {
        D = -D;
        for (int i = 0; i < 3; ++i)
            normal[i] = -normal[i];
        trace(" Changing sign of normal vector and plane distance.\n");
    }
    trace("\n Unit normal:\n");
    traceVector(normal, " %g ");
    trace("\n Norm of unit normal vector = %f\n", dot_prod(normal, normal));

    if (k >= 1) {
        trace("\n Applying reflection rules...\n");
        rule = apply_rules(X, Y, Z, oy, inliers, plane, normal, k);
        if (rule == 2)
            D = -D;
    }

    MatDoub R(3, 3), RT(3, 3);
    const bool rotationValid = rotation_to_z(normal, R);
    transpose(R, RT);
    if (files.active()) {
        trace("\n Writing de-rotated results...\n");
        VecDoub Zcal(n);
        for (int j = 0; j < n; ++j)
            Zcal[j] = calculatedZ(plane, X[j], Y[j]);
        writeDerotated(files, "derotated_data.txt", " # De-rotated (X,Y,Z) data:\n\n", RT, X, Y, Z);
        writeDerotated(files, "derotated_fit.txt", " # De-rotated (X,Y,Z[cal]) data:\n\n", RT, X, Y,
                       Zcal);
    }
    const KnobGeometry knobs{rollPitch, tiltPitch, rollLever, tiltLever};
    return knob_turns(R, D, e, knobs, solved, rotationValid, tilt, left, right);
}

} // namespace nr_c304namespace

int CAlignmentUtilities::RoundToInt(double x)
{
    return x > 0 ? int(x + 0.5) : int(x - 0.5);
}

QList<QRect> CAlignmentUtilities::CreateBoundingBoxes(int x1, int x2, int y1, int y2, int n,
                                                      QRect screen)
{
    QList<QRect> boxes;
    for (int i = 0; i <= n; ++i) {
        const float w = i == n ? 0.25f : i == n - 1 ? 0.75f : 1.0f;
        const bool last = i == n;
        if (y1 == y2) {
            const int step = (x2 - x1) / n;
            const int height = screen.height() / 10;
            const int left = last ? int(x1 + step * n - 0.25 * step) : x1 + step * i;
            boxes << QRect(left, y1 - height / 2, int(step * w), height);
        } else if (x1 == x2) {
            const int step = (y2 - y1) / n;
            const int width = screen.width() / 15;
            const int top = last ? int(y1 + step * n - 0.25 * step) : y1 + step * i;
            boxes << QRect(x1 - width / 2, top, width, int(step * w));
        } else {
            const int sy = (y2 - y1) / n;
            const int sx = (x2 - x1) / n;
            const int top = last ? int(y1 + sy * n - 0.25 * sy) : y1 + sy * i;
            int left = x1 + sx * i - sx / 2;
            if (sx < 0)
                left += 2 * sx;
            if (last)
                left -= sx;
            boxes << QRect(left, top, std::abs(2 * sx), int(sy * w));
        }
    }
    return boxes;
}

void CAlignmentUtilities::CopyBoundingBoxes(const QList<QRect>& from, QList<QRect>& to)
{
    to.append(from);
}

bool CAlignmentUtilities::HasAdequateDepthPoints(const QList<QRect>& boxes,
                                                 const QList<QVector3D>& points, float sx, float sy)
{
    for (const QRect& box : boxes) {
        const bool held = std::any_of(points.begin(), points.end(), [&](const QVector3D& p) {
            return box.contains(int(p.x() * sx), int(p.y() * sy));
        });
        if (!held)
            return false;
    }
    return true;
}

QString CAlignmentUtilities::GetAspectRatioString(QRect screen)
{
    const double ratio = double(screen.width()) / screen.height();
    if (ratio > 1.7)
        return QStringLiteral("16_9");
    if (ratio > 1.5)
        return QStringLiteral("16_10");
    return QStringLiteral("4_3");
}

void CAlignmentUtilities::TicksAndTurnsToRotations(const CKnobInfo& knobs, double& left,
                                                   double& tilt, double& right)
{
    left = knobs.leftTurns + knobs.leftTicks / 16.0;
    tilt = knobs.tiltTurns + knobs.tiltTicks / 16.0;
    right = knobs.rightTurns + knobs.rightTicks / 16.0;
}
