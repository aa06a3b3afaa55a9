#pragma once
// Property 79: one fill setting.
#include "CAnnProp.h"
#include "SDBrushConfigure.h"

class CBrushProperties : public CAnnProp {
public:
    CBrushProperties() : CAnnProp(79) {}
    explicit CBrushProperties(const SDBrushConfigure& setting) : CAnnProp(79), m_setting(setting) {}
    CAnnProp* Clone() const override { return new CBrushProperties(m_setting); }
    bool IsEqual(const CAnnProp& other) const override
    {
        return m_setting.IsSame(static_cast<const CBrushProperties&>(other).m_setting);
    }
    // A mixed fill reads as solid white.
    void SetInvalidValue() override { m_setting.SetDefault(); }
    void CopyFrom(const CAnnProp& other) override
    {
        m_setting = static_cast<const CBrushProperties&>(other).m_setting;
    }

    SDBrushConfigure m_setting;
};
