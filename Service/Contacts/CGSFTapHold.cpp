#include "CGSFTapHold.h"

#include <algorithm>

#include "CGestureProperties.h"

namespace {

// A contact range's maximum can be 2147483647; no frame holds more contacts than this.
const int kMaxTrackers = 64;

}  // namespace

void* CGSFTapHold::queryInterface(const char* name)
{
    return AnswerInterface(name, "IGSFTapHold", static_cast<IGSFTapHold*>(this));
}

void CGSFTapHold::OnBegin(IStateInfo& info)
{
    const int trackers = std::min(std::max(GetProperties()->GetContactsRange().maximum, 0), kMaxTrackers);
    m_trackers.assign(static_cast<size_t>(trackers), CPathTracker());
    for (CPathTracker& tracker : m_trackers)
        tracker.SetThreshold(4.0f);
    const IGSContactState* frame = info.GetCur();
    m_beginTime = frame->GetTime();
    m_activeContacts = 0;
    m_tracking = true;
    m_settled = false;
    m_recognized = false;
    m_pos = GSPoint2();
    m_radius = 0;
    const IGSContact* first = frame->GetContact(0);
    m_pointerId = first ? first->id() : IGSContact::ID();
}

void CGSFTapHold::OnMove(IStateInfo& info, GSPoint2&)
{
    if (!m_tracking)
        return;
    if (!m_settled)
        Settle(info);
    else if (m_activeContacts != 0)
        Track(info);
}

void CGSFTapHold::Settle(IStateInfo& info)
{
    const IGSContactState* frame = info.GetCur();
    if (GetProperties()->CheckContactsRange(frame))
        m_activeContacts = std::min(frame->GetCount(), static_cast<int>(m_trackers.size()));
    if (static_cast<int32_t>(frame->GetTime() - m_beginTime) <= 100)
        return;
    m_settled = true;
    if (m_activeContacts == 0) {
        m_tracking = false;
        return;
    }
    for (int i = 0; i < m_activeContacts; ++i)
        m_trackers[static_cast<size_t>(i)].OnBegin(info, 8.0f, i);
}

void CGSFTapHold::Track(IStateInfo& info)
{
    const bool wasRecognized = m_recognized;
    for (int i = 0; i < m_activeContacts; ++i) {
        CPathTracker& tracker = m_trackers[static_cast<size_t>(i)];
        if (tracker.OnMove(info, nullptr) < 0 ||
            (!m_recognized && tracker.GetMaxDistance() > tracker.GetThreshold())) {
            OnEnd(info);
            return;
        }
    }
    float sumX = 0;
    float sumY = 0;
    for (int i = 0; i < m_activeContacts; ++i) {
        sumX += m_trackers[static_cast<size_t>(i)].GetCurrentPoint().x;
        sumY += m_trackers[static_cast<size_t>(i)].GetCurrentPoint().y;
    }
    m_pos = GSPoint2(sumX / static_cast<float>(m_activeContacts), sumY / static_cast<float>(m_activeContacts));
    m_radius = 0;
    for (int i = 0; i < m_activeContacts; ++i) {
        const GSPoint2 p = m_trackers[static_cast<size_t>(i)].GetCurrentPoint();
        m_radius = std::max(m_radius, GSLength(GSPoint2(p.x - m_pos.x, p.y - m_pos.y)));
    }
    if (wasRecognized) {
        GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_MOVE);
        return;
    }
    const IGSContactState* frame = info.GetCur();
    if (frame->GetCount() != m_activeContacts) {
        OnEnd(info);
        return;
    }
    if (static_cast<int32_t>(frame->GetTime() - m_beginTime) > m_holdTime) {
        m_recognized = true;
        GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_BEGIN);
    }
}

void CGSFTapHold::OnEnd(IStateInfo&)
{
    if (m_recognized)
        GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_END);
    m_tracking = false;
    m_settled = false;
    m_recognized = false;
}
