#pragma once
// Comparing and printing points in the pointer-road tests; a measured board edge; a stored
// orientation.

#include <ostream>

#include "BoardTypes.h"
#include "CAtanWithAvgFilter.h"
#include "CServiceSettings.h"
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

// Stores an orientation of `board` as the orientation program leaves it, with point correction on:
// a 2x2 grid whose raw points are an affine image of its targets, raw x = 600 + 3/4 x and raw
// y = 1000 + y / 2. Raw (2136, 2024) is the middle, (2048, 2048): pixel (960, 540) of a 1920x1080
// display.
inline void StoreAffineOrientation(CServiceSettings& s, int board)
{
    const tagCORRECTINFO grid[4] = {
        {512, 512, 984, 1256}, {512, 3584, 984, 2792}, {3584, 512, 3288, 1256}, {3584, 3584, 3288, 2792}};
    s.SetBoardOrientPointCorrectionEnabled(board, true);
    s.SetBoardOrientationPoints(board, 2, 2, grid, 0);
    s.SetBoardDisplayIsOriented(board, 0, true);
}

}  // namespace pointertest
