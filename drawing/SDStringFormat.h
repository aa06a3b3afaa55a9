#pragma once
// The layout options of one text draw: a Qt text option (alignment bits, wrap mode, direction,
// tab stops) with the trimming, flags and measurable ranges it cannot hold. The alignment setters
// only add bits: a format that should change its alignment is made anew.

#include "SDCharacterRange.h"
#include "SDTypes.h"
#include "WinDefs.h"

#include <memory>
#include <vector>

class QTextOption;

class SDStringFormat {
public:
    // Qt's default option, then SetFormatFlags.
    explicit SDStringFormat(eSDStringFormatFlags flags = eSDStringFormatFlags(0));
    // Qt's default option with no alignment bits.
    explicit SDStringFormat(eSDSFType type);
    SDStringFormat(const SDStringFormat&) = delete;
    SDStringFormat& operator=(const SDStringFormat&) = delete;
    virtual ~SDStringFormat();

    virtual HRESULT SetLineAlignment(eSDStringAlignment alignment);
    virtual eSDStringAlignment GetLineAlignment() const;
    virtual HRESULT SetAlignment(eSDStringAlignment alignment);
    virtual eSDStringAlignment GetAlignment() const;
    // The tab array becomes [firstOffset, stops...].
    virtual HRESULT SetTabStops(float firstOffset, int count, const float* stops);
    // count = tabs - 1 (-1 without tabs); tab i >= 1 written through stops[i - 1].
    virtual HRESULT GetTabStops(float* firstOffset, int* count, float** stops) const;
    virtual int GetFormatFlags() const { return m_flags; }
    // Only the exact values 1 (right to left), 0x1000 (no wrap) and 0x2000 (wrap anywhere) change
    // the option; any value is stored.
    virtual HRESULT SetFormatFlags(int flags);
    // 2, 4, 5 wrap at words, 1, 3 anywhere, 0 not at all; any value is stored.
    virtual HRESULT SetTrimming(int trimming);
    virtual int GetTrimming() const { return m_trimming; }
    virtual HRESULT SetMeasurableCharacterRanges(int count, const SDCharacterRange* ranges);
    virtual int GetMeasurableCharacterRangeCount() const { return m_rangeCount; }

    QTextOption* GetRawSF() const { return m_option.get(); }

private:
    bool RightToLeft() const;

    std::unique_ptr<QTextOption> m_option;
    int m_trimming = 0;
    int m_flags = 0;
    int m_rangeCount = 0;
    std::vector<SDCharacterRange> m_ranges;
};
