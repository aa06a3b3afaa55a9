#pragma once
// Drops the first points of every stroke of one pointer (the board's "Head Rejection" count plus
// one). Raw board coordinates. No lock: used under its contact handler's lock.

#include <cstdint>

#include "WinGeometry.h"

class CHeadFilter {
public:
    // board -1: no board, head rejection 1.
    explicit CHeadFilter(int board = -1);
    virtual ~CHeadFilter() = default;

    // Takes the board's head rejection from the settings in memory; 1 without a board.
    void LoadSettings();
    // True when the point is to be dropped.
    bool FilterPoint(tagPOINT* point);
    // Starts a new stroke.
    void ReInitialize();
    void CloseFilter() { ReInitialize(); }
    uint16_t GetHeadRejection() const { return m_nHeadRejection; }
    static int Distance(const tagPOINT* a, const tagPOINT* b);

private:
    uint32_t m_dwAnchorTime = 0;
    uint16_t m_nHoldTimeout = 0;
    uint16_t m_nHeadRejection = 1;
    uint32_t m_nPointsSeen = 0;
    // Limits of the hold phase; nothing sets them, so later points always pass.
    uint32_t m_nDistanceThreshold = 0;
    uint32_t m_nMaxHoldCount = 0;
    uint32_t m_nHoldCount = 0;
    tagPOINT m_ptAnchor = {0, 0};
    tagPOINT m_ptFirst = {0, 0};
    tagPOINT m_ptFirstCopy = {0, 0};
    int m_nBoard = -1;
};
