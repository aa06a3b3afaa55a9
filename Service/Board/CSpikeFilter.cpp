#include "CSpikeFilter.h"

#include <cstdlib>

#include "IDeviceClock.h"
#include "ServiceLog.h"

namespace {

constexpr int kSpike = 100;
constexpr int kLastSpike = 200;


LONG& Coord(tagPOINT& p, bool xAxis)
{
    return xAxis ? p.x : p.y;
}

bool Same(const tagPOINT& a, const tagPOINT& b)
{
    return a.x == b.x && a.y == b.y;
}

}  // namespace

void CSpikeFilter::ClearSpikeFilter()
{
    m_nCount = 0;
    m_bSpike = false;
    m_bFirstEmitted = false;
    m_dwFirstPointDeadline = 0;
}

void CSpikeFilter::Shift()
{
    for (int i = 0; i + 1 < m_nCount; ++i)
        m_pts[i] = m_pts[i + 1];
    --m_nCount;
}

bool CSpikeFilter::CleanOneAxis(bool x)
{
    tagPOINT* P = m_pts;
    const LONG d01 = std::abs(Coord(P[0], x) - Coord(P[1], x));
    if (d01 <= kSpike)
        return false;
    const LONG d02 = std::abs(Coord(P[0], x) - Coord(P[2], x));
    const LONG d12 = std::abs(Coord(P[1], x) - Coord(P[2], x));
    const wchar_t axis = x ? L'X' : L'Y';
    if (d02 < kSpike && d12 >= kSpike + 1) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"ONE POINT %c SPIKE:%d - (%d, %d),(%d, %d),(%d, %d)", axis, m_nSpikeCount, P[0].x,
                   P[0].y, P[1].x, P[1].y, P[2].x, P[2].y);
        Coord(P[1], x) = (Coord(P[0], x) + Coord(P[2], x)) >> 1;
        ++m_nSpikeCount;
        ZBDEBUGLOG(ZBLOG_DEBUG, L"ONE POINT %c SPIKE SOLUTION:%d - (%d, %d),(%d, %d),(%d, %d)", axis, m_nSpikeCount,
                   P[0].x, P[0].y, P[1].x, P[1].y, P[2].x, P[2].y);
        return true;
    }
    m_bSpike = true;
    ZBDEBUGLOG(ZBLOG_DEBUG, L"%c Acceleration Too Fast (%d, %d),(%d, %d),(%d, %d)", axis, P[0].x, P[0].y, P[1].x,
               P[1].y, P[2].x, P[2].y);
    return false;
}

void CSpikeFilter::CleanUpTwo()
{
    tagPOINT* P = m_pts;
    if (m_bFirstEmitted) {
        if (!CleanOneAxis(true))
            CleanOneAxis(false);
        return;
    }
    for (bool x : {true, false}) {
        const LONG d01 = std::abs(Coord(P[0], x) - Coord(P[1], x));
        const LONG d02 = std::abs(Coord(P[0], x) - Coord(P[2], x));
        const LONG d12 = std::abs(Coord(P[1], x) - Coord(P[2], x));
        if (d01 > kSpike && (d12 <= 49 || d01 > d02)) {
            P[0] = P[1];
            ++m_nSpikeCount;
            return;
        }
    }
}

