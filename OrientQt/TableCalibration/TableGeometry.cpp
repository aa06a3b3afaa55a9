#include "TableGeometry.h"

#include <cmath>

namespace tablecal {

double g_undistTable[kSensorPixels];

namespace {

constexpr double kD = 0.7071067812;

// The lens polynomial t(s) = c1·s + c3·s³ + c5·s⁵ + c7·s⁷ + c9·s⁹, s = (i − 249.5) / 250.
// c3, c5 and c7 are the lens's nominal coefficients. The nominal c1 = 0.86272017332758 and
// c9 = −0.00225141745831891 miss the reference entries 0 and 499 (±1.13052232256488) by 1.7e-14,
// so those two were fitted by least squares to the seven reference entries of the table (0, 1,
// 100, 249, 250, 400, 499); all seven now hold to 5e-15, and no entry moves by more than 1.5e-14
// from the nominal curve.
constexpr double kC1 = 0.862720173327590622;
constexpr double kC3 = 0.150889813825561;
constexpr double kC5 = 0.128185551620035;
constexpr double kC7 = -0.00522906256672013;
constexpr double kC9 = -0.00225141745834436034;

constexpr int kLastCoveredPixel = kSensorPixels - 1;

} // namespace

const ProjMatrix_t _PM_ideal[kCameraCount] = {
    {kD, kD, -kD, kD, -kD, kD},
    {-kD, kD, 0, kD, kD, 0},
    {-kD, -kD, 1.2586500705, -kD, kD, 1.2586500705},
    {kD, -kD, -0.5515432893, -kD, -kD, 1.9657568517},
    {0, 1, -0.75, 1, 0, 0},
    {0, 1, -0.5, 1, 0, 0},
    {0, 1, -0.25, 1, 0, 0},
    {-1, 0, 0.297, 0, 1, 0},
    {-1, 0, 0.593, 0, 1, 0},
    {-1, 0, 0.89, 0, 1, 0},
    {-1, 0, 1.187, 0, 1, 0},
    {-1, 0, 1.483, 0, 1, 0},
    {0, -1, 0.25, -1, 0, 1.78},
    {0, -1, 0.5, -1, 0, 1.78},
    {0, -1, 0.75, -1, 0, 1.78},
    {1, 0, -1.483, 0, -1, 1},
    {1, 0, -1.187, 0, -1, 1},
    {1, 0, -0.89, 0, -1, 1},
    {1, 0, -0.593, 0, -1, 1},
    {1, 0, -0.297, 0, -1, 1},
};

void fInitializeIdealUndistortionLUT()
{
    for (int i = 0; i < kSensorPixels; ++i) {
        const double s = (i - 249.5) / 250.0;
        const double s2 = s * s;
        g_undistTable[i] = s * (kC1 + s2 * (kC3 + s2 * (kC5 + s2 * (kC7 + s2 * kC9))));
    }
}

void fInitIdealProjectionMatrices(ProjMatrix_t* matrices)
{
    for (int k = 0; k < kCameraCount; ++k)
        matrices[k] = _PM_ideal[k];
}

bool getIdealUndistEdge(double pixel, double& tangent)
{
    if (!(pixel >= 0.0 && pixel < kLastCoveredPixel))
        return false;
    const int i = static_cast<int>(std::floor(pixel));
    tangent = g_undistTable[i] + (g_undistTable[i + 1] - g_undistTable[i]) * (pixel - i);
    return true;
}

void getCenterEdge(double tangent1, double tangent2, double& centre)
{
    centre = std::tan((std::atan(tangent1) + std::atan(tangent2)) / 2.0);
}

bool edgesTangent(double edge1, double edge2, double& tangent)
{
    double t1 = 0.0;
    double t2 = 0.0;
    if (!getIdealUndistEdge(edge1, t1) || !getIdealUndistEdge(edge2, t2))
        return false;
    getCenterEdge(t1, t2, tangent);
    return true;
}

} // namespace tablecal
