#include "Homography.h"

#include "SVD.h"

#include <algorithm>
#include <cmath>

namespace numerics {

namespace {

using Cell = std::array<Point2, 4>;
using Matrix3 = std::array<double, 9>;

// Twice the smallest area of a triangle of three of the points, below which a normalised set
// counts as collinear.
constexpr double kMinimumNormalisedArea = 1.0e-6;

// The similarity moving a set to its centroid with mean distance √2, and its inverse.
struct Normalisation {
    double cx = 0;
    double cy = 0;
    double scale = 0;

    Matrix3 forward() const { return {scale, 0, -scale * cx, 0, scale, -scale * cy, 0, 0, 1}; }
    Matrix3 inverse() const { return {1 / scale, 0, cx, 0, 1 / scale, cy, 0, 0, 1}; }
    Point2 apply(Point2 p) const { return {scale * (p.x - cx), scale * (p.y - cy)}; }
};

bool normalise(const Cell& points, Normalisation& n)
{
    for (const Point2& p : points) {
        n.cx += p.x / 4;
        n.cy += p.y / 4;
    }
    double meanDistance = 0;
    for (const Point2& p : points)
        meanDistance += std::hypot(p.x - n.cx, p.y - n.cy) / 4;
    if (!(meanDistance > 0) || !std::isfinite(meanDistance))
        return false;
    n.scale = std::sqrt(2.0) / meanDistance;
    return true;
}

bool hasCollinearTriple(const Cell& normalised)
{
    for (int skip = 0; skip < 4; ++skip) {
        Point2 t[3];
        for (int k = 0, j = 0; k < 4; ++k)
            if (k != skip)
                t[j++] = normalised[k];
        const double cross =
            (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
        if (std::fabs(cross) < kMinimumNormalisedArea)
            return true;
    }
    return false;
}

Matrix3 multiply(const Matrix3& a, const Matrix3& b)
{
    Matrix3 c{};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            for (int col = 0; col < 3; ++col)
                c[r * 3 + col] += a[r * 3 + k] * b[k * 3 + col];
    return c;
}

// The null vector of the DLT system of normalised points.
bool solveNormalised(const Cell& from, const Cell& to, Matrix3& h)
{
    MatDoub a(8, 9, 0.0);
    for (int k = 0; k < 4; ++k) {
        const double x = from[k].x, y = from[k].y, u = to[k].x, v = to[k].y;
        const double rowU[9] = {x, y, 1, 0, 0, 0, -x * u, -y * u, -u};
        const double rowV[9] = {0, 0, 0, x, y, 1, -x * v, -y * v, -v};
        std::copy(rowU, rowU + 9, a[2 * k]);
        std::copy(rowV, rowV + 9, a[2 * k + 1]);
    }
    const SVD svd(a);
    if (!svd.ok())
        return false;
    for (int i = 0; i < 9; ++i)
        h[i] = svd.v()[i][8];
    return true;
}

// Unit length, denominators positive at the corners; false when they change sign.
bool orient(Matrix3& h, const Cell& from)
{
    double norm = 0;
    for (double e : h)
        norm += e * e;
    norm = std::sqrt(norm);
    if (!(norm > 0) || !std::isfinite(norm))
        return false;
    int positive = 0;
    for (const Point2& p : from)
        positive += h[6] * p.x + h[7] * p.y + h[8] > 0 ? 1 : 0;
    if (positive != 0 && positive != 4)
        return false;
    const double factor = (positive == 4 ? 1.0 : -1.0) / norm;
    for (double& e : h)
        e *= factor;
    for (const Point2& p : from)
        if (!(h[6] * p.x + h[7] * p.y + h[8] > 0))
            return false;
    return true;
}

} // namespace

Point2 applyHomography(const std::array<double, 9>& h, Point2 p)
{
    const double d = h[6] * p.x + h[7] * p.y + h[8];
    return {(h[0] * p.x + h[1] * p.y + h[2]) / d, (h[3] * p.x + h[4] * p.y + h[5]) / d};
}

CellHomography fitCellHomography(const Cell& from, const Cell& to, double maxError)
{
    CellHomography result;
    Normalisation nFrom, nTo;
    if (!normalise(from, nFrom) || !normalise(to, nTo)) {
        result.status = HomographyStatus::Degenerate;
        return result;
    }
    Cell normalisedFrom, normalisedTo;
    for (int k = 0; k < 4; ++k) {
        normalisedFrom[k] = nFrom.apply(from[k]);
        normalisedTo[k] = nTo.apply(to[k]);
    }
    if (hasCollinearTriple(normalisedFrom) || hasCollinearTriple(normalisedTo)) {
        result.status = HomographyStatus::Degenerate;
        return result;
    }
    Matrix3 normalisedH;
    if (!solveNormalised(normalisedFrom, normalisedTo, normalisedH))
        return result;
    Matrix3 h = multiply(nTo.inverse(), multiply(normalisedH, nFrom.forward()));
    if (!orient(h, from)) {
        result.status = HomographyStatus::HorizonInCell;
        return result;
    }
    for (int k = 0; k < 4; ++k) {
        const Point2 mapped = applyHomography(h, from[k]);
        const double error = std::hypot(mapped.x - to[k].x, mapped.y - to[k].y);
        result.worstError = std::max(result.worstError, std::isfinite(error) ? error : INFINITY);
    }
    if (!(result.worstError <= maxError)) {
        result.status = HomographyStatus::ReprojectionError;
        return result;
    }
    result.h = h;
    result.status = HomographyStatus::Ok;
    return result;
}

const char* describe(HomographyStatus status)
{
    switch (status) {
    case HomographyStatus::Ok:
        return "ok";
    case HomographyStatus::Degenerate:
        return "degenerate cell";
    case HomographyStatus::HorizonInCell:
        return "denominator changes sign in the cell";
    case HomographyStatus::ReprojectionError:
        return "corner missed";
    case HomographyStatus::SolverFailure:
        return "decomposition failed";
    }
    return "";
}

} // namespace numerics
