#pragma once
// Vertical metrics of a font (borrowed: the font must outlive the family).

#include "SDTypes.h"
#include "WinDefs.h"

#include <memory>

class SDFont;

class SDFontFamily {
public:
    struct Holder {
        const SDFont* font = nullptr;
    };

    SDFontFamily() = default;
    SDFontFamily(const SDFontFamily&) = delete;
    SDFontFamily& operator=(const SDFontFamily&) = delete;
    virtual ~SDFontFamily() = default;

    void Init(const SDFont* font);
    // Pixels, from integer metrics; the style is not looked at. 0 before Init.
    int GetCellAscent(int style) const;
    int GetCellDescent(int style) const;
    int GetLineSpacing(int style) const;
    Holder* GetRawFontFamily() const { return m_holder.get(); }

private:
    std::unique_ptr<Holder> m_holder;
};
