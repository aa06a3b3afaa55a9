#pragma once
// A Qt font made from a family name, a size in points and style bits (eSDFontStyle).

#include "SDHandles.h"
#include "SDTypes.h"
#include "WinDefs.h"

#include <memory>

class CAtlString;
class QFont;
class SDFontFamily;

class SDFont {
public:
    // A size whose magnitude is below 0.0001 becomes 1 point; the unit is not looked at.
    SDFont(const CAtlString& family, float size, int style = eSDFontStyleRegular, eSDUnit unit = eSDUnitPoint);
    SDFont(const SDFont&) = delete;
    SDFont& operator=(const SDFont&) = delete;
    virtual ~SDFont();

    QFont* GetRawFont() const { return m_font.get(); }
    // The line height (integer metrics); the resolution is not looked at.
    float GetHeight(float dpi) const;
    // The line height of the font set on the context's painter, not of this font.
    float GetHeight(const SDGraphicsContextPtr& context) const;
    HRESULT GetFamily(SDFontFamily* family) const;

private:
    std::unique_ptr<QFont> m_font;
};
