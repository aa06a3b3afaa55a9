#pragma once
// The stroke of outlines, lines and ink: a Qt pen, the kind of brush it strokes with, the
// highlighter mode (the colour's alpha replaced by 0.35) and borrowed custom caps.

#include "SDTypes.h"
#include "WinDefs.h"

#include <memory>

class QPen;
class SDBrush;
class SDCustomLineCap;

class SDPen {
public:
    static constexpr float kHighlighterAlpha = 0.35f;

    // A width below 0 becomes 1. Solid line, square cap, bevel join.
    SDPen(const Color& color, float width, bool highlighter = false);
    SDPen(const SDBrush* brush, float width, bool highlighter = false);
    SDPen(const SDPen&) = delete;
    SDPen& operator=(const SDPen&) = delete;
    virtual ~SDPen();

    // The cached brush, else a new one of the recorded type; the pen keeps it.
    virtual SDBrush* GetBrush();
    virtual HRESULT SetBrush(const SDBrush* brush);
    virtual float GetWidth() const;
    virtual HRESULT SetWidth(float width);
    virtual Color GetColor() const;
    virtual HRESULT SetColor(const Color& color);
    // Switching off gives back the alpha the colour had before.
    virtual HRESULT SetHighlighter(bool highlighter);
    virtual HRESULT SetDashStyle(eSDDashStyle style);
    // Both set the pen's one cap style: the last call wins at both ends.
    virtual HRESULT SetStartCap(eSDLineCap cap);
    virtual HRESULT SetEndCap(eSDLineCap cap);
    virtual eSDLineJoin GetLineJoin() const;
    virtual HRESULT SetLineJoin(eSDLineJoin join);
    // Not kept: the pen has Qt's miter limit.
    virtual HRESULT SetMiterLimit(float limit);
    // Borrowed: the caller keeps the cap alive while the pen is used.
    virtual HRESULT SetCustomStartCap(const SDCustomLineCap* cap);
    virtual HRESULT SetCustomEndCap(const SDCustomLineCap* cap);

    bool IsHighlighter() const { return m_highlighter; }
    // The custom cap's kind, else 2 (round).
    eSDLineCap GetStartCap() const;
    eSDLineCap GetEndCap() const;
    QPen* GetRawPen() const { return m_raw.get(); }
    int GetBrushType() const { return m_brushType; }

private:
    void ApplyHighlighterAlpha();

    std::unique_ptr<QPen> m_raw;
    int m_brushType = 0;
    const SDCustomLineCap* m_startCap = nullptr;
    const SDCustomLineCap* m_endCap = nullptr;
    std::unique_ptr<SDBrush> m_cachedBrush;
    float m_savedAlpha = 1.0f;
    bool m_highlighter = false;
};
