#pragma once
// The refinement of the table's four corner cameras from the six orientation points: a damped
// least-squares (Levenberg-Marquardt) fit of each corner camera's position and a correction of
// its viewing direction to the cameras' tangents of the six known targets, and the corner
// cameras' projection matrices rebuilt from the fit. Pure functions; any thread.
//
// Parameters p (12): p0..p3 the direction corrections of corner cameras 0 to 3 (radians), then
// the positions (x, y) of corner cameras 0, 1, 2 and 3 in table units.

#include "TableMatrix.h"
#include "TableRecords.h"

namespace tablecal {

constexpr int kOrientationPoints = 6;
constexpr int kRefinedParameters = 12;
constexpr int kRefineResiduals = kOrientationPoints * kCornerCameraCount;

// The corners (0, 1), (0, 0), (1.79, 0), (1.79, 1), facing along the diagonals.
extern const double kRefineStart[kRefinedParameters];

// The corner cameras' observations of the orientation points: target j at (X[j], Y[j]); where
// v[j][c] is 1, corner camera c saw it at the tangent e[j][c].
struct CornerObservations {
    double X[kOrientationPoints];
    double Y[kOrientationPoints];
    double e[kOrientationPoints][kCornerCameraCount];
    int v[kOrientationPoints][kCornerCameraCount];
};

// The residuals of p: for each point, and within it each corner camera that saw it, the distance
// of the target from the camera's ray (o[c] + p[c] its direction offset); r holds them in that
// order, 24 elements, the ones beyond them 0.
void reproj4(const double* p, const double (*e)[4], const double* X, const double* Y,
             const double* o, const int (*v)[4], VecDoub& r);

// The observations of the corner cameras cameraMap[0..3] in points[0..5]: a point's camera
// entry counts where it is visible and its edges lie inside the lens table. False when a map
// entry lies outside 0 to 19.
bool gatherCornerObservations(const OrientOrCalibPoint_t* points, const char* cameraMap,
                              CornerObservations& observations);

// Fits p from kRefineStart: at most 20 iterations, λ from 0.001, central differences of step
// 1.4901e-07, stopping when the cost's change, the gradient, the step or the relative step falls
// below 1e-12. Returns the iterations taken.
int fitCornerCameras(const CornerObservations& observations, double* p);

// The projection matrix of corner camera c (0 to 3) at (x, y), turned by direction from its
// diagonal (positive from x towards y, for every camera as in reproj4), signed so that the
// table's middle (0.5, 0.5) lies in front of it.
ProjMatrix_t cornerProjection(int c, double direction, double x, double y);

// Fits the corner cameras to points[0..5] and rewrites matrices[cameraMap[0..3]] from the fit;
// the other matrices keep their values. False, matrices untouched, when a map entry lies outside
// 0 to 19. The fit starts from its fixed start values, not from the matrices given.
bool TableRefineProjection(const OrientOrCalibPoint_t* points, const char* cameraMap,
                           ProjMatrix_t* matrices);

} // namespace tablecal
