#pragma once
// The float tolerances of the annotations' geometry and the integer point of a float one.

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
