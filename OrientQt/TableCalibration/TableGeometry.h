#pragma once
// The table cameras' ideal lens and ideal projections.
//
// The ideal undistortion table holds, for each sensor pixel i (0 to 499), the viewing tangent of
// that pixel relative to the camera's axis. It is a process-wide buffer that each table dialog
// builds anew when it is made; only one table dialog exists at a time, on the GUI thread.
//
// A projection matrix gives a camera's viewing tangent of the table point (x, y):
//   u = (a0·x + a1·y + a2) / (b0·x + b1·y + b2), the denominator positive in front of the camera.

#include "TableRecords.h"

namespace tablecal {

extern double g_undistTable[kSensorPixels];

// The ideal matrices of cameras 0 to 19.
extern const ProjMatrix_t _PM_ideal[kCameraCount];

// Builds g_undistTable.
void fInitializeIdealUndistortionLUT();

// Copies the 20 ideal matrices into matrices[0..19].
void fInitIdealProjectionMatrices(ProjMatrix_t* matrices);

// The tangent of a pixel position by linear interpolation in g_undistTable. The table covers
// positions from 0 up to, not including, 499: outside that range (or for NaN) it returns false
// and leaves tangent unchanged.
bool getIdealUndistEdge(double pixel, double& tangent);

// The tangent of the bisector of two viewing tangents: tan((atan(t1) + atan(t2)) / 2).
void getCenterEdge(double tangent1, double tangent2, double& centre);

// A camera's tangent of a report's two edges, the centre of their tangents; false when an edge
// lies outside the table.
bool edgesTangent(double edge1, double edge2, double& tangent);

} // namespace tablecal
