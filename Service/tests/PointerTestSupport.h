#pragma once
// Comparing and printing points in the pointer-road tests.

#include <ostream>

#include "WinGeometry.h"

inline bool operator==(const tagPOINT& a, const tagPOINT& b)
{
    return a.x == b.x && a.y == b.y;
}

inline std::ostream& operator<<(std::ostream& out, const tagPOINT& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}
