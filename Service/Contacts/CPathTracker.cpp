#include "CPathTracker.h"

void CPathTracker::OnBegin(IStateInfo& info, float threshold, int index)
{
    m_pathLength = 0;
    m_maxDistance = 0;
    m_threshold = threshold;
    m_startPoint = GSPoint2();
    m_currentPoint = GSPoint2();
    m_tracked = IGSContact::ID();
    const IGSContactState* frame = info.GetCur();
    if (frame == nullptr)
        return;
    if (index == -1) {
        const GSPoint2& average = frame->GetBounds()->average;
        m_startPoint = GSPoint2(average.x, average.y);
    } else if (const IGSContact* contact = frame->GetContact(index)) {
        const GSPoint2 p = contact->point();
        m_startPoint = GSPoint2(p.x, p.y);
        m_tracked = contact->id();
    }
    info.SetMovingContactPos(m_startPoint);
}

float CPathTracker::OnMove(IStateInfo& info, GSPoint2* out)
{
    const IGSContactState* current = info.GetCur();
    const IGSContactState* previous = info.GetPrev();
    GSPoint2 now;
    GSPoint2 before;
    if (m_tracked.pointerId == -1 && m_tracked.deviceId == -1) {
        now = current->GetBounds()->average;
        before = previous->GetBounds()->average;
    } else {
        const int i = current->FindIndex(m_tracked);
        const int j = previous->FindIndex(m_tracked);
        if (i == -1 || j == -1)
            return -1;
        now = current->GetContact(i)->point();
        before = previous->GetContact(j)->point();
    }
    info.SetMovingContactPos(GSPoint2(before.x, before.y));
    m_currentPoint = now;
    const GSPoint2 d(now.x - before.x, now.y - before.y);
    const float fromStart = GSLength(GSPoint2(now.x - m_startPoint.x, now.y - m_startPoint.y));
    if (fromStart > m_maxDistance)
        m_maxDistance = fromStart;
    const float length = GSLength(d);
    m_pathLength += length;
    if (out)
        *out = d;
    return length;
}

void CFrameAvgFilter::OnBegin()
{
    m_next = 0;
    for (float& value : m_values)
        value = 0;
}

float& CFrameAvgFilter::AddFrame()
{
    const int slot = m_next > Size() - 1 ? 0 : m_next;
    m_values[static_cast<size_t>(slot)] = 0;
    m_next = slot + 1;
    return m_values[static_cast<size_t>(slot)];
}

float CFrameAvgFilter::Average() const
{
    float sum = 0;
    for (float value : m_values)
        sum += value;
    return sum / static_cast<float>(Size());
}
