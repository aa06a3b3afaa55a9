#pragma once
// The positions that double-click assistance holds back, oldest first. No lock: used under its
// contact handler's lock.

#include <deque>

#include "WinGeometry.h"

struct CLinkPointElement {
    tagPOINT display;
    tagPOINT raw;
    tagPOINT unclipped;
};

class CLinkPointList {
public:
    void AddPointElement(tagPOINT display, tagPOINT raw, tagPOINT unclipped)
    {
        m_points.push_back({display, raw, unclipped});
    }
    // False when the list is empty.
    bool RemoveHead(tagPOINT& display, tagPOINT& raw, tagPOINT& unclipped)
    {
        if (m_points.empty())
            return false;
        display = m_points.front().display;
        raw = m_points.front().raw;
        unclipped = m_points.front().unclipped;
        m_points.pop_front();
        return true;
    }
    void RemoveAll() { m_points.clear(); }
    int GetSize() const { return static_cast<int>(m_points.size()); }

private:
    std::deque<CLinkPointElement> m_points;
};
