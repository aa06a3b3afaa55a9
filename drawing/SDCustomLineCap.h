#pragma once
// A custom line cap. Only its kind is drawn (anchor caps, by the graphics context); the outlines,
// second cap and base inset are kept as given.

#include "SDTypes.h"
#include "WinDefs.h"

class SDGraphicsPath;

struct SDCustomLineCapRecord {
    const SDGraphicsPath* fillPath = nullptr;    // not owned
    const SDGraphicsPath* strokePath = nullptr;  // not owned
    eSDLineCap secondCap = eSDLineCapFlat;
    eSDLineCap capKind = eSDLineCapFlat;
    float baseInset = 0;
    float widthScale = 1.0f;
};

class SDCustomLineCap {
public:
    SDCustomLineCap(const SDGraphicsPath* fillPath, const SDGraphicsPath* strokePath, eSDLineCap capKind,
                    eSDLineCap secondCap = eSDLineCapFlat, float baseInset = 0);
    SDCustomLineCap(const SDCustomLineCap&) = delete;
    SDCustomLineCap& operator=(const SDCustomLineCap&) = delete;
    virtual ~SDCustomLineCap() = default;

    virtual HRESULT SetWidthScale(float scale);
    virtual float GetWidthScale() const { return m_record.widthScale; }
    virtual SDCustomLineCapRecord* GetRawCap() { return &m_record; }
    eSDLineCap GetCapKind() const { return m_record.capKind; }

private:
    SDCustomLineCapRecord m_record;
};

// The anchor caps 17-20 (width scale 1.25, the arrow 1.0), owned by the caller; null for others.
SDCustomLineCap* CreateLineCap(eSDLineCap cap);
