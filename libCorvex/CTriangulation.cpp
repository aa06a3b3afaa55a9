#include "CTriangulation.h"

#include <cmath>

namespace corvextriangulation {

const double kLeastDeterminant = 0.0000001;
const double kBoardLimit = 4095.0;

// A board coordinate that may be reported: finite and within 0..4095.
bool OnBoard(double value)
{
    return std::isfinite(value) && value >= 0.0 && value <= kBoardLimit;
}

}  // namespace corvextriangulation

bool CTriangulation::Undistortion(float u, float c, float f, const float* k, float& out)
{
    if (f == 0.0f || !k)
        return false;
    const double x = (static_cast<double>(u) - c) / f;
    const double r = x * x;
    const float corrected = static_cast<float>((k[2] * r * r * r + k[1] * r * r + k[0] * r + 1.0) * x);
    const float result = static_cast<float>(static_cast<double>(corrected) * f + c);
    if (!std::isfinite(result))
        return false;
    out = result;
    return true;
}

bool CTriangulation::Triangulate(const float* P0, const float* P1, float u0, float u1, float& X, float& Y)
{
    using namespace corvextriangulation;
    if (!P0 || !P1)
        return false;
    const double a1 = static_cast<double>(P0[3]) * u0 - P0[0];
    const double b1 = static_cast<double>(P0[4]) * u0 - P0[1];
    const double c1 = P0[2] - static_cast<double>(u0) * P0[5];
    const double a2 = static_cast<double>(P1[3]) * u1 - P1[0];
    const double b2 = static_cast<double>(P1[4]) * u1 - P1[1];
    const double c2 = P1[2] - static_cast<double>(u1) * P1[5];
    const double det = a1 * b2 - b1 * a2;
    // A non-finite determinant (a non-finite column or matrix value) fails here too.
    if (!(std::fabs(det) >= kLeastDeterminant) || !std::isfinite(det))
        return false;
    const double x = (b2 * c1 - b1 * c2) / det;
    if (!OnBoard(x))
        return false;
    const double y = (a1 * c2 - a2 * c1) / det;
    if (!OnBoard(y))
        return false;
    X = static_cast<float>(x);
    Y = static_cast<float>(y);
    return true;
}
