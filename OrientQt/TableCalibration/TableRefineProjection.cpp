#include "TableRefineProjection.h"

#include "TableGeometry.h"

#include <cmath>

namespace tablecal {

const double kRefineStart[kRefinedParameters] = {0, 0, 0, 0, 0, 1, 0, 0, 1.79, 0, 1.79, 1};

namespace {

constexpr int kMaxIterations = 20;
constexpr double kStartDamping = 0.001;
constexpr double kDifferenceStep = 1.4901e-07;
constexpr double kTolerance = 1e-12;
constexpr double kStartPreviousCost = 1e12;
constexpr int kDegreesOfFreedom = kRefineResiduals - kRefinedParameters;
// The residuals' direction offsets; the rebuilt matrices turn by π/4 itself.
const double kDirectionOffsets[kCornerCameraCount] = {0.7854, 0.7854, 0.7854, 0.7854};
constexpr double kQuarterTurn = 0.7853981633974483;

bool validCamera(int camera) { return camera >= 0 && camera < kCameraCount; }

void residuals(const CornerObservations& o, const double* p, VecDoub& r)
{
    reproj4(p, o.e, o.X, o.Y, kDirectionOffsets, o.v, r);
}

double cost(const VecDoub& r)
{
    double sum = 0.0;
    fdot(r, &sum);
    return sum / kDegreesOfFreedom;
}

double norm(const VecDoub& v)
{
    double sum = 0.0;
    fdot(v, &sum);
    return std::sqrt(sum);
}

// Central differences, one column per parameter.
void jacobian(const CornerObservations& o, const double* p, MatDoub& J)
{
    J.assign(kRefineResiduals, kRefinedParameters, 0.0);
    VecDoub ahead;
    VecDoub behind;
    for (int n = 0; n < kRefinedParameters; ++n) {
        double moved[kRefinedParameters];
        for (int k = 0; k < kRefinedParameters; ++k)
            moved[k] = p[k];
        moved[n] = p[n] + kDifferenceStep;
        residuals(o, moved, ahead);
        moved[n] = p[n] - kDifferenceStep;
        residuals(o, moved, behind);
        for (int i = 0; i < kRefineResiduals; ++i)
            J[i][n] = (ahead[i] - behind[i]) / (2 * kDifferenceStep);
    }
}

// The Euclidean norm of the step relative to the parameters; infinite when a parameter is 0,
// which keeps this test from ever stopping the fit.
double relativeStepNorm(const VecDoub& step, const double* p)
{
    VecDoub relative(kRefinedParameters);
    for (int n = 0; n < kRefinedParameters; ++n) {
        if (p[n] == 0.0)
            return HUGE_VAL;
        relative[n] = step[n] / p[n];
    }
    return norm(relative);
}

} // namespace

void reproj4(const double* p, const double (*e)[4], const double* X, const double* Y,
             const double* o, const int (*v)[4], VecDoub& r)
{
    r.assign(kRefineResiduals, 0.0);
    int next = 0;
    for (int j = 0; j < kOrientationPoints; ++j) {
        // Each camera's distance along its diagonal's first axis and across it.
        const double along[kCornerCameraCount] = {X[j] - p[4], Y[j] - p[7], p[8] - X[j], p[11] - Y[j]};
        const double across[kCornerCameraCount] = {p[5] - Y[j], X[j] - p[6], Y[j] - p[9], p[10] - X[j]};
        for (int c = 0; c < kCornerCameraCount; ++c) {
            if (!v[j][c])
                continue;
            const double T = std::tan(o[c] + p[c]);
            r[next++] = along[c] * (1 - T * e[j][c]) - (T + e[j][c]) * across[c];
        }
    }
}

bool gatherCornerObservations(const OrientOrCalibPoint_t* points, const char* cameraMap,
                              CornerObservations& observations)
{
    for (int c = 0; c < kCornerCameraCount; ++c)
        if (!validCamera(cameraMap[c]))
            return false;
    for (int j = 0; j < kOrientationPoints; ++j) {
        const OrientOrCalibPoint_t& point = points[j];
        observations.X[j] = point.x;
        observations.Y[j] = point.y;
        for (int c = 0; c < kCornerCameraCount; ++c) {
            const int camera = cameraMap[c];
            double& tangent = observations.e[j][c];
            tangent = 0.0;
            observations.v[j][c] = point.visible[camera] == 1
                && edgesTangent(point.edge1[camera], point.edge2[camera], tangent);
        }
    }
    return true;
}

int fitCornerCameras(const CornerObservations& observations, double* p)
{
    for (int n = 0; n < kRefinedParameters; ++n)
        p[n] = kRefineStart[n];
    double lambda = kStartDamping;
    double previousCost = kStartPreviousCost;
    VecDoub r;
    residuals(observations, p, r);
    double C = cost(r);
    MatDoub J;
    MatDoub Jt;
    MatDoub A;
    MatDoub damping;
    MatDoub damped;
    VecDoub g;
    VecDoub descent(kRefinedParameters);
    VecDoub step;
    for (int iteration = 1; iteration <= kMaxIterations; ++iteration) {
        jacobian(observations, p, J);
        MatrixTrans(J, Jt);
        MatrixMatrixMul(Jt, J, A);
        MatrixColVecMul(Jt, r, g);
        // (A + λI)·δ = −g.
        fConstructEyeMat(A, damping);
        for (int n = 0; n < kRefinedParameters; ++n)
            damping[n][n] = lambda;
        MatrixMatrixAdd(A, damping, damped);
        for (int n = 0; n < kRefinedParameters; ++n)
            descent[n] = -g[n];
        if (!MatrixLeftDivision(damped, descent, step))
            return iteration;
        double trial[kRefinedParameters];
        for (int n = 0; n < kRefinedParameters; ++n)
            trial[n] = p[n] + step[n];
        VecDoub trialResiduals;
        residuals(observations, trial, trialResiduals);
        const double trialCost = cost(trialResiduals);
        if (C > trialCost) {
            for (int n = 0; n < kRefinedParameters; ++n)
                p[n] = trial[n];
            r = trialResiduals;
            C = trialCost;
            lambda /= 10;
        } else {
            lambda *= 10;
        }
        const double relative = iteration <= 2 ? norm(step) : relativeStepNorm(step, p);
        if (kTolerance > std::fabs(trialCost - previousCost) || kTolerance > norm(g)
            || kTolerance > norm(step) || kTolerance > relative)
            return iteration;
        previousCost = C;
    }
    return kMaxIterations;
}

ProjMatrix_t cornerProjection(int c, double direction, double x, double y)
{
    // Cameras 1 and 3 face the other diagonal. Their correction keeps its sign: a positive one
    // turns every camera the same way, as in the residuals (negating it with the quarter turn
    // would mirror the fitted turn of those two cameras).
    const double angle = direction + (c == 1 || c == 3 ? -kQuarterTurn : kQuarterTurn);
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // (F·R)·T with R = [[cos, sin], [−sin, cos]], F = [[−1, 0], [0, 1]], T = [[1, 0, −x], [0, 1, −y]].
    const double fr[2][2] = {{-cosine, -sine}, {-sine, cosine}};
    double m[6];
    for (int row = 0; row < 2; ++row) {
        m[3 * row] = fr[row][0];
        m[3 * row + 1] = fr[row][1];
        m[3 * row + 2] = -fr[row][0] * x - fr[row][1] * y;
    }
    if (0.5 * m[3] + 0.5 * m[4] + m[5] < 0)
        for (double& element : m)
            element = -element;
    return ProjMatrix_t{m[0], m[1], m[2], m[3], m[4], m[5]};
}

bool TableRefineProjection(const OrientOrCalibPoint_t* points, const char* cameraMap,
                           ProjMatrix_t* matrices)
{
    CornerObservations observations;
    if (!gatherCornerObservations(points, cameraMap, observations))
        return false;
    double p[kRefinedParameters];
    fitCornerCameras(observations, p);
    for (int c = 0; c < kCornerCameraCount; ++c)
        matrices[static_cast<int>(cameraMap[c])] = cornerProjection(c, p[c], p[4 + 2 * c], p[5 + 2 * c]);
    return true;
}

} // namespace tablecal
