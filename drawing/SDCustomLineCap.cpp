#include "SDCustomLineCap.h"

SDCustomLineCap::SDCustomLineCap(const SDGraphicsPath* fillPath, const SDGraphicsPath* strokePath,
                                 eSDLineCap capKind, eSDLineCap secondCap, float baseInset)
{
    m_record.fillPath = fillPath;
    m_record.strokePath = strokePath;
    m_record.secondCap = secondCap;
    m_record.capKind = capKind;
    m_record.baseInset = baseInset;
}

HRESULT SDCustomLineCap::SetWidthScale(float scale)
{
    m_record.widthScale = scale;
    return S_OK;
}

SDCustomLineCap* CreateLineCap(eSDLineCap cap)
{
    if (cap < eSDLineCapSquareAnchor || cap > eSDLineCapArrowAnchor)
        return nullptr;
    auto* custom = new SDCustomLineCap(nullptr, nullptr, cap, eSDLineCapFlat, 0);
    custom->SetWidthScale(cap == eSDLineCapArrowAnchor ? 1.0f : 1.25f);
    return custom;
}
