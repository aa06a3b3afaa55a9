#pragma once
// The rich-text model of a text box: paragraphs of visual lines of runs (spans), each run with
// its own font, position and advance. Coordinates are text-box pixels, y of a run is its
// baseline, sizes are points. Line breaking is done by an edit control (CTextLayout.cpp).
#include <memory>
#include <vector>

#include "CAtlString.h"
#include "CRect.h"
#include "SDHandles.h"
#include "SDTypes.h"
#include "WinDefs.h"

class IZENTAXMLWriter;
class QTextCharFormat;
class TiXmlElement;

enum tag_LINEJUSTIFICATION : int {
    JUSTIFY_LEFT = 0,
    JUSTIFY_RIGHT = 1,
    JUSTIFY_CENTER = 2,
    JUSTIFY_FULL = 3,
};

// A font, or with a partial mask the fields a mixed selection shares.
class CFontInfo {
public:
    enum : unsigned long {
        MASK_BOLD = 0x1,
        MASK_ITALIC = 0x2,
        MASK_UNDERLINE = 0x4,
        MASK_STRIKEOUT = 0x8,
        MASK_SUBSCRIPT = 0x10000,
        MASK_SUPERSCRIPT = 0x20000,
        MASK_CHARSET = 0x08000000,
        MASK_FACE = 0x20000000,
        MASK_COLOR = 0x40000000,
        MASK_SIZE = 0x80000000,
        MASK_ALL = 0xE803000F,
    };

    CFontInfo() = default;
    CFontInfo(const CAtlString& face, unsigned char charSet, float size, bool bold, bool italic,
              bool underline, unsigned long color);

    CAtlString GetFontString() const;
    unsigned long GetFontColor() const { return (mask & MASK_COLOR) ? color : 0xFFFFFFFE; }
    // Same look: size within 0.01, styles, colour, face and vertical position.
    bool IsEqual(const CFontInfo* other) const;
    bool operator==(const CFontInfo& other) const;
    bool operator!=(const CFontInfo& other) const { return !(*this == other); }
    // Clears the mask bits of the fields where the other font differs.
    void Combine(const CFontInfo& other);
    QTextCharFormat MakeCF2() const;
    // Fills the fields a character format carries; answers its vertical alignment.
    int FromCF2(const QTextCharFormat& format);

    unsigned long mask = 0;
    float scriptHeight = 0;
    float scriptSize = 0;
    float reservedOffset = 0;
    float baselineOffset = 0;
    float size = 0;
    CAtlString faceName;
    unsigned long color = 0;
    unsigned char bold = 0, italic = 0, underline = 0, strikeout = 0;
    unsigned char charSet = 0;
    unsigned char reservedFlag = 0;
    unsigned char subscript = 0, superscript = 0;
};

// The standard font sizes, each scaled and rounded, with repeats of a scaled size dropped.
class CFontSizeList {
public:
    explicit CFontSizeList(float scale);
    int GetCount() const { return int(m_original.size()); }
    int GetOriginalFontSize(int index) const { return m_original[size_t(index)]; }
    int GetScaledFontSize(int index) const { return m_scaled[size_t(index)]; }
    int FindScaledIndex(int scaled) const;
    int FindUnscaledIndex(int original) const;
    int UnScaleFontSize(int scaled) const;

private:
    std::vector<int> m_scaled;
    std::vector<int> m_original;
};

// The standard size nearest to a size read from a document.
float adjustFontHeight(float points);

class CTSpan {
public:
    CTSpan* Clone() const;
    HRESULT FromXML(TiXmlElement* element, bool vertical);
    void GenerateSVG(IZENTAXMLWriter* writer, const CTSpan* previous, bool writePosition, bool vertical) const;
    bool IsAllTabs() const;
    bool IsBulletChar() const;
    bool CanCombineSpans(const CTSpan* next) const;
    int CalculateFontStyle() const;
    void SetColorForPrinting(unsigned long colour);
    void Render(const SDGraphicsContextPtr& ctx, const RectF& clip, long alpha, float minimumLegibleSize,
                bool vertical) const;
    // The size the run's glyphs are drawn at.
    float DrawnSize() const { return fontInfo.scriptSize != 0 ? fontInfo.scriptSize : fontInfo.size; }

    void CreateFromRichEditControl(HWND control, int position, float scale);
    int AddToEditControl(HWND control, int position, float scale) const;

    float x = 0;
    float y = 0;
    CFontInfo fontInfo;
    CAtlString text;
    int charIndex = -1;
    float width = 0;
    float height = 0;
};

class CSpanLines {
public:
    CSpanLines() = default;
    CSpanLines(const CSpanLines&) = delete;
    CSpanLines& operator=(const CSpanLines&) = delete;
    ~CSpanLines();

