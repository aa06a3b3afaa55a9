#include "CGSFClone.h"

#include <cmath>

#include "CGestureProperties.h"

void* CGSFClone::queryInterface(const char* name)
{
    return GestureNameIs(name, "IGSFClone") ? static_cast<IGSFClone*>(this) : nullptr;
}

void CGSFClone::OnBegin(IStateInfo& info)
{
    m_secondContact = m_recognized = m_held = false;
    const IGSContactState* frame = info.GetCur();
    if (frame->GetCount() != 1) {
        // Not a clone start: an earlier gesture's contact no longer applies.
        m_pointerId = IGSContact::ID();
        return;
    }
    const IGSContact* contact = frame->GetContact(0);
    m_beginTime = frame->GetTime();
    m_pointerId = contact->id();
    m_point1 = m_point2 = contact->point();
    m_firstTracker.OnBegin(info, 8.0f, 0);
}

void CGSFClone::OnMove(IStateInfo& info, GSPoint2& move)
{
    if (m_pointerId.pointerId == -1 || m_pointerId.deviceId == -1)
        return;
    const IGSContactState* frame = info.GetCur();
    const bool twoContacts = frame->GetCount() == 2;
    if (!m_held) {
        if (twoContacts)
            return;
        m_firstTracker.OnMove(info, nullptr);
        if (m_firstTracker.GetMaxDistance() <= m_firstTracker.GetThreshold() &&
            static_cast<int32_t>(frame->GetTime() - m_beginTime) > m_tapHoldThreshold)
            m_held = true;
        return;
    }
    if (!twoContacts)
        return;
    if (!m_secondContact)
        RegisterSecondContact(info);
    else
        Spread(info, move);
}

void CGSFClone::RegisterSecondContact(IStateInfo& info)
{
    const IGSContactState* frame = info.GetCur();
    if (frame->FindIndex(m_pointerId) == -1)
        return;
    const IGSContact* second = nullptr;
    for (int i = 0; i < frame->GetCount() && second == nullptr; ++i) {
        if (frame->GetContact(i)->id().pointerId != m_pointerId.pointerId)
            second = frame->GetContact(i);
    }
    if (second == nullptr)
        return;
    m_pointerId = frame->GetContact(0)->id();
    m_point1 = frame->GetContact(0)->point();
    m_point2 = second->point();
    GetProperties()->SetData(GSPoint2());
    m_frameRadius = frame->CalculateRadius();
    m_scaleAverage.OnBegin();
    m_recognized = false;
    m_secondContact = true;
    m_secondTracker.OnBegin(info, 8.0f, 0);
}

void CGSFClone::Spread(IStateInfo& info, GSPoint2& move)
{
    const IGSContactState* frame = info.GetCur();
    CGestureProperties* properties = GetProperties();
    float& sample = m_scaleAverage.AddFrame();
    const float previous = m_frameRadius;
    m_frameRadius = frame->CalculateRadius();
    if (!properties->CheckContactsRange(frame)) {
        if (m_recognized) {
            properties->SetRecognizedState(IGestureRecognizer::GSID_MOVE);
            properties->SetData(GSPoint2());
            move.x = move.y = 0;
        }
        return;
    }
    m_pointerId = frame->GetContact(0)->id();
    m_point1 = frame->GetContact(0)->point();
    m_point2 = frame->GetContact(1)->point();
    m_secondTracker.OnMove(info, nullptr);
    properties->SetRecognizedState(IGestureRecognizer::GSID_MOVE);
    if (!info.IsEqual())
        return;
    // No spread before: no scale.
    float scale = previous == 0 ? 0 : (m_frameRadius - previous) / previous;
    if (std::fabs(scale) > 2.0f)
        scale = 0;
    sample = scale;
    move = GSPoint2(scale, scale);
    BlendStateData(this, scale, properties->GetData().x);
    m_recognized = true;
}

void CGSFClone::OnEnd(IStateInfo&)
{
    CGestureProperties* properties = GetProperties();
    if (properties->IsPostProcessEnable()) {
        float average = m_scaleAverage.Average();
        if (std::fabs(average) < 0.005f)
            average = 0;
        properties->SetData(GSPoint2(average, average));
    }
    if (m_recognized)
        properties->SetRecognizedState(IGestureRecognizer::GSID_END);
}
