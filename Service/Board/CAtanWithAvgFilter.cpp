#include "CAtanWithAvgFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "EdgeStatistics.h"
#include "ServiceLog.h"

namespace {

constexpr long kMiddle = 2048;
constexpr long kAverageRange = 1024;
constexpr long kStartDistance = 10;

// Index of the first point more than kStartDistance from the first one along the edge (y for
// vertical edges, x for horizontal ones); 0 when none.
int StartIndex(const CAtlArray<tagPOINT>& points, bool vertical)
{
    for (unsigned i = 1; i < points.GetCount(); ++i) {
        const long d = vertical ? points[i].y - points[0].y : points[i].x - points[0].x;
        if (std::labs(d) > kStartDistance)
            return static_cast<int>(i);
    }
    return 0;
}

CEdgeStats Statistics(const CAtlArray<tagPOINT>& points, bool vertical, const wchar_t* name)
{
    CEdgeStats s;
    const int start = StartIndex(points, vertical);
    if (vertical)
        CalcXMinMaxAvg(points, start, s.total, s.minimum, s.maximum, s.average, s.minGap, s.maxGap, s.averageGap);
    else
        CalcYMinMaxAvg(points, start, s.total, s.minimum, s.maximum, s.average, s.minGap, s.maxGap, s.averageGap);
    ZBDEBUGLOG(ZBLOG_DEBUG, L"%s stats: total points - %d", name, static_cast<int>(s.total));
    ZBDEBUGLOG(ZBLOG_DEBUG, L"%s stats: min - %d, max - %d, avg - %f, min gap - %d, max gap - %d, avg gap - %f", name,
               static_cast<int>(s.minimum), static_cast<int>(s.maximum), s.average, static_cast<int>(s.minGap),
               static_cast<int>(s.maxGap), s.averageGap);
    return s;
}

// (along, deviation) pairs: deviation = edgeLine - the across coordinate.
std::vector<tagPOINT> Deviations(const CAtlArray<tagPOINT>& points, bool vertical, long edgeLine, bool reverse)
{
    std::vector<tagPOINT> trace;
    trace.reserve(points.GetCount());
    for (unsigned i = 0; i < points.GetCount(); ++i) {
        const tagPOINT& p = points[i];
        trace.push_back(vertical ? tagPOINT{p.y, static_cast<LONG>(edgeLine - p.x)}
                                 : tagPOINT{p.x, static_cast<LONG>(edgeLine - p.y)});
    }
    if (reverse)
        std::reverse(trace.begin(), trace.end());
    return trace;
}

// Exact hit: its index; otherwise the lower end of the step that holds `along`.
size_t BinarySearch(const std::vector<tagPOINT>& trace, long along)
{
    size_t lo = 0;
    size_t hi = trace.size() - 1;
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (trace[mid].x == along)
            return mid;
        if (trace[mid].x < along)
            lo = mid;
        else
            hi = mid;
    }
    return trace[hi].x == along ? hi : lo;
}

}  // namespace

float CAtanWithAvgFilter::CalcAtanScaling(int dist)
{
    const double pi = std::acos(-1.0);
    const double scale = (pi / 2 - std::atan(dist / 360.0 - 2)) * 1.2 / pi;
    return scale < 0 ? 0.0f : static_cast<float>(scale);
}

bool CAtanWithAvgFilter::InitFilter(const CAtlArray<tagPOINT>& left, const CAtlArray<tagPOINT>& bottom,
                                    const CAtlArray<tagPOINT>& right, const CAtlArray<tagPOINT>& top)
{
    m_leftStats = Statistics(left, true, L"Left");
    m_bottomStats = Statistics(bottom, false, L"Bottom");
    m_rightStats = Statistics(right, true, L"Right");
    m_topStats = Statistics(top, false, L"Top");
    m_left = Deviations(left, true, static_cast<long>(m_leftStats.minimum), false);
    m_bottom = Deviations(bottom, false, static_cast<long>(m_bottomStats.maximum), false);
    m_right = Deviations(right, true, static_cast<long>(m_rightStats.maximum), true);
    m_top = Deviations(top, false, static_cast<long>(m_topStats.minimum), true);
    return true;
}

bool CAtanWithAvgFilter::IsDataLoaded() const
{
    return m_left.size() > 2 || m_right.size() > 2 || m_top.size() > 2 || m_bottom.size() > 2;
}

bool CAtanWithAvgFilter::GetDiff(const Trace& trace, long along, long across, long edgeLine, long& diff)
{
    if (trace.size() < 2)
        return false;
    size_t i = BinarySearch(trace, along);
    if (i + 1 >= trace.size())
        i = trace.size() - 2;
    const tagPOINT& a = trace[i];
    const tagPOINT& b = trace[i + 1];
    double d = 0;
    if (along == a.x)
        d = a.y;
    else if (along > a.x && along < b.x)
        d = a.y + static_cast<double>(b.y - a.y) * (along - a.x) / (b.x - a.x);
    const long dist = static_cast<long>(std::fabs(edgeLine - d - across));
    const long width = dist / 2 + 1;

    double weighted = 0;
    double weights = 0;
    int inRange = 0;
    for (const tagPOINT& p : trace) {
        const long off = p.x - along;
        if (std::labs(off) > kAverageRange)
            continue;
        const double w = 1.0 / std::sqrt(static_cast<double>(width * width + off * off));
        weighted += w * p.y;
        weights += w;
        ++inRange;
    }
    if (inRange > 1)
        d = static_cast<float>(weighted / weights);
    diff = static_cast<long>(d * CalcAtanScaling(static_cast<int>(dist)));
    return true;
}

bool CAtanWithAvgFilter::FilterPoint(const tagPOINT& in, tagPOINT& out) const
{
    out = in;
    if (m_bDisabled.load())
        return false;
    long diff = 0;
    bool corrected = false;
    const bool yFromTop = in.y < kMiddle;
    if (GetDiff(yFromTop ? m_top : m_bottom, in.x, in.y,
                static_cast<long>(yFromTop ? m_topStats.minimum : m_bottomStats.maximum), diff)) {
        out.y = in.y + diff;
        corrected = true;
    }
    const bool xFromLeft = in.x < kMiddle;
    if (GetDiff(xFromLeft ? m_left : m_right, in.y, in.x,
                static_cast<long>(xFromLeft ? m_leftStats.minimum : m_rightStats.maximum), diff)) {
        out.x = in.x + diff;
        corrected = true;
    }
    return corrected;
}

void CAtanWithAvgFilter::FilterPoints(const CAtlArray<tagPOINT>& in, CAtlArray<tagPOINT>& out) const
{
    for (unsigned i = 0; i < in.GetCount(); ++i) {
        tagPOINT p;
        FilterPoint(in[i], p);
        out.Add(p);
    }
}
