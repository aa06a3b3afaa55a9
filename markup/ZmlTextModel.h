#pragma once
// A text label: font, size and UTF-8 content ("font" and "iSize" travel with the content).
// Colour, bold, italic and underline keep their defaults: documents neither give nor keep them.
// No setter notifies. GUI thread only.

#include "ZmlWidgetModel.h"

class ZmlTextModel : public ZmlWidgetModel {
public:
    static constexpr const char* ELEMENT_NAME = "Text";
    static constexpr const char* FONT_ATTR_NAME = "font";
    static constexpr const char* SIZE_ATTR_NAME = "iSize";
    static constexpr const char* COLOR_ATTR_NAME = "color";
    static constexpr const char* BOLD_ATTR_NAME = "bBold";
    static constexpr const char* ITALIC_ATTR_NAME = "bItalic";
    static constexpr const char* UNDERLINE_ATTR_NAME = "bUnderline";

    static constexpr const wchar_t* FONT_DEFAULT_VALUE = L"Tahoma";
    static constexpr int SIZE_DEFAULT_VALUE = 12;
    static constexpr const wchar_t* COLOR_DEFAULT_VALUE = L"#000000";
    static constexpr bool BOLD_DEFAULT_VALUE = false;
    static constexpr bool ITALIC_DEFAULT_VALUE = false;
    static constexpr bool UNDERLINE_DEFAULT_VALUE = false;

    ZmlTextModel();
    ~ZmlTextModel() override;

    // "font", "iSize", then one text node with the content; no triggers.
    void SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    // "font", "iSize"; the first child node as content when it is text, else the content stays.
    void LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    CAtlString GetFont() const;
    void SetFont(const CAtlString& font);
    int GetFontSize() const;
    void SetFontSize(int size);
    // UTF-8 bytes, kept as given.
    CAtlStringA GetText() const;
    void SetText(const CAtlStringA& text);
    CAtlString GetColor() const;
    bool IsBold() const;
    bool IsItalic() const;
    bool IsUnderline() const;

private:
    CAtlString m_font = FONT_DEFAULT_VALUE;
    int m_size = SIZE_DEFAULT_VALUE;
    CAtlString m_color = COLOR_DEFAULT_VALUE;
    CAtlStringA m_text;
    bool m_bold = BOLD_DEFAULT_VALUE;
    bool m_underline = UNDERLINE_DEFAULT_VALUE;
    bool m_italic = ITALIC_DEFAULT_VALUE;
};
