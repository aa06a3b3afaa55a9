#pragma once
// Property 29: a font, or with a partial mask the fields a change or a mixed selection sets.
#include <QString>

#include "CAnnProp.h"
#include "IAnnotation4Base.h"
#include "CTextProperties.h"

class CFontInfoProp : public CAnnProp {
public:
    explicit CFontInfoProp(const CFontInfo& font = CFontInfo()) : CAnnProp(29), m_font(font) {}
    CAnnProp* Clone() const override { return new CFontInfoProp(m_font); }
    bool IsEqual(const CAnnProp& other) const override
    {
        return m_font.IsEqual(&static_cast<const CFontInfoProp&>(other).m_font);
    }
    void SetInvalidValue() override {}
    void CopyFrom(const CAnnProp& other) override { m_font = static_cast<const CFontInfoProp&>(other).m_font; }

    CFontInfo m_font;
};

QString ConvertCAtlStringToQString(const CAtlString& text);
