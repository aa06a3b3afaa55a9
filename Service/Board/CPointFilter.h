#pragma once
// The dead-zone, timeout and colinearity filter of one pointer's single-pointer path, with the
// head filter of its board. Raw board coordinates; times from the device clock. No lock: used under
// its contact handler's lock.

#include <cstdint>

#include "CHeadFilter.h"
#include "WinGeometry.h"

class CPointFilter {
public:
    // Without a board: dead zone 3, timeouts 50 ms, colinear threshold 50, enabled.
    CPointFilter();
    // With a board: the board's stored values; disabled when all four are 0.
    explicit CPointFilter(int board);
    virtual ~CPointFilter() = default;

    // True when the point is to be dropped. A passing point may be replaced by the corner of a
    // colinear run. first starts a stroke and resets the working values to the configured ones.
    bool FilterPoint(tagPOINT* point, bool first);
    bool HeadFilter(tagPOINT* point) { return m_headFilter.FilterPoint(point); }
    void CloseFilter() { m_headFilter.CloseFilter(); }
    void GetLastPoint(tagPOINT* point) const { *point = m_ptLast; }

    // Takes the board's values from the settings in memory (the router reads the store again
    // when a change notice asks for it).
    void GetSettingsFromRegistry();
    void LoadHeadFilterSettings() { m_headFilter.LoadSettings(); }

    // Working values, until the next first point.
    void SetDeadzone(uint16_t value) { m_nDeadZone = value; }
    void SetPnt2Deadzone(uint16_t value);
    void SetPnt2Timeout(uint16_t value) { m_nPnt2Timeout = value; }
    void SetColinearThreshold(uint16_t value) { m_nColinearThreshold = value; }
    void EnableFilter(bool enable) { m_bEnabled = enable; }
    bool IsEnabled() const { return m_bEnabled; }

    bool IsColinearWithAnchors(const tagPOINT* point) const;
    static int Distance(const tagPOINT* a, const tagPOINT* b) { return CHeadFilter::Distance(a, b); }

    static constexpr uint16_t kMaxPnt2DeadZone = 40;

private:
    void ResetWorkingValues();

    uint32_t m_dwLastTime = 0;
    tagPOINT m_ptLast = {0, 0};
    tagPOINT m_ptPrevAnchor = {0, 0};
    tagPOINT m_ptAnchor = {0, 0};
    bool m_bEnabled = true;
    bool m_bSecondPointPhase = false;
    // Working values.
    uint16_t m_nDeadZone = 3;
    uint16_t m_nPnt1Timeout = 50;
    uint16_t m_nPnt2DeadZone = 3;
    uint16_t m_nPnt2Timeout = 50;
    uint16_t m_nColinearThreshold = 50;
    // Configured values.
    uint16_t m_nCfgDeadZone = 3;
    uint16_t m_nCfgPnt1Timeout = 50;
    uint16_t m_nCfgPnt2DeadZone = 3;
    uint16_t m_nCfgPnt2Timeout = 50;
    uint16_t m_nCfgColinearThreshold = 50;
    int m_nBoard = -1;
    CHeadFilter m_headFilter;
};
