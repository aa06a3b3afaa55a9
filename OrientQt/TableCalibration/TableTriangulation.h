#pragma once
// Triangulation of a contact on the table from the viewing tangents of its cameras.
// GUI thread (the warnings go to standard output).

#include "TableMatrix.h"
#include "TableRecords.h"

namespace tablecal {

// The weighted least-squares meeting point of n camera lines, n = weights.size(): camera i is
// cameraMap[i], its line (a − tangents[i]·b)·(x, y, 1) = 0 scaled to a unit normal and by
// weights[i]. Prints "Warning - singular normal equations in triangulation" when the normal
// matrix's determinant is below √ε, and "Warning - rank-deficient design matrix in
// triangulation" when the unit normals have a rank below min(n, 2); the point is kept either way.
// False, point unchanged, when the normal equations cannot be solved or a camera number lies
// outside 0 to 19.
bool TriangulateNormal(const double* tangents, const ProjMatrix_t* matrices, const char* cameraMap,
                       const VecDoub& weights, Point_t& point);

// The point of one packet's reports seen by the four corner cameras cameraMap[0..3], each
// camera's tangent the centre of its two edges' tangents, all weights 1. The cameras are taken in
// order: at the first one whose report is not usable it returns false, *notSingle telling whether
// that camera saw a contact that is not single. A report whose edges lie outside the lens table
// counts as not seen. False with *notSingle false when the lines cannot be solved.
bool get4CamTriangPoint(const RawEdge_t* edges, const ProjMatrix_t* matrices, const char* cameraMap,
                        Point_t& point, bool* notSingle);

} // namespace tablecal
