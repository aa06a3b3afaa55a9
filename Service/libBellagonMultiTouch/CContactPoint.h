#pragma once
// One contact of a frame of contacts: when it was seen, which contact it is, and ten measures.
// The analysers give the measures these meanings: 1 x, 2 y, 3 and 4 velocity, 5 width, 6 height,
// 7 shape value a, 8 pressure, 9 shape width, 10 shape height. A plain value; not thread-safe.

#include <cstdint>

class CContactPoint {
public:
    static constexpr int kMeasureCount = 10;

    // All twelve values 0.
    CContactPoint();
    CContactPoint(unsigned long time, int id, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                  float m8, float m9, float m10);
    // Measures 1 and 2; time, id and the other measures 0.
    CContactPoint(float x, float y);
    CContactPoint(const CContactPoint&) = default;
    CContactPoint& operator=(const CContactPoint&) = default;
    virtual ~CContactPoint();

    void GetId(int& id) const { id = m_nId; }
    void SetId(int id) { m_nId = id; }
    // All twelve values; `time` gets the tick as it was stored (32 bits).
    void GetPointData(unsigned long& time, int& id, float& m1, float& m2, float& m3, float& m4, float& m5,
                      float& m6, float& m7, float& m8, float& m9, float& m10) const;
    // The ten measures; time and id stay.
    void SetPointData(float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
                      float m10);
    // All twelve values; the time is kept in 32 bits.
    void SetPointData(unsigned long time, int id, float m1, float m2, float m3, float m4, float m5, float m6,
                      float m7, float m8, float m9, float m10);
    // Measures 1 and 2.
    void SetPoint(float x, float y)
    {
        m_fMeasures[0] = x;
        m_fMeasures[1] = y;
    }
    void GetPoint(float& x, float& y) const
    {
        x = m_fMeasures[0];
        y = m_fMeasures[1];
    }
    // Measures 5 and 6.
    void SetWidthHeight(float width, float height);

    // Direct reads, for code that needs one value.
    uint32_t Time() const { return m_nTime; }
    int Id() const { return m_nId; }
    // Measure n, 1 to 10; 0.0 for another n.
    float Measure(int n) const { return n >= 1 && n <= kMeasureCount ? m_fMeasures[n - 1] : 0.0f; }
    float X() const { return m_fMeasures[0]; }
    float Y() const { return m_fMeasures[1]; }

private:
    uint32_t m_nTime;
    int32_t m_nId;
    float m_fMeasures[kMeasureCount];
};
