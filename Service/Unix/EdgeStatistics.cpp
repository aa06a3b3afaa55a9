#include "EdgeStatistics.h"

#include <cstdint>
#include <cstdlib>

namespace {

unsigned int Distance(LONG a, LONG b)
{
    return static_cast<unsigned int>(std::llabs(static_cast<long long>(a) - static_cast<long long>(b)));
}

// Statistics of one coordinate (`along`) and of the gaps in the other (`across`) over the run.
void CalcMinMaxAvg(const CAtlArray<tagPOINT>& points, int start, LONG tagPOINT::*along,
                   LONG tagPOINT::*across, unsigned int& count, unsigned int& minValue,
                   unsigned int& maxValue, float& avgValue, unsigned int& minGap, unsigned int& maxGap,
                   float& avgGap)
{
    const unsigned int total = points.GetCount();
    count = start >= 0 && static_cast<unsigned int>(start) <= total ? total - static_cast<unsigned int>(start) : 0;
    minValue = 4096;
    maxValue = 0;
    minGap = 4096;
    maxGap = 0;
    double sumValue = 0;
    double sumGap = 0;
    for (unsigned int i = total - count; i < total; ++i) {
        const unsigned int value = static_cast<unsigned int>(points[i].*along);
        minValue = value < minValue ? value : minValue;
        maxValue = value > maxValue ? value : maxValue;
        sumValue += value;
        if (i == total - count)
            continue;
        const unsigned int gap = Distance(points[i].*across, points[i - 1].*across);
        minGap = gap < minGap ? gap : minGap;
        maxGap = gap > maxGap ? gap : maxGap;
        sumGap += gap;
    }
    avgValue = count ? static_cast<float>(sumValue / count) : 0.0f;
    avgGap = count ? static_cast<float>(sumGap / count) : 0.0f;
}

}  // namespace

int FindPointAtDistanceFromStart(const CAtlArray<tagPOINT>& points, unsigned int dx, unsigned int dy)
{
    for (unsigned int i = 1; i < points.GetCount(); ++i) {
        if (Distance(points[i].x, points[0].x) > dx && Distance(points[i].y, points[0].y) > dy)
            return static_cast<int>(i);
    }
    return 0;
}

void CalcXMinMaxAvg(const CAtlArray<tagPOINT>& points, int start, unsigned int& count, unsigned int& minX,
                    unsigned int& maxX, float& avgX, unsigned int& minGap, unsigned int& maxGap, float& avgGap)
{
    CalcMinMaxAvg(points, start, &tagPOINT::x, &tagPOINT::y, count, minX, maxX, avgX, minGap, maxGap, avgGap);
}

void CalcYMinMaxAvg(const CAtlArray<tagPOINT>& points, int start, unsigned int& count, unsigned int& minY,
                    unsigned int& maxY, float& avgY, unsigned int& minGap, unsigned int& maxGap, float& avgGap)
{
    CalcMinMaxAvg(points, start, &tagPOINT::y, &tagPOINT::x, count, minY, maxY, avgY, minGap, maxGap, avgGap);
}
