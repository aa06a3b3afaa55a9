#include "CGSFSwipe.h"

#include <algorithm>
#include <cmath>

#include "CGestureProperties.h"

void* CGSFSwipe::queryInterface(const char* name)
{
    return AnswerInterface(name, "IGSFSwipe", static_cast<IGSFSwipe*>(this));
}

void CGSFSwipe::OnBegin(IStateInfo& info)
{
    const IGSContactState* frame = info.GetCur();
    m_active = true;
    m_frameCount = 0;
    m_inRangeCount = 0;
    m_state = 0;
    m_startPoint = GSPoint2(frame->GetBounds()->average.x, frame->GetBounds()->average.y);
    m_paths.clear();
    m_timer.Reset();
    const IGSContact* first = frame->GetContact(0);
    m_pointerId = first ? first->id() : IGSContact::ID();
}

void CGSFSwipe::OnMove(IStateInfo& info, GSPoint2&)
{
    if (!m_active)
        return;
    m_active = m_timer.Get() < m_timeLimit;
    if (!m_active)
        return;
    const IGSContactState* frame = info.GetCur();
    const IGSContactState* previous = info.GetPrev();
    ++m_frameCount;
    if (GetProperties()->CheckContactsRange(frame))
        ++m_inRangeCount;
    m_endPoint = GSPoint2(frame->GetBounds()->average.x, frame->GetBounds()->average.y);
    const int32_t dt = info.GetTime();
    if (dt == 0)
        return;
    for (int i = 0; i < frame->GetCount(); ++i) {
        const IGSContact* contact = frame->GetContact(i);
        const IGSContact* before = previous->GetContact(contact->prev_index());
        if (contact->prev_index() == -1 || before == nullptr)
            continue;
        const GSPoint2 p = contact->point();
        const GSPoint2 q = before->point();
        const float d = GSLength(GSPoint2(p.x - q.x, p.y - q.y));
        if (d == 0)
            continue;
        RecordStep(*contact, d, d / static_cast<float>(dt));
    }
}

void CGSFSwipe::RecordStep(const IGSContact& contact, float distance, float speed)
{
    for (Path& path : m_paths) {
        if (path.id.Matches(contact.id())) {
            path.distance += distance;
            ++path.count;
            path.speed = speed;
            return;
        }
    }
    Path path;
    path.id = contact.id();
    path.count = 1;
    path.distance = distance;
    path.speed = speed;
    m_paths.push_back(path);
}

void CGSFSwipe::OnEnd(IStateInfo&)
{
    if (!m_active || m_inRangeCount == 0 || m_paths.empty())
        return;
    if (!(static_cast<float>(m_inRangeCount) / static_cast<float>(m_frameCount) > m_frameCoef))
        return;
    float maxSpeed = 0;
    for (const Path& path : m_paths)
        maxSpeed = std::max(maxSpeed, path.speed);
    if (!(maxSpeed > m_velocityLimit))
        return;
    const float dx = m_endPoint.x - m_startPoint.x;
    const float dy = m_endPoint.y - m_startPoint.y;
    if (!(std::sqrt(dx * dx + dy * dy) > static_cast<float>(m_distanceLimit) && std::fabs(dy) * m_maxSlope < std::fabs(dx)))
        return;
    m_state = dx >= 0 ? 2 : 1;
    GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_END);
}
