#pragma once
// The single-pointer head and spike filters driven as contact filters of one contact: positions
// rounded to the nearest integer, each released point a copy of the contact's record at the
// released position. One contact at a time; no lock.

#include "CHeadFilter.h"
#include "CSpikeFilter.h"
#include "IContactFilter.h"

class CSpikeContactFilter : public IContactFilter {
public:
    // True when it appended a point (the spike filter may release two).
    bool FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out) override;
    // Releases every buffered point, as copies of the last record seen; true when it released any.
    bool EndFilter(std::vector<CContactPoint>& out) override;

private:
    CSpikeFilter m_filter;
    CContactPoint m_last;
};

class CHeadContactFilter : public IContactFilter {
public:
    explicit CHeadContactFilter(int board) : m_filter(board), m_nBoard(board) {}

    // Drops the head of a stroke (logged) or appends the point; true when appended.
    bool FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out) override;
    // Starts a new stroke; false.
    bool EndFilter(std::vector<CContactPoint>& out) override;

private:
    CHeadFilter m_filter;
    int m_nBoard;
};
