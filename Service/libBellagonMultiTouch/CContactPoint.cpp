#include "CContactPoint.h"

#include <algorithm>

CContactPoint::CContactPoint()
{
    SetPointData(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

CContactPoint::CContactPoint(unsigned long time, int id, float m1, float m2, float m3, float m4, float m5, float m6,
                             float m7, float m8, float m9, float m10)
{
    SetPointData(time, id, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10);
}

CContactPoint::CContactPoint(float x, float y)
{
    SetPointData(0, 0, x, y, 0, 0, 0, 0, 0, 0, 0, 0);
}

void CContactPoint::SetPointData(float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8,
                                 float m9, float m10)
{
    const float measures[kMeasureCount] = {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10};
    std::copy(measures, measures + kMeasureCount, m_fMeasures);
}

void CContactPoint::SetPointData(unsigned long time, int id, float m1, float m2, float m3, float m4, float m5,
                                 float m6, float m7, float m8, float m9, float m10)
{
    m_nTime = static_cast<uint32_t>(time);
    m_nId = id;
    SetPointData(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10);
}

CContactPoint::~CContactPoint() = default;

void CContactPoint::GetPointData(unsigned long& time, int& id, float& m1, float& m2, float& m3, float& m4, float& m5,
                                 float& m6, float& m7, float& m8, float& m9, float& m10) const
{
    time = m_nTime;
    id = m_nId;
    m1 = m_fMeasures[0];
    m2 = m_fMeasures[1];
    m3 = m_fMeasures[2];
    m4 = m_fMeasures[3];
    m5 = m_fMeasures[4];
    m6 = m_fMeasures[5];
    m7 = m_fMeasures[6];
    m8 = m_fMeasures[7];
    m9 = m_fMeasures[8];
    m10 = m_fMeasures[9];
}

void CContactPoint::SetWidthHeight(float width, float height)
{
    m_fMeasures[4] = width;
    m_fMeasures[5] = height;
}