void CSpikeFilter::CleanUpThree()
{
    tagPOINT* P = m_pts;
    for (bool x : {true, false}) {
        if (std::abs(Coord(P[0], x) - Coord(P[1], x)) > kSpike && std::abs(Coord(P[0], x) - Coord(P[3], x)) <= 99) {
            const wchar_t axis = x ? L'X' : L'Y';
            ZBDEBUGLOG(ZBLOG_DEBUG, L"TWO POINT %c SPIKE:%d - (%d, %d),(%d, %d),(%d, %d),(%d, %d)", axis,
                       m_nSpikeCount, P[0].x, P[0].y, P[1].x, P[1].y, P[2].x, P[2].y, P[3].x, P[3].y);
            const LONG mean = (Coord(P[0], x) + Coord(P[3], x)) >> 1;
            const LONG meanOther = (Coord(P[0], !x) + Coord(P[1], !x) + Coord(P[2], !x) + Coord(P[3], !x)) >> 2;
            Coord(P[1], x) = mean;
            Coord(P[1], !x) = meanOther;
            P[2] = P[3];
            m_nCount = 3;
            ++m_nSpikeCount;
            ZBDEBUGLOG(ZBLOG_DEBUG, L"TWO POINT %c SPIKE SOLUTION:%d - (%d, %d),(%d, %d),(%d, %d)", axis,
                       m_nSpikeCount, P[0].x, P[0].y, P[1].x, P[1].y, P[2].x, P[2].y);
            return;
        }
    }
    for (bool x : {true, false}) {
        if (std::abs(Coord(P[0], x) - Coord(P[1], x)) > kSpike && std::abs(Coord(P[1], x) - Coord(P[2], x)) > kSpike &&
            std::abs(Coord(P[0], x) - Coord(P[2], x)) <= 99) {
            ZBDEBUGLOG(ZBLOG_DEBUG, L"ONE POINT SPIKE:%d - (%d, %d),(%d, %d),(%d, %d),(%d, %d)", m_nSpikeCount,
                       P[0].x, P[0].y, P[1].x, P[1].y, P[2].x, P[2].y, P[3].x, P[3].y);
            P[1] = P[2];
            P[2] = P[3];
            m_nCount = 3;
            ++m_nSpikeCount;
            ZBDEBUGLOG(ZBLOG_DEBUG, L"ONE POINT SPIKE SOLUTION:%d - (%d, %d),(%d, %d),(%d, %d)", m_nSpikeCount,
                       P[0].x, P[0].y, P[1].x, P[1].y, P[2].x, P[2].y);
            return;
        }
    }
}

void CSpikeFilter::CleanUpSpikes()
{
    m_bSpike = false;
    switch (m_nCount) {
    case 2:
        if (std::abs(m_pts[0].x - m_pts[1].x) > kSpike || std::abs(m_pts[0].y - m_pts[1].y) > kSpike)
            m_bSpike = true;
        break;
    case 3:
        CleanUpTwo();
        break;
    case 4:
        CleanUpThree();
        break;
    default:
        break;
    }
}

bool CSpikeFilter::FilterPoints(tagPOINT* point, tagPOINT* second, bool* hasSecond)
{
    *hasSecond = false;
    if (!m_bEnabled)
        return true;
    const int k = m_nCount;
    if (k == 0) {
        m_pts[0] = *point;
        m_nCount = 1;
        m_bSpike = false;
        m_bFirstEmitted = false;
        m_dwFirstPointDeadline = TickCountMS() + kFirstPointWaitMs;
        return false;
    }
    m_pts[k] = *point;
    m_nCount = static_cast<uint16_t>(k + 1);
    CleanUpSpikes();
    switch (m_nCount) {
    case 2:
        if (m_bSpike)
            return false;
        *point = m_pts[0];
        m_bFirstEmitted = true;
        m_dwFirstPointDeadline = 0;
        return true;
    case 3:
        if (!m_bFirstEmitted) {
            *point = m_pts[0];
            m_bFirstEmitted = true;
            m_dwFirstPointDeadline = 0;
            return true;
        }
        if (m_bSpike)
            return false;
        *point = m_pts[1];
        Shift();
        return true;
    default:  // four points
        *point = m_pts[1];
        Shift();
        CleanUpSpikes();
        if (!m_bSpike) {
            *second = m_pts[1];
            *hasSecond = true;
            Shift();
        }
        return true;
    }
}