    CSpanLines* Clone() const;
    HRESULT FromXML(TiXmlElement* element, bool vertical);
    void GenerateSVG(IZENTAXMLWriter* writer, bool vertical) const;
    bool HasOutOfOrderSpans() const;
    CAtlString GetPlainText() const;
    CAtlString GetHTMLText(bool bulletParagraph) const;
    float GetTrimWidth(bool vertical) const;
    float GetControlHeight(bool vertical) const;
    float GetLeft() const { return spans.empty() ? 0 : spans.front()->x; }
    void ShiftTop(float d);
    void ShiftLeft(float d);
    void SetColorForPrinting(unsigned long colour);
    CFontInfo GetFontInfo() const;
    void Render(const SDGraphicsContextPtr& ctx, const RectF& clip, float width, float height, long alpha,
                float minimumLegibleSize, bool vertical) const;

    int CreateFromRichEditControl(HWND control, int position, bool& endOfParagraph, float scale);
    static int FindLineExtent(HWND control, int position);
    int AdjustBaselines(HWND control);
    void InsertBulletAtStart(tag_LINEJUSTIFICATION justification, bool vertical);
    int AddToEditControl(HWND control, int position, float scale) const;

    std::vector<std::unique_ptr<CTSpan>> spans;
};

class CParagraph {
public:
    CParagraph() = default;
    CParagraph(const CParagraph&) = delete;
    CParagraph& operator=(const CParagraph&) = delete;
    ~CParagraph();

    CParagraph* Clone() const;
    int GetLineCount() const { return int(lines.size()); }
    bool WidthIsImportant(bool allRightJustified) const;
    HRESULT FromXML(TiXmlElement* element, bool vertical);
    void GenerateSVG(IZENTAXMLWriter* writer, bool vertical) const;
    CAtlString GetPlainText() const;
    CAtlString GetHTMLText() const;
    float GetTrimWidth(bool allRightJustified, bool vertical) const;
    float GetControlHeight(bool vertical) const;
    void ShiftTop(float d);
    void ShiftLeft(float d);
    void SetColorForPrinting(unsigned long colour);
    CFontInfo GetFontInfo() const;
    void Render(const SDGraphicsContextPtr& ctx, const RectF& clip, float width, float height, long alpha,
                float minimumLegibleSize, bool vertical) const;

    int CreateFromRichEditControl(HWND control, int position, float scale);
    int AddToEditControl(HWND control, int position, bool newlineAfter, float scale) const;

    std::vector<std::unique_ptr<CSpanLines>> lines;
    tag_LINEJUSTIFICATION justification = JUSTIFY_LEFT;
    bool bullet = false;
};

class CTextProperties {
public:
    CTextProperties() = default;
    CTextProperties(const CTextProperties&) = delete;
    CTextProperties& operator=(const CTextProperties&) = delete;
    ~CTextProperties();

    CTextProperties* Clone() const;
    float GetControlWidth() const { return controlWidth; }
    float GetControlHeight() const { return controlHeight; }
    void SetControlWidthHeight(float w, float h);
    void SetControlWidthForNewEditObject(float w);
    CRect GetUserDefineRect() const { return userDefineRect; }
    void SetUserDefineRect(const CRect& r) { userDefineRect = r; }
    int GetFinalizedTextWidth() const { return finalizedTextWidth; }
    void SetFinalizedTextWidth(int w) { finalizedTextWidth = w; }
    int GetTotalLineCount() const;
    bool IsRightJustified() const;
    bool WidthIsImportant() const;
    void TrimControlWidth();
    void CalculateControlHeight();
    void GenerateCachedFontInfo();
    CAtlString GetPlainText() const;
    CAtlString GetHTMLText() const;
    void SetColorForPrinting(unsigned long colour);
    HRESULT LoadFromSVG(TiXmlElement* element);
    HRESULT GenerateSVG(IZENTAXMLWriter* writer) const;
    void Render(const SDGraphicsContextPtr& ctx, const RectF& clip, float width, float height, long alpha,
                float minimumLegibleSize) const;

    HRESULT CreateFromRichEditControl(HWND control, float scale);
    HRESULT SendToRichEditControl(HWND control, float scale, int) const;

    std::vector<std::unique_ptr<CParagraph>> paragraphs;
    float controlWidth = 800;
    float controlHeight = 0;
    bool widthForced = false;
    CFontInfo cachedFontInfo;
    bool scaleOnReplace = false;
    bool verticalText = false;
    CRect userDefineRect{0, 0, 0, 0};
    int finalizedTextWidth = 0;
};

// The paragraph format of the block at the position.
void CalculateParagraphFormat(HWND control, int position, tag_LINEJUSTIFICATION* justification, bool* bullet);
void SetParagraphFormat(HWND control, int start, int end, tag_LINEJUSTIFICATION justification, bool bullet);
