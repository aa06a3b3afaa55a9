#pragma once
// Property 25 (and 26): a text model lent by the sender; the receiver clones it.
#include "CAnnProp.h"
#include "IAnnotation4Base.h"

class CTextProperties;

class CTextPropertiesPtr : public CAnnProp {
public:
    explicit CTextPropertiesPtr(tag_PROPERTYID id = 25, CTextProperties* model = nullptr)
        : CAnnProp(id), m_model(model) {}
    CAnnProp* Clone() const override { return new CTextPropertiesPtr(25, m_model); }
    bool IsEqual(const CAnnProp& other) const override
    {
        return m_model == static_cast<const CTextPropertiesPtr&>(other).m_model;
    }
    void SetInvalidValue() override { m_model = nullptr; }
    void CopyFrom(const CAnnProp& other) override { m_model = static_cast<const CTextPropertiesPtr&>(other).m_model; }

    CTextProperties* m_model;
};
