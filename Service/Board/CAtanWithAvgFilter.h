#pragma once
// Edge correction of a board: positions near the four edges are moved by how far the edges
// measured during edge calibration stray from straight lines, weighted by an arctangent profile
// that is about 1 on the edge, 0.6 at 720 raw units and falls towards 0 inside. Raw coordinates
// 0..4095 on each axis, 2048 the middle.
//
// Threads: built by the board (InitFilter) while no contact handler reads it; FilterPoint is
// const and may run on any thread; the disabled flag is atomic.

#include <atomic>
#include <vector>

#include "CAtlArray.h"
#include "WinGeometry.h"

// Statistics of one measured edge.
struct CEdgeStats {
    unsigned int total = 0;
    unsigned int minimum = 0;
    unsigned int maximum = 0;
    float average = 0;
    unsigned int minGap = 0;
    unsigned int maxGap = 0;
    float averageGap = 0;
};

class CAtanWithAvgFilter {
public:
    // Builds the filter from the points measured while a finger ran along each edge. True.
    bool InitFilter(const CAtlArray<tagPOINT>& left, const CAtlArray<tagPOINT>& bottom,
                    const CAtlArray<tagPOINT>& right, const CAtlArray<tagPOINT>& top);
    // `out` is `in` with each coordinate near an edge corrected; true when one was.
    bool FilterPoint(const tagPOINT& in, tagPOINT& out) const;
    void FilterPoints(const CAtlArray<tagPOINT>& in, CAtlArray<tagPOINT>& out) const;
    // Sets the disabled flag; the old value.
    bool DisableFilter(bool disable) { return m_bDisabled.exchange(disable); }
    // True when an edge holds more than 2 points.
    bool IsDataLoaded() const;

    // The profile at `dist` raw units from an edge: (pi/2 - atan(dist/360 - 2)) * 1.2 / pi.
    static float CalcAtanScaling(int dist);

private:
    // A trace as (position along the edge, deviation from the edge's line) pairs.
    typedef std::vector<tagPOINT> Trace;
    // The difference for `along` (position along the edge) and `across` (towards the edge);
    // false when the trace is too short.
    static bool GetDiff(const Trace& trace, long along, long across, long edgeLine, long& diff);

    Trace m_left, m_right, m_top, m_bottom;
    CEdgeStats m_leftStats, m_bottomStats, m_rightStats, m_topStats;
    std::atomic<bool> m_bDisabled{false};
};
