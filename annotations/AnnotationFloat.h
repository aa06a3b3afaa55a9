#pragma once
// The float tolerances of the annotations' geometry and the integer point of a float one.

#include <cmath>

#include "SDTypes.h"
#include "WinGeometry.h"

// Angles, scales and sizes closer than this are equal.
constexpr float TOLERANCE = 0.0001f;
// The float type's epsilon.
constexpr float EPSILON = 1.1920929e-7f;

// The point with its coordinates cut toward zero.
inline tagPOINT Truncated(PointF p)
{
    return tagPOINT{LONG(p.X), LONG(p.Y)};
}

// The number a reader gets back from a float written with `decimals` decimals (0 to 6): the text
// rounds as printf does (ties to even), and the float times the power of ten is exact in a double.
inline double WrittenNumber(float value, int decimals)
{
    static const double kPowers[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6};
    const double power = kPowers[decimals];
    return std::nearbyint(double(value) * power) / power;
}

// The float read back from that text.
inline float WrittenFloat(float value, int decimals)
{
    return float(WrittenNumber(value, decimals));
}
