#pragma once
// A known camera model for tests: one-dimensional pinhole cameras at the board's top corners and
// the forward projection from six coefficients (p00, p01, p02, p10, p11, p12) to the column at
// which a camera sees a board point, and a camera in the solver's normalised frames. Simulated
// controllers and solver tests share it.

#include <array>
#include <cmath>

namespace camera_model {

using Coefficients = std::array<double, 6>;

// u = (p00·x + p01·y + p02) / (p10·x + p11·y + p12).
inline double projectColumn(const double* p, double x, double y)
{
    return (p[0] * x + p[1] * y + p[2]) / (p[3] * x + p[4] * y + p[5]);
}

inline double projectColumn(const Coefficients& p, double x, double y)
{
    return projectColumn(p.data(), x, y);
}

// The camera p as the normalised vector θ0..θ5 in the frames of the column normalisation T1 and
// the board normalisation T2 (both column-major): P′ = T1·P·T2⁻¹, θ = (row 1, row 0) of P′.
inline Coefficients normalisedTheta(const double* p, const double* T1, const double* T2)
{
    const double s = T2[0];
    const double mx = -T2[6] / s;
    const double my = -T2[7] / s;
    const double inverseT2[3][3] = {{1 / s, 0, mx}, {0, 1 / s, my}, {0, 0, 1}};
    const double t1[2][2] = {{T1[0], T1[2]}, {T1[1], T1[3]}};
    double tp[2][3] = {};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            tp[r][c] = t1[r][0] * p[c] + t1[r][1] * p[3 + c];
    double pn[2][3] = {};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                pn[r][c] += tp[r][k] * inverseT2[k][c];
    return {pn[1][0], pn[1][1], pn[1][2], pn[0][0], pn[0][1], pn[0][2]};
}

// A camera at board position (x, y) looking along heading (radians from the board's x axis toward
// its y axis), with the focal length and optical-centre column in sensor columns.
struct PinholeCamera {
    double x = 0;
    double y = 0;
    double heading = 0;
    double focal = 320;
    double centre = 320;

    // Depth d = cos·(X − x) + sin·(Y − y), lateral l = −sin·(X − x) + cos·(Y − y), column
    // centre + focal·l / d, written as the six coefficients.
    Coefficients coefficients() const
    {
        const double c = std::cos(heading);
        const double s = std::sin(heading);
        const double p00 = centre * c - focal * s;
        const double p01 = centre * s + focal * c;
        return {p00, p01, -(p00 * x + p01 * y), c, s, -(c * x + s * y)};
    }

    double column(double bx, double by) const { return projectColumn(coefficients(), bx, by); }
};

// The two cameras of a two-camera board: camera 0 above the top-left corner, camera 1 above the
// top-right one, each looking across the board; the whole board falls within their 640 columns.
inline PinholeCamera leftCamera()
{
    return PinholeCamera{-100.0, -100.0, std::atan2(1.0, 1.0), 300.0, 322.5};
}

inline PinholeCamera rightCamera()
{
    return PinholeCamera{4195.0, -100.0, std::atan2(1.0, -1.0), 310.0, 317.25};
}

} // namespace camera_model
