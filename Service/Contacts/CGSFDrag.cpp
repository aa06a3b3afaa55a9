#include "CGSFDrag.h"

#include <cmath>

#include "CGestureProperties.h"

namespace {

const IGestureRecognizer::GSID kMove = IGestureRecognizer::GSID_MOVE;

GSPoint2 Minus(const GSPoint2& a, const GSPoint2& b) { return GSPoint2(a.x - b.x, a.y - b.y); }

// A gesture that lost its contact range: a recognised one reports a still frame.
void ReportStill(IGesture* gesture, bool recognized, GSPoint2& move)
{
    if (!recognized)
        return;
    gesture->GetProperties()->SetRecognizedState(kMove);
    gesture->GetProperties()->SetData(GSPoint2());
    move.x = move.y = 0;
}

GSPoint2 Average(const IGSContactState* frame)
{
    const GSPoint2& average = frame->GetBounds()->average;
    return GSPoint2(average.x, average.y);
}

}  // namespace

void SetFilteredEndData(IGesture* gesture, const CFrameAvgFilter& filter)
{
    if (!gesture->GetProperties()->IsPostProcessEnable())
        return;
    float average = filter.Average();
    if (std::fabs(average) < 0.005f)
        average = 0;
    gesture->GetProperties()->SetData(GSPoint2(average, average));
}

void* CGSFDrag::queryInterface(const char* name)
{
    return AnswerInterface(name, "IGSFDrag", static_cast<IGSFDrag*>(this));
}

void CGSFDrag::OnBegin(IStateInfo& info, int index)
{
    CGestureProperties* properties = GetProperties();
    const IGSContactState* frame = info.GetCur();
    m_recognized = false;
    properties->SetData(GSPoint2());
    m_tracker.OnBegin(info, 0, index);
    if (properties->CheckContactsRange(frame)) {
        properties->SetRecognizedState(IGestureRecognizer::GSID_BEGIN);
        m_recognized = true;
    }
    const IGSContact* first = frame->GetContact(0);
    m_pointerId = first ? first->id() : IGSContact::ID();
    m_initialPoint = m_dragPoint = Average(frame);
    m_contactsAtInitial = frame->GetCount();
    m_point1 = m_point2 = first ? first->point() : GSPoint2();
}

void CGSFDrag::OnMove(IStateInfo& info, GSPoint2& move)
{
    CGestureProperties* properties = GetProperties();
    const IGSContactState* frame = info.GetCur();
    if (!properties->CheckContactsRange(frame)) {
        ReportStill(this, m_recognized, move);
        return;
    }
    properties->SetRecognizedState(kMove);
    m_recognized = true;
    m_point1 = frame->GetContact(0)->point();
    m_point2 = frame->GetContact(frame->GetCount() >= 2 ? 1 : 0)->point();
    if (!info.IsEqual())
        return;
    if (frame->GetCount() > m_contactsAtInitial) {
        m_initialPoint = m_dragPoint = Average(frame);
        m_contactsAtInitial = frame->GetCount();
        return;
    }
    GSPoint2 d;
    if (m_tracker.OnMove(info, &d) < 0)
        d = GSPoint2();
    move = d;
    const float c = properties->GetBlendCoef();
    const GSPoint2 old = properties->GetData();
    const GSPoint2 data(c * d.x + (1 - c) * old.x, c * d.y + (1 - c) * old.y);
    properties->SetData(data);
    m_dragPoint.x += data.x;
    m_dragPoint.y += data.y;
}

void CGSFDrag::OnEnd(IStateInfo&)
{
    CGestureProperties* properties = GetProperties();
    if (properties->IsPostProcessEnable() && GSLength(properties->GetData()) < 4.0f)
        properties->SetData(GSPoint2());
    if (m_recognized)
        properties->SetRecognizedState(IGestureRecognizer::GSID_END);
}

void CGSFDrag::OnPostProcess(const GSPoint2& delta)
{
    m_dragPoint.x += delta.x;
    m_dragPoint.y += delta.y;
}

void* CGSFZoomOrScale::queryInterface(const char* name)
{
    return AnswerInterface(name, "IGSFZoomOrScale", static_cast<IGSFZoomOrScale*>(this));
}

void CGSFZoomOrScale::OnBegin(IStateInfo& info)
{
    const IGSContactState* frame = info.GetCur();
    GetProperties()->SetData(GSPoint2());
    m_radius = frame->CalculateRadius();
    m_filter.OnBegin();
    m_recognized = false;
    m_tracker.OnBegin(info, 8.0f, 0);
    const IGSContact* first = frame->GetContact(0);
    m_pointerId = first ? first->id() : IGSContact::ID();
    m_point1 = m_point2 = first ? first->point() : GSPoint2();
}

