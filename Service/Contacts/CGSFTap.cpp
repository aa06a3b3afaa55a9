#include "CGSFTap.h"

#include <cmath>
#include <cstdlib>

#include "CGestureProperties.h"

namespace {

// Milliseconds from `earlier` to `later` of two 32-bit time stamps.
int32_t TapElapsed(uint32_t later, uint32_t earlier) { return static_cast<int32_t>(later - earlier); }

}  // namespace

void CGSFTap::SetWTapEnable(bool enable, int ms)
{
    m_wtapEnabled = enable;
    m_secondTapTime = ms;
}

void* CGSFTap::queryInterface(const char* name)
{
    return AnswerInterface(name, "IGSFTap", static_cast<IGSFTap*>(this));
}

void CGSFTap::OnBegin(IStateInfo& info)
{
    const IGSContactState* frame = info.GetCur();
    m_wtapDetected = false;
    m_candidate = frame->GetCount() == 1;
    if (!m_candidate)
        return;
    m_tracker.OnBegin(info, 10.0f, -1);
    m_startTime = frame->GetTime();
    m_pointerId = frame->GetContact(0)->id();
}

void CGSFTap::OnMove(IStateInfo& info, GSPoint2&)
{
    if (!m_candidate)
        return;
    const IGSContactState* frame = info.GetCur();
    m_candidate = frame->GetCount() == 1;
    if (!m_candidate)
        return;
    m_tracker.OnMove(info, nullptr);
    m_candidate = m_tracker.GetMaxDistance() <= m_tracker.GetThreshold() &&
                  TapElapsed(frame->GetTime(), m_startTime) < m_tapTime;
}

void CGSFTap::OnEnd(IStateInfo& info)
{
    if (!m_candidate)
        return;
    GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_END);
    m_wtapDetected = false;
    if (!m_wtapEnabled)
        return;
    const IGSContactState* frame = info.GetCur();
    m_tapTimes[m_slot] = frame->GetTime();
    m_tapPoints[m_slot] = frame->GetContact(0)->point();
    m_slot = 1 - m_slot;
    const int64_t apart = std::llabs(static_cast<int64_t>(m_tapTimes[1]) - static_cast<int64_t>(m_tapTimes[0]));
    if (apart > m_secondTapTime)
        return;
    const float area = std::fabs(m_tapPoints[1].x - m_tapPoints[0].x) * std::fabs(m_tapPoints[1].y - m_tapPoints[0].y);
    if (std::lround(area) < m_wtapArea) {
        m_tapTimes[0] = m_tapTimes[1] = 0;
        m_tapPoints[0] = m_tapPoints[1] = GSPoint2();
        m_slot = 0;
        m_wtapDetected = true;
    }
}

void* CGSTwoTap::queryInterface(const char* name)
{
    return AnswerInterface(name, "IGSTwoTap", static_cast<IGSTwoTap*>(this));
}

void CGSTwoTap::OnBegin(IStateInfo& info)
{
    const IGSContactState* frame = info.GetCur();
    m_candidate = frame->GetCount() == 1;
    if (!m_candidate)
        return;
    m_secondTouchSeen = false;
    m_secondTouchTime = 0;
    m_tracker.OnBegin(info, 10.0f, 0);
    m_startTime = frame->GetTime();
    m_firstContact = frame->GetContact(0)->id();
    m_firstPoint = frame->GetContact(0)->point();
}

void CGSTwoTap::OnMove(IStateInfo& info, GSPoint2&)
{
    if (!m_candidate)
        return;
    const IGSContactState* frame = info.GetCur();
    const int n = frame->GetCount();
    if (n == 1 && m_secondTouchSeen) {
        OnEnd(info);
        m_candidate = false;
    } else if (n == 1) {
        m_tracker.OnMove(info, nullptr);
        m_candidate = m_tracker.GetMaxDistance() <= m_tracker.GetThreshold() &&
                      TapElapsed(frame->GetTime(), m_startTime) < m_touchTime;
    } else if (n == 2) {
        m_tracker.OnMove(info, nullptr);
        m_secondTouchSeen = true;
        m_secondTouchTime = frame->GetTime();
        if (m_touchDistance < 1)
            return;
        const IGSContact* second = nullptr;
        for (int i = 0; i < n && second == nullptr; ++i) {
            if (frame->GetContact(i)->id().pointerId != m_firstContact.pointerId)
                second = frame->GetContact(i);
        }
        if (second == nullptr) {
            m_candidate = false;
            return;
        }
        const GSPoint2 p = second->point();
        const float dx = p.x - m_firstPoint.x;
        const float dy = p.y - m_firstPoint.y;
        const float limit = static_cast<float>(m_touchDistance);
        if (dx * dx + dy * dy > limit * limit)
            m_candidate = false;
    }
}

void CGSTwoTap::OnEnd(IStateInfo& info)
{
    if (m_candidate && m_secondTouchSeen && TapElapsed(info.GetCur()->GetTime(), m_secondTouchTime) < m_tapTime)
        GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_END);
    m_candidate = false;
    m_secondTouchSeen = false;
    m_secondTouchTime = 0;
}
