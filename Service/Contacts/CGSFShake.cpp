#include "CGSFShake.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "CGestureProperties.h"

namespace {


CGSVector2 Unit(const CGSVector2& v)
{
    const float length = v.Length();
    return length > 0.0001f ? CGSVector2(v.x / length, v.y / length) : v;
}

CGSVector2 AverageOf(const IGSContactState* frame)
{
    return CGSVector2(frame->GetBounds()->average.x, frame->GetBounds()->average.y);
}

}  // namespace

void CShakePath::Clear()
{
    m_turnPoints.clear();
    m_steps.clear();
}

void CShakePath::Begin(const CGSVector2& p)
{
    m_turnPoints.assign(1, p);
    m_count = 1;
    m_meanX = p.x;
    m_meanY = p.y;
    m_covariance = Matrix2D();
    m_maxSegment = 0;
}

void CShakePath::AddTurnPoint(const CGSVector2& p)
{
    m_turnPoints.push_back(p);
    if (m_count == 0) {
        m_meanX = p.x;
        m_meanY = p.y;
        m_covariance = Matrix2D();
        m_count = 1;
    } else {
        const float n = static_cast<float>(m_count);
        const float meanX = (m_meanX * n + p.x) / (n + 1);
        const float meanY = (m_meanY * n + p.y) / (n + 1);
        const float oldX = meanX - m_meanX;
        const float oldY = meanY - m_meanY;
        const float newX = p.x - meanX;
        const float newY = p.y - meanY;
        Matrix2D& m = m_covariance;
        m.a = (newX * newX + n * oldX * oldX + (n - 1) * m.a) / n;
        m.b = (newX * newY + n * oldX * oldY + (n - 1) * m.b) / n;
        m.c = m.b;
        m.d = (newY * newY + n * oldY * oldY + (n - 1) * m.d) / n;
        m_meanX = meanX;
        m_meanY = meanY;
        ++m_count;
    }
    if (m_turnPoints.size() < 2) {
        m_maxSegment = 0;
        return;
    }
    const CGSVector2& last = m_turnPoints.back();
    const CGSVector2& before = *std::prev(m_turnPoints.end(), 2);
    m_maxSegment = std::max(m_maxSegment, CGSVector2(last.x - before.x, last.y - before.y).Length());
}

std::list<CGSVector2> PCA::GetTransformedPoints(std::list<CGSVector2> points, const Matrix2D& m)
{
    std::list<CGSVector2> out;
    if (points.empty())
        return out;
    float meanX = 0;
    float meanY = 0;
    for (const CGSVector2& p : points) {
        meanX += p.x;
        meanY += p.y;
    }
    meanX /= static_cast<float>(points.size());
    meanY /= static_cast<float>(points.size());

    const float h = (m.a + m.d) * 0.5f;
    // Rounding can make the discriminant of a near-double eigenvalue slightly negative.
    const float r = std::sqrt(std::max(0.0f, (m.a + m.d) * (m.a + m.d) * 0.25f - (m.a * m.d - m.c * m.b)));
    float l1 = h + r;
    float l2 = h - r;
    if (l1 < l2)
        std::swap(l1, l2);
    CGSVector2 e1;
    CGSVector2 e2;
    if (std::fabs(m.c) > 2e-11f) {
        e1 = CGSVector2(l1 - m.d, m.c);
        e2 = CGSVector2(l2 - m.d, m.c);
    } else if (std::fabs(m.b) > 2e-11f) {
        e1 = CGSVector2(m.b, l1 - m.a);
        e2 = CGSVector2(m.b, l2 - m.a);
    } else if (m.a >= m.d) {
        e1 = CGSVector2(1, 0);
        e2 = CGSVector2(0, 1);
    } else {
        e1 = CGSVector2(0, 1);
        e2 = CGSVector2(1, 0);
    }
    e1 = Unit(e1);
    e2 = Unit(e2);
    for (const CGSVector2& p : points) {
        const CGSVector2 q(p.x - meanX, p.y - meanY);
        out.push_back(CGSVector2(Dot(e1, q), Dot(e2, q)));
    }
    return out;
}

void* CGSFShake::queryInterface(const char* name)
{
    if (GestureNameIs(name, "IGSShake"))
        return static_cast<IGSShake*>(this);
    if (GestureNameIs(name, "IGesture"))
        return static_cast<IGesture*>(this);
    if (GestureNameIs(name, "IGSFDrag"))
        return static_cast<IGSFDrag*>(this);
    return nullptr;
}

void CGSFShake::OnBegin(IStateInfo& info, int index)
{
    m_path.m_lastCos = m_path.m_lastCosFar = 100.0f;
    m_shakeDetected = false;
    m_path.Clear();
    CGSFDrag::OnBegin(info, index);
    m_timer.Reset();
    m_path.Begin(AverageOf(info.GetCur()));
}

void CGSFShake::OnMove(IStateInfo& info, GSPoint2& move)
{
    if (!GetProperties()->CheckContactsRange(info.GetCur()) || m_shakeDetected)
        return;
    CGSFDrag::OnMove(info, move);
    if (m_timer.Get() > m_timeLimit)
        return;
    if (!IsTurn(info))
        return;
    m_path.AddTurnPoint(AverageOf(info.GetPrev()));
    if (m_timer.Get() > m_timeLimit || static_cast<int>(m_path.m_turnPoints.size()) < m_shakeNum)
        return;
    if (ShakeTest()) {
        m_shakeDetected = true;
        OnEnd(info);
    }
}

bool CGSFShake::IsTurn(IStateInfo& info)
{
    const CGSVector2 now = AverageOf(info.GetCur());
    const CGSVector2 before = AverageOf(info.GetPrev());
    std::list<CGSVector2>& steps = m_path.m_steps;
    steps.push_back(CGSVector2(now.x - before.x, now.y - before.y));
    if (steps.size() < 2)
        return false;
    auto it = steps.rbegin();
    const CGSVector2 s1 = *it++;
    const CGSVector2 s2 = *it++;
    const float cos1 = Dot(s1, s2) / (s2.Length() * s1.Length());
    float cos2 = cos1;
    if (steps.size() >= 4) {
        const CGSVector2 s3 = *it;
        cos2 = Dot(s1, s3) / (s3.Length() * s1.Length());
    }
    const bool turn = cos1 < 0 || (cos2 < 0 && m_path.m_lastCos > 0 && m_path.m_lastCosFar > 0);
    m_path.m_lastCos = cos1;
    m_path.m_lastCosFar = cos2;
    return turn;
}

bool CGSFShake::ShakeTest() const
{
    const std::list<CGSVector2> transformed = PCA::GetTransformedPoints(m_path.m_turnPoints, m_path.m_covariance);
    IGSConvexPolygon::Bounds bounds;
    bounds.minimum = GSPoint2(4294967296.0f, 4294967296.0f);
    bounds.maximum = GSPoint2(0, 0);
    for (const CGSVector2& p : transformed) {
        bounds.minimum.x = std::min(bounds.minimum.x, p.x);
        bounds.minimum.y = std::min(bounds.minimum.y, p.y);
        bounds.maximum.x = std::max(bounds.maximum.x, p.x);
        bounds.maximum.y = std::max(bounds.maximum.y, p.y);
    }
    const float width = bounds.maximum.x - bounds.minimum.x;
    const float height = bounds.maximum.y - bounds.minimum.y;
    return m_path.m_maxSegment / (width * height) > m_ratioThreshold;
}

void CGSFShake::OnEnd(IStateInfo& info) { CGSFDrag::OnEnd(info); }