void CGSFZoomOrScale::OnMove(IStateInfo& info, GSPoint2& move)
{
    const IGSContactState* frame = info.GetCur();
    float& sample = m_filter.AddFrame();
    const float previousRadius = m_radius;
    m_radius = frame->CalculateRadius();
    if (frame->GetCount() < GetProperties()->GetContactsRange().minimum) {
        ReportStill(this, m_recognized, move);
        return;
    }
    m_point1 = frame->GetContact(0)->point();
    m_point2 = frame->GetContact(1)->point();
    m_tracker.OnMove(info, nullptr);
    if (!m_recognized && m_tracker.GetMaxDistance() <= m_tracker.GetThreshold())
        return;
    GetProperties()->SetRecognizedState(kMove);
    if (!info.IsEqual())
        return;
    // No spread before: no ratio.
    float ratio = previousRadius == 0 ? 0 : (m_radius - previousRadius) / previousRadius;
    if (std::fabs(ratio) > 2.0f)
        ratio = 0;
    sample = ratio;
    move = GSPoint2(ratio, ratio);
    BlendStateData(this, ratio, GetProperties()->GetData().x);
    m_recognized = true;
}

void CGSFZoomOrScale::OnEnd(IStateInfo&)
{
    SetFilteredEndData(this, m_filter);
    if (m_recognized)
        GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_END);
}

void* CGSFRotate::queryInterface(const char* name)
{
    return AnswerInterface(name, "IGSFRotate", static_cast<IGSFRotate*>(this));
}

void CGSFRotate::TakeAxis(const IGSContactState* frame)
{
    const IGSContact* first = nullptr;
    const IGSContact* second = nullptr;
    m_axis = frame->CalculateAxis(&first, &second);
    if (first)
        m_firstEnd = first->id();
    if (second)
        m_secondEnd = second->id();
}

void CGSFRotate::OnBegin(IStateInfo& info)
{
    const IGSContactState* frame = info.GetCur();
    GetProperties()->SetData(GSPoint2());
    TakeAxis(frame);
    m_filter.OnBegin();
    m_recognized = false;
    const IGSContact* first = frame->GetContact(0);
    m_pointerId = first ? first->id() : IGSContact::ID();
    m_point1 = m_point2 = first ? first->point() : GSPoint2();
}

void CGSFRotate::OnMove(IStateInfo& info, GSPoint2& move)
{
    const IGSContactState* frame = info.GetCur();
    float& sample = m_filter.AddFrame();
    if (frame->GetCount() == 0) {
        ReportStill(this, m_recognized, move);
        return;
    }
    const GSPoint2 oldAxis = m_axis;
    const IGSContact::ID oldFirst = m_firstEnd;
    const IGSContact::ID oldSecond = m_secondEnd;
    TakeAxis(frame);
    m_point1 = frame->GetContact(0)->point();
    if (frame->GetCount() >= 2) {
        CGestureProperties* properties = GetProperties();
        if (m_rntDetected)
            properties->SetData(GSPoint2());
        properties->SetRecognizedState(kMove);
        if (oldFirst.Matches(m_firstEnd) && oldSecond.Matches(m_secondEnd)) {
            float angle = std::atan2(Cross(oldAxis, m_axis), Dot(oldAxis, m_axis));
            if (std::fabs(angle) > 1.57f)
                angle = 0;
            sample = angle;
            move = GSPoint2(angle, angle);
            BlendStateData(this, angle, properties->GetData().x);
            m_recognized = true;
            m_rntDetected = false;
        }
        m_point2 = frame->GetContact(1)->point();
        return;
    }
    if (m_rntEnabled && !info.GetRecognizer()->IsSingleGestureMode() && info.IsEqual())
        RotateAboutPivot(info);
}

void CGSFRotate::RotateAboutPivot(IStateInfo& info)
{
    CGestureProperties* properties = GetProperties();
    if (!m_rntDetected)
        properties->SetData(GSPoint2());
    IGestureObject* object = info.GetRecognizer()->GetObject();
    GSPoint2 a, b, c;
    object->OnGestureGetBounds(a, b, c);
    GSPoint2 p, q;
    object->OnGestureTransformPointToLocalSpace(Average(info.GetCur()), p);
    object->OnGestureTransformPointToLocalSpace(Average(info.GetPrev()), q);
    const GSPoint2 fromPivot = Minus(p, c);
    if (GSLength(fromPivot) < 0.15f * GSLength(Minus(b, a)))
        return;
    const GSPoint2 before = Minus(q, c);
    properties->SetRecognizedState(kMove);
    const float angle = std::atan2(Cross(before, fromPivot), Dot(before, fromPivot));
    BlendStateData(this, angle, properties->GetData().x);
    m_recognized = true;
    m_rntDetected = true;
}

void CGSFRotate::OnEnd(IStateInfo&)
{
    SetFilteredEndData(this, m_filter);
    if (m_recognized)
        GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_END);
}
