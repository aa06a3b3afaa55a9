// Gesture recogniser: frame dispatch, points and double taps, the two-finger tap and the endings.

#include "CBellagonGestureRecognizer.h"

#include <cmath>

#include "IDeviceClock.h"

uint32_t GestureGetTickCount()
{
    return static_cast<uint32_t>(DeviceClockSeam::Current().NowMs());
}

CBellagonGestureRecognizer::CBellagonGestureRecognizer(IZentaGesture* sink) : m_pSink(sink)
{
    InitializeAllVariables();
    if (m_pSink)
        m_pSink->SetThresholds(0.6f);
}

CBellagonGestureRecognizer::~CBellagonGestureRecognizer() = default;

void CBellagonGestureRecognizer::InitializeAllVariables()
{
}

bool CBellagonGestureRecognizer::CheckForGestures(_GESTTOUCH& /*touch*/)
{
    return false;
}

bool CBellagonGestureRecognizer::RecogGesturesWithNoTouch()
{
    return true;
}

bool CBellagonGestureRecognizer::RecogGesturesWithOneTouch(_GESTTOUCH /*touch*/)
{
    return true;
}

void CBellagonGestureRecognizer::ReleaseGesture()
{
}

void CBellagonGestureRecognizer::SoftReleaseGesture()
{
}

float CBellagonGestureRecognizer::GetDistance(_POINTD a, _POINTD b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

void CBellagonGestureRecognizer::SendEvent(EventKind /*kind*/, _GESTURE_TYPE /*type*/, const _POINTD& /*position*/,
                                           const _POINTD* /*delta*/, float /*angle*/, float /*scale*/)
{
}

void CBellagonGestureRecognizer::SetMergedTargetStatus(const _GESTTOUCH& /*touch*/)
{
}

bool CBellagonGestureRecognizer::IsUsableFrame(const _GESTTOUCH& /*touch*/) const
{
    return true;
}

void CBellagonGestureRecognizer::ReleaseGestureKeepingPivot()
{
}
