#pragma once
// Statistics over a run of sample points along one edge of a board. Coordinates are compared
// as unsigned numbers.

#include "CAtlArray.h"
#include "WinGeometry.h"

// Index of the first point after point 0 that lies more than dx from it in x and more than dy
// in y (absolute differences); 0 when there is none.
int FindPointAtDistanceFromStart(const CAtlArray<tagPOINT>& points, unsigned int dx, unsigned int dy);

// Over the points from `start` to the end: count = points - start; minimum, maximum and average
// of x; and of the gaps |y - previous y| between neighbours of the run. Minima start at 4096 and
// maxima at 0; both averages divide by count (0 when count is 0).
void CalcXMinMaxAvg(const CAtlArray<tagPOINT>& points, int start, unsigned int& count, unsigned int& minX,
                    unsigned int& maxX, float& avgX, unsigned int& minGap, unsigned int& maxGap, float& avgGap);
// The same with x and y exchanged.
void CalcYMinMaxAvg(const CAtlArray<tagPOINT>& points, int start, unsigned int& count, unsigned int& minY,
                    unsigned int& maxY, float& avgY, unsigned int& minGap, unsigned int& maxGap, float& avgGap);
