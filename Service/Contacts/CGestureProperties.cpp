#include "CGestureProperties.h"

#include <cstring>

bool CGestureProperties::CheckContactsRange(const IGSContactState* frame) const
{
    const int count = frame ? frame->GetCount() : 0;
    return m_range.minimum <= count && count <= m_range.maximum;
}

void CGestureProperties::SetRecognizedState(int state)
{
    m_recognizedState = state;
    if (state == IGestureRecognizer::GSID_MOVE)
        m_moved = true;
}

void CGestureProperties::ResetPostProcess()
{
    m_postProcessPending = false;
    m_moved = false;
    if (m_recognizedState == IGestureRecognizer::GSID_POST_PROCESS)
        m_recognizedState = IGestureRecognizer::GSID_IDLE;
    m_velocityDir = GSPoint2();
    m_velocityLength = 0;
    m_minLength = 0;
    m_friction = 5.0f;
}

void CGestureProperties::SetPostProcessVelocityDir(const GSPoint2& direction)
{
    const float length = GSLength(direction);
    m_velocityDir = length > 0.0001f ? GSPoint2(direction.x / length, direction.y / length)
                                     : GSPoint2(direction.x, direction.y);
}

bool CGestureProperties::CmpOrder(const GesturePtr& a, const GesturePtr& b)
{
    return a.gesture->GetProperties()->GetOrder() < b.gesture->GetProperties()->GetOrder();
}

void BlendStateData(IGesture* gesture, float newValue, float oldValue)
{
    CGestureProperties* properties = gesture->GetProperties();
    const float c = properties->GetBlendCoef();
    const float value = newValue * c + (1 - c) * oldValue;
    properties->SetData(GSPoint2(value, value));
}

IGesture::~IGesture()
{
    if (m_properties)
        m_properties->Release();
}

void IGesture::OnPostProcess(const GSPoint2&) {}

IGestureProperties* IGestureRecognizer::CreateGestureProperties(IGesture* gesture)
{
    if (gesture == nullptr)
        return new CGestureProperties();
    if (gesture->GetProperties() == nullptr)
        gesture->SetProperties(new CGestureProperties());
    return gesture->GetProperties();
}

bool GestureNameIs(const char* name, const char* expected)
{
    return name != nullptr && std::strcmp(name, expected) == 0;
}
