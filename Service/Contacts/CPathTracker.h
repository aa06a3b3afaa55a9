#pragma once
// Helpers embedded in gestures: the path tracker follows the frame average or one contact and
// measures how far it went; the frame average filter keeps a gesture's last few per-frame values.

#include <vector>

#include "GestureInterfaces.h"

class CPathTracker {
public:
    // Starts on the frame average (index -1) or on contact `index`; sets the moving contact
    // position to the start point.
    void OnBegin(IStateInfo& info, float threshold, int index);
    // Movement of this frame, or -1 when the tracked contact is missing in either frame. `out`
    // (when given) receives the movement vector.
    float OnMove(IStateInfo& info, GSPoint2* out);

    float GetPathLength() const { return m_pathLength; }
    float GetMaxDistance() const { return m_maxDistance; }
    float GetThreshold() const { return m_threshold; }
    void SetThreshold(float threshold) { m_threshold = threshold; }
    GSPoint2 GetStartPoint() const { return m_startPoint; }
    GSPoint2 GetCurrentPoint() const { return m_currentPoint; }
    const IGSContact::ID& GetTrackedContact() const { return m_tracked; }

private:
    float m_pathLength = 0;
    float m_maxDistance = 0;
    float m_threshold = 0;
    GSPoint2 m_startPoint;
    IGSContact::ID m_tracked;
    GSPoint2 m_currentPoint;
};

class CFrameAvgFilter {
public:
    explicit CFrameAvgFilter(int size = 4) : m_values(static_cast<size_t>(size), 0.0f) {}
    void OnBegin();
    // Starts the next frame's slot at 0 and returns it for the frame's sample.
    float& AddFrame();
    // Sum of all slots / slot count.
    float Average() const;
    int Size() const { return static_cast<int>(m_values.size()); }

private:
    int m_next = 0;
    std::vector<float> m_values;
};
