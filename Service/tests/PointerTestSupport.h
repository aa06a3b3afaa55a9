#pragma once
// Comparing and printing points in the pointer-road tests; a measured board edge.

#include <ostream>

#include "CAtanWithAvgFilter.h"
#include "WinGeometry.h"

inline bool operator==(const tagPOINT& a, const tagPOINT& b)
{
    return a.x == b.x && a.y == b.y;
}

inline std::ostream& operator<<(std::ostream& out, const tagPOINT& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

namespace pointertest {

// Builds `filter` from a left edge measured from x 100 at the top to x 140 at the bottom (y
// 0..4000, one point every 100), the other edges unmeasured. The statistics skip the first point
// (not yet 10 along the edge), so the edge's line is x 101.
inline void LoadSlantedLeftEdge(CAtanWithAvgFilter& filter)
{
    CAtlArray<tagPOINT> left, none;
    for (LONG y = 0; y <= 4000; y += 100)
        left.Add(tagPOINT{100 + y / 100, y});
    filter.InitFilter(left, none, none, none);
}

}  // namespace pointertest
