#include "CEraserContext.h"

#include "IAnnotation4Base.h"
#include "IMarkerClock.h"

namespace {

constexpr float kEraserMoveDistanceSquared = 400.0f;
constexpr DWORD kEraserMoveTimeMs = 1000;
constexpr unsigned kEraserButtonBit = 0x80;

}  // namespace

CEraserContext::CEraserContext() = default;

CEraserContext::~CEraserContext() = default;

void CEraserContext::StartEraserPoint(int width, unsigned flags, PointF pt)
{
    m_dwStartTick = MarkerTickCount();
    m_bSegmentReady = true;
    m_bMoved = false;
    m_fWidth = static_cast<float>(width);
    m_bButtonBit = (flags & kEraserButtonBit) != 0;
    m_ptLast = pt;
    m_ptStart = pt;
}

void CEraserContext::CheckIfThisPointMoved(PointF& pt)
{
    const bool far = CalculateDistanceSquared(pt, m_ptStart) >= kEraserMoveDistanceSquared;
    const bool late = static_cast<DWORD>(MarkerTickCount() - m_dwStartTick) > kEraserMoveTimeMs;
    if (!far && !late)
        return;
    m_bSegmentReady = true;
    if (!m_bMoved) {
        m_points.RemoveAll();
        m_bMoved = true;
    }
}

bool CEraserContext::AddEraserPoint(PointF pt, unsigned flags, PointF& segStart, PointF& segEnd)
{
    if (((flags & kEraserButtonBit) != 0) != m_bButtonBit)
        return false;
    if (!m_bSegmentReady) {
        CheckIfThisPointMoved(pt);
        if (!m_bSegmentReady && CalculateDistanceSquared(pt, m_ptLast) < kEraserMoveDistanceSquared)
            return false;
    }
    if (m_bMoved)
        m_points.Add(pt);
    if (!m_bSegmentReady)
        return false;
    segStart = m_ptLast;
    segEnd = pt;
    m_ptLast = pt;
    m_bSegmentReady = false;
    return true;
}

bool CEraserContext::IsTap() const
{
    return !m_bMoved;
}

void CEraserContext::GetStartPoint(PointF& pt) const
{
    pt = m_ptStart;
}

void CEraserContext::SetDelayedErase(CComPtr<IAnnotation4Base> stroke)
{
    m_spDelayedErase = stroke;
}

bool CEraserContext::GetIsDelayedErase() const
{
    return m_spDelayedErase.p != nullptr;
}

CComPtr<IAnnotation4Base> CEraserContext::GetDelayedEraseStroke() const
{
    return m_spDelayedErase;
}

float CEraserContext::CalculateDistanceSquared(PointF& a, PointF& b)
{
    const float dx = a.X - b.X, dy = a.Y - b.Y;
    return dx * dx + dy * dy;
}
