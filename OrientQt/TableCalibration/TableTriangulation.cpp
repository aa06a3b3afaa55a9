#include "TableTriangulation.h"

#include "TableGeometry.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace tablecal {

namespace {

bool validCamera(int camera) { return camera >= 0 && camera < kCameraCount; }

void warnOfWeakGeometry(const MatDoub& weightedDesign, const MatDoub& design)
{
    MatDoub transposed;
    MatDoub normal;
    MatrixTrans(weightedDesign, transposed);
    MatrixMatrixMul(transposed, weightedDesign, normal);
    const double determinant = normal[0][0] * normal[1][1] - normal[0][1] * normal[1][0];
    if (std::fabs(determinant) < std::sqrt(std::numeric_limits<double>::epsilon()))
        std::puts("Warning - singular normal equations in triangulation");
    int rank = 0;
    const int full = design.nrows() < 2 ? design.nrows() : 2;
    if (MatrixRank(design, rank) && rank < full)
        std::puts("Warning - rank-deficient design matrix in triangulation");
    std::fflush(stdout);
}

} // namespace

bool TriangulateNormal(const double* tangents, const ProjMatrix_t* matrices, const char* cameraMap,
                       const VecDoub& weights, Point_t& point)
{
    const int n = weights.size();
    MatDoub design(n, 2);
    VecDoub right(n);
    MatDoub weightedDesign(n, 2);
    VecDoub weightedRight(n);
    for (int i = 0; i < n; ++i) {
        if (!validCamera(cameraMap[i]))
            return false;
        const ProjMatrix_t& m = matrices[static_cast<int>(cameraMap[i])];
        const double u = tangents[i];
        const double n0 = m.a0 - u * m.b0;
        const double n1 = m.a1 - u * m.b1;
        const double length = std::sqrt(n0 * n0 + n1 * n1);
        design[i][0] = n0 / length;
        design[i][1] = n1 / length;
        right[i] = (u * m.b2 - m.a2) / length;
        weightedDesign[i][0] = weights[i] * design[i][0];
        weightedDesign[i][1] = weights[i] * design[i][1];
        weightedRight[i] = weights[i] * right[i];
    }
    VecDoub solution;
    if (!LinearLeastSquare(weightedDesign, weightedRight, solution))
        return false;
    point.x = solution[0];
    point.y = solution[1];
    warnOfWeakGeometry(weightedDesign, design);
    return true;
}

bool get4CamTriangPoint(const RawEdge_t* edges, const ProjMatrix_t* matrices, const char* cameraMap,
                        Point_t& point, bool* notSingle)
{
    double tangents[kCornerCameraCount];
    for (int i = 0; i < kCornerCameraCount; ++i) {
        const int camera = cameraMap[i];
        const RawEdge_t* edge = validCamera(camera) ? &edges[camera] : nullptr;
        if (edge == nullptr || !usable(*edge) || !edgesTangent(edge->edge1, edge->edge2, tangents[i])) {
            *notSingle = edge != nullptr && edge->seen == 1 && edge->single == 0;
            return false;
        }
        *notSingle = false;
    }
    return TriangulateNormal(tangents, matrices, cameraMap, VecDoub(kCornerCameraCount, 1.0), point);
}

} // namespace tablecal