void CSpikeFilter::FilterLastPoints()
{
    tagPOINT* P = m_pts;
    if (m_nCount == 3) {
        if (Same(P[1], P[2])) {
            m_nCount = 2;
        } else if (Same(P[0], P[1])) {
            P[1] = P[2];
            m_nCount = 2;
        }
    }
    if (m_nCount == 2) {
        const LONG dx = std::abs(P[0].x - P[1].x);
        const LONG dy = std::abs(P[0].y - P[1].y);
        if (m_bFirstEmitted) {
            if (dx > kLastSpike || dy > kLastSpike) {
                m_nCount = 0;
                ++m_nSpikeCount;
            }
        } else if (dx > kSpike || dy > kSpike) {
            P[0] = P[1];
            m_nCount = 1;
            ++m_nSpikeCount;
        }
        return;
    }
    if (m_nCount != 3)
        return;
    m_bFirstEmitted = true;
    for (bool x : {true, false}) {
        const LONG d01 = std::abs(Coord(P[0], x) - Coord(P[1], x));
        const LONG d12 = std::abs(Coord(P[1], x) - Coord(P[2], x));
        const LONG d02 = std::abs(Coord(P[0], x) - Coord(P[2], x));
        if (d01 > kSpike && d12 > kSpike && d02 <= 99) {
            const wchar_t axis = x ? L'X' : L'Y';
            ZBDEBUGLOG(ZBLOG_DEBUG, L"LAST POINT %c SPIKE:%d - (%d, %d),(%d, %d),(%d, %d)", axis, m_nSpikeCount,
                       P[0].x, P[0].y, P[1].x, P[1].y, P[2].x, P[2].y);
            P[1] = P[2];
            m_nCount = 2;
            ++m_nSpikeCount;
            ZBDEBUGLOG(ZBLOG_DEBUG, L"LAST POINT %c SPIKE SOLUTION:%d - (%d, %d),(%d, %d)", axis, m_nSpikeCount,
                       P[0].x, P[0].y, P[1].x, P[1].y);
            return;
        }
    }
    for (bool x : {true, false}) {
        const LONG d01 = std::abs(Coord(P[0], x) - Coord(P[1], x));
        const LONG d12 = std::abs(Coord(P[1], x) - Coord(P[2], x));
        const LONG d02 = std::abs(Coord(P[0], x) - Coord(P[2], x));
        if (d12 > kSpike && (d01 < 50 || d12 > d02)) {
            m_nCount = 2;
            ++m_nSpikeCount;
            return;
        }
    }
}

bool CSpikeFilter::ProcessLastPoints(tagPOINT* point, bool)
{
    FilterLastPoints();
    switch (m_nCount) {
    case 1:
        *point = m_pts[0];
        m_nCount = 0;
        return true;
    case 2:
        if (m_bFirstEmitted) {
            *point = m_pts[1];
            m_nCount = 0;
        } else {
            *point = m_pts[0];
            m_pts[0] = m_pts[1];
            m_nCount = 1;
            m_bFirstEmitted = true;
        }
        return true;
    case 3:
        *point = m_pts[1];
        m_pts[0] = m_pts[2];
        m_nCount = 1;
        return true;
    default:
        m_nCount = 0;
        return false;
    }
}

bool CSpikeFilter::HoldsFirstPoint() const
{
    return m_nCount == 1 || (m_nCount == 2 && !m_bFirstEmitted);
}

bool CSpikeFilter::HoldsFirstPoint(tagPOINT* point)
{
    if (!m_bEnabled || !HoldsFirstPoint() || m_dwFirstPointDeadline == 0)
        return false;
    if (static_cast<int32_t>(TickCountMS() - m_dwFirstPointDeadline) <= 0)
        return false;
    *point = m_pts[0];
    if (m_nCount == 1) {
        m_pts[1] = m_pts[0];
        m_nCount = 2;
    }
    m_bFirstEmitted = true;
    m_dwFirstPointDeadline = 0;
    return true;
}
