#pragma once
// Removes one-point and two-point spikes from one pointer's raw positions by looking up to three
// points ahead; a stroke's last buffered points are released at its end. Times from the device
// clock. No lock: used under its contact handler's lock.

#include <cstdint>

#include "WinGeometry.h"

class CSpikeFilter {
public:
    // How long a stroke's first point waits on its own before HoldsFirstPoint releases it.
    static constexpr uint32_t kFirstPointWaitMs = 500;

    CSpikeFilter() = default;
    virtual ~CSpikeFilter() = default;

    // True when *point (and, with *hasSecond, *second after it) is to be processed now; *point is
    // replaced by the point to process.
    bool FilterPoints(tagPOINT* point, tagPOINT* second, bool* hasSecond);
    // At the end of a stroke: releases one buffered point per call; false when none is left.
    bool ProcessLastPoints(tagPOINT* point, bool unused = false);
    // One buffered point, or two with the first not yet emitted.
    bool HoldsFirstPoint() const;
    // Enabled, holding the first point and past its deadline: releases it into *point.
    bool HoldsFirstPoint(tagPOINT* point);

    void EnableFilter(bool enable) { m_bEnabled = enable; }
    bool IsFilterEnabled() const { return m_bEnabled; }
    void ClearSpikeCount() { m_nSpikeCount = 0; }
    uint16_t GetSpikeCount() const { return m_nSpikeCount; }
    // Forgets the buffered points.
    void ClearSpikeFilter();

private:
    // Repairs the buffered points; may shorten the buffer and set the spike flag.
    void CleanUpSpikes();
    void CleanUpTwo();
    void CleanUpThree();
    bool CleanOneAxis(bool xAxis);
    void FilterLastPoints();
    void Shift();

    uint16_t m_nSpikeCount = 0;
    uint16_t m_nCount = 0;
    tagPOINT m_pts[4] = {};
    bool m_bEnabled = true;
    bool m_bSpike = false;
    uint32_t m_dwFirstPointDeadline = 0;
    bool m_bFirstEmitted = false;
};
